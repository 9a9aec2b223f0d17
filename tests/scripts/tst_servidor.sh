#!/usr/bin/env bash
# The README's "Two clerks on a server", line by line, on the tests' server (FB_TEST_SERVER and
# FB_TEST_PASSWORD, TMPDIR its data folder, as scripts/test.sh sets them): the database given to
# the server's user, a login per clerk with the role, and both clerks' programs on it at once.
# What the lines name on an office's machine is this run's own: the server and its SYSDBA password,
# its data folder and user, the new database the first start makes, the program the start script
# builds, the logins (names of this test's alone) and their passwords.
# Arguments: the build folder, a new installation's database.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$1
banco_novo=$2
if [ -z "${FB_TEST_SERVER:-}" ] || [ -z "${FB_TEST_PASSWORD:-}" ]; then
  echo "sem servidor de testes (FB_TEST_SERVER, FB_TEST_PASSWORD): nada a seguir"
  exit 77
fi
fail=0
check() { if ! eval "$2"; then echo "FALHOU: $1"; fail=1; fi; }

linhas=$(awk '/^## Two clerks on a server$/ { dentro = 1; next } /^## / { dentro = 0 } dentro' README.md \
  | sed -n 's/^       //p')
restricao=$(grep 'DatabaseAccess' <<<"$linhas")
copia=$(grep '^sudo install ' <<<"$linhas")
isql=$(grep 'isql-fb' <<<"$linhas")
sql=$(sed -n '/isql-fb/,/^QUIT;$/p' <<<"$linhas" | tail -n +2)
inicio=$(grep 'scripts/run.sh' <<<"$linhas")
copia_de_seguranca=$(grep 'gbak -b ' <<<"$linhas")
for parte in restricao copia isql sql inicio copia_de_seguranca; do
  if [ -z "${!parte}" ]; then echo "FALHOU: o README não tem a linha de $parte"; exit 1; fi
done
for login in ANA BRUNO; do
  check "o README cria $login com o papel" \
    'grep -q "^CREATE USER $login PASSWORD " <<<"$sql" && grep -q "^GRANT FOLHA_USUARIO TO $login;$" <<<"$sql"'
done

# The server's user owns its data folder (scripts/fbserver.sh gives it the folder).
dono=$(stat -c %U "$TMPDIR")
grupo=$(stat -c %G "$TMPDIR")
privada=$(mktemp -d)
dados=$(mktemp -d "$TMPDIR/folha-leiame.XXXXXX")
[ "$(id -u)" = 0 ] && chown "$dono:$grupo" "$dados"
senha_ana=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
senha_bruno=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && printf 'ISC_USER=sysdba\nISC_PASSWORD=%s\n' "$FB_TEST_PASSWORD" >"$privada/SYSDBA.password")

# A line of the README as it runs here.
segue() {
  sed -e 's/\(^\|&& \)sudo /\1/' -e "s/-o firebird -g firebird/-o $dono -g $grupo/" \
    -e "s|~/.local/share/Folha/folha.fdb|$banco_novo|" -e "s|/var/lib/firebird/3.0/data|$dados|g" \
    -e "s|/etc/firebird/3.0/SYSDBA.password|$privada/SYSDBA.password|" \
    -e "s|/etc/firebird/3.0/firebird.conf|$privada/firebird.conf|" \
    -e "s|localhost:|$FB_TEST_SERVER:|" -e "s|servidor/3050:|$FB_TEST_SERVER:|" \
    -e "s|^bash scripts/run.sh|$build/bin/folha|" -e "s|folha\.fbk|$privada/folha.fbk|g" \
    -e 's/\bANA\b/ANA_LEIAME/g' -e 's/\bBRUNO\b/BRUNO_LEIAME/g' \
    -e "s/'senha-da-ana'/'$senha_ana'/" -e "s/'senha-do-bruno'/'$senha_bruno'/" <<<"$1"
}

