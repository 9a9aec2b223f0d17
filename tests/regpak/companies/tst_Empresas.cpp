// The company list and edit form with its payroll settings, driven as a user drives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "companies/UnitEmpresasCad.h"
#include "companies/UnitEmpresaContasCadDlgAux.h"
#include "companies/UnitEmpresaPatCadDlgAux.h"
#include "companies/UnitEmpresasCon.h"
#include "companies/UnitEmpresasGPSCon.h"
#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "companies/UnitParBanco.h"
#include "forms/UnitGradeDetalhe.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"

namespace {

// This number adds up under the C.N.P.J. rule, so tests that need an accepted document can use it.
// It is root 11222333, order 0001 and check digits 81: the first weighted sum is 102, which leaves
// 3 modulo 11 and gives 8, and the second is 120, which leaves 10 and gives 1. Changing a digit on
// its own would make the tests that expect silence see a question.
const QString CnpjValido = QStringLiteral("11222333000181");

// The fixture holds the steps the tests share: opening a form, filling it, storing rows behind its
// back and driving modal dialogs. Tests talk to message boxes through mensagens(): an answer is
// queued with responder before the action that asks, and the texts are read afterwards. Since the
// recorder keeps what it has seen, a test calls limpar before a step whose messages it wants to
// judge alone.
class Empresas : public testsupport::FormTest {
protected:
    TfrmEmpresasCad* cadastroNovo()
    {
        // The check is EXPECT_NE because this method returns a value, and the fatal ASSERT macros
        // of GoogleTest compile only in functions returning void. The alteraEmpresa helper returns
        // void and can use ASSERT_NE.
        auto* f = abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
        EXPECT_NE(f, nullptr);
        return f;
    }

    using FormTest::digita;

    // The edit's page is shown first (-1 leaves the page as it is); typing nothing clears the edit.
    static void digita(TfrmEmpresasCad* f, int pagina, QLineEdit* edit, const QString& texto)
    {
        // The page must be current before keys are sent, because a widget on a hidden page cannot
        // take the focus as it would for a user. Passing -1 suits edits above the pages, such as
        // the short name, and a run of edits on a page already open.
        if (pagina >= 0)
            f->PageControl->setCurrentIndex(pagina);
        // This reaches the two-argument overload of the base class. The using declaration above
        // keeps that overload visible; without it this static method would hide it and the call
        // would not compile.
        digita(edit, texto);
        if (texto.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
    }

    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand to run the handlers tied to it. This method hides the base class's
    // escolhe, which takes a text, so a test that wants that one must qualify the name with
    // FormTest.
    static void escolhe(QComboBox* combo, int indice)
    {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // The choice goes through click() because setChecked would change the button without emitting
    // clicked, and handlers listening for a user's choice would not run.
    static void marca(vcl::RadioGroup* grupo, int indice) { grupo->button(indice)->click(); }

    // A company with everything OK asks for: code, names, city, document and the four choices.
    static void preencheValida(TfrmEmpresasCad* f, const QString& codigo, const QString& nome)
    {
        // The code comes first because the pages stay disabled until a code is accepted. The third
        // argument is the control the focus moves to, so leaving the code field runs its checks.
        digitaCodigo(f, codigo, f->dbedtNomeRed);
        // While a company is being entered, the short name is copied to the full name, which is
        // why no step here types the full name although OK requires it.
        digita(f, -1, f->dbedtNomeRed, nome);
        digita(f, TfrmEmpresasCad::pgDados, f->dbedtEndereco, QStringLiteral("DAS FLORES"));
        digita(f, -1, f->dbedtBairro, QStringLiteral("CENTRO"));
        digita(f, -1, f->cbedtCidade, QStringLiteral("3550308"));
        // Leaving the city field turns the typed code into a city and its description. The handler
        // is called directly with the control that would get the focus next, the same pattern the
        // document field follows below.
        f->codigoExit(f->cbedtCidade, f->dbedtEmail);
        digita(f, TfrmEmpresasCad::pgComplementos, f->medtDocumento, CnpjValido);
        f->medtDocumentoExit(f->dbedtInscEst);
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGoverno);
        // The list counts from 0 and the stored month from 1, so index 4 is saved as
        // RAIS_MES_DATABASE = 5.
        escolhe(f->dbcboMesDissidio, 4);
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
        // These choices are stored as codes, not as positions: button 0 of the salary gives 'D',
        // button 0 of the regime gives '1', button 1 of the rounding gives '1' and entry 0 of the
        // advance gives '0'. The test that checks the saved settings row relies on exactly these
        // values.
        marca(f->dbrgSalMensal, 0);
        marca(f->dbrgTipoRegime, 0);
        marca(f->dbrgArredTipo, 1);
        escolhe(f->dbcboArredAdto, 0);
    }

    // The code must be given as it is stored, zero-filled to four digits. When no company has it,
    // the empty value converts to 0, and tests compare with 0 to prove that nothing was saved.
    qint64 idDaEmpresa(const QString& codigo)
    {
        return valor(QStringLiteral("select ID from GE_EMPRESAS where CODIGO = :C"), {{QStringLiteral("C"), codigo}})
            .toLongLong();
    }

    // A stored company with its settings row, for the forms that open an existing one.
    qint64 gravaEmpresa(const QString& codigo, const QString& nome)
    {
        // The row is built by a select on GE_CIDADES so that ID_CIDADE holds the real id of city
        // 3550308; if that city were absent, no row would be inserted at all. The document is
        // CnpjValido, so a form that also uses that number meets a duplicate, which the test on
        // repeated numbers exploits.
        executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC, ID_CIDADE, ENDERECO, BAIRRO) "
                               "select :C, :N, :N, '3', :D, ID, 'DAS FLORES', 'CENTRO' from GE_CIDADES where CODIGO = '3550308'"),
                {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}, {QStringLiteral("D"), CnpjValido}});
        // The insert gives no ID, so the one the database assigned is read back by code before the
        // settings row can point to it.
        const qint64 id = idDaEmpresa(codigo);
        // These values match what preencheValida chooses on screen, so a company stored this way
        // has the required choices made and OK can save it without asking for them.
        executa(QStringLiteral("insert into GE_EMPRESAS_FOLHA (ID_EMPRESA, RAIS_MES_DATABASE, SAL_MENSAL_TIPO, "
                               "TIPO_REGIME, ARRED_TIPO, ARRED_ADTO) values (:ID, 5, 'D', '1', '1', '0')"),
                {{QStringLiteral("ID"), id}});
        return id;
    }

    // Opens the stored company through the list and runs drive on its edit form.
    void alteraEmpresa(const std::function<void(TfrmEmpresasCad*)>& drive)
    {
        // The list acts on its current row, and the tests that come through here store a single
        // company first, so that company is the one opened.
        auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
        ASSERT_NE(lista, nullptr);
        // The first function opens the modal form and does not return until it closes; the second
        // is run on that form meanwhile. A failed ASSERT inside the second leaves just that
        // function, not the test.
        comModal([&] { lista->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmEmpresasCad*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     // A successful OK on a stored company closes the form, so there may be
                     // nothing left to cancel. If drive leaves it open, it has to be closed here
                     // or the modal call would not return. The Yes is queued first so that a
                     // question asked by the cancel finds its answer waiting.
                     if (f->isVisible()) {
                         mensagens().responder(mbYes);
                         f->bbtnCancelaClick();
                     }
                 });
    }

    // Drives the dialog of one line: the grid's button opens it, fill types into it; a dialog
    // still open afterwards is cancelled.
    template <class Dlg>
    void linha(TGradeDetalhe* grade, bool nova, const std::function<void(Dlg*)>& fill)
    {
        // With nova the grid opens an empty line, otherwise it opens the current one. Dlg is named
        // explicitly at the call, because it cannot be deduced from a lambda passed as a
        // std::function.
        comModal([&] { nova ? grade->Adicionar() : grade->Alterar(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<Dlg*>(w);
                     ASSERT_NE(d, nullptr);
                     fill(d);
                     // A line refused by its own checks leaves the dialog open, so it is cancelled
                     // and the grid keeps what it had. Messages raised by the cancel join those of
                     // the refusal, which is why tests of refused lines look at the first message.
                     if (d->isVisible()) {
                         mensagens().responder(mbYes);
                         d->bbtnCancelaClick();
                     }
                 });
    }

    void pat(TfrmEmpresasCad* f, const QString& ano, std::initializer_list<const char*> percentuais)
    {
        // The year is typed and left before the percentages, as a user would go through them. OK
        // may be refused here; the line helper then cancels the dialog, so the caller judges the
        // outcome by the messages and the record count.
        linha<TfrmEmpresaPatCadDlgAux>(f->grdPAT, true, [&](TfrmEmpresaPatCadDlgAux* d) {
            digita(d->dbedtAno, ano);
            d->dbedtAnoExit(d->dbedtMenor5SM);
            // Percentages are assigned by position, so {"50", "50"} means own service 50 and
            // kitchen administration 50. A shorter list leaves the remaining edits untouched, and
            // the list must not have more than three entries, the size of this array.
            vcl::DBEdit* edits[] = {d->dbedtServicoProprio, d->dbedtAdmCozinha, d->dbedtRefeicoesTransp};
            int i = 0;
            for (const char* p : percentuais)
                digita(edits[i++], QString::fromLatin1(p));
            d->bbtnOkClick();
        });
    }

    QString texto() const
    {
        // The cast is needed because mensagens() is not const while this reader is. Messages are
        // joined with a bar, so one message compares as plain text, no message gives an empty
        // string, and split on the bar followed by first() isolates the earliest.
        return const_cast<Empresas*>(this)->mensagens().textos().join(QLatin1Char('|'));
    }
};

