#!/usr/bin/env bash
# Configures and builds into ${FOLHA_BUILD_DIR:-build}: the targets named as arguments, else the
# whole project. The folder is configured with CMAKE_BUILD_TYPE=${FOLHA_BUILD_TYPE} (Debug when unset;
# set and empty: none).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FOLHA_BUILD_DIR:-build}
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1   # cache hits across clone folders
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${FOLHA_BUILD_TYPE-Debug} "${launcher[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$BUILD" -j"$(nproc)" "${targets[@]}"
