// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/working_form.h"

#include "ui/accessibility.h"
#include "ui/window_system.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace tamrel {

namespace {

constexpr const char* kResultMark = "tamrelResult";

// A result's figure maker, kept as a child of the result so that it goes with it.
class FigureMaker : public QObject {
public:
    FigureMaker(QWidget& result, WorkingFigure make)
        : QObject(&result)
        , make(std::move(make))
    {
        setObjectName("tamrelFigure");
    }
    WorkingFigure make;
};

// The press under way, if any, and what it wrote.
struct PressState {
    int depth = 0;
    QList<QPointer<QWidget>> written;
};
PressState& press()
{
    static PressState state;
    return state;
}

// A line that holds a product or a quotient is a formula: it never wraps, and the page
// scrolls sideways when it does not fit. Prose wraps. Every line keeps its blanks.
QString line(const QString& text)
{
    const bool formula = text.contains(QChar(0x00d7)) || text.contains(QChar(0x00f7));
    return QString("<p style=\"margin:0; margin-bottom:2px; white-space:%1\">%2</p>")
        .arg(formula ? "pre" : "pre-wrap", text.toHtmlEscaped());
}

QString pageOf(const QWidget* result)
{
    if (!result)
        return "<p>" + WorkingForm::tr("The window of this result was closed.").toHtmlEscaped() +
               "</p>";
    const auto* field = qobject_cast<const QLineEdit*>(result);
    const QString shown = field ? field->text() : QString();
    const ResultWorking working = workingParts(*result);
    QString heading = result->accessibleName() + ": " + shown;
    if (!working.unit.isEmpty() && !shown.isEmpty())
        heading += " " + working.unit;
    QString html = "<h3 style=\"white-space:pre-wrap\">" + heading.toHtmlEscaped() + "</h3>";
    html += "<p style=\"margin-top:0\">" + result->window()->windowTitle().toHtmlEscaped() + "</p>";
    if (const QString warning = warningOf(*result); !warning.isEmpty())
        html += "<p><b>" + warning.toHtmlEscaped() + "</b></p>";
    if (working.isEmpty())
        return html + "<p>" +
               WorkingForm::tr("No working: this result has not been computed yet, or its "
                               "text was typed over.")
                   .toHtmlEscaped() +
               "</p>";
    if (const QString earlier = earlierLine(*result); !earlier.isEmpty())
        html += "<p><b>" + earlier.toHtmlEscaped() + "</b></p>";
    for (const QString& step : working.steps.split('\n', Qt::SkipEmptyParts))
        html += line(step);
    if (!working.notes.isEmpty()) {
        html += "<h4>" + WorkingForm::tr("Notes").toHtmlEscaped() + "</h4>";
        for (const QString& note : working.notes.split('\n', Qt::SkipEmptyParts))
            html += line(note);
    }
    if (!working.references.isEmpty()) {
        html += "<h4>" + WorkingForm::tr("References").toHtmlEscaped() + "</h4>";
        for (const QString& source : working.references.split('\n', Qt::SkipEmptyParts))
            html += line(source);
    }
    return html;
}

// Beside the result's window, on its screen, the first time the window opens.
void placeBeside(QWidget& form, const QWidget& result)
{
    const QWidget* window = result.window();
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect beside = window->frameGeometry();
    QPoint at(beside.right() + 8, beside.top());
    if (at.x() + form.width() > room.right())
        at.setX(std::max(room.left(), beside.left() - form.width() - 8));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - form.height())));
    form.move(at);
}

// The theme's warning icon, or a triangle drawn here where the theme has none.
QIcon warningIcon()
{
    QIcon drawn;
    for (const int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const double s = size;
        const QPolygonF triangle{{s / 2, 1}, {s - 1, s - 1}, {1, s - 1}};
        painter.setPen(QPen(QColor(0x80, 0x50, 0x00), s / 16));
        painter.setBrush(QColor(0xff, 0xc8, 0x00));
        painter.drawPolygon(triangle);
        painter.setPen(QPen(Qt::black, s / 8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(s / 2, s * 0.38), QPointF(s / 2, s * 0.66));
        painter.drawPoint(QPointF(s / 2, s * 0.82));
        painter.end();
        drawn.addPixmap(pixmap);
    }
    return QIcon::fromTheme("dialog-warning", drawn);
}

constexpr const char* kWarningMark = "warning-mark";

} // namespace

void showWarningMark(QLineEdit& field, const QString& warning)
{
    QAction* mark = field.findChild<QAction*>(kWarningMark, Qt::FindDirectChildrenOnly);
    if (warning.isEmpty()) {
        delete mark;
        mark = nullptr;
    } else if (!mark) {
        mark = field.addAction(warningIcon(), QLineEdit::TrailingPosition);
        mark->setParent(&field);
        mark->setObjectName(kWarningMark);
        QObject::connect(mark, &QAction::triggered, &field, [&field] { openWorking(field); });
    }
    if (mark)
        mark->setToolTip(warning);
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_, 1);
    resize(560, 400);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void WorkingForm::showResult(QWidget& result)
{
    result_ = &result;
    refresh();
}

void WorkingForm::refresh()
{
    delete figure_;
    const auto* maker =
        result_ ? result_->findChild<FigureMaker*>("tamrelFigure", Qt::FindDirectChildrenOnly)
                : nullptr;
    if (maker && maker->make) {
        figure_ = maker->make();
        if (figure_) {
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, figure_, 1);
            figure_->show(); // at once, not at the layout's next turn
            // Room for the figure and for the start of the working below it.
            resize(std::max(width(), figure_->sizeHint().width()),
                   std::max(height(), figure_->sizeHint().height() + 300));
        }
    }
    page_->setHtml(pageOf(result_));
    page_->setAccessibleName(result_ ? tr("Working of %1").arg(result_->accessibleName())
                                     : tr("Working"));
}

void WorkingForm::followFocus(QWidget* now)
{
    if (now && now != result_ && isVisible() && isResult(*now))
        showResult(*now);
}

void openWorking(QWidget& result)
{
    const bool isNew = !WindowSystem::instance().find<WorkingForm>();
    WorkingForm& form = WindowSystem::instance().existing<WorkingForm>();
    if (isNew)
        placeBeside(form, result);
    form.showResult(result);
    WindowSystem::instance().show<WorkingForm>();
}

void setWorkingFigure(QWidget& result, WorkingFigure figure)
{
    delete result.findChild<FigureMaker*>("tamrelFigure", Qt::FindDirectChildrenOnly);
    new FigureMaker(result, std::move(figure));
}

void markAsResult(QWidget& field)
{
    field.setProperty(kResultMark, true);
}

bool isResult(const QWidget& widget)
{
    return widget.property(kResultMark).toBool();
}

void workingChanged(QWidget& result, bool rewritten)
{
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
    if (press().depth++ == 0)
        press().written.clear();
}

CalculationPress::~CalculationPress()
{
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
