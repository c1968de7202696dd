// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_form.h"

#include "ui/accessibility.h"
#include "ui/form_design.h"
#include "ui/kilopascals.h"
#include "ui/result_commands.h"
#include "ui/window_system.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tamrel {

namespace {

constexpr const char* kResultMark = "tamrelResult";
constexpr const char* kRecordName = "tamrelResultRecord";

// The page's usual width, the widest it grows to for its formulas, and the shortest it
// shrinks to; it grows as tall as the screen's room before it scrolls.
constexpr int kPageWidth = 560;
constexpr int kWidestPage = 760;
constexpr int kShortestPage = 120;

// An entry a calculation read, and the text it held then.
struct EntryRead {
    QPointer<const QWidget> field;
    QString text;
};

// What a result keeps beside its working, as a child of the result so that it goes with
// it: the button that computes it, the entries that button reads, the entries its working
// was worked from, and the maker of its figure.
class ResultRecord : public QObject {
    // Its own meta-object, so that findChild<ResultRecord*> tells it from any other QObject.
    Q_OBJECT

public:
    explicit ResultRecord(QWidget& result)
        : QObject(&result)
    {
        setObjectName(kRecordName);
    }
    QPointer<QWidget> button;
    QList<QPointer<QWidget>> entries;
    QList<EntryRead> read;
    WorkingFigure figure;
    QList<QMetaObject::Connection> watching; // a change of what it read marks it
};

ResultRecord* recordOf(const QWidget* result)
{
    return result ? result->findChild<ResultRecord*>(kRecordName, Qt::FindDirectChildrenOnly)
                  : nullptr;
}

ResultRecord& record(QWidget& result)
{
    if (ResultRecord* found = recordOf(&result))
        return *found;
    return *new ResultRecord(result);
}

// The press under way, if any: what it wrote, what it read, and the stale results it read.
struct PressState {
    int depth = 0;
    QList<QPointer<QWidget>> written;
    QList<EntryRead> read;
    // Each stale result read, with its lines; a press that rewrites a result it read
    // (to round it) is not worked from an earlier one.
    QList<std::pair<QPointer<const QWidget>, QStringList>> stale;
};
PressState& press()
{
    static PressState state;
    return state;
}

QString shownText(const QWidget& field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(&field))
        return list->currentIndex() < 0 ? QString() : list->currentText();
    return {};
}

// What a field is called in a sentence: the last part of its spoken name ("FiO2").
QString shortName(const QWidget& field)
{
    return field.accessibleName().section(", ", -1);
}

QString buttonCaption(const QWidget* button)
{
    const auto* push = qobject_cast<const QPushButton*>(button);
    return push ? push->text().remove('&') : QString();
}

// The line a result's working gets when it was worked from a result whose entries have
// changed since: "PAO2 was worked for FiO2 0.21; the FiO2 field now holds 0.40: ...".
QStringList staleLines(const QWidget& result)
{
    QStringList lines;
    const ResultRecord* kept = recordOf(&result);
    if (!kept)
        return lines;
    for (const EntryRead& entry : kept->read) {
        if (!entry.field)
            continue;
        const QString now = shownText(*entry.field);
        if (now == entry.text)
            continue;
        const QString name = shortName(*entry.field);
        const QString holds = now.isEmpty() ? QString("the %1 field is now empty").arg(name)
                                            : QString("the %1 field now holds %2").arg(name, now);
        lines << QString("%1 was worked for %2 %3; %4: press %5 again")
                     .arg(result.accessibleName(), name, entry.text, holds,
                          buttonCaption(kept->button));
    }
    return lines;
}

// The lines of a result whose entries changed since it was worked, and of each result
// it was worked from whose own entries changed: the gradient as well as the PAO2 it read.
QStringList liveStaleLines(const QWidget& result, int depth = 0)
{
    QStringList lines = staleLines(result);
    const ResultRecord* kept = recordOf(&result);
    if (!kept || depth > 4)
        return lines;
    for (const EntryRead& entry : kept->read)
        if (entry.field && isResult(*entry.field))
            for (const QString& line : liveStaleLines(*entry.field, depth + 1))
                if (!lines.contains(line))
                    lines << line;
    return lines;
}

