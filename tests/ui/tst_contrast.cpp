// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every text stays readable and the keyboard focus stays visible, on a light and on a dark
// desktop theme: measured from what the windows actually paint.
#include "support/driver.h"
#include "ui/form_design.h"
#include "ui/working_form.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <map>

using namespace tamrel;
using namespace tamrel::testing;

namespace {

// A theme whose buttons and fields are all but black, with white text.
QPalette veryDarkPalette()
{
    QPalette dark = darkPalette();
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        dark.setColor(role, QColor(0x0a, 0x0a, 0x0a));
    for (const auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        dark.setColor(role, Qt::white);
    return dark;
}

// A theme of mid-grey buttons whose own text, mid-grey too, is unreadable on them.
QPalette midGreyPalette()
{
    QPalette grey = darkPalette();
    grey.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    grey.setColor(QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return grey;
}

// WCAG 2.1 contrast, computed here rather than by the program, so that a fault in the
// program's own computation cannot move the yardstick with it.
double wcagLuminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

double wcagContrast(const QColor& one, const QColor& other)
{
    const double a = wcagLuminance(one);
    const double b = wcagLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The commonest colour of the area: the background behind the text.
QColor background(const QImage& image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                               return a.second < b.second;
                           })->first);
}

// The contrast of the area's text against its background: the painted pixel that stands
// out most, which is the full colour at the core of a stroke.
double paintedContrast(const QImage& image)
{
    const QColor behind = background(image);
    double most = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, wcagContrast(QColor::fromRgb(image.pixel(x, y)), behind));
    return most;
}

bool isLargeText(const QFont& font)
{
    return font.pointSizeF() >= 18 || (font.bold() && font.pointSizeF() >= 14);
}

// Where a button draws its caption: centred within its frame.
QRect captionArea(QWidget* button, const QString& caption)
{
    const QSize size = button->fontMetrics().size(Qt::TextSingleLine, caption);
    return QRect(QPoint(0, 0), size)
        .translated(button->rect().center() - QPoint(size.width() / 2, size.height() / 2));
}

// Where a field draws its text: from the left, inside its frame.
QRect fieldTextArea(QLineEdit* field)
{
    const int width = field->fontMetrics().horizontalAdvance(field->text());
    return QRect(3, 3, std::min(width + 3, field->width() - 6), field->height() - 6);
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void yardstickMatchesPublishedPairs_data();
    void yardstickMatchesPublishedPairs();
    void textIsReadable_data();
    void textIsReadable();
    void focusIsVisible_data() { textIsReadable_data(); }
    void focusIsVisible();
    void focusRingLeavesAWindowThatLostTheFocus();
    void focusRingKeepsItsGapOnEverySide();
    void workingPageIsReadable_data() { textIsReadable_data(); }
    void workingPageIsReadable();

private:
    QPalette desktop_;
};

void ContrastTest::init()
{
    desktop_ = QApplication::palette();
}

void ContrastTest::cleanup()
{
    endProgram();
    QApplication::setPalette(desktop_);
}

void ContrastTest::textIsReadable_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("very dark buttons") << veryDarkPalette();
    QTest::newRow("mid-grey buttons") << midGreyPalette();
}

void ContrastTest::yardstickMatchesPublishedPairs_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio"); // as the WCAG tools publish them, to two decimals
    QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("blue on white") << QColor(0, 0, 255) << QColor(Qt::white) << 8.59;
    QTest::newRow("white on #0a0a0a") << QColor(Qt::white) << QColor(0x0a, 0x0a, 0x0a) << 19.8;
    QTest::newRow("#808080 on #3c3c3c")
        << QColor(0x80, 0x80, 0x80) << QColor(0x3c, 0x3c, 0x3c) << 2.79;
    QTest::newRow("black on cyan") << QColor(Qt::black) << QColor(0, 255, 255) << 16.75;
}