TEST_F(Empresas, NewCompanyIsWrittenWithItsSettingsUnderOneDrawnIdAndTheFormRestarts)
{
    auto* f = cadastroNovo();
    ASSERT_TRUE(f->novaEmpresa());
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));
    EXPECT_FALSE(f->PageControl->isEnabled());  // until a code is accepted

    preencheValida(f, QStringLiteral("12"), QStringLiteral("ACME"));
    // The typed "12" is filled with zeros to the four digits of a code, and that form is what gets
    // stored and searched below.
    EXPECT_EQ(f->dbedtCodigo->fieldText(), QStringLiteral("0012"));
    // In Firebird, gen_id with a step of 0 reads the generator without advancing it. It is read
    // after the form is filled, so numbers drawn while typing would already be counted: if it
    // stands at 40 here, the company saved next must get 41.
    const qint64 geradorAntes = valor(QStringLiteral("select gen_id(GEN_GE_EMPRESAS_ID, 0) from RDB$DATABASE")).toLongLong();

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    // A successful save is silent. A message here would also mean that something asked a question
    // for which the test queued no answer.
    EXPECT_TRUE(mensagens().mostradas().empty()) << qPrintable(texto());

    const qint64 id = idDaEmpresa(QStringLiteral("0012"));
    EXPECT_EQ(id, geradorAntes + 1);  // drawn once for the company and its settings
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_EMPRESAS where ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
              QStringLiteral("ACME"));  // the short name typed while entering is the full name too
    EXPECT_EQ(valor(QStringLiteral("select NUM_DOC from GE_EMPRESAS where ID = :ID"), {{QStringLiteral("ID"), id}}).toString(),
              CnpjValido);
    // The first five conditions come from the choices in preencheValida. CAGED_PRI and PIS_FOLHA
    // were never touched, so they prove that the starting values of a new settings row reach the
    // table as 'N' instead of null.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FOLHA where ID_EMPRESA = :ID and "
                                   "RAIS_MES_DATABASE = 5 and SAL_MENSAL_TIPO = 'D' and TIPO_REGIME = '1' and "
                                   "ARRED_TIPO = '1' and ARRED_ADTO = '0' and CAGED_PRI = 'N' and PIS_FOLHA = 'N'"),
                    {{QStringLiteral("ID"), id}}),
              1);
    // By now the form has already begun the next company, with a second settings row waiting in
    // memory. A total of 1 shows that this pending row has not reached the table.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FOLHA")), 1);

    // Continuous entry: the next company, with its settings row already attached.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->novaEmpresa());
    EXPECT_TRUE(f->emInclusao());
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));
    EXPECT_EQ(f->folha().state(), vcl::DataSetState::Insert);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("CAGED_ENCE")).asString(), QStringLiteral("N"));
    // The settings of the next company are back at their starting values. The salary shows 'D'
    // because that is the usual answer, not because the previous company's choice was carried
    // over.
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("SAL_MENSAL_TIPO")).asString(), QStringLiteral("D"));
    // The edit shows its mask even when it is empty, so the mask is removed before testing for
    // blankness.
    EXPECT_TRUE(TiraMask(f->dbedtCodigo->text()).trimmed().isEmpty());
    EXPECT_TRUE(f->cbedtCidade->fieldText().isEmpty());
    EXPECT_TRUE(f->edtCidadeDesc->text().isEmpty());
    EXPECT_TRUE(f->medtDocumento->fieldText().isEmpty());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    // The cursor returns to the code and the first page is shown, so that the next company can be
    // typed without touching the mouse.
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmEmpresasCad::pgDados));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Empresas - [Dados Cadastrais]"));
}

TEST_F(Empresas, RefusedApplyWritesNothingKeepsTheFormFilledAndSavesOnceFixed)
{
    auto* f = cadastroNovo();
    preencheValida(f, QStringLiteral("7"), QStringLiteral("FALHA"));
    // A settings row the database refuses (more partners than the column allows): the company
    // row written before it must go too.
    f->folha().fieldByName(QStringLiteral("RAIS_QT_SOCIOS")).setValue(150);

    EXPECT_FALSE(f->bbtnOkClick());
    // One refusal gives one box. The user reads a plain text, while the raw exception, recognised
    // by its prefix, goes to the details part.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().caption, QStringLiteral("Erro"));
    EXPECT_FALSE(mensagens().mostradas().front().text.startsWith(QStringLiteral("Exceção : ")));
    EXPECT_TRUE(mensagens().mostradas().front().detalhes.startsWith(QStringLiteral("Exceção : ")));
    // Both tables must be empty. The company row is written before the settings row, so a count of
    // 1 in the first would mean that the two writes did not share one transaction.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FOLHA")), 0);

    // After the refusal the form must still hold what was typed and still be in insertion. If it
    // had moved to editing, the next OK would try to update a company that does not exist in the
    // table.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNomeRed->text(), QStringLiteral("FALHA"));
    EXPECT_EQ(f->dbedtCodigo->fieldText(), QStringLiteral("0007"));
    EXPECT_EQ(f->cbedtCidade->fieldText(), QStringLiteral("3550308"));
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("SAL_MENSAL_TIPO")).asString(), QStringLiteral("D"));
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));

    // Fixed, the same company is saved as new and the form goes on to the next one.
    mensagens().limpar();
    // Only the offending value changes between the two attempts. Saving now shows that the failed
    // attempt left the company and its settings row ready to be inserted again.
    f->folha().fieldByName(QStringLiteral("RAIS_QT_SOCIOS")).setValue(2);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    const qint64 id = idDaEmpresa(QStringLiteral("0007"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FOLHA where ID_EMPRESA = :ID and RAIS_QT_SOCIOS = 2"),
                    {{QStringLiteral("ID"), id}}),
              1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->emInclusao());
}

// A street "." or a district "-" typed past the required field is no address: OK names them as
// it names them empty, the rule every statutory file applies.
TEST_F(Empresas, aStreetOrDistrictWithoutALetterOrDigitIsAskedAtOk)
{
    auto* f = cadastroNovo();
    preencheValida(f, QStringLiteral("7"), QStringLiteral("NOVA LTDA"));
    // The form is valid up to here, so the two fields overwritten next are the only reasons OK can
    // have to complain, and the message can be compared whole.
    digita(f, TfrmEmpresasCad::pgDados, f->dbedtEndereco, QStringLiteral("."));
    digita(f, -1, f->dbedtBairro, QStringLiteral("-"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("Preencha corretamente os campos abaixo:\n\nEndereço.\nBairro.")});
    // An id of 0 means the code was not found, so the refused company was not stored.
    EXPECT_EQ(idDaEmpresa(QStringLiteral("0007")), 0);
}

