// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/accessibility.h"

#include "ui/result_state.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <stdexcept>

namespace tamrel {

namespace {

// Where a window says what a press wrote: an empty notification, shown anew for each
// result, which a screen reader speaks wherever the focus is.
constexpr const char* kAnnouncement = "tamrelAnnouncement";

QWidget& control(QWidget& window, const char* name)
{
    auto* found = window.findChild<QWidget*>(QLatin1String(name));
    if (!found)
        throw std::logic_error(std::string("no control named ") + name);
    return *found;
}

QString spokenCaption(QWidget& shown)
{
    if (auto* label = qobject_cast<QLabel*>(&shown))
        return spokenText(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&shown))
        return spokenText(button->text());
    return {};
}

// What a screen reader is told of a list that shows no text part of its own: the chosen
// item, on an arrow key, and the highlighted item as the open item list takes the focus.
// The toolkit tells neither.
class ListNews : public QObject {
public:
    static constexpr const char* kName = "tamrelListNews";

    explicit ListNews(QComboBox& list)
        : QObject(&list)
        , list_(list)
    {
        setObjectName(kName);
        connect(&list, &QComboBox::currentIndexChanged, this, [this] { chosen(); });
        list.view()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == list_.view())
            QMetaObject::invokeMethod(
                this, [this] { highlighted(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void chosen()
    {
        if (!QAccessible::isActive() || !list_.hasFocus() || list_.view()->isVisible())
            return;
        // Orca 43 says nothing of a Qt 6.4 list's new choice (no selection to offer, and a
        // caret moved over its text is not read): the window announces it.
        announce(*list_.window(), list_.currentText());
    }

    void highlighted()
    {
        QAbstractItemView* items = list_.view();
        if (!QAccessible::isActive() || !items->isVisible() || !items->currentIndex().isValid())
            return;
        QAccessibleEvent focus(items, QAccessible::Focus);
        focus.setChild(items->currentIndex().row());
        QAccessible::updateAccessibility(&focus);
    }

    QComboBox& list_;
};

// A list field: named by the caption beside it, its value the text its box shows (the
// chosen item or the prompt). The toolkit's own would name it by that text. A list without
// a text part of its own shows its chosen item as a read-only text, which is where a
// screen reader looks for the value of a list that has no selection to offer.
class ListFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ListFieldAccessible(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
        if (!list->findChild<QObject*>(ListNews::kName, Qt::FindDirectChildrenOnly))
            new ListNews(*list);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !list()->isEditable())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the chosen item, read only, the caret at its start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override
    {
        return start > end ? QString() : list()->currentText().mid(start, end - start);
    }
    int characterCount() const override { return int(list()->currentText().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        return piece(offset, boundary, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        return piece(offset, boundary, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        return piece(offset, boundary, 1, start, end);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        const int length = characterCount();
        *start = offset < 0 || offset > length ? -1 : 0;
        *end = offset < 0 || offset > length ? -1 : length;
        return {};
    }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return list()->currentText();
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return list()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = list()->isEditable();
        state.expandable = true;
        const QWidget* popup = QApplication::activePopupWidget(); // the open item list
        state.expanded = popup && popup->parentWidget() == list();
        return state;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The item list opens in a window of its own, which the toolkit leaves out of the
    // list's children; a screen reader that cannot find it there takes it as gone.
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return QAccessible::queryAccessibleInterface(list()->view());
        return QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child && child->object() == list()->view())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }

    QString piece(int offset, QAccessible::TextBoundaryType boundary, int step, int* start,
                  int* end) const
    {
        const QString shown = list()->currentText();
        if (offset == -2) // the caret
            offset = 0;
        const TextPiece found = textPiece(shown, offset, boundary, step);
        *start = found.start;
        *end = found.end;
        return found.start < 0 ? QString() : shown.mid(found.start, found.end - found.start);
    }
};

// The toolkit tells of a field's caret as the focus lands on it, before it tells of the
// focus; a screen reader then takes the caret for the focus and says nothing. From the
// field's FocusIn to its focus event, its caret and selection news are held back.
QPointer<QObject>& focusArriving()
{
    static QPointer<QObject> field;
    return field;
}

void holdCaretUntilFocus(QAccessibleEvent* event)
{
    const QAccessible::Event type = event->type();
    if (event->object() == focusArriving()) {
        if (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged)
            return;
        if (type == QAccessible::Focus)
            focusArriving() = nullptr;
    }
    // Passed on to the platform as if no handler were installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    if (focusArriving())
        QAccessible::installUpdateHandler(holdCaretUntilFocus);
}

class FocusArrival : public QObject {
public:
    static constexpr const char* kName = "tamrelFocusArrival";

    explicit FocusArrival(QLineEdit& field)
        : QObject(&field)
    {
        setObjectName(kName);
        field.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            focusArriving() = watched;
            QAccessible::installUpdateHandler(holdCaretUntilFocus);
            // Where no focus event follows (a popup took the focus), nothing stays held.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    focusArriving() = nullptr;
                    QAccessible::installUpdateHandler(nullptr);
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

// A one-line field as the toolkit presents it, but with every text boundary answered at
// every offset, the end included, and one attribute run over the whole text: the
// toolkit's own loops at the end of the text and gives empty runs, so that a screen
// reader hangs or drops the last character.
class LineFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit LineFieldAccessible(QLineEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal(QLatin1String("textChanged(const QString&)"));
        addControllingSignal(QLatin1String("returnPressed()"));
        if (!field->findChild<QObject*>(FocusArrival::kName, Qt::FindDirectChildrenOnly))
            new FocusArrival(*field);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        QString text;
        if (kind == QAccessible::Value)
            text = shown();
        if (text.isEmpty())
            text = QAccessibleWidget::text(kind);
        if (text.isEmpty() && kind == QAccessible::Description)
            text = field()->placeholderText();
        return text;
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            replaceAll(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = field()->isReadOnly();
        state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index != 0 || !field()->hasSelectedText())
            return;
        *start = field()->selectionStart();
        *end = *start + int(field()->selectedText().size());
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return start > end ? QString() : shown().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override
    {
        return piece(offset, boundary, -1, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override
    {
        return piece(offset, boundary, 0, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override
    {
        return piece(offset, boundary, 1, start, end);
    }

    QString attributes(int offset, int* start, int* end) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = length;
        return {};
    }

    QRect characterRect(int offset) const override
    {
        const QString all = shown();
        if (offset < 0 || offset >= all.size())
            return {};
        // Measured from the caret, which is where the toolkit has placed the text; the
        // toolkit's caret rectangle is wider than the caret and centred on it.
        const QFontMetrics metrics(field()->font());
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.left() + caret.width() / 2 +
                      metrics.horizontalAdvance(all.left(offset)) -
                      metrics.horizontalAdvance(all.left(field()->cursorPosition()));
        const QRect rect(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)),
                         caret.height());
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }

    // The editable text interface.
    void deleteText(int start, int end) override
    {
        replaceAll(field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override
    {
        replaceAll(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override
    {
        replaceAll(field()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    // What the field shows: its text, or a star for each character of a hidden one.
    QString shown() const
    {
        switch (field()->echoMode()) {
        case QLineEdit::Normal:
            return field()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            return QString(field()->text().size(), QLatin1Char('*'));
        }
    }

    QString piece(int offset, QAccessible::TextBoundaryType boundary, int step, int* start,
                  int* end) const
    {
        if (offset == -2) // the caret
            offset = cursorPosition();
        const TextPiece found = textPiece(shown(), offset, boundary, step);
        *start = found.start;
        *end = found.end;
        return found.start < 0 ? QString() : shown().mid(found.start, found.end - found.start);
    }

    // As a user's typing would: refused where the field is read-only or its validator
    // refuses it.
    void replaceAll(QString text)
    {
        int at = 0;
        if (field()->isReadOnly())
            return;
        if (field()->validator() &&
            field()->validator()->validate(text, at) != QValidator::Acceptable)
            return;
        field()->setText(text);
    }
};

// The program's own windows are plain widgets, which the toolkit reports as fillers.
QAccessibleInterface* tamrelInterface(const QString& key, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (key == QLatin1String("QComboBox"))
        return new ListFieldAccessible(static_cast<QComboBox*>(object));
    if (key == QLatin1String("QLineEdit"))
        return new LineFieldAccessible(static_cast<QLineEdit*>(object));
    auto* widget = static_cast<QWidget*>(object);
    if (widget->objectName() == QLatin1String(kAnnouncement))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (key.startsWith(QLatin1String("tamrel::")) && widget->isWindow() &&
        !qobject_cast<QMainWindow*>(object))
        return new QAccessibleWidget(widget, key == QLatin1String("tamrel::InputErrorForm")
                                                 ? QAccessible::AlertMessage
                                                 : QAccessible::Window);
    return nullptr;
}

} // namespace

QString withoutSigns(const QString& text)
{
    QString said = text.simplified();
    said.replace(QRegularExpression("[:;]\\s+"), ", ");
    said.replace(QRegularExpression("\\s+·\\s+"), ", ");
    said.replace(QRegularExpression("(\\w)=(?=\\s|$)"), "\\1");
    said.replace(" = ", " is ");
    said.replace(QRegularExpression("(?<=\\w)/(?=\\w)"), " per ");
    said.remove(QRegularExpression("[“”\"]"));
    while (said.endsWith(':') || said.endsWith(';') || said.endsWith('='))
        said.chop(1);
    return said;
}

QString spokenText(const QString& caption)
{
    QString text = caption.simplified().remove('&');
    while (text.endsWith(':') || text.endsWith('=') || text.endsWith('-'))
        text.chop(1);
    return text;
}

namespace {

// Whether a piece of the text ends before the character at `at`, 0 < at < text's length.
bool pieceEndsBefore(const QString& text, int at, QAccessible::TextBoundaryType boundary)
{
    const bool wordStarts = !text[at].isSpace() && text[at - 1].isSpace();
    switch (boundary) {
    case QAccessible::CharBoundary:
        return true;
    case QAccessible::WordBoundary:
        return wordStarts;
    case QAccessible::SentenceBoundary: {
        if (!wordStarts)
            return false;
        const QString before = text.left(at).trimmed();
        return before.endsWith('.') || before.endsWith('!') || before.endsWith('?');
    }
    default: // a line, a paragraph, the whole text: one piece
        return false;
    }
}

} // namespace

TextPiece textPiece(const QString& text, int offset, QAccessible::TextBoundaryType boundary,
                    int step)
{
    const int length = int(text.size());
    if (offset < 0 || offset > length)
        return {-1, -1};
    QList<TextPiece> pieces;
    int from = 0;
    for (int at = 1; at < length; ++at)
        if (pieceEndsBefore(text, at, boundary)) {
            pieces.append({from, at});
            from = at;
        }
    if (length > 0)
        pieces.append({from, length});
    // The piece at the offset; at the end, the last one, but no character is there.
    qsizetype index = 0;
    while (index < pieces.size() && pieces[index].end <= offset)
        ++index;
    if (offset == length && boundary != QAccessible::CharBoundary && index > 0)
        --index;
    const qsizetype wanted = index + step;
    if (wanted < 0)
        return {0, 0};
    if (wanted >= pieces.size())
        return {length, length};
    return pieces[wanted];
}

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(tamrelInterface);
        return true;
    }();
    (void)installed;
}

namespace {

// A result's name without the unit it ends in: "Static Compliance, cc/cwp" is said with
// its value as "Static Compliance, -99.9 cc/cwp", the unit once.
QString nameWithoutUnit(const QWidget& result)
{
    const QString name = result.accessibleName();
    const QString unit = workingParts(result).unit;
    if (!unit.isEmpty() && name.endsWith(", " + unit))
        return name.chopped(unit.size() + 2);
    return name;
}

// A warning as a press announces it: its first clause, without its "Warning: " and the
// numbers after it.
QString shortWarning(const QString& warning)
{
    QString said = warning;
    if (said.startsWith("Warning: "))
        said = said.mid(9);
    return said.section(QRegularExpression("[:;]"), 0, 0).trimmed();
}

QString spokenWarning(const QWidget& result, const QString& fallback)
{
    const QString named = stateOf(result).spokenWarning;
    return named.isEmpty() ? withoutSigns(fallback) : named;
}

// The window's announcement goes as the window hides, so that showing the window again
// does not tell an old result as if it were new.
class AnnouncementKeeper : public QObject {
public:
    AnnouncementKeeper(QWidget& window, QWidget& said)
        : QObject(&said)
        , said_(said)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            said_.hide();
        return false;
    }

private:
    QWidget& said_;
};

} // namespace

QString pressAnnouncement(const QList<QWidget*>& results)
{
    // One result is "Hours, 4.7 hours"; several make one sentence, each name then its value.
    const QString between = results.size() == 1 ? ", " : " ";
    QStringList parts;
    for (const QWidget* result : results) {
        // A result a press leaves empty, its working saying why, is said to have none.
        const QString value = withoutSigns(shownWithUnit(*result));
        QString part = nameWithoutUnit(*result) + between +
                       (value.isEmpty() ? QCoreApplication::translate("tamrel", "none") : value);
        if (const QString warning = warningOf(*result); !warning.isEmpty())
            part += ". " + QCoreApplication::translate("tamrel", "Warning, %1")
                               .arg(spokenWarning(*result, shortWarning(warning)));
        if (const QString earlier = earlierLine(*result); !earlier.isEmpty())
            part += ". " + QCoreApplication::translate("tamrel", "Warning, %1")
                               .arg(withoutSigns(earlier.section('\n', 0, 0)));
        parts << part;
    }
    return parts.join(", ");
}

void announceResults(QWidget& button, const QList<QWidget*>& results)
{
    announce(*button.window(), pressAnnouncement(results));
}

void announce(QWidget& window, const QString& words)
{
    auto* said = window.findChild<QWidget*>(kAnnouncement, Qt::FindDirectChildrenOnly);
    if (!said) {
        said = new QWidget(&window);
        said->setObjectName(kAnnouncement);
        said->setFocusPolicy(Qt::NoFocus);
        said->setAttribute(Qt::WA_TransparentForMouseEvents);
        said->setGeometry(0, 0, 0, 0);
        new AnnouncementKeeper(window, *said);
    }
    said->hide();
    said->setAccessibleName(words);
    said->show();
}

void nameLabelsByFields(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (QWidget* field = label->buddy(); field && !field->accessibleName().isEmpty())
            label->setAccessibleName(field->accessibleName());
}

void nameControl(QWidget& window, const char* name, const QString& spoken)
{
    control(window, name).setAccessibleName(spoken);
}

QString DescriptionOf(std::span<const FieldCaption> captions, const char* field)
{
    for (const FieldCaption& caption : captions)
        if (qstrcmp(caption.field, field) == 0 && caption.description)
            return QString::fromUtf8(caption.description);
    return {};
}

void nameFields(QWidget& window, std::span<const FieldCaption> captions)
{
    for (const FieldCaption& caption : captions) {
        QStringList parts;
        for (const char* shownBy : caption.shownBy)
            if (shownBy)
                parts << spokenCaption(control(window, shownBy));
        QWidget& field = control(window, caption.field);
        field.setAccessibleName(parts.join(", "));
        // The open item list of a list is named for what the list chooses, so that a
        // screen reader says which list is open rather than "list".
        if (auto* list = qobject_cast<QComboBox*>(&field)) {
            list->view()->setAccessibleName(caption.description
                                                ? QString::fromUtf8(caption.description)
                                                : field.accessibleName());
            // Its text part is the list's too.
            list->lineEdit()->setAccessibleName(field.accessibleName());
        }
        if (caption.description) {
            keepDesignedDescription(field, QString::fromUtf8(caption.description));
            field.setAccessibleDescription(QString::fromUtf8(caption.description));
            // The captions seldom give the unit: the pointer finds what a field takes too.
            // A result's tooltip is its working, once it has one.
            field.setToolTip(QString::fromUtf8(caption.description));
        }
    }
}

void describeButton(QWidget& window, const char* button, const QString& description,
                    const QString& formula)
{
    QWidget& target = control(window, button);
    // Heard at every Tab: what it computes, in one sentence. The formula is for the pointer
    // and the Working window, which read it at the user's own pace.
    target.setAccessibleDescription(description);
    if (!formula.isEmpty())
        target.setToolTip(formula);
    keepButtonWords(target, {description, formula});
}

} // namespace tamrel
