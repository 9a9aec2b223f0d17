#pragma once
// A folder of this user alone under a shared one ($TMPDIR): what the programs write there (the
// engine's lock files, reports printed without a window) cannot be redirected by another local
// user through a link planted at its name or inside it.

#include <QString>

#include <functional>
#include <optional>
#include <sys/types.h>

struct stat;

// Creates dir 0700 when missing. An existing one must be a real folder (not a link) owned by this
// user; it is closed to everyone else if it was not, and then emptied of whatever this user's own
// programs did not make there (links, others' files, folders). False with the reason in *motivo,
// a Portuguese phrase to follow the folder's name ("pertence a outro usuário").
bool PreparaPastaPrivada(const QString& dir, QString* motivo);

// The same judgement made on the folder already open: closed to others (and emptied of what they
// planted) when it was open to them; false with the reason when it is not this user's or not
// writable by them.
bool PreparaPastaAberta(int fd, QString* motivo);

// A private folder under a shared one ($TMPDIR), judged whole and opened once: the folder above it
// walked from the root as PrimeiraPastaAberta walks (sticky passes), the folder itself made (0700)
// and opened from its parent's handle without following a link, then judged on that handle as
// PreparaPastaPrivada judges. The open folder (the caller closes it) and its real path in *real,
// which no other user can swap; or -1, with *acima naming a folder on the way another user may
// rename in (*motivo the phrase about it), or *acima empty and *motivo saying what is at the name.
int AbrePastaPrivada(const QString& dir, QString* motivo, QString* acima, QString* real = nullptr);

// The walk of AbrePastaPrivada without its judgement of the folder itself (made when `cria`):
// the folder opened, or -1 as there. What the folder is (its owner, mode, entries), the caller
// judges on the handle.
int AbrePastaPeloCaminho(const QString& pasta, bool cria, QString* motivo, QString* acima, QString* real,
                         std::optional<uid_t> servidor);

// Each entry of the open folder but "." and "..", looked at without following a link (fstatat on the
// folder's handle); st is null for one that could not be looked at. f returns false to stop. False
// when the folder could not be read.
bool ParaCadaEntrada(int pasta, const std::function<bool(const char* nome, const struct stat* st)>& f);

// Removes the folder `nome` of the open folder `pai`, with all it holds, when it is this user's
// (checked on the folder once open, without following a link at the name). Nothing inside is
// followed: a link is removed as a link. False when it is not this user's folder or something in
// it could not be removed.
bool RemovePastaPropria(int pai, const QByteArray& nome);

// The account the database server of this machine runs as (firebird), when there is one: it holds
// every database it serves, and its folders may lie on the paths the programs use.
std::optional<uid_t> ContaDoServidor();
// That account's own group (firebird), whose members the administrator lets write the server's folders.
std::optional<gid_t> GrupoDoServidor();

// The login of a folder's owner, or the number when the system knows no such user.
QString DonoDaPasta(unsigned uid);
// "pertence a outro usuário (maria)"
QString MotivoPastaAlheia(unsigned uid);
// What lies at a name a program writes beside a database, when it is not a plain file of this user
// with that one name (a phrase: "um link simbólico", "um arquivo de outro usuário (x)"): someone
// planted it, or it is not this user's own. Empty for such a file.
QString Plantado(const struct stat& st);

// Why another user could plant links in the folder of the database `banco`, or swap that folder
// for one of theirs (a Portuguese phrase to follow the folder's name: "pode ser gravada por todos
// os usuários", "pertence a outro usuário (x)"), empty when no user but this one or root may
// write there nor in any folder above it; *qual names the folder the phrase is about. `servidor`:
// the user of the server that holds the database, whose own folder it may be.
QString MotivoPastaDoBancoAberta(const QString& banco, std::optional<uid_t> servidor = std::nullopt, QString* qual = nullptr);

// The path judged whole, as ssh judges ~/.ssh: each folder from `desde` (the filesystem's root when
// `pasta` is not under it) down to `pasta`, opened from the one above without following a link and
// checked on its handle, must be this user's, root's or `servidor`'s, and writable by no other user
// (a sticky folder, as the temporary one, passes when what the path goes through in it is this
// user's or root's). The first that is not: a phrase as above, its name in *qual. Empty when the
// path is sound; *fdFinal then holds `pasta` opened (the caller closes it), for what is checked
// inside it to be checked there. `grupoServidor`: a folder of root's or `servidor`'s that only
// that group may write besides is the server's own too (its data folder).
QString PrimeiraPastaAberta(const QString& pasta, const QString& desde, QString* qual = nullptr,
                            std::optional<uid_t> servidor = std::nullopt, int* fdFinal = nullptr,
                            std::optional<gid_t> grupoServidor = std::nullopt);

// What the user can do about a private folder refused at `pasta`: only what they own at that name
// can they remove (the temporary folder is sticky), and `alternativa` (a clause: "defina
// FIREBIRD_LOCK com uma pasta sua.") they can always do. "remova-a ou <alternativa>", "só maria
// ou o administrador pode removê-la; <alternativa>", or the alternative alone.
QString ConselhoDaPastaRecusada(const QString& pasta, const QString& alternativa);

// Whether a connection's database name opens a file of this machine: a path (the embedded engine),
// or "servidor:caminho", "servidor/porta:caminho", "[endereço]:caminho" or "inet://servidor:porta/
// caminho" whose server is this machine (localhost, a loopback address, one of this machine's
// addresses or names, any port). The file's path in *arquivo; what comes before it in the name in
// *prefixo ("127.0.0.1/3050:", empty for a path), so that prefixo + path names it again.
bool ArquivoDestaMaquina(const QString& banco, QString* arquivo, QString* prefixo);

// Makes the folder, and each folder missing above it, for this user alone (0700 whatever the
// umask): a folder left open to a group would let its other users swap what the program puts
// there. What exists already is left as it is. False when the folder could not be made.
bool CriaPastasSoDoUsuario(const QString& pasta);

// The embedded database of a desktop installation, which the program and the Updater open by
// default: <user data folder>/Folha/folha.fdb (~/.local/share/Folha/folha.fdb).
QString CaminhoBancoPadrao();

// Why the program's own default database cannot be used (a Portuguese sentence naming the folder
// or the file, with what the user can do), empty when it can: its folder must be this user's and
// closed to every other, and the database, once there, a plain file of this user, not a link.
// Another user who could put a folder or a link there would get every row typed in their file.
// Every folder from the home down to the database is judged (PrimeiraPastaAberta), and the database
// looked at through its folder's handle; *real is then the path to open it by.
QString RecusaBancoPadrao(const QString& banco, QString* real = nullptr);
