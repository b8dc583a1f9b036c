#!/usr/bin/env bash
# Checks the names in src/ against the naming convention (docs/conventions.md)
# with clang-tidy's identifier-naming check, configured in .clang-tidy.
# Needs a configured build (its compile_commands.json); fails on any finding.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTRELINA_BUILD_DIR:-$root/build}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_naming: no $build/compile_commands.json; build first (scripts/build.sh)" >&2
  exit 2
fi
log="$build/naming-check.log"
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "^$root/src/.*\\.cpp\$" > "$log" 2>&1
status=$?
# clang-tidy colours its output; the findings are read without the colours,
# each once (a header's finding repeats for every file that includes it).
sed 's/\x1b\[[0-9;]*m//g' "$log" \
  | grep -oE "^$root/src/[^:]*:[0-9]+:[0-9]+: (warning|error): [^[]*" \
  | sed -E 's|/[a-z_]+/\.\./|/|' | sort -u > "$build/naming-findings.txt"
if [ -s "$build/naming-findings.txt" ]; then
  echo "Names that do not follow docs/conventions.md ($(wc -l < "$build/naming-findings.txt")):" >&2
  sed "s|^$root/||" "$build/naming-findings.txt" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "check_naming: clang-tidy failed without a naming finding; see $log" >&2
  exit 1
fi
echo "Naming check: every name in src/ follows the convention."
