// Transfer of insured persons to another company: the checks before anything is written, the
// codes the persons receive in the destination, one transaction per person (a refused person
// leaves the others moving), and the list of those that could not go.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioSADETransferencia.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Works on two companies in the test database: the origin with ANA, BIA and CAIO, and the
// destination, which starts with one record. A test opens the form with abreForm, hands it the
// persons with DefineSelecao, fills the fields with preenche and presses OK. What happened is then
// read from the recorded messages, from the failure window and from FP_HIST_TRANSFERENCIA, where a
// transferred person has a row. An answer to a question must be queued before the step that asks
// it.
class Transferencia : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        origem = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("ORIGEM LTDA"));
        destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("DESTINO LTDA"));
        SetEmpresaAtual(origem, QStringLiteral("0001"), QStringLiteral("ORIGEM LTDA"));
        ana = pessoa(origem, "00001", "ANA");
        bia = pessoa(origem, "00002", "BIA");
        caio = pessoa(origem, "00003", "CAIO");
        // With 00041 taken, the next code is 00042, which the tests expect for the first person.
        // The search for the highest code must therefore count this record too, although its
        // tipoSade is "1" and not "0".
        pessoa(destino, "00041", "SOCIO", "1");  // the destination's highest code, of another kind
    }

    qint64 pessoa(qint64 empresa, const char* codigo, const char* nome, const char* tipoSade = "0")
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = QString::fromLatin1(nome);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.admissao = QDate(2005, 1, 3);  // before the exit dates of the tests
        return insereFuncionario(db(), n);
    }

    std::unique_ptr<TfrmFuncionarioSADETransferencia> abreForm()
    {
        auto f = std::make_unique<TfrmFuncionarioSADETransferencia>();
        // The origin's code is set before show, and the origin combo is expected to hold it,
        // disabled, once the form is open.
        f->sCodEmpresa = QStringLiteral("0001");
        // Captures the fixture, so the form must not outlive it; the returned unique_ptr is a
        // local of the test body and goes first.
        f->AtualizaLista = [this] { ++atualizacoes; };
        f->show();
        QApplication::processEvents();
        return f;
    }

    // OK by its key (Alt+T); the failures it lists, their window closed.
    static QStringList falhasDoOk(TfrmFuncionarioSADETransferencia* f)
    {
        QStringList critica;
        // The first lambda blocks while the failure window is open and the second one works on
        // that window meanwhile. A failed ASSERT_NE leaves just the inner lambda, so the list
        // returned is then empty.
        comModal([&] { teclaOk(f, Qt::Key_T); },
                 [&](QWidget* w) {
                     auto* c = qobject_cast<TfrmFuncionarioSADETransferenciaCritica*>(w);
                     ASSERT_NE(c, nullptr);
                     critica = c->Textos();
                     c->accept();
                 });
        return critica;
    }

    // Typing alone is not enough: the exit is triggered by hand with the control that would take
    // the focus. The tests rely on what the exit does, such as deriving the RAIS admission from
    // the exit date or asking about a code already in use.
    static void codigo(vcl::MaskEdit* e, const QString& texto, QWidget* proximo)
    {
        digita(e, texto);
        e->triggerExit(proximo);
    }

    // Chooses no persons; DefineSelecao has to do that. The destination is typed without its
    // leading zeros: "2" stands for company 0002, and "1" names the origin itself.
    void preenche(TfrmFuncionarioSADETransferencia* f, const QString& empresaDestino = QStringLiteral("2"))
    {
        codigo(f->dtSaida, QStringLiteral("31122008"), f->cbOrigemRAIS);
        codigo(f->cbOrigemRAIS, QStringLiteral("31"), f->cbOrigemFGTS);
        // The code is read from the help table rather than written here, so the test needs a row
        // with CHAVE 202 in the database.
        codigo(f->cbOrigemFGTS, valor("SELECT FIRST 1 TRIM(CODIGO) FROM GE_HELP WHERE CHAVE = 202").toString(),
               f->cbOrigemCaged);
        codigo(f->cbOrigemCaged, QStringLiteral("80"), f->ComboEditSelecaoEmpresaDestino);
        codigo(f->ComboEditSelecaoEmpresaDestino, empresaDestino, f->cbDestRAIS);
        codigo(f->cbDestRAIS, QStringLiteral("4"), f->cbDestCaged);
        codigo(f->cbDestCaged, QStringLiteral("70"), f->bbtnOk);
    }

    // Finds the history row by the person's ID in the origin. A person who was not transferred has
    // no such row, and the tests read that as an empty string.
    QString codigoNoDestino(qint64 idOrigem)
    {
        return valor("SELECT COD_DESTINO FROM FP_HIST_TRANSFERENCIA WHERE ID_ORIGEM = :ID", {{"ID", idOrigem}}).toString();
    }

    qint64 origem = -1;
    qint64 destino = -1;
    qint64 ana = -1;
    qint64 bia = -1;
    qint64 caio = -1;
    // Counts the calls of AtualizaLista, the callback abreForm installs.
    int atualizacoes = 0;
};

