// The city list and edit form, driven as a user drives them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRegularExpression>
#include <QPushButton>
#include <QStatusBar>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitCidadesCad.h"
#include "companies/UnitCidadesCon.h"
#include "companies/UnitEstadosCad.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "support/FormTest.h"

namespace {

// Adds no rows of its own: the tests rely on the city and state tables being filled already, for
// example with city 3550308 and the states SP, MG and RJ. Tests that need an exact number of
// cities delete rows first.
class Cidades : public testsupport::FormTest {
protected:
    TfrmCidadesCad* cadastroNovo()
    {
        auto* f = abre<TfrmCidadesCad>(QStringLiteral("TfrmCidadesCad"));
        EXPECT_NE(f, nullptr);
        return f;
    }

    // Chooses a state as a user would. Qt sends activated only for a choice made by the user, not
    // for setCurrentIndex, so it is emitted by hand for the form to notice. A state that is not in
    // the list ends this helper with its name in the output, but the calling test goes on.
    static void escolheUF(TfrmCidadesCad* f, const QString& sigla)
    {
        const int i = f->dbcboUF->findText(sigla);
        ASSERT_GE(i, 0) << qPrintable(sigla);
        f->dbcboUF->setCurrentIndex(i);
        emit f->dbcboUF->activated(i);
    }

};

TEST_F(Cidades, ExistingCodeTypedIntoNewRecordTurnsIntoItsEdit)
{
    auto* f = cadastroNovo();
    ASSERT_TRUE(f->emInclusao());
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));

    // The code is typed and the field left towards the one given last. Leaving it is what looks
    // the code up and, as this city exists, turns the new record into an edit of its row.
    digitaCodigo(f, QStringLiteral("3550308"), f->dbedtNome);

    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(f->dbcboUF->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Alteração"));
    EXPECT_TRUE(mensagens().mostradas().empty());
}

// A refusal says why: a zero code is no city's.
TEST_F(Cidades, ZeroCodeSendsTheFocusBackSayingItIsInvalid)
{
    auto* f = cadastroNovo();
    digita(f->dbedtCodigo, QStringLiteral("0000000"));
    // A real Tab and not a call of the handler, because the test is also about where the focus
    // ends up.
    QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    EXPECT_TRUE(f->emInclusao());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
    mensagens().limpar();

    // Leaving towards Cancel checks nothing.
    digitaCodigo(f, QStringLiteral("3550308"), f->bbtnCancela);
    // 3550308 exists, so a lookup would have switched the form to edit. That it is still inserting
    // shows that none took place.
    EXPECT_TRUE(f->emInclusao());
}

TEST_F(Cidades, OkWithEverythingEmptyListsTheThreeFieldsAndSavesNothing)
{
    // The table already holds cities, so the count is taken before and compared after, not checked
    // against zero.
    const int antes = conta(QStringLiteral("select count(*) from GE_CIDADES"));
    auto* f = cadastroNovo();
    EXPECT_FALSE(f->bbtnOkClick());

    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas().front().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("Código.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nome.")));
    EXPECT_TRUE(texto.contains(QStringLiteral("U.F.")));
    // The focus goes to the first of the missing fields.
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_CIDADES")), antes);
}

