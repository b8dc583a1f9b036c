#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs the program's main job
# headless. Extra arguments go to ostrelina-cli instead of the default job.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${OSTRELINA_BUILD_DIR:-$root/build}"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if [ $# -gt 0 ]; then
  exec "$build/bin/ostrelina-cli" "$@"
fi
# The library database: the embedded default (XDG data folder, or
# OSTRELINA_DB), created on the first run and checked on the next ones.
"$build/bin/ostrelina-cli" init
# The main job: a growing/finishing scenario simulated day by day, here the
# two-year example from weaning to slaughter.
exec "$build/bin/ostrelina-cli" run-file "$root/examples/scenarios/recria-engorda-dois-anos.json"
