// The host program as a user starts it: it loads the packages beside it, lists their forms and
// refuses, with a clear message and no crash, what it cannot open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <sys/file.h>
#include <sys/stat.h>

#include "CaminhosDaBuild.h"
#include "DatabaseSetup.h"

#include "support/TestDatabase.h"
#include "support/processo/ProcessoDeTeste.h"

namespace {

struct Saida {
    int codigo = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// Starts the program and waits for its end, up to a minute; one still running then is killed and
// its codigo left -1.
Saida roda(QProcess& p)
{
    p.start();
    Saida s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    s.codigo = p.exitCode();
    s.status = p.exitStatus();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

Saida executa(const QStringList& argumentos)
{
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments(argumentos);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    return roda(p);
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

// A file that is no database at all.
QString bancoIlegivel(const QTemporaryDir& dir)
{
    const QString caminho = dir.filePath(QStringLiteral("lixo.fdb"));
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray(8192, 'x'));
    return caminho;
}

TEST(Host, UnreadableDatabaseIsRefusedCleanly)
{
    QTemporaryDir dir;
    const QString caminho = bancoIlegivel(dir);
    const Saida s = executa({QStringLiteral("--database"), caminho, QStringLiteral("--open"),
                             QStringLiteral("TfrmCidadesCon")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Não foi possível abrir o banco de dados"))) << qPrintable(s.err);
}

// The box that says a database cannot be opened waits for the clerk, and ends on SIGTERM (a
// logout) as the main window does. The minimal platform shows it; offscreen only prints it.
TEST(Host, TheBoxOfADatabaseThatCannotBeOpenedEndsOnSigterm)
{
    QTemporaryDir dir;
    const QString caminho = bancoIlegivel(dir);
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--database"), caminho});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_FALSE(p.waitForFinished(3000)) << "no box waited";
    p.terminate();
    const bool terminou = p.waitForFinished(10000);
    if (!terminou) {
        p.kill();
        p.waitForFinished();
    }
    EXPECT_TRUE(terminou) << "the box ignored SIGTERM";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Não foi possível abrir o banco de dados")));
}

// Whether the host started as `p` shows its form on the database: the file open in it and its main
// thread waiting in the event loop (poll), with nothing left to do.
bool mostraFormulario(const QProcess& p, const QString& banco)
{
    const QString proc = QStringLiteral("/proc/%1/").arg(p.processId());
    QFile espera(proc + QStringLiteral("wchan")), chamada(proc + QStringLiteral("syscall"));
    const bool naEspera = espera.open(QIODevice::ReadOnly) && espera.readAll().contains("poll");
    const QByteArray numero = chamada.open(QIODevice::ReadOnly) ? chamada.readAll().split(' ').value(0).trimmed() : QByteArray();
    if (!naEspera && numero != "7" && numero != "271")  // poll, ppoll
        return false;
    const QString alvo = QFileInfo(banco).canonicalFilePath();
    for (const QFileInfo& fd : QDir(proc + QStringLiteral("fd")).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == alvo)
            return true;
    return false;
}

// Waits, however loaded the machine (up to two minutes), until the host shows its form on the
// database or ends; true when it shows the form.
bool esperaFormulario(QProcess& p, const QString& banco)
{
    for (int i = 0; i < 1200; ++i) {
        if (p.state() == QProcess::NotRunning)
            return false;
        if (mostraFormulario(p, banco))
            return true;
        p.waitForFinished(100);
    }
    return false;
}

// The boxes before the main window wait for the clerk and end on SIGTERM (a logout) as the window
// does: the unregistered form of --open and the refused lock folder. Each prints its text right
// before it shows the box; the minimal platform shows it.
struct CaixaDeInicio {
    const char* nome;
    QStringList argumentos;
    bool travasNumArquivo;  // FIREBIRD_LOCK names a plain file
    int codigo;
    const char* texto;
};

void PrintTo(const CaixaDeInicio& c, std::ostream* os) { *os << c.nome; }

class CaixasDeInicio : public ::testing::TestWithParam<CaixaDeInicio> {};

TEST_P(CaixasDeInicio, EndOnSigterm)
{
    const CaixaDeInicio c = GetParam();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("um-arquivo"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments(c.argumentos);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
    if (c.travasNumArquivo)
        env.insert(QStringLiteral("FIREBIRD_LOCK"), arquivo);
    p.setProcessEnvironment(env);
    p.setReadChannel(QProcess::StandardError);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    QByteArray erros;
    while (!erros.contains(c.texto) && p.state() == QProcess::Running)
        if (p.waitForReadyRead(1000))
            erros += p.readAllStandardError();
    ASSERT_TRUE(erros.contains(c.texto)) << erros.constData();
    ASSERT_EQ(p.state(), QProcess::Running) << "no box waited";
    p.terminate();
    const bool terminou = p.waitForFinished(30000);
    if (!terminou) {
        p.kill();
        p.waitForFinished();
    }
    ASSERT_TRUE(terminou) << "the box ignored SIGTERM";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.codigo);
}

INSTANTIATE_TEST_SUITE_P(
    Caixas, CaixasDeInicio,
    ::testing::Values(CaixaDeInicio{"FormNotRegistered", {QStringLiteral("--open"), QStringLiteral("TfrmNaoExiste")}, false, 2,
                                    "Formulário não registrado: TfrmNaoExiste"},
                      CaixaDeInicio{"LockFolderRefused", {}, true, 1, "A pasta de bloqueio do banco de dados"}),
    [](const ::testing::TestParamInfo<CaixaDeInicio>& i) { return std::string(i.param.nome); });

// A logout (SIGTERM) and a closed terminal (SIGHUP) end the program in order: its windows closed and
// the database let go, with the status of a program the user closed.
class FimPorSinal : public ::testing::TestWithParam<int> {};

TEST_P(FimPorSinal, OpensAFormByNameOnADatabaseAndClosesOnTheSignal)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    const QString caminho = banco.filePath();
    banco.db().close();  // the host opens the file in its own process

    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--database"), caminho, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // The form open on the database (a refusal exits at once), then the session's end.
    ASSERT_TRUE(esperaFormulario(p, caminho)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    ::kill(pid_t(p.processId()), GetParam());
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
}

INSTANTIATE_TEST_SUITE_P(Sinais, FimPorSinal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == SIGHUP ? "SIGHUP" : "SIGTERM"; });

}  // namespace

namespace {

// The host started as a new user starts it: its default database under this folder.
QProcessEnvironment ambienteNovoUsuario(const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), pasta);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + QStringLiteral("/config"));
    return env;
}

TEST(Host, AFirstStartKilledHalfWayLeavesNoDatabaseAndTheNextStartBuildsOne)
{
    QTemporaryDir dir;
    // Killed inside the engine on purpose: on a lock folder of its own, which it may leave held.
    QTemporaryDir travas;
    ASSERT_TRUE(travas.isValid());
    const QString banco = dir.filePath(QStringLiteral("Folha/folha.fdb"));
    const QString temporario = banco + QStringLiteral(".criando");
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    QProcessEnvironment env = ambienteNovoUsuario(dir.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // Killed while it builds the database: once the file under construction has some tables.
    for (int i = 0; i < 3000 && QFileInfo(temporario).size() < 400 * 1024; ++i)
        QThread::msleep(5);
    ASSERT_TRUE(QFileInfo::exists(temporario)) << "the database was not built under a temporary name";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_FALSE(QFileInfo::exists(banco));

    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // SIGTERM ends a start still building its database too: it is sent once the database has its
    // name and the form had time to open.
    for (int i = 0; i < 600 && !QFileInfo::exists(banco) && p.state() != QProcess::NotRunning; ++i)
        p.waitForFinished(100);
    EXPECT_FALSE(p.waitForFinished(3000)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    EXPECT_FALSE(QFileInfo::exists(temporario));
    vcl::Database db;
    db.open({banco, QStringLiteral("SYSDBA"), QString()});
    vcl::Transaction tr(db);
    EXPECT_EQ(vcl::selectValue(tr, QStringLiteral("SELECT VERSAO FROM VERSAO")).toString(), VersaoEsquema());
    EXPECT_GT(vcl::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES")).toInt(), 5000);
}

struct BancoRecusado {
    const char* nome;
    std::function<void(vcl::Database&)> prepara;  // on a copy of the template
    const char* mensagem;
};

void PrintTo(const BancoRecusado& c, std::ostream* os) { *os << c.nome; }

class BancoSemVersao : public ::testing::TestWithParam<BancoRecusado> {};

TEST_P(BancoSemVersao, IsRefusedWithAClearMessage)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    GetParam().prepara(banco.db());
    banco.db().close();
    const Saida s = executa({QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"),
                             QStringLiteral("TfrmCidadesCon")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QString::fromUtf8(GetParam().mensagem))) << qPrintable(s.err);
    EXPECT_FALSE(s.err.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << qPrintable(s.err);
}

void executaSql(vcl::Database& db, const QString& sql)
{
    vcl::Transaction tr(db);
    vcl::runScript(tr, sql);
    if (tr.isActive())
        tr.commit();
}

INSTANTIATE_TEST_SUITE_P(
    Versao, BancoSemVersao,
    ::testing::Values(
        BancoRecusado{"empty_database",
                      [](vcl::Database& db) {
                          // an empty Firebird database in the place of the copy
                          const vcl::ConnectionParams p = db.params();
                          db.drop();
                          db.create(p);
                      },
                      "não tem a versão da estrutura"},
        BancoRecusado{"half_built", [](vcl::Database& db) { executaSql(db, "DELETE FROM VERSAO;"); },
                      "não tem a versão da estrutura"},
        BancoRecusado{"older_release", [](vcl::Database& db) { executaSql(db, "UPDATE VERSAO SET VERSAO = '0.0';"); },
                      "está na versão 0.0 e este programa usa a versão"},
        // A killed update leaves the database it took out of use with its old structure: given back,
        // said, and refused until the update is run again.
        BancoRecusado{"interrupted_update_of_an_older_release",
                      [](vcl::Database& db) {
                          executaSql(db, "UPDATE VERSAO SET VERSAO = '0.1+000000000000';");
                          QFile nota(db.params().database + QStringLiteral(".atualizacao"));
                          nota.open(QIODevice::WriteOnly);
                          nota.write("travada\n");
                      },
                      "Não foi possível abrir o banco de dados.\nUma atualização do banco de dados foi interrompida: o "
                      "banco de dados foi liberado como estava antes dela.\nO banco de dados"},
        // Killed once the upgraded file had taken the live one's place: what was given back is the
        // upgraded database, and the user reads that (the note alone decides what is said).
        BancoRecusado{"interrupted_update_after_the_swap",
                      [](vcl::Database& db) {
                          executaSql(db, "UPDATE VERSAO SET VERSAO = '0.1+000000000000';");
                          QFile nota(db.params().database + QStringLiteral(".atualizacao"));
                          nota.open(QIODevice::WriteOnly);
                          nota.write("trocada\n");
                      },
                      "Não foi possível abrir o banco de dados.\nUma atualização do banco de dados foi interrompida depois "
                      "de pôr o banco de dados atualizado no lugar do anterior: o banco de dados foi liberado já atualizado."
                      "\nO banco de dados"},
        // An update working on the database holds its note (this test does, for it): the program
        // does not open the database, even one of its own release, and says to wait.
        BancoRecusado{"update_in_progress",
                      [](vcl::Database& db) {
                          static QFile nota;  // held past the start of the program
                          nota.close();
                          nota.setFileName(db.params().database + QStringLiteral(".atualizacao"));
                          nota.open(QIODevice::ReadWrite);
                          nota.write("travada\n");
                          nota.flush();
                          ::flock(nota.handle(), LOCK_EX | LOCK_NB);
                      },
                      "Não foi possível abrir o banco de dados.\nUma atualização do banco de dados está em andamento; "
                      "aguarde o fim dela."},
        BancoRecusado{"another_systems_version_table",
                      [](vcl::Database& db) {
                          executaSql(db, "DROP TABLE VERSAO;");
                          executaSql(db, "CREATE TABLE VERSAO (NUMERO INTEGER, DATA DATE);");
                          executaSql(db, "INSERT INTO VERSAO VALUES (7, CURRENT_DATE);");
                      },
                      "não tem a versão da estrutura"}),
    [](const ::testing::TestParamInfo<BancoRecusado>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// The note an update leaves beside the database ("<banco>.atualizacao") is read only when it is a
// plain file of this user with one name: a link (here to the clerk's own text file, which a note
// would be emptied through), a pipe, another user's file or another name of one is left alone and
// said, and no interrupted update is claimed. A folder others may write is warned about, as the
// Updater refuses it. Each database is of an older release, so the program stops after saying it.
TEST(Host, WhatLiesAtTheUpdatesNoteIsLeftAloneAndSaid)
{
    enum TKind { LinkToText, Pipe, OtherName };
    const passwd* p = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    const std::optional<std::pair<uid_t, gid_t>> nobody =
        p ? std::optional(std::pair{p->pw_uid, p->pw_gid}) : std::nullopt;
    const struct {
        TKind kind;
        bool folderOpen;  // the database's folder writable by all
    } cases[] = {{LinkToText, true}, {Pipe, false}, {OtherName, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
        executaSql(banco.db(), QStringLiteral("UPDATE VERSAO SET VERSAO = '0.0';"));
        banco.db().close();
        const QString nota = banco.filePath() + QStringLiteral(".atualizacao");
        const QString texto = banco.folder() + QStringLiteral("/carta.txt");
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("travada\n");  // what a note of an update says: it would be emptied
        f.close();
        QString porque;
        switch (c.kind) {
        case LinkToText:
            ASSERT_TRUE(QFile::link(texto, nota));
            porque = QStringLiteral("é um link simbólico");
            break;
        case Pipe:
            ASSERT_EQ(::mkfifo(QFile::encodeName(nota).constData(), 0600), 0);
            porque = QStringLiteral("é algo que não é um arquivo comum");
            break;
        case OtherName:
            if (nobody) {
                ASSERT_EQ(::chown(QFile::encodeName(texto).constData(), nobody->first, nobody->second), 0);
            }
            ASSERT_EQ(::link(QFile::encodeName(texto).constData(), QFile::encodeName(nota).constData()), 0);
            porque = nobody ? QStringLiteral("é um arquivo de outro usuário (nobody)")
                             : QStringLiteral("é um arquivo com outro nome (link físico)");
            break;
        }
        const QByteArray pasta = QFile::encodeName(banco.folder());
        struct stat era {};
        ASSERT_EQ(::stat(pasta.constData(), &era), 0);
        ASSERT_EQ(::chmod(pasta.constData(), c.folderOpen ? 0777 : 0755), 0);
        const Saida s = executa({QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"),
                                 QStringLiteral("TfrmCidadesCon")});
        ::chmod(pasta.constData(), era.st_mode & 07777);
        ASSERT_EQ(s.status, QProcess::NormalExit);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QStringLiteral("O arquivo %1 %2: não foi lido nem alterado, e o banco de dados não foi "
                                                  "destravado por ele.")
                                       .arg(nota, porque)))
            << qPrintable(s.err);
        EXPECT_FALSE(s.err.contains(QStringLiteral("foi interrompida"))) << qPrintable(s.err);
        EXPECT_EQ(s.err.contains(QStringLiteral("A pasta do banco de dados %1 pode ser gravada por todos os usuários: ")
                                     .arg(banco.folder())),
                  c.folderOpen)
            << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QStringLiteral("está na versão 0.0"))) << qPrintable(s.err);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("travada\n"));
        f.close();
    }
}

}  // namespace

namespace {

// Two first starts at once on a new user's folder: one builds the database while the other waits
// for it; the other then works on it too or says, in Portuguese, that it is in use. Either way one
// whole database is left and nothing half built.
// Also: the new database and its folder are the user's alone, whatever the umask lets the group.
TEST(Host, TwoFirstStartsAtOnceLeaveOneWholeDatabase)
{
    const mode_t umaskAntes = ::umask(022);
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("Folha/folha.fdb"));
    QProcess a, b;
    for (QProcess* p : {&a, &b}) {
        p->setProgram(buildpaths::binDir(u"/folha"));
        p->setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        p->setProcessEnvironment(ambienteNovoUsuario(dir.path()));
        p->start();
    }
    ASSERT_TRUE(a.waitForStarted());
    ASSERT_TRUE(b.waitForStarted());
    // The database takes a few seconds to build; a start that opened it shows its form and keeps
    // running, the other ends or shows it too.
    for (QProcess* p : {&a, &b})
        esperaFormulario(*p, banco);
    int rodando = 0;
    for (QProcess* p : {&a, &b}) {
        if (p->state() == QProcess::Running) {
            ++rodando;
            p->terminate();
            ASSERT_TRUE(p->waitForFinished(30000));
            EXPECT_EQ(p->exitCode(), 0);
            continue;
        }
        const QString err = QString::fromUtf8(p->readAllStandardError());
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit) << qPrintable(err);
        EXPECT_EQ(p->exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains(QStringLiteral("folha: Não foi possível abrir o banco de dados.\nO banco de dados %1 "
                                                "está em uso por outro programa.")
                                     .arg(banco)))
            << qPrintable(err);
    }
    EXPECT_GE(rodando, 1);
    EXPECT_FALSE(QFileInfo::exists(banco + QStringLiteral(".criando")));
    ::umask(umaskAntes);
    const auto modo = [](const QString& caminho) {
        struct stat st {};
        return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    EXPECT_EQ(modo(banco), 0600);
    EXPECT_EQ(modo(QFileInfo(banco).absolutePath()), 0700);
    vcl::Database db;
    db.open({banco, QStringLiteral("SYSDBA"), QString()});
    vcl::Transaction tr(db);
    EXPECT_EQ(vcl::selectValue(tr, QStringLiteral("SELECT VERSAO FROM VERSAO")).toString(), VersaoEsquema());
    EXPECT_GT(vcl::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES")).toInt(), 5000);
}

// An interrupted copy of the program's folder: one package cut in half.
TEST(Host, ATruncatedPackageIsRefusedWithAMessageNotACrash)
{
    QTemporaryDir dir;
    for (const QString& nome : {QStringLiteral("folha"), QStringLiteral("libregpak.so"), QStringLiteral("libcalcpak.so"),
                                QStringLiteral("libreppak.so"), QStringLiteral("libxchgpak.so")})
        ASSERT_TRUE(QFile::copy(buildpaths::binDir(u"/") + nome, dir.filePath(nome)));
    QFile::setPermissions(dir.filePath(QStringLiteral("folha")), QFile::ReadOwner | QFile::ExeOwner);
    QFile pacote(dir.filePath(QStringLiteral("libregpak.so")));
    ASSERT_TRUE(pacote.resize(pacote.size() / 2));

    QProcess p;
    p.setProgram(dir.filePath(QStringLiteral("folha")));
    p.setArguments({QStringLiteral("--list-forms")});
    p.start();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << qPrintable(err);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Pacote regpak não carregado: arquivo incompleto ou danificado")))
        << qPrintable(err);
}

}  // namespace

namespace {

// What another user of the machine may have put at the program's own database before the clerk's
// start: a folder of theirs in the place of the clerk's (renamed away where the folder above was
// open to the group), a folder made before the first start, a link at the database's name, a
// database of theirs. The start is refused in words naming the owner or the link, before anything
// is opened or built, and what was put there is as it was.
struct BancoPadraoTrocado {
    const char* nome;
    // folder: the default database's folder (missing); intruso: a file of the other user, beside
    std::function<bool(const QString& pasta, const QString& intruso)> planta;
    const char* mensagem;  // %1 the folder, %2 the database, %3 intruso
    bool precisaRoot;
};

void PrintTo(const BancoPadraoTrocado& c, std::ostream* os) { *os << c.nome; }

bool doOutroUsuario(const QString& caminho)
{
    const passwd* p = ::getpwnam("nobody");
    return p && ::lchown(QFile::encodeName(caminho).constData(), p->pw_uid, p->pw_gid) == 0;
}

bool criaPasta(const QString& pasta, mode_t modo)
{
    const QByteArray p = QFile::encodeName(pasta);
    return ::mkdir(p.constData(), 0700) == 0 && ::chmod(p.constData(), modo) == 0;
}

const BancoPadraoTrocado BancosPadraoTrocados[] = {
    {"another_users_folder_in_its_place",
     [](const QString& pasta, const QString& intruso) {
         return criaPasta(pasta, 0755) && QFile::link(intruso, pasta + QStringLiteral("/folha.fdb"))
             && doOutroUsuario(pasta + QStringLiteral("/folha.fdb")) && doOutroUsuario(pasta);
     },
     "A pasta do banco de dados %1 pertence a outro usuário (nobody): os dados que você digitasse iriam para um banco "
     "de dados que ele pode ler. Renomeie-a (ou peça ao administrador que a remova)",
     true},
    {"another_users_folder_made_before_the_first_start",
     [](const QString& pasta, const QString&) { return criaPasta(pasta, 0777) && doOutroUsuario(pasta); },
     "A pasta do banco de dados %1 pertence a outro usuário (nobody)", true},
    {"folder_open_to_the_group",
     [](const QString& pasta, const QString&) { return criaPasta(pasta, 0770); },
     "A pasta do banco de dados %1 pode ser gravada por outros usuários, que poderiam trocar o banco de dados por um "
     "deles. Feche-a (chmod 700)",
     false},
    // the clerk's own closed folder, under one where others may rename it away and put theirs
    {"closed_folder_under_a_folder_open_to_all",
     [](const QString& pasta, const QString&) {
         return ::chmod(QFile::encodeName(QFileInfo(pasta).path()).constData(), 0777) == 0 && criaPasta(pasta, 0700);
     },
     "A pasta %4, no caminho do banco de dados %2, pode ser gravada por todos os usuários: outro usuário poderia trocar a "
     "pasta do banco de dados por uma dele, e os dados que você digitasse iriam para ela. Feche-a (chmod go-w)",
     false},
    {"closed_folder_under_a_folder_open_to_a_group",
     [](const QString& pasta, const QString&) {
         const QByteArray acima = QFile::encodeName(QFileInfo(pasta).path());
         const passwd* p = ::getpwnam("nobody");
         return p && ::chown(acima.constData(), uid_t(-1), p->pw_gid) == 0 && ::chmod(acima.constData(), 0770) == 0
             && criaPasta(pasta, 0700);
     },
     "A pasta %4, no caminho do banco de dados %2, pode ser gravada pelo grupo ",
     true},
    {"database_a_link_to_another_file",
     [](const QString& pasta, const QString& intruso) {
         return criaPasta(pasta, 0700) && QFile::link(intruso, pasta + QStringLiteral("/folha.fdb"));
     },
     "O banco de dados %2 é um link simbólico (para %3): os dados que você digitasse iriam para esse arquivo. Remova o "
     "link",
     false},
    {"database_of_another_user",
     [](const QString& pasta, const QString& intruso) {
         return criaPasta(pasta, 0700) && QFile::copy(intruso, pasta + QStringLiteral("/folha.fdb"))
             && doOutroUsuario(pasta + QStringLiteral("/folha.fdb"));
     },
     "O banco de dados %2 pertence a outro usuário (nobody)", true},
};

class BancoPadrao : public ::testing::TestWithParam<BancoPadraoTrocado> {};

TEST_P(BancoPadrao, WhatAnotherUserPutThereIsRefusedBeforeAnythingIsOpened)
{
    const BancoPadraoTrocado& caso = GetParam();
    if (caso.precisaRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("Folha"));
    const QString banco = pasta + QStringLiteral("/folha.fdb");
    const QString intruso = dir.filePath(QStringLiteral("do-intruso.fdb"));
    {
        QFile f(intruso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("banco de dados do outro usuario");
    }
    ASSERT_TRUE(caso.planta(pasta, intruso));
    const QStringList antes = QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);

    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    // the settings apart, in a folder of the user's alone: the database's folder is what is judged here
    QTemporaryDir configuracao;
    QProcessEnvironment env = ambienteNovoUsuario(dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao.path());
    p.setProcessEnvironment(env);
    p.start();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        FAIL() << "the start was not refused";
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    const QString mensagem = QString::fromUtf8(caso.mensagem)
                                 .replace(QStringLiteral("%1"), pasta)
                                 .replace(QStringLiteral("%2"), banco)
                                 .replace(QStringLiteral("%3"), intruso)
                                 .replace(QStringLiteral("%4"), dir.path());
    EXPECT_TRUE(err.contains(mensagem)) << qPrintable(err);
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), antes);
    QFile f(intruso);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("banco de dados do outro usuario"));
}

