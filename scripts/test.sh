#!/usr/bin/env bash
# Builds Tamrel and runs every test, headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_setup
tamrel_build
cd "$TAMREL_BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
