// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Windows and their controls are built from design tables: names, kinds, captions and
// places in twips (1440 to the inch), as a window designer lays them out.
#pragma once

#include "ui/contrast.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

class QWidget;

class QComboBox;
class QPushButton;

namespace tamrel {

// Pixels for a length in twips, at the screen's logical DPI (the DPI that point sizes use),
// so that fonts and controls keep their proportions at any DPI.
int twipsToPixels(int twips);

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct DesignFont {
    const char* face = "MS Sans Serif";
    double points = 7.8;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
};

// The face itself where it is installed, else its metric-compatible Liberation family, so
// that captions fit the widths they were designed for.
QFont resolveFont(const DesignFont& design);

// A colour of the design: the toolkit's default, one of the two system colours, or fixed.
struct Paint {
    enum class Source { Default, SystemWindow, SystemWindowText, Fixed };
    Source source = Source::Default;
    QRgb rgb = 0;
};
inline constexpr Paint kDefaultPaint{};
inline constexpr Paint kSystemWindow{Paint::Source::SystemWindow};
inline constexpr Paint kSystemWindowText{Paint::Source::SystemWindowText};
constexpr Paint fixedPaint(int red, int green, int blue)
{
    return {Paint::Source::Fixed,
            0xff000000u | (QRgb(red) << 16) | (QRgb(green) << 8) | QRgb(blue)};
}
inline constexpr Paint kCyan = fixedPaint(0, 255, 255);
inline constexpr Paint kRed = fixedPaint(255, 0, 0);

// The ring around the focused control: 11:1 against cyan.
inline constexpr Paint kFocusBlue = fixedPaint(0, 0, 160);

// The font of a window that has none of its own, as the designer's toolkit gives it.
inline constexpr DesignFont kDefaultWindowFont{"MS Sans Serif", 8};
inline constexpr DesignFont kTitleFont{"Arial", 15.6, true};
inline constexpr DesignFont kCalculatorFont{"MS Sans Serif", 7.8, true};
inline constexpr DesignFont kSystemFont{"System", 9.6, true};
inline constexpr DesignFont kMessageFont{"MS Sans Serif", 12};
inline constexpr DesignFont kDocumentFont{"Times New Roman", 12};

enum class ControlKind {
    Label,     // QLabel; wraps within its width
    Entry,     // QLineEdit the user types into
    Result,    // read-only QLineEdit that calculations write
    Combo,     // editable QComboBox, nothing chosen, showing its caption as a prompt
    Button,    // QPushButton, never a default or cancel button
    TextBox,   // read-only multi-line QPlainTextEdit, wrapped, vertical scroll bar
    Line,      // horizontal line from (left, top) over the width
    Rectangle, // unfilled frame
    Picture,   // QLabel showing a pixmap at its own size
};

struct ControlRow {
    const char* name;
    ControlKind kind;
    const char* caption = "";
    TwipsRect rect;
    const DesignFont* font = nullptr; // nullptr: the window's font
    Paint text = kDefaultPaint;
    Paint background = kDefaultPaint; // for a label: opaque in this colour; else transparent
    bool centred = false;
    int maxLength = 0;     // characters an entry holds; 0: no limit
    bool editable = false; // a result field the user may type into
};

// Shorthands for the common rows of a design table, one control a line.
constexpr ControlRow titleRow(const char* caption, TwipsRect rect, Paint colour = kRed)
{
    return {.name = "Label1",
            .kind = ControlKind::Label,
            .caption = caption,
            .rect = rect,
            .font = &kTitleFont,
            .text = colour,
            .centred = true};
}
constexpr ControlRow labelRow(const char* name, const char* caption, TwipsRect rect,
                              Paint text = kDefaultPaint, const DesignFont* font = nullptr)
{
    return {.name = name,
            .kind = ControlKind::Label,
            .caption = caption,
            .rect = rect,
            .font = font,
            .text = text};
}
constexpr ControlRow entryRow(const char* name, TwipsRect rect, int maxLength,
                              const DesignFont* font = nullptr)
{
    return {.name = name,
            .kind = ControlKind::Entry,
            .rect = rect,
            .font = font,
            .maxLength = maxLength};
}
constexpr ControlRow resultRow(const char* name, TwipsRect rect, const DesignFont* font = nullptr)
{
    return {.name = name, .kind = ControlKind::Result, .rect = rect, .font = font};
}
constexpr ControlRow comboRow(const char* name, const char* prompt, TwipsRect rect)
{
    return {.name = name, .kind = ControlKind::Combo, .caption = prompt, .rect = rect};
}
constexpr ControlRow buttonRow(const char* name, const char* caption, TwipsRect rect,
                               Paint background = kDefaultPaint, const DesignFont* font = nullptr)
{
    return {.name = name,
            .kind = ControlKind::Button,
            .caption = caption,
            .rect = rect,
            .font = font,
            .background = background};
}

struct WindowDesign {
    const char* caption;
    TwipsRect client; // the client area, from the screen's top-left corner
    bool resizable = false;
    const DesignFont* font = &kDefaultWindowFont;
    Paint text = kDefaultPaint;
};

// Caption, place and size of the client area, border, cyan background and window font.
void applyWindowDesign(QWidget& window, const WindowDesign& design);

// Builds the rows' controls on `parent`, in the rows' order, which is the Tab order.
void buildControls(QWidget& parent, std::span<const ControlRow> rows);

// Runs the action on each click of the window's button of that name.
void onClick(QWidget& window, const char* button, std::function<void()> action);

// Lets a screen reader choose an item of the open list by selecting it, as Return does.
void chooseBySelection(QComboBox& list);

// Each of the keys, anywhere in the window, presses the window's button of that name, as
// Esc closes a dialog. Only for windows with no field that types.
void pressOnKeys(QWidget& window, const char* button, std::initializer_list<Qt::Key> keys);

} // namespace tamrel
