#!/usr/bin/env bash
# scripts/run.sh as a new user meets it: without a display it says so before installing or
# building anything, what it builds is the program and its packages, no test or benchmark, the
# README's ctest right after it runs what it can and passes, and a second build with nothing
# changed builds nothing.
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

# The README's line right after run.sh, `ctest --test-dir build`, in a build folder where only the
# program was built (configured anew here: nothing else of it is built): the scripts' tests alone,
# no "Not Run" for the test programs not built, exit 0. This test's own run stands for its line
# (run again from here it would start itself). A test program once built is listed by its cases.
leiame=$(sed -n 's/^\(ctest --test-dir build\)` .*$/\1/p; s/^.*`\(ctest --test-dir build\)`.*$/\1/p' README.md | head -1)
check "o README diz o que faz o ctest logo depois do run.sh" '[ "$leiame" = "ctest --test-dir build" ]'
novo=$(mktemp -d)
cmake -S . -B "$novo/build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >"$novo/cmake.log" 2>&1
check "o build novo se configura: $(tail -5 "$novo/cmake.log")" '[ -e "$novo/build/CTestTestfile.cmake" ]'
lista=$(cd "$novo" && ${leiame/ctest/ctest -N} 2>&1)
rc=$?
testes=$(sed -n 's/^ *Test *#[0-9]*: //p' <<<"$lista" | sort | tr '\n' ' ')
check "ctest -N lista só os testes dos scripts (listou: $testes)" \
  '[ "$rc" -eq 0 ] && [ "$testes" = "tst_scripts_fontes tst_scripts_run tst_scripts_servidor " ]'
check "ctest -N não procura programa que falta: $lista" '! grep -q "Could not find executable" <<<"$lista"'
saida=$(cd "$novo" && env -u FB_TEST_SERVER -u FB_TEST_PASSWORD ${leiame} -E '^tst_scripts_run$' 2>&1)
rc=$?
check "ctest roda os outros testes dos scripts e termina com 0 (deu $rc): $saida" \
  '[ "$rc" -eq 0 ] && grep -q "100% tests passed, 0 tests failed out of 2" <<<"$saida" && ! grep -q "Not Run" <<<"$saida"'
# a test program built is listed by its cases, as the README's next lines use it
programa=$(ls "$build"/bin/tst_common_processos "$build"/bin/tst_* 2>/dev/null | head -1)
if [ -n "$programa" ]; then
  ln -s "$programa" "$novo/build/bin/$(basename "$programa")"
  casos=$(cd "$novo" && QT_QPA_PLATFORM=offscreen ${leiame/ctest/ctest -N -L case} 2>&1 | grep -c "Test *#.*: $(basename "$programa")\.")
  check "um programa construído é listado pelos seus casos ($(basename "$programa"): $casos)" '[ "$casos" -gt 0 ]'
fi
rm -rf "$novo"

# The README's line that brings the program's embedded database up to the release: the Updater's
# mode M, which names that database as the program does, and says so in Portuguese.
atualiza=$(sed -n 's/^    \(bash scripts\/build.sh Updater && build\/bin\/Updater M 0\)$/\1/p' README.md)
check "o README dá a linha do Atualizador no banco embutido" '[ -n "$atualiza" ]'
if [ -x "$build/bin/Updater" ]; then
  ajuda=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=/home/escritorio XDG_DATA_HOME= "$build/bin/Updater" --help 2>&1)
  check "o Atualizador explica o modo M no banco do programa: $ajuda" \
    'grep -q "^  M  o banco de dados embutido deste computador, sem servidor" <<<"$ajuda" && grep -qF "(/home/escritorio/.local/share/Folha/folha.fdb)" <<<"$ajuda"'
fi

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
