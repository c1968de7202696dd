#!/usr/bin/env bash
# Starts tamrel under Xvfb, opens every window as a user would (with a worked example in
# each calculator) and writes one PNG per window: screenshots.sh [OUTPUT_DIR]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_packages+=(xvfb xauth xdotool imagemagick)
tamrel_setup
tamrel_build
output=$(realpath -m "${1:-$(dirname "${BASH_SOURCE[0]}")/../docs/screenshots}")
mkdir -p "$output"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -dpi 96 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
"$TAMREL_BUILD/src/tamrel" >/dev/null 2>&1 &
tamrel=$!
trap 'kill $tamrel $xvfb 2>/dev/null || true' EXIT

window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Clicks a control by its designed centre, in twips from the window's client area (96 dpi:
# 15 twips a pixel); the main window's client area lies below its menu bar.
click() {
    local id=$1 x=$(( $2 / 15 )) y=$(( $3 / 15 + ${4:-0} ))
    xdotool windowraise "$id" mousemove --window "$id" "$x" "$y" click 1
    sleep 0.2
}
type_into() { click "$1" "$2" "$3"; xdotool key ctrl+a; xdotool type --delay 20 "$4"; }
shoot() { xdotool windowraise "$1"; sleep 0.3; import -window "$1" "$output/$2.png"; }

main=$(window "Tamrel Respiratory Calculator")
menu=$(( $(xdotool getwindowgeometry "$main" | awk '/Geometry/ {split($2, s, "x"); print s[2]}') - 3960 / 15 ))
shoot "$main" TamrelMainForm

click "$main" 4447 1687 "$menu" # Gas Physics
gas=$(window "Gas Physics")
type_into "$gas" 1867 3142 760
type_into "$gas" 3307 3142 21
type_into "$gas" 4867 3142 40
click "$gas" 6307 3127 # PAO2=
type_into "$gas" 2707 3742 90
click "$gas" 4147 3727 # A-a Gradient=
shoot "$gas" GasForm

click "$main" 1927 1687 "$menu" # Airway
airway=$(window "Airway Mechanics")
for entry in "1987 1342 450" "1987 1702 28" "1987 2062 8" "5107 1342 22" "5107 1702 50" "5107 2062 3"; do
    type_into "$airway" $entry
done
click "$airway" 6667 1687 # CALC
shoot "$airway" AirwayForm

click "$main" 1927 2407 "$menu" # Blood Gases
abg=$(window "ABGs")
type_into "$abg" 1507 1102 15
type_into "$abg" 3067 1102 97
type_into "$abg" 4507 1102 95
click "$abg" 5587 1087 # CaO2=
for entry in "1147 2182 55" "2707 2182 60" "4267 2182 24" "5467 2182 7.25"; do
    type_into "$abg" $entry
done
click "$abg" 3187 2707 # Interpretation:
type_into "$abg" 1027 4102 40
type_into "$abg" 2347 4102 75
click "$abg" 667 4687   # C(a-v)O2=
click "$abg" 2647 4687  # %Shunt=
shoot "$abg" ABGForm
click "$abg" 5347 2707 # ABG Notes
shoot "$(window "ABG Notes")" ABGNotesForm

click "$main" 4447 2407 "$menu" # Documentation
shoot "$(window "Documentation")" DocumentForm
xdotool windowraise "$main" mousemove --window "$main" 62 $((menu / 2)) click 1 # Help
sleep 0.3
xdotool key a # About
shoot "$(window "Orvane")" AboutForm

type_into "$gas" 1867 3142 x
click "$gas" 6307 3127 # PAO2= with a pressure that is no number
shoot "$(window "Input Error")" InputErrorForm
echo "screenshots in $output"
