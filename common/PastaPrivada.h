#pragma once
// A folder of this user alone under a shared one ($TMPDIR): what the programs write there (the
// engine's lock files, reports printed without a window) cannot be redirected by another local
// user through a link planted at its name or inside it.

#include <QString>

// Creates dir 0700 when missing. An existing one must be a real folder (not a link) owned by this
// user; it is closed to everyone else if it was not, and then emptied of whatever this user's own
// programs did not make there (links, others' files, folders). False with the reason in *motivo,
// a Portuguese phrase to follow the folder's name ("pertence a outro usuário").
bool PreparaPastaPrivada(const QString& dir, QString* motivo);

// The login of a folder's owner, or the number when the system knows no such user.
QString DonoDaPasta(unsigned uid);
// "pertence a outro usuário (maria)"
QString MotivoPastaAlheia(unsigned uid);