TEST_F(Cidades, ValidCityIsStoredWithItsStateAndTheFormRestartsOnANewRecord)
{
    auto* f = cadastroNovo();
    // No city has this code, so leaving the field keeps the form on a new record.
    digitaCodigo(f, QStringLiteral("9999901"), f->dbedtNome);
    ASSERT_TRUE(f->emInclusao());
    // Accented upper case typed with key events that carry the text.
    f->dbedtNome->setFocus();
    for (QChar c : QStringLiteral("conceição")) {
        // Of "conceição", the ç and the ã are sent as events that carry only their text, because
        // they are not ASCII; the other letters go as ordinary key clicks.
        if (c.unicode() < 128)
            QTest::keyClick(f->dbedtNome, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, f->dbedtNome, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    escolheUF(f, QStringLiteral("MG"));

    EXPECT_TRUE(f->bbtnOkClick());
    EXPECT_TRUE(semMensagens());

    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_CIDADES where CODIGO = '9999901'")).toString(),
              QStringLiteral("CONCEIÇÃO"));
    EXPECT_EQ(valor(QStringLiteral("select UF from GE_CIDADES where CODIGO = '9999901'")).toString(),
              QStringLiteral("MG"));
    // The state is kept twice, as letters in UF and as a reference in ID_UF. The join goes through
    // the reference, so this proves that both name the same state.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_CIDADES c join GE_UF u on u.ID = c.ID_UF "
                                   "where c.CODIGO = '9999901' and u.SIGLA = 'MG'")),
              1);
    EXPECT_GT(valor(QStringLiteral("select ID from GE_CIDADES where CODIGO = '9999901'")).toLongLong(), 0);

    // Continuous entry: a new, empty record with the focus on the code.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtCodigo->text().isEmpty());
    EXPECT_TRUE(f->dbedtNome->text().isEmpty());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
}

// The handlers are called directly, without comModal. They have to return before a form opens or a
// question is asked, since no code stands ready to close or answer one.
TEST_F(Cidades, AlterarAndExcluirOnAnEmptyListDoNothing)
{
    executa(QStringLiteral("delete from GE_CIDADES"));
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->tab.isEmpty());
    lista->mnuAlterarClick();
    lista->mnuExcluirClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(mensagens().mostradas().empty());
}

// The list has to read its rows again whenever the edit form closes, not only after a save made in
// it. The first half closes the form after a save, the second after a plain cancel.
TEST_F(Cidades, ListReloadsAfterTheEditFormClosesSavedOrCancelled)
{
    executa(QStringLiteral("delete from GE_CIDADES"));
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    ASSERT_NE(lista, nullptr);

    comModal([&] { lista->mnuIncluirClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmCidadesCad*>(w);
                 ASSERT_NE(f, nullptr);
                 digitaCodigo(f, QStringLiteral("3509502"), f->dbedtNome);
                 digita(f->dbedtNome, QStringLiteral("CAMPINAS"));
                 escolheUF(f, QStringLiteral("SP"));
                 // The save does not close the form, which goes on to a new record. The cancel
                 // below is what ends the modal call.
                 ASSERT_TRUE(f->bbtnOkClick());
                 mensagens().responder(mbYes);  // "Deseja cancelar operação ?"
                 f->bbtnCancelaClick();
             });
    // QTRY_COMPARE keeps processing events until the value matches or its time runs out, so the
    // reload need not be finished when the modal call returns.
    QTRY_COMPARE(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("CAMPINAS"));

    // Cancelled without a change: still reloaded (a row added meanwhile shows up).
    executa(QStringLiteral("insert into GE_CIDADES (CODIGO, NOME, UF, ID_UF) "
                           "select '3304557', 'RIO DE JANEIRO', 'RJ', ID from GE_UF where SIGLA = 'RJ'"));
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmCidadesCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_FALSE(f->dbedtCodigo->isEnabled());
                 EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("CAMPINAS"));
                 mensagens().responder(mbYes);
                 f->bbtnCancelaClick();
             });
    QTRY_COMPARE(lista->tab.recordCount(), 2);
}

