// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_form.h"

#include "ui/accessibility.h"
#include "ui/kilopascals.h"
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
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tamrel {

namespace {

constexpr const char* kResultMark = "tamrelResult";
constexpr const char* kRecordName = "tamrelResultRecord";

// The page's usual width, the widest it grows to for its formulas, and the tallest it grows
// to before it scrolls.
constexpr int kPageWidth = 560;
constexpr int kWidestPage = 760;
constexpr int kTallestPage = 720;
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

// Whether the page shows each gas pressure in kPa too; for this run only.
bool pressuresInKPa = false;

// The text as the page shows it: with kPa beside each pressure in mmHg, when chosen.
QString inChosenUnits(const QString& text)
{
    return pressuresInKPa ? QString::fromStdString(WithKPa(text.toStdString())) : text;
}

// The working as the page shows it, each of its lines in the chosen units.
ResultWorking inChosenUnits(ResultWorking working)
{
    for (WorkingLineText& line : working.lines)
        line.text = inChosenUnits(line.text);
    working.earlier = inChosenUnits(working.earlier);
    working.warning = inChosenUnits(working.warning);
    return working;
}

QString headingOf(const QWidget& result)
{
    return workingHeading(result.accessibleName(), shownText(result), workingParts(result).unit);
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
    const QString head =
        pageHead(inChosenUnits(headingOf(*result)), result->window()->windowTitle());
    const ResultWorking working = workingParts(*result);
    return head +
           (working.isEmpty() ? unworkedPage(*result) : pageHtml(inChosenUnits(working), figure));
}

// The warning triangle: amber with a dark edge, which stands out on a light and on a dark
// field alike.
void paintTriangle(QPainter& painter, const QRectF& box, bool withSign)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = box.height();
    const QPolygonF triangle{box.topLeft() + QPointF(s / 2, 0.5),
                             box.topLeft() + QPointF(s - 0.5, s - 0.5),
                             box.topLeft() + QPointF(0.5, s - 0.5)};
    painter.setPen(QPen(QColor(0x80, 0x50, 0x00), std::max(1.0, s / 14)));
    painter.setBrush(QColor(0xff, 0xc8, 0x00));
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
// or, on a result worked from what has changed since, a corner like a spreadsheet's note.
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
            painter.setRenderHint(QPainter::Antialiasing);
            const double s = width();
            painter.setPen(QPen(QColor(0x80, 0x50, 0x00), 1));
            painter.setBrush(QColor(0xff, 0xc8, 0x00));
            painter.drawPolygon(QPolygonF{{0.5, 0.5}, {s - 0.5, 0.5}, {s - 0.5, s - 0.5}});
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
    void follow()
    {
        const QRect inside = field_.contentsRect().adjusted(1, 1, -1, -1);
        if (kind_ == Kind::Stale) {
            const int s = std::max(6, inside.height() / 2);
            setGeometry(inside.right() - s + 1, inside.top(), s, s);
            return;
        }
        QStyleOptionFrame option;
        option.initFrom(&field_);
        option.lineWidth = field_.hasFrame() ? 1 : 0;
        const QRect text =
            field_.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field_);
        const QFontMetrics metrics(field_.font());
        const int s = std::min(inside.height() - 2, metrics.height());
        const int after = text.left() + 2 + metrics.horizontalAdvance(field_.text()) + 4;
        const int withWord = s + 2 + metrics.horizontalAdvance(word()) + 2;
        const int room = inside.right() + 1 - after;
        const int wide = room >= withWord ? withWord : s;
        const int left = std::clamp(after, inside.left(), inside.right() + 1 - wide);
        setGeometry(left, inside.top() + (inside.height() - s) / 2, wide, s);
        update();
    }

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
    if (auto* field = qobject_cast<QLineEdit*>(&result))
        setMark(*field, FieldMark::kStaleName, FieldMark::Kind::Stale, earlierLine(result));
}

int figureSerial = 0;