// A CNPJ another company holds would have every file declare the establishment twice: OK names
// that company (stored by another clerk after the field was left) and asks to correct it, Yes
// keeping the focus on the number; leaving the number asks again, No keeping it and OK storing it.
TEST_F(Empresas, aCnpjAnotherCompanyHoldsIsAskedNamingItAtTheFieldAndAtOk)
{
    // The question shows the number with its mask and names the other company by code and name. It
    // is a list of one entry, so each comparison with it also proves that the question was asked
    // exactly once.
    const QStringList pergunta{QString::fromUtf8("O C.N.P.J. 11.222.333/0001-81 já é da empresa 0005 - PADARIA OUTRA.\rUm "
                                                 "estabelecimento se cadastra uma vez: os arquivos o declarariam duas vezes.\r"
                                                 "Deseja corrigir ?")};
    auto* f = cadastroNovo();
    // No other company has the number yet, so leaving the field raises no question. That silence
    // is checked before the second company appears.
    preencheValida(f, QStringLiteral("7"), QStringLiteral("NOVA LTDA"));
    EXPECT_TRUE(mensagens().mostradas().empty()) << qPrintable(texto());
    // This writes straight to the database with the same C.N.P.J., after the field has been left.
    // OK therefore has to look in the table again and cannot rely on the answer obtained at the
    // field.
    gravaEmpresa(QStringLiteral("0005"), QStringLiteral("PADARIA OUTRA"));
    mensagens().limpar();
    // Yes means the user wants to correct the number, so the save stops, the page of the document
    // opens and the focus lands on it.
    mensagens().responder(mbYes);
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), pergunta) << qPrintable(mensagens().textos().join(u'|'));
    EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmEmpresasCad::pgComplementos));
    EXPECT_EQ(f->focusWidget(), f->medtDocumento);
    EXPECT_EQ(idDaEmpresa(QStringLiteral("0007")), 0);
    testsupport::GuardaImagem(f, QStringLiteral("empresa-cnpj.png"));
    mensagens().limpar();
    // This time the keyboard path leaves the number first, which asks, and then presses OK. One
    // recorded question shows that OK accepts the No given a moment before and does not repeat it.
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), pergunta) << qPrintable(mensagens().textos().join(u'|'));
    EXPECT_GT(idDaEmpresa(QStringLiteral("0007")), 0);
}

TEST_F(Empresas, OkListsTheMissingFieldsAndOpensThePageOfTheFirst)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("3"), f->dbedtNomeRed);
    // Typing the short name also fills the full name, so the next line has to clear the full name
    // explicitly to make it missing.
    digita(f, -1, f->dbedtNomeRed, QStringLiteral("SEM NOME"));
    digita(f, TfrmEmpresasCad::pgDados, f->dbedtNome, QString());
    // A page other than the one with the first missing field is opened, so the page change checked
    // at the end can only come from OK.
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGeral);

    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString lista = mensagens().mostradas().front().text;
    // The labels are converted from UTF-8 because several have accents; reading them as Latin-1
    // would never match the text of the box.
    for (const char* rotulo : {"Nome completo.", "Endereço.", "Bairro.", "Cód. Cidade.", "Documento C.N.P.J.", "Mês dissídio."})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(rotulo))) << rotulo << " in " << qPrintable(lista);
    // the choices with a usual answer start on it: nothing to ask
    const auto marcado = [](const vcl::RadioGroup* g) { return g->itemIndex() < 0 ? QString() : g->button(g->itemIndex())->text(); };
    // Each pair is the label expected and the label shown on the form, read before anything was
    // chosen. The groups give the text of the checked button, or an empty string when none is
    // checked, so an unset group fails the comparison.
    const std::pair<const char*, QString> usuais[] = {{"0 - NÃO ARREDONDAR", f->dbcboArredAdto->currentText()},
                                                      {"DIAS", marcado(f->dbrgSalMensal)},
                                                      {"1 - COMPETÊNCIA", marcado(f->dbrgTipoRegime)},
                                                      {"0 - SEM ARREDONDAMENTO", marcado(f->dbrgArredTipo)}};
    for (const auto& [usual, escolhido] : usuais)
        EXPECT_EQ(escolhido, QString::fromUtf8(usual));
    for (const char* rotulo : {"Tipo de arredondamento adiantamento.", "Salário mensalista.", "Tipo de regime.",
                               "Tipo de arredondamento."})
        EXPECT_FALSE(lista.contains(QString::fromUtf8(rotulo))) << rotulo << " in " << qPrintable(lista);
    // The code was typed, so it is not missing. The account kind is asked for only when the chosen
    // layout is marked for it, and no layout is chosen here.
    EXPECT_FALSE(lista.contains(QStringLiteral("Código.")));
    EXPECT_FALSE(lista.contains(QStringLiteral("Tipo de Conta.")));
    // The missing fields are spread over several pages; the form opens the page of the first one
    // listed and puts the cursor in it.
    EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmEmpresasCad::pgDados));
    EXPECT_EQ(f->focusWidget(), f->dbedtNome);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS")), 0);
}

TEST_F(Empresas, MissingSettingsChoicesSendTheUserToTheirPages)
{
    // Each case starts from a form that would save and then undoes one choice, so the box has a
    // single label to show and one page to open.
    struct Caso {
        const char* nome;
        std::function<void(TfrmEmpresasCad*)> desfaz;  // what is left unchosen
        const char* rotulo;
        int pagina;
    };
    // The settings fields are cleared in the dataset itself, because the radio groups and lists on
    // screen offer no way back to nothing chosen.
    const std::vector<Caso> casos{
        {"month", [](TfrmEmpresasCad* f) { f->folha().fieldByName(QStringLiteral("RAIS_MES_DATABASE")).clear(); },
         "Mês dissídio.", TfrmEmpresasCad::pgGoverno},
        {"salary", [](TfrmEmpresasCad* f) { f->folha().fieldByName(QStringLiteral("SAL_MENSAL_TIPO")).clear(); },
         "Salário mensalista.", TfrmEmpresasCad::pgFolha},
        {"advance", [](TfrmEmpresasCad* f) { f->folha().fieldByName(QStringLiteral("ARRED_ADTO")).clear(); },
         "Tipo de arredondamento adiantamento.", TfrmEmpresasCad::pgFolha},
        {"account kind",
         [this](TfrmEmpresasCad* f) {
             // The account kind becomes required once the company uses a layout whose CTB_TAVORIS
             // is 'S', so this case needs such a layout stored before it can point to it.
             executa(QStringLiteral("insert into FP_INTCTB_LAYOUT (ID, NOME, CTB_TAVORIS) values (50, 'TAVORIS', 'S')"));
             f->folha().fieldByName(QStringLiteral("ID_LAYOUTEC")).setValue(qint64(50));
         },
         "Tipo de Conta.", TfrmEmpresasCad::pgGeral},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = cadastroNovo();
        mensagens().limpar();
        preencheValida(f, QString::number(++n), QStringLiteral("EMPRESA"));
        c.desfaz(f);
        // None of the cases expects this page, so finding the expected page afterwards proves that
        // OK switched to it.
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgDados);
        EXPECT_FALSE(f->bbtnOkClick());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        // The box's heading, then only the missing choice.
        const QStringList linhas = mensagens().mostradas().front().text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The heading is followed by a blank line, which SkipEmptyParts drops. Removing the first
        // remaining line leaves the labels, and comparing the whole list shows that nothing else
        // was asked for.
        EXPECT_EQ(linhas.mid(1), QStringList{QString::fromUtf8(c.rotulo)});
        EXPECT_EQ(f->PageControl->currentIndex(), c.pagina);
        // The form is closed so that the next case opens a new one with no field left over from
        // this case.
        f->close();
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS")), 0);
}

