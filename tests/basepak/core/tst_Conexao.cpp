// The program's one connection under open forms: the server goes away and comes back, and the
// forms that stay open hold nothing back on the server while the user looks at them.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "CaminhosDaBuild.h"
#include "companies/UnitBancosCon.h"
#include "companies/UnitCidadesCad.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "support/FormTest.h"
#include "support/processo/ProcessoDeTeste.h"

#include <cstdio>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPergunta = QStringLiteral("Conexão com o banco de dados perdida. Reconectar ?");

class Conexao : public testsupport::FormTest {
protected:
    // The city of Sao Paulo open for an edit, its name retyped and not yet saved.
    TfrmCidadesCad* cidadeAlterada(const QString& nome)
    {
        auto* f = abre<TfrmCidadesCad>(QStringLiteral("TfrmCidadesCad"));
        digitaCodigo(f, QStringLiteral("3550308"), f->dbedtNome);
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
        digita(f->dbedtNome, nome);
        return f;
    }

    // The bank list with its code search open.
    TfrmBancosCon* listaDeBancos()
    {
        auto* lista = abre<TfrmBancosCon>(QStringLiteral("TfrmBancosCon"));
        lista->mnuProcurarClick();
        EXPECT_TRUE(lista->rbtnCodigo->isChecked());
        lista->medtProc->setFocus();
        return lista;
    }
};

// Stopping and starting the server is only for a server of this test run's own.
class ServidorReiniciado : public Conexao {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("FB_SERVER_CONTROL") || qEnvironmentVariableIsEmpty("FB_TEST_SERVER"))
            GTEST_SKIP() << "needs FB_TEST_SERVER and FB_SERVER_CONTROL (a server this test may restart)";
        Conexao::SetUp();
    }

    static void servidor(const char* acao)
    {
        const int rc = QProcess::execute(QStringLiteral("bash"), {buildpaths::sourceDir(u"/scripts/fbserver.sh"),
                                                                  QString::fromLatin1(acao)});
        ASSERT_EQ(rc, 0) << acao;
    }

    void reiniciaServidor()
    {
        servidor("stop");
        servidor("start");
        // The test's own attachment died with the server as well.
        ASSERT_NO_THROW(db().reconnect());
    }

    // The bank list on its report tab, what it prints going to a file of the test's folder.
    TfrmBancosCon* relatorioDeBancos()
    {
        auto* lista = abre<TfrmBancosCon>(QStringLiteral("TfrmBancosCon"));
        lista->PageControl->setCurrentWidget(lista->shtRelatorio);
        m_saida = testDatabase().folder() + QStringLiteral("/bancos.txt");
        SetReportOutputFile(m_saida);
        return lista;
    }

    // The report tab's OK by its mnemonic, as the clerk presses it.
    static void okDoRelatorio(TfrmBancosCon* lista)
    {
        QSignalSpy clicado(lista->bbtnOkRel, &QPushButton::clicked);
        tecla(lista, Qt::Key_O, Qt::AltModifier);
        if (clicado.isEmpty())
            clicado.wait(2000);
        ASSERT_EQ(clicado.count(), 1) << "Alt+O did not click the report's OK";
    }

    // What the last OK printed (empty when nothing), the file then cleared for the next one.
    QString impresso()
    {
        QFile arquivo(m_saida);
        const QString texto = arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
        arquivo.remove();
        return texto;
    }

    void TearDown() override
    {
        SetReportOutputFile(QString());
        // A test that failed with the server stopped leaves it running for the next.
        if (!qEnvironmentVariableIsEmpty("FB_SERVER_CONTROL"))
            servidor("start");
        Conexao::TearDown();
    }

private:
    QString m_saida;
};

const QString kSemReconexao = QStringLiteral("Não foi possível reconectar ao banco de dados. Verifique se o servidor "
                                             "está ativo e tente novamente.");

