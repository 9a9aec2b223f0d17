// The fixed events of one insured person: one open-ended row per event, no start before the
// admission, a stored key typed into a new row opens that row, and each option stored as its code.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCon.h"
#include "employees/UnitFuncionarioSADEFixosCad.h"
#include "employees/UnitFuncionarioSADEFixosCon.h"
#include "employees/UnitOpcoesFixos.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {
QString u(const char* t) { return QString::fromUtf8(t); }

// The carriage return belongs to the message and has to match exactly for the comparison to
// succeed.
const QString MsgAberto = u("Não pode haver mais de uma configuração com \rperíodo em aberto para este evento. Verifique !");

// Provides one insured person and one event, 0200. The form under test sits two windows deep:
// naLista goes from the employee list to the person's list, and noCadastro goes from there to the
// edit form. Rows seeded with fixo must be stored before naLista opens that list.
class Fixos : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), u("0001"));
        SetEmpresaAtual(empresa, u("0001"), u("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = u("00007");
        n.nomeRed = u("ANA LIMA");
        // The tests of the start date depend on this day: 1 March 2020 is too early, 2 March is
        // the first one accepted.
        n.admissao = QDate(2020, 3, 2);
        ana = insereFuncionario(db(), n);
        evento = insereEvento(db(), u("0200"), u("CESTA BASICA"));
    }

    // The person's list, opened from the employee list by "Fixos Indi&viduais"; drive runs on it.
    void naLista(const std::function<void(TfrmFuncionarioSADEFixosCon*)>& drive)
    {
        auto* l = abre<TfrmFuncionarioCon>(u("TfrmFuncionarioCon"));
        ASSERT_NE(l, nullptr);
        // The menu entry works on the current row, so the list has to stand on Ana before the key
        // is sent.
        ASSERT_TRUE(l->tab.locate("ID_FUNC_SADE", ana));
        l->rxdbgrdConsulta->setFocus();
        comModal([&] { teclaNoMenu(l->rxdbgrdConsulta, Qt::Key_V); },  // Ctrl+V pastes: V on the menu
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmFuncionarioSADEFixosCon*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     // Closes the person's list once drive is done; this is reached even if an
                     // ASSERT cut drive short, since that returns only from drive.
                     f->reject();
                 });
    }

    // The edit form opened by the list's Incluir (or Alterar on its current row).
    void noCadastro(TfrmFuncionarioSADEFixosCon* lista, bool incluir,
                    const std::function<void(TfrmFuncionarioSADEFixosCad*)>& drive)
    {
        comModal([&] { incluir ? lista->mnuIncluirClick() : lista->mnuAlterarClick(); }, [&](QWidget* w) {
            auto* f = qobject_cast<TfrmFuncionarioSADEFixosCad*>(w);
            ASSERT_NE(f, nullptr);
            drive(f);
            // After a save in insertion the form stays open for the next row, so this cancel is
            // the usual way out of it. The queued Yes answers a confirmation if one is asked.
            if (f->isVisible()) {
                mensagens().responder(mbYes);
                f->bbtnCancelaClick();
            }
        });
        QApplication::processEvents();
    }
    // For tests that need nothing from the list itself: opens it, runs the edit form from it and
    // closes both.
    void noCadastro(bool incluir, const std::function<void(TfrmFuncionarioSADEFixosCad*)>& drive)
    {
        naLista([&](TfrmFuncionarioSADEFixosCon* l) { noCadastro(l, incluir, drive); });
    }

    // Types the key in the order the form needs it, event first and then start, calling each exit
    // handler by hand. Leaving the start date is what looks for a stored row with that key. The
    // end date is typed but not left, so any complaint about it comes with the save.
    void preenche(TfrmFuncionarioSADEFixosCad* f, const char* inicio, const char* fim)
    {
        digita(f->cbCodigoEvento, u("200"));
        f->cbCodigoEventoExit(f->dbdateDataInicial);
        digita(f->dbdateDataInicial, u(inicio));
        f->dbdateDataInicialExit(f->dbdateDataFinal);
        digita(f->dbdateDataFinal, u(fim));
    }

    // Stores a row directly, past the form's checks. Without fim a null is bound, which makes the
    // period open-ended. Dates are given here as yyyy-MM-dd, unlike the day-first digits typed
    // into the forms.
    void fixo(const char* inicio, const QVariant& fim = QVariant(), double valor = 10)
    {
        executa(u("insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, DATA_FINAL, VALOR)"
                  " values (:F, :E, :I, :FIM, :V)"),
                {{"F", ana}, {"E", evento}, {"I", QDate::fromString(u(inicio), u("yyyy-MM-dd"))}, {"FIM", fim}, {"V", valor}});
    }
    // Counts every row of Ana, whatever the event or period.
    int linhas() { return conta(u("select count(*) from FP_FUNCIONARIO_SADE_FIXOS where ID_FUNC_SADE = :F"), {{"F", ana}}); }

    qint64 empresa = -1, ana = -1, evento = -1;
};

