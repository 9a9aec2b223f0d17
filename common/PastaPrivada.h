#pragma once
// A folder of this user alone under a shared one ($TMPDIR): what the programs write there (the
// engine's lock files, reports printed without a window) cannot be redirected by another local
// user through a link planted at its name or inside it.

#include <QString>

#include <optional>
#include <sys/types.h>

struct stat;

// Creates dir 0700 when missing. An existing one must be a real folder (not a link) owned by this
// user; it is closed to everyone else if it was not, and then emptied of whatever this user's own
// programs did not make there (links, others' files, folders). False with the reason in *motivo,
// a Portuguese phrase to follow the folder's name ("pertence a outro usuário").
bool PreparaPastaPrivada(const QString& dir, QString* motivo);

// The login of a folder's owner, or the number when the system knows no such user.
QString DonoDaPasta(unsigned uid);
// "pertence a outro usuário (maria)"
QString MotivoPastaAlheia(unsigned uid);
// What lies at a name a program writes beside a database, when it is not a plain file of this user
// with that one name (a phrase: "um link simbólico", "um arquivo de outro usuário (x)"): someone
// planted it, or it is not this user's own. Empty for such a file.
QString Plantado(const struct stat& st);

// Why another user could plant links in the folder of the database `banco` (a Portuguese phrase to
// follow the folder's name: "pode ser gravada por todos os usuários", "pertence a outro usuário
// (x)"), empty when no user but this one or root may write there. `servidor`: the user of the
// server that holds the database, whose own folder it may be.
QString MotivoPastaDoBancoAberta(const QString& banco, std::optional<uid_t> servidor = std::nullopt);

// Makes the folder, and each folder missing above it, for this user alone (0700 whatever the
// umask): a folder left open to a group would let its other users swap what the program puts
// there. What exists already is left as it is. False when the folder could not be made.
bool CriaPastasSoDoUsuario(const QString& pasta);

// Why the program's own default database cannot be used (a Portuguese sentence naming the folder
// or the file, with what the user can do), empty when it can: its folder must be this user's and
// closed to every other, and the database, once there, a plain file of this user, not a link.
// Another user who could put a folder or a link there would get every row typed in their file.
QString RecusaBancoPadrao(const QString& banco);