TEST_F(ServidorReiniciado, ListAndEditFormAskToReconnectAndTheRetrySaves)
{
    auto* lista = listaDeBancos();
    auto* f = cidadeAlterada(QStringLiteral("SAO PAULO CAPITAL"));

    reiniciaServidor();

    // Typing into the search: the question instead of the end of the program; No leaves it lost,
    // and the next use asks again.
    mensagens().responder(mbNo);
    QTest::keyClick(lista->medtProc, Qt::Key_3);
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta});
    EXPECT_TRUE(GlobalDataModule.IBGeral.isLost());
    mensagens().limpar();
    mensagens().responder(mbYes);
    QTest::keyClick(lista->medtProc, Qt::Key_3);
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta});
    EXPECT_FALSE(GlobalDataModule.IBGeral.isLost());
    mensagens().limpar();
    QTest::keyClick(lista->medtProc, Qt::Key_Backspace);
    QTest::keyClick(lista->medtProc, Qt::Key_3);
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("033"));

    // The edit form's OK after a second restart: the question, the record kept as typed, and the
    // same OK then saves it.
    reiniciaServidor();
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta});
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("SAO PAULO CAPITAL"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_CIDADES where CODIGO = '3550308'")).toString(),
              QStringLiteral("SAO PAULO CAPITAL"));
}

// The report tab's OK after the server restarted: one question, the program goes on, and once
// connected again the same OK prints.
TEST_F(ServidorReiniciado, ReportOkAsksToReconnectOnceAndThenPrints)
{
    auto* lista = relatorioDeBancos();
    okDoRelatorio(lista);
    const QString antes = impresso();
    ASSERT_TRUE(antes.contains(QStringLiteral("BCO DO BRASIL S.A."))) << qPrintable(antes);

    reiniciaServidor();
    mensagens().responder(mbYes);
    okDoRelatorio(lista);
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta}) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(impresso().isEmpty());
    EXPECT_FALSE(GlobalDataModule.IBGeral.isLost());
    ASSERT_TRUE(lista->isVisible());

    mensagens().limpar();
    okDoRelatorio(lista);
    EXPECT_TRUE(semMensagens());
    const QString texto = impresso();
    EXPECT_TRUE(texto.contains(QStringLiteral("BCO DO BRASIL S.A."))) << qPrintable(texto);
}

// The server down while the clerk works: one key (Alt+C, which searches twice, a letter in the
// search, the report's OK) asks once, a failed attempt says so in Portuguese, and the forms still
// work once the server is back.
TEST_F(ServidorReiniciado, OneKeyWhileTheServerIsDownAsksOnce)
{
    auto* lista = listaDeBancos();
    lista->rbtnDesc->click();
    auto* relatorio = relatorioDeBancos();

    servidor("stop");
    mensagens().responder(mbNo);
    tecla(lista, Qt::Key_C, Qt::AltModifier);
    QTest::qWait(300);  // a mnemonic clicks after the button's short press animation
    EXPECT_TRUE(lista->rbtnCodigo->isChecked());
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta}) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(GlobalDataModule.IBGeral.isLost());

    mensagens().limpar();
    mensagens().responder(mbYes);
    QTest::keyClick(lista->medtProc, Qt::Key_3);
    EXPECT_EQ(mensagens().textos(), (QStringList{kPergunta, kSemReconexao})) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(GlobalDataModule.IBGeral.isLost());
    ASSERT_TRUE(lista->isVisible());

    mensagens().limpar();
    mensagens().responder(mbYes);
    okDoRelatorio(relatorio);
    EXPECT_EQ(mensagens().textos(), (QStringList{kPergunta, kSemReconexao})) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(impresso().isEmpty());
    ASSERT_TRUE(relatorio->isVisible());

    servidor("start");
    mensagens().limpar();
    mensagens().responder(mbYes);
    okDoRelatorio(relatorio);
    EXPECT_EQ(mensagens().textos(), QStringList{kPergunta}) << qPrintable(mensagens().textos().join('|'));
    mensagens().limpar();
    okDoRelatorio(relatorio);
    EXPECT_TRUE(semMensagens());
    const QString texto = impresso();
    EXPECT_TRUE(texto.contains(QStringLiteral("BCO DO BRASIL S.A."))) << qPrintable(texto);
    QTest::keyClick(lista->medtProc, Qt::Key_3);  // after the 3 typed while the server was down
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("033"));
}

