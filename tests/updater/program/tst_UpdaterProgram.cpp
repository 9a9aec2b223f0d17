// The Updater as its caller starts it: arguments in, exit code and install log out.
#include "CaminhosDaBuild.h"
#include "support/UpdaterTest.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace updatertest;

namespace {

struct ProgramCase {
    const char* name;
    QStringList args;
    int exitCode;
    QStringList log;  // empty: no log left behind; a line ending in "*" is a prefix
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

// A loopback port nothing listens on: one a listener held a moment ago.
quint16 freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    return ntohs(a.sin_port);
}

class UpdaterProgram : public UpdaterTest, public ::testing::WithParamInterface<ProgramCase> {
protected:
    int run(const QStringList& args, const QString& travas = {}, const QMap<QString, QString>& ambiente = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
            env.insert(it.key(), it.value());
        if (!travas.isEmpty())
            env.insert(QStringLiteral("FIREBIRD_LOCK"), travas);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("FOLHA_UPDATER_LOG_DIR"), logFolder());
        env.insert(QStringLiteral("FOLHA_UPDATER_CONFIG_DIR"), settingsFolder());
        // The server search sweeps loopback on a port nobody listens on.
        env.insert(QStringLiteral("FOLHA_UPDATER_SEARCH_PREFIX"), QStringLiteral("127.0.0."));
        env.insert(QStringLiteral("FOLHA_UPDATER_SEARCH_PORT"), QString::number(freePort()));
        p.setProcessEnvironment(env);
        p.start(buildpaths::binDir(u"/Updater"), args);
        EXPECT_TRUE(p.waitForFinished(120000));
        stderrText = QString::fromLocal8Bit(p.readAllStandardError());
        stdoutText = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString stderrText;
    QString stdoutText;
};

void expectLines(const QStringList& lines, const QStringList& expected)
{
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (expected.at(i).endsWith(QLatin1Char('*')))
            EXPECT_TRUE(lines.at(i).startsWith(expected.at(i).chopped(1))) << lines.at(i).toStdString();
        else
            EXPECT_EQ(lines.at(i), expected.at(i));
    }
}

const QString Check = QStringLiteral("Checando servico...");
// Nothing stored: the server setting is empty and no server answers.
const QString NoAnswer = QStringLiteral("CheckService R1 *");
const QString Ok = QStringLiteral("Ok");
const QString NoServer = QStringLiteral("Falha ao configurar/procurar IP do servidor.");
const QStringList Search{QStringLiteral("lista de ips"), QStringLiteral("create"), QStringLiteral("formshow")};

TEST_P(UpdaterProgram, EndsWithItsExitCodeAndLog)
{
    const ProgramCase c = GetParam();
    EXPECT_EQ(run(c.args), c.exitCode) << stderrText.toStdString();
    // What the program says on its way out is its own: no platform's message heads it.
    EXPECT_FALSE(stderrText.contains(QStringLiteral("plugin does not support"))) << stderrText.toStdString();
    if (c.log.isEmpty())
        EXPECT_FALSE(QFileInfo::exists(logFolder()));
    else
        expectLines(logLines(), c.log + scriptSection());
}