# SYSDBA on the database, as the README's isql line starts it; its output alone.
como_sysdba() {
  (export ISC_USER=SYSDBA ISC_PASSWORD=$FB_TEST_PASSWORD; isql-fb -q "$FB_TEST_SERVER:$dados/folha.fdb") 2>&1
}

fora=
pids=()
fim() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  como_sysdba <<<"DROP USER ANA_LEIAME; DROP USER BRUNO_LEIAME; COMMIT;" >/dev/null
  rm -rf "$privada" "$dados" ${fora:+"$fora"}
}
trap fim EXIT
[ -e "$banco_novo" ] || { echo "FALHOU: sem o banco novo $banco_novo"; exit 1; }

# The server's restriction to its data folder: the README's line on a copy of the package's
# configuration (as it ships, the line commented out) leaves one such line, naming that folder; the
# tests' server keeps the same (scripts/fbserver.sh), and refuses a database outside its folder
# that its user could read.
if [ -f /etc/firebird/3.0/firebird.conf ]; then
  cp /etc/firebird/3.0/firebird.conf "$privada/firebird.conf"
else
  printf '# DatabaseAccess = Full\n#DatabaseAccess = Full\n' >"$privada/firebird.conf"
fi
eval "$(segue "$restricao")"
ativas=$(grep -v '^[[:space:]]*#' "$privada/firebird.conf" | grep 'DatabaseAccess')
check "a linha da restrição deixa uma só DatabaseAccess, a da pasta de dados: $ativas" \
  '[ "$ativas" = "DatabaseAccess = Restrict $dados" ]'
fora=$(mktemp -d /tmp/folha-leiame-fora.XXXXXX)
cp "$banco_novo" "$fora/folha.fdb"
chmod 755 "$fora"; chmod 644 "$fora/folha.fdb"
[ "$(id -u)" = 0 ] && chown -R "$dono:$grupo" "$fora"
saida=$( (export ISC_USER=SYSDBA ISC_PASSWORD=$FB_TEST_PASSWORD; isql-fb -q "$FB_TEST_SERVER:$fora/folha.fdb") <<<'SELECT 1 FROM RDB$DATABASE;' 2>&1)
rm -rf "$fora"; fora=
check "o servidor recusa um banco fora da sua pasta de dados: $saida" 'grep -q "not allowed by server configuration" <<<"$saida"'

eval "$(segue "$copia")"
check "o banco no servidor é do usuário do servidor ($dono), 0600: $(stat -c '%U %a' "$dados/folha.fdb" 2>&1)" \
  '[ "$(stat -c "%U %a" "$dados/folha.fdb")" = "$dono 600" ]'

# Logins a run stopped half way may have left.
como_sysdba <<<"DROP USER ANA_LEIAME; DROP USER BRUNO_LEIAME; COMMIT;" >/dev/null
saida=$(eval "$(segue "$isql")" <<<"$(segue "$sql")" 2>&1)
check "as linhas do isql correm sem erro: $saida" '[ -z "$saida" ]'

# Both clerks at once, each with a login of their own and the password the program takes.
for login in ANA BRUNO; do
  senha=senha_${login,,}
  linha=$(segue "${inicio/--user ANA/--user $login}")
  mkdir -m 700 "$privada/$login" "$privada/$login/runtime"
  (export FOLHA_DB_PASSWORD=${!senha} QT_QPA_PLATFORM=offscreen TMPDIR=$privada/$login \
     XDG_CONFIG_HOME=$privada/$login/config XDG_DATA_HOME=$privada/$login/data XDG_RUNTIME_DIR=$privada/$login/runtime
   eval "exec $linha" >"$privada/$login.out" 2>&1) &
  pids+=($!)
done

