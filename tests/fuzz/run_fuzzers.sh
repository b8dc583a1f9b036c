#!/usr/bin/env bash
# Runs the fuzz targets of the input readers for a short time box each,
# starting from the corpus of tests/fuzz/corpus (valid files and refused
# cases). Usage: run_fuzzers.sh FUZZ_BUILD_DIR CORPUS_DIR SECONDS_EACH
# A crash or sanitizer report fails the run; its input is kept in
# FUZZ_BUILD_DIR/findings/ to be replayed.
set -euo pipefail
build="$1"
corpus="$2"
seconds="${3:-12}"
engine="$(cat "$build/engine")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"
for pair in scenario:fuzz_scenario_file diet:fuzz_diet_request_file animal:fuzz_animal_file; do
  reader="${pair%%:*}"
  program="$build/${pair#*:}"
  mkdir -p "$work/$reader"
  if [ "$engine" = libfuzzer ]; then
    # New inputs go to the scratch folder; the corpus in the tree is only read.
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$reader-" "$work/$reader" "$corpus/$reader" 2>&1 | tail -n 12
  else
    "$program" "$corpus/$reader"
  fi
done