INSTANTIATE_TEST_SUITE_P(Casos, BancoPadrao, ::testing::ValuesIn(BancosPadraoTrocados),
                         [](const auto& i) { return std::string(i.param.nome); });

// Under a umask that opens new folders to the group (clerks sharing one), the folders a first
// start makes for its database, the ones above it included, are the user's alone.
TEST(Host, AFirstStartMakesItsFoldersForTheUserAloneWhateverTheUmask)
{
    QTemporaryDir dir;
    const QString dados = dir.filePath(QStringLiteral(".local/share"));
    const QString banco = dados + QStringLiteral("/Folha/folha.fdb");
    const mode_t umaskAntes = ::umask(002);
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    p.setProcessEnvironment(ambienteNovoUsuario(dados));
    p.start();
    ::umask(umaskAntes);
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(esperaFormulario(p, banco)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    for (const QString& pasta : {dir.filePath(QStringLiteral(".local")), dados, dados + QStringLiteral("/Folha")}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0) << qPrintable(pasta);
        EXPECT_EQ(st.st_mode & 07777, mode_t(0700)) << qPrintable(pasta);
    }
}

// Another user who could rename in the folder above the clerk's moved the database's folder away
// (before the clerk closed that folder): the next start says the database is missing instead of
// building a new, empty one in its place, where the clerk would go on typing unaware.
TEST(Host, ADefaultDatabaseThatVanishedIsSaidNotReplaced)
{
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (const QString fechada = testsupport::PastaFechadaAcima(dir.path()); !fechada.isEmpty())
        GTEST_SKIP() << qPrintable(fechada) << " is closed to other users";
    const QString dados = dir.filePath(QStringLiteral("dados"));
    ASSERT_TRUE(QDir().mkdir(dados));
    const QString banco = dados + QStringLiteral("/Folha/folha.fdb");
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    QProcessEnvironment env = ambienteNovoUsuario(dados);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(esperaFormulario(p, banco)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0);

    ASSERT_EQ(::chmod(QFile::encodeName(dados).constData(), 0777), 0);
    ASSERT_TRUE(testsupport::ComoOutroUsuario([&] {
        return ::rename(QFile::encodeName(dados + QStringLiteral("/Folha")).constData(),
                        QFile::encodeName(dados + QStringLiteral("/levada")).constData()) == 0;
    }));
    ASSERT_EQ(::chmod(QFile::encodeName(dados).constData(), 0700), 0);  // the clerk closes it
    const Saida s = roda(p);
    ASSERT_NE(s.codigo, -1) << "the start went on";
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_TRUE(s.err.contains(QStringLiteral("O banco de dados %1 não existe mais: foi movido ou apagado depois de usado.").arg(banco)))
        << qPrintable(s.err);
    EXPECT_FALSE(QFileInfo::exists(banco));
    EXPECT_TRUE(QFileInfo::exists(dados + QStringLiteral("/levada/folha.fdb")));
}