// A table made for this test refers to the one city left, so the database itself refuses the
// delete. The form has to pass that reason on and keep the row in the list.
TEST_F(Cidades, DeleteRefusedByTheDatabaseKeepsTheRowAndSaysWhy)
{
    executa(QStringLiteral("delete from GE_CIDADES where CODIGO <> '3550308'"));
    {
        vcl::Transaction tr(db());
        vcl::runScript(tr, QStringLiteral("create table T_ENDERECOS (ID_CIDADE bigint references GE_CIDADES(ID));"
                                          "commit;"
                                          "insert into T_ENDERECOS select ID from GE_CIDADES;"));
        // Committed before the list opens, so that the new reference is in force for the
        // transaction in which the form deletes.
        tr.commit();
    }
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    ASSERT_EQ(lista->tab.recordCount(), 1);

    mensagens().responder(mbYes);  // "Confirma a exclusão ?"
    lista->mnuExcluirClick();

    ASSERT_GE(mensagens().mostradas().size(), 2u);
    const TMensagem& pergunta = mensagens().mostradas()[0];
    EXPECT_EQ(pergunta.text, QStringLiteral("Confirma a exclusão ?"));
    EXPECT_EQ(pergunta.caption, QStringLiteral("Confirmação !"));
    // No is the default button, so an Enter pressed too soon deletes nothing.
    EXPECT_EQ(pergunta.defaultButton, int(mbNo));
    const TMensagem& erro = mensagens().mostradas()[1];
    EXPECT_EQ(erro.caption, QStringLiteral("Erro"));
    // The wording is left open, but the text has to name the table that still refers to the city.
    EXPECT_TRUE(erro.text.contains(QStringLiteral("T_ENDERECOS"))) << qPrintable(erro.text);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_CIDADES")), 1);
    EXPECT_EQ(lista->tab.recordCount(), 1);

    // No: nothing is deleted.
    mensagens().limpar();
    mensagens().responder(mbNo);
    lista->mnuExcluirClick();
    // Only the question this time: after No there is no attempt, and so no error.
    EXPECT_EQ(mensagens().mostradas().size(), 1u);
}

TEST_F(Cidades, SearchKeepsTheLastFilterWhenClearedAndNameSearchWantsTheState)
{
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    lista->mnuProcurarClick();
    ASSERT_TRUE(lista->rbtnCodigo->isChecked());
    ASSERT_TRUE(lista->medtProc->isVisible());
    EXPECT_FALSE(lista->medtUf->isVisible());

    lista->medtProc->setFocus();
    QTest::keyClicks(lista->medtProc, QStringLiteral("3550308"));
    // No Enter was pressed: typing the complete code is enough to filter the list.
    EXPECT_EQ(lista->tab.recordCount(), 1) << qPrintable(lista->Datalink.LastSQL()) << qPrintable(lista->medtProc->fieldText()) << qPrintable(lista->medtProc->text());
    lista->medtProc->clear();
    // clear() changes the text from code, for which Qt does not send textEdited, so the signal of
    // a user's erasing is sent by hand.
    emit lista->medtProc->textEdited(QString());
    EXPECT_EQ(lista->tab.recordCount(), 1);  // still filtered

    QTest::mouseClick(lista->rbtnDesc, Qt::LeftButton);
    ASSERT_TRUE(lista->rbtnDesc->isChecked());
    EXPECT_TRUE(lista->medtUf->isVisibleTo(lista));
    lista->medtProc->setFocus();
    QTest::keyClicks(lista->medtProc, QStringLiteral("SAO"));
    // In a search by name, Enter in the text field only moves on to the state. Enter in the state
    // field runs the search and puts the focus on the grid.
    QTest::keyClick(lista->medtProc, Qt::Key_Return);
    EXPECT_EQ(lista->focusWidget(), lista->medtUf);

    QTest::keyClicks(lista->medtUf, QStringLiteral("sp"));
    QTest::keyClick(lista->medtUf, Qt::Key_Return);
    EXPECT_EQ(lista->focusWidget(), lista->rxdbgrdConsulta);
    ASSERT_GT(lista->tab.recordCount(), 0);
    // Typed without the accent, "SAO" finds the "SÃO ..." of the state.
    EXPECT_TRUE(lista->tab.locate(QStringLiteral("NOME"), QStringLiteral("SÃO PAULO")));
    for (lista->tab.first(); !lista->tab.eof(); lista->tab.next()) {
        // Form D splits an accented letter into its base letter and a mark. With the marks removed
        // below, "SÃO" becomes "SAO" and can be compared with what was typed.
        QString nome = lista->tab.fieldByName(QStringLiteral("NOME")).asString().normalized(QString::NormalizationForm_D);
        nome.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
        EXPECT_TRUE(nome.startsWith(QStringLiteral("SAO"))) << qPrintable(nome);
        EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
    }

    // Hiding the panel leaves no radio selected.
    lista->mnuProcurarClick();
    EXPECT_FALSE(lista->rbtnCodigo->isChecked());
    EXPECT_FALSE(lista->rbtnDesc->isChecked());
}

