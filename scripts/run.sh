#!/usr/bin/env bash
# Installs what is missing, builds the program and its packages (no tests, no benchmarks), and
# starts it on the embedded default database (created with the schema and reference data on first
# start). Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

# Said before anything is installed or built: the program cannot open its window without one.
# Listing the forms needs none.
needs_display=1
for arg in "$@"; do
  case "$arg" in --list-forms|--help|-h) needs_display= ;; esac
done
if [ -n "$needs_display" ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem display: inicie sob xvfb-run ou numa sessão gráfica (xvfb-run -a bash scripts/run.sh)." >&2
  command -v xvfb-run >/dev/null || echo "O xvfb-run vem com: bash scripts/install-deps.sh" >&2
  exit 1
fi

# What installing and building say goes to stderr: stdout is the program's own (--list-forms).
bash scripts/install-deps.sh >&2
bash scripts/build.sh folha >&2
exec "${FOLHA_BUILD_DIR:-build}/bin/folha" "$@"
