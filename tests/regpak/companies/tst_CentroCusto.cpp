// Cost centres: the record of one company, its GPS lines, the delete messages and the report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitCentroCustoCad.h"
#include "companies/UnitCentroCustoCon.h"
#include "companies/UnitCentroCustoDlgAux.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"

namespace {

// Fixture with two companies, so that a test can show cost centres being kept apart by company.
// Company 0001 is the current one when a test starts; rows put under empresa2 are the ones that
// must stay out of its lookups, its list and its report.
class CentroCusto : public testsupport::FormTest {
protected:
    // FormTest::SetUp runs first because the statements after it go through that class's helpers.
    // The current company is set last, since it needs an ID that exists only after the inserts,
    // and before a test opens its first form.
    void SetUp() override
    {
        FormTest::SetUp();
        // The :N parameter appears twice in the statement, so NOME and NOME_RED get the same text,
        // such as EMPRESA 0001. That is also the name handed to SetEmpresaAtual below.
        for (const char* c : {"0001", "0002"})
            executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values (:C, :N, :N)"),
                    {{"C", QString::fromLatin1(c)}, {"N", QStringLiteral("EMPRESA ") + QString::fromLatin1(c)}});
        empresa1 = idEmpresa("0001");
        empresa2 = idEmpresa("0002");
        SetEmpresaAtual(empresa1, QStringLiteral("0001"), QStringLiteral("EMPRESA 0001"));
    }
    qint64 idEmpresa(const char* codigo)
    {
        return valor(QStringLiteral("select ID from GE_EMPRESAS where CODIGO = :C"), {{"C", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
    // Inserts a cost centre straight into the table, past the form and its checks, and returns the
    // ID the row got. The code must be given as it is stored, with all ten digits, because the
    // zero filling is done by the form and not here. The row is read back by company and code
    // together, since two companies may hold the same code.
    qint64 centro(qint64 empresa, const char* codigo, const char* nome, const char* tomador = "N")
    {
        executa(QStringLiteral("insert into FP_CENTRO_CUSTO (ID_EMPRESA, C_CUSTO, NOME, TOMADOR) values (:E, :C, :N, :T)"),
                {{"E", empresa}, {"C", QString::fromLatin1(codigo)}, {"N", QString::fromLatin1(nome)},
                 {"T", QString::fromLatin1(tomador)}});
        return valor(QStringLiteral("select ID from FP_CENTRO_CUSTO where ID_EMPRESA = :E and C_CUSTO = :C"),
                     {{"E", empresa}, {"C", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
    // Opens the form on a new record, types the code and runs the exit handler of the code field,
    // naming the name field as the one that gets the focus. That handler fills the zeros and looks
    // the code up, so the form returned is still inserting for a free code, but editing when the
    // current company already has it.
    TfrmCentroCustoCad* novo(const QString& codigo)
    {
        auto* f = abre<TfrmCentroCustoCad>(QStringLiteral("TfrmCentroCustoCad"));
        // EXPECT and not ASSERT, because the fatal macros of gtest return without a value and so
        // cannot be used in a function that returns a pointer.
        EXPECT_NE(f, nullptr);
        digita(f->dbedtCodigo, codigo);
        f->dbedtCodigoExit(f->dbedtNome);
        return f;
    }
    // Drives the GPS dialog of the form: action opens it, fill types into it.
    void linhaGPS(TfrmCentroCustoCad* f, bool nova, const std::function<void(TfrmCentroCustoCadDlgAux*)>& fill)
    {
        // The first lambda opens the dialog and does not return until it closes; the second one
        // works on the dialog meanwhile. It gets a plain QWidget, so the cast also proves that the
        // right dialog came up.
        comModal([&] { nova ? f->bbtnAdicionarClick() : f->bbtnAlterarClick(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmCentroCustoCadDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     fill(d);
                     // A fill that ends in a refused OK leaves the dialog open, and the modal call
                     // would never return. It is then cancelled here, with a Yes ready for the
                     // question. After an accepted OK the dialog is already hidden and no answer
                     // is queued that could leak into a later question.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         d->bbtnCancelaClick();
                     }
                 });
    }
    // Sets the type and then calls the exit handler by hand, as leaving the field would. After
    // both steps the tests expect index 0, a compensation, to fix the sequence at 0 and close the
    // rate, and index 1, a retention, to close the period.
    static void tipo(TfrmCentroCustoCadDlgAux* d, int i)
    {
        d->cboTipo->setCurrentIndex(i);
        d->cboTipoExit(d->RxDBCalcEditValor);
    }
    qint64 empresa1 = 0;
    qint64 empresa2 = 0;
};

// Goes through the three outcomes of leaving the code field: a free code stays a new record, a
// code of zeros is refused, and a code the company already has loads that row for editing.
TEST_F(CentroCusto, CodeIsZeroFilledAndBelongsToItsCompany)
{
    // The same code as the one typed below, already in its padded form. A lookup that left the
    // company out would find this row and switch the form to edit.
    centro(empresa2, "0000000012", "OUTRA EMPRESA");
    auto* f = novo(QStringLiteral("12"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("C_CUSTO")).asString(), QStringLiteral("0000000012"));
    EXPECT_TRUE(f->emInclusao());  // the same code of another company is another cost centre
    digita(f->dbedtNome, QStringLiteral("administracao"));
    // The result tells whether the record was saved, and the messages streamed after it show in
    // the test output why it was not. The form stays usable after the save, so the rest of the
    // test goes on with the same f.
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The name typed in lower case is stored in capitals, and the taker group, which the test
    // never touches, is saved as 'N'.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO where C_CUSTO = '0000000012' and ID_EMPRESA = :E "
                                   "and NOME = 'ADMINISTRACAO' and TOMADOR = 'N'"),
                    {{"E", empresa1}}),
              1);
    // Ten zeros are no code.
    digita(f->dbedtCodigo, QStringLiteral("0000000000"));
    f->dbedtCodigoExit(f->dbedtNome);
    // The whole list of messages is compared, so an extra one would fail as well. For the same
    // reason the list is cleared before the next step.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
    // An existing code of the company turns the form into its edit.
    mensagens().limpar();
    digita(f->dbedtCodigo, QStringLiteral("12"));
    f->dbedtCodigoExit(f->dbedtNome);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    // The code identifies the row being edited, so it can no longer be typed over.
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ADMINISTRACAO"));
}

// Looks up a code that does not exist yet. The lookup opens the cost centre form with that code,
// the test saves the record there, and the lookup then has to succeed and fill in the name as if
// the code had been there from the start.
TEST_F(CentroCusto, QuickAddRegistersTheCostCentreInTheCurrentCompany)
{
    QLineEdit codigo, nome;
    codigo.setText(QStringLiteral("77"));
    bool achou = false;
    mensagens().responder(mbYes);
    comModal(
        [&] {
            // The two lists go together by position: codigo with C_CUSTO and nome with NOME.
            // CadastroAuxiliarCentroCusto is handed over as the function that registers a missing
            // code, and empresa1 is the company searched.
            achou = ConsultaCentroCusto({&codigo, &nome}, {QStringLiteral("C_CUSTO"), QStringLiteral("NOME")}, false, 1,
                                        pvVerifica, nullptr, &CadastroAuxiliarCentroCusto, empresa1);
        },
        [&](QWidget* w) {
            auto* f = qobject_cast<TfrmCentroCustoCad*>(w);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->IdEmpresaCusto, iIDEmp);
            // The mask is removed and the rest compared as a number, so zeros in front do not
            // matter: 0000000077 and 77 both give 77.
            EXPECT_EQ(TiraMask(f->dbedtCodigo->fieldText()).toInt(), 77);
            digita(f->dbedtNome, QStringLiteral("obra"));
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
            // The form has to be closed before the lookup can go on, as it is modal. The check
            // covers both cases, a form that closed itself after the save and one that stayed open
            // for another record.
            if (f->isVisible())
                f->done(QDialog::Rejected);
        });
    EXPECT_TRUE(achou);
    EXPECT_EQ(nome.text(), QStringLiteral("OBRA"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO where C_CUSTO = '0000000077' and ID_EMPRESA = :E"),
                    {{"E", empresa1}}),
              1);
}

// Item 0 of the group makes the cost centre a service taker and item 1 does not. The same unsaved
// record is tried both ways, first refused for its missing fields and then accepted once it is no
// taker and has a name.
TEST_F(CentroCusto, AServiceTakerNeedsItsAddressAndDocumentAllReportedAtOnce)
{
    auto* f = novo(QStringLiteral("1"));
    f->dbgrpTomador->setItemIndex(0);
    // The index was set from code, so the signal a user's click would send is emitted by hand. The
    // enabled state of DBEDTSEFIP is expected to follow it.
    emit f->dbgrpTomador->itemClicked(0);
    EXPECT_TRUE(f->DBEDTSEFIP->isEnabled());
    EXPECT_FALSE(f->bbtnOkClick());
    // One message has to carry all the missing fields, not one message each. The size is asserted
    // because front() on an empty list is undefined.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas().front().text;
    for (const char* r : {"Nome.", "Logradouro.", "Endereço.", "Bairro.", "Código da cidade.", "CEP.", "DDD.", "Telefone.",
                          "Documento."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(r))) << r;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO")), 0);

    // A non-taker needs only a name; its GPS page is closed.
    mensagens().limpar();
    f->dbgrpTomador->setItemIndex(1);
    emit f->dbgrpTomador->itemClicked(1);
    EXPECT_FALSE(f->DBEDTSEFIP->isEnabled());
    // The form reacts within this call, so the message and the page can be checked right after it:
    // the reason is given and page 0 is the current one again.
    f->PageControl->setCurrentIndex(1);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Este Centro de Custo não é tomador de serviço !")});
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    mensagens().limpar();
    digita(f->dbedtNome, QStringLiteral("interno"));
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
}

// Follows one record from typing to the saved rows and back into the form. The GPS lines gather in
// tabGPS while the cost centre is still new; once the form is saved, they are expected in the
// table under its ID and company. Four lines are tried and two are kept.
TEST_F(CentroCusto, GpsLinesKeepTheThirteenthAndRefuseDuplicatesThenSaveUnderOneId)
{
    auto* f = novo(QStringLiteral("5"));
    digita(f->dbedtNome, QStringLiteral("obra norte"));
    f->dbgrpTomador->setItemIndex(0);
    emit f->dbgrpTomador->itemClicked(0);
    // What a service taker needs besides its lines.
    f->tab.fieldByName(QStringLiteral("ID_LOGRADOURO")).setValue(valor(QStringLiteral("select first 1 ID from GE_LOGRADOURO")));
    digita(f->dbedtEndereco, QStringLiteral("rua um"));
    digita(f->dbedtBairro, QStringLiteral("centro"));
    digita(f->cbeCodigoCidade, QStringLiteral("3550308"));
    // The description beside a code is filled in when the field is left, so the exit is triggered
    // with the next field as its target.
    f->cbeCodigoCidade->triggerExit(f->dbedtCEP);
    EXPECT_EQ(f->edtCidade->text(), QStringLiteral("SÃO PAULO - SP"));
    digita(f->dbedtCEP, QStringLiteral("01001000"));
    digita(f->dbedtDDD, QStringLiteral("11"));
    // a mobile's nine digits, typed key by key: the hyphen goes before the last four
    f->dbedtTelefone->setFocus();
    QTest::keyClicks(f->dbedtTelefone, QStringLiteral("987654321"));
    EXPECT_EQ(f->dbedtTelefone->text(), QStringLiteral("98765-4321"));
    // a number pasted with its area code is no such telephone: refused in words, under the program's
    // caption, the typed one kept
    QGuiApplication::clipboard()->setText(QStringLiteral("(11) 3141-5926"));
    // The paste goes through the keyboard and not through setText, so the field treats it as it
    // would a user's paste and can refuse it.
    QTest::keyClick(f->dbedtTelefone, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas().front().text.startsWith(QString::fromUtf8("O texto colado não cabe no campo")));
    EXPECT_FALSE(mensagens().mostradas().front().caption.isEmpty());
    EXPECT_EQ(f->dbedtTelefone->text(), QStringLiteral("98765-4321"));
    // Without this the refusal just checked would still be in the list and the semMensagens checks
    // below would fail.
    mensagens().limpar();
    digita(f->medtDocumento, QStringLiteral("11222333000181"));
    // The exit handler is where the document would be refused, so silence after it means the
    // number was accepted.
    f->medtDocumentoExit(f->cbeCodigoFPAS);
    EXPECT_TRUE(semMensagens());
    // The same page change that is refused for a cost centre that is no taker goes through here,
    // and the window title names the page.
    f->PageControl->setCurrentIndex(1);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Centro de Custo - [G.P.S.]"));

    // A compensation of the 13th salary of 2023, period 13/2022 to 01/2023... refused: ends after it.
    linhaGPS(f, true, [&](TfrmCentroCustoCadDlgAux* d) {
        // Month 13 stands for the 13th salary and is accepted both as a competence and as either
        // end of a period.
        digita(d->medtMesAno, QStringLiteral("13/2023"));
        tipo(d, 0);
        // A compensation takes neither a sequence nor a rate from the user: the sequence is 0 and
        // both fields are closed.
        EXPECT_EQ(d->dbedtSequencia->text().toInt(), 0);
        EXPECT_FALSE(d->dbedtSequencia->isEnabled());
        EXPECT_FALSE(d->RxDBCalcEditAliquota->isEnabled());
        digita(d->medtPeriodoInicial, QStringLiteral("13/2022"));
        digita(d->medtPeriodoFinal, QStringLiteral("01/2023"));
        d->bbtnOkClick();
        // The line is accepted, as its period ends in 01/2023, which is not later than the
        // competence 13/2023. The dialog closes by itself.
        EXPECT_FALSE(d->isVisible()) << qPrintable(mensagens().textos().join('|'));
    });
    ASSERT_EQ(f->tabGPS->recordCount(), 1);
    EXPECT_EQ(f->tabGPS->fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("13/2023"));
    EXPECT_EQ(f->tabGPS->fieldByName(QStringLiteral("PERIODO_INICIAL")).asString(), QStringLiteral("13/2022"));

    // The same competence and sequence again.
    linhaGPS(f, true, [&](TfrmCentroCustoCadDlgAux* d) {
        // Only the period differs from the line already there. Competence 13/2023 and sequence 0
        // are the same, and these two decide whether a line is a duplicate.
        digita(d->medtMesAno, QStringLiteral("13/2023"));
        tipo(d, 0);
        digita(d->medtPeriodoInicial, QStringLiteral("01/2023"));
        digita(d->medtPeriodoFinal, QStringLiteral("02/2023"));
        d->bbtnOkClick();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Configuração já existente. Verifique!")});
        // A refused OK keeps the dialog open with what was typed; linhaGPS then cancels it, so
        // this line never reaches tabGPS.
        EXPECT_TRUE(d->isVisible());
    });
    mensagens().limpar();
    // A retention needs a sequence other than 00; then 12/2023 as a retention.
    linhaGPS(f, true, [&](TfrmCentroCustoCadDlgAux* d) {
        digita(d->medtMesAno, QStringLiteral("12/2023"));
        tipo(d, 1);
        // A retention has no period, which is why its row is later expected with PER_INICIAL null.
        EXPECT_FALSE(d->medtPeriodoInicial->isEnabled());
        digita(d->dbedtSequencia, QStringLiteral("00"));
        d->bbtnOkClick();
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        // The missing fields are listed one to a line, so this ending means that the sequence is
        // the last of them: 00 counts as not filled in.
        EXPECT_TRUE(mensagens().mostradas().front().text.endsWith(QStringLiteral("\nSequência.")))
            << qPrintable(mensagens().mostradas().front().text);
        // Cleared while the dialog is still open, because its second OK is judged by the messages
        // that follow.
        mensagens().limpar();
        digita(d->dbedtSequencia, QStringLiteral("01"));
        digita(d->RxDBCalcEditAliquota, QStringLiteral("11"));
        d->bbtnOkClick();
        EXPECT_FALSE(d->isVisible()) << qPrintable(mensagens().textos().join('|'));
    });
    // A compensation ending after its competence is refused.
    linhaGPS(f, true, [&](TfrmCentroCustoCadDlgAux* d) {
        digita(d->medtMesAno, QStringLiteral("02/2023"));
        tipo(d, 0);
        digita(d->medtPeriodoInicial, QStringLiteral("01/2023"));
        // One month past the competence 02/2023. The first line of this test passed the same rule
        // with an end before its competence.
        digita(d->medtPeriodoFinal, QStringLiteral("03/2023"));
        d->bbtnOkClick();
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("O fim do período não pode ser superior à competência informada.")});
        EXPECT_TRUE(d->isVisible());
    });
    mensagens().limpar();
    // The lines for 13/2023 and 12/2023. The two refused ones were cancelled and left nothing
    // behind.
    ASSERT_EQ(f->tabGPS->recordCount(), 2);

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    const qint64 id = valor(QStringLiteral("select ID from FP_CENTRO_CUSTO where C_CUSTO = '0000000005'")).toLongLong();
    EXPECT_GE(id, 1);
    // The hyphen is only for display: 98765-4321 on the screen is stored as 987654321.
    EXPECT_EQ(valor(QStringLiteral("select TELEFONE from FP_CENTRO_CUSTO where ID = :I"), {{"I", id}}).toString(),
              QStringLiteral("987654321"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO_GPS where ID_CUSTO = :I and ID_EMPRESA = :E"),
                    {{"I", id}, {"E", empresa1}}),
              2);
    // Shows how month 13 is stored, as a December date with a flag beside it. The competence
    // 13/2023 becomes 2023-12-13 with flag '1', while a period start of 13/2022 becomes 2022-12-01
    // with flag '1'. The end, 01/2023, is an ordinary month: the first day and flag '0'.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO_GPS where DATA = '2023-12-13' and FLAG_DATA_13 = '1' "
                                   "and SEQUENCIA = 0 and PER_INICIAL = '2022-12-01' and FLAG_PER_INICIAL_13 = '1' "
                                   "and PER_FINAL = '2023-01-01' and FLAG_PER_FINAL_13 = '0'")),
              1);
    // The ordinary December has the first of the month and flag '0', which keeps it apart from the
    // 13th salary of the same year. The sequence typed as 01 is stored as the number 1.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO_GPS where DATA = '2023-12-01' and FLAG_DATA_13 = '0' "
                                   "and SEQUENCIA = 1 and ALIQ_REC_NF = 11 and PER_INICIAL is null")),
              1);

    // Altered, the 13th salary comes back as 13/2023 with its key fixed.
    auto* lista = abre<TfrmCentroCustoCon>(QStringLiteral("TfrmCentroCustoCon"));
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* c = qobject_cast<TfrmCentroCustoCad*>(w);
                 ASSERT_NE(c, nullptr);
                 // The lines come back with 12/2023 first and 13/2023 second, although they were
                 // entered the other way round, so next() is needed to reach the 13th salary.
                 c->tabGPS->first();
                 ASSERT_EQ(c->tabGPS->recordCount(), 2);
                 ASSERT_FALSE(c->tabGPS->fieldByName(QStringLiteral("DATA")).isNull());
                 ASSERT_EQ(c->tabGPS->fieldByName(QStringLiteral("COMPETENCIA")).asString(), QStringLiteral("12/2023"));
                 c->tabGPS->next();
                 // With false the dialog opens on the current line for alteration. The lambda only
                 // looks and presses nothing, so linhaGPS closes the dialog by cancelling it.
                 linhaGPS(c, false, [&](TfrmCentroCustoCadDlgAux* d) {
                     EXPECT_EQ(d->medtMesAno->text(), QStringLiteral("13/2023"));
                     EXPECT_EQ(d->medtPeriodoInicial->text(), QStringLiteral("13/2022"));
                     EXPECT_FALSE(d->medtMesAno->isEnabled());
                     EXPECT_FALSE(d->cboTipo->isEnabled());
                 });
                 // Closes the edit form, on which the outer modal call is still waiting.
                 mensagens().responder(mbYes);
                 c->bbtnCancelaClick();
             });
}