TEST_F(Cidades, ReportRangeMessages)
{
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);

    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
    };
    // A missing final code gives two different messages: after a real initial code it counts as
    // smaller, while after an initial code of zeros the user is asked to fill it in. The middle
    // case has both codes, in the wrong order.
    const std::vector<Caso> casos = {
        {"3550308", "", "Código final deve ser maior ou igual ao inicial !"},
        {"3550308", "1100015", "Código final deve ser maior ou igual ao inicial !"},
        {"0000000", "", "Informar o código final !"},
    };
    for (const auto& c : casos) {
        mensagens().limpar();
        faixa(lista, QString::fromLatin1(c.inicial), QString::fromLatin1(c.final_));
        lista->bbtnOkRelClick();
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << c.inicial << " " << c.final_;
        EXPECT_EQ(mensagens().mostradas().front().text, QString::fromUtf8(c.mensagem));
        // In all three cases the focus goes to the final code, as that is the field to correct.
        EXPECT_EQ(lista->focusWidget(), lista->cbCodFin);
    }
}

TEST_F(Cidades, ReportOfAFinalCodeAlonePrintsEveryCityUpToIt)
{
    auto* lista = abre<TfrmCidadesCon>(QStringLiteral("TfrmCidadesCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    // The limit itself is included: 1100015 and 1100023 are printed, 1100031 is not. The report
    // puts a hyphen after the first two digits, so 1100015 is searched for as 11-00015.
    lista->cbCodFin->setFieldText(QStringLiteral("1100023"));
    lista->cmbboxOrdem->setCurrentIndex(1);  // Nome
    const QString texto = imprime(lista, QStringLiteral("cidades"));
    EXPECT_TRUE(semMensagens());
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE CIDADES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("11-00015")));  // ALTA FLORESTA D'OESTE
    EXPECT_TRUE(texto.contains(QStringLiteral("11-00023")));
    EXPECT_FALSE(texto.contains(QStringLiteral("11-00031")));
}

// The state register stores a new state by its two letters, typed in lower case; a sigla of one
// letter, or none, is named at OK by the caption beside it, "Sigla".
TEST_F(Cidades, TheStateRegisterStoresANewTwoLetterState)
{
    auto* f = abre<TfrmEstadosCad>(QStringLiteral("TfrmEstadosCad"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->focusWidget(), f->dbedtSigla);
    teclaTexto(f->dbedtSigla, QStringLiteral("x"));
    tecla(f, Qt::Key_Tab);
    teclaTexto(f->dbedtNome, QStringLiteral("estado novo"));
    teclaOk(f);
    // value(0) gives an empty string when there is no message, so a missing one fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(mensagens().textos().value(0), QString::fromUtf8("Preencha corretamente os campos abaixo:\n\nSigla."));
    EXPECT_EQ(f->focusWidget(), f->dbedtSigla);
    mensagens().limpar();
    // The x typed before is still in the field, so this second one completes the sigla, which is
    // then stored as XX.
    teclaTexto(f->dbedtSigla, QStringLiteral("x"));
    tecla(f, Qt::Key_Tab);
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_UF where SIGLA = 'XX'")).toString(), QStringLiteral("ESTADO NOVO"));
    // the next new record: OK over its empty sigla names it by its caption, and so does Tab
    ASSERT_TRUE(f->isVisible());
    ASSERT_EQ(f->focusWidget(), f->dbedtSigla);
    teclaOk(f);
    // An empty sigla gets a sentence of its own, unlike the single letter above, which came in the
    // list of fields to correct.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Preencha o campo Sigla.")});
    mensagens().limpar();
    tecla(f, Qt::Key_Tab);
    // Leaving the field is refused with the same words as OK, and the focus stays on the sigla.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Preencha o campo Sigla.")});
    EXPECT_EQ(f->focusWidget(), f->dbedtSigla);
    mensagens().limpar();
    mensagens().responder(mbYes);
}

}  // namespace