# Each program on the database under its login and the role, idle in its window: up to two minutes.
prontos() {
  local sessoes pid
  sessoes=$(como_sysdba <<<"SELECT TRIM(MON\$USER) || ':' || TRIM(MON\$ROLE) FROM MON\$ATTACHMENTS;")
  grep -q 'ANA_LEIAME:FOLHA_USUARIO' <<<"$sessoes" && grep -q 'BRUNO_LEIAME:FOLHA_USUARIO' <<<"$sessoes" || return 1
  for pid in "${pids[@]}"; do ocioso "$pid" || return 1; done
}
# The program's main thread waits in its event loop (poll, ppoll), with nothing left to do.
ocioso() {
  local chamada
  grep -q poll "/proc/$1/wchan" 2>/dev/null && return 0
  read -r chamada _ <"/proc/$1/syscall" 2>/dev/null
  [ "$chamada" = 7 ] || [ "$chamada" = 271 ]
}
ok=
for _ in $(seq 1 240); do
  if prontos; then ok=1; break; fi
  for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null || break 2; done
  sleep 0.5
done
check "os dois escriturários trabalham no servidor ao mesmo tempo" '[ -n "$ok" ]'

# The backup while they work: a file of this user's alone, which brings the database back whole.
saida=$(eval "$(segue "$copia_de_seguranca")" 2>&1)
rc=$?
check "a linha da cópia de segurança corre sem erro (deu $rc): $saida" '[ "$rc" -eq 0 ] && [ -z "$saida" ]'
check "a cópia é do usuário, 0600: $(stat -c '%U %a' "$privada/folha.fbk" 2>&1)" \
  '[ "$(stat -c "%U %a" "$privada/folha.fbk")" = "$(id -un) 600" ]'
contagem='SELECT COUNT(*) FROM RDB$RELATIONS; SELECT COUNT(*) FROM FP_EVENTOS;'
saida=$( (export ISC_USER=SYSDBA ISC_PASSWORD=$FB_TEST_PASSWORD
          gbak -c "$privada/folha.fbk" "$FB_TEST_SERVER:$dados/restaurada.fdb") 2>&1)
check "a cópia volta com gbak -c: $saida" '[ -z "$saida" ]'
restaurada=$( (export ISC_USER=SYSDBA ISC_PASSWORD=$FB_TEST_PASSWORD; isql-fb -q "$FB_TEST_SERVER:$dados/restaurada.fdb") <<<"$contagem" 2>&1)
original=$(como_sysdba <<<"$contagem")
check "a cópia tem o banco inteiro: $restaurada / $original" '[ "$restaurada" = "$original" ] && grep -q "[1-9]" <<<"$original"'
# A backup that fails (the server stopped: nothing answers on its address) leaves the last good one
# byte for byte, and nothing half written beside it.
antes=$(sha256sum <"$privada/folha.fbk")
parado=$(segue "$copia_de_seguranca" | sed "s|$FB_TEST_SERVER:|127.0.0.1/1:|")
saida=$(eval "$parado" 2>&1)
rc=$?
check "a cópia com o servidor parado termina com erro (deu $rc): $saida" '[ "$rc" -ne 0 ]'
check "a cópia anterior fica byte a byte" '[ "$(sha256sum <"$privada/folha.fbk")" = "$antes" ]'
check "nada fica da cópia que falhou: $(ls "$privada")" '[ ! -e "$privada/folha.fbk.nova" ]'
# What a program says on stderr is a message box it showed; the offscreen platform's own line aside.
for login in ANA BRUNO; do
  disse=$(grep -vxF 'This plugin does not support propagateSizeHints()' "$privada/$login.out")
  check "o programa de $login não disse nada: $disse" '[ -z "$disse" ]'
done

# The session's end: each program closes in order.
for i in "${!pids[@]}"; do
  kill -TERM "${pids[$i]}" 2>/dev/null
  for _ in $(seq 1 300); do kill -0 "${pids[$i]}" 2>/dev/null || break; sleep 0.1; done
  # on the server alone, with a lock folder of its own: a program still there is ended by force
  kill -0 "${pids[$i]}" 2>/dev/null && kill -KILL "${pids[$i]}"
  wait "${pids[$i]}"
  rc=$?
  check "o programa $i termina com 0 no SIGTERM (deu $rc)" '[ "$rc" -eq 0 ]'
done
exit $fail