// A record is shown with the code it holds even after that code was retired, since hiding it would
// misstate the record. Leaving a code field is stricter: a code that cannot be found among the
// active ones is refused, and its text or ID is cleared.
TEST_F(CentroCusto, OfficialCodesShowARetiredOneInRedAndRefuseAnUnknownOne)
{
    const qint64 id = centro(empresa1, "0000000007", "OBRA SUL");
    const qint64 fgts = valor(QStringLiteral("select ID from GE_HELP where CHAVE = 201 and CODIGO = '115'")).toLongLong();
    // The row stays in the table and only becomes inactive, so the ID stored in the cost centre
    // below still leads to a code and a description.
    executa(QStringLiteral("update GE_HELP set ATIVO = 'N' where ID = :ID"), {{"ID", fgts}});
    executa(QStringLiteral("update FP_CENTRO_CUSTO set ID_COD_FGTS = :C where ID = :ID"), {{"C", fgts}, {"ID", id}});

    auto* lista = abre<TfrmCentroCustoCon>(QStringLiteral("TfrmCentroCustoCon"));
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* c = qobject_cast<TfrmCentroCustoCad*>(w);
                 ASSERT_NE(c, nullptr);
                 EXPECT_EQ(c->cbeCodigoFGTS->fieldText(), QStringLiteral("115"));
                 EXPECT_FALSE(c->edtFGTS->text().isEmpty());
                 EXPECT_EQ(c->cbeCodigoFGTS->palette().color(QPalette::Text), QColor(Qt::red));
                 EXPECT_TRUE(c->cbeCodigoFGTS->statusTip().contains(QStringLiteral("não esta mais ativo")));

                 // Leaving a code field changes the record, as the cleared IDs below show, so the
                 // record is put into edit state first.
                 c->tab.edit();
                 digita(c->cbeCodigoGPS, QStringLiteral("9"));
                 c->cbeCodigoGPS->triggerExit(c->cbeCodigoFGTS);
                 EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código de G.P.S. não cadastrado")});
                 EXPECT_TRUE(c->cbeCodigoGPS->fieldText().isEmpty());
                 EXPECT_TRUE(c->tab.fieldByName(QStringLiteral("ID_COD_GPS")).isNull());
                 mensagens().limpar();

                 // Passing the retired code again refuses it: only active codes are typed in.
                 c->cbeCodigoFGTS->triggerExit(c->dbedtPeriodicidade);
                 EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código de F.G.T.S. não cadastrado")});
                 EXPECT_TRUE(c->tab.fieldByName(QStringLiteral("ID_COD_FGTS")).isNull());
                 // The red belongs to the retired code, so it has to go together with it.
                 EXPECT_NE(c->cbeCodigoFGTS->palette().color(QPalette::Text), QColor(Qt::red));
                 mensagens().responder(mbYes);
                 c->bbtnCancelaClick();
             });
}