// Whether the page shows each gas pressure in kPa too; for this run only.
bool pressuresInKPa = false;

QString headingOf(const QWidget& result)
{
    return workingHeading(result.accessibleName(), shownText(result), workingParts(result).unit);
}

// The heading and the working of a result as the page and Copy Working show them.
struct ShownWorking {
    QString heading;
    ResultWorking working;
};

// Its texts, one a piece; for kPa they are converted as one, so that the whole page takes
// one count of decimals.
QList<QString*> piecesOf(ShownWorking& shown)
{
    QList<QString*> pieces{&shown.heading, &shown.working.earlier, &shown.working.warning};
    for (WorkingLineText& line : shown.working.lines)
        pieces << &line.text;
    return pieces;
}

// With kPa beside each pressure in mmHg, or not.
ShownWorking inUnits(const QWidget& result, bool kPa)
{
    ShownWorking shown{headingOf(result), workingParts(result)};
    if (!kPa)
        return shown;
    const QChar between(0x1f); // in no working's text
    const QList<QString*> pieces = piecesOf(shown);
    QStringList texts;
    for (const QString* piece : pieces)
        texts << *piece;
    const QStringList converted =
        QString::fromStdString(WithKPa(texts.join(between).toStdString())).split(between);
    for (qsizetype i = 0; i < pieces.size() && i < converted.size(); ++i)
        *pieces[i] = converted[i];
    return shown;
}

