#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest on the offscreen
# platform: every test on embedded databases, then the data-access tests again through a Firebird
# server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD=${FOLHA_BUILD_DIR:-build}
case "$BUILD" in /*) ;; *) BUILD=$PWD/$BUILD ;; esac
export QT_QPA_PLATFORM=offscreen
# No FIREBIRD_LOCK here: every test program (and shard) makes a lock folder of its own, so a process
# killed inside the embedded engine can freeze no other program.
# Twice as many programs as cores: a test program waits about a third of its time (for a window, a
# timer, another process, the server), which at one program per core left the cores idle that long
# (132 % of two cores over a whole run, docs/measurements.md). FOLHA_TEST_JOBS sets another count.
jobs=${FOLHA_TEST_JOBS:-$(( $(nproc) * 2 ))}

# The test databases live in memory when there is room: on disk every commit of theirs waits for
# the page writes (forced writes stay on, as the program sets them), which is most of a run's time.
run_tmp=
run_tmp_extra=
server_started=
server_pass=
server_dir=
finish() {
  if [ -n "$server_pass" ]; then kill -- "$server_pass" 2>/dev/null || true; wait "$server_pass" 2>/dev/null || true; fi
  if [ -n "$server_started" ]; then bash scripts/fbserver.sh stop; fi
  if [ -n "$run_tmp" ]; then rm -rf "$run_tmp"; fi
  if [ -n "$run_tmp_extra" ]; then rm -rf "$run_tmp_extra"; fi
  if [ -n "$server_dir" ]; then rm -rf "$server_dir"; fi
}
trap finish EXIT
if [ -d /dev/shm ] && [ -w /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -ge 2097152 ]; then
  run_tmp=$(mktemp -d /dev/shm/folha-tests.XXXXXX)
  chmod 755 "$run_tmp"   # the server's own user reaches its folder inside
  export TMPDIR=$run_tmp
fi

# Every engine of the run (the test programs', the programs they start, their gbak, the test server)
# keeps 512 pages of a database in its cache instead of Firebird's 2,048: the tests' databases are
# small, and each first attachment to a database maps and zeroes its whole cache, which the last one
# unmaps again (on this kind of virtual machine a flush of every core's page tables); with the
# default that was a fifth of the Updater's tests' CPU (docs/measurements.md). Far fewer pages make
# the engine itself fail ("page in use during flush" at 100). The system's own settings stay.
export FB_CACHE_PAGES=512
FB_LIB=${FB_LIB:-/usr/lib/x86_64-linux-gnu/firebird/3.0}
fb_conf=$(mktemp -d "${TMPDIR:-/tmp}/folha-firebird.XXXXXX")
[ -n "$run_tmp" ] || run_tmp_extra=$fb_conf
mkdir "$fb_conf/intl"
# a real copy: a symlinked intl/ makes every non-ASCII character set "not defined"
cp "$FB_LIB/intl/libfbintl.so" /etc/firebird/3.0/fbintl.conf "$fb_conf/intl/"
{ grep -v -e '^[[:space:]]*#' -e '^[[:space:]]*$' /etc/firebird/3.0/firebird.conf || true
  echo "DefaultDbCachePages = $FB_CACHE_PAGES"; } > "$fb_conf/firebird.conf"
chmod -R a+rX "$fb_conf"   # programs the tests start as another user read it too
export FIREBIRD=$fb_conf

# Each test program runs whole (or in a few shards), not once per case: see folha_test in
# cmake/Folha.cmake. The cases that ran are counted from CTest's log of the pass, which keeps the
# end of each program's output (CTest keeps only its first kilobyte of a passed test otherwise,
# which the summary of a longer one is past). run_programs FOLDER JOBS [ctest arguments]: FOLDER is
# where CTest runs and writes its log.
run_programs() {
  local pasta=$1 j=$2 rc=0; shift 2
  (cd "$pasta" && ctest --output-on-failure -j"$j" -C Batch -LE case \
     --test-output-size-passed 65536 --test-output-truncation head "$@") || rc=$?
  awk '/^\[==========\] [0-9]+ tests? from .* ran\./ { cases += $2; programs++ }
       /^\[  SKIPPED \] [0-9]+ tests?,/ { skipped += $4 }
       END { printf "%d test cases ran in %d processes (%d skipped)\n", cases, programs, skipped }' \
    "$pasta/Testing/Temporary/LastTest.log" || true
  return "$rc"
}

# The server's folder lies where its own user can reach it, whoever owns the clone; SYSDBA gets a
# password made for this run, and the test databases go to the one folder the server may open.
export FB_ROOT=${FB_ROOT:-$(mktemp -d "${TMPDIR:-/tmp}/folha-fbserver.XXXXXX")}
export FB_PORT=${FB_PORT:-3055}
export FB_DATA=$FB_ROOT/data
export FB_PASSWORD=${FB_PASSWORD:-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')}
bash scripts/fbserver.sh start
server_started=1

# The server pass runs beside the embedded one, so that neither pass's last long programs leave a
# core idle at its end. It is a second CTest over the same tests, run from a folder of its own (a
# test file naming the build folder) so that each pass keeps its own log; its output is shown once
# it ends. Its programs are fewer and wait on the server: half the jobs.
server_dir=$(mktemp -d "${TMPDIR:-/tmp}/folha-ctest-servidor.XXXXXX")
printf 'subdirs("%s")\n' "$BUILD" > "$server_dir/CTestTestfile.cmake"
(
  export TMPDIR=$FB_DATA FB_TEST_SERVER=127.0.0.1/$FB_PORT FB_TEST_PASSWORD=$FB_PASSWORD
  run_programs "$server_dir" $(( (jobs + 1) / 2 )) \
    -R '^(tst_scripts_servidor|tst_vclpak_db|tst_vclpak_dataset|tst_calcpak_concurrency|tst_regpak_concurrency|tst_basepak_datalink|tst_basepak_core|tst_updater_compare|tst_updater_services|tst_updater_run)'
) > "$server_dir/saida.log" 2>&1 &
server_pass=$!

embedded_rc=0
run_programs "$BUILD" "$jobs" || embedded_rc=$?
server_rc=0
wait "$server_pass" || server_rc=$?
server_pass=
echo "--- the server pass (beside the embedded one):"
cat "$server_dir/saida.log"
[ "$embedded_rc" -eq 0 ] || exit "$embedded_rc"
[ "$server_rc" -eq 0 ] || exit "$server_rc"
# Tests that stop and start this server under open forms run alone, after everything else.
(cd "$BUILD" && FB_TEST_SERVER=127.0.0.1/$FB_PORT FB_TEST_PASSWORD=$FB_PASSWORD TMPDIR=$FB_DATA FB_SERVER_CONTROL=1 \
   ctest --output-on-failure -R 'ServidorReiniciado')