TEST_F(Fixos, aNewRowStartsWithItsDefaultsAndMayNotStartBeforeTheAdmission)
{
    noCadastro(true, [&](TfrmFuncionarioSADEFixosCad* f) {
        EXPECT_EQ(f->windowTitle(), u("Fixos: 00007 - ANA LIMA"));
        digita(f->cbCodigoEvento, u("200"));
        f->cbCodigoEventoExit(f->dbdateDataInicial);
        // Leaving the field completes the typed 200 to the stored code 0200, and the description
        // is filled in from that event.
        EXPECT_EQ(f->cbCodigoEvento->fieldText(), u("0200"));
        EXPECT_EQ(f->edtDescricaoEvento->text(), u("CESTA BASICA"));
        digita(f->dbdateDataInicial, u("01032020"));
        f->dbdateDataInicialExit(f->dbdateDataFinal);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Data inicial não pode ser anterior à data de admissão !")});
        EXPECT_EQ(f->focusWidget(), f->dbdateDataInicial);
        mensagens().limpar();
        // The admission day itself is allowed; only an earlier date is refused.
        digita(f->dbdateDataInicial, u("02032020"));
        f->dbdateDataInicialExit(f->dbdateDataFinal);
        EXPECT_TRUE(semMensagens());
        testsupport::GuardaImagem(f, u("emplist-fixos-cad.png"));
        // Returns whether the row was saved; the collected messages are printed on failure because
        // they tell why it was refused.
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        // continuous entry: the next row starts with the event cleared
        EXPECT_TRUE(f->emInclusao());
        EXPECT_TRUE(f->cbCodigoEvento->fieldText().trimmed().isEmpty());
    });
    // The next row, begun but cancelled by noCadastro, must leave nothing behind.
    EXPECT_EQ(linhas(), 1);
    // Nothing but the event and the start date was entered, so these are the values a new row is
    // given: no end date, the months checked here switched on, the options at their first code.
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FIXOS where DATA_INICIAL = '2020-03-02'"
                      " and DATA_FINAL is null and ZERA_LANCAMENTO = 'N' and JANEIRO = 'S' and DEZEMBRO = 'S'"
                      " and CALC_ADIANTAMENTO = 'N' and CALC_13 = '0' and CALC_MENSAL_ADMISSAO = '0'"
                      " and TIPO_CALC_AVISO_INDENIZADO = '0'")),
              1);
}