// Whether the result's page has a gas pressure to show in kPa.
bool hasPressure(const QWidget& result)
{
    ShownWorking plain = inUnits(result, false);
    ShownWorking withKPa = inUnits(result, true);
    const QList<QString*> before = piecesOf(plain);
    const QList<QString*> after = piecesOf(withKPa);
    for (qsizetype i = 0; i < before.size(); ++i)
        if (*before[i] != *after[i])
            return true;
    return false;
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// A result not computed yet: what its button does, its formula, and the entries it reads.
QString unworkedPage(const QWidget& result)
{
    const ResultRecord* kept = recordOf(&result);
    QString html = pageBoldLine(shownText(result).isEmpty()
                                    ? WorkingForm::tr("Not computed yet.")
                                    : WorkingForm::tr("No working: its text was typed over."));
    if (!kept || !kept->button)
        return html;
    const QWidget& button = *kept->button;
    const QString formula = button.toolTip();
    QString does = button.accessibleDescription();
    if (!formula.isEmpty() && does.endsWith(". " + formula))
        does.chop(formula.size() + 2);
    html += pageLine(WorkingForm::tr("Press %1 to compute it: %2.")
                         .arg(buttonCaption(&button), lowerFirst(does.section(". ", 0, 0))));
    if (!formula.isEmpty())
        html += pageSection(WorkingForm::tr("Formula"), formula.split('\n'), false);
    QStringList entries;
    for (const QPointer<QWidget>& entry : kept->entries) {
        if (!entry)
            continue;
        const ResultRecord* computed = recordOf(entry);
        const QString what =
            isResult(*entry) && computed
                ? WorkingForm::tr("the result of %1").arg(buttonCaption(computed->button))
                : entry->accessibleDescription();
        entries << shortName(*entry) + ": " + what;
    }
    if (!entries.isEmpty())
        html += pageSection(WorkingForm::tr("Entries"), entries);
    return html;
}

// The page: the result and its window, then its working, or what computes it.
QString pageOf(const QWidget* result, const QString& figure = {})
{
    if (!result)
        return "<p>" + WorkingForm::tr("The window of this result was closed.").toHtmlEscaped() +
               "</p>";
    const ShownWorking shown = inUnits(*result, pressuresInKPa);
    const QString head = pageHead(shown.heading, result->window()->windowTitle());
    return head +
           (shown.working.isEmpty() ? unworkedPage(*result) : pageHtml(shown.working, figure));
}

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
    static QString word() { return WorkingForm::tr("check"); }
    // The word of the stale tag.
    static QString staleWord() { return WorkingForm::tr("old"); }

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
        if (event->button() == Qt::LeftButton)
            openWorking(field_);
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

void setMark(QLineEdit& field, const char* name, FieldMark::Kind kind, const QString& text)
{
    auto* mark = field.findChild<FieldMark*>(name, Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        delete mark;
        return;
    }
    if (!mark)
        mark = new FieldMark(field, kind);
    mark->setToolTip(text);
    mark->setAccessibleName(text);
}

// The stale mark follows the line at the top of the working: there while it is.
void showStaleMark(QWidget& result)
{
    auto* field = qobject_cast<QLineEdit*>(&result);
    if (!field)
        return;
    setMark(*field, FieldMark::kStaleName, FieldMark::Kind::Stale, earlierLine(result));
    if (auto* warning = field->findChild<FieldMark*>(FieldMark::kWarningName))
        warning->follow(); // it keeps clear of the tag
}

int figureSerial = 0;

// The frame the window manager puts around a window; none while it has not framed it.
// Asked of the window itself: the widget keeps the frame it first saw, and a window shown
// before the window manager framed it would keep "no frame" for the rest of its life.
QMargins frameOf(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect frameGeometryOf(const QWidget& window)
{
    return window.geometry().marginsAdded(frameOf(window));
}

} // namespace

QRect placeBeside(const QRect& resultWindow, const QRect& available, const QSize& wanted, int gap)
{
    struct Side {
        QRect room;
        bool across; // beside, left or right; else above or below
        bool after;  // right or below
    };
    const QRect& r = resultWindow;
    const QRect& a = available;
    const Side sides[] = {
        {QRect(QPoint(r.right() + 1 + gap, a.top()), a.bottomRight()), true, true},
        {QRect(a.topLeft(), QPoint(r.left() - 1 - gap, a.bottom())), true, false},
        {QRect(QPoint(a.left(), r.bottom() + 1 + gap), a.bottomRight()), false, true},
        {QRect(a.topLeft(), QPoint(a.right(), r.top() - 1 - gap)), false, false},
    };
    const Side* best = nullptr;
    QSize bestSize;
    // A side that takes the whole width and a useful height comes first: the page scrolls
    // down, but its formulas and its figure do not wrap. Then the side where most of the
    // wanted size fits; of sides about alike, the first of right, left, below and above.
    const auto area = [](const QSize& size) {
        return qint64(std::max(0, size.width())) * std::max(0, size.height());
    };
    const auto useful = [&wanted](const QSize& fits) {
        return fits.width() == wanted.width() && fits.height() >= std::min(wanted.height(), 240);
    };
    for (const Side& side : sides) {
        const QSize fits(std::clamp(wanted.width(), 0, std::max(0, side.room.width())),
                         std::clamp(wanted.height(), 0, std::max(0, side.room.height())));
        const bool aboutAsMuch = best && area(fits) * 20 >= area(bestSize) * 19 &&
                                 area(bestSize) * 20 >= area(fits) * 19;
        const bool better = useful(fits) != useful(bestSize)
                                ? useful(fits)
                                : !aboutAsMuch && area(fits) > area(bestSize);
        if (!best || better) {
            best = &side;
            bestSize = fits;
        }
    }
    const QRect& room = best->room;
    QPoint at;
    if (best->across) {
        at.setX(best->after ? room.left() : room.right() + 1 - bestSize.width());
        at.setY(std::clamp(r.top(), room.top(), room.bottom() + 1 - bestSize.height()));
    } else {
        at.setY(best->after ? room.top() : room.bottom() + 1 - bestSize.height());
        at.setX(std::clamp(r.left(), room.left(), room.right() + 1 - bestSize.width()));
    }
    return {at, bestSize};
}

void showWarningMark(QLineEdit& field, const QString& warning)
{
    setMark(field, FieldMark::kWarningName, FieldMark::Kind::Warning, warning);
    // The mark, unlike the page, points to the working.
    if (auto* mark = field.findChild<FieldMark*>(FieldMark::kWarningName)) {
        mark->setToolTip(warning + "\n" +
                         WorkingForm::tr("Click, or press F2 in the field, "
                                         "for the working"));
        // Named by the warning's heading, "Warning: these values do not fit each other";
        // its numbers are in the field's description and the tooltip.
        mark->setAccessibleName(warning.section(QRegularExpression("[:;]"), 0, 1));
    }
    warnInDescription(field, warning);
}

WorkingForm::WorkingForm()
    : page_(new QTextEdit(this))
{
    setWindowTitle(tr("Working"));
    setWindowFlags(Qt::Window);
    page_->setObjectName("WorkingPage");
    page_->setReadOnly(true);
    page_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    page_->setLineWrapMode(QTextEdit::WidgetWidth);
    page_->setAccessibleName(tr("Working"));
    auto* practise = new QPushButton(tr("Pract&ise…"), this);
    practise->setObjectName("WorkingPractise");
    practise->setAccessibleDescription(tr("Opens the Practice window: a case to work by hand"));
    connect(practise, &QPushButton::clicked, this, [this] { openPractice(result_); });
    pressOnReturn(*practise);
    // The designed windows stay in mmHg; the page may add kPa, for readers taught in it.
    auto* units = new QComboBox(this);
    units->setObjectName("PressureUnits");
    units->addItems({tr("mmHg"), tr("mmHg and kPa")});
    units->setCurrentIndex(pressuresInKPa ? 1 : 0);
    auto* unitsLabel = new QLabel(tr("&Pressures:"), this);
    unitsLabel->setBuddy(units);
    units->setAccessibleName(tr("Pressures"));
    units->setAccessibleDescription(tr("Shows each gas pressure of the page in mmHg, or in mmHg "
                                       "and kPa"));
    connect(units, &QComboBox::currentIndexChanged, this, [this](int index) {
        pressuresInKPa = index == 1;
        refresh();
    });
    // Above the page, on a row of its own so that a narrow window keeps its room.
    bar_ = new QWidget(this);
    auto* bar = new QHBoxLayout(bar_);
    bar->setContentsMargins(6, 4, 6, 0);
    bar->addWidget(unitsLabel);
    bar->addWidget(units);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(page_, 1);
    // The result's own commands, such as a window that goes on from it, beside Practise.
    commands_ = new QWidget(this);
    auto* commands = new QHBoxLayout(commands_);
    commands->setContentsMargins(0, 0, 0, 0);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(commands_, 1);
    bottom->addWidget(practise);
    layout->addLayout(bottom);
    resize(kPageWidth, 400);
    // Esc, as a dialog closes; Ctrl+W, as a document window closes. Both also work where no
    // window manager gives another way back.
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* close = new QAction(this);
        close->setShortcut(key);
        close->setShortcutContext(Qt::WindowShortcut);
        connect(close, &QAction::triggered, this, &WorkingForm::closeToResult);
        addAction(close);
    }
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void WorkingForm::showResult(QWidget& result)
{
    result_ = &result;
    WindowSystem::goWith(*this, result.window());
    refresh();
}

void WorkingForm::refresh()
{
    delete figure_;
    const ResultRecord* kept = recordOf(result_);
    QString figureHtml;
    if (kept && kept->figure && !workingParts(*result_).isEmpty()) {
        // The figure is drawn into the page, so that the page scrolls as one; the widget
        // stays, hidden, to draw it and to say in words what it shows.
        figure_ = kept->figure();
        if (figure_) {
            figure_->setParent(this);
            figure_->hide();
            figure_->resize(figure_->sizeHint());
            const QPixmap drawn = figure_->grab();
            const QString name = QString("tamrel-figure:%1").arg(++figureSerial);
            page_->document()->addResource(QTextDocument::ImageResource, QUrl(name), drawn);
            figureHtml = QString("<p style=\"margin-top:6px\"><img src=\"%1\" width=\"%2\" "
                                 "height=\"%3\"></p>")
                             .arg(name)
                             .arg(figure_->width())
                             .arg(figure_->height());
            if (const QString words = figure_->accessibleDescription(); !words.isEmpty())
                figureHtml += "<p style=\"margin-top:0\"><i>" + words.toHtmlEscaped() + "</i></p>";
        }
    }
    // The choice of units only where the page has a gas pressure.
    bar_->setVisible(result_ && hasPressure(*result_));
    page_->setHtml(pageOf(result_, figureHtml));
    showCommands();
    page_->setAccessibleName(result_ ? tr("Working of %1").arg(result_->accessibleName())
                                     : tr("Working"));
    fitToPage();
}

void WorkingForm::showCommands()
{
    if (commandsOf_ && commandsOf_ == result_)
        return;
    commandsOf_ = result_;
    auto* row = static_cast<QHBoxLayout*>(commands_->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater(); // it may be the button being clicked
        }
        delete item;
    }
    if (result_)
        for (const ResultCommand& command : resultCommands(*result_)) {
            auto* button = new QPushButton(command.caption, commands_);
            button->setObjectName(command.name);
            button->setAccessibleDescription(command.description);
            pressOnReturn(*button);
            // The command is its result's: gone with it, should the page still show.
            connect(button, &QPushButton::clicked, this,
                    [result = QPointer<QWidget>(result_), run = command.run] {
                        if (result)
                            run();
                    });
            row->addWidget(button);
            button->show(); // at once, not at the next turn of the event loop
        }
    row->addStretch(1);
}

