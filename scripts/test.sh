#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTRELINA_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
# Warnings are errors here, as in CI.
bash "$root/scripts/build.sh" -DOSTRELINA_WERROR=ON
export QT_QPA_PLATFORM=offscreen
# A test that hangs fails after its own timeout (or five minutes), not 25.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
# Every name in src/ follows docs/conventions.md (clang-tidy, about a quarter
# of an hour on two cores).
bash "$root/scripts/check_naming.sh"
