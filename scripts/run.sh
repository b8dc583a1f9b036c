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
# The growing/finishing results a run produces: ids, names, units, groups.
exec "$build/bin/ostrelina-cli" catalogue --group 1