// Modes C and U with nothing stored and nobody to answer the connection dialog: the run ends
// where it would ask (the number of service checks tells the modes apart).
INSTANTIATE_TEST_SUITE_P(
    Arguments, UpdaterProgram,
    ::testing::Values(
        ProgramCase{"NoArguments", {}, 0, {}},
        ProgramCase{"UnknownMode", {QStringLiteral("X"), QStringLiteral("4301")}, 1,
                    {QStringLiteral("X"), QStringLiteral("4301"), QStringLiteral("Evento 456")}},
        ProgramCase{"WordBeginningWithU", {QStringLiteral("update"), QStringLiteral("0")}, 1,
                    QStringList{QStringLiteral("UPDATE"), QStringLiteral("0"), Check, NoAnswer, Ok} + Search +
                        QStringList{Check, NoAnswer, Ok, NoServer}},
        ProgramCase{"LowerCaseC", {QStringLiteral("c"), QStringLiteral("0")}, 1,
                    QStringList{QStringLiteral("C"), QStringLiteral("0")} + Search + QStringList{Check, NoAnswer, Ok, NoServer}},
        ProgramCase{"GeometryAndCaption",
                    {QStringLiteral("Y"), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("5"), QStringLiteral("?"),
                     QStringLiteral("200"), QStringLiteral("-style"), QStringLiteral("Folha")},
                    1, {QStringLiteral("Y"), QStringLiteral("0"), QStringLiteral("Evento 456")}},
        ProgramCase{"SecondArgumentNotANumber", {QStringLiteral("u"), QStringLiteral("janela")}, 1,
                    {QStringLiteral("Argumento 2 invalido: \"janela\"")}}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

class UpdaterHelp : public UpdaterProgram {};

// Asked for help, or started with nothing to do, it says in Portuguese how it is started (the
// embedded database of the program by mode M among them) and runs nothing: no log is started.
TEST_F(UpdaterHelp, SaysHowItIsStartedAndRunsNothing)
{
    for (const QStringList& args : {QStringList{QStringLiteral("--help")}, QStringList{QStringLiteral("-h")},
                                    QStringList{}, QStringList{QStringLiteral("--database"), QStringLiteral("x.fdb")}}) {
        EXPECT_EQ(run(args), 0) << stderrText.toStdString();
        EXPECT_TRUE(stdoutText.startsWith(QStringLiteral("Uso: Updater MODO 0 [--database ARQUIVO]\n")))
            << stdoutText.toStdString();
        EXPECT_TRUE(stdoutText.contains(QStringLiteral("  M  o banco de dados embutido deste computador, sem servidor")))
            << stdoutText.toStdString();
        EXPECT_TRUE(stdoutText.contains(QStringLiteral("/Folha/folha.fdb"))) << stdoutText.toStdString();
        EXPECT_FALSE(QFileInfo::exists(logFolder())) << args.join(u' ').toStdString();
    }
}

class UpdaterFromAClone : public UpdaterProgram {};

// The README's line from a clone: the build packs and signs its own release beside the program,
// and `Updater M 0` brings the program's own database, of an earlier release of this project, up
// to the build's; `--database` takes a file of any name the same way. Each leaves its updates
// database this user's alone, and the release of the build in VERSAO.
TEST_F(UpdaterFromAClone, TheReadmesLineUpgradesADatabaseOfAnEarlierRelease)
{
    if (!QFileInfo::exists(buildpaths::oldestReleaseDb()))
        GTEST_SKIP() << "sem a base da versão mais antiga (só um clone com o histórico a constrói)";
    // the build's own key, for the build folder's owner alone
    for (const auto& [caminho, modo] : {std::pair{buildpaths::binDir(u"/../chave-da-build"), 0700u},
                                        std::pair{buildpaths::binDir(u"/../chave-da-build/chave-privada.pem"), 0600u}}) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(caminho).constData(), &st), 0) << caminho.toStdString();
        EXPECT_EQ(st.st_mode & 07777, modo) << caminho.toStdString();
    }
    const QString casa = folder() + QStringLiteral("/casa");
    const QString nova = folder() + QStringLiteral("/nova.fdb");
    ASSERT_TRUE(QFile::copy(buildpaths::templatePadraoDb(), nova));
    QFile::setPermissions(nova, QFile::ReadOwner | QFile::WriteOwner);
    const QString daBuild = TFbAttachment::Attach(nova, {QStringLiteral("SYSDBA"), {}}).Text(QStringLiteral("SELECT VERSAO FROM VERSAO"));
    const struct {
        const char* caso;
        QString banco;
        QStringList args;
    } casos[] = {
        {"the program's own database", casa + QStringLiteral("/.local/share/Folha/folha.fdb"), {QStringLiteral("M"), QStringLiteral("0")}},
        {"a file of another name", folder() + QStringLiteral("/escritorio/base-do-escritorio.fdb"),
         {QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("--database"), folder() + QStringLiteral("/escritorio/base-do-escritorio.fdb")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString pasta = QFileInfo(c.banco).absolutePath();
        ASSERT_TRUE(QDir().mkpath(pasta));
        for (QString p = pasta; p.startsWith(folder() + u'/'); p = QFileInfo(p).absolutePath())
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(buildpaths::oldestReleaseDb(), c.banco));
        QFile::setPermissions(c.banco, QFile::ReadOwner | QFile::WriteOwner);
        const QString antes = TFbAttachment::Attach(c.banco, {QStringLiteral("SYSDBA"), {}}).Text(QStringLiteral("SELECT VERSAO FROM VERSAO"));
        ASSERT_NE(antes, daBuild);
        EXPECT_EQ(run(c.args, {},
                      {{QStringLiteral("HOME"), casa}, {QStringLiteral("XDG_DATA_HOME"), casa + QStringLiteral("/.local/share")},
                       {QStringLiteral("XDG_CONFIG_HOME"), casa + QStringLiteral("/.config")}}),
                  0)
            << logLines().join(u'\n').toStdString();
        EXPECT_EQ(TFbAttachment::Attach(c.banco, {QStringLiteral("SYSDBA"), {}}).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), daBuild)
            << logLines().join(u'\n').toStdString();
        struct stat atualizacoes {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta + QStringLiteral("/updates.fdb")).constData(), &atualizacoes), 0);
        EXPECT_EQ(atualizacoes.st_mode & 07777, 0600u);
    }
}

class UpdaterOnAHeldLockFolder : public UpdaterProgram {};

// A lock folder a process killed inside the engine left held, while another program (isql) stays
// attached on it: the run says so in its log within the bound and stops, instead of hanging.
TEST_F(UpdaterOnAHeldLockFolder, SaysSoInItsLogAndStops)
{
    QTemporaryDir travas;
    ASSERT_TRUE(travas.isValid());
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
    isql.setProcessEnvironment(env);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    isql.write(QStringLiteral("CREATE DATABASE '%1';\n").arg(folder() + QStringLiteral("/aberto.fdb")).toUtf8());
    isql.waitForBytesWritten(5000);
    const bool preso = testsupport::PrendePastaTravas(travas.path());
    QElapsedTimer tempo;
    tempo.start();
    const int codigo = preso ? run({QStringLiteral("M"), QStringLiteral("0")}, travas.path()) : -2;
    const qint64 ms = tempo.elapsed();
    isql.kill();  // attached on this test's held folder alone: it could not detach
    isql.waitForFinished(5000);
    ASSERT_TRUE(preso) << "the engine made no trace file in " << qPrintable(travas.path());
    EXPECT_EQ(codigo, 1) << stderrText.toStdString();
    EXPECT_GE(ms, 20000);
    const QString mensagem = QStringLiteral(
        "O banco de dados não respondeu em 20 s; a pasta de travas %1 pode estar presa por um programa encerrado à força. "
        "Ela se libera quando terminar todo programa do Folha que a usa: feche todas as janelas do Folha (e o "
        "Atualizador) e abra de novo.").arg(travas.path());
    expectLines(logLines(), QStringList{QStringLiteral("M"), QStringLiteral("0"), Check, mensagem} + scriptSection());
}

}  // namespace