// Whatever the attachment was doing when the server went away (a statement just freed, work not
// yet committed, nothing), its next use says the connection was lost and marks it so.
TEST_F(ServidorReiniciado, EveryUseOfADeadAttachmentSaysTheConnectionWasLost)
{
    const QString sql = QStringLiteral("select CODIGO, NOME from GE_BANCOS");
    struct Caso {
        const char* nome;
        std::function<void(vcl::Database&, const std::function<void()>&)> usa;
    };
    const std::vector<Caso> casos{
        {"a statement run after another one was freed (the client sends the free with the next call)",
         [&](vcl::Database& d, const std::function<void()>& cai) {
             vcl::Transaction t(d);
             {
                 vcl::Query antes(t, sql);
                 antes.open();
                 while (antes.next()) {
                 }
             }
             cai();
             vcl::Query q(t, sql);
             q.open();
         }},
        {"work not yet committed",
         [&](vcl::Database& d, const std::function<void()>& cai) {
             vcl::Transaction t(d);
             vcl::Query q(t, QStringLiteral("update GE_BANCOS set NOME = NOME where CODIGO = '001'"));
             q.execute();
             cai();
             t.commit();
         }},
        {"a new transaction", [&](vcl::Database& d, const std::function<void()>& cai) {
             cai();
             vcl::Transaction t(d);
             vcl::Query q(t, sql);
             q.open();
         }}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vcl::Database d;
        d.open(testDatabase().params());
        EXPECT_THROW(c.usa(d, [&] { reiniciaServidor(); }), vcl::ConnectionLostError);
        EXPECT_TRUE(d.isLost());
        ASSERT_NO_THROW(d.reconnect());
        vcl::Transaction t(d);
        EXPECT_EQ(vcl::selectValue(t, QStringLiteral("select NOME from GE_BANCOS where CODIGO = '001'")).toString(),
                  QStringLiteral("BCO DO BRASIL S.A."));
    }
}

// The program started on the server with a login the server refuses: said in Portuguese with the
// user, who comes from the command line, else the environment, else the settings, else SYSDBA.
TEST(InicioNoServidor, ARefusedLoginIsSaidInPortugueseWithItsUser)
{
    if (qEnvironmentVariableIsEmpty("FB_TEST_SERVER"))
        GTEST_SKIP() << "needs FB_TEST_SERVER";
    testsupport::TestDatabase banco;
    const QString senha = qEnvironmentVariable("FB_TEST_PASSWORD");
    struct Caso {
        const char* nome;
        QStringList argumentos;
        QString usuarioAmbiente;
        QString usuarioConfigurado;
        QString senha;
        QString recusado;  // empty: the program opens the form
    };
    const std::vector<Caso> casos{
        {"wrong password, default user", {}, {}, {}, QStringLiteral("errada"), QStringLiteral("SYSDBA")},
        {"user of the environment", {}, QStringLiteral("NINGUEM"), QStringLiteral("CONFIGURADO"), senha,
         QStringLiteral("NINGUEM")},
        {"user of the settings", {}, {}, QStringLiteral("CONFIGURADO"), senha, QStringLiteral("CONFIGURADO")},
        {"user of the command line", {QStringLiteral("--user"), QStringLiteral("OUTRO")}, QStringLiteral("NINGUEM"), {},
         senha, QStringLiteral("OUTRO")},
        {"the right login", {}, QStringLiteral("SYSDBA"), QStringLiteral("CONFIGURADO"), senha, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir config;
        if (!c.usuarioConfigurado.isEmpty()) {
            QSettings s(config.filePath(QStringLiteral("TAVORIS/Folha.conf")), QSettings::IniFormat);
            s.setValue(QStringLiteral("Conexao/Usuario"), c.usuarioConfigurado);
        }
        QProcess p;
        p.setProgram(buildpaths::binDir(u"/folha"));
        p.setArguments(QStringList{QStringLiteral("--database"), banco.params().database, QStringLiteral("--open"),
                                   QStringLiteral("TfrmCidadesCon")}
                       + c.argumentos);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("FOLHA_DB_PASSWORD"), c.senha);
        env.remove(QStringLiteral("FOLHA_DB_USER"));
        if (!c.usuarioAmbiente.isEmpty())
            env.insert(QStringLiteral("FOLHA_DB_USER"), c.usuarioAmbiente);
        p.setProcessEnvironment(env);
        p.start();
        ASSERT_TRUE(p.waitForStarted());
        if (c.recusado.isEmpty()) {
            EXPECT_FALSE(p.waitForFinished(3000)) << qPrintable(QString::fromUtf8(p.readAllStandardError()));
            p.terminate();
            ASSERT_TRUE(p.waitForFinished(30000));
            EXPECT_EQ(p.exitCode(), 0);
            continue;
        }
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains(QStringLiteral("folha: Não foi possível abrir o banco de dados.\nO banco de dados %1 "
                                                "recusou o usuário %2: usuário ou senha inválidos.\n")
                                     .arg(banco.params().database, c.recusado)))
            << qPrintable(err);
    }
}