void WorkingForm::fitToPage()
{
    const QWidget* beside = result_ ? result_->window() : nullptr;
    const QScreen* screen = beside && beside->screen() ? beside->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame the window manager adds: this window's own once shown, else that of the
    // window it stands beside. Hidden, it keeps the frame it last had.
    if (isVisible() && !frameOf(*this).isNull())
        frame_ = frameOf(*this);
    const QMargins frame = !frame_.isNull() ? frame_ : beside ? frameOf(*beside) : QMargins();
    const int chrome = 2 * page_->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page_);
    int width = kPageWidth;
    if (figure_)
        width = std::max(width, figure_->width() + chrome + scrollBar +
                                    2 * int(page_->document()->documentMargin()));
    width = std::min(width, available.width() - frame.left() - frame.right());
    // The choice of units above the page, and the Practise button's row under it.
    const auto* practise = findChild<QPushButton*>("WorkingPractise");
    const int belowPage =
        (practise ? practise->sizeHint().height() + layout()->spacing() : 0) +
        (bar_->isVisibleTo(this) ? bar_->sizeHint().height() + layout()->spacing() : 0);
    // The page's height at a width, as it will be laid out (on a copy: the page itself
    // lays its text out at its own width as it goes).
    const std::unique_ptr<QTextDocument> measured(page_->document()->clone());
    measured->setDefaultFont(page_->document()->defaultFont());
    const auto heightAt = [&](int clientWidth) {
        measured->setTextWidth(clientWidth - chrome);
        int height = int(std::ceil(measured->size().height())) + chrome;
        if (measured->idealWidth() > clientWidth - chrome)
            height += scrollBar;
        const int tallest = available.height() - frame.top() - frame.bottom() - belowPage;
        return std::clamp(height, kShortestPage, std::max(kShortestPage, tallest)) + belowPage;
    };

    // Wider, up to a point, where a formula that never wraps would not fit.
    heightAt(width);
    const int formulas = int(std::ceil(measured->idealWidth())) + chrome + scrollBar;
    width = std::min({std::max(width, formulas), std::max(width, kWidestPage),
                      available.width() - frame.left() - frame.right()});

    WindowSystem::UserPlace& user = WindowSystem::instance().userPlace(kName);
    QSize wanted = user.size.value_or(QSize(width, heightAt(width))).grownBy(frame);
    QRect place =
        beside ? placeBeside(frameGeometryOf(*beside), available, wanted) : QRect(pos(), wanted);
    // Narrowed to its side, the page wraps into more lines: placed again for that height.
    if (beside && !user.size && place.width() < wanted.width()) {
        const int narrower = place.width() - frame.left() - frame.right();
        wanted = QSize(narrower, heightAt(narrower)).grownBy(frame);
        place = placeBeside(frameGeometryOf(*beside), available, wanted);
    }
    if (user.position) {
        // Where the user put it, kept on the screen.
        place.setSize(wanted.boundedTo(available.size()));
        place.moveTopLeft(*user.position);
        place.moveLeft(
            std::clamp(place.left(), available.left(), available.right() + 1 - place.width()));
        place.moveTop(
            std::clamp(place.top(), available.top(), available.bottom() + 1 - place.height()));
    }
    const QSize shown = place.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    placed_ = QRect(place.topLeft(), shown);
    // The client area's place, not the frame's: a hidden window may have lost its frame
    // (the window manager takes it away with the window), and a frame's place taken for
    // the client's would put the title bar above the screen.
    setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()), shown));
    placing_.start();
    keepFrameOnScreen();
}

