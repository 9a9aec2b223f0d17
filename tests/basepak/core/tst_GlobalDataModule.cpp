// The current company the host offers: every company by code, and the chosen one shared; the
// database an interrupted update left read-only given back when it is opened.
#include <gtest/gtest.h>

#include "InterruptedUpdate.h"
#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"
#include "helpers/UnitListaIds.h"
#include "support/FormTest.h"
#include "support/TestDatabase.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

class EmpresaAtual : public testsupport::FormTest {};

TEST_F(EmpresaAtual, CompaniesAreListedByCodeAndTheChosenOneIsShared)
{
    EXPECT_TRUE(ListaEmpresas().isEmpty());
    executa(QStringLiteral("insert into GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) values (5000000000, '0002', "
                           "'SEGUNDA LTDA', 'SEGUNDA')"));
    executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0001', 'AÇÃO S.A.', 'AÇÃO')"));

    const QList<TEmpresaResumo> empresas = ListaEmpresas();
    ASSERT_EQ(empresas.size(), 2);
    EXPECT_EQ(empresas[0].codigo, QStringLiteral("0001"));
    EXPECT_EQ(empresas[0].nome, QStringLiteral("AÇÃO"));
    EXPECT_EQ(empresas[1].id, 5000000000LL);  // beyond 32 bits

    SetEmpresaAtual(empresas[1].id, empresas[1].codigo, empresas[1].nome);
    EXPECT_EQ(iIDEmp, 5000000000LL);
    EXPECT_EQ(sCodEmp, QStringLiteral("0002"));
    EXPECT_EQ(sNomeEmp, QStringLiteral("SEGUNDA"));
}

// The reports' shared transaction stays open all day: it fills its lists of ids for the procedures,
// and holds back no garbage collection of the database while the other clerks commit.
TEST_F(EmpresaAtual, TheSharedTransactionFillsItsListsAndHoldsBackNoGarbageCollection)
{
    vcl::Transaction& tr = GlobalTransaction();
    PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>{3, 1, 2, 3});
    vcl::Query q(tr, QStringLiteral("select count(*), max(CURRENT_TRANSACTION) from GE_LISTA_IDS where LISTA = 'EMPRESAS'"));
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    const qint64 propria = q.value(1).toLongLong();
    q.close();
    for (int i = 0; i < 5; ++i)
        executa(QStringLiteral("update VERSAO set VERSAO = VERSAO"));
    EXPECT_GT(valor(QStringLiteral("select MON$OLDEST_ACTIVE from MON$DATABASE")).toLongLong(), propria);
    ASSERT_TRUE(tr.isActive());
    // and it writes nothing but its lists
    vcl::Query grava(tr, QStringLiteral("update VERSAO set VERSAO = VERSAO"));
    EXPECT_THROW(grava.execute(), vcl::DatabaseError);
}

}  // namespace

