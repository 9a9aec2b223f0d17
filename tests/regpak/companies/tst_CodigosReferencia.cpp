// The small code registers: banks, states, adjustment reasons, legal natures, CNAE, CBO and
// fiscal CNAE codes, driven as a user drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitBancosCad.h"
#include "companies/UnitBancosCon.h"
#include "companies/UnitCBOCad.h"
#include "companies/UnitCBOCon.h"
#include "companies/UnitCNAEFCon.h"
#include "companies/UnitEstadosCon.h"
#include "companies/UnitMotivosReajusteCad.h"
#include "companies/UnitMotivosReajusteCon.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "support/FormTest.h"

namespace {

// Drives the register lists and edit forms through their widgets and handlers, then checks the
// list's data set, the recorded messages, the focus and the stored rows. Lists are mostly opened
// through their common base type, so one loop can put several registers through the same steps.
// Recorded messages pile up within a test, so a test that counts them again calls limpar first.
// Several tests rely on rows already in the database, such as banks 001, 003 and 033 or CNAE
// 6204000, while others insert, change or delete the row they need before opening the form.
class CodigosReferencia : public testsupport::FormTest {};

TEST_F(CodigosReferencia, ReferenceListsOfferNoIncluirAlterarOrExcluir)
{
    // The five classes are created by name and handled as TfrmPadraoCon. The class name goes into
    // the failure texts because the loop would otherwise not tell which list failed.
    for (const char* classe : {"TfrmBancosCon", "TfrmNatJuridicaCon", "TfrmCNAECon", "TfrmCBOCon", "TfrmCNAEFCon"}) {
        auto* lista = abre<TfrmPadraoCon>(QString::fromLatin1(classe));
        ASSERT_NE(lista, nullptr) << classe;
        // Toolbar and menu have separate actions for the same command, so hiding one of a pair
        // leaves the other reachable; hence six are checked.
        for (QAction* a : {lista->tlbtnIncluir, lista->tlbtnAlterar, lista->tlbtnExcluir, lista->mnuIncluir,
                           lista->mnuAlterar, lista->mnuExcluir}) {
            EXPECT_FALSE(a->isVisible()) << classe << " " << qPrintable(a->text());
            EXPECT_FALSE(a->isEnabled()) << classe << " " << qPrintable(a->text());
        }
        EXPECT_TRUE(lista->mnuProcurar->isVisible());
        // On an empty list the row count compared below would say nothing about Excluir.
        ASSERT_FALSE(lista->tab.isEmpty()) << classe;
        const int linhas = lista->tab.recordCount();
        // Called from code all the same, they change nothing and ask nothing.
        lista->mnuIncluirClick();
        lista->mnuAlterarClick();
        lista->mnuExcluirClick();
        // Excluir without a row change could still have asked for confirmation, so both an open
        // dialog and a recorded message count as failures.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(mensagens().mostradas().empty()) << classe;
        // The count is taken after a reload, so that it reflects the stored rows and not just the
        // data set as it stood before the three calls.
        lista->Reload();
        EXPECT_EQ(lista->tab.recordCount(), linhas) << classe;
        lista->close();
    }
}

TEST_F(CodigosReferencia, ZeroFilledBankSearchSearchesAgainOnTheShorterTextAfterBackspace)
{
    auto* lista = abre<TfrmBancosCon>(QStringLiteral("TfrmBancosCon"));
    lista->mnuProcurarClick();
    ASSERT_TRUE(lista->rbtnCodigo->isChecked());
    lista->medtProc->setFocus();
    // The search runs on the typed digits filled with zeros to three places: "33" looks for 033.
    QTest::keyClicks(lista->medtProc, QStringLiteral("33"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("033"));

    // Backspace leaves "3", which is filled to 003. That is another existing bank, so a search
    // still working on the earlier text would be caught showing 033.
    QTest::keyClick(lista->medtProc, Qt::Key_Backspace);
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("003"));

    // Nothing left: every bank again.
    QTest::keyClick(lista->medtProc, Qt::Key_Backspace);
    // The empty text must not be zero filled: it would become 000 and narrow the list instead of
    // releasing it.
    EXPECT_EQ(lista->tab.recordCount(), conta(QStringLiteral("select count(*) from GE_BANCOS")));

    // The name search matches what was typed, unfilled.
    QTest::mouseClick(lista->rbtnDesc, Qt::LeftButton);
    // The click on the radio button can take the focus, so it is given back to the search field
    // before typing.
    lista->medtProc->setFocus();
    QTest::keyClicks(lista->medtProc, QStringLiteral("BCO DO BRASIL"));
    // Other names may match as well; what counts is that the first row is bank 001.
    ASSERT_GE(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("001"));
}

TEST_F(CodigosReferencia, BankZeroIsAcceptedWhileReasonZeroIsRefused)
{
    // Bank 000 must not exist beforehand, or the typed code would meet a stored record and the
    // form could not stay in inclusion.
    executa(QStringLiteral("delete from GE_BANCOS where CODIGO = '000'"));
    auto* banco = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    ASSERT_TRUE(banco->emInclusao());
    // Typing and leaving the field fills "0" to "000". The checks that follow show that an
    // all-zero code passes here without a message.
    digitaCodigo(banco, QStringLiteral("0"), banco->dbedtNome);
    EXPECT_TRUE(mensagens().mostradas().empty());
    EXPECT_TRUE(banco->emInclusao());
    EXPECT_EQ(banco->dbedtCodigo->fieldText(), QStringLiteral("000"));
    // Typed in lower case to show that the name is stored in capitals.
    digita(banco->dbedtNome, QStringLiteral("banco zero"));
    ASSERT_TRUE(banco->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_BANCOS where CODIGO = '000'")).toString(),
              QStringLiteral("BANCO ZERO"));
    // Continuous entry with the focus on the code.
    EXPECT_TRUE(banco->emInclusao());
    EXPECT_EQ(banco->focusWidget(), banco->dbedtCodigo);

    // The next form's message is counted from zero.
    mensagens().limpar();
    auto* motivo = abre<TfrmMotivosReajusteCad>(QStringLiteral("TfrmMotivosReajusteCad"));
    // The same kind of input has the opposite result here: "00" is refused with a warning, and the
    // focus goes back to the code although the user was heading for the description.
    digitaCodigo(motivo, QStringLiteral("00"), motivo->dbedtDescricao);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Código inválido!"));
    EXPECT_EQ(mensagens().mostradas().front().icon, TMsgIcone::Aviso);
    EXPECT_EQ(motivo->focusWidget(), motivo->dbedtCodigo);
    EXPECT_TRUE(motivo->emInclusao());
}

TEST_F(CodigosReferencia, BankWithoutNameSaysSoInItsOwnBox)
{
    auto* banco = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    digitaCodigo(banco, QStringLiteral("998"), banco->dbedtNome);
    // Ok returns false when the record is refused. The focus then goes to the missing name, and
    // the count at the end shows that nothing was written; code 998 must therefore be free in the
    // table.
    EXPECT_FALSE(banco->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Informar um nome para o banco !"));
    EXPECT_EQ(banco->focusWidget(), banco->dbedtNome);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_BANCOS where CODIGO = '998'")), 0);
}

TEST_F(CodigosReferencia, ExistingReasonTypedIntoANewRecordTurnsIntoItsEdit)
{
    // Stored with two digits, as the form writes it. The "7" typed below has to be filled to "07"
    // before the lookup, or the record would not be found.
    executa(QStringLiteral("insert into FP_MOTIVO_REAJUSTE (CODIGO, DESCRICAO) values ('07', 'DISSIDIO')"));
    auto* motivo = abre<TfrmMotivosReajusteCad>(QStringLiteral("TfrmMotivosReajusteCad"));
    digitaCodigo(motivo, QStringLiteral("7"), motivo->dbedtDescricao);
    // The form drops the insertion and loads the stored record. Its code is locked from then on,
    // so the edit cannot move the record to another code.
    EXPECT_EQ(motivo->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(motivo->dbedtCodigo->isEnabled());
    EXPECT_EQ(motivo->dbedtDescricao->text(), QStringLiteral("DISSIDIO"));
    EXPECT_EQ(motivo->focusWidget(), motivo->dbedtDescricao);
}

TEST_F(CodigosReferencia, LongCboDescriptionIsStoredWholeWithItsEightyCharacterKey)
{
    auto* f = abre<TfrmCBOCad>(QStringLiteral("TfrmCBOCad"));
    ASSERT_NE(f, nullptr);
    digitaCodigo(f, QStringLiteral("999901"), f->dbMemoDescricao);
    ASSERT_TRUE(f->emInclusao());

    // Blanks only: refused with the member's message.
    f->dbMemoDescricao->setPlainText(QStringLiteral("   "));
    // Three blanks count as no description at all.
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Informar uma descrição válida para o C.B.O."));
    EXPECT_EQ(mensagens().mostradas().front().icon, TMsgIcone::Aviso);

    // Typed in lower case, stored in upper case.
    f->dbMemoDescricao->clear();
    f->dbMemoDescricao->setFocus();
    const QString texto = QStringLiteral("operador de maquinas de beneficiamento de produtos agricolas e florestais "
                                         "em regime de turnos alternados");
    // The text has 104 characters. With 80 or fewer, the key would equal the whole description and
    // the cut would go unchecked.
    ASSERT_GT(texto.size(), 80);
    QTest::keyClicks(f->dbMemoDescricao, texto);
    mensagens().limpar();
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(QStringLiteral("select DESCRI_CBO from FP_CBO where CODIGO = '999901'")).toString(),
              texto.toUpper());
    // The key is the first 80 characters of the capitalised text, cut even inside a word: here it
    // ends in "EM REG".
    EXPECT_EQ(valor(QStringLiteral("select CHAVE_DESCRICAO from FP_CBO where CODIGO = '999901'")).toString(),
              texto.toUpper().left(80));
}

TEST_F(CodigosReferencia, CnaeListSearchedByDescriptionMatchesItsKey)
{
    // The key gets a text that the description does not contain, so a hit on "ZZZ" can only come
    // from CHAVE_DESCRICAO.
    executa(QStringLiteral("update FP_CNAE set CHAVE_DESCRICAO = 'ZZZ CHAVE' where CODIGO = '6204000'"));
    auto* lista = abre<TfrmPadraoCon>(QStringLiteral("TfrmCNAECon"));
    lista->mnuProcurarClick();
    QTest::mouseClick(lista->rbtnDesc, Qt::LeftButton);
    lista->medtProc->setFocus();
    QTest::keyClicks(lista->medtProc, QStringLiteral("ZZZ"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("6204000"));
    // The grid shows the description itself.
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NOVO")).asString(),
              QStringLiteral("CONSULTORIA EM TECNOLOGIA DA INFORMAÇÃO"));
}

TEST_F(CodigosReferencia, StatesListAlterarOnAnEmptyListOpensANewState)
{
    auto* lista = abre<TfrmEstadosCon>(QStringLiteral("TfrmEstadosCon"));
    // No state has the abbreviation QQ, so filtering by it gives an empty list. The parameters
    // must be set before Reload, which applies them.
    lista->Datalink.GetKeyParams() = {QStringLiteral("SIGLA")};
    lista->Datalink.GetKeyParamsValues() = {QStringLiteral("QQ")};
    lista->Reload();
    ASSERT_TRUE(lista->tab.isEmpty());
    bool abriu = false;
    // The edit form is modal, so the second function runs while mnuAlterarClick is still waiting.
    // The result is carried out in abriu, and cancelling lets the call return.
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmPadraoCad*>(w);
                 ASSERT_NE(f, nullptr);
                 abriu = f->emInclusao();
                 f->bbtnCancelaClick();
             });
    EXPECT_TRUE(abriu);
}