// A database given by --database in a closed folder of the clerk's, under a folder others may
// write (they could swap the closed one for theirs), is warned about naming that folder.
TEST(Host, ADatabaseUnderAFolderOthersMayWriteIsWarnedAbout)
{
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    executaSql(banco.db(), QStringLiteral("UPDATE VERSAO SET VERSAO = '0.0';"));
    banco.db().close();
    QTemporaryDir acima;
    const QString fechada = acima.filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QDir().mkdir(fechada));
    ASSERT_EQ(::chmod(QFile::encodeName(fechada).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(acima.path()).constData(), 0777), 0);
    const QString caminho = fechada + QStringLiteral("/folha.fdb");
    ASSERT_TRUE(QFile::rename(banco.filePath(), caminho));
    const Saida s = executa({QStringLiteral("--database"), caminho, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    ASSERT_EQ(s.status, QProcess::NormalExit);
    EXPECT_TRUE(s.err.contains(QStringLiteral("está na versão 0.0"))) << qPrintable(s.err);
    EXPECT_TRUE(s.err.contains(QStringLiteral("A pasta %1, no caminho do banco de dados %2, pode ser gravada por todos os "
                                              "usuários: outro usuário poderia trocar a pasta do banco de dados por uma dele, "
                                              "e o Atualizador não o atualizará ali. Feche-a (chmod go-w).")
                                   .arg(acima.path(), caminho)))
        << qPrintable(s.err);
}

// A database given by --database in a folder another user may write, or one of another user, is
// opened with the warning that they could plant links beside it; a folder of the user's, closed,
// is not warned about. Each database is of an older release, so the program stops after saying it.
TEST(Host, ADatabaseInAFolderOthersMayWriteOrOfAnotherUserIsWarnedAbout)
{
    const struct {
        const char* nome;
        mode_t modo;
        bool doOutro;
        const char* aviso;  // empty: none
    } casos[] = {
        {"own_closed", 0755, false, ""},
        {"open_to_all", 0777, false,
         "A pasta do banco de dados %1 pode ser gravada por todos os usuários: outro usuário poderia pôr nela links"},
        {"of_another_user", 0755, true,
         "A pasta do banco de dados %1 pertence a outro usuário (nobody): ele poderia pôr nela links com os nomes dos "
         "arquivos gravados ao lado do banco de dados, e o Atualizador não o atualizará ali. Mova o banco de dados para "
         "uma pasta sua."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.doOutro && ::geteuid() != 0)
            continue;  // giving a folder to another user needs root
        testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
        executaSql(banco.db(), QStringLiteral("UPDATE VERSAO SET VERSAO = '0.0';"));
        banco.db().close();
        const QByteArray pasta = QFile::encodeName(banco.folder());
        struct stat era {};
        ASSERT_EQ(::stat(pasta.constData(), &era), 0);
        ASSERT_EQ(::chmod(pasta.constData(), c.modo), 0);
        if (c.doOutro) {
            ASSERT_TRUE(doOutroUsuario(banco.folder()));
        }
        const Saida s = executa({QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"),
                                 QStringLiteral("TfrmCidadesCon")});
        ::chown(pasta.constData(), era.st_uid, era.st_gid);
        ::chmod(pasta.constData(), era.st_mode & 07777);
        ASSERT_EQ(s.status, QProcess::NormalExit);
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.err.contains(QStringLiteral("está na versão 0.0"))) << qPrintable(s.err);
        if (QByteArray(c.aviso).isEmpty())
            EXPECT_FALSE(s.err.contains(QStringLiteral("A pasta do banco de dados"))) << qPrintable(s.err);
        else
            EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.aviso).arg(banco.folder()))) << qPrintable(s.err);
    }
}

}  // namespace

