#!/usr/bin/env bash
# Installs every system package Ostrelina needs to build, test and run, from Debian.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
  # build tools
  cmake ninja-build g++ pkg-config ccache
  # Qt 6: widgets, SQL with the Firebird driver, charts
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-ibase
  # Qt's own dialogs and menus in Portuguese
  qt6-translations-l10n
  # Firebird 3: embedded engine, client library, headers, isql-fb
  firebird3.0-server-core firebird3.0-utils firebird-dev libfbclient2
  # a Firebird server of its own for the test of the shared-server mode
  firebird3.0-server
  # lp_solve 5.5 (loaded at run time) and its command-line program for cross-checks
  liblpsolve55-dev lp-solve
  # archives (7z packages and backups) and 7-Zip for outside checks
  libarchive-dev 7zip
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # reading the PDF reports back in tests (pdftotext, pdfinfo)
  poppler-utils
  # fuzzing the input readers: clang with libFuzzer and the sanitizers
  clang libclang-rt-dev
  # the naming check (scripts/check_naming.sh)
  clang-tidy
  # small libraries: JSON, command-line parsing, formatting, spreadsheets
  nlohmann-json3-dev libcli11-dev libfmt-dev libxlsxwriter-dev
)

if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages already installed"
  exit 0
fi

echo "setup: installing ${#missing[@]} packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
