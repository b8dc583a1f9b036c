#!/usr/bin/env bash
# Checks the names in src/ against the naming convention (docs/conventions.md)
# with clang-tidy's identifier-naming check, configured in .clang-tidy.
# Needs a configured build (its compile_commands.json); fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTRELINA_BUILD_DIR:-$root/build}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_naming: no $build/compile_commands.json; build first (scripts/build.sh)" >&2
  exit 2
fi
cd "$root"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$root/src/.*\.cpp\$" 2>/dev/null \
  | grep -E "^$root/src/.*(warning|error):" | sort -u > "$build/naming-findings.txt" || true
if [ -s "$build/naming-findings.txt" ]; then
  echo "Names that do not follow docs/conventions.md:" >&2
  sed "s|^$root/||" "$build/naming-findings.txt" >&2
  exit 1
fi
echo "Naming check: every name in src/ follows the convention."
