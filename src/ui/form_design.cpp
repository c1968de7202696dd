// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form_design.h"

#include "ui/accessibility.h"
#include "ui/result_field.h"
#include "ui/window_system.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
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

// The one style of the designed windows: Fusion, compact enough for the designed 41 × 19
// px fields, drawn in the desktop's palette. A desktop style with wider frames and padding
// (Adwaita's) would clip the four characters an entry holds.
QStyle& designStyle()
{
    static QStyle* const style = [] {
        QStyle* made = QStyleFactory::create(QStringLiteral("Fusion"));
        made->setParent(qApp); // goes with the application
        return made;
    }();
    return *style;
}

// The control and what it is made of (a list's text part) take the design's style. A
// window that is not the active one keeps its colours: some themes (Adwaita) grey the text
// of inactive windows to under 3:1, and a learner reads a calculator beside another window.
void applyDesignStyle(QWidget& control)
{
    QPalette palette = control.palette();
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText,
                            QPalette::Base, QPalette::Button, QPalette::Window})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    control.setPalette(palette);
    control.setStyle(&designStyle());
    for (QWidget* part : control.findChildren<QWidget*>())
        part->setStyle(&designStyle());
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

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void setColour(QWidget& widget, QPalette::ColorRole role, const Paint& paint)
{
    if (paint.source != Paint::Source::Default)
        setColour(widget, role, colourOf(paint));
}

// A text colour that stays readable on the background: the theme's own colour where it
// reaches the contrast, else black or white, whichever contrasts more. The designed fixed
// colours are kept as they are.
void keepReadable(QWidget& widget, QPalette::ColorRole text, const Paint& designed,
                  const QColor& background, double least = kLeastTextContrast)
{
    if (designed.source == Paint::Source::Fixed)
        return;
    const QColor shown = widget.palette().color(text);
    if (contrastRatio(shown, background) < least)
        setColour(widget, text, readableOn(background));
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
    keepReadable(*label, QPalette::WindowText, row.text, label->palette().color(QPalette::Window));
    return label;
}

QLineEdit* makeLineEdit(QWidget& parent, const ControlRow& row)
{
    auto* edit = new QLineEdit(&parent);
    if (row.maxLength > 0)
        edit->setMaxLength(row.maxLength);
    edit->setReadOnly(row.kind == ControlKind::Result && !row.editable);
    if (row.kind == ControlKind::Result)
        makeResultField(*edit);
    return edit;
}

// Only a picked item is a list's choice, never its typed text. Enter in the text part is
// swallowed, since the list would pick the item of that name (and Enter has no meaning in
// any window). On leaving, the text part shows the chosen item again, or the prompt, so
// that it never shows one item while the calculations use another; the list would
// otherwise also pick an item whose name was typed when its text part loses focus.
class ListTextGuard : public QObject {
public:
    ListTextGuard(QComboBox& list, QString prompt)
        : QObject(&list)
        , list_(list)
        , prompt_(std::move(prompt))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            const int chosen = list_.currentIndex();
            const QString shown = chosen < 0 ? prompt_ : list_.itemText(chosen);
            if (list_.currentText() != shown)
                list_.setEditText(shown);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& list_;
    QString prompt_;
};

// A screen reader chooses an item of the open list by selecting it (AT-SPI's "Toggle").
// The mouse and the keys select as they move over the items, and choose only with a click
// or Return; so a selection made while no mouse or key event is being handled is the
// screen reader's, and it is chosen as Return would choose it, by the same code.
class AccessibleChoice : public QObject {
public:
    explicit AccessibleChoice(QComboBox& list)
        : QObject(&list)
        , items_(*list.view())
    {
        items_.installEventFilter(this);
        items_.viewport()->installEventFilter(this);
        connect(items_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &AccessibleChoice::selected);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::HoverMove:
        case QEvent::Wheel:
            byHand_ = true;
            QMetaObject::invokeMethod(
                this, [this] { byHand_ = false; }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void selected(const QItemSelection& chosen)
    {
        if (byHand_ || chosen.indexes().isEmpty() || !items_.isVisible())
            return;
        items_.setCurrentIndex(chosen.indexes().first());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&items_, &enter);
    }

    QAbstractItemView& items_;
    bool byHand_ = false;
};

} // namespace