// A new company's code is typed first: Tab from an empty one says so and stays; Shift+Tab leaves
// it without a word.
TEST_F(Empresas, AnEmptyCodeIsSaidOnTabAndShiftTabLeavesIt)
{
    // The expected messages are part of each case, so an empty list states that Shift+Tab must be
    // silent, not merely that its message is ignored.
    const struct {
        Qt::Key tecla;
        bool fica;
        QStringList mensagens;
    } casos[] = {
        {Qt::Key_Tab, true, {QStringLiteral("Preencha o campo Código.")}},
        {Qt::Key_Backtab, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        auto* f = cadastroNovo();
        ASSERT_NE(f, nullptr);
        // The field is entered by Tab so that the focus arrives as it would for a user. The global
        // focus widget is compared, because what matters is where the next key would go.
        entraComTab(f->dbedtCodigo);
        ASSERT_EQ(QApplication::focusWidget(), f->dbedtCodigo);
        mensagens().limpar();
        tecla(f, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        // The comparison gives true when the cursor stayed on the code, so one line covers both
        // the case that must stay and the one that must leave.
        EXPECT_EQ(QApplication::focusWidget() == f->dbedtCodigo, c.fica);
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        EXPECT_FALSE(f->PageControl->isEnabled());
        mensagens().limpar();
        // Closing a form in insertion may ask for confirmation, so the answer is queued before the
        // call.
        mensagens().responder(mbYes);
        f->close();
    }
}

TEST_F(Empresas, CodeIsZeroFilledZeroIsRefusedAndAnExistingCodeLoadsThatCompany)
{
    // The company is stored before the form opens, so typing its code has something to find.
    const qint64 id = gravaEmpresa(QStringLiteral("0005"), QStringLiteral("EXISTENTE"));
    auto* f = cadastroNovo();

    // Zero would fill to "0000", but it is not a code. The refusal keeps the cursor on the field
    // and the pages disabled, so nothing can be entered under it.
    digitaCodigo(f, QStringLiteral("0"), f->dbedtNomeRed);
    ASSERT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código inválido!")});
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
    EXPECT_FALSE(f->PageControl->isEnabled());

    mensagens().limpar();
    digitaCodigo(f, QStringLiteral("5"), f->dbedtNomeRed);
    EXPECT_TRUE(mensagens().mostradas().empty()) << qPrintable(texto());
    // Typing "5" is filled to "0005", which exists, so the form leaves insertion and edits that
    // row. The code is then locked, since changing it would turn the edit into a renumbering.
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->novaEmpresa());
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_TRUE(f->PageControl->isEnabled());
    // The focus ends on the full name although the helper was told to move to the short name:
    // loading a company chooses the next control itself.
    EXPECT_EQ(f->focusWidget(), f->dbedtNome);
    EXPECT_EQ(f->dbedtNomeRed->text(), QStringLiteral("EXISTENTE"));
    EXPECT_EQ(f->edtCidadeDesc->text(), QStringLiteral("SÃO PAULO - SP"));
    EXPECT_EQ(f->medtDocumento->fieldText(), CnpjValido);
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Alteração"));
    EXPECT_EQ(f->folha().state(), vcl::DataSetState::Edit);
    // The settings row must be the one of the loaded company and in editing. A row in insertion
    // here would be saved as a second settings row.
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("ID_EMPRESA")).asInt64(), id);

    // Editing the short name of a stored company leaves its full name alone; OK closes the form.
    digita(f, -1, f->dbedtNomeRed, QStringLiteral("NOVO NOME"));
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    EXPECT_FALSE(f->isVisible());
    // Both names are read in one text joined by a slash, so the expected value shows at once that
    // the first changed and the second did not.
    EXPECT_EQ(valor(QStringLiteral("select NOME_RED || '/' || NOME from GE_EMPRESAS where ID = :ID"),
                    {{QStringLiteral("ID"), id}})
                  .toString(),
              QStringLiteral("NOVO NOME/EXISTENTE"));
    // The count of 1 shows that the save updated the stored company and did not add another with
    // the same code.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS")), 1);
}

// Here gravado is the number expected both in the field's record and on screen after the answer
// given in resposta.
struct CasoDocumento {
    const char* nome;
    int resposta;
    const char* gravado;
};

// The fixture already derives from the GoogleTest base class, so parameters are added through
// WithParamInterface. Deriving from TestWithParam as well would bring in that base twice.
class DocumentoErrado : public Empresas, public ::testing::WithParamInterface<CasoDocumento> {};

TEST_P(DocumentoErrado, WrongCnpjCheckDigitOffersTheProbableNumber)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    ASSERT_EQ(f->lblDocumento->text(), QStringLiteral("C.N.P.J."));  // a new company is a C.N.P.J.
    // This is the valid number with its last digit changed from 1 to 0, so just one check digit is
    // wrong and the number proposed is CnpjValido.
    digita(f, TfrmEmpresasCad::pgComplementos, f->medtDocumento, QStringLiteral("11222333000180"));
    // The answer must be queued before the field is left, because the question is asked inside the
    // exit handler.
    mensagens().responder(GetParam().resposta);
    f->medtDocumentoExit(f->dbedtInscEst);

    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const TMensagem& m = mensagens().mostradas().front();
    EXPECT_EQ(m.buttons, int(mbYes | mbNo));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Número do documento inválido !"))) << qPrintable(m.text);
    // The proposal is given as 14 plain digits without the mask, so it can be compared with the
    // constant as it is.
    EXPECT_TRUE(m.text.contains(QStringLiteral("Provável: ") + CnpjValido)) << qPrintable(m.text);
    EXPECT_TRUE(m.text.endsWith(QStringLiteral("Deseja corrigir ?")));
    // Either answer stores a number: Yes takes the proposed one and No keeps the typed one, check
    // digit and all. The record and the edit must agree in both cases.
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("NUM_DOC")).asString(), QString::fromLatin1(GetParam().gravado));
    EXPECT_EQ(f->medtDocumento->fieldText(), QString::fromLatin1(GetParam().gravado));
}

// The last argument builds the end of each test's name from nome, so a failure report says which
// answer was given instead of an index.
INSTANTIATE_TEST_SUITE_P(Resposta, DocumentoErrado,
                         ::testing::Values(CasoDocumento{"YesCorrects", mbYes, "11222333000181"},
                                           CasoDocumento{"NoKeepsTyped", mbNo, "11222333000180"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A C.N.P.J. or C.P.F. of one digit repeated passes the check digits but is no one's: Tab asks as
// for a wrong digit, saying why; Yes keeps the focus on it and nothing is stored.
TEST_F(Empresas, ANumberOfOneRepeatedDigitIsAskedAtTabAndNotStored)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    // For example, nine digits 3 of a C.P.F. give the sum 162, which leaves 8 modulo 11 and check
    // digit 3, and the second sum, 195, leaves 8 too. The number adds up, so the arithmetic alone
    // would accept it. The 12-digit case is a root and an order typed without their check digits.
    const struct {
        int tipo;  // the kind's button: 0 C.P.F., 2 C.N.P.J.
        const char* digitado;
    } casos[] = {{2, "00000000000000"}, {2, "11111111111111"}, {2, "000000000000"}, {0, "00000000000"}, {0, "33333333333"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // The kind is chosen and left before the number is typed, because a change of kind empties
        // the number and decides which rule is applied to it.
        marca(f->dbrgTipoDoc, c.tipo);
        f->dbrgTipoDocExit(f->medtDocumento);
        mensagens().limpar();
        mensagens().responder(mbYes);
        digita(f, TfrmEmpresasCad::pgComplementos, f->medtDocumento, QString::fromLatin1(c.digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Número do documento inválido !\nUm número de um só dígito repetido não é "
                                             "válido.\nDeseja corrigir ?")});
        EXPECT_EQ(f->focusWidget(), f->medtDocumento);
        EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("NUM_DOC")).isNull());
    }
}

// A C.N.P.J. of order 0000 adds up too, but no establishment has that order: Tab asks as for a
// wrong digit, saying the number does not exist; Yes keeps the focus on it and nothing is stored.
TEST_F(Empresas, ACnpjOfOrder0000IsAskedAtTabAndNotStored)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    // The first number adds up: its sums are 100 and 101, which leave 1 and 2 modulo 11 and give
    // check digits 0 and 9. The second is the same root and order without check digits, so the
    // order has to be refused in both lengths.
    for (const char* digitado : {"11222333000009", "112223330000"}) {
        SCOPED_TRACE(digitado);
        mensagens().limpar();
        mensagens().responder(mbYes);
        digita(f, TfrmEmpresasCad::pgComplementos, f->medtDocumento, QString::fromLatin1(digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Número do documento inválido !\nA ordem 0000 não existe: os estabelecimentos de "
                                             "um CNPJ são numerados a partir de 0001.\nDeseja corrigir ?")});
        EXPECT_EQ(f->focusWidget(), f->medtDocumento);
        EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("NUM_DOC")).isNull());
    }
}

TEST_F(Empresas, DocumentKindAndLengthRules)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);

    // Changing the kind empties the number and relabels it.
    digita(f, -1, f->medtDocumento, CnpjValido);
    // Button 0 is the C.P.F. A number typed as a C.N.P.J. has no meaning under another kind, which
    // is why the change must leave the field empty.
    marca(f->dbrgTipoDoc, 0);
    f->dbrgTipoDocExit(f->medtDocumento);
    EXPECT_TRUE(f->medtDocumento->fieldText().isEmpty());
    EXPECT_EQ(f->lblDocumento->text(), QStringLiteral("C.P.F."));

    // Eight C.P.F. digits: the length message, nothing stored.
    digita(f, -1, f->medtDocumento, QStringLiteral("12345678"));
    f->medtDocumentoExit(f->dbedtInscEst);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A quantidade de dígitos do CPF deve ser superior a 9")});
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("NUM_DOC")).isNull());

    // A short C.E.I. is zero-filled to 12 digits before its check.
    mensagens().limpar();
    // Button 1 is the C.E.I. The 11 digits typed below become 12 with one zero in front.
    marca(f->dbrgTipoDoc, 1);
    f->dbrgTipoDocExit(f->medtDocumento);
    digita(f, -1, f->medtDocumento, QStringLiteral("11583002498"));
    // No keeps the number despite its wrong digit, which lets the test see what was stored: the
    // zero-filled form, proving that the filling happens before the check and not after it.
    mensagens().responder(mbNo);
    f->medtDocumentoExit(f->dbedtInscEst);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas().front().text.startsWith(QStringLiteral("Número do C.E.I. inválido !")));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("NUM_DOC")).asString(), QStringLiteral("011583002498"));
}

