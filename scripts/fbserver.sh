#!/usr/bin/env bash
# scripts/fbserver.sh start|stop -- a private Firebird server on 127.0.0.1 for the server pass of
# the tests. Settings from the environment: FB_ROOT (its folder, default ./.fbserver), FB_PORT
# (default 3055), FB_PASSWORD (SYSDBA's password, default "folha-ci"). It never touches the
# system's own Firebird instance and stops only the process it started.
set -euo pipefail
FB_ROOT=${FB_ROOT:-$(pwd)/.fbserver}
FB_PORT=${FB_PORT:-3055}
FB_PASSWORD=${FB_PASSWORD:-folha-ci}
FB_LIB=${FB_LIB:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
PIDFILE=$FB_ROOT/firebird.pid

case "${1:-}" in
start)
  if [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    echo "firebird already running (pid $(cat "$PIDFILE"))"; exit 0
  fi
  # Someone else's server on the port would answer our tests with its own users.
  if (exec 3<>"/dev/tcp/127.0.0.1/$FB_PORT") 2>/dev/null; then
    echo "port $FB_PORT is already in use by another process; set FB_PORT to a free port" >&2; exit 1
  fi
  mkdir -p "$FB_ROOT/intl" "$FB_ROOT/lock" "$FB_ROOT/tmp"
  # a real copy: a symlinked intl/ makes every non-ASCII character set "not defined"
  cp "$FB_LIB/intl/libfbintl.so" /etc/firebird/3.0/fbintl.conf "$FB_ROOT/intl/"
  # RemoteBindAddress only holds without -p on the command line (-p binds every interface)
  cat > "$FB_ROOT/firebird.conf" <<CONF
RemoteServicePort = $FB_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_ROOT/security3.fdb
ServerMode = Super
TempDirectories = $FB_ROOT/tmp
CONF
  export FIREBIRD=$FB_ROOT FIREBIRD_LOCK=$FB_ROOT/lock FIREBIRD_TMP=$FB_ROOT/tmp
  if [ ! -f "$FB_ROOT/security3.fdb" ]; then
    # the password goes in as an SQL literal: double its quotes
    pw=${FB_PASSWORD//\'/\'\'}
    isql-fb -q >/dev/null <<SQL
create database '$FB_ROOT/security3.fdb';
create user SYSDBA password '$pw' using plugin Srp;
commit;
SQL
  fi
  /usr/sbin/firebird >"$FB_ROOT/server.out" 2>&1 &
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
  [ -f "$PIDFILE" ] || exit 0
  pid=$(cat "$PIDFILE")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { rm -f "$PIDFILE"; echo "firebird stopped"; exit 0; }
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$PIDFILE" ;;
*)
  echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