void ContrastTest::yardstickMatchesPublishedPairs()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QCOMPARE(std::round(wcagContrast(text, background) * 100) / 100, ratio);
    // The program's own computation agrees with the yardstick.
    QCOMPARE(std::round(contrastRatio(text, background) * 100) / 100, ratio);
}

void ContrastTest::textIsReadable()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    startProgram();
    QStringList unreadable;
    for (QWidget* shown : openEveryWindow()) {
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            QImage painted;
            double least = kLeastTextContrast;
            if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
                painted = label->grab().toImage();
                if (isLargeText(label->font()))
                    least = kLeastGraphicContrast; // large text: 3:1
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                painted = button->grab().toImage().copy(captionArea(button, button->text()));
            } else if (auto* edit = qobject_cast<QLineEdit*>(control);
                       edit && !qobject_cast<QComboBox*>(edit->parentWidget())) {
                edit->setText("88.8");
                painted = edit->grab().toImage().copy(fieldTextArea(edit));
            } else {
                continue;
            }
            const double contrast = paintedContrast(painted);
            if (contrast < least)
                unreadable << QString("%1.%2: %3:1")
                                  .arg(shown->objectName(), control->objectName())
                                  .arg(contrast, 0, 'f', 2);
        }
        // The drawn lines of the Airway window: 3:1 against cyan.
        for (const char* shape : {"Line1", "Shape2"})
            if (auto* drawn = shown->findChild<QWidget*>(shape)) {
                const QColor line = drawn->palette().color(QPalette::WindowText);
                if (wcagContrast(line, QColor(0, 255, 255)) < kLeastGraphicContrast)
                    unreadable << QString("%1 line").arg(shape);
            }
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable("\n" + unreadable.join("\n")));
}

void ContrastTest::focusIsVisible()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    startProgram();
    QStringList faint;
    for (const auto& [select, name] :
         {std::pair{"GasPhysicsSelect", "GasForm"}, std::pair{"AirwaySelect", "AirwayForm"},
          std::pair{"BloodGasesSelect", "ABGForm"}}) {
        QWidget* shown = openActive(select, name);
        QVERIFY(shown);
        // Tab through the window twice, as a keyboard user does, and picture each control
        // with a few pixels of cyan around it, with the focus and just after it left.
        std::map<QWidget*, QImage> focused, left;
        const auto picture = [shown](QWidget* control) {
            return shown->grab(control->geometry().adjusted(-3, -3, 3, 3)).toImage();
        };
        const int stops = static_cast<int>(shown->findChildren<QLineEdit*>().size() +
                                           shown->findChildren<QPushButton*>().size());
        for (int step = 0; step < 2 * stops; ++step) {
            QWidget* control = shown->focusWidget();
            if (qobject_cast<QComboBox*>(control->parentWidget()))
                control = control->parentWidget(); // a list's text part stands for the list
            focused[control] = picture(control);
            QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
            left[control] = picture(control);
        }
        for (const auto& [control, after] : focused) {
            const QImage& before = left[control];
            int visible = 0; // pixels the focus changed into ones that stand out on cyan
            for (int y = 0; y < after.height(); ++y)
                for (int x = 0; x < after.width(); ++x)
                    if (after.pixel(x, y) != before.pixel(x, y) &&
                        wcagContrast(QColor::fromRgb(after.pixel(x, y)), QColor(0, 255, 255)) >=
                            kLeastGraphicContrast)
                        ++visible;
            // At least an outline along half the control's edge.
            if (visible < control->width() + control->height())
                faint << QString("%1.%2: %3 pixels").arg(name, control->objectName()).arg(visible);
        }
    }
    QVERIFY2(faint.isEmpty(), qPrintable("\n" + faint.join("\n")));
}