// Once the window manager has framed the window, the whole frame, title bar included,
// lies within the available area: moved in where the frame was not known in time.
void WorkingForm::keepFrameOnScreen()
{
    if (!isVisible() || !screen())
        return;
    if (!frameOf(*this).isNull())
        frame_ = frameOf(*this);
    const QRect available = screen()->availableGeometry();
    QRect frame = frameGeometryOf(*this);
    if (available.contains(frame))
        return;
    // A frame taller or wider than the one it was sized for (a resizable window's frame
    // may be thicker than that of the fixed calculator it was measured from).
    const QSize over = (frame.size() - available.size()).expandedTo(QSize(0, 0));
    if (over.width() > 0 || over.height() > 0) {
        const QSize smaller = size() - over;
        placed_.setSize(smaller);
        resize(smaller);
        frame.setSize(frame.size() - over);
    }
    const QPoint inside(
        std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()),
        std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    placed_.moveTopLeft(inside);
    move(inside);
}

// A place the window did not give itself is the user's, kept for the rest of the run; but
// a window manager may adjust a new place at once (to its own rules or frame), and that
// adjustment is taken as the place given.
bool WorkingForm::settling() const
{
    return placing_.isValid() && placing_.elapsed() < kSettleMilliseconds;
}

void WorkingForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window manager frames a window shown anew a moment later; it may also give it a
    // thicker frame than the calculator's that it was sized by; a loaded machine, later still.
    for (const int after : {50, kSettleMilliseconds / 2, kSettleMilliseconds,
                            2 * kSettleMilliseconds, 4 * kSettleMilliseconds})
        QTimer::singleShot(after, this, &WorkingForm::keepFrameOnScreen);
}

void WorkingForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!isVisible() || (pos() - placed_.topLeft()).manhattanLength() <= 2)
        return;
    if (settling()) {
        placed_.moveTopLeft(pos());
        keepFrameOnScreen();
    } else
        WindowSystem::instance().userPlace(kName).position = pos();
}

void WorkingForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isVisible() || size() == placed_.size())
        return;
    if (settling())
        placed_.setSize(size());
    else
        WindowSystem::instance().userPlace(kName).size = size();
}

void WorkingForm::closeToResult()
{
    QPointer<QWidget> back = returnTo_ ? returnTo_ : result_;
    WindowSystem::instance().hide(*this);
    if (!back || !back->window()->isVisible())
        return;
    back->window()->activateWindow();
    back->setFocus(Qt::OtherFocusReason);
}

void WorkingForm::followFocus(QWidget* now)
{
    if (now && now != result_ && isVisible() && isResult(*now))
        showResult(*now);
}

void openWorking(QWidget& result)
{
    WorkingForm& form = WindowSystem::instance().existing<WorkingForm>();
    form.setReturnTo(result);
    form.showResult(result);
    WindowSystem::instance().show<WorkingForm>();
    form.findChild<QTextEdit*>("WorkingPage")->setFocus(Qt::ShortcutFocusReason);
}

QMimeData* workingAsMimeData(const QWidget& result)
{
    auto* data = new QMimeData;
    const ShownWorking shown = inUnits(result, pressuresInKPa);
    data->setText(copiedText(shown.working, shown.heading, result.window()->windowTitle()));
    data->setHtml("<html><body>" + pageOf(&result) + "</body></html>");
    return data;
}

namespace {

PracticeOpener& practiceOpener()
{
    static PracticeOpener open;
    return open;
}

} // namespace

bool pressuresShownInKPa()
{
    return pressuresInKPa;
}

void setPracticeOpener(PracticeOpener open)
{
    practiceOpener() = std::move(open);
}

void openPractice(QWidget* result)
{
    if (practiceOpener())
        practiceOpener()(result);
}

void setWorkingFigure(QWidget& result, WorkingFigure figure)
{
    record(result).figure = std::move(figure);
}

void markAsResult(QWidget& field)
{
    field.setProperty(kResultMark, true);
}

bool isResult(const QWidget& widget)
{
    return widget.property(kResultMark).toBool();
}