// A database whose file the server's own user may not read (the clerk's file, closed to others):
// the clerk is told that the server cannot read it, and who can give it the file, not only that it
// could not be read.
TEST(InicioNoServidor, AFileTheServersUserCannotReadIsSaidWithItsCause)
{
    if (qEnvironmentVariableIsEmpty("FB_TEST_SERVER"))
        GTEST_SKIP() << "needs FB_TEST_SERVER";
    testsupport::TestDatabase banco;
    banco.db().close();
    ASSERT_TRUE(QFile::setPermissions(banco.filePath(), QFile::ReadOwner | QFile::WriteOwner));
    try {
        vcl::Database sonda;
        sonda.open(banco.params());
        GTEST_SKIP() << "the server runs as this user: it reads the file closed to others";
    } catch (const vcl::DatabaseError&) {
    }
    QProcess p;
    p.setProgram(buildpaths::binDir(u"/folha"));
    p.setArguments({QStringLiteral("--database"), banco.params().database, QStringLiteral("--open"),
                    QStringLiteral("TfrmCidadesCon")});
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.insert(QStringLiteral("FOLHA_DB_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("FOLHA_DB_PASSWORD"), banco.params().password);
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("O arquivo do banco de dados %1 não pôde ser lido pelo servidor: o usuário com "
                                            "que o servidor trabalha (em geral, firebird) não tem permissão de leitura e "
                                            "gravação no arquivo ou de acesso à sua pasta. Peça ao administrador do "
                                            "servidor que lhe dê essas permissões.")
                                 .arg(banco.params().database)))
        << qPrintable(err);
}

// A list and an edit form left open while another user commits: the oldest active transaction
// moves on, so the server can collect the old record versions.
TEST_F(Conexao, OpenListAndEditFormHoldNoTransactionBack)
{
    auto proximaTransacao = [&] {
        return valor(QStringLiteral("select MON$NEXT_TRANSACTION from MON$DATABASE")).toLongLong();
    };
    listaDeBancos();
    cidadeAlterada(QStringLiteral("SAO PAULO CAPITAL"));
    const qint64 antes = proximaTransacao();  // later than anything the forms started

    for (int i = 0; i < 20; ++i)
        executa(QStringLiteral("update GE_CIDADES set NOME = NOME where CODIGO = '3550308'"));

    EXPECT_GT(valor(QStringLiteral("select MON$OLDEST_ACTIVE from MON$DATABASE")).toLongLong(), antes);
}

}  // namespace

