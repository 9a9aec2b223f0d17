// Homolognet rubrics: a clerk maps payroll events to the internal and external rubrics; the
// events' columns are checked in the database.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitEscolhaEventos.h"
#include "homolognet/UnitHomolognetRubricasCon.h"
#include "homolognet/UnitHomolognetRubricasExternasCad.h"
#include "homolognet/UnitHomolognetRubricasInternasCad.h"
#include "support/FormTest.h"
#include "support/ImprimeQt.h"
#include "support/FormNaTela.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class HomolognetRubricas : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (int i = 1; i <= 4; ++i)
            executa(s("insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE) values (:ID, :C, :D, '1')"),
                    {{s("ID"), i}, {s("C"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {s("D"), s("EVENTO %1").arg(i)}});
    }

    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }

    // The rubric columns of the four events, "RI/RE" each, empty for null.
    QStringList colunas()
    {
        QStringList r;
        for (int i = 1; i <= 4; ++i)
            r << valor(s("select coalesce(cast(ID_HOMNET_RI as varchar(10)), '') || '/' || "
                         "coalesce(cast(ID_HOMNET_RE as varchar(10)), '') from FP_EVENTOS where ID = :ID"),
                       {{s("ID"), i}})
                     .toString();
        return r;
    }

    qint64 rubricaExterna(const char* codigo, const char* tipo)
    {
        executa(s("insert into FP_HN_RUB_EXT (CODIGO, DESCRICAO, TIPO_CODIGO) values (:C, 'EXTERNA', :T)"),
                {{s("C"), s(codigo)}, {s("T"), s(tipo)}});
        return valor(s("select ID from FP_HN_RUB_EXT where CODIGO = :C"), {{s("C"), s(codigo)}}).toLongLong();
    }

    static QStringList codigos(vcl::RecordSet& rs, const char* campo)
    {
        QStringList r;
        const int c = rs.fieldIndex(s(campo));
        for (int i = 0; i < rs.recordCount(); ++i)
            r << rs.valueAt(i, c).toString();
        return r;
    }

    // Enter on the current row of a grid moves that event to the other side.
    static void move(vcl::DBGrid* grade, int linha)
    {
        grade->setFocus();
        grade->dataSet()->moveTo(linha);
        QTest::keyClick(grade, Qt::Key_Return);
    }

    template <class Lista, class Cadastro>
    void altera(const char* nome, const std::function<void(Cadastro*)>& drive)
    {
        alteraPelaLista<Cadastro>(abre<Lista>(s(nome)), drive);
    }
    // Opens the internal list, finds the rubric by its code in the list's search, as the clerk
    // does, and alters it.
    void alteraInterna(const std::function<void(TfrmHomolognetRubricasInternasCad*)>& drive, const char* codigo = "003")
    {
        auto* lista = abre<TfrmHomolognetRubricasInternasCon>(s("TfrmHomolognetRubricasInternasCon"));
        ASSERT_NE(lista, nullptr);
        lista->tlbtnProcurarClick();
        QTest::keyClicks(lista->medtProc, s(codigo));
        ASSERT_EQ(lista->tab.fieldByName(s("CODIGO")).asString(), s(codigo));
        alteraPelaLista<TfrmHomolognetRubricasInternasCad>(lista, drive);
    }
};

TEST_F(HomolognetRubricas, TakingAnEventOutOfARubricClearsOnlyItsColumn)
{
    alteraInterna([&](TfrmHomolognetRubricasInternasCad* f) {
        EXPECT_FALSE(f->dbedtCodigo->isEnabled());
        EXPECT_EQ(f->escolha->lblDisponiveis->text(), s("Nº de eventos disponíveis: 4"));
        move(f->escolha->dbgDisponiveis, 0);
        move(f->escolha->dbgDisponiveis, 0);
        EXPECT_EQ(codigos(*f->TabCDS, "CODIGO_EVENTO"), (QStringList{s("0001"), s("0002")}));
        testsupport::GuardaImagem(f, QStringLiteral("folha-homolognet-interna.png"));
        teclaOk(f);
    });
    EXPECT_EQ(colunas(), (QStringList{s("3/"), s("3/"), s("/"), s("/")}));
    alteraInterna([&](TfrmHomolognetRubricasInternasCad* f) {
        EXPECT_EQ(codigos(*f->TabCDS, "CODIGO_EVENTO"), (QStringList{s("0001"), s("0002")}));
        move(f->escolha->dbgItens, 0);
        EXPECT_EQ(codigos(f->ClientDataSetEventos, "CODIGO"), (QStringList{s("0001"), s("0003"), s("0004")}));
        teclaOk(f);
    });
    EXPECT_TRUE(semMensagens()) << qPrintable(texto());
    EXPECT_EQ(colunas(), (QStringList{s("/"), s("3/"), s("/"), s("/")}));
}

