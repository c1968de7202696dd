#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes one PNG per window, with a worked example in each calculator, as the program
# itself draws them, and the launcher icons side by side: screenshots.sh [OUTPUT_DIR]
# (default docs/screenshots). The Working window and the marked interpretation are drawn
# once more under a dark desktop theme (GTK's Adwaita dark, on an Xvfb display), with
# "-dark" in their names; the map once more at 144 dpi; and the Working window on a whole
# 1280 x 800 screen under openbox.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_packages+=(xvfb xauth qt6-gtk-platformtheme gnome-themes-extra adwaita-qt6 openbox x11-utils)
tamrel_setup
output=$(realpath -m "${1:-$tamrel_root/docs/screenshots}")
tamrel_build default --target screenshots tamrel_icons
"$tamrel_root/build/tools/screenshots" "$output" "$tamrel_root/build/data/icons"
# The first page of each case sheet the tool saved, as a picture.
for sheet in CaseSheet CaseSheetHours; do
    pdftoppm -png -r 50 -f 1 -l 1 -singlefile "$output/$sheet.pdf" "$output/$sheet"
    rm -f "$output/$sheet.pdf"
done

dark=$(mktemp -d)
tamrel_start_xvfb
QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    "$tamrel_root/build/tools/screenshots" "$dark" "$tamrel_root/build/data/icons"
for picture in WorkingFormShunt WorkingFormInterpretation WorkingFormAcuteAcidosis ABGFormMismatch \
    PracticeFormWrong PracticeFormDone PracticeFormCalculationWrong \
    AcidBaseMapMismatch AcidBaseMapOffMap WorkingBesideGasForm GasFormStale \
    WorkingFormInterpretationKPa WorkingFormSaturationFlag ABGFormSaturationFlag \
    AnionGapForm AnionGapWithWorking WorkingFormAnionGap WorkingFormBaseExcess \
    PracticeFormElectrolytes; do
    cp "$dark/$picture.png" "$output/$picture-dark.png"
done
rm -rf "$dark"

# The map at a desktop's 144 dpi, its texts and itself grown with the font.
large=$(mktemp -d)
QT_FONT_DPI=144 QT_ENABLE_HIGHDPI_SCALING=0 "$tamrel_root/build/tools/screenshots" "$large" \
    "$tamrel_root/build/data/icons"
cp "$large/AcidBaseMapMismatch.png" "$output/AcidBaseMapMismatch-144dpi.png"
cp "$large/AcidBaseMapOffMap.png" "$output/AcidBaseMapOffMap-144dpi.png"
rm -rf "$large"

# The Working window on a laptop's 1280 x 800 screen under openbox, title bar and all.
(
    screen=$(mktemp -d)
    tamrel_start_xvfb 1280x800
    tamrel_start_openbox
    trap 'kill $TAMREL_WM_PID "$TAMREL_XVFB_PID" 2>/dev/null || true; rm -rf "$screen"' EXIT
    TAMREL_SCREENSHOT_WHOLE_SCREEN=1 QT_QPA_PLATFORM=xcb \
        "$tamrel_root/build/tools/screenshots" "$screen" "$tamrel_root/build/data/icons"
    cp "$screen/WorkingOnScreen.png" "$output/WorkingOnScreen-1280x800.png"
)

# Gas Physics under the Adwaita styles of adwaita-qt6: the designed windows keep their own.
for style in Adwaita Adwaita-Dark; do
    styled=$(mktemp -d)
    QT_STYLE_OVERRIDE=$style "$tamrel_root/build/tools/screenshots" "$styled" \
        "$tamrel_root/build/data/icons"
    cp "$styled/GasForm.png" "$output/GasForm-$style.png"
    rm -rf "$styled"
done
echo "screenshots in $output"