TEST_F(Fixos, onlyOneOpenRowPerEventButTheOpenRowItselfSavesAgain)
{
    fixo("2021-01-01");
    noCadastro(true, [&](TfrmFuncionarioSADEFixosCad* f) {
        // The empty end makes this a second open row for the event, next to the one from January.
        preenche(f, "01062021", "");
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos().back(), MsgAberto);
        // closed, the same period saves beside the open one
        digita(f->dbdateDataFinal, u("31122021"));
        // The refusal left the form open with its entries, so giving the period an end is enough
        // to save it.
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    EXPECT_EQ(linhas(), 2);
    mensagens().limpar();
    naLista([&](TfrmFuncionarioSADEFixosCon* l) {
        EXPECT_EQ(l->windowTitle(), u("Cadastro de Fixos: 00007 - ANA LIMA"));
        ASSERT_EQ(l->tab.recordCount(), 2);
        l->tab.first();
        EXPECT_EQ(l->tab.fieldByName("EVENTO").asString(), u("0200 - CESTA BASICA"));
        noCadastro(l, false, [&](TfrmFuncionarioSADEFixosCad* f) {
            EXPECT_FALSE(f->cbCodigoEvento->isEnabled());
            EXPECT_FALSE(f->dbdateDataInicial->isEnabled());
            EXPECT_EQ(f->cbCodigoEvento->fieldText(), u("0200"));
            // 10 is the amount fixo stores by default, so the form has opened the seeded row and
            // not the one just added.
            EXPECT_EQ(f->tab.fieldByName("VALOR").asDouble(), 10.0);
            digita(f->rxdbValor, u("55"));
            f->rxdbValor->triggerExit(f->bbtnOk);
            // The row being edited is itself the open one, so the check for another open row must
            // leave it out.
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
    });
    EXPECT_EQ(valor(u("select CAST(VALOR AS DOUBLE PRECISION) from FP_FUNCIONARIO_SADE_FIXOS where DATA_INICIAL = '2021-01-01'"))
                  .toDouble(),
              55.0);
}

// The end, 31 May, is one day before the start, 1 June.
TEST_F(Fixos, aPeriodEndingBeforeItStartsIsRefusedAndNothingIsSaved)
{
    noCadastro(true, [&](TfrmFuncionarioSADEFixosCad* f) {
        preenche(f, "01062021", "31052021");
        EXPECT_FALSE(f->bbtnOkClick());
        EXPECT_EQ(mensagens().textos(), QStringList{u("Intervalo de datas inválido. Verifique !")});
        EXPECT_EQ(f->focusWidget(), f->dbdateDataFinal);
        // The wrong date stays in the field with the focus on it, ready to be corrected.
        EXPECT_EQ(f->dbdateDataFinal->date(), QDate(2021, 5, 31));
    });
    EXPECT_EQ(linhas(), 0);
}

// The edit form is opened for a new row; the event and start date together match the seeded one,
// so it must change over to editing.
TEST_F(Fixos, typingAStoredKeyOpensThatRow)
{
    fixo("2021-01-01", QDate(2021, 12, 31), 42);
    noCadastro(true, [&](TfrmFuncionarioSADEFixosCad* f) {
        preenche(f, "01012021", "");
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
        EXPECT_EQ(f->tab.fieldByName("VALOR").asDouble(), 42.0);
        // The end date and the amount come from the table, although the test typed neither into
        // the form.
        EXPECT_EQ(f->tab.fieldByName("DATA_FINAL").asDate(), QDate(2021, 12, 31));
        EXPECT_EQ(f->cbCodigoEvento->fieldText(), u("0200"));
        EXPECT_FALSE(f->cbCodigoEvento->isEnabled());
    });
    // No second row was added under the same key.
    EXPECT_EQ(linhas(), 1);
}

TEST_F(Fixos, negativeAmountsBecomeZeroAndEachOptionIsStoredAsItsCode)
{
    noCadastro(true, [&](TfrmFuncionarioSADEFixosCad* f) {
        preenche(f, "01062021", "");
        // The casts give both fields the one type that a braced list needs. Selecting the text
        // first makes -5 replace the content instead of being added to it, and the exit then turns
        // it into 0.
        for (vcl::CurrencyEdit* e : {static_cast<vcl::CurrencyEdit*>(f->rxdbReferencia), static_cast<vcl::CurrencyEdit*>(f->rxdbValor)}) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, u("-5"));
            e->triggerExit(f->bbtnOk);
        }
        EXPECT_EQ(f->tab.fieldByName("REFERENCIA").asDouble(), 0.0);
        EXPECT_EQ(f->tab.fieldByName("VALOR").asDouble(), 0.0);
        // A reference into the open form, usable only until that form goes away.
        TOpcoesFixos& o = *f->opcoes;
        struct Caso {
            vcl::RadioGroup* grupo;
            int item;
        };
        // the last item of each group, Sim of "Zerar Valor" (its first) and of the advance (its second)
        for (const Caso& c : {Caso{o.rgZerarValor, 0}, Caso{o.rgAdmissao, 2}, Caso{o.rgMesFerias, 2},
                              Caso{o.rgAfastamento, 2}, Caso{o.rgAdiantamento, 1}, Caso{o.rgRescisao, 2},
                              Caso{o.rg13, 1}, Caso{o.rgMedia13, 2}, Caso{o.rgMedia13Indenizado, 2},
                              Caso{o.rgMediaFerias, 1}, Caso{o.rgMediaFeriasRescisao, 2}, Caso{o.rgMediaAviso, 2}})
            c.grupo->button(c.item)->click();
        // A click toggles a box, so the months are cleared first; clicking index 11, counted from
        // 0, then leaves December as the only one ticked.
        o.MarcaMeses(false);
        o.chkMeses[11]->click();
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    });
    // The stored code does not follow the position alone: 'S' comes from item 0 in ZERA_LANCAMENTO
    // but from item 1 in CALC_ADIANTAMENTO, while the other groups store the item number.
    const QVariantMap esperado{{"ZERA_LANCAMENTO", "S"}, {"CALC_MENSAL_ADMISSAO", "2"}, {"CALC_MENSAL_MESFERIAS", "2"},
                               {"CALC_MENSAL_AFASTAMENTO", "2"}, {"CALC_ADIANTAMENTO", "S"}, {"CALC_RESCISAO", "2"},
                               {"CALC_13", "1"}, {"TIPO_CALC_13_SALARIO", "2"}, {"TIPO_CALC_13_INDENIZADO", "2"},
                               {"TIPO_CALC_FERIAS", "1"}, {"TIPO_CALC_FERIAS_RESCISAO", "2"},
                               {"TIPO_CALC_AVISO_INDENIZADO", "2"}, {"JANEIRO", "N"}, {"NOVEMBRO", "N"}, {"DEZEMBRO", "S"}};
    // A column name cannot be bound as a parameter, so it is joined into the text. No condition is
    // needed because the test stored a single row.
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(valor(u("select ") + it.key() + u(" from FP_FUNCIONARIO_SADE_FIXOS")).toString(), it.value().toString())
            << it.key().toStdString();
}

// Seeds three rows, two of event 0200 and one of event 0300, so that the search by code and the
// search by period give different counts.
TEST_F(Fixos, theListSearchesByEventCodeAndByAPeriodAndDeletesARow)
{
    fixo("2021-01-01", QDate(2021, 6, 30));
    fixo("2022-01-01");
    const qint64 outro = insereEvento(db(), u("0300"), u("GRATIFICACAO"));
    executa(u("insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL) values (:F, :E, '2023-01-01')"),
            {{"F", ana}, {"E", outro}});
    naLista([&](TfrmFuncionarioSADEFixosCon* l) {
        EXPECT_EQ(l->tab.recordCount(), 3);
        testsupport::GuardaImagem(l, u("emplist-fixos-lista.png"));
        l->mnuProcurarClick();
        // The list narrows while the code is being typed, without leaving the field, and 300 finds
        // 0300.
        QTest::keyClicks(l->medtProc, u("300"));
        EXPECT_EQ(l->tab.recordCount(), 1);
        EXPECT_EQ(l->tab.fieldByName("CODIGO_EVENTO").asString(), u("0300"));
        l->rbtnData->click();
        QTest::keyClicks(l->medtProc, u("01012021"));
        QTest::keyClicks(l->medtAte, u("31122022"));
        // A search by period runs on leaving the second date. It goes by the start date, so the
        // open row from 2022 is included and the one from 2023 is not.
        l->medtAte->triggerExit(l->rxdbgrdConsulta);
        EXPECT_EQ(l->tab.recordCount(), 2);
        l->mnuProcurarClick();
        EXPECT_EQ(l->tab.recordCount(), 3);
        // The first row is the one starting on 1 January 2021, as the last query confirms by
        // finding it gone.
        l->tab.first();
        mensagens().responder(mbYes);
        l->mnuExcluirClick();
    });
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FIXOS where DATA_INICIAL = '2021-01-01'")), 0);
}

}  // namespace