namespace {

// A login of the clerk's own ("folha --user MARIA"): until the administrator grants it the clerks'
// role the program says so in Portuguese (not that the database is none of the system's); once
// granted, the clerk reads and saves, a new row drawing its id from a generator through a trigger.
// On the server the login is a real user of it, checked with its password; on the embedded engine
// the file lies in a folder of the clerk's own (the test's folder is open for a server's user).
TEST(LoginDoEscriturario, WithoutTheRoleIsSaidInPortugueseAndWithItTheClerkWorks)
{
    testsupport::TestDatabase banco;
    const bool servidor = banco.params().database.contains(u':');
    // the clerk's own folder; through the server, one its user may enter but no other user write
    ASSERT_TRUE(QFile::setPermissions(banco.folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | (servidor ? QFile::ExeGroup | QFile::ExeOther : QFile::Permissions())));
    vcl::ConnectionParams maria = banco.params();
    maria.user = QStringLiteral("MARIA");
    maria.password = servidor ? QStringLiteral("Senha#2026") : QString();
    struct Usuario {
        vcl::Database& db;
        bool criado;
        ~Usuario()
        {
            if (criado)
                testsupport::executaSql(db, QStringLiteral("DROP USER MARIA"));
        }
    } usuario{banco.db(), servidor};
    if (servidor)
        testsupport::executaSql(banco.db(), QStringLiteral("CREATE OR ALTER USER MARIA PASSWORD 'Senha#2026'"));

    try {
        ConectaBancoDeDados(maria);
        ADD_FAILURE() << "opened without the role";
    } catch (const vcl::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O usuário MARIA não tem permissão de acesso ao banco de dados %1. Peça ao "
                                              "administrador que lhe conceda o papel FOLHA_USUARIO (GRANT FOLHA_USUARIO TO MARIA).")
                                   .arg(maria.database));
    }
    EXPECT_FALSE(GlobalDataModule.IBGeral.isOpen());

    testsupport::executaSql(banco.db(), QStringLiteral("GRANT FOLHA_USUARIO TO MARIA"));
    ConectaBancoDeDados(maria);
    testsupport::executaSql(GlobalDataModule.IBGeral, QStringLiteral("INSERT INTO GE_BANCOS (CODIGO, NOME) VALUES ('998', 'BANCO DA MARIA')"));
    EXPECT_GT(testsupport::valorSql(GlobalDataModule.IBGeral, QStringLiteral("SELECT ID FROM GE_BANCOS WHERE CODIGO = '998'")).toLongLong(), 0);
    EXPECT_EQ(testsupport::valorSql(GlobalDataModule.IBGeral, QStringLiteral("SELECT TRIM(CURRENT_USER) || '/' || TRIM(CURRENT_ROLE) FROM RDB$DATABASE")).toString(),
              QStringLiteral("MARIA/FOLHA_USUARIO"));
    DesconectaBancoDeDados();
}

// Every object a clerk's work touches is granted to the role, whichever script made it: a script
// listed after the grants would leave its objects out.
TEST(LoginDoEscriturario, TheRoleHoldsEveryTableViewProcedureAndGenerator)
{
    testsupport::TestDatabase banco;
    const QString semPermissao = testsupport::valorSql(banco.db(), QStringLiteral(
        "SELECT LIST(TRIM(NOME), ', ') FROM ("
        " SELECT RDB$RELATION_NAME AS NOME, 'S' AS PRIV FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
        " UNION ALL SELECT RDB$PROCEDURE_NAME, 'X' FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
        " UNION ALL SELECT RDB$GENERATOR_NAME, 'G' FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"
        " UNION ALL SELECT RDB$EXCEPTION_NAME, 'G' FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) O"
        " WHERE NOT EXISTS (SELECT 1 FROM RDB$USER_PRIVILEGES P WHERE P.RDB$USER = 'FOLHA_USUARIO'"
        "   AND P.RDB$RELATION_NAME = O.NOME AND P.RDB$PRIVILEGE = IIF(O.PRIV = 'G', 'G', IIF(O.PRIV = 'X', 'X', 'S')))")).toString();
    EXPECT_EQ(semPermissao, QString());
}

