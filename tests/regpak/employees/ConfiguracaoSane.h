#pragma once
// The scanners the photo tests see: SANE's own "test" backend, configured in a folder of the test.

#include <QFile>
#include <QTemporaryDir>

// SANE reads its configuration from one folder, fixed for the process at its first use: dll.conf
// names the "test" backend when devices are wanted, and test.conf how many it shows.
class ConfiguracaoSane {
public:
    explicit ConfiguracaoSane(int dispositivos)
    {
        static QTemporaryDir pasta;
        qputenv("SANE_CONFIG_DIR", pasta.path().toLocal8Bit());
        escreve(pasta.filePath(QStringLiteral("dll.conf")), dispositivos > 0 ? "test\n" : "");
        escreve(pasta.filePath(QStringLiteral("test.conf")),
                QStringLiteral("number_of_devices %1\nmode Gray\nresolution 50.0\n").arg(dispositivos).toLatin1());
    }

private:
    static void escreve(const QString& nome, const QByteArray& texto)
    {
        QFile f(nome);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(texto);
    }
};
