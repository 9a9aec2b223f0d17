// A payroll movement entered and corrected by hand: the payment date stays in its window, the
// sequence follows the payment kind, one movement per key, one line per cost centre and event,
// and header and lines are saved together under one id.
#include "support/Cadastros.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFichaFinanceiraCompletaCad.h"
#include "employees/UnitFichaFinanceiraCompletaCadDlgAux.h"
#include "employees/UnitMovimento.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// One payment date for the reference month 12/2008. `nome` becomes part of the test's name, so it
// must be unique and hold only letters, digits or underscores.
struct CasoFaixa {
    const char* nome;
    QDate pagamento;
    // The kind as the user types it: 2 is the monthly payment, 6 vacation.
    int tipo;
    bool aceita;
};

class FaixaPagamento : public ::testing::TestWithParam<CasoFaixa> {};

// Calls the rule directly, without a form; the editor tests below check that the form applies it.
TEST_P(FaixaPagamento, runsFromTheReferenceMonthToTheEndOfTheNext)
{
    EXPECT_EQ(DataPagamentoNaFaixa(QDate(2008, 12, 1), GetParam().pagamento, GetParam().tipo), GetParam().aceita);
}

// The window runs from 2008-12-01 to 2009-01-31, both days included, and so crosses the end of the
// year. The cases take each limit and the day just outside it. Kind 6 passes on 2009-06-01, months
// after the window.
INSTANTIATE_TEST_SUITE_P(Dezembro2008, FaixaPagamento,
                         ::testing::Values(CasoFaixa{"PrimeiroDia", QDate(2008, 12, 1), 2, true},
                                           CasoFaixa{"UltimoDiaDoMesSeguinte", QDate(2009, 1, 31), 2, true},
                                           CasoFaixa{"UmDiaDepois", QDate(2009, 2, 1), 2, false},
                                           CasoFaixa{"UmDiaAntes", QDate(2008, 11, 30), 2, false},
                                           CasoFaixa{"FeriasEmQualquerDia", QDate(2009, 6, 1), 6, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Each test starts with one employee, two events and two cost centres. A movement is then entered
// as a user does it: editor() opens the form, cabecalho() types the header, adiciona() types lines
// in the dialog, and OK saves. Handlers are mostly called directly, which spares moving the real
// focus, and the outcome is read from the messages and the tables.
class EditorMovimento : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00007");
        n.nomeRed = QStringLiteral("ANA LIMA");
        ana = insereFuncionario(db(), n);
        // The events and cost centres are typed by code on the form but stored by id, so the ids
        // are kept for the queries.
        salario = insereEvento(db(), QStringLiteral("0001"), QStringLiteral("SALARIO"));
        extras = insereEvento(db(), QStringLiteral("0002"), QStringLiteral("HORAS EXTRAS"));
        centro = insereCentroCusto(db(), empresa, QStringLiteral("0010010001"), QStringLiteral("ADMINISTRACAO"));
        // This id is not kept: the second cost centre is only ever typed by its code.
        insereCentroCusto(db(), empresa, QStringLiteral("0010010002"), QStringLiteral("PRODUCAO"));
    }

    // Opens the editor for ana, on a new movement or, with a positive id, on a stored one. Both
    // are set before show(), so the form opens already filled. The caller owns the form.
    std::unique_ptr<TfrmFichaFinanceiraCompletaCad> editor(qint64 idMovimento = -1)
    {
        auto e = std::make_unique<TfrmFichaFinanceiraCompletaCad>();
        e->SetContextoFuncionario(CarregaContextoFuncionario(GlobalDataModule.IBGeral, ana));
        if (idMovimento > 0)
            e->SetMovimento(idMovimento);
        e->show();
        QApplication::processEvents();
        return e;
    }

    // The header of a monthly movement of 12/2008 paid on `pagamento`.
    void cabecalho(TfrmFichaFinanceiraCompletaCad* e, const QString& tipo = QStringLiteral("2"),
                   const QString& pagamento = QStringLiteral("15122008"))
    {
        // The kind is typed first and its exit called by hand, since that fills the description
        // and the sequence list, which are part of the movement's key.
        digita(e->cbTipoPagamento, tipo);
        e->cbTipoPagamentoExit(e->dbSequencia);
        digita(e->dbDataReferencia, QStringLiteral("12/2008"));
        digita(e->dbDataPagamento, pagamento);
        // Leaving the payment date compares it with the reference month, so the reference has to
        // be typed before it. A date outside the window leaves its message for the test to read.
        e->dbDataPagamentoExit(e->bbtnOk);
    }

    // A line as typed, all in text. An empty referencia, valor or base is not typed at all; an
    // empty centro means no cost centre.
    struct Linha {
        QString centro;
        QString evento;
        QString referencia;
        QString valor;
        QString base;
    };

    // Types the lines into the open dialog, one OK each, and leaves it with Cancel (answered Yes).
    static void linhas(TfrmFichaFinanceiraCompletaCadDlgAux* d, const std::vector<Linha>& ls)
    {
        // The dialog stays open after OK, whether the line was added or refused, so each line is
        // typed over what the one before left.
        for (const Linha& l : ls) {
            digita(d->cbCentroCusto, l.centro);
            d->cbCentroCustoExit(d->cbEvento);
            digita(d->cbEvento, l.evento);
            // The event is looked up when its field is left, and the amounts are typed after that.
            d->cbEventoExit(d->dbedtReferencia);
            if (!l.referencia.isEmpty()) {
                digita(d->dbedtReferencia, l.referencia);
                d->dbedtReferencia->triggerExit(d->dbedtValor);
            }
            if (!l.valor.isEmpty())
                digita(d->dbedtValor, l.valor);
            if (!l.base.isEmpty()) {
                digita(d->dbedtValorBase, l.base);
                d->dbedtValorBase->triggerExit(d->bbtnOk);
            }
            // The result is ignored on purpose: some tests pass lines that must be refused and
            // count the messages instead.
            d->bbtnOkClick();
        }
    }

    void adiciona(TfrmFichaFinanceiraCompletaCad* e, const std::vector<Linha>& ls)
    {
        comModal([&] { e->btnAdicionarClick(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmFichaFinanceiraCompletaCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     linhas(d, ls);
                     // Yes is made ready only after the lines are in, so it answers the question
                     // that Cancel asks.
                     mensagens().responder(mbYes);
                     d->bbtnCancelaClick();
                 });
    }

    // -1 until SetUp has stored them; `centro` is the first cost centre, 0010010001.
    qint64 empresa = -1, ana = -1, salario = -1, extras = -1, centro = -1;
};

TEST_F(EditorMovimento, theSequenceFollowsThePaymentKind)
{
    auto e = editor();
    digita(e->cbTipoPagamento, QStringLiteral("2"));
    e->cbTipoPagamentoExit(e->dbSequencia);
    EXPECT_EQ(e->edtTipoPagamento->text(), QStringLiteral("MENSAL"));
    // A monthly payment has just one sequence, so 1 is preset and locked, and the user cannot
    // choose another.
    EXPECT_EQ(e->dbSequencia->count(), 2);
    EXPECT_EQ(e->dbSequencia->currentText(), "1");
    EXPECT_FALSE(e->dbSequencia->isEnabled());
    EXPECT_EQ(e->Label8->text(), QStringLiteral("Sequência"));
    digita(e->cbTipoPagamento, QStringLiteral("3"));
    e->cbTipoPagamentoExit(e->dbSequencia);
    QStringList itens;
    // Kind 3 is paid by the week: the list now starts with a blank, is open for choice, and its
    // label changes to Semana.
    for (int i = 0; i < e->dbSequencia->count(); ++i)
        itens << e->dbSequencia->itemText(i);
    EXPECT_EQ(itens, (QStringList{"", "1", "2", "3", "4", "5", "9"}));
    EXPECT_TRUE(e->dbSequencia->isEnabled());
    EXPECT_EQ(e->Label8->text(), QStringLiteral("Semana"));
    // a code that is not a payment kind clears it
    digita(e->cbTipoPagamento, QStringLiteral("9"));
    e->cbTipoPagamentoExit(e->dbSequencia);
    EXPECT_TRUE(e->cbTipoPagamento->fieldText().isEmpty());
    // The sequences of the kind before must go too, or one of them could be kept without a valid
    // kind.
    EXPECT_EQ(e->dbSequencia->count(), 0);
}

TEST_F(EditorMovimento, aPaymentDateOutsideItsWindowIsRefusedWhenLeft)
{
    auto e = editor();
    // 2009-02-01 is one day past the window of 12/2008, which ends on 2009-01-31.
    cabecalho(e.get(), QStringLiteral("2"), QStringLiteral("01022009"));
    EXPECT_EQ(mensagens().textos(), QStringList{MsgFaixaPagamento()});
    // vacation is paid any day
    digita(e->cbTipoPagamento, QStringLiteral("6"));
    e->cbTipoPagamentoExit(e->dbComplemento);
    // Messages are dropped after the kind has changed, so that only the date's own exit is judged
    // below.
    mensagens().limpar();
    // The date is still 2009-02-01; only the kind differs, and now it passes.
    e->dbDataPagamentoExit(e->bbtnOk);
    EXPECT_TRUE(semMensagens());
}

// An empty payment date keeps Tab with its message but lets Shift+Tab go back to the reference
// without one (OK asks for it); a date out of its window is refused either way.
TEST_F(EditorMovimento, anEmptyPaymentDateLetsShiftTabGoBackAndADateOutOfItsWindowDoesNot)
{
    const QString vazia = QStringLiteral("A Data de Pagamento não deve ser vazia.");
    // `sai` tells whether the focus may leave the date; an empty `mensagem` means none is
    // expected.
    const struct {
        const char* data;
        Qt::Key tecla;
        bool sai;
        QString mensagem;
    } casos[] = {
        {"", Qt::Key_Tab, false, vazia},
        {"", Qt::Key_Backtab, true, QString()},
        {"01022009", Qt::Key_Backtab, false, MsgFaixaPagamento()},
    };
    for (const auto& c : casos) {
        // A fresh editor for each case, so that no focus or date carries over.
        auto e = editor();
        digita(e->cbTipoPagamento, QStringLiteral("2"));
        e->cbTipoPagamentoExit(e->dbSequencia);
        digita(e->dbDataReferencia, QStringLiteral("12/2008"));
        // Real focus and a real key are needed here, because the direction of the move is what is
        // tested; a direct call of the exit handler would not show where the focus ends.
        e->dbDataPagamento->setFocus();
        digita(e->dbDataPagamento, QString::fromLatin1(c.data));
        mensagens().limpar();
        tecla(e.get(), c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // The two controls have different classes, so one is cast to QWidget* to give the
        // conditional a common type.
        EXPECT_EQ(QApplication::focusWidget(), c.sai ? static_cast<QWidget*>(e->dbDataReferencia) : e->dbDataPagamento)
            << c.data << " " << c.tecla;
        EXPECT_EQ(mensagens().textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.data;
        if (c.sai) {
            mensagens().limpar();
            // Going back only puts off the question: OK still refuses and names the date. The
            // message may list other fields too, hence contains().
            EXPECT_FALSE(e->bbtnOkClick());
            EXPECT_TRUE(mensagens().textos().join(u'|').contains(QStringLiteral("Data Pagamento."))) << qPrintable(mensagens().textos().join(u'|'));
        }
    }
}

TEST_F(EditorMovimento, aMovementEnteredByHandIsSavedWithItsLinesUnderOneId)
{
    auto e = editor();
    EXPECT_FALSE(e->cbFuncionario->isEnabled());
    // The person comes from the context and cannot be changed.
    EXPECT_EQ(e->cbFuncionario->fieldText(), "00007");
    cabecalho(e.get());
    // Five lines, three of them valid. What counts as the same line is cost centre and event
    // together, so event 0001 may appear under two centres but not twice under the first.
    adiciona(e.get(), {{"0010010001", "0001", "30", "1500", ""},
                       {"0010010002", "0001", "", "200", ""},    // the same event under another cost centre
                       {"", "0002", "-5", "-10", "50"},          // no cost centre; a negative value stays
                       {"0010010001", "0001", "", "99", ""},     // the first line again: refused
                       {"", "0002", "", "0", ""}});              // neither value nor base: refused
    const QStringList textos = mensagens().textos();
    // Two refusals in the order of the lines, then the question of the dialog's Cancel.
    ASSERT_EQ(textos.size(), 3) << qPrintable(textos.join('|'));
    EXPECT_EQ(textos[0], QStringLiteral("Código do evento já existe no movimento deste funcionário."));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Valor e Valor Base."))) << qPrintable(textos[1]);
    EXPECT_EQ(textos[2], QStringLiteral("Deseja cancelar operação ?"));
    ASSERT_EQ(e->tabLinhas->recordCount(), 3);
    testsupport::GuardaImagem(e, QStringLiteral("emp-ficha-editor.png"));
    mensagens().limpar();
    EXPECT_TRUE(e->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));

    ASSERT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", ana}}), 1);
    const qint64 id = valor("SELECT ID FROM FP_MOVIMENTO").toLongLong();
    // GEN_ID with step 0 reads the generator without advancing it, so the movement must hold the
    // last number drawn.
    EXPECT_EQ(id, valor("SELECT GEN_ID(GEN_FP_MOVIMENTO_ID, 0) FROM RDB$DATABASE").toLongLong());
    // Only month and year were typed; the reference is stored as the first day of that month.
    EXPECT_EQ(valor("SELECT DATA_REF FROM FP_MOVIMENTO").toDate(), QDate(2008, 12, 1));
    EXPECT_EQ(valor("SELECT DATAPAGAMENTO FROM FP_MOVIMENTO").toDate(), QDate(2008, 12, 15));
    // Kind, sequence and complement in one string: the typed kind 2 is stored as 1090, the
    // sequence is 1 and the complement N.
    EXPECT_EQ(valor("SELECT ID_TP_PAGAMENTO || SEQUENCIA || COMPLEMENTO FROM FP_MOVIMENTO").toString(), "10901N");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :M", {{"M", id}}), 3);
    // The line without a cost centre is stored with null. Its typed reference of -5 becomes 0,
    // while the value of -10 stays as it is.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS WHERE ID_CENTRO_CUSTO IS NULL AND ID_EVENTO = :E"
                    " AND REFERENCIA = 0 AND VALOR = -10 AND VALOR_BASE = 50",
                    {{"E", extras}}),
              1);
    // The base was left empty and is stored as 0, not as null.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS WHERE ID_CENTRO_CUSTO = :C AND REFERENCIA = 30"
                    " AND VALOR = 1500 AND VALOR_BASE = 0",
                    {{"C", centro}}),
              1);
}