void ContrastTest::focusRingLeavesAWindowThatLostTheFocus()
{
    startProgram();
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QTest::keyClick(gas->focusWidget(), Qt::Key_Tab);
    QWidget* gasRing = gas->findChild<QWidget*>("FocusRing");
    QVERIFY(gasRing->isVisible());
    QWidget* airway = openActive("AirwaySelect", "AirwayForm");
    QVERIFY(airway);
    QTest::keyClick(airway->focusWidget(), Qt::Key_Tab);
    QVERIFY(airway->findChild<QWidget*>("FocusRing")->isVisible());
    // Only the window with the focus shows a ring.
    QVERIFY(!gasRing->isVisible());
    // A list's text part takes the focus for the list: the ring goes round the whole list.
    gas->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(gas));
    QComboBox* tank = list(gas, "TankSize");
    const auto onTheList = [&] {
        return gas->focusWidget() == tank || gas->focusWidget()->parentWidget() == tank;
    };
    for (int step = 0; step < 40 && !onTheList(); ++step)
        QTest::keyClick(gas->focusWidget(), Qt::Key_Tab);
    QVERIFY(onTheList());
    QVERIFY(gasRing->isVisible());
    // Two pixels of ring outside one of cyan.
    QCOMPARE(gasRing->geometry(), tank->geometry().adjusted(-3, -3, 3, 3));
}

// Around the focused control, on each of its four sides and all along it: one pixel of
// the window's cyan, then the ring's two, in a colour that stands out on cyan.
void ContrastTest::focusRingKeepsItsGapOnEverySide()
{
    startProgram();
    QWidget* gas = openActive("GasPhysicsSelect", "GasForm");
    QVERIFY(gas);
    QTest::keyClick(gas->focusWidget(), Qt::Key_Tab);
    QWidget* control = gas->focusWidget();
    QVERIFY(gas->findChild<QWidget*>("FocusRing")->isVisible());
    const QRect around = control->geometry().adjusted(-3, -3, 3, 3);
    const QImage image = gas->grab(around).toImage().scaled(around.size(), Qt::IgnoreAspectRatio,
                                                            Qt::FastTransformation);
    const QColor cyan(0, 255, 255);
    // Three pixels from the picture's edge in: 'r' for the ring, 'c' for cyan.
    const auto inwards = [&](int x, int y, int dx, int dy) {
        QString seen;
        for (int step = 0; step < 3; ++step) {
            const QColor colour = image.pixelColor(x + step * dx, y + step * dy);
            seen += colour == cyan                                        ? 'c'
                    : wcagContrast(colour, cyan) >= kLeastGraphicContrast ? 'r'
                                                                          : '?';
        }
        return seen;
    };
    // The control starts 3 px in from each edge of the picture.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    QStringList wrong;
    const auto check = [&wrong](const char* side, int at, const QString& seen) {
        if (seen != "rrc")
            wrong << QString("%1 at %2: %3").arg(side).arg(at).arg(seen);
    };
    for (int y = 3; y <= bottom - 3; ++y) {
        check("left", y, inwards(0, y, 1, 0));
        check("right", y, inwards(right, y, -1, 0));
    }
    for (int x = 3; x <= right - 3; ++x) {
        check("top", x, inwards(x, 0, 0, 1));
        check("bottom", x, inwards(x, bottom, 0, -1));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 8).join('\n')));
}

void ContrastTest::workingPageIsReadable()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    startProgram();
    QWidget* gas = open("GasPhysicsSelect", "GasForm");
    play(gas, "TankSize#0;PSI=2000;GASFLOW=2;!HOURCALC");
    openWorking(*field(gas, "HOURS"));
    auto* page = window("WorkingForm")->findChild<QTextEdit*>("WorkingPage");
    const QImage painted = page->viewport()->grab().toImage();
    QVERIFY2(paintedContrast(painted) >= kLeastTextContrast,
             qPrintable(QString::number(paintedContrast(painted))));
    // The page is drawn in the desktop's own colours (a theme may give text boxes a base of
    // their own), not the designed cyan.
    const QColor behind = background(painted);
    QVERIFY(behind != QColor(0, 255, 255));
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
