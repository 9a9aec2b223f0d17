// The host program as a user starts it: it loads the packages beside it, lists their forms and
// refuses, with a clear message and no crash, what it cannot open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <optional>

#include <pwd.h>

#include <sys/stat.h>

#include "DatabaseSetup.h"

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
    p.setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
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
    p.setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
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
    // The form open on the database (a refusal exits at once), then the session's end.
    ASSERT_TRUE(esperaFormulario(p, caminho)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
}

}  // namespace

namespace {

// The host started as a new user starts it: its default database under this folder.
QProcessEnvironment ambienteNovoUsuario(const QString& pasta)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), pasta);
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
    p.setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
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
    db.open({banco});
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
        p->setProgram(QStringLiteral(FOLHA_BIN_DIR "/folha"));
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
    db.open({banco});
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
        ASSERT_TRUE(QFile::copy(QStringLiteral(FOLHA_BIN_DIR "/") + nome, dir.filePath(nome)));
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