TEST_F(Empresas, CagedAddressFollowsTheAddress)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    // The street type is a lookup, so its id is read from the table and set in the record. The
    // combo must show the text before the address is left, because that text becomes the start of
    // the CAGED address.
    const qint64 rua = valor(QStringLiteral("select ID from GE_LOGRADOURO where DESCRICAO = 'RUA'")).toLongLong();
    f->tab.fieldByName(QStringLiteral("ID_LOGRADOURO")).setValue(rua);
    ASSERT_EQ(f->dbcboLogradouro->currentText(), QStringLiteral("RUA"));

    // The street is typed in small letters and expected in capitals, so the conversion is covered
    // along with the joining.
    digita(f, TfrmEmpresasCad::pgDados, f->dbedtEndereco, QStringLiteral("das flores"));
    f->dbedtEnderecoExit(f->dbedtNumero);
    EXPECT_EQ(f->dbedtCagedEnder->text(), QStringLiteral("RUA DAS FLORES"));
    digita(f, -1, f->dbedtNumero, QStringLiteral("12"));
    f->dbedtNumeroExit(f->dbedtComplemento);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("CAGED_ENDER")).asString(), QStringLiteral("RUA DAS FLORES, 12"));
    // Clearing the number must also take away the comma, so the text is rebuilt from its parts
    // each time and not appended to.
    digita(f, -1, f->dbedtNumero, QString());
    f->dbedtNumeroExit(f->dbedtComplemento);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("CAGED_ENDER")).asString(), QStringLiteral("RUA DAS FLORES"));

    // The district typed has 27 characters and the CAGED field takes 20, so the text is cut after
    // "JARDIM DAS ACACIAS D", even in the middle of a phrase.
    digita(f, -1, f->dbedtBairro, QStringLiteral("jardim das acacias do norte"));
    f->dbedtBairroExit(f->dbedtDistrito);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("CAGED_BAIRRO")).asString(), QStringLiteral("JARDIM DAS ACACIAS D"));
    digita(f, -1, f->cbedtCidade, QStringLiteral("3550308"));
    f->codigoExit(f->cbedtCidade, f->dbedtEmail);
    // The CAGED city holds the description and the state found by the lookup, not the code that
    // was typed.
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("CAGED_CIDADE")).asString(), QStringLiteral("SÃO PAULO - SP"));
}

TEST_F(Empresas, AccountKindsFollowTheLayoutFlag)
{
    // The two layouts differ in the flag CTB_TAVORIS, the value that decides which account kinds
    // are offered.
    executa(QStringLiteral("insert into FP_INTCTB_LAYOUT (ID, NOME, CTB_TAVORIS) values (1, 'PROPRIO', 'S')"));
    executa(QStringLiteral("insert into FP_INTCTB_LAYOUT (ID, NOME, CTB_TAVORIS) values (2, 'OUTRO', 'N')"));
    struct Caso {
        qint64 layout;
        QStringList tipos;
    };
    // The layout without the flag goes first, so the second case also proves that the choices are
    // rebuilt: "Outras" has to disappear when the flagged layout is chosen.
    const std::vector<Caso> casos{{2, {QStringLiteral("Outras")}}, {1, {QStringLiteral("Normal"), QStringLiteral("Reduzida")}}};
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGeral);
    for (const Caso& c : casos) {
        // Setting the key, announcing the change and leaving the field are done in this order, so
        // the handlers see the new layout when the list of kinds is rebuilt.
        f->dbcboLayout->setKeyValue(c.layout);
        emit f->dbcboLayout->keyValueChanged(c.layout);
        f->dbcboLayoutExit(f->dbrgTipoConf);
        EXPECT_EQ(f->dbrgTipoConta->items(), c.tipos) << c.layout;
    }
    // The last layout chosen offers "Normal" and "Reduzida", so button 1 exists and is stored as
    // 'R'. After the other layout there would be a single button.
    marca(f->dbrgTipoConta, 1);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("INT_TIPO_CONTA")).asString(), QStringLiteral("R"));

    // The general configuration integrates the whole company: never per cost centre.
    f->dbchkPorCCusto->click();
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("INT_POR_CCUSTO")).asString(), QStringLiteral("S"));
    // Choosing the general configuration both resets the stored flag from 'S' to 'N' and disables
    // the box, so the old mark cannot remain behind a control the user is unable to change.
    marca(f->dbrgTipoConf, 0);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("INT_POR_CCUSTO")).asString(), QStringLiteral("N"));
    EXPECT_FALSE(f->dbchkPorCCusto->isEnabled());
    marca(f->dbrgTipoConf, 1);
    EXPECT_TRUE(f->dbchkPorCCusto->isEnabled());
}

TEST_F(Empresas, SingleEstablishmentCountsOne)
{
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("1"), f->dbedtNomeRed);
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
    // The first kind fixes the number of establishments at 1 and locks the field. The later choice
    // must unlock it, otherwise the number could not be typed after a change of mind.
    escolhe(f->dbcboTipoEstab, 0);
    EXPECT_EQ(f->folha().fieldByName(QStringLiteral("QUANT_ESTAB")).asInt(), 1);
    EXPECT_FALSE(f->dbedtQuantEstab->isEnabled());
    escolhe(f->dbcboTipoEstab, 2);
    EXPECT_TRUE(f->dbedtQuantEstab->isEnabled());
}

TEST_F(Empresas, ListOpensTheCurrentCompanyWhoseRetiredFgtsCodeIsRedAndClearedWhenPassed)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ANTIGA"));
    // The code is looked up by its group and number and then made inactive, while the company
    // still points to its id. This is the state of a company saved before the code was retired.
    const qint64 codigo = valor(QStringLiteral("select ID from GE_HELP where CHAVE = 201 and CODIGO = '115'")).toLongLong();
    executa(QStringLiteral("update GE_HELP set ATIVO = 'N' where ID = :ID"), {{QStringLiteral("ID"), codigo}});
    executa(QStringLiteral("update GE_EMPRESAS_FOLHA set SEFIP_ID_COD_REC_FGTS = :C where ID_EMPRESA = :ID"),
            {{QStringLiteral("C"), codigo}, {QStringLiteral("ID"), id}});

    auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
    ASSERT_NE(lista, nullptr);
    // With one row in the list, it is the current one, and it is what the menu command below
    // opens.
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NUMERODOC")).asString(), QStringLiteral("11.222.333/0001-81"));

    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmEmpresasCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo : Alteração"));
                 EXPECT_FALSE(f->dbedtCodigo->isEnabled());
                 // Opening the form must still show the retired code with its description, so the
                 // user sees what is stored. The red text and the status tip tell that it can no
                 // longer be used.
                 EXPECT_EQ(f->cbedtCodRecFGTS->fieldText(), QStringLiteral("115"));
                 EXPECT_FALSE(f->edtCodRecFGTSDesc->text().isEmpty());
                 EXPECT_EQ(f->cbedtCodRecFGTS->palette().color(QPalette::Text), QColor(Qt::red));
                 EXPECT_TRUE(f->cbedtCodRecFGTS->statusTip().contains(QStringLiteral("não esta mais ativo")));

                 f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGoverno);
                 // Passing through the field applies the rule for a new choice, which an inactive
                 // code fails. The edit, the description and the stored id are emptied together,
                 // so no id survives behind a blank field.
                 f->codigoExit(f->cbedtCodRecFGTS, f->dbcboTpCentral);
                 EXPECT_TRUE(f->cbedtCodRecFGTS->fieldText().isEmpty());
                 EXPECT_TRUE(f->edtCodRecFGTSDesc->text().isEmpty());
                 EXPECT_TRUE(f->folha().fieldByName(QStringLiteral("SEFIP_ID_COD_REC_FGTS")).isNull());
                 // The colour belongs to the retired code, so it must go with it; otherwise a
                 // valid code typed next would look retired.
                 EXPECT_NE(f->cbedtCodRecFGTS->palette().color(QPalette::Text), QColor(Qt::red));

                 ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
             });
    EXPECT_TRUE(valor(QStringLiteral("select SEFIP_ID_COD_REC_FGTS from GE_EMPRESAS_FOLHA where ID_EMPRESA = :ID"),
                      {{QStringLiteral("ID"), id}})
                    .isNull());
}

