// The embedded engine's lock folder, shared by every program of a user: a host ended during its
// first start (as an office's session end ends it) leaves it usable by the others, and a host
// whose folder a killed process left held says so in words instead of freezing.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <random>

#include "CaminhosDaBuild.h"
#include "PrimeiroAnexo.h"

#include "support/TestDatabase.h"
#include "support/processo/ProcessoDeTeste.h"

namespace {

// The host on the offscreen platform, on the given lock folder; its default database (a first
// start) under `dados` when given.
QProcessEnvironment ambiente(const QString& travas, const QString& dados = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
    if (!dados.isEmpty())
        env.insert(QStringLiteral("XDG_DATA_HOME"), dados);
    return env;
}

// A host that keeps a form open on `banco`: the attachment that stays open on the lock folder.
class HostAberto {
public:
    HostAberto(const QString& banco, const QString& travas)
    {
        m_p.setProgram(buildpaths::binDir(u"/folha"));
        m_p.setArguments({QStringLiteral("--database"), banco, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        m_p.setProcessEnvironment(ambiente(travas));
        m_p.start();
    }
    ~HostAberto()
    {
        // A second SIGTERM ends a shutdown that hangs (on a held folder). Its folder is this
        // test's alone: past that, nothing else is on the folder a kill could leave held.
        for (int vez = 0; vez < 2 && m_p.state() != QProcess::NotRunning; ++vez) {
            m_p.terminate();
            m_p.waitForFinished(8000);
        }
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    // Running after a while: the form is open on the database (a refusal exits at once).
    bool aberto() { return m_p.waitForStarted() && !m_p.waitForFinished(2000); }
    QString erros() { return QString::fromUtf8(m_p.readAllStandardError()); }

private:
    QProcess m_p;
};

// An attachment of another program (isql) to `banco` on that lock folder: false when it did not
// come back within the bound a program gives its first attachment.
bool anexoVolta(const QString& banco, const QString& travas, QString* saida)
{
    QProcess isql;
    isql.setProcessEnvironment(ambiente(travas));
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco});
    isql.write("SELECT 'VOLTOU' FROM RDB$DATABASE;\n");
    isql.closeWriteChannel();
    const bool voltou = isql.waitForFinished(int(std::chrono::milliseconds(PrazoPrimeiroAnexo).count()));
    if (!voltou) {
        isql.kill();  // on this test's folder alone, already held
        isql.waitForFinished(5000);
    }
    *saida = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    return voltou && saida->contains(QStringLiteral("VOLTOU"));
}

// A lock folder of the test's own, and two databases closed for the programs to open on it: one
// kept open by a program, the other for an attachment that must still come back.
struct PastaEDoisBancos {
    QTemporaryDir travas;
    testsupport::TestDatabase aberto{testsupport::TestDatabase::Mode::EmbeddedOnly};
    testsupport::TestDatabase outro{testsupport::TestDatabase::Mode::EmbeddedOnly};
    PastaEDoisBancos()
    {
        aberto.db().close();
        outro.db().close();
    }
};

TEST(TravasDoMotor, FirstStartsEndedBySigtermAtRandomMomentsLeaveTheLockFolderUsable)
{
    // A few rounds keep the suite quick; FOLHA_RODADAS_PRIMEIRO_INICIO=200 is the run under load.
    const int rodadas = qEnvironmentVariableIsSet("FOLHA_RODADAS_PRIMEIRO_INICIO")
                            ? qEnvironmentVariableIntValue("FOLHA_RODADAS_PRIMEIRO_INICIO")
                            : 3;
    PastaEDoisBancos f;
    QTemporaryDir& travas = f.travas;
    ASSERT_TRUE(travas.isValid());
    testsupport::TestDatabase& outro = f.outro;
    HostAberto host(f.aberto.filePath(), travas.path());
    ASSERT_TRUE(host.aberto()) << qPrintable(host.erros());

    const unsigned semente = std::random_device{}();
    std::mt19937 sorteio(semente);
    std::uniform_int_distribution<int> momento(0, 4000);
    for (int rodada = 1; rodada <= rodadas; ++rodada) {
        SCOPED_TRACE(testing::Message() << "round " << rodada << " of seed " << semente);
        QTemporaryDir dados;
        QProcess p;
        p.setProgram(buildpaths::binDir(u"/folha"));
        p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        p.setProcessEnvironment(ambiente(travas.path(), dados.path()));
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        const int ms = momento(sorteio);
        p.waitForFinished(ms);
        p.terminate();
        // The signal's wait for the event loop and the engine's shutdown, both bounded, and slack.
        if (!p.waitForFinished(20000))
            FAIL() << "a first start did not end " << ms << " ms in after SIGTERM; where it stood:\n"
                   << qPrintable(testsupport::PilhasDoProcesso(p.processId()));
        QString saida;
        ASSERT_TRUE(anexoVolta(outro.filePath(), travas.path(), &saida))
            << "no attachment after a first start ended " << ms << " ms in: " << qPrintable(saida);
    }
    EXPECT_TRUE(host.aberto()) << qPrintable(host.erros());
}

// The sentence asks the user to close every window of the program on a held folder. Closed (here
// by one SIGTERM, which closes the windows through the event loop as Alt+F4 does), the program
// ends within its bound instead of waiting for ever in the engine's exit handlers; with it gone,
// nothing maps the folder's memory any more and the next attachment on the folder comes back.
TEST(TravasDoMotor, AProgramClosedOnAHeldLockFolderEndsAndTheFolderWorksAgain)
{
    PastaEDoisBancos f;
    ASSERT_TRUE(f.travas.isValid());
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--database"), f.aberto.filePath(), QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    p.setProcessEnvironment(ambiente(f.travas.path()));
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // Held once the program's engine made its shared memory there, i.e. once it is attached.
    ASSERT_TRUE(testsupport::PrendePastaTravas(f.travas.path())) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    // The signal's wait for the event loop and the engine's shutdown, both bounded, and slack.
    if (!p.waitForFinished(30000)) {
        const QString pilhas = testsupport::PilhasDoProcesso(p.processId());
        p.kill();  // on this test's folder alone, already held
        p.waitForFinished(5000);
        FAIL() << "the program stayed after its windows closed; where it stood:\n" << qPrintable(pilhas);
    }
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // 0 after the windows closed; 143 when the signal came before the window was up and the
    // signal's own bound ended it
    EXPECT_TRUE(p.exitCode() == 0 || p.exitCode() == 128 + SIGTERM) << p.exitCode();
    QString saida;
    EXPECT_TRUE(anexoVolta(f.outro.filePath(), f.travas.path(), &saida)) << qPrintable(saida);
}

TEST(TravasDoMotor, AHeldLockFolderIsToldInWordsAndTheProgramEnds)
{
    QTemporaryDir travas, dados;
    ASSERT_TRUE(travas.isValid() && dados.isValid());
    testsupport::TestDatabase aberto(testsupport::TestDatabase::Mode::EmbeddedOnly);
    aberto.db().close();
    HostAberto host(aberto.filePath(), travas.path());
    ASSERT_TRUE(host.aberto()) << qPrintable(host.erros());
    ASSERT_TRUE(testsupport::PrendePastaTravas(travas.path()));

    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    p.setProcessEnvironment(ambiente(travas.path(), dados.path()));
    QElapsedTimer tempo;
    tempo.start();
    p.start();
    const bool terminou = p.waitForFinished(40000);
    if (!terminou) {
        p.kill();
        p.waitForFinished(5000);
    }
    ASSERT_TRUE(terminou) << "the host froze on the held lock folder";
    EXPECT_GE(tempo.elapsed(), 20000);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(erros.contains(QStringLiteral(
        "O banco de dados não respondeu em 20 s; a pasta de travas %1 pode estar presa por um programa encerrado à "
        "força. Ela se libera quando terminar todo programa do Folha que a usa: feche todas as janelas do Folha (e o "
        "Atualizador) e abra de novo.")
                                   .arg(travas.path())))
        << qPrintable(erros);
    EXPECT_FALSE(QFileInfo::exists(dados.filePath(QStringLiteral("Folha/folha.fdb"))));
}

}  // namespace
