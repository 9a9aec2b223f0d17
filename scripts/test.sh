#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite with CTest on the offscreen
# platform: every test on embedded databases, then the data-access tests again through a Firebird
# server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD=${FOLHA_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen
export FIREBIRD_LOCK=$PWD/$BUILD/fb-lock
jobs=$(nproc)

(cd "$BUILD" && ctest --output-on-failure -j"$jobs")

export FB_ROOT=$PWD/$BUILD/fbserver FB_PORT=${FB_PORT:-3055}
export FB_PASSWORD=${FB_PASSWORD:-folha-ci}
bash scripts/fbserver.sh start
trap 'bash scripts/fbserver.sh stop' EXIT
(cd "$BUILD" && FB_TEST_SERVER=127.0.0.1/$FB_PORT FB_TEST_PASSWORD=$FB_PASSWORD \
   ctest --output-on-failure -j"$jobs" -R '^(tst_vclpak_db|tst_vclpak_dataset|tst_basepak_datalink|tst_basepak_core|tst_updater_compare|tst_updater_services|tst_updater_run)')
# Tests that stop and start this server under open forms run alone, after everything else.
(cd "$BUILD" && FB_SERVER_CONTROL=1 FB_TEST_SERVER=127.0.0.1/$FB_PORT FB_TEST_PASSWORD=$FB_PASSWORD \
   ctest --output-on-failure -R 'ServidorReiniciado')