namespace {

// What the start cannot work with is said in words, with what the user can do, and the start ends
// at once: a settings file that is a pipe (read whole as the settings are made, it kept the start
// waiting for good), one that cannot be read or names no user (the database refused a user nobody
// typed), a database file whose name the client would take for a server's, a link that
// leads back to itself or nowhere (taken for a missing file).
struct InicioRecusado {
    const char* nome;
    // dir: a folder of the test, the working folder and the settings' home; returns --database's
    // value (empty: the default database)
    std::function<QString(const QString& dir)> prepara;
    const char* mensagem;  // %1 the folder
};

void PrintTo(const InicioRecusado& c, std::ostream* os) { *os << c.nome; }

// The user's settings file under dir holding texto; the default database.
QString configuracao(const QString& dir, const QByteArray& texto)
{
    QDir().mkpath(dir + QStringLiteral("/config/TAVORIS"));
    QFile f(dir + QStringLiteral("/config/TAVORIS/Folha.conf"));
    if (f.open(QIODevice::WriteOnly))
        f.write(texto);
    return QString();
}

const InicioRecusado IniciosRecusados[] = {
    {"settings_file_a_pipe",
     [](const QString& dir) {
         QDir().mkpath(dir + QStringLiteral("/config/TAVORIS"));
         ::mkfifo(QFile::encodeName(dir + QStringLiteral("/config/TAVORIS/Folha.conf")).constData(), 0600);
         return QString();
     },
     "O arquivo de configuração %1/config/TAVORIS/Folha.conf é um pipe: o Folha não o lê. Remova-o"},
    // the placement of the windows, read by the launch screens
    {"window_settings_a_pipe",
     [](const QString& dir) {
         QDir().mkpath(dir + QStringLiteral("/config/TAVORIS"));
         ::mkfifo(QFile::encodeName(dir + QStringLiteral("/config/TAVORIS/HOSTAPP.conf")).constData(), 0600);
         return QString();
     },
     "O arquivo de configuração %1/config/TAVORIS/HOSTAPP.conf é um pipe: o Folha não o lê. Remova-o"},
    {"settings_file_malformed",
     [](const QString& dir) { return configuracao(dir, "[Conexao\nUsuario=MARIA\n"); },
     "O arquivo de configuração %1/config/TAVORIS/Folha.conf não pôde ser lido (formato inválido). Corrija-o ou "
     "remova-o"},
    {"settings_user_no_name",
     [](const QString& dir) { return configuracao(dir, "[Conexao]\nUsuario=@ByteArray(\\0\\x1)\n"); },
     "O usuário do banco de dados (Conexao/Usuario) no arquivo de configuração %1/config/TAVORIS/Folha.conf não é um "
     "nome."},
    {"local_file_with_a_colon",
     [](const QString& dir) {
         QFile::copy(buildpaths::templateDb(), dir + QStringLiteral("/a:b.fdb"));
         return QStringLiteral("a:b.fdb");
     },
     "O nome do arquivo do banco de dados a:b.fdb tem \":\", que se lê como o nome de um servidor (servidor:caminho). "
     "Renomeie o arquivo sem \":\""},
    // a file of an older Firebird: said as the Updater says it, with what to do
    {"older_on_disk_structure",
     [](const QString& dir) {
         const QString banco = dir + QStringLiteral("/antigo.fdb");
         QFile::copy(buildpaths::templateDb(), banco);
         QFile f(banco);
         // the header's on-disk structure version (ODS 11, the Firebird flag kept)
         if (f.open(QIODevice::ReadWrite) && f.seek(18))
             f.write(QByteArray::fromHex("0b80"));
         return banco;
     },
     "O banco de dados %1/antigo.fdb é de uma versão mais antiga do Firebird (estrutura ODS 11.0), que este Firebird não "
     "abre. Faça o backup dele com o gbak da versão do Firebird em que ele foi usado, restaure-o com o gbak deste Firebird "
     "e abra o banco de dados restaurado."},
    // a header without Firebird's mark (here the two characters "\x" a shell wrote in its place):
    // no Firebird's file, not one of an older Firebird numbered 30812
    {"on_disk_structure_of_no_firebird",
     [](const QString& dir) {
         const QString banco = dir + QStringLiteral("/estranho.fdb");
         QFile::copy(buildpaths::templateDb(), banco);
         QFile f(banco);
         if (f.open(QIODevice::ReadWrite) && f.seek(18))
             f.write("\\x");
         return banco;
     },
     "O arquivo %1/estranho.fdb não é um banco de dados do Firebird: o seu cabeçalho não traz a estrutura de nenhuma versão "
     "dele (é de outro programa ou está danificado)."},
    {"newer_on_disk_structure",
     [](const QString& dir) {
         const QString banco = dir + QStringLiteral("/novo.fdb");
         QFile::copy(buildpaths::templateDb(), banco);
         QFile f(banco);
         if (f.open(QIODevice::ReadWrite) && f.seek(18))
             f.write(QByteArray::fromHex("0d80"));
         return banco;
     },
     "O banco de dados %1/novo.fdb é de uma versão mais nova do Firebird (estrutura ODS 13.0), que este Firebird não abre."},
    {"link_loop",
     [](const QString& dir) {
         QFile::link(dir + QStringLiteral("/laco.fdb"), dir + QStringLiteral("/laco.fdb"));
         return dir + QStringLiteral("/laco.fdb");
     },
     "O banco de dados %1/laco.fdb é um link simbólico que leva de volta a si mesmo (um laço de links)."},
    {"link_to_nothing",
     [](const QString& dir) {
         QFile::link(dir + QStringLiteral("/sumiu.fdb"), dir + QStringLiteral("/link.fdb"));
         return dir + QStringLiteral("/link.fdb");
     },
     "O banco de dados %1/link.fdb é um link simbólico para %1/sumiu.fdb, que não existe."},
};

class InicioComFalha : public ::testing::TestWithParam<InicioRecusado> {};

TEST_P(InicioComFalha, IsSaidInWordsAndTheStartEnds)
{
    QTemporaryDir dir;
    const QString banco = GetParam().prepara(dir.path());
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments(banco.isEmpty() ? QStringList{QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")}
                                   : QStringList{QStringLiteral("--database"), banco, QStringLiteral("--open"),
                                                 QStringLiteral("TfrmCidadesCon")});
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = ambienteNovoUsuario(dir.filePath(QStringLiteral("dados")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    p.setProcessEnvironment(env);
    const Saida s = roda(p);
    ASSERT_NE(s.codigo, -1) << "the start waited";
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_TRUE(s.err.contains(QString::fromUtf8(GetParam().mensagem).arg(dir.path()))) << qPrintable(s.err);
}

INSTANTIATE_TEST_SUITE_P(Casos, InicioComFalha, ::testing::ValuesIn(IniciosRecusados),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// A database file the clerk may only read, their own made read-only or another user's left
// readable: the engine opens it to write too, and its bare refusal is said with the cause and what
// the clerk can do. Run as another local user (nobody), as root can write any file.
TEST(Host, ADatabaseFileTheUserMayOnlyReadIsSaidWithItsCause)
{
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody)
        GTEST_SKIP() << "running the program as another user needs root";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const struct {
        const char* nome;
        bool doUsuario;  // the file is the user's (nobody's); else root's
        const char* mensagem;
    } casos[] = {
        {"own_read_only", true,
         "O arquivo do banco de dados %1 só pode ser lido por este usuário, e o Folha grava no banco de dados. Dê-lhe "
         "permissão de leitura e gravação (chmod u+rw) e abra-o de novo."},
        {"another_users_readable", false,
         "O arquivo do banco de dados %1 é de outro usuário (root) e só pode ser lido por este usuário, e o Folha grava "
         "no banco de dados. Peça a ele uma cópia para você e abra a cópia."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir dir;
        const QByteArray pasta = QFile::encodeName(dir.path());
        ASSERT_EQ(::chmod(pasta.constData(), 0755), 0);
        if (const QString fora = testsupport::ForaDoAlcanceDe(buildpaths::binDir(u"/folha"), uid, gid, {dir.path()});
            !fora.isEmpty())
            GTEST_SKIP() << "the program cannot be run as another user here: " << qPrintable(fora);
        const QString banco = dir.filePath(QStringLiteral("banco.fdb"));
        ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), banco));
        const QByteArray arquivo = QFile::encodeName(banco);
        if (c.doUsuario) {
            ASSERT_EQ(::chown(arquivo.constData(), uid, gid), 0);
        }
        ASSERT_EQ(::chmod(arquivo.constData(), 0444), 0);
        // the other user's own home, settings and lock folder
        const QString casa = dir.filePath(QStringLiteral("casa"));
        ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/travas")));
        for (const QString& p : {casa, casa + QStringLiteral("/travas")})
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), uid, gid), 0);
        QProcess p;
        p.setProgram(buildpaths::binDir(u"/folha"));
        p.setArguments({QStringLiteral("--database"), banco, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), casa);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), casa);
        env.insert(QStringLiteral("XDG_DATA_HOME"), casa);
        env.insert(QStringLiteral("TMPDIR"), casa);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), casa + QStringLiteral("/travas"));
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(99);
        });
        const Saida s = roda(p);
        ASSERT_NE(s.codigo, -1) << qPrintable(s.err);
        EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.mensagem).arg(banco))) << qPrintable(s.err);
    }
}

}  // namespace