TEST_F(Empresas, StoredCompanyWithoutSettingsGetsTheRowWhenEdited)
{
    // The insert is written out here because gravaEmpresa would also store the settings row, whose
    // absence is the point of this test.
    executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC, ID_CIDADE, ENDERECO, BAIRRO) "
                           "select '0009', 'SEM FOLHA', 'SEM FOLHA', '3', :D, ID, 'DAS FLORES', 'CENTRO' from GE_CIDADES"
                           " where CODIGO = '3550308'"),
            {{QStringLiteral("D"), QStringLiteral("45321789000110")}});
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("9"), f->dbedtNomeRed);
    // The two datasets are in different states on purpose: the company is updated while its
    // settings row is inserted, and one OK has to save both.
    ASSERT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(f->folha().state(), vcl::DataSetState::Insert);

    // Its required choices are asked for like a new company's; those with a usual answer start on it.
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Mês dissídio.")));
    EXPECT_FALSE(mensagens().mostradas().front().text.contains(QStringLiteral("Salário mensalista.")));
    mensagens().limpar();
    escolhe(f->dbcboMesDissidio, 0);
    // These choices differ from the usual answers, hours instead of days among them, so the stored
    // 'H' and '4' can only come from what was chosen here.
    marca(f->dbrgSalMensal, 1);
    marca(f->dbrgTipoRegime, 1);
    marca(f->dbrgArredTipo, 0);
    escolhe(f->dbcboArredAdto, 4);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FOLHA f join GE_EMPRESAS e on e.ID = f.ID_EMPRESA "
                                   "where e.CODIGO = '0009' and f.SAL_MENSAL_TIPO = 'H' and f.ARRED_ADTO = '4'")),
              1);
}

// A new company typed by keys: Tab from the short name goes on to the full name, and what is typed
// there is its text (the pages' tab bar takes no key).
TEST_F(Empresas, TabFromTheShortNameReachesTheFullNameAndKeepsWhatIsTyped)
{
    auto* f = cadastroNovo();
    entraComTab(f->dbedtCodigo);
    // Keys are sent to the field one after the other, unlike the helpers that call exit handlers
    // directly. This way the focus and the selection behave as they do for a user.
    teclaTexto(f->dbedtCodigo, QStringLiteral("12"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dbedtNomeRed);
    teclaTexto(f->dbedtNomeRed, QStringLiteral("ACME"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->dbedtNome);
    // The text goes to whichever widget has the focus, so a focus on the tab bar would lose it.
    // The full name already holds a copy of the short one, and Tab selects it: typing replaces it,
    // and "ACME" does not appear twice.
    teclaTexto(f->focusWidget(), QStringLiteral("ACME COMÉRCIO LTDA"));
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ACME COMÉRCIO LTDA"));
    // The copying goes one way, so typing the full name leaves the short name as it was.
    EXPECT_EQ(f->dbedtNomeRed->text(), QStringLiteral("ACME"));
    EXPECT_TRUE(semMensagens());
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
    testsupport::GuardaImagem(f, QStringLiteral("empresa-nova-folha.png"));
}

// Tab reads each page of a stored company top to bottom, each line left to right, reaching every
// control; Shift+Tab walks it back exactly (from "Horário Trabalho" back through the branch's
// digit to the branch, never forward again).
TEST_F(Empresas, TabReadsEveryPageInOrderAndShiftTabWalksItBack)
{
    gravaEmpresa(QStringLiteral("0013"), QStringLiteral("ACME"));
    auto* f = cadastroNovo();
    digitaCodigo(f, QStringLiteral("13"), f->dbedtNomeRed);
    // A stored company is used because its code is locked and its pages are enabled from the
    // start. The state is checked first, so that a failed load is not reported as a wrong tab
    // order.
    ASSERT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    for (int p = 0; p < f->PageControl->count(); ++p) {
        // A disabled tab cannot be opened by the user, so its order is not judged.
        if (!f->PageControl->isTabEnabled(p))
            continue;
        f->PageControl->setCurrentIndex(p);
        EXPECT_TRUE(testsupport::TabNaOrdemDeLeitura(f->PageControl->widget(p), f->PageControl->tabText(p)));
    }
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
    // The last argument asks for the backward path. Entry 0 is the starting control, so the digit
    // and the branch are expected at 1 and 2, and the size is asserted first because those entries
    // are indexed.
    const QList<QWidget*> volta = testsupport::CaminhoDoTab(f->PageControl->currentWidget(), f->cbedtHorario, true);
    ASSERT_GE(volta.size(), 3);
    EXPECT_EQ(volta[1], f->edtDVFGTS);
    EXPECT_EQ(volta[2], f->cbedtAgenciaFGTS);
    EXPECT_TRUE(semMensagens());
}

}  // namespace

namespace {
TEST_F(Empresas, EnterOnTheLastControlOfAPageOpensTheNextPage)
{
    auto* f = cadastroNovo();
    preencheValida(f, QStringLiteral("13"), QStringLiteral("ACME"));
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgDados);
    // The last control is searched for at run time, so the test still holds when controls are
    // added to the page or disabled.
    QWidget* ultimo = EncontraUltimoComponenteAtivo(f->PageControl);
    ASSERT_NE(ultimo, nullptr);
    ultimo->setFocus();
    QTest::keyClick(ultimo, Qt::Key_Return);
    // Enter on other controls moves within the page; here the page itself must change by exactly
    // one. The focus must follow it, or the next key would go to a control that is no longer
    // visible.
    EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmEmpresasCad::pgDados) + 1);
    EXPECT_TRUE(f->PageControl->currentWidget()->isAncestorOf(f->focusWidget()));
}
}  // namespace

TEST_F(Empresas, PatYearsRepeatNoYearAddUpToAHundredAndAreSavedWithTheCompany)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgPAT);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Empresas - [PAT]"));
        // The shares add up to exactly 100, which is allowed: the limit refuses sums above it.
        pat(f, QStringLiteral("2024"), {"50", "50"});
        EXPECT_TRUE(semMensagens());
        ASSERT_EQ(f->tabPAT->recordCount(), 1);

        // The same year again, then 40 + 40 + 30.
        struct Caso {
            const char* ano;
            std::initializer_list<const char*> percentuais;
            const char* mensagem;
        };
        // The first case has a valid share, so the repeated year is its only fault. The second has
        // a free year and the sum 40 + 40 + 30 = 110, which passes the limit.
        for (const Caso& c : {Caso{"2024", {"10"}, "Já existe este ano no cadastro de PAT, verificar !"},
                              Caso{"2025", {"40", "40", "30"}, "Soma dos percentuais ultrapassa 100%."}}) {
            mensagens().limpar();
            pat(f, QString::fromLatin1(c.ano), c.percentuais);
            // The first message is the refusal. Others may follow when the line helper cancels the
            // dialog that was left open.
            EXPECT_EQ(texto().split(QLatin1Char('|')).first(), QString::fromUtf8(c.mensagem)) << c.ano;
        }
        EXPECT_EQ(f->tabPAT->recordCount(), 1);
        mensagens().limpar();
        ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    });
    // Shares that were not typed are stored as 0, not null, and the participation is 'S' without
    // having been chosen, so a new year starts as taking part.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_PAT where ID_EMPRESA = :ID and ANO = '2024' and "
                                   "RAIS_PAT = 'S' and SERVICO_PROPRIO = 50 and ADM_COZINHA = 50 and "
                                   "REFEICOES_TRANSP = 0 and CESTA_ALIMENTOS = 0 and MENOR5SM = 0"),
                    {{QStringLiteral("ID"), id}}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_PAT")), 1);
}