void describeResult(QWidget& result, QWidget& button, const QList<QWidget*>& entries)
{
    ResultRecord& kept = record(result);
    kept.button = &button;
    kept.entries.clear();
    for (QWidget* entry : entries)
        kept.entries << entry;
}

void refreshStale(QWidget& result)
{
    QStringList lines = markedEarlier(result).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : liveStaleLines(result))
        if (!lines.contains(line))
            lines << line;
    showEarlier(result, lines.join('\n'));
}

namespace {

void refreshStaleIn(QWidget& window)
{
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        if (isResult(*field) && !workingParts(*field).isEmpty())
            refreshStale(*field);
}

// From now on, a change of any field the result was worked from marks it (and what was
// worked from it) as old, and a change back takes the mark away.
void watchWhatItRead(QWidget& result)
{
    ResultRecord& kept = record(result);
    for (const QMetaObject::Connection& connection : std::as_const(kept.watching))
        QObject::disconnect(connection);
    kept.watching.clear();
    QPointer<QWidget> window = result.window();
    const auto changed = [window] {
        if (window && press().depth == 0)
            refreshStaleIn(*window);
    };
    for (const EntryRead& entry : std::as_const(kept.read)) {
        auto* field = const_cast<QWidget*>(entry.field.data());
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            kept.watching << QObject::connect(edit, &QLineEdit::textChanged, &kept, changed);
        else if (auto* list = qobject_cast<QComboBox*>(field))
            kept.watching << QObject::connect(list, &QComboBox::currentIndexChanged, &kept,
                                              changed);
    }
}

} // namespace

void noteRead(const QWidget& field, const QString& text)
{
    if (press().depth == 0)
        return;
    if (isResult(field)) {
        if (const QStringList lines = staleLines(field); !lines.isEmpty())
            press().stale.push_back({&field, lines});
    }
    auto& read = press().read;
    read.erase(std::remove_if(read.begin(), read.end(),
                              [&field](const EntryRead& entry) { return entry.field == &field; }),
               read.end());
    read.push_back({&field, text});
}

void workingChanged(QWidget& result, bool rewritten)
{
    showStaleMark(result);
    if (rewritten)
        record(result).read = press().depth > 0 ? press().read : QList<EntryRead>();
    if (press().depth > 0) {
        if (rewritten && !press().written.contains(&result))
            press().written << &result;
        return;
    }
    WorkingForm* form = WindowSystem::instance().find<WorkingForm>();
    if (form && form->shownResult() == &result)
        form->refresh();
}

CalculationPress::CalculationPress()
{
    if (press().depth++ == 0) {
        press().written.clear();
        press().read.clear();
        press().stale.clear();
    }
}

CalculationPress::~CalculationPress()
{
    if (press().depth == 1) {
        const QList<QWidget*> wrote = written();
        QStringList lines;
        for (const auto& [source, stale] : press().stale)
            if (source && !wrote.contains(source.data()))
                for (const QString& one : stale)
                    if (!lines.contains(one))
                        lines << one;
        // A result this press wrote and read back (to round it) was not worked from itself.
        for (QWidget* result : wrote) {
            auto& read = record(*result).read;
            read.erase(std::remove_if(read.begin(), read.end(),
                                      [&wrote](const EntryRead& entry) {
                                          return wrote.contains(
                                              const_cast<QWidget*>(entry.field.data()));
                                      }),
                       read.end());
            watchWhatItRead(*result);
        }
        if (!lines.isEmpty())
            for (QWidget* result : wrote)
                markEarlier(*result, lines.join('\n'));
        // What the press changed may make other results old, or fresh again.
        if (!wrote.isEmpty())
            refreshStaleIn(*wrote.first()->window());
    }
    if (--press().depth > 0)
        return;
    const QList<QWidget*> wrote = written();
    WorkingForm* form = WindowSystem::instance().find<WorkingForm>();
    if (!form || !form->isVisible())
        return;
    if (!wrote.isEmpty() && !wrote.contains(form->shownResult()))
        form->showResult(*wrote.first());
    else
        form->refresh();
}

QList<QWidget*> CalculationPress::written() const
{
    QList<QWidget*> results;
    for (const QPointer<QWidget>& result : press().written)
        if (result)
            results << result;
    return results;
}

} // namespace tamrel

#include "working_form.moc"
