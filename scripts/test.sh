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
export FIREBIRD_LOCK=$BUILD/fb-lock
jobs=$(nproc)

(cd "$BUILD" && ctest --output-on-failure -j"$jobs")

# The server's folder lies where its own user can reach it, whoever owns the clone; SYSDBA gets a
# password made for this run, and the test databases go to the one folder the server may open.
export FB_ROOT=${FB_ROOT:-$(mktemp -d "${TMPDIR:-/tmp}/folha-fbserver.XXXXXX")}
export FB_PORT=${FB_PORT:-3055}
export FB_DATA=$FB_ROOT/data
export FB_PASSWORD=${FB_PASSWORD:-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')}
bash scripts/fbserver.sh start
trap 'bash scripts/fbserver.sh stop' EXIT
export TMPDIR=$FB_DATA FB_TEST_SERVER=127.0.0.1/$FB_PORT FB_TEST_PASSWORD=$FB_PASSWORD
(cd "$BUILD" && ctest --output-on-failure -j"$jobs" -R '^(tst_vclpak_db|tst_vclpak_dataset|tst_basepak_datalink|tst_basepak_core|tst_updater_compare|tst_updater_services|tst_updater_run)')
# Tests that stop and start this server under open forms run alone, after everything else.
(cd "$BUILD" && FB_SERVER_CONTROL=1 ctest --output-on-failure -R 'ServidorReiniciado')