TEST_F(CodigosReferencia, ReportsPrintTitlePagesAndRowsInTheChosenOrder)
{
    auto* bancos = abre<TfrmBancosCon>(QStringLiteral("TfrmBancosCon"));
    bancos->PageControl->setCurrentWidget(bancos->shtRelatorio);
    // The range 1 to 33 is filled to 001 and 033, so bank 341 lies outside it.
    faixa(bancos, QStringLiteral("1"), QStringLiteral("33"));
    bancos->cmbboxOrdem->setCurrentIndex(1);  // Nome
    const QString texto = imprime(bancos, QStringLiteral("bancos"));
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(bancos->cbCodIni->fieldText(), QStringLiteral("001"));
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE BANCOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1 de 1")));
    const int amazonia = texto.indexOf(QStringLiteral("BCO DA AMAZONIA"));
    const int brasil = texto.indexOf(QStringLiteral("BCO DO BRASIL"));
    // indexOf gives -1 for a missing name, and -1 would pass the order check below, so both names
    // must be found first. By code, bank 001, BCO DO BRASIL, would lead the range; AMAZONIA ahead
    // of it proves the order by name.
    ASSERT_GE(amazonia, 0);
    ASSERT_GE(brasil, 0);
    EXPECT_LT(amazonia, brasil);  // by name
    // The line break ties 341 to the start of a printed line, where a bank's row begins with its
    // code.
    EXPECT_FALSE(texto.contains(QStringLiteral("\n341")));

    auto* estados = abre<TfrmEstadosCon>(QStringLiteral("TfrmEstadosCon"));
    const QString uf = imprime(estados, QStringLiteral("estados"));
    EXPECT_TRUE(uf.contains(QStringLiteral("CADASTRO DE ESTADOS")));
    EXPECT_LT(uf.indexOf(QStringLiteral("AC ")), uf.indexOf(QStringLiteral("TO ")));
    EXPECT_TRUE(uf.contains(QStringLiteral("SÃO PAULO")));

    auto* cbo = abre<TfrmCBOCon>(QStringLiteral("TfrmCBOCon"));
    // A range of one code. It is given as plain digits, while the report prints it with its mask,
    // 2522-10.
    faixa(cbo, QStringLiteral("252210"), QStringLiteral("252210"));
    const QString ocupacao = imprime(cbo, QStringLiteral("cbo"));
    EXPECT_TRUE(ocupacao.contains(QStringLiteral("CADASTRO DE C.B.O.")));
    EXPECT_TRUE(ocupacao.contains(QStringLiteral("2522-10")));
    EXPECT_TRUE(ocupacao.contains(QStringLiteral("CONTADOR")));
}

