#!/usr/bin/env bash
# Ctrl+C at any moment of "run --save", on a loaded machine: every process
# ends within 10 s with exit 130 (interrupted) or 0 (it had finished), and
# its database validates with either the whole run stored or none of it.
set -euo pipefail
cli="$1"
runs="${2:-30}"
lanes=3

fail() { echo "FAIL: $*" >&2; exit 1; }

work="$(mktemp -d)"
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset OSTRELINA_DB_USER OSTRELINA_DB_PASSWORD
password=quivbrond

OSTRELINA_DB="$work/modelo.fdb" "$cli" init >/dev/null || fail "init"

sql() {  # database, statement: the single value it returns
  printf 'SET HEADING OFF;\n%s;\n' "$2" | isql-fb -q -user SYSDBA -password "$password" "$1" | tr -d ' \n'
}

# What a whole save stores, from an uninterrupted run.
cp "$work/modelo.fdb" "$work/inteiro.fdb"
OSTRELINA_DB="$work/inteiro.fdb" "$cli" run 2 --save >/dev/null || fail "uninterrupted run --save"
whole="$(sql "$work/inteiro.fdb" "SELECT COUNT(*) FROM RESULTADO")"
[ "$whole" -gt 1000 ] || fail "the uninterrupted save stored $whole rows"

# Both cores busy, as when the person's machine is doing other work.
for _ in 1 2; do
  (while :; do :; done) &
  busy+=($!)
done

one_run() {  # index
  local db="$work/run$1.fdb" delay pid started rc rows status
  cp "$work/modelo.fdb" "$db"
  delay="$(awk -v seed="$RANDOM$1" 'BEGIN { srand(seed); printf "%.3f", rand() }')"
  # A command started in the background by a script ignores Ctrl+C until
  # it sets its own handling; in a terminal a Ctrl+C that early ends the
  # program. The default is put back so that the first milliseconds behave
  # as they do for a person.
  OSTRELINA_DB="$db" env --default-signal=INT "$cli" run 2 --save --json >"$db.out" 2>"$db.err" &
  pid=$!
  sleep "$delay"
  kill -INT "$pid" 2>/dev/null || true
  started=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if [ $((SECONDS - started)) -ge 10 ]; then
      kill -9 "$pid" 2>/dev/null || true
      echo "run $1: still running 10 s after Ctrl+C (sent at ${delay} s)"
      return 1
    fi
    sleep 0.05
  done
  rc=0
  wait "$pid" || rc=$?
  if [ "$rc" != 0 ] && [ "$rc" != 130 ]; then
    echo "run $1: exit $rc after Ctrl+C at ${delay} s: $(cat "$db.err")"
    return 1
  fi
  local problems
  # Any validation error (orphan-page warnings only cost space).
  problems="$(gfix -v -full -n -user SYSDBA -password "$password" "$db" 2>&1 | grep -i 'errors' | grep -v '^Summary of validation errors' || true)"
  if [ -n "$problems" ]; then
    echo "run $1: the database does not validate: $problems"
    return 1
  fi
  rows="$(sql "$db" "SELECT COUNT(*) FROM RESULTADO")"
  status="$(sql "$db" "SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = 2")"
  if ! { [ "$rows" = 0 ] && [ "$status" = 2 ]; } && ! { [ "$rows" = "$whole" ] && [ "$status" = 4 ]; }; then
    echo "run $1: $rows of $whole result rows stored, status $status (exit $rc, Ctrl+C at ${delay} s)"
    return 1
  fi
  echo "run $1: exit $rc, Ctrl+C at ${delay} s, $rows rows"
  rm -f "$db"
}

failures=0
for ((first = 1; first <= runs; first += lanes)); do
  pids=()
  for ((i = first; i < first + lanes && i <= runs; i++)); do
    one_run "$i" >"$work/lane$i.log" 2>&1 &
    pids+=($!)
  done
  for ((k = 0; k < ${#pids[@]}; k++)); do
    wait "${pids[$k]}" || failures=$((failures + 1))
  done
  for ((i = first; i < first + lanes && i <= runs; i++)); do cat "$work/lane$i.log"; done
done
[ "$failures" = 0 ] || fail "$failures of $runs interrupted runs went wrong"
echo "all $runs interrupted runs ended cleanly"