// Whether the form asks depends on there being something to lose. One just opened, with no code
// typed, closes without a word; one with a code and a name asks first.
TEST_F(CentroCusto, CancelOfANewRecordWithoutCodeClosesAtOnceAndTheWindowAsksWithChanges)
{
    auto* f = abre<TfrmCentroCustoCad>(QStringLiteral("TfrmCentroCustoCad"));
    f->bbtnCancelaClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());

    auto* g = novo(QStringLiteral("9"));
    digita(g->dbedtNome, QStringLiteral("alterado"));
    // The answer has to be ready before close(), because the question is asked and answered inside
    // that call.
    mensagens().responder(mbNo);
    g->close();  // the window's close box
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cancelar operação ?")});
    EXPECT_TRUE(g->isVisible());
}

// Esc closes the edit form by the keyboard alone: at once on the new record that follows a save;
// with a code typed it asks first, No keeping the form with what was typed, Yes closing it with
// nothing stored.
TEST_F(CentroCusto, EscClosesAfterASaveAndAsksWhileACodeIsTyped)
{
    auto* f = abre<TfrmCentroCustoCad>(QStringLiteral("TfrmCentroCustoCad"));
    ASSERT_NE(f, nullptr);
    // The keys of this test go where the focus is, so the focus is asserted before typing goes on;
    // otherwise the text could land in another field and the later checks would mean nothing.
    ASSERT_EQ(f->focusWidget(), f->dbedtCodigo);
    QTest::keyClicks(f->dbedtCodigo, QStringLiteral("7"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dbedtNome);
    QTest::keyClicks(f->dbedtNome, QStringLiteral("almoxarifado"));
    teclaOk(f);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO where C_CUSTO = '0000000007' and ID_EMPRESA = :E "
                                   "and NOME = 'ALMOXARIFADO'"),
                    {{"E", empresa1}}),
              1);
    // After a save the form stays open on a new record, ready for another entry. That is the state
    // the Esc below needs.
    ASSERT_TRUE(f->isVisible());
    ASSERT_TRUE(f->emInclusao());
    tecla(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(semMensagens());

    auto* g = abre<TfrmCentroCustoCad>(QStringLiteral("TfrmCentroCustoCad"));
    ASSERT_NE(g, nullptr);
    QTest::keyClicks(g->dbedtCodigo, QStringLiteral("8"));
    tecla(g, Qt::Key_Tab);
    QTest::keyClicks(g->dbedtNome, QStringLiteral("expedicao"));
    mensagens().responder(mbNo);
    tecla(g, Qt::Key_Escape);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cancelar operação ?")});
    ASSERT_TRUE(g->isVisible());
    // The text is kept in capitals although it was typed in lower case, so the change happens in
    // the field and not only at the save.
    EXPECT_EQ(g->dbedtNome->text(), QStringLiteral("EXPEDICAO"));
    mensagens().limpar();
    // The first question is cleared above, so the same text found again below proves that Esc
    // asked a second time.
    mensagens().responder(mbYes);
    tecla(g, Qt::Key_Escape);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cancelar operação ?")});
    EXPECT_FALSE(g->isVisible());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO where C_CUSTO = '0000000008'")), 0);
}

