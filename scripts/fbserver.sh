#!/usr/bin/env bash
# scripts/fbserver.sh start|stop -- a private Firebird server on 127.0.0.1 for the server pass of
# the tests. Settings from the environment:
#   FB_ROOT      its folder (configuration, security database, locks); default ./.fbserver
#   FB_PORT      default 3055
#   FB_PASSWORD  SYSDBA's password: required, no default (CI generates one per run); the security
#                database is made anew at each start with it
#   FB_DATA      the only folder whose databases it opens (DatabaseAccess); default $FB_ROOT/data.
#                Tests put their databases there through TMPDIR.
#   FB_USER      the user the server runs as when started by root; default firebird (the package's
#                own user), so a fault in the server cannot reach what root can
#   FB_CACHE_PAGES  the pages of a database its cache keeps; default Firebird's own
# It never touches the system's own Firebird instance, and stop signals only a process that is
# this server.
set -euo pipefail
FB_ROOT=${FB_ROOT:-$(pwd)/.fbserver}
FB_PORT=${FB_PORT:-3055}
FB_DATA=${FB_DATA:-$FB_ROOT/data}
FB_LIB=${FB_LIB:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
FB_BIN=/usr/sbin/firebird
PIDFILE=$FB_ROOT/firebird.pid

# The pid of the file when that process is our server (its program, with FB_ROOT as its root), else
# nothing: a pid file left by a crash may name a process that is now something else.
our_server() {
  [ -f "$PIDFILE" ] || return 1
  local pid; pid=$(cat "$PIDFILE")
  [[ "$pid" =~ ^[0-9]+$ ]] || return 1
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$FB_BIN" ] || return 1
  tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "FIREBIRD=$(cd "$FB_ROOT" && pwd -P)" || return 1
  echo "$pid"
}

case "${1:-}" in
start)
  if pid=$(our_server); then
    echo "firebird already running (pid $pid)"; exit 0
  fi
  if [ -f "$PIDFILE" ]; then
    echo "stale pid file $PIDFILE (not this server): removed"; rm -f "$PIDFILE"
  fi
  if [ -z "${FB_PASSWORD:-}" ]; then
    echo "FB_PASSWORD is not set: give SYSDBA a password for this server" >&2; exit 2
  fi
  # Someone else's server on the port would answer our tests with its own users.
  if (exec 3<>"/dev/tcp/127.0.0.1/$FB_PORT") 2>/dev/null; then
    echo "port $FB_PORT is already in use by another process; set FB_PORT to a free port" >&2; exit 1
  fi
  mkdir -p "$FB_ROOT/intl" "$FB_ROOT/lock" "$FB_ROOT/tmp" "$FB_DATA"
  FB_ROOT=$(cd "$FB_ROOT" && pwd -P); FB_DATA=$(cd "$FB_DATA" && pwd -P); PIDFILE=$FB_ROOT/firebird.pid
  # a real copy: a symlinked intl/ makes every non-ASCII character set "not defined"
  cp "$FB_LIB/intl/libfbintl.so" /etc/firebird/3.0/fbintl.conf "$FB_ROOT/intl/"
  # RemoteBindAddress only holds without -p on the command line (-p binds every interface)
  cat > "$FB_ROOT/firebird.conf" <<CONF
RemoteServicePort = $FB_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_ROOT/security3.fdb
DatabaseAccess = Restrict $FB_DATA
ServerMode = Super
TempDirectories = $FB_ROOT/tmp
CONF
  if [ -n "${FB_CACHE_PAGES:-}" ]; then echo "DefaultDbCachePages = $FB_CACHE_PAGES" >> "$FB_ROOT/firebird.conf"; fi
  export FIREBIRD=$FB_ROOT FIREBIRD_LOCK=$FB_ROOT/lock FIREBIRD_TMP=$FB_ROOT/tmp
  rm -f "$FB_ROOT/security3.fdb"
  # The password goes in as an SQL literal (quotes doubled), through stdin: never on a command line.
  pw=${FB_PASSWORD//\'/\'\'}
  isql-fb -q >/dev/null <<SQL
create database '$FB_ROOT/security3.fdb';
create user SYSDBA password '$pw' using plugin Srp;
commit;
SQL
  chmod 600 "$FB_ROOT/security3.fdb"
  # Started by root, the server drops to its own user: it owns its folder and the data folder
  # (tests make their own folders there open to it), and nothing else.
  run_as=()
  if [ "$(id -u)" = 0 ] && id -u "${FB_USER:-firebird}" >/dev/null 2>&1; then
    user=${FB_USER:-firebird}
    chown -R "$user:" "$FB_ROOT"
    run_as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --)
  fi
  (cd "$FB_ROOT" && exec "${run_as[@]}" "$FB_BIN" >"$FB_ROOT/server.out" 2>&1) &
  echo $! > "$PIDFILE"
  for _ in $(seq 1 100); do
    if (exec 3<>"/dev/tcp/127.0.0.1/$FB_PORT") 2>/dev/null; then
      echo "firebird up on 127.0.0.1:$FB_PORT"; exit 0
    fi
    kill -0 "$(cat "$PIDFILE")" 2>/dev/null || { cat "$FB_ROOT/server.out"; rm -f "$PIDFILE"; exit 1; }
    sleep 0.1
  done
  echo "firebird did not open port $FB_PORT"; exit 1 ;;
stop)
  if ! pid=$(our_server); then
    [ -f "$PIDFILE" ] && { echo "stale pid file $PIDFILE (not this server): removed"; rm -f "$PIDFILE"; }
    exit 0
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { rm -f "$PIDFILE"; echo "firebird stopped"; exit 0; }
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$PIDFILE"; echo "firebird killed (it did not stop in 10 s)" ;;
*)
  echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