// The frame around a window's client area.
QMargins frameMargins(const QWidget& window)
{
#ifdef Q_OS_WASM
    // A browser's window knows its frame from the page alone, once shown; the widget's own
    // copy stays empty.
    if (const QWindow* handle = window.windowHandle())
        return handle->frameMargins();
#endif
    const QRect client = window.geometry();
    const QRect outer = window.frameGeometry();
    return {client.left() - outer.left(), client.top() - outer.top(),
            outer.right() - client.right(), outer.bottom() - client.bottom()};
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
    layout->addWidget(practise, 0, Qt::AlignRight);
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
    page_->setHtml(pageOf(result_, figureHtml));
    page_->setAccessibleName(result_ ? tr("Working of %1").arg(result_->accessibleName())
                                     : tr("Working"));
    fitToPage();
}

void WorkingForm::fitToPage()
{
    const QWidget* beside = result_ ? result_->window() : nullptr;
    const QScreen* screen = beside && beside->screen() ? beside->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The frame the window manager adds: this window's own once shown, else that of the
    // window it stands beside.
    QMargins frame;
    if (isVisible())
        frame = frameMargins(*this);
    else if (beside)
        frame = frameMargins(*beside);
    const int chrome = 2 * page_->frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page_);
    int width = kPageWidth;
    if (figure_)
        width = std::max(width, figure_->width() + chrome + scrollBar +
                                    2 * int(page_->document()->documentMargin()));
    width = std::min(width, available.width() - frame.left() - frame.right());
    // The choice of units above the page, and the Practise button's row under it.
    const auto* practise = findChild<QPushButton*>("WorkingPractise");
    const int belowPage = (practise ? practise->sizeHint().height() + layout()->spacing() : 0) +
                          bar_->sizeHint().height() + layout()->spacing();
    // The page's height at a width, as it will be laid out (on a copy: the page itself
    // lays its text out at its own width as it goes).
    const std::unique_ptr<QTextDocument> measured(page_->document()->clone());
    measured->setDefaultFont(page_->document()->defaultFont());
    const auto heightAt = [&](int clientWidth) {
        measured->setTextWidth(clientWidth - chrome);
        int height = int(std::ceil(measured->size().height())) + chrome;
        if (measured->idealWidth() > clientWidth - chrome)
            height += scrollBar;
        return std::clamp(height, kShortestPage, kTallestPage) + belowPage;
    };

    // Wider, up to a point, where a formula that never wraps would not fit.
    heightAt(width);
    const int formulas = int(std::ceil(measured->idealWidth())) + chrome + scrollBar;
    width = std::min(
        {std::max(width, formulas), kWidestPage, available.width() - frame.left() - frame.right()});

    WindowSystem::UserPlace& user = WindowSystem::instance().userPlace(kName);
    QSize wanted = user.size.value_or(QSize(width, heightAt(width))).grownBy(frame);
    QRect place =
        beside ? placeBeside(beside->frameGeometry(), available, wanted) : QRect(pos(), wanted);
    // Narrowed to its side, the page wraps into more lines: placed again for that height.
    if (beside && !user.size && place.width() < wanted.width()) {
        const int narrower = place.width() - frame.left() - frame.right();
        wanted = QSize(narrower, heightAt(narrower)).grownBy(frame);
        place = placeBeside(beside->frameGeometry(), available, wanted);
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
#ifdef Q_OS_WASM
    // A browser's window places its client area: the frame's place is given through it.
    setGeometry(QRect(place.topLeft() + QPoint(frame.left(), frame.top()), shown));
#else
    move(place.topLeft());
    resize(shown);
#endif
    placing_.start();
}

// A place the window did not give itself is the user's, kept for the rest of the run; but
// a window manager may adjust a new place at once (to its own rules or frame), and that
// adjustment is taken as the place given.
bool WorkingForm::settling() const
{
    return placing_.isValid() && placing_.elapsed() < kSettleMilliseconds;
}

void WorkingForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!isVisible() || (pos() - placed_.topLeft()).manhattanLength() <= 2)
        return;
    if (settling())
        placed_.moveTopLeft(pos());
    else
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
    data->setText(
        copiedText(workingParts(result), headingOf(result), result.window()->windowTitle()));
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

void noteRead(const QWidget& field, const QString& text)
{
    if (press().depth == 0)
        return;
    if (isResult(field)) {
        if (const QStringList lines = staleLines(field); !lines.isEmpty())
            press().stale.push_back({&field, lines});
        return;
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
        if (!lines.isEmpty())
            for (QWidget* result : wrote)
                markEarlier(*result, lines.join('\n'));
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
