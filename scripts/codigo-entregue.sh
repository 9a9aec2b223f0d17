#!/usr/bin/env bash
# Writes db/codigo-entregue.txt from the release history: each commit that changed the database's
# scripts (db/scripts.txt and what it lists) made a release of the structure, known by the digest
# its VERSAO ends with (cmake/SchemaRelease.cmake); each release the list has not read yet is built
# from that commit's own scripts and every place and compiled body of its code added, with the
# release that first shipped it, and each table's definition and exception's message; the working
# tree's scripts last (run it after a script that adds or changes a table, exception, trigger,
# procedure, function, view, computed column, CHECK rule, domain CHECK or index expression). Lines are only ever added: an earlier release's database keeps its code vouched.
# JOBS (default 3) releases are built at once.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FOLHA_BUILD_DIR:-build}
LISTA=db/codigo-entregue.txt
JOBS=${JOBS:-3}
if [ -z "${FOLHA_MKDB:-}" ]; then
  bash scripts/build.sh folha-mkdb >/dev/null
  FOLHA_MKDB=$BUILD/bin/folha-mkdb
fi
export FOLHA_MKDB
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
: >"$pasta/versoes"
: >"$pasta/codigo"
if [ -f "$LISTA" ]; then
  grep '^VERSAO ' "$LISTA" >"$pasta/versoes" || true
  awk 'NF == 6 && $1 !~ /^#/ && $1 != "VERSAO"' "$LISTA" >"$pasta/codigo" || true
fi

# The digest of the structure a db/ folder builds, as the build works it out.
digest() {
  cmake -DDB_DIR="$1" -DPROGRAM_RELEASE=0 -DOUTPUT="$1.versao.h" -P cmake/SchemaRelease.cmake >/dev/null 2>&1 || return 1
  sed -n 's/.*"0+\([0-9a-f]*\)".*/\1/p' "$1.versao.h"
}

# Each release not read yet, oldest first: "DIGEST COMMIT DATE FOLDER".
: >"$pasta/novas"
n=0
for c in $(git rev-list --reverse HEAD -- db/scripts.txt db/schema db/data) atual; do
  n=$((n + 1))
  dir=$pasta/r$n
  mkdir -p "$dir"
  if [ "$c" = atual ]; then
    cp -r db "$dir/"
    commit=- data=$(date +%F)
  else
    # shellcheck disable=SC2046
    git archive "$c" $(git ls-tree --name-only "$c" db/scripts.txt db/schema db/data) | tar -x -C "$dir"
    commit=$(git rev-parse --short=8 "$c") data=$(git show -s --format=%cs "$c")
  fi
  if ! v=$(digest "$dir/db") || [ -z "$v" ]; then
    echo "codigo-entregue: $commit: os scripts não formam uma versão; ignorado" >&2
    rm -rf "$dir"
    continue
  fi
  if grep -q "^VERSAO $v " "$pasta/versoes" "$pasta/novas" 2>/dev/null; then
    rm -rf "$dir"
    continue
  fi
  echo "VERSAO $v $commit $data $dir" >>"$pasta/novas"
done

# Built side by side; each release's lines in its own file.
constroi() {
  dir=$1
  if ! "$FOLHA_MKDB" --codigo --scripts "$dir/db" "$dir/codigo.fdb" >"$dir/linhas" 2>"$dir/erro"; then
    echo "codigo-entregue: $dir: $(cat "$dir/erro")" >&2
    rm -f "$dir/linhas"
  fi
  rm -rf "$dir/codigo.fdb" "$dir/db"
}
export -f constroi
awk '{ print $5 }' "$pasta/novas" | xargs -r -P "$JOBS" -I{} bash -c 'constroi "$1"' _ {}

# In the releases' order: a body already listed keeps the release that first shipped it.
falhas=0
while read -r _ v commit data dir; do
  if [ ! -f "$dir/linhas" ]; then
    # scripts that never built a database (a commit left half done): no database holds their code
    falhas=$((falhas + 1))
    echo "VERSAO $v $commit $data não-constrói" >>"$pasta/versoes"
    continue
  fi
  awk -v v="$v" 'FILENAME == ARGV[1] { k[$1 " " $2 " " $3 " " $4 " " $5] = 1; next }
                 !($0 in k) { print $0 " " v; k[$0] = 1 }' "$pasta/codigo" "$dir/linhas" >"$pasta/acrescentar"
  cat "$pasta/acrescentar" >>"$pasta/codigo"
  echo "VERSAO $v $commit $data" >>"$pasta/versoes"
  echo "codigo-entregue: versão $v ($commit, $data): $(wc -l <"$pasta/acrescentar") corpo(s) novo(s)"
done <"$pasta/novas"

{
  cat <<'EOF'
# Where each release of the system put each piece of its code, and its compiled body (BLR): the
# program and the Updater run a database's piece without judging it only when its kind, name, table
# (or package) and trigger type are a release's with that body. Written by scripts/codigo-entregue.sh
# from the release history, never by hand: "VERSAO DIGEST COMMIT DATE" for each release read (its
# structure's digest, as its VERSAO ends; "-": the working tree; "não-constrói" after it: its
# scripts build no database), and for each piece
# "KIND NAME TABLE WHEN SHA-256 RELEASE" ("-": no table, or no trigger type), RELEASE the first
# that shipped it; "TABLE" and "EXCEPTION" lines give a table's definition (its columns' names and
# types) and an exception's message. A line is never removed: a database of any earlier release
# keeps its code known.
EOF
  cat "$pasta/versoes"
  LC_ALL=C sort -k1,5 -u "$pasta/codigo"
} >"$pasta/lista"
mv "$pasta/lista" "$LISTA"
[ "$falhas" -eq 0 ] || echo "codigo-entregue: $falhas versão(ões) não puderam ser construídas (marcadas \"não-constrói\")" >&2
