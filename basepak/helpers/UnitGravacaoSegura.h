#pragma once
// Every file the program writes where the user points (statutory files, exports, reports saved or
// printed without a window) goes through here. The folder may be shared with other local users
// (a network share, /tmp): a link one of them planted at the name would make the program replace
// or create the file the link points to, with this user's rights. The name is never followed.

#include <QByteArray>
#include <QString>

// Why the name cannot be written, or empty: a link (even one pointing nowhere) or something that
// is not a plain file stands there ("O arquivo ... é um link ...").
QString RecusaArquivo(const QString& caminho);

// Writes the bytes whole or not at all: into a new file of a unique name in the same folder,
// renamed over the name once complete (a rename replaces the name itself, never what a link
// points to). A file that was there keeps its permissions (the clerk may have widened them); a new
// one is the user's alone (0600) whatever the umask. False with the reason in *erro (in
// Portuguese, naming the file); what was there is then as it was.
bool GravaArquivoSeguro(const QString& caminho, const QByteArray& conteudo, QString* erro);

// Writes the bytes to a new file of a unique name in this user's private folder of the program's
// outputs ($TMPDIR/folha-saida-<uid>): modelo names it with "XXXXXX" where the unique part goes
// ("Recibo-XXXXXX.pdf"). The file's path, or empty with the reason in *erro.
QString GravaArquivoTemporario(const QString& modelo, const QByteArray& conteudo, QString* erro);
