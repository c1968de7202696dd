// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info/logo.h"

#include <QPainter>
#include <QPainterPath>

namespace tamrel {

QPixmap debuggingLogo()
{
    QImage image(64, 64, QImage::Format_RGB888);
    image.fill(QColor(255, 255, 224));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The bug: a red shell split down the middle, black head, spots and legs.
    painter.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < 3; ++i) {
        const int y = 24 + i * 8;
        painter.drawLine(12, y - 2, 19, y);
        painter.drawLine(40, y, 47, y - 2);
    }
    painter.setBrush(Qt::black);
    painter.drawEllipse(QPointF(29.5, 15), 6, 5);
    painter.setBrush(QColor(220, 30, 30));
    painter.drawEllipse(QRectF(17, 17, 25, 30));
    painter.drawLine(QPointF(29.5, 18), QPointF(29.5, 46));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QPointF spot : {QPointF(23, 26), QPointF(36, 26), QPointF(24, 37), QPointF(35, 37)})
        painter.drawEllipse(spot, 2.5, 2.5);

    // The magnifying glass over it.
    painter.setBrush(QColor(160, 220, 255, 90));
    painter.setPen(QPen(QColor(60, 60, 70), 4));
    painter.drawEllipse(QPointF(34, 32), 17, 17);
    painter.setPen(QPen(QColor(120, 70, 20), 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(47, 45), QPointF(59, 58));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace tamrel
