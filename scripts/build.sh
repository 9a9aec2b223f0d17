#!/usr/bin/env bash
# Configures and builds into ${FOLHA_BUILD_DIR:-build}: the targets named as arguments, else the
# whole project. The folder is configured with CMAKE_BUILD_TYPE=${FOLHA_BUILD_TYPE} (Debug when unset;
# set and empty: none).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FOLHA_BUILD_DIR:-build}
# The compiler cache rewrites the paths under its base to paths relative to the build folder, so a
# clone in another folder finds what this one compiled when its build folder lies at the same place
# relative to it: the base is the folder holding both the clone and the build folder (never "/",
# whose system headers would then be named relative to each build folder).
mkdir -p "$BUILD"
clone=$(pwd -P)
pasta_build=$(cd "$BUILD" && pwd -P)
base=$clone
while [ "$base" != / ] && [[ "$pasta_build/" != "$base/"* ]]; do base=$(dirname "$base"); done
[ "$base" = / ] && base=$clone
export CCACHE_BASEDIR=$base CCACHE_NOHASHDIR=1
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=${FOLHA_BUILD_TYPE-Debug} "${launcher[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$BUILD" -j"$(nproc)" "${targets[@]}"