namespace {

// An update killed while it held the database read-only leaves its note beside the file: opening
// the database gives it back (read-only still when the office kept it so before the update, as the
// note's second line says); while an update is working on it right now, it is not opened.
struct TravaCaso {
    const char* nome;
    const char* nota;
    bool atualizacaoEmAndamento;
    bool gravavel;
};
void PrintTo(const TravaCaso& c, std::ostream* os) { *os << c.nome; }

// The test's database made read-only, as an update holds it from its lock to its swap.
class BancoSoParaLeitura : public testsupport::DatabaseTest {
protected:
    void TearDown() override
    {
        DesconectaBancoDeDados();
        testsupport::DatabaseTest::TearDown();
    }
    // Its parameters, once closed and read-only.
    vcl::ConnectionParams soParaLeitura()
    {
        const vcl::ConnectionParams params = testDatabase().params();
        db().close();
        QStringList args{QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"), params.user};
        if (!params.password.isEmpty())
            args << QStringLiteral("-password") << params.password;
        EXPECT_EQ(QProcess::execute(QStringLiteral("gfix"), args << params.database), 0);
        return params;
    }
    // What opening the database says; empty when it opened.
    static QString aoAbrir(const vcl::ConnectionParams& params)
    {
        try {
            ConectaBancoDeDados(params);
        } catch (const vcl::DatabaseError& e) {
            return e.message();
        }
        return {};
    }
};

class AtualizacaoInterrompida : public BancoSoParaLeitura, public ::testing::WithParamInterface<TravaCaso> {};

TEST_P(AtualizacaoInterrompida, AoAbrirOBancoDevolveOUsoQuandoNenhumaAtualizacaoTrabalha)
{
    const vcl::ConnectionParams params = soParaLeitura();
    const QString nota = testDatabase().filePath() + QStringLiteral(".atualizacao");
    QFile arquivo(nota);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
    arquivo.write(GetParam().nota);
    arquivo.flush();
    if (GetParam().atualizacaoEmAndamento) {
        ASSERT_EQ(::flock(arquivo.handle(), LOCK_EX | LOCK_NB), 0);
    }

    if (GetParam().atualizacaoEmAndamento) {
        // The program does not open a database an update is working on: the user is told to wait.
        for (const auto& abre : std::initializer_list<std::function<void()>>{[&] { releaseInterruptedUpdate(params); },
                                                                             [&] { ConectaBancoDeDados(params); }}) {
            try {
                abre();
                ADD_FAILURE() << "opened while an update works on it";
            } catch (const vcl::DatabaseError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Uma atualização do banco de dados está em andamento; aguarde o fim dela."));
            }
        }
        EXPECT_FALSE(GlobalDataModule.IBGeral.isOpen());
        EXPECT_EQ(QFileInfo(nota).size(), qint64(qstrlen(GetParam().nota)));
        return;
    }
    EXPECT_TRUE(releaseInterruptedUpdate(params));  // said only when it gave the database back
    EXPECT_EQ(QFileInfo(nota).size(), 0);
    const QString dito = aoAbrir(params);
    if (GetParam().gravavel) {
        ASSERT_EQ(dito, QString());
        EXPECT_NO_THROW(testsupport::executaSql(GlobalDataModule.IBGeral, QStringLiteral("update VERSAO set VERSAO = VERSAO")));
    } else {
        // the office's closed year stays read-only, and the clerk is told so, not that an update runs
        EXPECT_EQ(dito, AvisoBancoSomenteLeitura(params.database));
        EXPECT_FALSE(dito.contains(QStringLiteral("aguarde"))) << dito.toStdString();
    }
}

// A database the office keeps read-only (a closed year), with no update anywhere near it, is not
// said to be under an update: on this machine, where an update's note would be in reach, the clerk
// reads that the database is read-only and what makes it writable; from another workstation, both
// what it may be and what to do.
TEST_F(BancoSoParaLeitura, SemAtualizacaoDizQueOBancoESomenteParaLeitura)
{
    const vcl::ConnectionParams params = soParaLeitura();
    const QString dito = aoAbrir(params);
    EXPECT_FALSE(GlobalDataModule.IBGeral.isOpen());
    const QString arquivo = testDatabase().filePath();
    EXPECT_EQ(dito, QStringLiteral("O banco de dados %1 está somente para leitura (como o de um ano fechado), e nenhuma "
                                   "atualização está em andamento nele. O Folha só trabalha num banco de dados em que possa "
                                   "gravar: para usá-lo, o administrador o torna de leitura e escrita (gfix -mode read_write "
                                   "%2).")
                        .arg(params.database, arquivo));
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".atualizacao")));
    const QString remoto = AvisoBancoSomenteLeitura(QStringLiteral("servidor-da-casa:/dados/folha.fdb"));
    for (const char* parte : {"O banco de dados servidor-da-casa:/dados/folha.fdb está somente para leitura: ou uma atualização",
                              "aguarde o fim dela", "como o de um ano fechado", "abrir o Folha ou o Atualizador no próprio servidor"})
        EXPECT_TRUE(remoto.contains(QString::fromUtf8(parte))) << parte << '\n' << remoto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AtualizacaoInterrompida,
                         ::testing::Values(TravaCaso{"Interrompida", "travada\n", false, true},
                                           TravaCaso{"InterrompidaNumAnoFechado", "travada\nsomente leitura\n", false, false},
                                           TravaCaso{"EmAndamento", "travada\n", true, false}),
                         [](const ::testing::TestParamInfo<TravaCaso>& info) { return std::string(info.param.nome); });

}  // namespace

