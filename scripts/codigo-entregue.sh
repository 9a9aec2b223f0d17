#!/usr/bin/env bash
# Adds to db/codigo-entregue.txt the lines that vouch for the code of a database built from today's
# scripts (run it after a script that adds or changes a trigger, procedure, function, view, computed
# column or CHECK rule); the lines already there stay, since earlier releases shipped them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FOLHA_BUILD_DIR:-build}
bash scripts/build.sh folha-mkdb
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
"$BUILD/bin/folha-mkdb" --codigo "$pasta/codigo.fdb" >"$pasta/linhas"
novas=$(grep -vxF -f db/codigo-entregue.txt "$pasta/linhas" || true)
if [ -n "$novas" ]; then
  printf '%s\n' "$novas" >>db/codigo-entregue.txt
  echo "db/codigo-entregue.txt: $(printf '%s\n' "$novas" | wc -l) linha(s) acrescentada(s)"
else
  echo "db/codigo-entregue.txt: nada a acrescentar"
fi
