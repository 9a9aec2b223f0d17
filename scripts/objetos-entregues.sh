#!/usr/bin/env bash
# Writes db/versoes.txt (the releases, oldest first) and db/objetos-entregues.txt (what each of them
# shipped, "KIND NAME desde R [ate R]") anew from the history of db/: each commit of this branch's
# first-parent line since the structure keeps its release in VERSAO is a release when its scripts
# differ from the commit's before it, named as its build names it (cmake/SchemaRelease.cmake), and so
# is the working tree's scripts when they differ from the last commit's. A release the files already
# hold keeps what they say it shipped; each other one is built from the scripts its commit kept
# (folha-mkdb --scripts) and its objects read (updater-pack --objetos). Run it after changing a
# script of db/ (tst_updater_run says when the list lacks an object) and before making a release:
# updater-pack refuses a list these files do not account for.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FOLHA_BUILD_DIR:-build}
[ -n "${FOLHA_SEM_BUILD:-}" ] || bash scripts/build.sh folha-mkdb updater-pack >/dev/null
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
# copies of its own: a build that relinks the programs meanwhile does not stop the walk
cp "$BUILD/bin/folha-mkdb" "$BUILD/bin/updater-pack" "$pasta/"
MKDB=$pasta/folha-mkdb
PACK=$pasta/updater-pack
[ -f db/versoes.txt ] || printf '%s\n' \
  "# The releases of the database structure, oldest first, each after the commit that made it: written" \
  "# by scripts/objetos-entregues.sh from the history of db/, never by hand. A release ships those" \
  "# before it (updater-pack --historico)." >db/versoes.txt

# The release the scripts of a db/ folder make, as the build of that commit names it.
versao_de() {
  local db=$1 projeto=$2
  local numero
  numero=$(sed -n 's/^project(Folha VERSION \([0-9.]*\).*/\1/p' "$projeto")
  rm -f "$pasta/versao.h"
  cmake -DDB_DIR="$db" -DPROGRAM_RELEASE="$numero" -DOUTPUT="$pasta/versao.h" -P cmake/SchemaRelease.cmake
  sed -n 's/^#define FOLHA_VERSAO "\(.*\)"$/\1/p' "$pasta/versao.h"
}

# The objects of a release not yet in the files, from a database built with its scripts; kept in
# the build folder by release (its name says its scripts), so that a walk stopped half-way does not
# build them again.
lidas=$BUILD/versoes-lidas
mkdir -p "$lidas"
objetos_de() {
  local db=$1 saida=$2 versao=$3
  if [ ! -s "$lidas/$versao" ]; then
    "$MKDB" --sem-configuracao-padrao --scripts "$db" --versao x "$saida.fdb" >/dev/null
    "$PACK" --objetos "$saida.fdb" >"$lidas/$versao.parcial"
    rm -f "$saida.fdb"
    mv "$lidas/$versao.parcial" "$lidas/$versao"
  fi
  cp "$lidas/$versao" "$saida"
}

conhecida() { grep -qxF "$1" db/versoes.txt; }

# The releases in order: a commit whose scripts make the release before it is none.
primeiro=$(git log --reverse --format=%H -- db/schema/000_versao.sql | head -1)
anterior=
: >"$pasta/versoes"
: >"$pasta/a-ler"
for commit in $(git rev-list --first-parent --reverse "$primeiro^..HEAD" -- db); do
  curto=$(git rev-parse --short=12 "$commit")
  mkdir -p "$pasta/$curto"
  git archive "$commit" db | tar -x -C "$pasta/$curto"
  git show "$commit:CMakeLists.txt" >"$pasta/$curto/CMakeLists.txt"
  versao=$(versao_de "$pasta/$curto/db" "$pasta/$curto/CMakeLists.txt")
  if [ "$versao" = "$anterior" ]; then
    rm -rf "${pasta:?}/$curto"
    continue
  fi
  anterior=$versao
  if conhecida "$versao"; then
    echo "$versao $curto -" >>"$pasta/versoes"
    rm -rf "${pasta:?}/$curto"
  else
    echo "$versao $curto $pasta/$curto.txt" >>"$pasta/versoes"
    echo "$pasta/$curto $versao" >>"$pasta/a-ler"
  fi
done
atual=$(versao_de "$PWD/db" CMakeLists.txt)
if [ "$atual" != "$anterior" ]; then
  if conhecida "$atual"; then
    echo "$atual trabalho -" >>"$pasta/versoes"
  else
    mkdir -p "$pasta/trabalho"
    cp -r db "$pasta/trabalho/db"
    echo "$atual trabalho $pasta/trabalho.txt" >>"$pasta/versoes"
    echo "$pasta/trabalho $atual" >>"$pasta/a-ler"
  fi
fi
# Each release not yet in the files built and read, a few at a time.
echo "$(wc -l <"$pasta/a-ler") versoes a ler" >&2
export MKDB PACK lidas
export -f objetos_de
xargs -r -P "${FOLHA_JOBS:-3}" -L1 bash -c 'objetos_de "$0/db" "$0.txt" "$1" && echo "lida $1" >&2' <"$pasta/a-ler"
rm -f db/objetos-entregues.txt.nova db/versoes.txt.nova
"$PACK" --historia db/objetos-entregues.txt db/versoes.txt "$pasta/versoes"
mv db/objetos-entregues.txt.nova db/objetos-entregues.txt
mv db/versoes.txt.nova db/versoes.txt
echo "db/versoes.txt: $(grep -vc '^#' db/versoes.txt) versoes; db/objetos-entregues.txt: $(grep -vc '^#' db/objetos-entregues.txt) linhas"
