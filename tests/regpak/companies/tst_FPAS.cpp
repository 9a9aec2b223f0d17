// The FPAS register: the rate bounds of the edit form and the list's edit on an empty list.
#include <gtest/gtest.h>

#include <QTest>

#include "companies/UnitFPASCad.h"
#include "companies/UnitFPASCon.h"
#include "controls/DBControls.h"
#include "impressao/UnitImpressao.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class FPAS : public testsupport::FormTest {
protected:
    TfrmFPASCad* novoCodigo(const QString& codigo)
    {
        auto* f = abre<TfrmFPASCad>(QStringLiteral("TfrmFPASCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, codigo, f->dbedtDescricao);
        digita(f->dbedtDescricao, QStringLiteral("teste"));
        return f;
    }
};

struct CasoAliquota {
    const char* nome;
    const char* controle;
    const char* valor;   // as typed (pt_BR)
    const char* erro;    // expected label, or "" when accepted
    const char* teto;    // the range's top said when Tab refuses it
};

class FPASAliquotas : public FPAS, public ::testing::WithParamInterface<CasoAliquota> {};

// A rate out of its range is refused at its field, Tab saying the range and keeping the focus;
// OK reached all the same names the field with its range and stores nothing.
TEST_P(FPASAliquotas, RateBounds)
{
    const CasoAliquota& c = GetParam();
    auto* f = novoCodigo(QStringLiteral("999001"));
    auto* edit = f->findChild<vcl::DBCurrencyEdit*>(QString::fromLatin1(c.controle));
    ASSERT_NE(edit, nullptr);
    entraComTab(edit);
    digita(edit, QString::fromLatin1(c.valor));
    const QString erro = QString::fromUtf8(c.erro);
    tecla(f, Qt::Key_Tab);
    if (erro.isEmpty()) {
        EXPECT_TRUE(semMensagens());
    } else {
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QString::fromUtf8("O percentual vai de 0,00 a %1: \"%2\" não é aceito.")
                                  .arg(QString::fromLatin1(c.teto), QString::fromLatin1(c.valor))});
        EXPECT_EQ(f->focusWidget(), edit);
        mensagens().limpar();
    }
    const bool salvo = f->bbtnOkClick();
    if (erro.isEmpty()) {
        EXPECT_TRUE(salvo) << qPrintable(mensagens().textos().join('|'));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FPAS where CODIGO = '999001'")), 1);
    } else {
        EXPECT_FALSE(salvo);
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_TRUE(mensagens().mostradas().front().text.contains(erro)) << qPrintable(mensagens().textos().join('|'));
        EXPECT_EQ(f->focusWidget(), edit);
        EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FPAS where CODIGO = '999001'")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limites, FPASAliquotas,
    ::testing::Values(CasoAliquota{"Empresa9999", "dbePercentualEmpresa", "99,99", "", ""},
                      CasoAliquota{"Empresa100", "dbePercentualEmpresa", "100,00", "Alíquota empresa (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"EmpresaNegativa", "dbePercentualEmpresa", "-5,00", "Alíquota empresa (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"Empresa250", "dbePercentualEmpresa", "250,00", "Alíquota empresa (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"Isencao100", "dbeIsencaoFilantropia", "100,00", "", ""},
                      CasoAliquota{"Isencao10001", "dbeIsencaoFilantropia", "100,01", "Isenção (de 0,00 a 100,00).", "100,00"},
                      CasoAliquota{"IsencaoNegativa", "dbeIsencaoFilantropia", "-1,00", "Isenção (de 0,00 a 100,00).", "100,00"},
                      CasoAliquota{"Terceiros100", "dbePercentualTerceiros", "100,00", "Alíquota outras entidades (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"SATNegativo", "dbePercentualSAT", "-2,00", "Alíquota SAT (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"SAT250", "dbePercentualSAT", "250,00", "Alíquota SAT (de 0,00 a 99,99).", "99,99"},
                      CasoAliquota{"SADE100", "dbePercentualSADE", "100,00", "Alíquota SADE (de 0,00 a 99,99).", "99,99"}),
    [](const ::testing::TestParamInfo<CasoAliquota>& i) { return std::string(i.param.nome); });

TEST_F(FPAS, ZeroCodeIsRefusedAndOtherEntitiesCodeIsZeroFilled)
{
    auto* f = abre<TfrmFPASCad>(QStringLiteral("TfrmFPASCad"));
    digitaCodigo(f, QStringLiteral("000000"), f->dbedtDescricao);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Código inválido!"));
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);

    mensagens().limpar();
    digitaCodigo(f, QStringLiteral("999002"), f->dbedtDescricao);
    digita(f->dbedtDescricao, QStringLiteral("outra"));
    digita(f->dbeCodigoTerceiros, QStringLiteral("79"));
    f->dbeCodigoTerceirosExit();
    EXPECT_EQ(f->dbeCodigoTerceiros->text(), QStringLiteral("0079"));
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(valor(QStringLiteral("select COD_TERC from FP_FPAS where CODIGO = '999002'")).toString(),
              QStringLiteral("0079"));
}

TEST_F(FPAS, AlterarOnAnEmptyListOpensANewRecord)
{
    executa(QStringLiteral("delete from FP_FPAS"));
    auto* lista = abre<TfrmFPASCon>(QStringLiteral("TfrmFPASCon"));
    ASSERT_TRUE(lista->tab.isEmpty());
    bool novo = false;
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmFPASCad*>(w);
                 ASSERT_NE(f, nullptr);
                 novo = f->emInclusao();
                 f->bbtnCancelaClick();
             });
    EXPECT_TRUE(novo);
}

// The printed list: every heading whole and the rates with their percent sign.
TEST_F(FPAS, ReportShowsWholeHeadingsAndRatesInPercent)
{
    auto* lista = abre<TfrmFPASCon>(QStringLiteral("TfrmFPASCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    faixa(lista, QStringLiteral("000507"), QStringLiteral("000507"));
    const QString pdf = testDatabase().folder() + QStringLiteral("/fpas.pdf");
    SetReportOutputFile(pdf);
    lista->bbtnOkRelClick();
    SetReportOutputFile(QString());
    ASSERT_TRUE(semMensagens());
    if (const QByteArray copia = qgetenv("FOLHA_FPAS_PDF"); !copia.isEmpty())
        QFile::copy(pdf, QString::fromLocal8Bit(copia));
    const QString texto = testsupport::pdfText(pdf);
    // each heading fits its column: a gap between neighbours, none run into the next
    static const QRegularExpression titulos(QStringLiteral(
        "CODIGO +DESCRICAO +COD\\.TERCEIROS +ALIQ\\.EMPRESA +ALIQ\\.TERCEIROS +ALIQ\\.SAT +ALIQ\\.ISENCAO\n"));
    EXPECT_TRUE(titulos.match(texto).hasMatch()) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("000-507"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("20,00 %"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("5,80 %"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("0,00 %"))) << qPrintable(texto);
}

}  // namespace
