#include "BackupEditado.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace testsupport {

namespace {

// gbak with a login; empty when it ended well, else what it said.
QString gbak(const QStringList& args, const QString& usuario, const QString& senha)
{
    QProcess p;
    QStringList todos{QStringLiteral("-user"), usuario};
    if (!senha.isEmpty())
        todos << QStringLiteral("-password") << senha;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("FOLHA_GBAK", QStringLiteral("gbak")), todos + args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(5000);
        return QStringLiteral("gbak did not end: ") + args.join(u' ');
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAll());
    return {};
}

// Backs `banco` up, lets `edita` change the backup's bytes (empty: done, else why not) and restores
// it into `destino` as the Updater restores.
QString restauraEditado(const QString& banco, const QString& destino, const std::function<QString(QByteArray&)>& edita,
                        const QString& usuario, const QString& senha)
{
    QTemporaryDir pasta;
    const QString copia = pasta.filePath(QStringLiteral("editado.fbk"));
    // the file's own triggers on connecting never run here, as in any program of the system
    if (QString erro = gbak({QStringLiteral("-b"), QStringLiteral("-nodbtriggers"), banco, copia}, usuario, senha); !erro.isEmpty())
        return erro;
    QFile f(copia);
    if (!f.open(QIODevice::ReadWrite))
        return f.errorString();
    QByteArray bytes = f.readAll();
    if (QString erro = edita(bytes); !erro.isEmpty())
        return erro;
    if (!f.seek(0) || f.write(bytes) != bytes.size())
        return f.errorString();
    f.close();
    const bool substitui = QFile::exists(destino) || destino.contains(u':');
    return gbak({substitui ? QStringLiteral("-rep") : QStringLiteral("-c"), QStringLiteral("-mo"), QStringLiteral("read_write"),
                 QStringLiteral("-o"), copia, destino},
                usuario, senha);
}

}  // namespace

QString RestauraComFlagDeSistema(const QString& banco, const QString& destino, const QByteArray& gatilho, int flag,
                                 const QString& usuario, const QString& senha)
{
    return restauraEditado(
        banco, destino,
        [&](QByteArray& bytes) -> QString {
            if (gatilho.isEmpty())
                return {};
            // The trigger's record: its name (attribute 4, a byte of length, the name), then among its
            // attributes the system flag (8) and the inactive flag (9), four bytes each.
            QByteArray nome;
            nome.append(char(4)).append(char(gatilho.size())).append(gatilho);
            const qsizetype registro = bytes.indexOf(nome);
            if (registro < 0)
                return QStringLiteral("no trigger ") + QString::fromLatin1(gatilho) + QStringLiteral(" in the backup");
            const qsizetype sistema = bytes.indexOf(QByteArray("\x08\x04\x00\x00\x00\x00\x09\x04", 8), registro);
            if (sistema < 0)
                return QStringLiteral("no system flag for ") + QString::fromLatin1(gatilho) + QStringLiteral(" in the backup");
            bytes[sistema + 2] = char(flag);
            for (int i = 8; i < 12; ++i)
                bytes[sistema + i] = 0;  // active: one made inactive never fired while the file was made
            return {};
        },
        usuario, senha);
}

QString RestauraComTextoTrocado(const QString& banco, const QString& destino, const QByteArray& de, const QByteArray& para,
                                const QString& usuario, const QString& senha)
{
    return restauraEditado(
        banco, destino,
        [&](QByteArray& bytes) -> QString {
            if (de.size() != para.size())
                return QStringLiteral("the texts differ in length");
            const qsizetype onde = bytes.indexOf(de);
            if (onde < 0 || bytes.indexOf(de, onde + 1) >= 0)
                return QStringLiteral("the text is not once in the backup: ") + QString::fromLatin1(de);
            bytes.replace(onde, de.size(), para);
            return {};
        },
        usuario, senha);
}

}  // namespace testsupport
