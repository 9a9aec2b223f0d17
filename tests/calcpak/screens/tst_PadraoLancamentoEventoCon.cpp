// The per-employee entry as the clerk works in it: every change to the launches recalculates the
// employee at once, the totals, alerts and errors follow, OK stores launches and movement, and
// Cancel asks only when something changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QHeaderView>
#include <QTabWidget>

#include "LancamentoDeTeste.h"
#include "controls/DBControls.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

class PadraoLancamentoEventoCon : public LancamentoDeTeste {
protected:
    void dialogoEvento(TfrmPadraoLancamentoEventoCon* e, const std::function<void(TfrmPadraoLancamentoEventoCad*)>& drive)
    {
        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Plus); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                 });
    }
    void lancaEvento(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* centro, const char* valor)
    {
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            digita(d->edtEvento, u(codigo));
            tecla(d, Qt::Key_Tab);
            if (*centro) {
                digita(d->EdtCentroCusto, u(centro));
                tecla(d, Qt::Key_Tab);
            }
            digita(d->edtValor, u(valor));
            teclaOk(d);
        });
    }
    // The launch grid's node of the cost centre i (its row) or of its event j.
    static void foca(TfrmPadraoLancamentoEventoCon* e, int i, int j = -1)
    {
        const QModelIndex cc = e->GridLancamento->model()->index(i, 0);
        e->GridLancamento->setCurrentIndex(j < 0 ? cc : e->GridLancamento->model()->index(j, 0, cc));
        e->GridLancamento->setFocus();
    }
    static QString pagina(TfrmPadraoLancamentoEventoCon* e) { return e->PageControl->tabText(e->PageControl->currentIndex()); }
    static bool abaVisivel(TfrmPadraoLancamentoEventoCon* e, QWidget* aba)
    {
        return e->PageControl->isTabVisible(e->PageControl->indexOf(aba));
    }
    // The result's event codes, in the grid's order.
    static QStringList resultado(TfrmPadraoLancamentoEventoCon* e)
    {
        QStringList l;
        QAbstractItemModel* m = e->GridCalculo->model();
        for (int i = 0; i < m->rowCount(); ++i)
            for (int j = 0; j < m->rowCount(m->index(i, 0)); ++j)
                l << m->index(j, 0, m->index(i, 0)).data().toString();
        return l;
    }
    // ANA paid by the task, with no contract salary on her record: every calculation alerts.
    void semSalarioContratual()
    {
        executa(u("update FP_FUNCIONARIO_SADE_SALARIO set ID_TIPO_SALARIO = (select ID from GE_HELP where CHAVE = 5 "
                  "and CODIGO = '6') where ID_FUNC_SADE = :F"),
                {{"F", ana}});
    }
};

// A store refused because the row it refers to was deleted by another clerk says so in words, by
// the table the row was in: what was deleted and what to do. A table without words gives none, and
// the store's own message stands.
TEST(ExcluidoPorOutroUsuario, theRefusalSaysWhatTheOtherClerkDeleted)
{
    struct Caso {
        const char* tabela;
        const char* codigo;
        const char* texto;
    };
    const std::vector<Caso> casos = {
        {"FP_FUNCIONARIO_SADE_FERIAS", "", "O período aquisitivo foi excluído por outro usuário; crie-o de novo."},
        {"FP_FUNC_SADE_FERIAS_GOZO", "",
         "O gozo de férias foi excluído por outro usuário; gravado agora, ele será gravado como um novo gozo."},
        {"FP_EVENTOS", "0777", "O evento 0777 foi excluído por outro usuário; retire-o do lançamento."},
        {"FP_EVENTOS  ", "", "Um evento do lançamento foi excluído por outro usuário; retire-o do lançamento."},
        {"fp_centro_custo", "",
         "Um centro de custo do lançamento foi excluído por outro usuário; retire-o do lançamento."},
        {"GE_PESSOAS", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoExcluidoPorOutroUsuario(u(c.tabela), u(c.codigo)), u(c.texto)) << c.tabela;
}

// Launches in two cost centres: the totals add both cost centres' earnings, deductions, net pay
// and FGTS; OK stores the movement of both.
TEST_F(PadraoLancamentoEventoCon, theTotalsAddBothCostCentres)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(e->lblNome->text(), u("00001-ANA"));
        EXPECT_EQ(e->lblTitulo->text(), u("Lançamento: Calculo Mensal - 06/2024"));
        EXPECT_TRUE(e->PanelDataPagamento->isVisible());
        EXPECT_EQ(e->DateEditDataPagamento->date(), QDate(2024, 6, 28));
        EXPECT_EQ(e->edtVencimentos->value(), c("3000.00"));
        EXPECT_EQ(e->edtFGTS->value(), c("240.00"));
        lancaCentro(e, "1", "20");
        lancaCentro(e, "2", "10");
        lancaEvento(e, "12", "1", "100,00");
        lancaEvento(e, "30", "2", "50,00");
        EXPECT_EQ(e->edtVencimentos->value(), c("3100.00"));
        EXPECT_EQ(e->edtDescontos->value(), c("50.00"));
        EXPECT_EQ(e->edtLiquido->value(), c("3050.00"));
        EXPECT_EQ(e->edtFGTS->value(), c("240.00"));
        EXPECT_EQ(resultado(e), (QStringList{u("0012"), u("0050"), u("0030"), u("0050")}));
        EXPECT_EQ(pagina(e), u("Cálculo"));
        EXPECT_FALSE(abaVisivel(e, e->TabSheetErros));
        EXPECT_LE(e->width(), 1024);
        EXPECT_LE(e->height(), 768);
        testsupport::GuardaImagem(e, u("h80/entrada.png"));
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u("|")));
    EXPECT_EQ(lancamento(), "0012:1 -/100,00 0030:2 -/50,00");
    // the contract salary (1950) is stored whole in each cost centre
    EXPECT_EQ(movimento(),
              "0012:1=100,00 0050:1=2000,00 0750:1=160,00 1950:1=3000,00 4500:1=2100,00 4550:1=0,00 4750:1=2100,00 "
              "0030:2=50,00 0050:2=1000,00 0750:2=80,00 1950:2=3000,00 4500:2=1000,00 4550:2=50,00 4750:2=950,00");
    EXPECT_EQ(conta(u("select count(*) from FP_LANCAMENTO_CENTROSCUSTO where REFERENCIA = 20 or REFERENCIA = 10")), 2);
}

