#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tamrel project
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Start-up time and resident memory of tamrel against a bare Qt window of the same size,
# each the median of RUNS starts (default 21) on an Xvfb display, then the time to open
# each calculator window, the Working window's first opening and a turn of its page; then
# the browser page: its transfer size raw and compressed, as built and with each way of
# making it smaller, the time from navigation to its main window drawn and to open each
# calculator window in it (headless Chromium on 127.0.0.1): benchmark.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/web.sh"
tamrel_packages+=(xvfb xauth libxcb1-dev brotli chromium nodejs)
tamrel_setup
tamrel_build default
TAMREL_BUILD=$tamrel_root/build
runs=${RUNS:-21}
bench=$TAMREL_BUILD/bench
tamrel_start_xvfb

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Alternate the two programs, so that both see the same state of the machine.
: >"$bench/tamrel.runs"
: >"$bench/bare.runs"
: >"$bench/text.runs"
"$bench/map_timer" "$TAMREL_BUILD/src/tamrel" >/dev/null 2>&1 || true # warm the file cache
for _ in $(seq "$runs"); do
    "$bench/map_timer" "$TAMREL_BUILD/src/tamrel" 2>/dev/null >>"$bench/tamrel.runs" || true
    "$bench/map_timer" "$bench/bare_window" 2>/dev/null >>"$bench/bare.runs" || true
    "$bench/map_timer" "$bench/bare_window" --text 2>/dev/null >>"$bench/text.runs" || true
done
tamrel_ms=$(cut -d' ' -f1 "$bench/tamrel.runs" | median)
bare_ms=$(cut -d' ' -f1 "$bench/bare.runs" | median)
tamrel_kib=$(cut -d' ' -f2 "$bench/tamrel.runs" | median)
bare_kib=$(cut -d' ' -f2 "$bench/bare.runs" | median)
text_ms=$(cut -d' ' -f1 "$bench/text.runs" | median)
text_kib=$(cut -d' ' -f2 "$bench/text.runs" | median)

echo "Start-up to the main window mapped, median of $(wc -l <"$bench/tamrel.runs") runs:"
printf '  %-26s %8.2f ms %8d KiB resident\n' tamrel "$tamrel_ms" "$tamrel_kib"
printf '  %-26s %8.2f ms %8d KiB resident\n' "bare Qt window" "$bare_ms" "$bare_kib"
printf '  %-26s %8.2f ms %8d KiB resident\n' "window with the same text" "$text_ms" "$text_kib"
ratios() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN {printf "start-up %.3f, memory %.3f", a / b, c / d}'; }
echo "  ratios to the window with the same text: $(ratios "$tamrel_ms" "$text_ms" "$tamrel_kib" "$text_kib") (target: start-up within 1.10)"
echo "  ratios to the bare window: $(ratios "$tamrel_ms" "$bare_ms" "$tamrel_kib" "$bare_kib")"
echo "Opening each calculator window (created and shown until exposed), and the Working window:"
"$bench/window_open_times" 2>/dev/null | sed 's/^/  /'

echo "The page (build-web/page), transferred raw, with gzip -9 and with brotli -q 11:"
tamrel_web_build >/dev/null
sizes() { # FOLDER...: bytes of the page's files raw, gzipped and brotli'd, in MB
    local raw=0 gz=0 br=0 file
    for file in "$@"; do
        raw=$((raw + $(stat -c %s "$file")))
        gz=$((gz + $(gzip -9 -c "$file" | wc -c)))
        br=$((br + $(brotli -q 11 -c "$file" | wc -c)))
    done
    awk -v a="$raw" -v b="$gz" -v c="$br" 'BEGIN {printf "%6.2f MB raw %6.2f MB gzip %6.2f MB brotli", a / 1e6, b / 1e6, c / 1e6}'
}
page_files() { find "$1" -maxdepth 1 -type f | sort; }
mapfile -t files < <(page_files "$tamrel_web_page")
printf '  %-44s %s (target: 6 MB compressed)\n' "as built (-Os, emscripten's wasm-opt)" "$(sizes "${files[@]}")"
mapfile -t files < <(page_files "$tamrel_web_page" | grep -v '\.wasm$')
printf '  %-44s %s\n' "  of which all but the .wasm" "$(sizes "${files[@]}")"
# The variants: another optimisation level, wasm-opt once more at -Oz, and stripping.
tamrel_web_build build-web-O2 -DCMAKE_BUILD_TYPE=Release >/dev/null
mapfile -t files < <(page_files "$tamrel_root/build-web-O2/page")
printf '  %-44s %s\n' "with -O3 (CMake's Release)" "$(sizes "${files[@]}")"
tamrel_web_build build-web-Oz -DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DCMAKE_EXE_LINKER_FLAGS_MINSIZEREL=-Oz >/dev/null
mapfile -t files < <(page_files "$tamrel_root/build-web-Oz/page")
printf '  %-44s %s\n' "with -Oz" "$(sizes "${files[@]}")"
variants=$tamrel_root/build-web/variants
mkdir -p "$variants"
tamrel_in_debian13 "$TAMREL_DEBIAN13" "$tamrel_root" "
    wasm-opt -Oz --enable-bulk-memory --enable-nontrapping-float-to-int --enable-sign-ext \
        --enable-mutable-globals build-web/page/tamrel.wasm -o build-web/variants/wasm-opt.wasm
    wasm-opt --strip-debug --strip-producers --enable-bulk-memory \
        --enable-nontrapping-float-to-int --enable-sign-ext --enable-mutable-globals \
        build-web/page/tamrel.wasm -o build-web/variants/stripped.wasm"
printf '  %-44s %s\n' "the .wasm alone, as built" "$(sizes "$tamrel_web_page/tamrel.wasm")"
printf '  %-44s %s\n' "the .wasm after wasm-opt -Oz once more" "$(sizes "$variants/wasm-opt.wasm")"
printf '  %-44s %s\n' "the .wasm stripped (debug, producers)" "$(sizes "$variants/stripped.wasm")"
echo "The page in headless Chromium:"
(cd "$tamrel_root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null &&
    node benchmark.js) | sed 's/^/  /'
