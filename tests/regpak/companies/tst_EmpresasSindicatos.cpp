// The unions of a company: the fields each kind takes, the centralising establishment's CNPJ,
// one link per union, and the list's search by kind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitEmpresasSindicatosCad.h"
#include "companies/UnitEmpresasSindicatosCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class EmpresasSindicatos : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        executa(s("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED, TIPO_DOC, NUM_DOC) "
                  "values ('0001', 'EMPRESA UM', 'UM', '3', '11222333000181')"));
        empresa = valor(s("select ID from GE_EMPRESAS")).toLongLong();
        // An employers' and an employees' union share the code 001.
        for (const char* u : {"'001', 'PATRONAL UM', 'E'", "'001', 'EMPREGADOS UM', 'F'", "'002', 'EMPREGADOS DOIS', 'F'"})
            executa(s("insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (gen_id(GEN_FP_SINDICATOS_ID, 1), %1)")
                        .arg(QString::fromUtf8(u)));
    }
    qint64 sindicato(const char* codigo, const char* tipo)
    {
        return valor(s("select ID from FP_SINDICATOS where CODIGO = :C and TIPO = :T"),
                     {{"C", s(codigo)}, {"T", s(tipo)}})
            .toLongLong();
    }
    void comLista(const std::function<void(TfrmEmpresasSindicatosCon*)>& drive)
    {
        comModal([&] { AbreSindicatosEmpresa(nullptr, empresa, s("0001"), s("UM")); },
                 [&](QWidget* w) {
                     auto* l = qobject_cast<TfrmEmpresasSindicatosCon*>(w);
                     ASSERT_NE(l, nullptr);
                     drive(l);
                     l->done(QDialog::Accepted);
                 });
    }
    void comCadastro(TfrmEmpresasSindicatosCon* l, bool novo, const std::function<void(TfrmEmpresasSindicatosCad*)>& drive)
    {
        comModal([&] { novo ? l->mnuIncluirClick() : l->mnuAlterarClick(); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmEmpresasSindicatosCad*>(w);
                     ASSERT_NE(f, nullptr);
                     drive(f);
                     if (f->isVisible())
                         f->done(QDialog::Rejected);
                 });
        mensagens().limpar();
        l->Reload();
    }
    static void tipo(TfrmEmpresasSindicatosCad* f, int indice)
    {
        f->cboTipo->setCurrentIndex(indice);
        f->cboTipoChange();
    }
    static void codigo(TfrmEmpresasSindicatosCad* f, const QString& texto)
    {
        digita(f->edtCodigoSindicato, texto);
        f->edtCodigoSindicatoExit(f->dbedtCodEstab);
    }
    qint64 empresa = 0;
};