// The FGTS total holds the 13th salary's FGTS (3600) too; a total without its event configured
// shows zero and the others still add up.
TEST_F(PadraoLancamentoEventoCon, eachTotalCountsItsOwnConfiguredEvent)
{
    executa(u("delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 750"));
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(e->edtFGTS->value(), vcl::Currency());
        EXPECT_EQ(e->edtVencimentos->value(), c("3000.00"));
        EXPECT_EQ(e->edtLiquido->value(), c("3000.00"));
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
    EXPECT_TRUE(semMensagens());
}

// Alerts alone open on "Alertas"; after a change that leaves only alerts the result is in front
// with the alerts' tab still there; errors come to the front and hold OK back.
TEST_F(PadraoLancamentoEventoCon, alertsAndErrorsComeToTheFront)
{
    semSalarioContratual();
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(pagina(e), u("Alertas"));
        EXPECT_FALSE(abaVisivel(e, e->TabSheetErros));
        ASSERT_EQ(e->Critica->QuantidadeAlertas(), 1);
        testsupport::GuardaImagem(e, u("h80/entrada-alertas.png"));
        lancaCentro(e, "1", "30");
        EXPECT_EQ(pagina(e), u("Cálculo"));
        EXPECT_TRUE(abaVisivel(e, e->TabSheetAlerta));
        // a refresh redoes the calculation: its alert once, not once per refresh
        QTest::keyClick(e->GridLancamento, Qt::Key_Asterisk);
        QTest::keyClick(e->GridLancamento, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(e->Critica->QuantidadeAlertas(), 1);
        EXPECT_EQ(e->DBGridAlerta->model()->rowCount(), 1);

        // two cost centres, one without its days: an error
        lancaCentro(e, "2", "");
        EXPECT_EQ(pagina(e), u("Erros"));
        ASSERT_GE(e->Critica->QuantidadeErros(), 1);
        EXPECT_TRUE(e->DBGridErro->model()->index(0, 0).data().toString().contains(u("não possui dias informados.")));
        testsupport::GuardaImagem(e, u("h80/entrada-erros.png"));
        teclaOk(e);
        EXPECT_EQ(mensagens().textos().value(0), u("Existem erros no calculo!"));
        EXPECT_EQ(mensagens().mostradas().at(0).caption, QString());
        EXPECT_TRUE(e->isVisible());
        mensagens().limpar();

        // the days given to the second cost centre (its code stays as it is)
        foca(e, 1);
        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Return); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCCCad*>(w);
                     ASSERT_NE(d, nullptr);
                     EXPECT_FALSE(d->EdtCentroCusto->isEnabled());
                     digita(d->edtReferencia, u("0"));
                     teclaOk(d);
                 });
        EXPECT_FALSE(abaVisivel(e, e->TabSheetErros));
        EXPECT_EQ(pagina(e), u("Cálculo"));
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u("|")));
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 1);
}