TEST_F(Empresas, StoredPatYearWithoutParticipationAsksToDeleteTheYear)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    // The year is written directly with participation 'N', a state the dialog turns into a
    // question when the line is opened and confirmed.
    executa(QStringLiteral("insert into FP_EMPRESAS_PAT (ID_EMPRESA, ANO, RAIS_PAT) values (:ID, '2023', 'N')"),
            {{QStringLiteral("ID"), id}});
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        ASSERT_EQ(f->tabPAT->recordCount(), 1);
        linha<TfrmEmpresaPatCadDlgAux>(f->grdPAT, false, [&](TfrmEmpresaPatCadDlgAux* d) {
            // In a stored line the year and the participation are locked, while the share of low
            // wages can still be typed. The user therefore cannot turn this year into one that
            // takes part, and OK offers to delete it.
            EXPECT_FALSE(d->dbedtAno->isEnabled());
            EXPECT_FALSE(d->dbrgParticipa->isEnabled());
            EXPECT_TRUE(d->dbedtMenor5SM->isEnabled());
            EXPECT_EQ(d->stbCadastro->currentMessage(), QStringLiteral("Modo : Alteração"));
            mensagens().responder(mbYes);
            d->bbtnOkClick();
            // The text is read inside the dialog's function, before the line helper has a chance
            // to add messages of its own.
            EXPECT_EQ(texto(), QStringLiteral("Não particpa do PAT. Deseja excluir?"));
        });
        // The line leaves the grid with the answer, and the table is checked after the company has
        // been saved.
        EXPECT_EQ(f->tabPAT->recordCount(), 0);
        mensagens().limpar();
        ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_PAT")), 0);
}

TEST_F(Empresas, OneAccountPerBankAndTheAccountNumberOfAStoredLineMayChange)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    // The stored code of a branch carries its digit at the end: '12340' is typed as branch 1234
    // with digit 0, and '55551' as 5555 with digit 1. Both branches belong to bank 001, so they
    // can collide under the rule of one account per bank.
    executa(QStringLiteral("insert into GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) "
                           "select 901, '12340', 'CENTRO', ID from GE_BANCOS where CODIGO = '001'"));
    executa(QStringLiteral("insert into GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) "
                           "select 902, '55551', 'NORTE', ID from GE_BANCOS where CODIGO = '001'"));
    // The fields are filled in the order bank, branch, digit, account, because a branch is looked
    // up within its bank and the digit belongs to the branch. Each exit handler settles its field
    // before the next one is typed.
    auto conta1 = [&](TfrmEmpresasCad* f, const QString& agencia, const QString& dv, const QString& numero) {
        linha<TfrmEmpresaContasCadDlgAux>(f->grdContas, true, [&](TfrmEmpresaContasCadDlgAux* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Empresa Contas"));
            digita(d->parBanco->banco, QStringLiteral("1"));
            d->parBanco->bancoExit(d->parBanco->agencia);
            digita(d->parBanco->agencia, agencia);
            d->parBanco->agenciaExit(d->parBanco->digito);
            digita(d->parBanco->digito, dv);
            d->parBanco->digitoAgenciaExit(d->dbedtNumeroConta);
            digita(d->dbedtNumeroConta, numero);
            d->bbtnOkClick();
        });
    };
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        conta1(f, QStringLiteral("1234"), QStringLiteral("0"), QStringLiteral("778899X"));
        ASSERT_TRUE(semMensagens());
        ASSERT_EQ(f->tabContas->recordCount(), 1);
        EXPECT_EQ(f->tabContas->fieldByName(QStringLiteral("CODES_BANCO")).asString().left(4), QStringLiteral("001-"));

        // A different branch and number of the same bank are refused, so the rule compares the
        // bank and not the account.
        conta1(f, QStringLiteral("5555"), QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_EQ(texto().split(QLatin1Char('|')).first(),
                  QStringLiteral("Não é permitida a inclusão de mais de uma conta no mesmo banco!"));
        EXPECT_EQ(f->tabContas->recordCount(), 1);

        mensagens().limpar();
        linha<TfrmEmpresaContasCadDlgAux>(f->grdContas, false, [&](TfrmEmpresaContasCadDlgAux* d) {
            // The bank identifies the line under that rule, so it is locked in a stored line. The
            // account number stays open and can be corrected.
            EXPECT_FALSE(d->parBanco->banco->isEnabled());
            EXPECT_EQ(d->parBanco->agencia->fieldText(), QStringLiteral("1234"));
            digita(d->dbedtNumeroConta, QStringLiteral("42"));
            d->bbtnOkClick();
        });
        EXPECT_TRUE(semMensagens());
        ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    });
    // The condition ID >= 1 proves that the line was given a real id by the save, since lines not
    // yet saved are numbered below zero.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_CONTAS where ID_EMPRESA = :ID and "
                                   "ID_AGENCIA = 901 and NUMERO_CONTA = '42' and ID >= 1"),
                    {{QStringLiteral("ID"), id}}),
              1);
}

TEST_F(Empresas, SimplesLinesTakeAFapRateFrom2010UpToTwoAndGetRealIdsAtTheSave)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    // Any active code serves, so the first one is taken from the table instead of being written
    // here. It is trimmed because a fixed-width column pads its value with blanks, which would be
    // typed into the edit.
    const QString gps = valor(QStringLiteral("select first 1 CODIGO from GE_HELP where CHAVE = 4 and ATIVO = 'S'")).toString().trimmed();
    const QString fpas = valor(QStringLiteral("select first 1 CODIGO from FP_FPAS")).toString().trimmed();
    ASSERT_FALSE(gps.isEmpty());
    ASSERT_FALSE(fpas.isEmpty());
    // An empty fap also states an expectation: the FAP field must be disabled for that date.
    auto simples = [&](TfrmEmpresasCad* f, const QString& data, const QString& fap) {
        linha<TfrmEmpresasSimplesCadDlgAux>(f->grdSimples, true, [&](TfrmEmpresasSimplesCadDlgAux* d) {
            mensagens().limpar();
            digita(d->dbdtData, data);
            escolhe(d->dbcboSimples, 1);
            digita(d->cbedtGPS, gps);
            d->cbedtGPSExit(d->cbedtFPAS);
            // A code that does not exist is tried first, to show that the message appears at the
            // field. The valid one then replaces it, and the rest of the line is not affected by
            // the refusal.
            digita(d->cbedtFPAS, QStringLiteral("000000"));
            d->cbedtFPASExit(d->dbedtFAP);
            EXPECT_EQ(texto(), QStringLiteral("Código inválido!"));
            mensagens().limpar();
            digita(d->cbedtFPAS, fpas);
            d->cbedtFPASExit(d->dbedtFAP);
            // The date decides whether the rate can be typed: 01/01/2009 leaves the field
            // disabled, while dates from 01/01/2010 enable it.
            EXPECT_EQ(d->dbedtFAP->isEnabled(), !fap.isEmpty()) << qPrintable(data);
            if (!fap.isEmpty())
                digita(d->dbedtFAP, fap);
            d->bbtnOkClick();
        });
    };
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        simples(f, QStringLiteral("01012009"), QString());
        EXPECT_TRUE(semMensagens());
        // 2,5 is above the maximum of 2,0000, so this line is refused and cancelled. It still uses
        // up a provisional id, which matters for the check below.
        simples(f, QStringLiteral("01012010"), QStringLiteral("2,5"));
        EXPECT_TRUE(texto().split(QLatin1Char('|')).first().endsWith(
            QStringLiteral("\nAlíquota FAP(%) deve estar entre 0,5000 e 2,0000.")))
            << qPrintable(texto());
        mensagens().limpar();
        simples(f, QStringLiteral("01012011"), QStringLiteral("1,5"));
        EXPECT_TRUE(semMensagens());
        ASSERT_EQ(f->tabSimples->recordCount(), 2);
        // Provisional ids count down per form until the save draws real ones.
        QList<qint64> ids;
        for (int i = 0; i < 2; ++i)
            ids << f->tabSimples->valueAt(i, f->tabSimples->fieldIndex(QStringLiteral("ID"))).toLongLong();
        std::sort(ids.begin(), ids.end());
        // Three lines were begun and took -1, -2 and -3. The second was cancelled, so -1 and -3
        // remain and the gap is not reused.
        EXPECT_EQ(ids, (QList<qint64>{-3, -1}));
        ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_SIMPLES where ID_EMPRESA = :ID and ID >= 1"),
                    {{QStringLiteral("ID"), id}}),
              2);
    EXPECT_TRUE(valor(QStringLiteral("select FAP from GE_EMPRESAS_SIMPLES where DATA = '2009-01-01'")).isNull());
    // The rate is multiplied by 10000 and read as an integer, so four decimals are compared
    // exactly: 1,5 becomes 15000.
    EXPECT_EQ(valor(QStringLiteral("select cast(FAP * 10000 as integer) from GE_EMPRESAS_SIMPLES where DATA = '2011-01-01'")).toInt(),
              15000);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_SIMPLES where SIMPLES = '1' and ID_GPS is not null "
                                   "and ID_FPAS is not null")),
              2);
}