TEST_F(EmpresasSindicatos, EmployeesUnionLinkAlwaysStoresNoCalculation)
{
    // A stored employees' link that still carries employers' data.
    executa(s("insert into FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS, OUT_ESTABELEC, CALC_AUTO, "
              "CAPITAL_TOTAL, VALOR_CONTRIB, CNPJ_CENTRA) values (:E, :S, 'S', 'S', 10, 5, '11222333000262')"),
            {{"E", empresa}, {"S", sindicato("002", "F")}});
    comLista([&](TfrmEmpresasSindicatosCon* l) {
        EXPECT_EQ(l->lblEmpresa->text(), s("EMPRESA:  0001  -  UM"));
        ASSERT_EQ(l->tab.recordCount(), 1);
        EXPECT_EQ(l->tab.fieldByName(s("TIPO")).asString(), s("Funcionário"));
        // Incluir on an employees' union preselects that kind.
        comCadastro(l, true, [&](TfrmEmpresasSindicatosCad* f) {
            EXPECT_EQ(f->windowTitle(), s("Cadastro de Sindicatos: 0001 - UM"));
            EXPECT_EQ(f->cboTipo->currentText(), s("Funcionário"));
            EXPECT_EQ(testsupport::MnemonicosRepetidos(f), QStringList());  // two Sim/Não groups, no shared Alt letter
            EXPECT_TRUE(f->edtCodigoSindicato->isEnabled());
            EXPECT_TRUE(f->dbedtCodEstab->isEnabled());
            EXPECT_FALSE(f->dbedtCapitalTotal->isEnabled());
            EXPECT_FALSE(f->rgOutroEstab->isEnabled());
            codigo(f, s("1"));
            EXPECT_TRUE(semMensagens());
            EXPECT_EQ(f->edtCodigoSindicato->fieldText(), s("001"));
            EXPECT_EQ(f->edtNomeSindicato->text(), s("EMPREGADOS UM"));
            digita(f->dbedtCodEstab, s("ab12"));
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            teclaOk(f);
            EXPECT_FALSE(f->isVisible()) << qPrintable(mensagens().textos().join('|'));
        });
        l->tab.first();
        comCadastro(l, false, [&](TfrmEmpresasSindicatosCad* f) {
            EXPECT_FALSE(f->edtCodigoSindicato->isEnabled());
            EXPECT_FALSE(f->cboTipo->isEnabled());
            EXPECT_EQ(f->edtNomeSindicato->text(), s("EMPREGADOS UM"));
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
        l->tab.last();
        comCadastro(l, false, [&](TfrmEmpresasSindicatosCad* f) {
            EXPECT_EQ(f->edtNomeSindicato->text(), s("EMPREGADOS DOIS"));
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
    });
    EXPECT_EQ(valor(s("select COD_ESTAB from FP_EMPRESAS_SINDICATOS where ID_SINDICATOS = :S"),
                    {{"S", sindicato("001", "F")}})
                  .toString(),
              s("AB12"));
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_SINDICATOS where OUT_ESTABELEC = 'N' and CALC_AUTO = 'N' "
                      "and CAPITAL_TOTAL = 0 and CAPITAL_ESTAB = 0 and RECEITA_TOTAL = 0 and RECEITA_ESTIM = 0 "
                      "and BASE_CALCULO = 0 and VALOR_CONTRIB = 0")),
              2);
}

TEST_F(EmpresasSindicatos, KindFirstThenOneLinkPerUnion)
{
    comLista([&](TfrmEmpresasSindicatosCon* l) {
        comCadastro(l, true, [&](TfrmEmpresasSindicatosCad* f) {
            // An empty list preselects no kind: nothing but the kind can be filled.
            EXPECT_EQ(f->cboTipo->currentIndex(), -1);
            EXPECT_FALSE(f->edtCodigoSindicato->isEnabled());
            EXPECT_FALSE(f->dbedtCodEstab->isEnabled());
            EXPECT_FALSE(f->bbtnOkClick());
            EXPECT_EQ(mensagens().textos(), QStringList{s("Informar o tipo do sindicato válido.")});
            mensagens().limpar();
            tipo(f, 0);
            EXPECT_TRUE(f->dbedtCapitalTotal->isEnabled());
            // A new link starts calculated automatically, so the contribution is not typed.
            EXPECT_EQ(f->tab.fieldByName(s("CALC_AUTO")).asString(), s("S"));
            EXPECT_EQ(f->tab.fieldByName(s("OUT_ESTABELEC")).asString(), s("N"));
            EXPECT_FALSE(f->dbedtValorContrib->isEnabled());
            EXPECT_FALSE(f->dbedtCnpjCentra->isEnabled());
            f->rgCalcAuto->button(1)->click();
            EXPECT_TRUE(f->dbedtValorContrib->isEnabled());
            codigo(f, s("0"));
            EXPECT_EQ(mensagens().textos(), QStringList{s("Código inválido!")});
            mensagens().limpar();
            codigo(f, s("1"));
            EXPECT_EQ(f->edtNomeSindicato->text(), s("PATRONAL UM"));
            f->tab.fieldByName(s("VALOR_CONTRIB")).setValue(-3);
            f->dbedtValorContrib->triggerExit(f->rgCalcAuto);
            EXPECT_EQ(f->tab.fieldByName(s("VALOR_CONTRIB")).asDouble(), 0.0);
            f->tab.fieldByName(s("VALOR_CONTRIB")).setValue(250.5);
            EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        });
        ASSERT_EQ(l->tab.recordCount(), 1);
        comCadastro(l, true, [&](TfrmEmpresasSindicatosCad* f) {
            EXPECT_EQ(f->cboTipo->currentText(), s("Empresa"));
            codigo(f, s("1"));
            EXPECT_EQ(mensagens().textos(), QStringList{s("Código de sindicato já cadastrado para esta empresa, verificar !")});
            EXPECT_TRUE(f->edtCodigoSindicato->fieldText().isEmpty());
            EXPECT_TRUE(f->edtNomeSindicato->text().isEmpty());
            mensagens().limpar();
            // The same code among the employees' unions is another union.
            tipo(f, 1);
            codigo(f, s("1"));
            EXPECT_TRUE(semMensagens());
            EXPECT_EQ(f->edtNomeSindicato->text(), s("EMPREGADOS UM"));
            // A new link with a code asks before it is dropped.
            mensagens().responder(mbNo);
            f->bbtnCancelaClick();
            EXPECT_EQ(mensagens().textos(), QStringList{s("Deseja cancelar operação ?")});
            EXPECT_TRUE(f->isVisible());
        });
        comCadastro(l, true, [&](TfrmEmpresasSindicatosCad* f) {
            f->bbtnCancelaClick();
            EXPECT_TRUE(semMensagens());
            EXPECT_FALSE(f->isVisible());
        });
    });
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_SINDICATOS")), 1);
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_SINDICATOS where CALC_AUTO = 'N' and VALOR_CONTRIB = 250.5")), 1);
}

TEST_F(EmpresasSindicatos, CentralisingEstablishmentSharesTheRootButNotTheNumber)
{
    struct Caso {
        const char* cnpj;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"99888777000100", "CNPJ do estabelecimento centralizador incompatível com o CNPJ da empresa"},
        {"11222333000181", "CNPJ do estabelecimento centralizador deve ser diferente do CNPJ da empresa"},
        {"11222333000", "A quantidade de dígitos do CNPJ deve ser superior a 12"},
        {"11222333000262", nullptr},
    };
    comLista([&](TfrmEmpresasSindicatosCon* l) {
        for (const Caso& c : casos)
            comCadastro(l, true, [&](TfrmEmpresasSindicatosCad* f) {
                tipo(f, 0);
                codigo(f, s("1"));
                f->tab.fieldByName(s("CAPITAL_TOTAL")).setValue(900);
                f->rgOutroEstab->button(0)->click();
                // Centralised elsewhere: no calculation here.
                EXPECT_TRUE(f->dbedtCnpjCentra->isEnabled());
                EXPECT_FALSE(f->dbedtCapitalTotal->isEnabled());
                EXPECT_EQ(f->tab.fieldByName(s("CAPITAL_TOTAL")).asDouble(), 0.0);
                EXPECT_EQ(f->tab.fieldByName(s("CALC_AUTO")).asString(), s("S"));
                digita(f->dbedtCnpjCentra, s(c.cnpj));
                const bool gravou = f->bbtnOkClick();
                if (c.mensagem) {
                    EXPECT_FALSE(gravou) << c.cnpj;
                    EXPECT_EQ(mensagens().textos(), QStringList{s(c.mensagem)}) << c.cnpj;
                } else {
                    EXPECT_TRUE(gravou) << qPrintable(mensagens().textos().join('|'));
                }
            });
    });
    EXPECT_EQ(valor(s("select CNPJ_CENTRA from FP_EMPRESAS_SINDICATOS where OUT_ESTABELEC = 'S'")).toString(),
              s("11222333000262"));
}