namespace {

// The user's settings and the placement of the windows are theirs alone whatever the umask of the
// session (another member of the group rewrote a clerk's settings); a settings file that is a pipe
// is not waited on: the screens go on with the defaults.
class Configuracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        antes = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        mascara = ::umask(002);
    }
    void TearDown() override
    {
        ::umask(mascara);
        qputenv("XDG_CONFIG_HOME", antes);
    }
    static mode_t modo(const QString& caminho)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    QTemporaryDir dir;
    QByteArray antes;
    mode_t mascara = 022;
};

TEST_F(Configuracao, TheSettingsAreTheUsersAloneWhateverTheUmask)
{
    for (const char* aplicacao : {"Folha", "HOSTAPP"}) {
        SCOPED_TRACE(aplicacao);
        const QString arquivo = dir.filePath(QStringLiteral("TAVORIS/%1.conf").arg(QLatin1String(aplicacao)));
        {
            const auto registro = RegistroUsuario(QLatin1String(aplicacao));
            registro->setValue(QStringLiteral("Impressao/FilaMatricial"), QStringLiteral("lp0"));
            registro->sync();
            EXPECT_EQ(registro->status(), QSettings::NoError);
        }
        EXPECT_EQ(modo(dir.filePath(QStringLiteral("TAVORIS"))), mode_t(0700));
        EXPECT_EQ(modo(arquivo), mode_t(0600));
        EXPECT_EQ(RegistroUsuario(QLatin1String(aplicacao))->value(QStringLiteral("Impressao/FilaMatricial")).toString(),
                  QStringLiteral("lp0"));
    }
}

TEST_F(Configuracao, APipeAtTheSettingsIsNotWaitedOn)
{
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("TAVORIS"))));
    const QString pipe = dir.filePath(QStringLiteral("TAVORIS/HOSTAPP.conf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    testsupport::SoltaPipe solta(pipe);
    const auto registro = RegistroUsuario(QStringLiteral("HOSTAPP"));
    EXPECT_EQ(registro->value(QStringLiteral("Posicao/x"), 7).toInt(), 7);
    EXPECT_FALSE(solta.soltou()) << "the settings waited on the pipe";
    EXPECT_EQ(RecusaArquivoDeConfiguracao(pipe),
              QStringLiteral("O arquivo de configuração %1 é um pipe: o Folha não o lê. Remova-o (o Folha o faz de novo ao "
                             "gravar uma configuração) e inicie o Folha de novo.")
                  .arg(pipe));
}

}  // namespace

namespace {

// The settings folder judged whole: one another user could swap (a folder above it open to
// others, or itself a link to a folder they may write, or theirs) is said in words and never read
// nor written; the settings are then the defaults, kept by no file.
struct PastaTrocavel {
    const char* nome;
    // dir: XDG_CONFIG_HOME; returns the settings file the other user left for the program to read
    std::function<QString(const QString& dir)> prepara;
    const char* motivo;
    bool precisaRoot;
};

void PrintTo(const PastaTrocavel& c, std::ostream* os) { *os << c.nome; }

QByteArray conteudoDe(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegível)");
}

QString arquivoDeles(const QString& pasta)
{
    QDir().mkpath(pasta);
    QFile f(pasta + QStringLiteral("/Folha.conf"));
    if (f.open(QIODevice::WriteOnly))
        f.write("[Impressao]\nFilaMatricial=fila-deles\n");
    return f.fileName();
}