// Cancel right after opening asks nothing; after a change it asks, No stays and Yes leaves
// nothing stored.
TEST_F(PadraoLancamentoEventoCon, cancelAsksOnlyAfterAChange)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) { e->bbtnCancela->click(); });
    EXPECT_TRUE(semMensagens());
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaEvento(e, "12", "", "10,00");
        mensagens().responder(mbNo);
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        const TMensagem& m = mensagens().mostradas()[0];
        EXPECT_EQ(m.text, u("O calculo foi alterado!\rDeseja mesmo cancelar?"));
        EXPECT_EQ(m.caption, QString());
        EXPECT_EQ(m.icon, TMsgIcone::Pergunta);
        EXPECT_EQ(m.defaultButton, mbNo);
        EXPECT_TRUE(e->isVisible());
        mensagens().responder(mbYes);
        e->bbtnCancela->click();
    });
    EXPECT_EQ(mensagens().mostradas().size(), 2u);
    EXPECT_EQ(lancamento(), "");
    EXPECT_EQ(conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}), 0);
}

// Deleting asks first; a cost centre that still holds events is refused, an event goes and the
// launches without cost centre go with their last event.
TEST_F(PadraoLancamentoEventoCon, deletingEventsAndCostCentres)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaCentro(e, "1", "30");
        lancaEvento(e, "12", "", "100,00");
        foca(e, 0);
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Delete);
        EXPECT_EQ(mensagens().textos(), (QStringList{u("Deseja apagar o centro de custo?"), u("Centro de custo contém eventos!")}));
        EXPECT_EQ(mensagens().mostradas().at(1).caption, u("Erro"));
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 1);
        mensagens().limpar();

        foca(e, 0, 0);
        mensagens().responder(mbNo);
        QTest::keyClick(e->GridLancamento, Qt::Key_Minus);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Deseja apagar o lançamento?")});
        EXPECT_EQ(mensagens().mostradas().at(0).defaultButton, mbNo);
        EXPECT_EQ(e->cdsLancamentosEventos.recordCount(), 1);
        mensagens().limpar();
        foca(e, 0, 0);
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Delete);
        EXPECT_EQ(e->cdsLancamentosEventos.recordCount(), 0);
        EXPECT_EQ(e->edtVencimentos->value(), c("3000.00"));
        foca(e, 0);
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Delete);
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 0);
        mensagens().limpar();

        // the launches without cost centre: their group goes with the last event
        lancaEvento(e, "12", "", "100,00");
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 1);
        foca(e, 0, 0);
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Delete);
        EXPECT_EQ(e->cdsLancamentosEventos.recordCount(), 0);
        EXPECT_EQ(e->cdsLancamentosCCs.recordCount(), 0);
        mensagens().limpar();
        teclaOk(e);
    });
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(lancamento(), "");
}

// A stored launch of 1.5 hours shows as 1:30 where the company does not use fractions of hours;
// editing its value recalculates.
TEST_F(PadraoLancamentoEventoCon, storedHoursShowWithTheirMinutesAndAnEditRecalculates)
{
    horasDaEmpresa("1");
    testsupport::insereLancamento(
        db(), ana, 1090, u("1"), u("N"), QDate(2024, 6, 1),
        {{QVariant(), horas, QVariant::fromValue(c("1.5")), QVariant()},
         {QVariant(), premio, QVariant(), QVariant::fromValue(c("100.00"))}});
    TfrmLancamentoDeTeste* f = abreNaLista();
    ASSERT_EQ(f->CDSFuncionarios.recordCount(), 1);
    bool aberta = false;
    agendaModal<TfrmPadraoLancamentoEventoCon>(aberta, [&](TfrmPadraoLancamentoEventoCon* e) {
        const QModelIndex cc = e->GridLancamento->model()->index(0, 0);
        ASSERT_EQ(e->GridLancamento->model()->rowCount(cc), 2);
        EXPECT_EQ(e->GridLancamento->model()->index(0, 0, cc).data().toString(), u("0012"));
        EXPECT_EQ(e->GridLancamento->model()->index(1, 2, cc).data().toString(), u("1:30"));
        EXPECT_EQ(e->edtVencimentos->value().raw() >= c("3100.00").raw(), true);
        foca(e, 0, 0);
        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Return); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->edtValor, u("250,00"));
                     teclaOk(d);
                 });
        EXPECT_EQ(e->cdsLancamentosEventos.recordCount(), 2);
        teclaOk(e);
    });
    QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Return);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(lancamento(), "0012:- -/250,00 0020:- 1,50/-");
    EXPECT_NE(movimento().find("0012:-=250,00"), std::string::npos) << movimento();
}

