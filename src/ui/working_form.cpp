// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_form.h"

#include "ui/accessibility.h"
#include "ui/kilopascals.h"
#include "ui/result_commands.h"
#include "ui/result_marks.h"
#include "ui/window_system.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>

namespace tamrel {

namespace {

// The page's usual width, the widest it grows to for its formulas, and the shortest it
// shrinks to; it grows as tall as the screen's room before it scrolls.
constexpr int kPageWidth = 560;
constexpr int kWidestPage = 760;
constexpr int kShortestPage = 120;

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
    const ResultState& kept = stateOf(result);
    QString html = pageBoldLine(shownText(result).isEmpty()
                                    ? WorkingForm::tr("Not computed yet.")
                                    : WorkingForm::tr("No working: its text was typed over."));
    if (!kept.button)
        return html;
    const ButtonWords words = buttonWords(*kept.button);
    html += pageLine(WorkingForm::tr("Press %1 to compute it: %2.")
                         .arg(captionOf(kept.button), lowerFirst(words.does)));
    if (!words.formula.isEmpty())
        html += pageSection(WorkingForm::tr("Formula"), words.formula.split('\n'), false);
    QStringList entries;
    for (const QPointer<QWidget>& entry : kept.entries) {
        if (!entry)
            continue;
        const QWidget* computedBy = stateOf(*entry).button;
        const QString what = isResult(*entry) && computedBy
                                 ? WorkingForm::tr("the result of %1").arg(captionOf(computedBy))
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

int figureSerial = 0;

// The figure on the page, with the words that say what it shows under it. An image in the
// page's text is one object character on a line of its own, which a screen reader reading
// line by line says nothing for: the picture is the background of a table cell whose text
// is the words, set below it, so that the words are the text where the figure stands.
QString figurePiece(QTextDocument& page, const QPixmap& drawn, const QSize& size,
                    const QString& words)
{
    const QString name = QString("tamrel-figure:%1").arg(++figureSerial);
    if (words.isEmpty()) {
        page.addResource(QTextDocument::ImageResource, QUrl(name), drawn);
        return QString("<p style=\"margin-top:6px\"><img src=\"%1\" width=\"%2\" "
                       "height=\"%3\"></p>")
            .arg(name)
            .arg(size.width())
            .arg(size.height());
    }
    const QString wordsHtml = "<i>" + words.toHtmlEscaped() + "</i>";
    // The words' height at the figure's width, as the page lays them out; the background
    // is left clear that far below the picture, so that the cell never repeats it.
    QTextDocument measured;
    measured.setDefaultFont(page.defaultFont());
    measured.setDocumentMargin(0);
    measured.setTextWidth(size.width());
    measured.setHtml(wordsHtml);
    const int wordsHeight = int(std::ceil(measured.size().height())) + 8;
    const qreal ratio = drawn.devicePixelRatio();
    QPixmap background(QSize(size.width(), size.height() + wordsHeight) * ratio);
    background.setDevicePixelRatio(ratio);
    background.fill(Qt::transparent);
    QPainter(&background).drawPixmap(0, 0, drawn);
    page.addResource(QTextDocument::ImageResource, QUrl(name), background);
    return QString("<table style=\"margin-top:6px\" cellspacing=\"0\" cellpadding=\"0\" "
                   "border=\"0\" width=\"%1\" background=\"%2\"><tr><td "
                   "style=\"padding-top:%3px\">%4</td></tr></table>")
        .arg(size.width())
        .arg(name)
        .arg(size.height())
        .arg(wordsHtml);
}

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
    // The mark, unlike the page, points to the working.
    if (QWidget* mark = showFieldMark(field, FieldMarkKind::Warning, warning,
                                      [&field] { openWorking(field); })) {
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
    // Its label is heard by the list's name, without its colon.
    unitsLabel->setAccessibleName(units->accessibleName());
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
    closeOnKeys(*this, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)},
                [this] { closeToResult(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    // The page is the shown result's state: drawn anew as it changes, and after a press,
    // which it follows to what the press wrote.
    connect(&ResultNews::instance(), &ResultNews::changed, this, [this](QWidget* result) {
        if (result && result == result_)
            refresh();
    });
    connect(&ResultNews::instance(), &ResultNews::pressEnded, this,
            [this](const QList<QWidget*>& wrote) {
                if (!isVisible())
                    return;
                if (!wrote.isEmpty() && !wrote.contains(shownResult()))
                    showResult(*wrote.first());
                else
                    refresh();
            });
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
    QString figureHtml;
    if (result_ && stateOf(*result_).figure && !stateOf(*result_).working.isEmpty()) {
        // The figure is drawn into the page, so that the page scrolls as one; the widget
        // stays, hidden, to draw it and to say in words what it shows.
        figure_ = stateOf(*result_).figure();
        if (figure_) {
            figure_->setParent(this);
            figure_->hide();
            figure_->resize(figure_->sizeHint());
            figureHtml = figurePiece(*page_->document(), figure_->grab(), figure_->size(),
                                     figure_->accessibleDescription());
        }
    }
    // The choice of units only where the page has a gas pressure.
    bar_->setVisible(result_ && hasPressure(*result_));
    page_->setHtml(pageOf(result_, figureHtml));
    showCommands();
    page_->setAccessibleName(
        result_ ? withoutSigns(tr("Working of %1").arg(result_->accessibleName())) : tr("Working"));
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

} // namespace tamrel
