// SPDX-FileCopyrightText: 2027 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/result_marks.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <algorithm>

namespace tamrel {

namespace {

// The marks' amber with a dark edge, which stands out on a light and on a dark field alike.
const QColor kMarkFill(0xff, 0xc8, 0x00);
const QColor kMarkEdge(0x80, 0x50, 0x00);

// The warning triangle, in the marks' colours.
void paintTriangle(QPainter& painter, const QRectF& box, bool withSign)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = box.height();
    const QPolygonF triangle{box.topLeft() + QPointF(s / 2, 0.5),
                             box.topLeft() + QPointF(s - 0.5, s - 0.5),
                             box.topLeft() + QPointF(0.5, s - 0.5)};
    painter.setPen(QPen(kMarkEdge, std::max(1.0, s / 14)));
    painter.setBrush(kMarkFill);
    painter.drawPolygon(triangle);
    if (withSign) {
        painter.setPen(QPen(Qt::black, s / 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.topLeft() + QPointF(s / 2, s * 0.38),
                         box.topLeft() + QPointF(s / 2, s * 0.64));
        painter.drawPoint(box.topLeft() + QPointF(s / 2, s * 0.82));
    }
    painter.restore();
}

// A mark drawn over a field, taking none of its room: the warning of a gas that cannot be
// real, a triangle and a word just after the field's text, where the eye ends reading it;
// or, on a result worked from what has changed since, an amber tag that says "old", just
// after the text too, or at the field's end where the text leaves no room.
class FieldMark : public QWidget {
    // Its own meta-object, so that findChild<FieldMark*> tells it from any other QWidget.
    Q_OBJECT

public:
    enum class Kind { Warning, Stale };
    static constexpr const char* kWarningName = "warning-mark";
    static constexpr const char* kStaleName = "stale-mark";

    FieldMark(QLineEdit& field, Kind kind)
        : QWidget(&field)
        , field_(field)
        , kind_(kind)
    {
        setObjectName(kind == Kind::Warning ? kWarningName : kStaleName);
        setFocusPolicy(Qt::NoFocus);
        if (kind == Kind::Warning)
            setCursor(Qt::PointingHandCursor);
        else
            setAttribute(Qt::WA_TransparentForMouseEvents); // the field's own tooltip says it
        connect(&field, &QLineEdit::textChanged, this, &FieldMark::follow);
        field.installEventFilter(this);
        follow();
        show();
    }

    // The word beside the triangle, when the field has room for it.
    static QString word() { return QCoreApplication::translate("tamrel::WorkingForm", "check"); }
    // The word of the stale tag.
    static QString staleWord() { return QCoreApplication::translate("tamrel::WorkingForm", "old"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &field_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
             event->type() == QEvent::StyleChange))
            follow();
        return QWidget::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (kind_ == Kind::Stale) {
            // A tag as bold as the warning's triangle, in its amber with its dark edge, that
            // says what it means.
            painter.setRenderHint(QPainter::Antialiasing);
            const double edge = std::max(1.0, height() / 14.0);
            const QRectF tag = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
            painter.setPen(QPen(kMarkEdge, edge));
            painter.setBrush(kMarkFill);
            painter.drawRoundedRect(tag, height() / 5.0, height() / 5.0);
            painter.setPen(Qt::black);
            painter.setFont(staleFont());
            painter.drawText(rect(), Qt::AlignCenter, staleWord());
            return;
        }
        const int s = height();
        paintTriangle(painter, QRectF(0, 0, s, s), true);
        if (width() > s) {
            painter.setPen(field_.palette().color(QPalette::Text));
            painter.setFont(field_.font());
            painter.drawText(QRect(s + 2, 0, width() - s - 2, height()),
                             Qt::AlignLeft | Qt::AlignVCenter, word());
        }
    }

private:
    // The height both marks take: the field's text height, within its frame.
    int markHeight(const QRect& inside) const
    {
        return std::min(inside.height() - 2, QFontMetrics(field_.font()).height());
    }

    // The word of the stale tag, bold, as tall as the tag lets it be.
    QFont staleFont() const
    {
        QFont font = field_.font();
        font.setBold(true);
        font.setPixelSize(std::max(7, height() - std::max(3, height() / 4)));
        return font;
    }

    // Where the field's text ends, and the room after it.
    int textEnd() const
    {
        QStyleOptionFrame option;
        option.initFrom(&field_);
        option.lineWidth = field_.hasFrame() ? 1 : 0;
        const QRect text =
            field_.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field_);
        return text.left() + 2 + QFontMetrics(field_.font()).horizontalAdvance(field_.text());
    }

public:
    std::function<void()> clicked;

    // Takes its place over the field: after the text, or at the field's end.
    void follow()
    {
        const QRect inside = field_.contentsRect().adjusted(1, 1, -1, -1);
        const int s = markHeight(inside);
        const int top = inside.top() + (inside.height() - s) / 2;
        if (kind_ == Kind::Stale) {
            // Just after the text where there is room, else at the field's end; its height
            // first, so that the word's font is measured for it.
            resize(width(), s);
            const int wide =
                QFontMetrics(staleFont()).horizontalAdvance(staleWord()) + std::max(4, s / 3);
            const int left = std::clamp(textEnd() + 4, inside.left(), inside.right() + 1 - wide);
            setGeometry(left, top, wide, s);
            update();
            return;
        }
        // Before a stale tag, which keeps the field's end.
        int right = inside.right() + 1;
        if (const auto* stale =
                field_.findChild<FieldMark*>(kStaleName, Qt::FindDirectChildrenOnly))
            right = std::min(right, stale->x() - 1);
        const QFontMetrics metrics(field_.font());
        const int after = textEnd() + 4;
        const int withWord = s + 2 + metrics.horizontalAdvance(word()) + 2;
        const int wide = right - after >= withWord ? withWord : s;
        const int left = std::clamp(after, inside.left(), std::max(inside.left(), right - wide));
        setGeometry(left, top, wide, s);
        update();
    }

private:
    QLineEdit& field_;
    Kind kind_;
};

} // namespace

QWidget* showFieldMark(QLineEdit& field, FieldMarkKind kind, const QString& text,
                       std::function<void()> clicked)
{
    const bool stale = kind == FieldMarkKind::Stale;
    const char* name = stale ? FieldMark::kStaleName : FieldMark::kWarningName;
    auto* mark = field.findChild<FieldMark*>(name, Qt::FindDirectChildrenOnly);
    if (text.isEmpty())
        delete mark;
    else {
        if (!mark)
            mark = new FieldMark(field, stale ? FieldMark::Kind::Stale : FieldMark::Kind::Warning);
        mark->setToolTip(text);
        mark->setAccessibleName(text);
        mark->clicked = std::move(clicked);
    }
    if (stale)
        if (auto* warning = field.findChild<FieldMark*>(FieldMark::kWarningName))
            warning->follow(); // it keeps clear of the tag
    return text.isEmpty() ? nullptr : mark;
}

} // namespace tamrel

#include "result_marks.moc"
