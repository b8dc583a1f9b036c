#!/usr/bin/env bash
# The programs against a Firebird server instead of the embedded engine, as
# a team sharing one library database would use them: a private server of
# this test's own (its own configuration folder, security database, lock
# folder and port; never the machine's service), reached as host/port:/path.
# init creates the missing database and fills it, and fills one that exists
# but is empty; scenarios, run --save and db-info work on it; the desktop
# program starts on it.
set -euo pipefail
cli="$1"
app="$2"
engine_root="${3:-/usr/lib/x86_64-linux-gnu/firebird/3.0}"
server_bin=/usr/sbin/firebird
packaged_security=/var/lib/firebird/3.0/system/security3.fdb

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$server_bin" ] || fail "$server_bin is missing (scripts/setup.sh installs firebird3.0-server)"
[ -r "$packaged_security" ] || fail "$packaged_security cannot be read"

work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    # The server waits for its connections to end; not for ever.
    for _ in $(seq 50); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The server's own engine folder: the installed engine's entries, its own
# configuration and a copy of the packaged security database.
root="$work/server"
mkdir -p "$root" "$work/lock" "$work/db"
for entry in "$engine_root"/*; do
  name="$(basename "$entry")"
  [ "$name" = firebird.conf ] || ln -s "$entry" "$root/$name"
done
cp "$packaged_security" "$root/security3.fdb"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
cat > "$root/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
ServerMode = SuperClassic
CONF
password="Servidor-$RANDOM-$$"
FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" isql-fb -q -user SYSDBA "$root/security3.fdb" >/dev/null <<SQL
CREATE OR ALTER USER SYSDBA PASSWORD '$password' USING PLUGIN Srp;
COMMIT;
SQL

FIREBIRD="$root" FIREBIRD_LOCK="$work/lock" "$server_bin" >"$work/server.log" 2>&1 &
server_pid=$!
deadline=$((SECONDS + 30))
until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
  kill -0 "$server_pid" 2>/dev/null || fail "the server ended at start: $(cat "$work/server.log")"
  [ $SECONDS -lt $deadline ] || fail "the server does not listen on port $port"
  sleep 0.1
done

# The programs as a person on another machine would run them.
unset FIREBIRD FIREBIRD_LOCK
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export OSTRELINA_DB_USER=SYSDBA OSTRELINA_DB_PASSWORD="$password"
export OSTRELINA_DB="127.0.0.1/$port:$work/db/OSTRELINA.FDB"

json_field() { python3 -c "import json,sys; d=json.load(sys.stdin); print($1)"; }

out="$("$cli" init --json)" || fail "init on the server: $out"
[ "$(echo "$out" | json_field 'd["created"]')" = True ] || fail "init did not create the database: $out"
[ -f "$work/db/OSTRELINA.FDB" ] || fail "no database file on the server's side"
again="$("$cli" init --json)" || fail "second init: $again"
[ "$(echo "$again" | json_field 'd["created"]')" = False ] || fail "second init created again: $again"

count="$("$cli" scenarios --json | json_field 'len(d)')" || fail "scenarios on the server"
[ "$count" = 3 ] || fail "expected the three demonstration scenarios, got $count"
"$cli" run 2 --save >/dev/null || fail "run 2 --save on the server"
rows="$("$cli" db-info --json | json_field '[t["rows"] for t in d["tables"] if t["name"] == "RESULTADO"][0]')"
[ "$rows" -gt 1000 ] || fail "the saved results are not there ($rows rows)"
status="$("$cli" scenarios --json | json_field '[s["status"]["id"] for s in d if s["id"] == 2][0]')"
[ "$status" = 4 ] || fail "scenario 2 is not saved (status $status)"

# The desktop program starts on the server's database and shows its window.
printf 'UPDATE OSTRELINA_INI SET FAZENDA_ATIVA = 1, CENARIO_ATIVO = 2;\nCOMMIT;\n' |
  isql-fb -q -user SYSDBA -password "$password" "$OSTRELINA_DB" >/dev/null || fail "could not set the active scenario"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" timeout 60 "$app" --no-splash --quit-after-start \
  >"$work/app.log" 2>&1 || fail "the desktop program did not start on the server: $(cat "$work/app.log")"

# A database that exists on the server but holds nothing yet is filled.
export OSTRELINA_DB="127.0.0.1/$port:$work/db/VAZIO.FDB"
printf "CREATE DATABASE '%s' USER 'SYSDBA' PASSWORD '%s' DEFAULT CHARACTER SET UTF8;\n" "$OSTRELINA_DB" "$password" |
  isql-fb -q >/dev/null || fail "could not create the empty database"
out="$("$cli" init --json)" || fail "init on an empty database: $out"
[ "$(echo "$out" | json_field 'd["created"]')" = True ] || fail "the empty database was not filled: $out"
count="$("$cli" scenarios --json | json_field 'len(d)')"
[ "$count" = 3 ] || fail "the filled database has $count scenarios"

echo "server mode: init, scenarios, run --save, db-info and the desktop program work on 127.0.0.1/$port"
