// OK never stores what the form's checks would refuse: whether the user clicks it, presses Alt+O
// without leaving the control being edited, or reaches it having left a field towards Cancel.
// Driven through real forms, opened by their registered names, on a real database.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <QTabWidget>
#include <QTest>

#include "companies/UnitBancosCad.h"
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitSocContRespCad.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

const QString CnpjValido = QStringLiteral("11222333000181");

class ValidacaoOk : public testsupport::FormTest {
public:
    static void escreve(QLineEdit* edit, const QString& texto) { digita(edit, texto); }

protected:
    QString texto() { return mensagens().textos().join(QLatin1Char('|')); }
    int empresas() { return conta(QStringLiteral("select count(*) from GE_EMPRESAS")); }

    static void pagina(TfrmEmpresasCad* f, int p) { f->PageControl->setCurrentIndex(p); }
    static void escolhe(QComboBox* combo, int indice)
    {
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }

    // A new company with everything OK asks for but the city and the document, typed as a user
    // types them: each field is left for the next one.
    TfrmEmpresasCad* empresaQuaseCompleta(const QString& codigo)
    {
        auto* f = abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
        EXPECT_NE(f, nullptr);
        digita(f->dbedtCodigo, codigo);
        digita(f->dbedtNomeRed, QStringLiteral("ACME"));
        endereco(f);
        escolhas(f);
        return f;
    }
    // The establishment's street and district.
    static void endereco(TfrmEmpresasCad* f)
    {
        pagina(f, TfrmEmpresasCad::pgDados);
        digita(f->dbedtEndereco, QStringLiteral("DAS FLORES"));
        digita(f->dbedtBairro, QStringLiteral("CENTRO"));
    }
    // The four choices of the settings pages.
    static void escolhas(TfrmEmpresasCad* f)
    {
        pagina(f, TfrmEmpresasCad::pgGoverno);
        escolhe(f->dbcboMesDissidio, 4);
        pagina(f, TfrmEmpresasCad::pgFolha);
        f->dbrgSalMensal->button(0)->click();
        f->dbrgTipoRegime->button(0)->click();
        f->dbrgArredTipo->button(1)->click();
        escolhe(f->dbcboArredAdto, 0);
    }
    // Company 0001 is stored; a new company's form is open.
    TfrmEmpresasCad* primeiraEmpresaENova()
    {
        executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC, ID_CIDADE) "
                               "select '0001', 'PRIMEIRA', 'PRIMEIRA', '3', :D, ID from GE_CIDADES "
                               "where CODIGO = '3550308'"),
                {{QStringLiteral("D"), CnpjValido}});
        return abre<TfrmEmpresasCad>(QStringLiteral("TfrmEmpresasCad"));
    }
    void cidade(TfrmEmpresasCad* f)
    {
        pagina(f, TfrmEmpresasCad::pgDados);
        digita(f->cbedtCidade, QStringLiteral("3550308"));
        f->dbedtEmail->setFocus();
    }
    void documento(TfrmEmpresasCad* f, const QString& numero)
    {
        pagina(f, TfrmEmpresasCad::pgComplementos);
        digita(f->medtDocumento, numero);
    }
};

TEST_F(ValidacaoOk, AltOWithACompleteCompanySavesItAsTyped)
{
    auto* f = empresaQuaseCompleta(QStringLiteral("12"));
    documento(f, CnpjValido);
    // The city is the last field typed: Alt+O runs its lookup before saving.
    pagina(f, TfrmEmpresasCad::pgDados);
    digita(f->cbedtCidade, QStringLiteral("3550308"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS e join GE_CIDADES c on c.ID = e.ID_CIDADE "
                                   "where e.CODIGO = '0012' and c.CODIGO = '3550308' and e.NUM_DOC = :D"),
                    {{QStringLiteral("D"), CnpjValido}}),
              1);
}

// What the user leaves in the field being edited when pressing Alt+O, and the check that stops it.
struct CasoEmpresa {
    const char* nome;
    std::function<void(TfrmEmpresasCad*)> prepara;
    const char* mensagem;
};

class EmpresaRecusada : public ValidacaoOk, public ::testing::WithParamInterface<CasoEmpresa> {};