void chooseBySelection(QComboBox& list)
{
    new AccessibleChoice(list);
}

void pressOnKeys(QWidget& window, const char* button, std::initializer_list<Qt::Key> keys)
{
    auto* target = window.findChild<QPushButton*>(QLatin1String(button));
    if (!target)
        throw std::logic_error(std::string("no button named ") + button);
    for (const Qt::Key key : keys) {
        auto* press = new QAction(&window);
        press->setShortcut(QKeySequence(key));
        press->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(press, &QAction::triggered, target, &QPushButton::click);
        window.addAction(press);
    }
}

namespace {

QComboBox* makeCombo(QWidget& parent, const ControlRow& row)
{
    auto* combo = new QComboBox(&parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    // The focus may sit on the list or on its text part: guard both.
    auto* guard = new ListTextGuard(*combo, QString::fromUtf8(row.caption));
    combo->installEventFilter(guard);
    combo->lineEdit()->installEventFilter(guard);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString::fromUtf8(row.caption));
    chooseBySelection(*combo);
    return combo;
}

QPushButton* makeButton(QWidget& parent, const ControlRow& row)
{
    auto* button = new QPushButton(QString::fromUtf8(row.caption), &parent);
    // "Hours=" is heard as "Hours equals": the name leaves the sign out.
    if (const QString spoken = spokenText(button->text()); spoken != button->text())
        button->setAccessibleName(spoken);
    button->setAutoDefault(false);
    button->setDefault(false);
    pressOnReturn(*button);
    setColour(*button, QPalette::Button, row.background);
    keepReadable(*button, QPalette::ButtonText, kDefaultPaint,
                 button->palette().color(QPalette::Button));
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
    keepReadable(*frame, QPalette::WindowText, kSystemWindowText,
                 frame->palette().color(QPalette::Window), kLeastGraphicContrast);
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

// A dark ring around the control that has the keyboard focus, once the user moves the focus
// by keyboard, as the styles mark it: they do so in the theme's highlight colour, often a
// light blue that all but vanishes on cyan.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget& area)
        : QWidget(&area)
    {
        setObjectName("FocusRing");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        connect(qApp, &QApplication::focusChanged, this, &FocusRing::follow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(
            QPen(colourOf(kFocusBlue), kWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(
            QRectF(rect()).adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    }

private:
    static constexpr int kWidth = 2;
    static constexpr int kGap = 1; // cyan between the control and its ring

    void follow(QWidget*, QWidget* now)
    {
        // A list's text part takes the focus for the list.
        if (now && qobject_cast<QComboBox*>(now->parentWidget()))
            now = now->parentWidget();
        if (!now || now == this || now->parentWidget() != parentWidget() ||
            !now->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            hide();
            return;
        }
        const int margin = kWidth + kGap;
        setGeometry(now->geometry().adjusted(-margin, -margin, margin, margin));
        raise();
        show();
    }
};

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
    installAccessibleInterfaces(); // before anything asks how to present the window
    window.setWindowTitle(QString::fromUtf8(design.caption));
    // Flags first: changing them re-creates the window and would lose its place.
    if (design.resizable)
        window.setWindowFlags(Qt::Window);
    else
        window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setStyle(&designStyle());
    const QRect client = pixelRect(design.client);
    window.setGeometry(client);
    if (!design.resizable)
        window.setFixedSize(client.size());
    window.setAutoFillBackground(true);
    setColour(window, QPalette::Window, kCyan);
    setColour(window, QPalette::WindowText, design.text);
    keepReadable(window, QPalette::WindowText, design.text, colourOf(kCyan));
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
    new FocusRing(parent); // first, so that it takes no place in the Tab order
    for (const ControlRow& row : rows) {
        QWidget* control = makeControl(parent, row);
        applyDesignStyle(*control);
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