TEST_F(HomolognetRubricas, AnEventOfOneKindOfRubricIsNotOfferedForTheOther)
{
    const qint64 externa = rubricaExterna("100", "2");
    executa(s("update FP_EVENTOS set ID_HOMNET_RE = :R where ID = 3"), {{s("R"), externa}});
    executa(s("update FP_EVENTOS set ID_HOMNET_RI = 3 where ID = 4"));
    alteraInterna([&](TfrmHomolognetRubricasInternasCad* f) {
        EXPECT_EQ(codigos(f->ClientDataSetEventos, "CODIGO"), (QStringList{s("0001"), s("0002")}));
    });
    altera<TfrmHomolognetRubricasExternasCon, TfrmHomolognetRubricasExternasCad>(
        "TfrmHomolognetRubricasExternasCon", [&](TfrmHomolognetRubricasExternasCad* f) {
            EXPECT_FALSE(f->dbTipo->isEnabled());
            EXPECT_EQ(codigos(*f->TabCDS, "CODIGO_EVENTO"), QStringList{s("0003")});
            EXPECT_EQ(codigos(f->ClientDataSetEventos, "CODIGO"), (QStringList{s("0001"), s("0002")}));
        });
}

TEST_F(HomolognetRubricas, AProductRubricTakesOnlyProductionEventsWithoutAnExternalRubric)
{
    const qint64 outra = rubricaExterna("150", "1");
    executa(s("update FP_EVENTOS set ID_HOMNET_RI = 3 where ID in (1, 2)"));
    executa(s("update FP_EVENTOS set ID_HOMNET_RE = :R where ID = 2"), {{s("R"), outra}});
    auto* f = abre<TfrmHomolognetRubricasExternasCad>(s("TfrmHomolognetRubricasExternasCad"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->focusWidget(), f->dbTipo);
    escolhe(f->dbTipo, s("1 - Produto"));
    EXPECT_EQ(codigos(f->ClientDataSetEventos, "CODIGO"), QStringList{s("0001")});
    digita(f->dbedtCodigo, s("101"));
    tecla(f, Qt::Key_Tab);
    digita(f->dbedtDescricao, s("produtividade"));
    move(f->escolha->dbgDisponiveis, 0);
    testsupport::GuardaImagem(f, QStringLiteral("folha-homolognet-externa.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens()) << qPrintable(texto());
    const qint64 nova = valor(s("select ID from FP_HN_RUB_EXT where CODIGO = '101' and DESCRICAO = 'PRODUTIVIDADE' "
                                "and TIPO_CODIGO = '1'"))
                            .toLongLong();
    ASSERT_GE(nova, 1);
    EXPECT_EQ(colunas(), (QStringList{s("3/%1").arg(nova), s("3/%1").arg(outra), s("/"), s("/")}));
    // The next new rubric, every field open again.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    EXPECT_TRUE(f->dbedtCodigo->fieldText().isEmpty());
    EXPECT_TRUE(f->TabCDS->isEmpty());
}

TEST_F(HomolognetRubricas, AnExternalCodeIsFromOneHundredAndAnExistingOneIsOpened)
{
    const qint64 externa = rubricaExterna("120", "3");
    executa(s("update FP_EVENTOS set ID_HOMNET_RE = :R where ID = 4"), {{s("R"), externa}});
    auto* f = abre<TfrmHomolognetRubricasExternasCad>(s("TfrmHomolognetRubricasExternasCad"));
    ASSERT_NE(f, nullptr);
    escolhe(f->dbTipo, s("2 - Verba Recisória"));
    digita(f->dbedtCodigo, s("5"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->dbedtCodigo->fieldText(), s("005"));
    EXPECT_EQ(texto(), s("Por definição, o código das Rubricas Externas deve ser maior ou igual a 100."));
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    mensagens().limpar();
    digita(f->dbedtCodigo, s("120"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(semMensagens()) << qPrintable(texto());
    EXPECT_FALSE(f->emInclusao());
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_FALSE(f->dbTipo->isEnabled());
    EXPECT_EQ(f->dbTipo->currentText(), s("3 - Desconto"));
    EXPECT_EQ(codigos(*f->TabCDS, "CODIGO_EVENTO"), QStringList{s("0004")});
}

TEST_F(HomolognetRubricas, EventsMovedInAndOutAgainAreNotWritten)
{
    // Every write of an event's column is counted.
    executa(s("create table ESCRITAS (ID bigint)"));
    executa(s("create trigger FP_EVENTOS_ESCRITAS for FP_EVENTOS after update as begin "
              "insert into ESCRITAS (ID) values (new.ID); end"));
    alteraInterna([&](TfrmHomolognetRubricasInternasCad* f) {
        f->escolha->btnIncluirTodos->click();
        EXPECT_EQ(f->TabCDS->recordCount(), 4);
        f->escolha->btnExcluirTodos->click();
        EXPECT_EQ(f->ClientDataSetEventos.recordCount(), 4);
        teclaOk(f);
    });
    EXPECT_EQ(conta(s("select count(*) from ESCRITAS")), 0);
    EXPECT_EQ(colunas(), (QStringList{s("/"), s("/"), s("/"), s("/")}));
}

TEST_F(HomolognetRubricas, AFailedOkLeavesEveryEventAsItWasAndTheListsAsTyped)
{
    executa(s("update FP_EVENTOS set ID_HOMNET_RI = 3 where ID = 4"));
    executa(s("create exception RECUSA 'recusado'"));
    executa(s("create trigger FP_EVENTOS_RECUSA for FP_EVENTOS before update as begin "
              "if (new.ID = 2) then exception RECUSA; end"));
    alteraInterna([&](TfrmHomolognetRubricasInternasCad* f) {
        move(f->escolha->dbgItens, 0);  // 0004 out
        move(f->escolha->dbgDisponiveis, 0);
        move(f->escolha->dbgDisponiveis, 0);
        mensagens().limpar();
        teclaOk(f);
        EXPECT_FALSE(mensagens().mostradas().empty());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(codigos(*f->TabCDS, "CODIGO_EVENTO"), (QStringList{s("0001"), s("0002")}));
    });
    EXPECT_EQ(colunas(), (QStringList{s("/"), s("/"), s("/"), s("3/")}));
}

TEST_F(HomolognetRubricas, AnExternalRubricStillMappedIsNotDeleted)
{
    const qint64 externa = rubricaExterna("100", "2");
    executa(s("update FP_EVENTOS set ID_HOMNET_RE = :R where ID = 1"), {{s("R"), externa}});
    auto* lista = abre<TfrmHomolognetRubricasExternasCon>(s("TfrmHomolognetRubricasExternasCon"));
    ASSERT_NE(lista, nullptr);
    testsupport::GuardaImagem(lista, QStringLiteral("folha-homolognet-lista.png"));
    mensagens().responder(mbYes);
    lista->tlbtnExcluir->trigger();
    ASSERT_GE(mensagens().mostradas().size(), 2u) << qPrintable(texto());
    EXPECT_TRUE(mensagens().mostradas()[1].text.contains(s("FP_EVENTOS"))) << qPrintable(texto());
    EXPECT_EQ(conta(s("select count(*) from FP_HN_RUB_EXT")), 1);
    // The internal list neither adds nor deletes.
    auto* internas = abre<TfrmHomolognetRubricasInternasCon>(s("TfrmHomolognetRubricasInternasCon"));
    ASSERT_NE(internas, nullptr);
    EXPECT_FALSE(internas->tlbtnIncluir->isEnabled());
    EXPECT_FALSE(internas->tlbtnExcluir->isEnabled());
    EXPECT_EQ(internas->tab.recordCount(), 36);
}

// A new database lists Homolognet's whole table of internal rubrics, so that the salary, overtime
// or night premium of an office's own plan can be mapped.
TEST_F(HomolognetRubricas, TheInternalListIsHomolognetsTableAndAnEventGoesToOvertimeByTheKeyboard)
{
    auto* lista = abre<TfrmHomolognetRubricasInternasCon>(s("TfrmHomolognetRubricasInternasCon"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->tab.recordCount(), 36);
    EXPECT_EQ(valor(s("select list(CODIGO, ',') from (select CODIGO from FP_HN_RUB_INT order by CODIGO)")).toString(),
              s("001,002,003,004,005,006,007,008,009,010,011,012,013,014,015,016,017,018,019,020,021,022,023,024,"
                "025,026,027,028,029,030,031,032,033,034,035,036"));
    EXPECT_EQ(conta(s("select count(*) from FP_HN_RUB_INT where ID = cast(CODIGO as integer)")), 36);
    for (const auto& [codigo, descricao] :
         {std::pair{"001", "Salário Fixo"}, {"003", "Produção"}, {"004", "Horas Extras"},
          {"012", "Horas Adicional Noturno"},
          {"009", "Multa do Art. 477, § 8º, da CLT - Atraso no Pagamento da Rescisão"},
          {"036", "Multa do Art. 476-A, § 5º, da CLT"}})
        EXPECT_EQ(valor(s("select DESCRICAO from FP_HN_RUB_INT where CODIGO = :C"), {{s("C"), s(codigo)}}).toString(),
                  s(descricao));
    testsupport::GuardaImagem(lista, QStringLiteral("folha-homolognet-internas.png"));

    alteraInterna(
        [&](TfrmHomolognetRubricasInternasCad* f) {
            EXPECT_EQ(f->dbedtDescricao->fieldText(), s("Horas Extras"));
            move(f->escolha->dbgDisponiveis, 1);  // 0002
            teclaOk(f);
        },
        "004");
    EXPECT_TRUE(semMensagens()) << qPrintable(texto());
    EXPECT_EQ(colunas(), (QStringList{s("/"), s("4/"), s("/"), s("/")}));
}

// A new installation's plan comes mapped where a rubric answers its event: the internal rubric
// "Horas Extras" lists the plan's two overtime events when the clerk opens it.
class HomolognetRubricasNovaInstalacao : public testsupport::FormTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override
    {
        return testsupport::TestDatabase::Modelo::NovaInstalacao;
    }
};

TEST_F(HomolognetRubricasNovaInstalacao, ThePlansSalariesOvertimeNightPremiumAndCommissionsAreMapped)
{
    EXPECT_EQ(valor(s("select list(E.CODIGO || ':' || R.CODIGO, ',') from (select * from FP_EVENTOS order by CODIGO) E "
                      "join FP_HN_RUB_INT R on R.ID = E.ID_HOMNET_RI"))
                  .toString(),
              s("0001:001,0002:005,0006:001,0010:004,0011:004,0013:012,0014:007"));
    auto* lista = abre<TfrmHomolognetRubricasInternasCon>(s("TfrmHomolognetRubricasInternasCon"));
    ASSERT_NE(lista, nullptr);
    lista->tlbtnProcurarClick();
    QTest::keyClicks(lista->medtProc, s("004"));
    alteraPelaLista<TfrmHomolognetRubricasInternasCad>(lista, [&](TfrmHomolognetRubricasInternasCad* f) {
        QStringList mapeados;
        const int c = f->TabCDS->fieldIndex(s("CODIGO_EVENTO"));
        for (int i = 0; i < f->TabCDS->recordCount(); ++i)
            mapeados << f->TabCDS->valueAt(i, c).toString();
        EXPECT_EQ(mapeados, (QStringList{s("0010"), s("0011")}));
    });
}

}  // namespace