TEST_F(EditorMovimento, okWithoutLinesAsksForAnEvent)
{
    auto e = editor();
    cabecalho(e.get());
    // The header is complete, so the lack of lines is the only thing left to refuse. Nothing is
    // stored: a header is not saved without lines.
    EXPECT_FALSE(e->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Favor adicionar um Evento .")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO"), 0);
}

TEST_F(EditorMovimento, aSecondMovementWithAStoredKeyIsRefusedButTheStoredOneCanBeCorrected)
{
    // The same key that cabecalho() types: person, kind, sequence, complement and reference month.
    // The payment date differs, 20 against 15 December, which shows that it is not part of the
    // key.
    executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)"
            " VALUES (:F, 1090, '1', 'N', '2008-12-01', '2008-12-20')",
            {{"F", ana}});
    const qint64 id = valor("SELECT ID FROM FP_MOVIMENTO").toLongLong();
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 100)",
            {{"M", id}, {"E", salario}});
    {
        auto e = editor();
        cabecalho(e.get());
        // The key is already checked when the first line is to be added, so the user does not type
        // lines in vain. No dialog opens here, which is why comModal is not needed.
        e->btnAdicionarClick();
        EXPECT_EQ(mensagens().textos(), QStringList{MsgMovimentoExistente()});
    }
    mensagens().limpar();
    auto e = editor(id);
    // The fields of the key are locked on a stored movement; the payment date stays open for
    // correction.
    EXPECT_FALSE(e->cbTipoPagamento->isEnabled());
    EXPECT_FALSE(e->dbDataReferencia->isEnabled());
    // The month is typed as 12/2008 but shown with its name.
    EXPECT_EQ(e->dbDataReferencia->text(), QStringLiteral("dezembro/2008"));
    EXPECT_EQ(e->edtTipoPagamento->text(), QStringLiteral("MENSAL"));
    EXPECT_EQ(e->dbSequencia->currentText(), "1");
    ASSERT_EQ(e->tabLinhas->recordCount(), 1);
    digita(e->dbDataPagamento, QStringLiteral("05012009"));
    EXPECT_TRUE(e->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The date changes under the same id, and the line below is neither lost nor doubled.
    // 2009-01-05 is still inside the window of 12/2008.
    EXPECT_EQ(valor("SELECT DATAPAGAMENTO FROM FP_MOVIMENTO WHERE ID = :M", {{"M", id}}).toDate(), QDate(2009, 1, 5));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :M", {{"M", id}}), 1);
}

