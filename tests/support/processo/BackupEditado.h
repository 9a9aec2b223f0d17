#pragma once
// A database file as another user makes one to hand over: backed up, a byte of the backup changed,
// and restored. The backup carries each trigger's system flag as given and a restore writes it back
// as read, which no statement of the engine's can do.

#include <QByteArray>
#include <QString>

namespace testsupport {

// Backs `banco` up with gbak as `usuario`/`senha` (an address the engine opens: a path, or
// "host/port:path"), sets the system flag of the trigger named `gatilho` (flag 0 in the backup) to
// `flag` and active (made inactive, it cannot fire while the file is made: a restore over a file
// attaches to it first), and restores it into `destino` (replacing it when it exists) as the Updater restores
// (`gatilho` empty: nothing changed). Empty when done, else why not.
QString RestauraComFlagDeSistema(const QString& banco, const QString& destino, const QByteArray& gatilho, int flag,
                                 const QString& usuario = QStringLiteral("SYSDBA"), const QString& senha = QString());

// Backs `banco` up, writes `para` over the one place the backup holds `de` (the same length: the text
// of a stored source, say, which the engine never compiles from) and restores it into `destino` as
// RestauraComFlagDeSistema does. Empty when done, else why not.
QString RestauraComTextoTrocado(const QString& banco, const QString& destino, const QByteArray& de, const QByteArray& para,
                                const QString& usuario = QStringLiteral("SYSDBA"), const QString& senha = QString());

}  // namespace testsupport