// Five cost centres of the company make up rows 0 to 4 of the list, in the order of their codes.
// Four are used, each by a different table, and row 2 is free. That one is first held by a lock
// and deleted only after the lock is gone.
TEST_F(CentroCusto, DeleteSaysWhatStillUsesTheCostCentre)
{
    const qint64 comGps = centro(empresa1, "0000000001", "COM GPS", "S");
    executa(QStringLiteral("insert into FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA) values (:E, :I, '2024-01-01', 0)"),
            {{"E", empresa1}, {"I", comGps}});
    const qint64 comFuncionario = centro(empresa1, "0000000002", "COM FUNCIONARIO");
    // The person, the employee, the event and the entry all get the fixed ID 1, so the rows that
    // follow can refer to them without reading an ID back.
    executa(QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED) values (1, 'MARIA')"));
    executa(QStringLiteral("insert into FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, ID_CENTRO_CUSTO) "
                           "values (1, 1, :E, '00042', 'F', :C)"),
            {{"E", empresa1}, {"C", comFuncionario}});
    centro(empresa1, "0000000003", "LIVRE");
    const qint64 lancado = centro(empresa1, "0000000004", "LANCADO");
    executa(QStringLiteral("insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE) values (1, '0001', 'SALARIO', '1')"));
    executa(QStringLiteral("insert into FP_LANCAMENTO (ID, ID_FUNC_SADE, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                           "values (1, 1, 1090, '1', 'N', '2024-06-01')"));
    // The entry belongs to an employee whose own cost centre is 0000000002, so nothing but this
    // event line ties 0000000004 down.
    executa(QStringLiteral("insert into FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO) values (1, :C, 1)"),
            {{"C", lancado}});
    // MARIA's centre until she moved to 0000000002: her months there keep it
    const qint64 antigo = centro(empresa1, "0000000005", "ANTIGO");
    executa(QStringLiteral("insert into FP_FUNCIONARIO_SADE_CCUSTO (ID_FUNC_SADE, DATA, ID_CENTRO_CUSTO) values "
                           "(1, '2023-01-02', :C)"),
            {{"C", antigo}});
    centro(empresa2, "0000000009", "DE OUTRA EMPRESA");

    auto* lista = abre<TfrmCentroCustoCon>(QStringLiteral("TfrmCentroCustoCon"));
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Cadastro de Centro de Custo: 0001 - EMPRESA 0001"));
    // Five rows and not six: the one of the other company stays out of the list, though it counts
    // in the table totals below.
    ASSERT_EQ(lista->tab.recordCount(), 5);
    const QString prefixo = QStringLiteral("Este registro está sendo associado em outra tabela e não pode ser excluido !\n");
    struct Caso {
        int linha;
        QString texto;
    };
    // Each row number is paired with the full text of its refusal, the common first line followed
    // by the reason. Row 2 is left out, as nothing uses that cost centre.
    const std::vector<Caso> casos = {
        {0, prefixo + QStringLiteral("Esse centro de custo está sendo utilizado por um GPS.")},
        {1, prefixo + QStringLiteral("O funcionário MARIA Cód. 00042 está utilizando este centro de custo.")},
        {3, prefixo + QStringLiteral("Existe um Lançamento utilizando este centro de custo.")},
        {4, prefixo + QStringLiteral("Existe um funcionário que esteve neste centro de custo.")},
    };
    for (const auto& c : casos) {
        mensagens().limpar();
        lista->tab.moveTo(c.linha);
        mensagens().responder(mbYes);
        lista->mnuExcluirClick();
        // The first message is the question answered with Yes and the second, at index 1, is the
        // refusal.
        ASSERT_EQ(mensagens().mostradas().size(), 2u);
        EXPECT_EQ(mensagens().mostradas()[1].text, c.texto);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO")), 6);

    // A row locked by another user: the refusal is said, the row stays.
    vcl::Transaction outro(db());
    // The update is never committed, so its own transaction keeps the row locked. It has to stay
    // open until the delete below has been tried.
    vcl::Query trava(outro, QStringLiteral("update FP_CENTRO_CUSTO set NOME = 'TRAVADO' where C_CUSTO = '0000000003'"));
    trava.execute();
    mensagens().limpar();
    lista->tab.moveTo(2);
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    ASSERT_EQ(mensagens().mostradas().size(), 2u);
    EXPECT_EQ(mensagens().mostradas()[1].text, QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente."));
    // Frees the row and drops the changed name. With the lock still held, the delete that follows
    // would be refused as well.
    outro.rollback();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO")), 6);

    mensagens().limpar();
    lista->tab.moveTo(2);
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    // The same row and the same answer as before, now without the lock: six rows become five.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CENTRO_CUSTO")), 5);
}

// The report has two parts, registration data and GPS. With both on, every cost centre of the
// company is printed; with GPS alone, only those that have entries.
TEST_F(CentroCusto, ReportWithOnlyGpsListsOnlyCostCentresWithEntries)
{
    const qint64 comGps = centro(empresa1, "0000000001", "OBRA COM GPS", "S");
    // The stored date and flag are printed as the competence 13/2023, and the value 150.25 with a
    // decimal comma.
    executa(QStringLiteral("insert into FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR, FLAG_DATA_13) "
                           "values (:E, :I, '2023-12-13', 0, 150.25, '1')"),
            {{"E", empresa1}, {"I", comGps}});
    centro(empresa1, "0000000002", "SEM GPS");
    centro(empresa2, "0000000003", "OUTRA EMPRESA");
    auto* lista = abre<TfrmCentroCustoCon>(QStringLiteral("TfrmCentroCustoCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);

    QString texto = imprime(lista, QStringLiteral("completo"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE CENTRO DE CUSTO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA: 0001-EMPRESA 0001")));
    // The stored 0000000001 is printed with its mask.
    EXPECT_TRUE(texto.contains(QStringLiteral("000.000.0001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM GPS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS CADASTRAIS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("13/2023")));
    EXPECT_FALSE(texto.contains(QStringLiteral("OUTRA EMPRESA")));

    lista->chkCadastrais->setChecked(false);
    texto = imprime(lista, QStringLiteral("gps"));
    EXPECT_TRUE(texto.contains(QStringLiteral("OBRA COM GPS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("150,25")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM GPS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DADOS CADASTRAIS")));

    // A final code without an initial one; neither part chosen.
    lista->cbCodigoFin->setFieldText(QStringLiteral("0000000009"));
    lista->chkGPS->setChecked(false);
    // An empty text means that nothing was printed. Both gaps, no part chosen and no initial code,
    // have to come in a single message.
    EXPECT_TRUE(imprime(lista, QStringLiteral("nada")).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Dados Cadastrais ou GPS.")));
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Código Inicial.")));
}

// The GPS period of the report is typed as months, by number or name; left empty, every
// competence is printed.
TEST_F(CentroCusto, ReportGpsPeriodIsTypedAsMonths)
{
    // One entry in November 2023 and one in February 2024, so that each end of a period can cut
    // off one of them.
    const qint64 obra = centro(empresa1, "0000000001", "OBRA COM GPS", "S");
    for (const char* data : {"2023-11-01", "2024-02-01"})
        executa(QStringLiteral("insert into FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR, FLAG_DATA_13) "
                               "values (:E, :I, :D, 0, 10, '0')"),
                {{"E", empresa1}, {"I", obra}, {"D", QDate::fromString(QString::fromLatin1(data), QStringLiteral("yyyy-MM-dd"))}});
    auto* lista = abre<TfrmCentroCustoCon>(QStringLiteral("TfrmCentroCustoCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    lista->chkCadastrais->setChecked(false);
    // From 11/2023 to jan/2024 only November is inside, and from dez/2023 to 02/2024 only
    // February, which also shows that the final month itself counts. Two empty ends leave both
    // entries in.
    const struct {
        const char* de;
        const char* ate;
        bool novembro;
        bool fevereiro;
    } casos[] = {{"11/2023", "jan/2024", true, false}, {"dez/2023", "02/2024", false, true}, {"", "", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.de) + " a " + c.ate);
        // Pairs each month field with its text, so both ends are typed the same way. Here texto is
        // the text to type; the QString of the same name after the loop is the printed report.
        for (auto [mes, texto] : {std::pair{lista->medtPeriodoIni, c.de}, std::pair{lista->medtPeriodoFim, c.ate}}) {
            digita(mes, QString::fromLatin1(texto));
            if (!*texto)
                QTest::keyClick(mes, Qt::Key_Delete);  // what the month held, erased
            // Leaves the field with the keyboard, as a user would before printing, so that what
            // was typed is taken over.
            tecla(lista, Qt::Key_Tab);
        }
        const QString texto = imprime(lista, QStringLiteral("periodo"));
        EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u'|'));
        EXPECT_EQ(texto.contains(QStringLiteral("11/2023")), c.novembro);
        EXPECT_EQ(texto.contains(QStringLiteral("02/2024")), c.fevereiro);
        mensagens().limpar();
    }
}

}  // namespace
