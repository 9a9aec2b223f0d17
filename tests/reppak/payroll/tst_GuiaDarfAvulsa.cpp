// The manual DARF, opened by name and typed into as a clerk does: the company's name, document and
// telephone from its registry, the total worked out exactly, two copies on the page, the dates
// and values left out as typed, and a half-typed date refused.
#include "support/Cadastros.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QFile>
#include <QTest>

#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "payroll/UnitGuiaDarfAvulsa.h"

using namespace testsupport;

namespace {

class GuiaDarfAvulsa : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', DDD = '11', TELEFONE = '912345678',"
                " ENDERECO = 'PAULISTA' WHERE ID = :E",
                {{"E", empresa}});
    }

    // The guide of the company "0001" with the values typed (an empty text leaves the edit empty).
    TfrmGuiaDarfAvulsa* abreGuia(const QStringList& valores, const QString& apuracao, const QString& vencimento)
    {
        auto* f = abre<TfrmGuiaDarfAvulsa>(QStringLiteral("TfrmGuiaDarfAvulsa"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->EditCodigoReceita, QStringLiteral("2089"));
        digita(f->dbeDataApuracao, apuracao);
        digita(f->dbeDataVencimento, vencimento);
        digita(f->EditNumeroReferencia, QStringLiteral("123456789012345678"));
        vcl::DBCurrencyEdit* edits[] = {f->CurrencyEditValorPrincipal, f->CurrencyEditValorMulta, f->CurrencyEditValorJuros};
        for (int i = 0; i < 3; ++i) {
            digita(edits[i], valores.value(i));
            tecla(f, Qt::Key_Tab);
        }
        return f;
    }

    qint64 empresa = -1;
};

TEST_F(GuiaDarfAvulsa, theTypedGuidePrintsTwiceWithTheCompanysDataAndTheExactTotal)
{
    auto* f = abreGuia({"100", "2", "0,33"}, QStringLiteral("31032010"), QStringLiteral("20042010"));
    ASSERT_NE(f, nullptr);
    // a mobile's nine digits, whole in the edit and printed with the hyphen before the last four
    EXPECT_EQ(f->MaskEditTelefone->text(), QStringLiteral("(0011)912345678"));
    EXPECT_EQ(f->CurrencyEditValorTotal->text(), QStringLiteral("102,33"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("Documento de Arrecadação de Receitas Federais")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(u'\f') + (texto.endsWith(u'\f') ? 0 : 1), 1) << "both copies on one sheet";
    EXPECT_EQ(campo("VALOR DO PRINCIPAL"), QStringList({"100,00", "100,00"}));
    EXPECT_EQ(campo("VALOR DA MULTA"), QStringList({"2,00", "2,00"}));
    EXPECT_EQ(campo("ENCARGOS DL - 1.025/69"), QStringList({"0,33", "0,33"}));
    EXPECT_EQ(campo("VALOR TOTAL"), QStringList({"102,33", "102,33"}));
    for (const char* t : {"EMPRESA EXEMPLO LTDA", "(0011)91234-5678", "12.345.678/0001-95", "31/03/2010", "20/04/2010", "2089",
                          "123456789012345678", "AUTENTICAÇÃO BANCÁRIA"})
        EXPECT_EQ(texto.count(QString::fromUtf8(t)), 2) << t << texto.toStdString();
}

TEST_F(GuiaDarfAvulsa, emptyDatesAndValuesLeaveTheirBoxesEmptyAndAHalfTypedDateIsRefused)
{
    auto* f = abreGuia({"50", "0", ""}, QString(), QString());
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(campo("VALOR DO PRINCIPAL"), QStringList({"50,00", "50,00"}));
    EXPECT_EQ(campo("VALOR DA MULTA"), QStringList({"", ""}));
    EXPECT_EQ(campo("ENCARGOS DL - 1.025/69"), QStringList({"", ""}));
    EXPECT_FALSE(texto.contains(QStringLiteral("/20"))) << texto.toStdString();
    f->close();

    // a due date without the period still prints
    f = abreGuia({"50"}, QString(), QStringLiteral("20042010"));
    ASSERT_NE(f, nullptr);
    const QString soVencimento = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(soVencimento.count(QStringLiteral("20/04/2010")), 2) << soVencimento.toStdString();
    EXPECT_EQ(soVencimento.count(QStringLiteral("/20")), 2);
    f->close();

    // half typed, Tab says so at the date; left backwards as typed, OK names both
    f = abreGuia({"50"}, QString(), QString());
    ASSERT_NE(f, nullptr);
    digita(f->dbeDataApuracao, QStringLiteral("3103"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("Data incompleta: \"31/03/\". Digite a data como 06/03/2010.")});
    EXPECT_EQ(f->focusWidget(), f->dbeDataApuracao);
    mensagens().limpar();
    tecla(f, Qt::Key_Backtab, Qt::ShiftModifier);
    digita(f->dbeDataVencimento, QStringLiteral("3102"));
    tecla(f, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(semMensagens());
    QFile::remove(pdf());
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.endsWith(QString::fromUtf8("Data da apuração.\n Data do vencimento.")))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

}  // namespace
