#!/usr/bin/env bash
# Builds Tamrel and starts the calculator.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
tamrel_setup
tamrel_build
exec "$TAMREL_BUILD/src/tamrel"
