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
# The main job: a stored growing/finishing scenario simulated day by day,
# here the demonstration farm's two-year cycle from weaning to slaughter.
"$build/bin/ostrelina-cli" scenarios
exec "$build/bin/ostrelina-cli" run "Ciclo de dois anos com terminação em confinamento"