TEST_F(Transferencia, theExitDateGivesTheNextDayAsRaisAdmissionAndTheOriginIsFixed)
{
    auto f = abreForm();
    EXPECT_EQ(f->odTreeComboBoxEmpresas->codigoEscolhido(), "0001");
    EXPECT_FALSE(f->odTreeComboBoxEmpresas->isEnabled());
    codigo(f->dtSaida, QStringLiteral("31122008"), f->cbOrigemRAIS);
    // The day after 31/12/2008, so the step also crosses the year.
    EXPECT_EQ(f->dtAdmRais->date(), QDate(2009, 1, 1));
    // Ticked and disabled: the user cannot leave the vacations out, while the next box stays a
    // free choice.
    EXPECT_FALSE(f->chkFerias->isEnabled());
    EXPECT_TRUE(f->chkFerias->isChecked());
    EXPECT_TRUE(f->chkFichaFinanceira->isEnabled());
    testsupport::GuardaImagem(f, QStringLiteral("fpas/transferencia.png"));
}

TEST_F(Transferencia, okWithNothingListsEveryMissingChoice)
{
    auto f = abreForm();
    QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
    // An ASSERT, because first() on an empty list is undefined. One message must carry every
    // missing item, not one message per field.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString t = mensagens().textos().first();
    for (const char* r : {"Funcionário.", "Data de saída.", "Código RAIS de origem.", "Código SEFIP/FGTS de origem.",
                          "Código CAGED de origem.", "Empresa Destino.", "Data de admissão RAIS.",
                          "Código RAIS de destino.", "Código CAGED de destino."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(r))) << r;
}