TEST_P(EmpresaRecusada, AltOStopsAtTheFieldsCheckAndStoresNothing)
{
    auto* f = empresaQuaseCompleta(QStringLiteral("7"));
    cidade(f);
    GetParam().prepara(f);
    QWidget* campo = f->focusWidget();
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(texto(), QString::fromUtf8(GetParam().mensagem));
    EXPECT_EQ(empresas(), 0);
    EXPECT_EQ(f->focusWidget(), campo);
    EXPECT_TRUE(f->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmpresaRecusada,
    ::testing::Values(
        CasoEmpresa{"CnpjOfElevenDigits",
                    [](TfrmEmpresasCad* f) {
                        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);
                        ValidacaoOk::escreve(f->medtDocumento, QStringLiteral("11222333000"));
                    },
                    "A quantidade de dígitos do CNPJ deve ser superior a 12"},
        CasoEmpresa{"CnpjSwitchedToAShortCpf",
                    [](TfrmEmpresasCad* f) {
                        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);
                        ValidacaoOk::escreve(f->medtDocumento, CnpjValido);
                        f->dbrgTipoDoc->button(0)->click();
                        ValidacaoOk::escreve(f->medtDocumento, QStringLiteral("1234567"));
                    },
                    "A quantidade de dígitos do CPF deve ser superior a 9"},
        CasoEmpresa{"CodeOfZeros", [](TfrmEmpresasCad* f) { ValidacaoOk::escreve(f->dbedtCodigo, QStringLiteral("0")); },
                    "Código inválido!"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ValidacaoOk, AnExistingCodeRetypedInANewCompanyOpensThatCompanyInsteadOfASecondOne)
{
    auto* f = primeiraEmpresaENova();
    digita(f->dbedtCodigo, QStringLiteral("1"));
    teclaOk(f);
    EXPECT_FALSE(f->novaEmpresa());  // the form now edits 0001
    EXPECT_EQ(f->focusWidget(), f->dbedtNome);
    EXPECT_EQ(empresas(), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS where CODIGO = '0001'")), 1);
}

// Fields left towards Cancel skip their checks (the user was leaving); OK runs the rules that
// guard stored data again and lists what fails.
TEST_F(ValidacaoOk, RulesRunAgainAtOkWhenTheFieldsWereLeftTowardsCancel)
{
    auto* f = primeiraEmpresaENova();
    digita(f->dbedtCodigo, QStringLiteral("2"));
    digita(f->dbedtNomeRed, QStringLiteral("ACME"));
    endereco(f);
    escolhas(f);
    pagina(f, TfrmEmpresasCad::pgDados);
    digita(f->cbedtCidade, QStringLiteral("3550308"));
    f->bbtnCancela->setFocus();
    pagina(f, TfrmEmpresasCad::pgComplementos);
    digita(f->medtDocumento, QStringLiteral("11222333000"));
    f->bbtnCancela->setFocus();
    // The code typed last, over the accepted one, and left towards Cancel too.
    f->dbedtCodigo->setFocus();
    f->tab.fieldByName(QStringLiteral("CODIGO")).setText(QStringLiteral("1"));
    f->bbtnCancela->setFocus();
    mensagens().limpar();

    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(texto());
    // the stored code said as stored, the rest listed
    EXPECT_EQ(mensagens().mostradas()[0].text, QStringLiteral("Já existe um registro com o mesmo valor em Código.\n\n"
                                                              "Preencha corretamente os campos abaixo:\n\n"
                                                              "Cód. Cidade.\nDocumento C.N.P.J."));
    EXPECT_EQ(empresas(), 1);
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
}

TEST_F(ValidacaoOk, OneMouseClickOnOkShowsTheRefusingMessageOnce)
{
    auto* f = empresaQuaseCompleta(QStringLiteral("7"));
    cidade(f);
    pagina(f, TfrmEmpresasCad::pgComplementos);
    digita(f->medtDocumento, QStringLiteral("11222333000"));
    mensagens().limpar();
    QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("A quantidade de dígitos do CNPJ deve ser superior a 12")});
    EXPECT_EQ(empresas(), 0);
    EXPECT_EQ(f->focusWidget(), f->medtDocumento);
}

TEST_F(ValidacaoOk, APersonsCpfWithWrongCheckDigitsIsNotSavedByAltO)
{
    auto* f = abre<TfrmSocContRespCad>(QStringLiteral("TfrmSocContRespCad"));
    digita(f->dbedtCodigo, QStringLiteral("5"));
    digita(f->dbedtNome, QStringLiteral("MARIA"));
    f->dbcboTipoDoc->setCurrentIndex(0);
    emit f->dbcboTipoDoc->activated(0);
    digita(f->dbedtNumDoc, QStringLiteral("52998224700"));
    mensagens().limpar();
    mensagens().responder(mbYes);  // correct it
    teclaOk(f);
    EXPECT_EQ(texto(), QStringLiteral("Número do documento inválido !\rProvável: 52998224725\rDeseja corrigir ?"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_RESPONSAVEIS")), 0);
    EXPECT_EQ(f->focusWidget(), f->dbedtNumDoc);

    // Left towards Cancel and then OK: the list names the document, still nothing stored.
    f->bbtnCancela->setFocus();
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(texto(), QStringLiteral("Preencha corretamente os campos abaixo:\n\nC.P.F."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_RESPONSAVEIS")), 0);

    // Kept as typed by answering No: the user's choice is saved.
    f->dbedtNumDoc->setFocus();
    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_RESPONSAVEIS where CODIGO = '0005' and NUM_DOC = '52998224700'")),
              1)
        << qPrintable(texto());
}

TEST_F(ValidacaoOk, ACodeFormZeroFillsAndRefusesAStoredCodeAtOk)
{
    auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    const int antes = conta(QStringLiteral("select count(*) from GE_BANCOS"));
    ASSERT_EQ(conta(QStringLiteral("select count(*) from GE_BANCOS where CODIGO = '001'")), 1);
    digita(f->dbedtNome, QStringLiteral("OUTRO"));
    f->dbedtCodigo->setFocus();
    f->tab.fieldByName(QStringLiteral("CODIGO")).setText(QStringLiteral("1"));
    f->bbtnCancela->setFocus();
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(texto(), QStringLiteral("Já existe um registro com o mesmo valor em N° Banco."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_BANCOS")), antes);

    mensagens().limpar();
    f->tab.fieldByName(QStringLiteral("CODIGO")).setText(QStringLiteral("987"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_BANCOS where CODIGO = '987' and NOME = 'OUTRO'")), 1);
}

TEST_F(ValidacaoOk, TheDatabaseRefusesACodeThatIsNotZeroFilled)
{
    for (const char* sql : {"insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('1', 'X', 'X')",
                            "insert into GE_RESPONSAVEIS (CODIGO, NOME) values ('12', 'X')",
                            "insert into GE_BANCOS (CODIGO, NOME) values ('1', 'X')",
                            "insert into FP_HORARIOS (CODIGO, DESCRICAO) values ('1', 'X')"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(executa(QString::fromLatin1(sql)), vcl::DatabaseError);
    }
}

}  // namespace
