#!/usr/bin/env bash
# The tests' own sources: no case writes at a name of its choosing in the shared temporary folder
# (another user's link there would turn the write onto the developer's file), and a test program
# builds the programs its cases start; and the map of the code names only what the code has.
# Argument: the build folder of this run.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1
fail=0

# The temporary folder is reached only to make a folder or file of a new name there (QTemporaryDir,
# QTemporaryFile, as the support's private folders are made) or to look at it; every other use is
# a write at a fixed name.
while IFS= read -r linha; do
  echo "FALHOU: grava direto na pasta temporária: $linha"
  fail=1
done < <(grep -rnE 'QDir::tempPath\(\)|QDir::temp\(\)|temp_directory_path' tests \
           --include='*.cpp' --include='*.h' \
         | grep -vE 'QTemporaryDir|QTemporaryFile|QFileInfo\(QDir::tempPath\(\)\)')

# A program a case starts from the build folder (buildpaths::binDir(u"/folha"), or its name beside
# buildpaths::binDir(u"/")) is among what its test program's build brings up to date.
for pasta in tests/*/*/; do
  pasta=${pasta%/}
  case "$pasta" in tests/*/support|tests/support/*|tests/scripts/*) continue ;; esac
  fontes=$(find "$pasta" -name '*.cpp')
  [ -n "$fontes" ] || continue
  alvo=tst_$(sed 's|^tests/||; s|/|_|g' <<<"$pasta")
  entradas=$(ninja -C "$build" -t inputs "$alvo" 2>/dev/null)
  for programa in folha Updater; do
    # shellcheck disable=SC2086
    if grep -lq 'buildpaths::binDir' $fontes && grep -Eq "\"/?$programa\"" $(grep -l 'buildpaths::binDir' $fontes); then
      if ! grep -qx "bin/$programa" <<<"$entradas"; then
        echo "FALHOU: $alvo inicia bin/$programa, mas o seu build não o constrói"
        fail=1
      fi
    fi
  done
done

# docs/architecture.md names only what the code has: each path (a file or folder, whole or from
# a package's folder down) and each name of code in backticks is found in the sources.
pastas="basepak calcpak common comppak db hostapp InstallApps regpak reppak scripts vclpak xchgpak bench tests cmake docs .ci"
arquivos=$(find $pastas CMakeLists.txt README.md 2>/dev/null)
palavras=$( (grep -rohE '[A-Za-z_~][A-Za-z0-9_]*' $pastas CMakeLists.txt --include='*.cpp' --include='*.h' \
              --include='*.sql' --include='*.sh' --include='*.cmake' --include='CMakeLists.txt' --include='*.in' \
              --include='*.mjs' --include='run'
            sed 's|^.*/||; s|\.[^.]*$||' <<<"$arquivos") | sort -u)
citados=$(grep -o '`[^`]*`' docs/architecture.md | tr -d '`' | sort -u)
while IFS= read -r nome; do
  case "$nome" in *' '*|*'<'*|*'*'*|_*|'') continue ;; esac
  if [[ "$nome" == */* || "$nome" =~ \.[a-z0-9]+$ ]]; then
    grep -qE "(^|/)$(sed 's/[.[\]*^$+?(){}|\\]/\\&/g' <<<"${nome%/}")$" <<<"$arquivos" \
      || { echo "FALHOU: docs/architecture.md cita $nome, que o código não tem"; fail=1; }
  fi
done <<<"$citados"
while IFS= read -r parte; do
  [ -n "$parte" ] && { echo "FALHOU: docs/architecture.md cita $parte, que o código não tem"; fail=1; }
done < <(sed 's/()$//' <<<"$citados" | grep -E '^[A-Za-z][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)*$' \
           | sed 's/::/\n/g' | sort -u | comm -23 - <(cat <<<"$palavras"))
exit $fail
