// An office that installed a release before the income tax's monthly reduction shipped keeps the
// events of that release's plan as its own, and that plan had no event for the reduction: the
// Updater brings the plan's carrier of the reduction's table with its link (under a free code where
// an event of the office holds the plan's), and the June 2026 payroll of 5,000.00 the clerk then
// calculates through the screen withholds nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CaminhosDaBuild.h"
#include "DatabaseServices.h"
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "Unitlog.h"
#include "UpdateRun.h"
#include "UpdaterServices.h"
#include "compare/FbConnection.h"
#include "core/GlobalDataModule.h"
#include "screens/UnitCalculoSimples.h"
#include "support/CalculoTela.h"
#include "support/UpdaterTest.h"
#include "../../calcpak/engine/FolhaDeTeste.h"

namespace {

class ReducaoAposAtualizacao : public testsupport::CalculoTelaTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }

    // This build's release, with the shipped plan and tables, run over the test's database by the Updater
    // as mode U runs it, while nothing else holds the database; its exit code.
    int atualiza()
    {
        DesconectaBancoDeDados();
        db().close();
        const QString pasta = testDatabase().folder();
        updatertest::OpenToServer(pasta);  // the Updater writes in no folder others may write
        const QString entregues = pasta + QStringLiteral("/entregues");
        QDir().mkpath(entregues);
        qputenv("FOLHA_UPDATER_LOG_DIR", QFile::encodeName(pasta + QStringLiteral("/registro")));
        qputenv("FOLHA_UPDATER_CONFIG_DIR", QFile::encodeName(pasta + QStringLiteral("/configuracao")));
        qputenv("FOLHA_UPDATER_SHIPPED_DIR", QFile::encodeName(entregues));
        RunState() = TRunState();
        SetHaltHandler([](int code) { throw TRunHalted{code}; });
        EXPECT_TRUE(OpenLog(pasta + QStringLiteral("/registro")));
        auto& s = RunState().Settings;
        s = TConnectionSettings::Defaults();
        s.Server = testDatabase().throughServer() ? qEnvironmentVariable("FB_TEST_SERVER") : QStringLiteral("localhost");
        if (testDatabase().throughServer())
            s.Password = qEnvironmentVariable("FB_TEST_PASSWORD");
        s.MainDatabase = testDatabase().filePath();
        s.MainDatabaseFile = QFileInfo(testDatabase().filePath()).fileName();
        s.UpdatesDatabase = pasta + QStringLiteral("/updates.fdb");
        RunState().RunFailed = true;  // as while a mode runs

        const auto [privada, publica] = NewReleaseKeys();
        SetReleaseSigningKey(privada);
        SetTrustedReleaseKey(publica);
        const QString referencia = pasta + QStringLiteral("/referencia-fonte.fdb");
        EXPECT_TRUE(QFile::copy(buildpaths::templatePadraoDb(), referencia));
        QFile::setPermissions(referencia, QFile::ReadOwner | QFile::WriteOwner);
        const TFbLogin login{s.User, s.Password};
        cmp::FbConnection lida;
        lida.settings() = {referencia, login.User, login.Password, {}, QStringLiteral("ISO8859_1"), 3};
        const QByteArray tabelas = TableListText(ReferenceTableList(lida));
        lida.setConnected(false);
        WriteRelease(entregues, "/* ALTER */\n", "/* ALTER */\n", referencia, ReferenceDatabaseFile, tabelas, {}, {}, "0.0\n");

        updatertest::TScriptedInteraction interacao;
        updatertest::TFakeOperations operacoes;
        int codigo = -1;
        {
            TIBRestMainForm janela({QStringLiteral("U"), QStringLiteral("0")}, operacoes, interacao);
            codigo = updatertest::exitCodeOf([&] {
                TDatabaseServices(janela).CheckService();
                TEngineSchemaUpgrade engine;
                TUpdateRun(janela, engine).RunUpdate();
            });
        }
        m_notices = RunState().Notices;
        m_log = lines(pasta + QStringLiteral("/registro/FolhaInstall.log"));
        CloseLog();
        SetHaltHandler({});
        RunState() = TRunState();
        for (const char* nome : {"FOLHA_UPDATER_LOG_DIR", "FOLHA_UPDATER_CONFIG_DIR", "FOLHA_UPDATER_SHIPPED_DIR"})
            qunsetenv(nome);
        db().open(testDatabase().params());
        ConectaBancoDeDados(testDatabase().params());
        return codigo;
    }
    static QStringList lines(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? LogText(f.readAll()).split(QStringLiteral("\r\n")) : QStringList();
    }

    // An earlier release's database, with what the office typed (`proprios`), brought up by the
    // Updater; then the June 2026 payroll of 5,000.00 calculated through the screen: the tax line
    // stored at nothing, the reduction of 312.89 on the gross income beside it, under the event of
    // code `codigo`.
    void calculaJunhoApos(const std::vector<const char*>& proprios, const QString& codigo)
    {
        const qint64 empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        const qint64 centro =
            testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
        const qint64 ana = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "5000.00");
        // an earlier release, before the reduction: neither its system event, nor an event for it, nor its table
        for (const char* sql : {"delete from FP_VALORES_FAIXA where ID_VALORES in (select ID from FP_VALORES where ID_EVENTO = 219)",
                                "delete from FP_VALORES where ID_EVENTO = 219",
                                "delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 820",
                                "delete from FP_EVENTOS where ID = 219", "delete from FP_EVENTOS_SISTEMA where CODIGO = 820",
                                "delete from VERSAO", "insert into VERSAO (VERSAO) values ('0.0')"})
            executa(QString::fromUtf8(sql));
        for (const char* sql : proprios)
            executa(QString::fromUtf8(sql));

        ASSERT_EQ(atualiza(), 0) << m_log.join(u'\n').toStdString();
        EXPECT_EQ(valor(QStringLiteral("select e.CODIGO || ' ' || e.DESCRICAO from FP_EVENTOS_SISTEMA_CONFIG c join FP_EVENTOS e "
                                       "on e.ID = c.IDEVENTO where c.IDEVENTOSISTEMA = 820"))
                      .toString(),
                  codigo + QStringLiteral(" REDUÇÃO DO IRRF (LEI 15.270)"));

        TfrmCalculoSimples* f = abreCalculo(QStringLiteral("0001"), QDate(2026, 6, 1), {QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        calcula(f);
        EXPECT_EQ(mensagensDaCritica(), "");
        EXPECT_EQ(testsupport::valoresSql(db(),
                                          QStringLiteral("select s.IDEVENTOSISTEMA || ' ' || e.VALOR || iif(s.IDEVENTOSISTEMA = 820, "
                                                         "' ' || e.VALOR_BASE, '') from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on "
                                                         "e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = "
                                                         "e.ID_EVENTO and s.UNICO = 'S' where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO "
                                                         "= 1090 and m.DATA_REF = '2026-06-01' and s.IDEVENTOSISTEMA in (800, 820) "
                                                         "order by s.IDEVENTOSISTEMA"),
                                          {{"F", ana}}),
                  (QStringList{QStringLiteral("800 0.00"), QStringLiteral("820 312.89 5000.00")}));
    }

    QStringList m_notices;
    QStringList m_log;
};