TEST_F(EmpresasSindicatos, SearchByKindTakesOnlyItsLettersAndDeleteRemovesTheLink)
{
    for (const auto& [c, t] : {std::pair{"001", "E"}, std::pair{"002", "F"}})
        executa(s("insert into FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS) values (:E, :S)"),
                {{"E", empresa}, {"S", sindicato(c, t)}});
    // Another company's link never shows.
    executa(s("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values ('0002', 'OUTRA', 'OUTRA')"));
    executa(s("insert into FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS) "
              "select ID, :S from GE_EMPRESAS where CODIGO = '0002'"),
            {{"S", sindicato("001", "F")}});
    comLista([&](TfrmEmpresasSindicatosCon* l) {
        ASSERT_EQ(l->tab.recordCount(), 2);
        l->tab.first();
        EXPECT_EQ(l->tab.fieldByName(s("TIPO_SINDICATO")).asString(), s("E"));
        l->mnuProcurarClick();
        EXPECT_TRUE(l->rbtnCodigo->isChecked());
        l->rbtnDesc->click();
        digita(l->medtProc, s("x"));
        EXPECT_TRUE(l->medtProc->text().isEmpty());
        digita(l->medtProc, s("f"));
        EXPECT_EQ(l->medtProc->text(), s("F"));
        ASSERT_EQ(l->tab.recordCount(), 1);
        EXPECT_EQ(l->tab.fieldByName(s("TIPO")).asString(), s("F - Funcionário"));
        l->mnuProcurarClick();
        EXPECT_EQ(l->tab.recordCount(), 2);
        l->tab.first();
        mensagens().responder(mbYes);
        l->mnuExcluirClick();
        EXPECT_EQ(l->tab.recordCount(), 1);
    });
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_SINDICATOS where ID_EMPRESA = :E"), {{"E", empresa}}), 1);
    EXPECT_EQ(conta(s("select count(*) from FP_EMPRESAS_SINDICATOS")), 2);
}

}  // namespace