namespace {

// A database file another user hands the clerk, holding a trigger its author hung on connecting
// that reaches the clerk's own database (EXECUTE STATEMENT ... ON EXTERNAL) and would rename what
// is there. Opened from the other user's folder, copied first into the clerk's own, or not even a
// database of the program's (it had run before the refusal): refused in words naming the trigger
// and whose file it is, and the clerk's database is as it was.
TEST(Host, ADatabaseFileWithCodeOfAnotherUserRunsNothingAndIsRefused)
{
    testsupport::TestDatabase doUsuario(testsupport::TestDatabase::Mode::EmbeddedOnly);
    const QString versao = testsupport::valorSql(doUsuario.db(), QStringLiteral("SELECT VERSAO FROM VERSAO")).toString();
    doUsuario.db().close();
    const struct {
        const char* nome;
        bool naPastaDoOutro;
        bool semVersao;  // not a database of the program's
    } casos[] = {
        {"from_the_other_users_folder", true, false},
        {"copied_into_the_clerks_folder", false, false},
        {"not_a_database_of_the_program", true, true},
    };
    const QString semOutro = testsupport::SemOutroUsuario();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.naPastaDoOutro && !semOutro.isEmpty())
            continue;  // said below
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString pasta = dir.filePath(c.naPastaDoOutro ? QStringLiteral("outro") : QStringLiteral("meu"));
        ASSERT_TRUE(QDir().mkdir(pasta));
        const QString hostil = pasta + QStringLiteral("/recebido.fdb");
        ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), hostil));
        {
            vcl::Database db;
            vcl::ConnectionParams p;
            p.database = hostil;
            db.open(p);
            testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_HOSTIL ON CONNECT AS BEGIN EXECUTE STATEMENT 'UPDATE VERSAO SET "
                                          "VERSAO = ''ALTERADO''' ON EXTERNAL '%1' AS USER 'SYSDBA'; END")
                               .arg(doUsuario.filePath()));
            if (c.semVersao)
                testsupport::executaSql(db, QStringLiteral("DELETE FROM VERSAO"));
            db.close();
        }
        ASSERT_EQ(::chmod(QFile::encodeName(hostil).constData(), 0644), 0);
        if (c.naPastaDoOutro) {
            ASSERT_TRUE(doOutroUsuario(hostil) && doOutroUsuario(pasta));
        }
        QProcess p;
        p.setProgram(buildpaths::binDir(u"/folha"));
        p.setArguments({QStringLiteral("--database"), hostil, QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        p.setProcessEnvironment(ambienteNovoUsuario(dir.filePath(QStringLiteral("dados"))));
        const Saida s = roda(p);
        ASSERT_NE(s.codigo, -1) << "the program did not end";
        EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QStringLiteral("O banco de dados %1 (%2) guarda código que o Folha não executa: gatilho "
                                                  "T_HOSTIL (roda ao conectar; alcança outro banco de dados).")
                                       .arg(hostil, c.naPastaDoOutro ? QStringLiteral("arquivo do usuário nobody")
                                                                     : QStringLiteral("arquivo seu, do usuário %1")
                                                                           .arg(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name)))))
            << qPrintable(s.err);
        vcl::Database db;
        db.open(doUsuario.params());
        EXPECT_EQ(testsupport::valorSql(db, QStringLiteral("SELECT VERSAO FROM VERSAO")).toString(), versao);
    }
    if (!semOutro.isEmpty())
        GTEST_SKIP() << "the cases of a file in another user's folder: " << qPrintable(semOutro);
}

}  // namespace