TEST_F(Transferencia, theCurrentCompanyAsDestinationIsRefusedBeforeAnythingIsWritten)
{
    auto f = abreForm();
    f->DefineSelecao({ana, bia});
    preenche(f.get(), QStringLiteral("1"));
    QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
    EXPECT_EQ(mensagens().textos(), QStringList{"A empresa Destino não pode ser a mesma da Origem!"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_HIST_TRANSFERENCIA"), 0);
}

TEST_F(Transferencia, threePersonsTakeTheNextCodesAlsoWhenTheSecondCallFails)
{
    // The trigger refuses the history row of code 00002 alone, so BIA's transfer fails in the
    // database after the form's own checks have passed. SET TERM is needed because the trigger
    // body contains semicolons.
    applyScript(db(), QStringLiteral("CREATE EXCEPTION E_TESTE 'Falha de teste';\nCOMMIT;\nSET TERM ^ ;\n"
                                     "CREATE TRIGGER T_TESTE FOR FP_HIST_TRANSFERENCIA BEFORE INSERT AS BEGIN\n"
                                     "  IF (NEW.COD_ORIGEM = '00002') THEN EXCEPTION E_TESTE;\nEND^\nSET TERM ; ^\n"));
    auto f = abreForm();
    f->DefineSelecao({ana, bia, caio});
    // With several persons the form assigns the codes itself, so the code field is closed; with a
    // single person it is open and holds the proposal.
    EXPECT_FALSE(f->cbCodigo->isEnabled());
    preenche(f.get());
    QStringList critica;
    comModal([&] { QTest::mouseClick(f->bbtnOk, Qt::LeftButton); },
             [&](QWidget* w) {
                 auto* c = qobject_cast<TfrmFuncionarioSADETransferenciaCritica*>(w);
                 ASSERT_NE(c, nullptr);
                 EXPECT_EQ(c->windowTitle(), "Falhas");
                 critica = c->Textos();
                 testsupport::GuardaImagem(c, QStringLiteral("fpas/falhas.png"));
                 QTest::mouseClick(c->bbtnOk, Qt::LeftButton);
             });
    EXPECT_EQ(mensagens().textos(), QStringList{"Transferência Concluída com Falhas"});
    // The list alternates labels and values, six entries for one failure: index 1 is the code and
    // index 5 the message, as other tests read them.
    EXPECT_EQ(critica, (QStringList{"Código :", "00002", "Nome :", "BIA", "Mensagem :", "Falha de teste"}));
    EXPECT_EQ(codigoNoDestino(ana), "00042");
    // From 00041 the three turns are 00042, 00043 and 00044. BIA's failure leaves 00043 unused;
    // CAIO does not move up into it.
    EXPECT_EQ(codigoNoDestino(caio), "00044");
    EXPECT_TRUE(codigoNoDestino(bia).isEmpty());
    // the refused person stays as she was
    EXPECT_TRUE(valor("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", bia}}).isNull());
    // One refresh for the whole run of three persons, not one per person.
    EXPECT_EQ(atualizacoes, 1);
    EXPECT_TRUE(f->cdsFuncionarios.empty());  // reset for the next run
}

TEST_F(Transferencia, aDismissedPersonNeverTransferredIsListedAndTheOthersGo)
{
    // BIA left on 01/10/2008, before the exit date of 31/12/2008, and has no history row.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2008-10-01' WHERE ID = :ID", {{"ID", bia}});
    executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (:F, 1090, '1', 'N', '2008-11-01')",
            {{"F", ana}});
    auto f = abreForm();
    f->DefineSelecao({ana, bia});
    preenche(f.get());
    f->chkFichaFinanceira->setChecked(false);
    const QStringList critica = falhasDoOk(f.get());
    // value(5) gives an empty string when the list is shorter, so a missing failure shows as a
    // mismatch and not as a crash.
    EXPECT_EQ(critica.value(5), "Funcionário desligado da empresa. Transferência não Concluída");
    EXPECT_EQ(codigoNoDestino(ana), "00042");
    // "Ficha Financeira" unticked: the movement stays in the origin
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", ana}}), 1);
}

// Every box ticked, "Ficha Financeira" too: ANA's November and December of 2008 stay with the
// company that paid them, the destination starting with none; BIA, whose January of 2009 the origin
// already paid, is not transferred on 31/12/2008, the failure naming that payment, and her months
// stay where they are.
TEST_F(Transferencia, eachPaidMonthStaysWithTheCompanyThatPaidIt)
{
    // SEQUENCIA and COMPLEMENTO are fixed, so rows differ by person, payment type and month. ANA
    // gets two types in December, which makes three rows for two months.
    const auto mes = [&](qint64 pessoa, int tipo, const char* referencia) {
        executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                " VALUES (:F, :T, '1', 'N', :R)",
                {{"F", pessoa}, {"T", tipo}, {"R", QString::fromLatin1(referencia)}});
    };
    mes(ana, 1090, "2008-11-01");
    mes(ana, 1089, "2008-12-01");
    mes(ana, 1090, "2008-12-01");
    mes(bia, 1090, "2008-12-01");
    mes(bia, 1090, "2009-01-01");
    auto f = abreForm();
    f->DefineSelecao({ana, bia});
    preenche(f.get());
    EXPECT_TRUE(f->chkFichaFinanceira->isChecked());
    const QStringList critica = falhasDoOk(f.get());
    EXPECT_EQ(critica, (QStringList{"Código :", "00002", "Nome :", "BIA", "Mensagem :",
                                    "MENSAL de 01/2009 pago pela origem até 31/01/2009: a saída não pode ser anterior."}));
    EXPECT_EQ(codigoNoDestino(ana), "00042");
    EXPECT_TRUE(codigoNoDestino(bia).isEmpty());
    const auto meses = [&](qint64 pessoa) {
        return conta("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", pessoa}});
    };
    EXPECT_EQ(meses(ana), 3);
    EXPECT_EQ(meses(bia), 2);
    // Joined through the person's record, so it would catch a movement re-pointed to a record of
    // the destination as well as a copied one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO M JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE"
                    " WHERE F.ID_EMPRESA = :E",
                    {{"E", destino}}),
              0);
    EXPECT_TRUE(valor("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", bia}}).isNull());
}

