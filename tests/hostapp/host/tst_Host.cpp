// The host program as a user starts it: it loads the packages beside it, lists their forms and
// refuses, with a clear message and no crash, what it cannot open.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "support/TestDatabase.h"

namespace {

struct Saida {
    int codigo = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

Saida executa(const QStringList& argumentos)
{
    QProcess p;
    p.setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
    p.setArguments(argumentos);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    Saida s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.codigo = p.exitCode();
    s.status = p.exitStatus();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

TEST(Host, ListsTheFormsTheLoadedPackagesRegistered)
{
    const Saida s = executa({QStringLiteral("--list-forms")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 0) << qPrintable(s.err);
    const QStringList nomes = s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(nomes.contains(QStringLiteral("TfrmCidadesCon")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("TfrmCidadesCad")));
    QStringList ordenados = nomes;
    ordenados.sort();
    EXPECT_EQ(nomes, ordenados);
}

TEST(Host, UnknownFormNameIsRefusedCleanly)
{
    const Saida s = executa({QStringLiteral("--open"), QStringLiteral("TfrmNaoExiste")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Formulário não registrado: TfrmNaoExiste"))) << qPrintable(s.err);
}

TEST(Host, MissingDatabaseIsRefusedCleanly)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("nao-existe.fdb"));
    const Saida s = executa({QStringLiteral("--database"), caminho, QStringLiteral("--open"),
                             QStringLiteral("TfrmCidadesCon")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Banco de dados não encontrado: ") + caminho)) << qPrintable(s.err);
}

TEST(Host, UnreadableDatabaseIsRefusedCleanly)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("lixo.fdb"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    const Saida s = executa({QStringLiteral("--database"), caminho, QStringLiteral("--open"),
                             QStringLiteral("TfrmCidadesCon")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não foi possível abrir o banco de dados"))) << qPrintable(s.err);
}

TEST(Host, OpensAFormByNameOnADatabaseAndClosesOnSigterm)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    const QString caminho = banco.filePath();
    banco.db().close();  // the host opens the file in its own process

    QProcess p;
    p.setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
    p.setArguments({QStringLiteral("--database"), caminho, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // Still running after a while: the form is open on the database (a refusal exits at once).
    EXPECT_FALSE(p.waitForFinished(3000)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
}

}  // namespace
