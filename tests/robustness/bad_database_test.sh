#!/usr/bin/env bash
# A database file the programs cannot use as it is: one that is not a
# database, one on a disk that only allows reading, and one on a full disk.
# Each time: a Portuguese message that says what to do (never the engine's
# own text alone), exit 1, and the file left as it was.
#
# The read-only and full-disk cases mount small file systems of their own and
# are skipped (saying so) where this process may not mount.
set -euo pipefail
cli="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

work="$(mktemp -d)"
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset OSTRELINA_DB_USER OSTRELINA_DB_PASSWORD
password=quivbrond

# Runs the program and checks the refusal: exit 1, the Portuguese words
# expected on stderr.
expect_refused() {  # words, command...
  local words="$1" rc=0
  shift
  "$cli" "$@" >"$work/out" 2>"$work/err" || rc=$?
  [ "$rc" = 1 ] || fail "$* on $OSTRELINA_DB: exit $rc (expected 1): $(cat "$work/err")"
  grep -q "$words" "$work/err" || fail "$* on $OSTRELINA_DB: no \"$words\" in: $(cat "$work/err")"
}
digest() { sha256sum "$1" | cut -d' ' -f1; }
sql() { printf 'SET HEADING OFF;\n%s;\n' "$2" | isql-fb -q -user SYSDBA -password "$password" "$1" | tr -d ' \n'; }

OSTRELINA_DB="$work/modelo.fdb" "$cli" init >/dev/null || fail "init"

# Not a database: a spreadsheet saved under the database's name.
export OSTRELINA_DB="$work/planilha.fdb"
printf 'lote;peso\n1;380\n' >"$OSTRELINA_DB"
before="$(digest "$OSTRELINA_DB")"
for command in "db-info" "init" "scenarios" "run 3 --save"; do
  # shellcheck disable=SC2086
  expect_refused "não é um banco de dados do Ostrelina" $command
  grep -q "not a valid database" "$work/err" && fail "$command shows the engine's text: $(cat "$work/err")"
done
[ "$(digest "$OSTRELINA_DB")" = "$before" ] || fail "the foreign file was changed"

if ! mkdir -p "$work/probe" || ! mount -t tmpfs -o size=1m tmpfs "$work/probe" 2>/dev/null; then
  echo "SKIP: this process may not mount file systems; read-only and full-disk cases not run"
  exit 0
fi
umount "$work/probe"

# A disk that only allows reading.
mkdir -p "$work/ro"
mount -t tmpfs -o size=64m tmpfs "$work/ro"
mounted+=("$work/ro")
cp "$work/modelo.fdb" "$work/ro/bd.fdb"
mount -o remount,ro "$work/ro"
export OSTRELINA_DB="$work/ro/bd.fdb"
before="$(digest "$OSTRELINA_DB")"
expect_refused "Sem permissão para gravar" run 3 --save
expect_refused "Sem permissão para gravar" init
[ "$(digest "$OSTRELINA_DB")" = "$before" ] || fail "the read-only database was changed"

# A disk with room for the database but not for a two-year run's results.
size_kb=$(( $(stat -c %s "$work/modelo.fdb") / 1024 + 1024 ))
mkdir -p "$work/full"
mount -t tmpfs -o "size=${size_kb}k" tmpfs "$work/full"
mounted+=("$work/full")
cp "$work/modelo.fdb" "$work/full/bd.fdb"
export OSTRELINA_DB="$work/full/bd.fdb"
expect_refused "Não há espaço livre no disco" run 2 --save
# Pages the engine had taken for the refused rows stay taken ("orphan"
# page warnings, space only); any error is a damaged database.
problems="$(gfix -v -full -n -user SYSDBA -password "$password" "$OSTRELINA_DB" 2>&1 | grep -i 'errors' | grep -v '^Summary of validation errors' || true)"
[ -z "$problems" ] || fail "the database on the full disk does not validate: $problems"
[ "$(sql "$OSTRELINA_DB" "SELECT COUNT(*) FROM RESULTADO")" = 0 ] || fail "results were stored on the full disk"
[ "$(sql "$OSTRELINA_DB" "SELECT STATUS_CENARIO FROM CENARIO WHERE ID_CENARIO = 2")" = 2 ] ||
  fail "the scenario's status changed on the full disk"
echo "bad databases: refused in Portuguese, nothing changed"
