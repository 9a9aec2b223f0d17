#!/usr/bin/env bash
# base-de-versao.sh <n> <out.fdb> <folha-mkdb>: the database of the n-th release of db/versoes.txt
# (1: the oldest), complete, built from the scripts its commit kept and holding in VERSAO what that
# commit's build wrote (the bare program number before the structure's release named its scripts):
# an office's database of that release, as the Updater's tests and benchmarks upgrade it.
set -euo pipefail
n=$1 saida=$2 mkdb=$3
cd "$(dirname "$0")/.."
commit=$( (grep '^# [0-9a-f]\{7,\}$' db/versoes.txt || true) | sed -n "${n}p" | cut -c3-)
versao=$( (grep -v '^#' db/versoes.txt || true) | sed -n "${n}p")
if [ -z "$commit" ] && [ "$n" = 1 ]; then
  # the history not written yet: the oldest is the first commit whose structure kept its release
  commit=$(git log --reverse --format=%H -- db/schema/000_versao.sql | head -1)
  versao=x
fi
[ -n "$commit" ] && [ -n "$versao" ] || { echo "db/versoes.txt: sem a versao $n" >&2; exit 1; }
if ! git cat-file -e "$commit:cmake/SchemaRelease.cmake" 2>/dev/null; then
  versao=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(Folha VERSION \([0-9.]*\).*/\1/p')
fi
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
git archive "$commit" db | tar -x -C "$pasta"
rm -f "$saida"
"$mkdb" --scripts "$pasta/db" --versao "$versao" "$pasta/base.fdb" >/dev/null
mv "$pasta/base.fdb" "$saida"
