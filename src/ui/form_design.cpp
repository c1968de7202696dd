// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form_design.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <stdexcept>

namespace tamrel {

int twipsToPixels(int twips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

namespace {

QRect pixelRect(const TwipsRect& rect)
{
    return {twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
            twipsToPixels(rect.height)};
}

QString installedFamily(const char* face)
{
    static const QStringList families = QFontDatabase::families();
    if (families.contains(QLatin1String(face), Qt::CaseInsensitive))
        return QString::fromLatin1(face);
    return qstrcmp(face, "Times New Roman") == 0 ? QStringLiteral("Liberation Serif")
                                                 : QStringLiteral("Liberation Sans");
}

QColor colourOf(const Paint& paint)
{
    switch (paint.source) {
    case Paint::Source::SystemWindow:
        return QApplication::palette().color(QPalette::Base);
    case Paint::Source::SystemWindowText:
        return QApplication::palette().color(QPalette::Text);
    case Paint::Source::Fixed:
        return QColor::fromRgb(paint.rgb);
    case Paint::Source::Default:
        break;
    }
    return {};
}

void setColour(QWidget& widget, QPalette::ColorRole role, const Paint& paint)
{
    if (paint.source == Paint::Source::Default)
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, colourOf(paint));
    widget.setPalette(palette);
}

// True when the label's text, wrapped at blanks, fits its rectangle in the font.
bool textFits(const QLabel& label, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect room = label.contentsRect();
    for (const QString& word : label.text().split(' ', Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room.width())
            return false;
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                              Qt::TextWordWrap | label.alignment(), label.text());
    return needed.height() <= room.height();
}

// A sans label that does not fit its rectangle takes the narrow companion of its face:
// a few captions were laid out for a narrower rendering than the metric faces give.
void narrowIfNeeded(QLabel& label)
{
    if (label.text().isEmpty() || textFits(label, label.font()))
        return;
    QFont narrow = label.font();
    if (narrow.family() != QStringLiteral("Liberation Sans"))
        return;
    narrow.setFamily(QStringLiteral("Liberation Sans Narrow"));
    if (textFits(label, narrow))
        label.setFont(narrow);
}

QLabel* makeLabel(QWidget& parent, const ControlRow& row)
{
    auto* label = new QLabel(QString::fromUtf8(row.caption), &parent);
    label->setWordWrap(true);
    label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    setColour(*label, QPalette::WindowText, row.text);
    if (row.background.source != Paint::Source::Default) {
        label->setAutoFillBackground(true);
        setColour(*label, QPalette::Window, row.background);
    }
    return label;
}

QLineEdit* makeLineEdit(QWidget& parent, const ControlRow& row)
{
    auto* edit = new QLineEdit(&parent);
    if (row.maxLength > 0)
        edit->setMaxLength(row.maxLength);
    edit->setReadOnly(row.kind == ControlKind::Result && !row.editable);
    return edit;
}

// Swallows Enter in a list's text part, where it would otherwise pick the item whose
// text was typed: Enter has no meaning in any window, and only a picked item counts.
class EnterIgnored : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QComboBox* makeCombo(QWidget& parent, const ControlRow& row)
{
    auto* combo = new QComboBox(&parent);
    combo->setEditable(true);
    // The typed text is never a choice: only a picked list item counts.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->installEventFilter(new EnterIgnored(combo));
    combo->setCurrentIndex(-1);
    combo->setEditText(QString::fromUtf8(row.caption));
    return combo;
}

QPushButton* makeButton(QWidget& parent, const ControlRow& row)
{
    auto* button = new QPushButton(QString::fromUtf8(row.caption), &parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    setColour(*button, QPalette::Button, row.background);
    return button;
}

QPlainTextEdit* makeTextBox(QWidget& parent, const ControlRow& row)
{
    auto* box = new QPlainTextEdit(QString::fromUtf8(row.caption), &parent);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setTabChangesFocus(true);
    setColour(*box, QPalette::Text, row.text);
    if (row.font)
        box->setFont(resolveFont(*row.font));
    // A paragraph's opening tab indents it by a few characters, not by the default 80 pixels.
    box->setTabStopDistance(4 * box->fontMetrics().averageCharWidth());
    return box;
}

QFrame* makeShape(QWidget& parent, const ControlRow& row)
{
    auto* frame = new QFrame(&parent);
    frame->setFrameShape(row.kind == ControlKind::Line ? QFrame::HLine : QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(1);
    setColour(*frame, QPalette::WindowText, kSystemWindowText);
    return frame;
}

QWidget* makeControl(QWidget& parent, const ControlRow& row)
{
    switch (row.kind) {
    case ControlKind::Label:
        return makeLabel(parent, row);
    case ControlKind::Entry:
    case ControlKind::Result:
        return makeLineEdit(parent, row);
    case ControlKind::Combo:
        return makeCombo(parent, row);
    case ControlKind::Button:
        return makeButton(parent, row);
    case ControlKind::TextBox:
        return makeTextBox(parent, row);
    case ControlKind::Line:
    case ControlKind::Rectangle:
        return makeShape(parent, row);
    case ControlKind::Picture:
        return new QLabel(&parent);
    }
    return new QWidget(&parent);
}

} // namespace

QFont resolveFont(const DesignFont& design)
{
    QFont font(installedFamily(design.face));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    font.setStrikeOut(design.strikeOut);
    return font;
}

void applyWindowDesign(QWidget& window, const WindowDesign& design)
{
    window.setWindowTitle(QString::fromUtf8(design.caption));
    // Flags first: changing them re-creates the window and would lose its place.
    if (design.resizable)
        window.setWindowFlags(Qt::Window);
    else
        window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const QRect client = pixelRect(design.client);
    window.setGeometry(client);
    if (!design.resizable)
        window.setFixedSize(client.size());
    window.setAutoFillBackground(true);
    setColour(window, QPalette::Window, kCyan);
    setColour(window, QPalette::WindowText, design.text);
    if (design.font)
        window.setFont(resolveFont(*design.font));
}

void onClick(QWidget& window, const char* button, std::function<void()> action)
{
    auto* target = window.findChild<QPushButton*>(QLatin1String(button));
    if (!target)
        throw std::logic_error(std::string("no button named ") + button);
    QObject::connect(target, &QPushButton::clicked, &window, std::move(action));
}

void buildControls(QWidget& parent, std::span<const ControlRow> rows)
{
    for (const ControlRow& row : rows) {
        QWidget* control = makeControl(parent, row);
        control->setObjectName(QString::fromLatin1(row.name));
        control->setGeometry(pixelRect(row.rect));
        if (row.kind == ControlKind::Line)
            control->setFixedHeight(1);
        if (row.font)
            control->setFont(resolveFont(*row.font));
        if (auto* label = qobject_cast<QLabel*>(control))
            narrowIfNeeded(*label);
    }
}

} // namespace tamrel