TEST_F(Transferencia, anExistingCodeIsClearedOnNoAndOverwrittenOnYes)
{
    // JOSE's 00010 lies below 00041, so the proposal for ANA is still 00042.
    const qint64 jose = pessoa(destino, "00010", "JOSE");
    auto f = abreForm();
    f->DefineSelecao({ana});
    preenche(f.get());
    EXPECT_TRUE(f->cbCodigo->isEnabled());
    EXPECT_EQ(f->cbCodigo->fieldText(), "00042");
    // Queued first, because the question appears while codigo triggers the exit of the field.
    mensagens().responder(mbNo);
    codigo(f->cbCodigo, QStringLiteral("10"), f->bbtnOk);
    EXPECT_EQ(mensagens().textos(),
              QStringList{"O código selecionado já existe na empresa destino.\n\rDeseja Sobreescrever este código?"});
    EXPECT_TRUE(f->cbCodigo->fieldText().isEmpty());
    EXPECT_FALSE(f->Sobreescreve());
    mensagens().limpar();
    mensagens().responder(mbYes);
    codigo(f->cbCodigo, QStringLiteral("10"), f->bbtnOk);
    EXPECT_TRUE(f->Sobreescreve());
    QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
    EXPECT_EQ(mensagens().textos().last(), "Transferência Concluída");
    // Overwriting reuses JOSE's record: the same ID is still there, but the person joined to it is
    // now ANA, under code 00010.
    EXPECT_EQ(codigoNoDestino(ana), "00010");
    EXPECT_EQ(valor("SELECT P.NOME_RED FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                    " WHERE F.ID = :F",
                    {{"F", jose}})
                  .toString(),
              "ANA");
}

TEST_F(Transferencia, anExitBeforeTheAdmissionIsRefusedForOneAndListedForSeveral)
{
    // Admission on 01/02/2009 comes after the exit date of 31/12/2008 that preenche types.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2009-02-01' WHERE ID = :ID", {{"ID", bia}});
    auto f = abreForm();
    f->DefineSelecao({bia});
    preenche(f.get());
    teclaOk(f.get(), Qt::Key_T);
    EXPECT_EQ(mensagens().textos(), QStringList{"Data de saída anterior à data de admissão. Verifique !"});
    EXPECT_EQ(QApplication::focusWidget(), f->dtSaida);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_HIST_TRANSFERENCIA"), 0);
    // The one record is SOCIO, put there by SetUp; nothing was added.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E", {{"E", destino}}), 1);

    mensagens().limpar();
    // The same error with two persons selected goes to the failure list, so ANA can still be
    // transferred.
    auto g = abreForm();
    g->DefineSelecao({ana, bia});
    preenche(g.get());
    const QStringList critica = falhasDoOk(g.get());
    EXPECT_EQ(critica.value(1), "00002");
    EXPECT_EQ(critica.value(5), "Data de saída anterior à admissão. Transferência não Concluída");
    EXPECT_EQ(codigoNoDestino(ana), "00042");
    EXPECT_TRUE(codigoNoDestino(bia).isEmpty());
    // Compares the two dates on the destination's records; a row where either is null is not
    // counted.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND RAIS_DATA_ADM < DATA_ADMISSAO",
                    {{"E", destino}}),
              0);
}

}  // namespace
