#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded default database
# (created with the schema and reference data on first start). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "${FOLHA_BUILD_DIR:-build}/bin/folha" "$@"