const PastaTrocavel PastasTrocaveis[] = {
    {"config_open_to_every_user",
     [](const QString& dir) {
         const QString arquivo = arquivoDeles(dir + QStringLiteral("/TAVORIS"));
         ::chmod(QFile::encodeName(dir).constData(), 0777);
         return arquivo;
     },
     "pode ser gravada por todos os usuários", false},
    {"settings_folder_a_link_to_a_folder_open_to_all",
     [](const QString& dir) {
         const QString deles = dir + QStringLiteral("/deles");
         const QString arquivo = arquivoDeles(deles + QStringLiteral("/TAVORIS"));
         ::chmod(QFile::encodeName(deles).constData(), 0777);
         QFile::link(deles + QStringLiteral("/TAVORIS"), dir + QStringLiteral("/TAVORIS"));
         return arquivo;
     },
     "pode ser gravada por todos os usuários", false},
    {"settings_folder_of_another_user",
     [](const QString& dir) {
         const QString arquivo = arquivoDeles(dir + QStringLiteral("/TAVORIS"));
         const passwd* nobody = ::getpwnam("nobody");
         for (const QString& p : {arquivo, dir + QStringLiteral("/TAVORIS")})
             ::chown(QFile::encodeName(p).constData(), nobody->pw_uid, nobody->pw_gid);
         return arquivo;
     },
     "pertence a outro usuário (nobody)", true},
};

class PastaDeConfiguracaoTrocavel : public Configuracao, public ::testing::WithParamInterface<PastaTrocavel> {};

TEST_P(PastaDeConfiguracaoTrocavel, IsSaidAndNeverReadNorWritten)
{
    if (GetParam().precisaRoot && (::geteuid() != 0 || !::getpwnam("nobody")))
        GTEST_SKIP() << "giving a folder to another user needs root";
    const QString arquivo = GetParam().prepara(dir.path());
    const QString recusa = RecusaPastaDeConfiguracao();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8(GetParam().motivo))) << qPrintable(recusa);
    EXPECT_TRUE(recusa.contains(QStringLiteral("o Folha não a usa"))) << qPrintable(recusa);
    {
        const auto registro = RegistroUsuario();
        EXPECT_EQ(registro->value(QStringLiteral("Impressao/FilaMatricial")).toString(), QString());
        registro->setValue(QStringLiteral("Impressao/FilaMatricial"), QStringLiteral("lp0"));
        registro->sync();
    }
    EXPECT_EQ(conteudoDe(arquivo), QByteArray("[Impressao]\nFilaMatricial=fila-deles\n"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Casos, PastaDeConfiguracaoTrocavel, ::testing::ValuesIn(PastasTrocaveis),
                         [](const auto& i) { return std::string(i.param.nome); });

// The folder of the program's files (the employee selection's hand-over): folders an older release
// left open to the group under the user's data folder are closed, and one under a folder others
// may write is refused and never used.
TEST_F(Configuracao, TheProgramsFolderIsClosedOrRefusedWhole)
{
    QTemporaryDir dados;
    const QByteArray antesDados = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    ASSERT_TRUE(pasta.startsWith(dados.path() + u'/'));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QStringList abertas;
    for (QString p = pasta; p != dados.path(); p = QFileInfo(p).path()) {
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0775), 0);
        abertas << p;
    }
    EXPECT_EQ(PastaDoPrograma(), pasta);
    for (const QString& p : abertas)
        EXPECT_EQ(modo(p), mode_t(0700)) << qPrintable(p);
    EXPECT_EQ(RecusaPastaDoPrograma(), QString());

    ASSERT_EQ(::chmod(QFile::encodeName(dados.path()).constData(), 0777), 0);
    EXPECT_EQ(PastaDoPrograma(), QString());
    EXPECT_TRUE(RecusaPastaDoPrograma().startsWith(QStringLiteral("A pasta %1, no caminho da pasta de arquivos do Folha %2, "
                                                                  "pode ser gravada por todos os usuários")
                                                       .arg(dados.path(), pasta)))
        << qPrintable(RecusaPastaDoPrograma());
    ::chmod(QFile::encodeName(dados.path()).constData(), 0700);
    qputenv("XDG_DATA_HOME", antesDados);
}

}  // namespace
