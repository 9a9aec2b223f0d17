#pragma once
// The program's own files of this user (settings, the placement of the windows, selections handed
// between screens): in folders of theirs alone and files of theirs alone (0700 and 0600 whatever
// the umask), so that no other member of their group reads or rewrites them.

#include <QSettings>
#include <QString>

#include <memory>

// The user's settings of that name ("Folha", or "HOSTAPP" for the placement of the windows), as
// RegistroUsuario(). The folder and a missing file are made for this user alone first; a folder
// refused (RecusaPastaDeConfiguracao) leaves the defaults, kept by no file. A file that
// is not a plain one (a pipe) is not read: the settings are then the defaults, kept by no file, and
// the start of the program says why.
std::unique_ptr<QSettings> RegistroUsuario(const QString& aplicacao);

// Why a settings file cannot be read (a Portuguese sentence naming it), empty when it can: it is
// opened without waiting and must be a plain file.
QString RecusaArquivoDeConfiguracao(const QString& arquivo);

// The folder of this user's own files of the program, made for them alone whatever the umask; one
// of theirs an older release left open to the group is closed. Empty when it is refused
// (RecusaPastaDoPrograma): nothing is then read from it or written there.
QString PastaDoPrograma();

// Why the settings folder, or the folder of the program's files, cannot be used (a Portuguese
// sentence naming the folder and what the user can do), empty when it can: each is judged whole
// from the home down (no folder on the way another user may write) and must be this user's. The
// start of the program says it and ends; a refused folder is never read nor written.
QString RecusaPastaDeConfiguracao();
QString RecusaPastaDoPrograma();