// The company's own RAT (Lei 8.212/91 art. 22 II: 1, 2 or 3 % by its activity) is typed beside
// its FAP (0,5000 to 2,0000, Decreto 3.048/99 art. 202-A par. 1) in a Simples line, by the
// keyboard; a company paying the employer share cannot leave it empty (the Simples options
// that pay none, above, can).
TEST_F(Empresas, SimplesLinesTakeTheCompanysOwnRatOfOneTwoOrThreeBesideItsFap)
{
    const qint64 id = gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    const QString gps = valor(QStringLiteral("select first 1 CODIGO from GE_HELP where CHAVE = 4 and ATIVO = 'S'")).toString().trimmed();
    const QString fpas = valor(QStringLiteral("select first 1 CODIGO from FP_FPAS")).toString().trimmed();
    // A null erro marks a line that must be accepted. The limits are tested from both sides:
    // 0,4999 and 2,0001 are refused, 0,5 and 2 are accepted. A date can return after a refusal
    // because the cancelled line does not stay in the grid.
    const struct {
        const char *data, *rat, *fap, *erro;
    } casos[] = {
        {"01012024", "4", "0,5", "Alíquota RAT(%) deve ser 1, 2 ou 3."},
        {"01012024", "3", "0,5", nullptr},
        {"01012025", "", "", "Alíquota RAT(%) deve ser 1, 2 ou 3."},
        {"01012025", "2", "0,4999", "Alíquota FAP(%) deve estar entre 0,5000 e 2,0000."},
        {"01012025", "2", "2,0001", "Alíquota FAP(%) deve estar entre 0,5000 e 2,0000."},
        {"01012025", "2", "2", nullptr},
    };
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        for (const auto& c : casos) {
            linha<TfrmEmpresasSimplesCadDlgAux>(f->grdSimples, true, [&](TfrmEmpresasSimplesCadDlgAux* d) {
                mensagens().limpar();
                digita(d->dbdtData, QString::fromLatin1(c.data));
                // Leaving each field by Tab runs its exit handler with the real focus change,
                // where the earlier Simples test calls the handlers directly.
                tecla(d, Qt::Key_Tab);
                // The qualified name selects the base class's version, which finds the entry by
                // its text; the version in this fixture takes an index and hides it.
                FormTest::escolhe(d->dbcboSimples, QStringLiteral("NAO OPTANTE"));
                digita(d->cbedtGPS, gps);
                tecla(d, Qt::Key_Tab);
                digita(d->cbedtFPAS, fpas);
                tecla(d, Qt::Key_Tab);
                digita(d->dbedtRAT, QString::fromUtf8(c.rat));
                tecla(d, Qt::Key_Tab);
                digita(d->dbedtFAP, QString::fromUtf8(c.fap));
                testsupport::GuardaImagem(d, QStringLiteral("folha-simples-rat.png"));
                teclaOk(d);
                if (c.erro) {
                    // The message begins with a heading and the complaint is its last line, so the
                    // newline before it ensures that the whole line matches and not just its end.
                    EXPECT_TRUE(texto().split(QLatin1Char('|')).first().endsWith(u'\n' + QString::fromUtf8(c.erro)))
                        << qPrintable(texto());
                    EXPECT_TRUE(d->isVisible());
                } else {
                    EXPECT_TRUE(semMensagens()) << c.data;
                    EXPECT_FALSE(d->isVisible());
                }
            });
        }
        // Of the six lines tried, the two without an expected error remain, one for each date.
        ASSERT_EQ(f->tabSimples->recordCount(), 2);
        teclaOk(f);
    });
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_SIMPLES where ID_EMPRESA = :ID and DATA = '2024-01-01' "
                                   "and RAT = 3 and FAP = 0.5"),
                    {{QStringLiteral("ID"), id}}),
              1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_SIMPLES where ID_EMPRESA = :ID and DATA = '2025-01-01' "
                                   "and RAT = 2 and FAP = 2"),
                    {{QStringLiteral("ID"), id}}),
              1);
}

TEST_F(Empresas, NewCompanyDetailLinesAreWrittenUnderItsDrawnId)
{
    auto* f = cadastroNovo();
    // The company has no row yet, so the PAT line is entered before there is an id for it to
    // belong to. The save has to put the newly drawn id in the line as well.
    preencheValida(f, QStringLiteral("7"), QStringLiteral("NOVA"));
    f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgPAT);
    pat(f, QStringLiteral("2024"), {"100"});
    ASSERT_TRUE(semMensagens());
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(texto());
    const qint64 id = idDaEmpresa(QStringLiteral("0007"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_EMPRESAS_PAT where ID_EMPRESA = :ID and SERVICO_PROPRIO = 100"),
                    {{QStringLiteral("ID"), id}}),
              1);
    // The next company starts with no lines.
    EXPECT_EQ(f->tabPAT->recordCount(), 0);
}

TEST_F(Empresas, ChangingALineOfAnEmptyGridSaysThereIsNothingToChange)
{
    gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    alteraEmpresa([&](TfrmEmpresasCad* f) {
        // The stored company has no detail lines, so each of the three grids is empty. The call
        // returns with a message and opens no dialog, which is why no modal helper is needed.
        for (TGradeDetalhe* g : {f->grdPAT, f->grdContas, f->grdSimples}) {
            mensagens().limpar();
            g->Alterar();
            EXPECT_EQ(texto(), QStringLiteral("Não há registros para serem alterados !"));
        }
        mensagens().limpar();
    });
}

TEST_F(Empresas, ListCommandsNeedACompanyAndOpenItsPagesAndGpsSettings)
{
    auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
    ASSERT_NE(lista, nullptr);
    // Each command is triggered with an empty list, and the messages are cleared before each one
    // so that a silent command cannot pass on the message of the one before it.
    for (QAction* a : {lista->tlbtnGPS, lista->tlbtnSindicato, lista->tlbtnFixos, lista->tlbtnPAT, lista->tlbtnContas, lista->tlbtnSimples}) {
        mensagens().limpar();
        a->trigger();
        EXPECT_EQ(texto(), QStringLiteral("Nenhuma empresa cadastrada!")) << qPrintable(a->text());
    }
    mensagens().limpar();

    gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    // The company was inserted directly in the database, so the open list does not show it until
    // it is reloaded.
    lista->Reload();
    ASSERT_EQ(lista->tab.recordCount(), 1);
    comModal([&] { lista->tlbtnPAT->trigger(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmEmpresasCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_EQ(f->PageControl->currentIndex(), int(TfrmEmpresasCad::pgPAT));
                 EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Empresas - [PAT]"));
                 // The command goes beyond opening the page: the focus is already in its grid,
                 // ready for the keyboard. The cast gives both sides of the comparison the same
                 // pointer type.
                 EXPECT_EQ(f->focusWidget(), static_cast<QWidget*>(f->grdPAT->grade));
                 mensagens().responder(mbYes);
                 f->bbtnCancelaClick();
             });
    // The global bPat must be down again once the form has closed, so that the request for the PAT
    // page does not carry over to the next opening.
    EXPECT_FALSE(bPat);
    mensagens().limpar();
    comModal([&] { lista->tlbtnGPS->trigger(); },
             [&](QWidget* w) {
                 auto* g = qobject_cast<TfrmEmpresasGPSCon*>(w);
                 ASSERT_NE(g, nullptr);
                 // The GPS form is closed at once, because the test needs only to see that the
                 // command opens the right form.
                 g->reject();
             });
    EXPECT_TRUE(semMensagens());
}

TEST_F(Empresas, ListSearchesByDocument)
{
    gravaEmpresa(QStringLiteral("0001"), QStringLiteral("ACME"));
    // This company has a C.P.F. instead of a C.N.P.J., so its number starts differently from the
    // first one's and a few digits are enough to tell them apart.
    executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC) "
                           "values ('0002', 'OUTRA', 'OUTRA', '1', '52998224725')"));
    auto* lista = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
    ASSERT_NE(lista, nullptr);
    // The same command shows and hides the search, so it is called once here to open it and again
    // at the end to close it.
    lista->mnuProcurarClick();
    lista->rbtnDocumento->click();
    EXPECT_TRUE(lista->medtProc->isVisible());
    // The list narrows as the beginning of the number is typed: "529" leaves 52998224725 and drops
    // 11222333000181, with no need for the complete document.
    digita(lista->medtProc, QStringLiteral("529"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("0002"));
    lista->mnuProcurarClick();  // hiding the search clears the document radio too
    EXPECT_FALSE(lista->rbtnDocumento->isChecked());
}