// A clerk's login cannot keep a file's triggers from running, through this machine's server as on
// the embedded engine: a file in another user's folder, named by its path or through the server of
// this machine under any of its names and any port, is refused in words before any attachment (the
// advice never the server's route), and the file's trigger on connecting never runs.
TEST(LoginDoEscriturario, AnotherUsersFileThroughThisMachinesServerIsRefusedBeforeAnyAttachment)
{
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    testsupport::executaSql(banco.db(), QStringLiteral("GRANT FOLHA_USUARIO TO MARIA"));
    testsupport::executaSql(banco.db(), QStringLiteral("CREATE TABLE MARCA (N INTEGER)"));
    testsupport::executaSql(banco.db(), QStringLiteral("GRANT ALL ON MARCA TO PUBLIC"));
    testsupport::executaSql(banco.db(), QStringLiteral("CREATE TRIGGER T_AO_CONECTAR ON CONNECT AS BEGIN INSERT INTO MARCA VALUES (1); END"));
    banco.db().close();
    const QString deles = QFileInfo(tmp.path()).canonicalFilePath() + QStringLiteral("/deles");
    ASSERT_EQ(::mkdir(QFile::encodeName(deles).constData(), 0755), 0);
    const QString arquivo = deles + QStringLiteral("/banco.fdb");
    ASSERT_TRUE(QFile::copy(banco.filePath(), arquivo));
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                                   | QFile::ReadOther | QFile::WriteOther));
    ASSERT_EQ(::chown(QFile::encodeName(deles).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()), 0);
    const QString servidor = qEnvironmentVariable("FB_TEST_SERVER", QStringLiteral("127.0.0.1/3050"));
    const QString porta = servidor.section(u'/', 1);
    // On the tests' server the clerk is a login of it: a login it does not know is said as such
    std::unique_ptr<testsupport::TestDatabase> noServidor;
    if (!qEnvironmentVariableIsEmpty("FB_TEST_SERVER")) {
        noServidor = std::make_unique<testsupport::TestDatabase>();
        testsupport::executaSql(noServidor->db(), QStringLiteral("CREATE OR ALTER USER MARIA PASSWORD 'Senha#2026'"));
    }
    const auto semMaria = qScopeGuard([&] {
        if (noServidor)
            testsupport::executaSql(noServidor->db(), QStringLiteral("DROP USER MARIA"));
    });
    char maquina[256] = {};
    ASSERT_EQ(::gethostname(maquina, sizeof maquina - 1), 0);
    const QStringList nomes{arquivo,
                            QStringLiteral("localhost:") + arquivo,
                            QStringLiteral("127.0.0.1/%1:%2").arg(porta, arquivo),
                            QStringLiteral("%1/%2:%3").arg(QString::fromLocal8Bit(maquina), porta, arquivo),
                            QStringLiteral("[::1]/%1:%2").arg(porta, arquivo),
                            QStringLiteral("inet://127.0.0.1:%1/%2").arg(porta, arquivo)};
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        vcl::ConnectionParams maria;
        maria.database = nome;
        maria.user = QStringLiteral("MARIA");
        maria.password = QStringLiteral("Senha#2026");
        QString recusa;
        try {
            ConectaBancoDeDados(maria);
        } catch (const vcl::DatabaseError& e) {
            recusa = e.message();
        }
        DesconectaBancoDeDados();
        EXPECT_EQ(recusa, QStringLiteral("O banco de dados %1 está dentro da pasta %2, que pertence a outro usuário (nobody): outro "
                                         "usuário poderia trocá-lo por um dele depois de verificado, e o usuário MARIA não pode "
                                         "impedir que o código desse outro arquivo rode. Copie o banco de dados para uma pasta só "
                                         "sua e abra a cópia pelo caminho do arquivo, sem servidor: o Folha verifica o código "
                                         "dela antes que ele rode.")
                              .arg(nome, deles));
    }
    if (noServidor) {
        vcl::ConnectionParams ninguem;
        ninguem.database = servidor + u':' + arquivo;
        ninguem.user = QStringLiteral("NINGUEM");
        ninguem.password = QStringLiteral("Senha#2026");
        try {
            ConectaBancoDeDados(ninguem);
            ADD_FAILURE() << "opened";
        } catch (const vcl::DatabaseError& e) {
            EXPECT_TRUE(e.hasCode(335544472L)) << qPrintable(e.message());  // isc_login: the login's own words
        }
        DesconectaBancoDeDados();
    }
    vcl::ConnectionParams sysdba = banco.params();
    sysdba.database = arquivo;
    vcl::Database db;
    db.open(sysdba);
    EXPECT_EQ(testsupport::contaLinhas(db, QStringLiteral("MARCA")), 0) << "the trigger ran";
}