TEST_F(CodigosReferencia, ReportRangeMessagesAndAnEmptyRange)
{
    // One refused report: the list, the two codes entered, the message expected and the initial
    // code as the field shows it afterwards.
    struct Caso {
        const char* classe;
        const char* inicial;
        const char* final_;
        const char* mensagem;
        const char* inicialReescrito;
    };
    // The last column shows the zero filling to each register's own width, which happens even when
    // the report is refused: "0" becomes 00 for reasons and 000 for banks, "1" becomes 0000001 for
    // fiscal CNAE. The wording of the messages also differs between registers.
    const std::vector<Caso> casos = {
        {"TfrmMotivosReajusteCon", "05", "02", "Valor final não pode ser menor do que o inicial !", "05"},
        {"TfrmMotivosReajusteCon", "0", "", "Informar o parâmetro final para consulta !", "00"},
        {"TfrmBancosCon", "0", "", "Informe o código final !", "000"},
        {"TfrmBancosCon", "341", "1", "Código final deve ser maior ou igual ao inicial !", "341"},
        {"TfrmNatJuridicaCon", "2062", "1015", "Valor final não pode ser menor do que o inicial !", "2062"},
        // No fiscal CNAE code lies between 0000001 and 0000099.
        {"TfrmCNAEFCon", "1", "99", "Não há dados compatíveis com a opção informada !", "0000001"},
    };
    for (const auto& c : casos) {
        mensagens().limpar();
        auto* lista = abre<TfrmPadraoCon>(QString::fromLatin1(c.classe));
        // The base type is used for all the lists, so the two code fields are looked up by object
        // name.
        auto* ini = lista->findChild<vcl::ComboEdit*>(QStringLiteral("cbCodIni"));
        auto* fin = lista->findChild<vcl::ComboEdit*>(QStringLiteral("cbCodFin"));
        ASSERT_TRUE(ini && fin) << c.classe;
        lista->PageControl->setCurrentWidget(lista->shtRelatorio);
        // The codes are set without typing or leaving the fields, so the filling checked below
        // must not depend on either.
        ini->setFieldText(QString::fromLatin1(c.inicial));
        fin->setFieldText(QString::fromLatin1(c.final_));
        lista->bbtnOkRelClick();
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << c.classe << " " << c.inicial;
        // The messages have accents and are read as UTF-8; the class names and codes are plain
        // ASCII.
        EXPECT_EQ(mensagens().mostradas().front().text, QString::fromUtf8(c.mensagem)) << c.classe;
        EXPECT_EQ(ini->fieldText(), QString::fromLatin1(c.inicialReescrito)) << c.classe;
        lista->close();
    }
}

}  // namespace