// The calculation may store the same key between the check and the save: the database refuses it.
TEST_F(EditorMovimento, aKeyStoredMeanwhileIsRefusedAtTheSave)
{
    auto e = editor();
    cabecalho(e.get());
    // Adding the line passes the check of the key, because the rival movement is stored only after
    // it.
    adiciona(e.get(), {{"", "0001", "", "1500", ""}});
    executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (:F, 1090, '1', 'N', '2008-12-01')",
            {{"F", ana}});
    mensagens().limpar();
    // The base class's OK is called below, so the month and the sequence are put into the record
    // here by hand.
    e->tab.fieldByName("DATA_REF").setValue(QDate(2008, 12, 1));
    e->tab.fieldByName("SEQUENCIA").setValue("1");
    // The qualified call goes past the editor's own OK to the plain save, so that the refusal
    // comes from the database. The user still gets the same message as from the earlier check.
    EXPECT_FALSE(e->TfrmPadraoCad::bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{MsgMovimentoExistente()});
    // No line is left behind when the header is refused: both are saved together or not at all.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS"), 0);
}

}  // namespace

namespace {

TEST_F(EditorMovimento, withoutAPersonTheUserTypesOneOfTheCurrentCompany)
{
    TfrmFichaFinanceiraCompletaCad e;
    e.show();
    QApplication::processEvents();
    EXPECT_TRUE(e.cbFuncionario->isEnabled());
    // Without a context the field is open; "7" finds 00007, and the record takes the id of that
    // person.
    digita(e.cbFuncionario, QStringLiteral("7"));
    e.cbFuncionarioExit(e.cbTipoPagamento);
    EXPECT_EQ(e.edtFuncionario->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(e.tab.fieldByName("ID_FUNC_SADE").asInt64(), ana);
    // a partner 00007 does not exist: the code is cleared
    e.cbTipoSADE->setCurrentIndex(1);
    digita(e.cbFuncionario, QStringLiteral("7"));
    e.cbFuncionarioExit(e.cbTipoPagamento);
    EXPECT_TRUE(e.cbFuncionario->fieldText().isEmpty());
    // The id found before must go with the code, or the movement would still be saved for ana.
    EXPECT_TRUE(e.tab.fieldByName("ID_FUNC_SADE").isNull());
}

TEST_F(EditorMovimento, aLineIsChangedInPlaceAndDeletedOnlyWhenConfirmed)
{
    executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)"
            " VALUES (:F, 1090, '1', 'N', '2008-12-01', '2008-12-20')",
            {{"F", ana}});
    const qint64 id = valor("SELECT ID FROM FP_MOVIMENTO").toLongLong();
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, 100)",
            {{"M", id}, {"C", centro}, {"E", salario}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 7)",
            {{"M", id}, {"E", extras}});
    auto e = editor(id);
    ASSERT_EQ(e->tabLinhas->recordCount(), 2);
    // The buttons for changing and deleting act on the current line, so it is selected first.
    ASSERT_TRUE(e->tabLinhas->locate("CODIGO", "0001"));
    comModal([&] { e->btnAlterarClick(); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmFichaFinanceiraCompletaCadDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 // Cost centre and event identify the line, so only its amounts can be changed.
                 EXPECT_FALSE(d->cbCentroCusto->isEnabled());
                 EXPECT_FALSE(d->cbEvento->isEnabled());
                 EXPECT_EQ(d->cbCentroCusto->fieldText(), "0010010001");
                 digita(d->dbedtValor, QStringLiteral("250"));
                 // When a line is changed, OK closes the dialog; unlike after adding, no Cancel is
                 // needed.
                 d->bbtnOkClick();
             });
    ASSERT_TRUE(e->tabLinhas->locate("CODIGO", "0002"));
    // No keeps the line; the same click with Yes removes it.
    mensagens().responder(mbNo);
    e->btnExcluirClick();
    EXPECT_EQ(e->tabLinhas->recordCount(), 2);
    mensagens().responder(mbYes);
    e->btnExcluirClick();
    EXPECT_EQ(e->tabLinhas->recordCount(), 1);
    EXPECT_TRUE(e->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :M", {{"M", id}}), 1);
    // Just one line is left, so the query gives a single value: the 100 changed to 250 in its own
    // row.
    EXPECT_EQ(valor("SELECT CAST(VALOR AS INTEGER) FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :M", {{"M", id}}).toInt(), 250);
}

}  // namespace
