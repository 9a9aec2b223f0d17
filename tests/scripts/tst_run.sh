#!/usr/bin/env bash
# scripts/run.sh as a new user meets it: without a display it says so before installing or
# building anything, what it builds is the program and its packages, no test or benchmark, and a
# second build with nothing changed builds nothing.
# Argument: the build folder of this run.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1
fail=0
check() { if ! eval "$2"; then echo "FALHOU: $1"; fail=1; fi; }

fresh=$(mktemp -d)/build
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM FOLHA_BUILD_DIR="$fresh" bash scripts/run.sh 2>&1)
rc=$?
check "sem display, run.sh termina com 1 (deu $rc)" '[ "$rc" -eq 1 ]'
check "sem display, run.sh diz como iniciar: $out" 'grep -q "^Sem display: inicie sob xvfb-run ou numa sessão gráfica" <<<"$out"'
check "sem display, nada foi construído" '[ ! -e "$fresh" ]'
rm -rf "$(dirname "$fresh")"

target=$(sed -n 's/^bash scripts\/build.sh \([^ >]*\).*$/\1/p' scripts/run.sh)
check "run.sh constrói um alvo nomeado (achou '$target')" '[ -n "$target" ]'
commands=$(ninja -C "$build" -t commands $target 2>&1)
check "o alvo $target existe" '[ $? -eq 0 ] && grep -q "bin/folha" <<<"$commands"'
for pkg in regpak calcpak reppak xchgpak; do
  check "o alvo $target constrói o pacote $pkg" 'grep -q "lib$pkg.so" <<<"$commands"'
done
check "o alvo $target não constrói testes nem benchmarks" '! grep -E -q "bin/(tst_|bench_)|/tests/|/bench/" <<<"$commands"'

# The builds below run in the developer's own build folder: configured with the type it has, so a
# folder configured Release by hand stays Release, and the touched source gets its time back.
tipo=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
fonte=hostapp/main.cpp
marca=$(mktemp -d)
touch -r "$fonte" "$marca/hora"
devolve() { if [ -e "$marca/hora" ]; then touch -r "$marca/hora" "$fonte"; rm -rf "$marca"; fi; }
trap devolve EXIT

# A second start with nothing changed builds nothing: configuring again rewrites no file the build
# reads (two resource lists of one name made every start run rcc and relink the packages). Counted
# on the real build of run.sh, run twice: a dry run stops at the check of the globbed folders, which
# is always due, and would see nothing behind it. Only the derivation of the database structure's
# release runs at every build (and writes its header only when it changed).
passos() {
  FOLHA_BUILD_DIR="$build" FOLHA_BUILD_TYPE="$tipo" bash scripts/build.sh $target 2>&1 | grep -E '^\[[0-9]+/[0-9]+\]' \
    | grep -v -e 'Re-checking globbed directories' -e 'Deriving the release of the database structure'
}
passos >/dev/null
pending=$(passos)
check "com nada mudado, o segundo build.sh não constrói nada; construiu: $pending" '[ -z "$pending" ]'
# the count sees what a build does: a source touched is compiled again and the program linked
hora=$(stat -c %y "$fonte")
touch "$fonte"
tocado=$(passos)
check "com $fonte tocado, o build.sh o compila de novo; construiu: $tocado" 'grep -q "main.cpp" <<<"$tocado" && grep -q "bin/folha" <<<"$tocado"'
devolve
check "$fonte volta à hora que tinha ($hora; está com $(stat -c %y "$fonte"))" '[ "$(stat -c %y "$fonte")" = "$hora" ]'
check "a pasta de build continua com o tipo que tinha ('$tipo')" \
  '[ "$(sed -n "s/^CMAKE_BUILD_TYPE:[A-Z]*=//p" "$build/CMakeCache.txt")" = "$tipo" ]'
resto=$(passos)
check "com a hora devolvida, nada fica por construir; construiu: $resto" '[ -z "$resto" ]'
exit $fail