// A clerk with a login of their own, which cannot keep a file's own triggers from running, opens a
// file in another user's folder while that user exchanges it, again and again, with a copy holding
// a trigger on connecting: every opening is refused in words before any attachment, and the
// trigger never runs.
TEST(LoginDoEscriturario, AFileAnotherUserMayExchangeIsRefusedBeforeAnyTriggerRuns)
{
    if (const QString sem = testsupport::SemOutroUsuario(); !sem.isEmpty())
        GTEST_SKIP() << qPrintable(sem);
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    if (const QString fechada = testsupport::PastaFechadaAcima(tmp.path()); !fechada.isEmpty())
        GTEST_SKIP() << qPrintable(fechada) << " is closed to other users";
    testsupport::TestDatabase banco(testsupport::TestDatabase::Mode::EmbeddedOnly);
    testsupport::executaSql(banco.db(), QStringLiteral("GRANT FOLHA_USUARIO TO MARIA"));
    testsupport::executaSql(banco.db(), QStringLiteral("CREATE TABLE MARCA (N INTEGER)"));
    testsupport::executaSql(banco.db(), QStringLiteral("GRANT ALL ON MARCA TO PUBLIC"));
    banco.db().close();
    const QString deles = tmp.filePath(QStringLiteral("deles"));
    ASSERT_EQ(::mkdir(QFile::encodeName(deles).constData(), 0755), 0);
    const QString limpo = deles + QStringLiteral("/banco.fdb"), hostil = deles + QStringLiteral("/hostil.fdb");
    ASSERT_TRUE(QFile::copy(banco.filePath(), limpo));
    ASSERT_TRUE(QFile::copy(banco.filePath(), hostil));
    vcl::ConnectionParams sysdba = banco.params();
    sysdba.database = hostil;
    {
        vcl::Database db;
        db.open(sysdba);
        testsupport::executaSql(db, QStringLiteral("CREATE TRIGGER T_AO_CONECTAR ON CONNECT AS BEGIN INSERT INTO MARCA VALUES (1); END"));
        db.close();
    }
    ASSERT_EQ(::chown(QFile::encodeName(deles).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()), 0);

    // The other user exchanges the two names in one step, again and again, until the pipe closes.
    int fim[2];
    ASSERT_EQ(::pipe2(fim, O_CLOEXEC), 0);
    const QByteArray nomeLimpo = QFile::encodeName(limpo), nomeHostil = QFile::encodeName(hostil);
    bool trocou = false;
    std::thread trocador([&] {
        trocou = testsupport::ComoOutroUsuario([&] {
            ::close(fim[1]);
            pollfd p{fim[0], POLLIN, 0};
            while (::poll(&p, 1, 0) == 0) {
                if (::renameat2(AT_FDCWD, nomeLimpo.constData(), AT_FDCWD, nomeHostil.constData(), RENAME_EXCHANGE) != 0)
                    return false;
                ::usleep(500);
            }
            return true;
        });
    });
    vcl::ConnectionParams maria = banco.params();
    maria.database = limpo;
    maria.user = QStringLiteral("MARIA");
    const QString recusa = QStringLiteral("O banco de dados %1 está dentro da pasta %2, que pertence a outro usuário (nobody): outro "
                                          "usuário poderia trocá-lo por um dele depois de verificado, e o usuário MARIA não "
                                          "pode impedir que o código desse outro arquivo rode.")
                               .arg(limpo, QFileInfo(deles).canonicalFilePath());
    QStringList outras;
    for (int vez = 0; vez < 30; ++vez) {
        try {
            ConectaBancoDeDados(maria);
            outras << QStringLiteral("aberto");
        } catch (const vcl::DatabaseError& e) {
            if (!e.message().startsWith(recusa))
                outras << e.message();
        }
        DesconectaBancoDeDados();
    }
    ::close(fim[1]);
    trocador.join();
    ::close(fim[0]);
    EXPECT_TRUE(trocou) << "the other user could not exchange the files";
    EXPECT_TRUE(outras.isEmpty()) << outras.size() << " openings not refused so:\n" << qPrintable(outras.join(u'\n'));
    for (const QString& arquivo : {limpo, hostil}) {
        sysdba.database = arquivo;
        vcl::Database db;
        db.open(sysdba);
        EXPECT_EQ(testsupport::contaLinhas(db, QStringLiteral("MARCA")), 0) << "the trigger ran on " << qPrintable(arquivo);
    }
}

}  // namespace