// Ctrl+Alt+O shows the events of class others (the FGTS) with their column, and hides them again.
TEST_F(PadraoLancamentoEventoCon, controlAltOShowsTheOtherEvents)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_FALSE(resultado(e).contains(u("0750")));
        EXPECT_TRUE(e->GridCalculo->isColumnHidden(5));
        QTest::keyClick(e->GridLancamento, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_TRUE(resultado(e).contains(u("0750")));
        EXPECT_FALSE(e->GridCalculo->isColumnHidden(5));
        QTest::keyClick(e->GridLancamento, Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_FALSE(resultado(e).contains(u("0750")));
        EXPECT_TRUE(e->GridCalculo->isColumnHidden(5));
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
}

// The payment date lies in the reference month or the next; a new one is stored with the movement.
TEST_F(PadraoLancamentoEventoCon, thePaymentDateOfTheEntry)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        digita(e->DateEditDataPagamento, u("01/08/2024"));
        tecla(e, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Data de pagamento inválida!")});
        EXPECT_TRUE(e->DateEditDataPagamento->hasFocus());
        mensagens().limpar();
        digita(e->DateEditDataPagamento, u("05/07/2024"));
        tecla(e, Qt::Key_Tab);
        EXPECT_TRUE(semMensagens());
        teclaOk(e);
    });
    EXPECT_EQ(valor(u("select DATAPAGAMENTO from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", ana}}).toDate(),
              QDate(2024, 7, 5));
}

// The widths the clerk gives the grid's columns stay through every recalculation and come back
// the next time the entry opens.
TEST_F(PadraoLancamentoEventoCon, theGridKeepsItsColumnWidths)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        e->GridLancamento->header()->resizeSection(0, 157);
        e->GridCalculo->header()->resizeSection(1, 233);
        lancaEvento(e, "12", "", "10,00");
        EXPECT_EQ(e->GridLancamento->columnWidth(0), 157);
        EXPECT_EQ(e->GridCalculo->columnWidth(1), 233);
        teclaOk(e);
    });
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_EQ(e->GridLancamento->columnWidth(0), 157);
        EXPECT_EQ(e->GridCalculo->columnWidth(1), 233);
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
}

// Without cost centres (the 13th salary's entry) there is no "C.Custo", the event dialog asks for
// none, and the result shows no days.
TEST_F(PadraoLancamentoEventoCon, withoutCostCentres)
{
    TfrmLancamentoDeTeste* f = abreNaLista();
    f->ocultaCentro = true;
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_FALSE(e->sbtAddCentroCusto->isVisible());
        dialogoEvento(e, [&](TfrmPadraoLancamentoEventoCad* d) {
            EXPECT_FALSE(d->EdtCentroCusto->isVisible());
            EXPECT_FALSE(d->lblCentroCusto->isVisible());
            testsupport::GuardaImagem(d, u("h80/dialogo-evento-sem-centro.png"));
            digita(d->edtEvento, u("12"));
            tecla(d, Qt::Key_Tab);
            digita(d->edtValor, u("10,00"));
            teclaOk(d);
        });
        EXPECT_EQ(e->cdsLancamentosEventos.recordCount(), 1);
        EXPECT_TRUE(e->cdsLancamentosEventos.fieldByName(u("IDCentroCusto")).isNull());
        EXPECT_FALSE(e->GridCalculo->model()->index(0, 0).data().toString().contains(u("Dias")));
        teclaOk(e);
    });
    EXPECT_EQ(lancamento(), "0012:- -/10,00");
}

// The days of leave in the period are said under the grids.
TEST_F(PadraoLancamentoEventoCon, theLeaveDaysOfThePeriod)
{
    executa(u("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, DATA_RETORNO, "
              "MESES_MEDIA) values (:F, (select ID from GE_HELP where CHAVE = 204 and CODIGO = 'P1'), '2024-06-21', "
              "'2024-07-10', 0)"),
            {{"F", ana}});
    TfrmLancamentoDeTeste* f = abreNaLista();
    entradaDeAna(f, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_TRUE(e->lblInfo->text().startsWith(u("Afastamento: "))) << e->lblInfo->text().toStdString();
        EXPECT_FALSE(e->lblInfo->text().contains(u("Férias")));
        mensagens().responder(mbYes);
        QTest::keyClick(e->GridLancamento, Qt::Key_Escape);
    });
}

}  // namespace