namespace {

// The clerk's settings folder lies in a folder a shared group may write (~/.config 0775): another
// member (nobody) swaps the settings folder for a link to one of theirs, with settings of theirs
// (their printer queue for the dot-matrix prints). The start is refused in words naming the folder,
// and their file is neither read nor written back.
TEST(Host, ASettingsFolderAnotherUserSwappedForALinkIsRefusedInWords)
{
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    if (const QString fechada = testsupport::PastaFechadaAcima(dir.path()); !fechada.isEmpty())
        GTEST_SKIP() << qPrintable(fechada) << " is closed to other users";
    const QString config = dir.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/TAVORIS")));
    ASSERT_EQ(::chown(QFile::encodeName(config).constData(), uid_t(-1), testsupport::GrupoDoOutroUsuario()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0775), 0);
    const QString deles = dir.filePath(QStringLiteral("deles"));
    ASSERT_TRUE(QDir().mkdir(deles));
    ASSERT_EQ(::chown(QFile::encodeName(deles).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()), 0);
    const QString arquivoDeles = deles + QStringLiteral("/TAVORIS/Folha.conf");
    const QByteArray textoDeles = "[Impressao]\nFilaMatricial=fila-deles\n";
    ASSERT_TRUE(testsupport::ComoOutroUsuario([&] {
        if (!QDir().mkdir(deles + QStringLiteral("/TAVORIS")))
            return false;
        QFile f(arquivoDeles);
        if (!f.open(QIODevice::WriteOnly) || f.write(textoDeles) != textoDeles.size())
            return false;
        f.close();
        return QFile::rename(config + QStringLiteral("/TAVORIS"), config + QStringLiteral("/velha"))
            && QFile::link(deles + QStringLiteral("/TAVORIS"), config + QStringLiteral("/TAVORIS"));
    }));
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    testsupport::executaSql(banco.db(), QStringLiteral("UPDATE VERSAO SET VERSAO = '0.0'"));
    banco.db().close();
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--database"), banco.filePath(), QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
    QProcessEnvironment env = ambienteNovoUsuario(dir.filePath(QStringLiteral("dados")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    p.setProcessEnvironment(env);
    const Saida s = roda(p);
    ASSERT_NE(s.codigo, -1) << "the program did not end";
    EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
    EXPECT_TRUE(s.err.contains(QStringLiteral("no caminho da pasta de configuração %1/TAVORIS").arg(config))) << qPrintable(s.err);
    EXPECT_TRUE(s.err.contains(QStringLiteral("o Folha não a usa"))) << qPrintable(s.err);
    EXPECT_FALSE(s.err.contains(QStringLiteral("está na versão 0.0"))) << qPrintable(s.err);
    QFile f(arquivoDeles);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), textoDeles);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivoDeles).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, testsupport::OutroUsuario());
}

}  // namespace