TEST_F(ReducaoAposAtualizacao, theJunePayrollOf2026WithholdsNothingOnFiveThousand)
{
    calculaJunhoApos({}, QStringLiteral("0219"));
    // nothing for the office to do: the box says only where the backups stay
    ASSERT_EQ(m_notices.size(), 1) << m_notices.join(u'\n').toStdString();
    EXPECT_TRUE(m_notices.first().startsWith(QStringLiteral("Ficam ao lado da base de dados, em ")));
}

// The office's own event holds the plan's code: it stays, and the carrier comes under the next
// free code, which the closing message names; one run of the Updater applies the law.
TEST_F(ReducaoAposAtualizacao, anOfficesEventAtTheCarriersCodeStaysAndTheReductionStillApplies)
{
    calculaJunhoApos({"insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) values (5000, '0219', 'PLANO DE SAUDE', '2', 'V')",
                      "insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) values (5001, '0220', 'FARMACIA', '2', 'V')"},
                     QStringLiteral("0221"));
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO from FP_EVENTOS where CODIGO = '0219'")).toString(),
              QStringLiteral("PLANO DE SAUDE"));
    const QString aviso = QStringLiteral(
        "O evento REDUÇÃO DO IRRF (LEI 15.270) da versão foi incluído com o código 0221, pois o código 0219 já é do evento "
        "\"PLANO DE SAUDE\" desta base; ele traz as tabelas de valores do evento do sistema 820 (REDUÇÃO MENSAL DO IRRF).");
    // the office's notice first, then where the backups stay
    ASSERT_EQ(m_notices.size(), 2) << m_notices.join(u'\n').toStdString();
    EXPECT_EQ(m_notices.first(), aviso);
    EXPECT_TRUE(m_notices.last().startsWith(QStringLiteral("Ficam ao lado da base de dados, em ")));
}

}  // namespace