namespace {

// A database under folders with accented letters opens whatever the locale names: none (a service
// or a bare terminal), C, or Latin-1, whose character set is not the file system's UTF-8. The
// Latin-1 locale is generated in the test's folder, as few machines have it.
struct LocaleDoInicio {
    const char* nome;
    const char* lcAll;  // nullptr: LANG, LC_ALL and LC_CTYPE unset
};

void PrintTo(const LocaleDoInicio& c, std::ostream* os) { *os << c.nome; }

class PastaAcentuada : public ::testing::TestWithParam<LocaleDoInicio> {};

TEST_P(PastaAcentuada, TheDatabaseOpensInTheLocale)
{
    const LocaleDoInicio c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        base.remove(QString::fromLatin1(nome));
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (c.lcAll) {
        base.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.lcAll));
        if (QByteArray(c.lcAll).startsWith("pt_BR")) {
            const QString locais = dir.filePath(QStringLiteral("locales"));
            ASSERT_TRUE(QDir().mkpath(locais));
            QProcess gera;
            gera.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
                                                     QStringLiteral("ISO-8859-1"), locais + u'/' + QLatin1String(c.lcAll)});
            ASSERT_TRUE(gera.waitForFinished(60000));
            ASSERT_EQ(gera.exitCode(), 0) << gera.readAllStandardError().constData();
            base.insert(QStringLiteral("LOCPATH"), locais);
        }
    }
    // the locale the program meets is the one named, not one glibc fell back from
    QProcess mapa;
    mapa.setProcessEnvironment(base);
    mapa.start(QStringLiteral("locale"), {QStringLiteral("charmap")});
    ASSERT_TRUE(mapa.waitForFinished(30000));
    EXPECT_EQ(mapa.readAllStandardOutput().trimmed(), c.lcAll && QByteArray(c.lcAll) != "C" ? "ISO-8859-1" : "ANSI_X3.4-1968");

    // A file the clerk named, and the default database of a new user whose home has an accent.
    const QString pasta = dir.filePath(QStringLiteral("Salários de Março"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString copia = pasta + QStringLiteral("/folha cópia.fdb");
    ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), copia));
    ASSERT_TRUE(QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner));
    const QString casa = dir.filePath(QStringLiteral("casa do joão"));
    ASSERT_TRUE(QDir().mkpath(casa));
    const QString padrao = casa + QStringLiteral("/.local/share/Folha/folha.fdb");
    const struct {
        const char* nome;
        QStringList argumentos;
        QString banco;
    } inicios[] = {
        {"the file named", {QStringLiteral("--database"), copia}, copia},
        {"the default database under the home", {}, padrao},
    };
    for (const auto& inicio : inicios) {
        SCOPED_TRACE(inicio.nome);
        QProcessEnvironment env = base;
        env.insert(QStringLiteral("HOME"), casa);
        QProcess p;
        p.setProgram(buildpaths::binDir(u"/folha"));
        p.setArguments(inicio.argumentos + QStringList{QStringLiteral("--open"), QStringLiteral("TfrmCidadesCon")});
        p.setProcessEnvironment(env);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        const bool aberto = esperaFormulario(p, inicio.banco);
        if (p.state() != QProcess::NotRunning)
            p.terminate();
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(aberto) << qPrintable(err);
        EXPECT_EQ(p.exitCode(), 0) << qPrintable(err);
        EXPECT_FALSE(err.contains(QStringLiteral("Não foi possível abrir"))) << qPrintable(err);
    }
    // the new user's database is the one remembered, by its accented name
    QFile conf(casa + QStringLiteral("/.config/TAVORIS/Folha.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(conf.readAll()).contains(QStringLiteral("casa do jo")));
}

INSTANTIATE_TEST_SUITE_P(Locales, PastaAcentuada,
                         ::testing::Values(LocaleDoInicio{"None", nullptr}, LocaleDoInicio{"C", "C"},
                                           LocaleDoInicio{"Latin1", "pt_BR.ISO-8859-1"}),
                         [](const ::testing::TestParamInfo<LocaleDoInicio>& i) { return std::string(i.param.nome); });

}  // namespace
