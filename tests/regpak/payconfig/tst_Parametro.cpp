// System parameters: the tree of the catalogue with the values of the general level or of the
// current company, the value dialogs, the values' reading rule and the report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "payconfig/UnitParametro.h"
#include "payconfig/UnitParametroDlgAux.h"
#include "registry/ClassRegistry.h"
#include "support/FormTest.h"
#include "support/ImprimeQt.h"


namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

enum : qint64 { Teto = 100, Aliquota = 101, Arredonda = 102, DiaPagamento = 103 };

class Parametro : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* c : {"0001", "0002"})
            executa(u("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values (:C, :N, :N)"),
                    {{u("C"), u(c)}, {u("N"), u("EMPRESA ") + u(c)}});
        empresa1 = valor(u("select ID from GE_EMPRESAS where CODIGO = '0001'")).toLongLong();
        empresa2 = valor(u("select ID from GE_EMPRESAS where CODIGO = '0002'")).toLongLong();
        SetEmpresaAtual(empresa1, u("0001"), u("EMPRESA 0001"));
        executa(u("insert into FP_PARAMETRO_GRUPO (ID, DESCRICAO) values (1, 'CALCULO')"));
        executa(u("insert into FP_PARAMETRO_SUBGRUPO (ID, ID_GRUPO, DESCRICAO) values (10, 1, 'INSS')"));
        const char* parametros[] = {
            "(100, 'TETO INSS', '$', 10, 2, 'S', 'N', 10, 'TETO DE CONTRIBUICAO')",
            "(101, 'ALIQUOTA', '%', 6, 2, 'N', 'S', 10, 'ALIQUOTA DA EMPRESA')",
            "(102, 'ARREDONDA', 'C', 1, null, 'N', 'S', 10, 'FORMA DE ARREDONDAR')",
            "(103, 'DIA PAGAMENTO', 'N', 2, null, 'N', 'N', 10, 'DIA')"};
        for (const char* p : parametros)
            executa(u("insert into FP_PARAMETRO (ID, DESCRICAO, TIPOVALOR, TAMANHO, DECIMAIS, POR_DATA, POR_EMPRESA, "
                      "ID_SUBGRUPO, MENSAGEM) values ")
                    + u(p));
        // Gapped option codes: the value stored is the option's code.
        executa(u("insert into FP_PARAMETRO_OPCOES (ID_PARAMETRO, CODIGO, DESCRICAO) values (102, '1', 'CENTAVOS')"));
        executa(u("insert into FP_PARAMETRO_OPCOES (ID_PARAMETRO, CODIGO, DESCRICAO) values (102, '3', 'REAIS')"));
    }
    void valorParametro(qint64 parametro, const QVariant& empresa, const char* data, const char* texto)
    {
        executa(u("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) values (:P, :E, :D, :V)"),
                {{u("P"), parametro}, {u("E"), empresa}, {u("D"), data ? QVariant(QDate::fromString(u(data), u("dd/MM/yyyy"))) : QVariant()},
                 {u("V"), u(texto)}});
    }
    TfrmParametro* abreArvore(int modo)
    {
        auto* f = qobject_cast<TfrmParametro*>(CreateRegisteredForm(u("TfrmParametro")));
        EXPECT_NE(f, nullptr);
        f->setProperty("Tag", modo);
        f->show();
        QTest::qWait(20);
        m_arvores.push_back(f);
        return f;
    }
    void TearDown() override
    {
        for (auto& f : m_arvores)
            delete f.data();
        FormTest::TearDown();
    }
    // The value dialog of a node, opened by Enter as the user does, driven by drive.
    template <class Dialogo>
    void abreNo(TfrmParametro* f, qint64 id, const std::function<void(Dialogo*)>& drive)
    {
        QTreeWidgetItem* no = f->NoDoParametro(id);
        ASSERT_NE(no, nullptr);
        f->tvParametro->setCurrentItem(no);
        comModal([&] { QTest::keyClick(f, Qt::Key_Return); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<Dialogo*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                     if (d->isVisible())
                         d->done(0);
                 });
    }
    qint64 empresa1 = 0, empresa2 = 0;
    std::vector<QPointer<TfrmParametro>> m_arvores;
};

TEST(ParametroMascara, BuiltFromWidthAndDecimalsAndNormalised)
{
    struct Caso {
        const char* tipo;
        int tamanho;
        QVariant decimais;
        const char* mascara;
    };
    const std::vector<Caso> mascaras = {
        {"$", 10, 2, "!R$ 9999999,99;1;_"}, {"%", 6, 2, "!999,99 %;1;_"}, {"N", 4, QVariant(), "9999;1;_"},
        {"N", 5, 0, "9999,;1;_"},           {"N", 6, 2, "999,99;1;_"},    {"D", 10, QVariant(), MascaraData},
        {"C", 20, QVariant(), ""},          {"P", 4, QVariant(), "9999;0;_"}};
    for (const Caso& c : mascaras)
        EXPECT_EQ(MascaraParametro(u(c.tipo), c.tamanho, c.decimais), u(c.mascara)) << c.tipo << c.tamanho;

    const std::pair<const char*, const char*> textos[] = {
        {"  5,0  %", "5,00"},     {"   ,5  %", "0,50"},   {"  ,   %", "0,00"},
        {"0012,5  %", "12,50"},   {"R$   150,3 ", "150,30"}, {"R$ 1000,00", "1000,00"}};
    for (const auto& [texto, esperado] : textos)
        EXPECT_EQ(TiraMascaraValor(u(texto), u("!999,99 %;1;_")), u(esperado)) << texto;
    EXPECT_EQ(TiraMascaraValor(u(" 12"), u("999;1;_")), u(" 12"));
}

TEST_F(Parametro, ReadersTakeTheCompanyRowsElseTheGeneralOnesAndTheLatestDateNotAfterTheReference)
{
    valorParametro(Teto, QVariant(), nullptr, "1000,00");
    valorParametro(Teto, QVariant(), "01/01/2024", "7786,02");
    valorParametro(Teto, QVariant(), "01/01/2025", "8157,41");
    valorParametro(Aliquota, QVariant(), nullptr, "20,00");
    valorParametro(Aliquota, empresa1, nullptr, "22,50");
    auto vale = [&](qint64 parametro, qint64 empresa, const char* referencia) {
        return valor(u("select first 1 VALOR from GETPARAMETROS(:P, :E) where DATA is null or DATA <= :R"),
                     {{u("P"), parametro}, {u("E"), empresa}, {u("R"), QDate::fromString(u(referencia), u("dd/MM/yyyy"))}})
            .toString();
    };
    EXPECT_EQ(vale(Teto, empresa1, "15/06/2024"), u("7786,02"));
    EXPECT_EQ(vale(Teto, empresa1, "01/01/2025"), u("8157,41"));
    // An undated row is older than every date.
    EXPECT_EQ(vale(Teto, empresa1, "31/12/2023"), u("1000,00"));
    EXPECT_EQ(vale(Aliquota, empresa1, "01/01/2025"), u("22,50"));
    EXPECT_EQ(vale(Aliquota, empresa2, "01/01/2025"), u("20,00"));
}

TEST_F(Parametro, CompanyModeListsOnlyParametersACompanyMayHave)
{
    valorParametro(Aliquota, QVariant(), nullptr, "20,00");
    valorParametro(DiaPagamento, QVariant(), nullptr, "5");
    valorParametro(Teto, QVariant(), "01/01/2025", "8157,41");

    auto* geral = abreArvore(0);
    EXPECT_EQ(geral->windowTitle(), u("Configuração de Parametro Geral"));
    EXPECT_FALSE(geral->mnuExcluirEmpresa->isVisible());
    const std::pair<qint64, const char*> textos[] = {
        {Teto, "| R$ 8157,41"}, {Aliquota, "| 20,00 %"}, {Arredonda, "| "}, {DiaPagamento, "| 5"}};
    for (const auto& [id, texto] : textos) {
        ASSERT_NE(geral->NoDoParametro(id), nullptr) << id;
        EXPECT_EQ(geral->NoDoParametro(id)->text(1), u(texto)) << id;
    }

    auto* empresa = abreArvore(1);
    EXPECT_EQ(empresa->windowTitle(), u("Configuração de Parametro por Empresa"));
    EXPECT_EQ(empresa->NoDoParametro(Teto), nullptr);
    EXPECT_EQ(empresa->NoDoParametro(DiaPagamento), nullptr);
    // The company has no rows of its own: no values shown, though readers use the general ones.
    ASSERT_NE(empresa->NoDoParametro(Aliquota), nullptr);
    EXPECT_EQ(empresa->NoDoParametro(Aliquota)->text(1), u("|  %"));
}

TEST_F(Parametro, UndatedValuesOfTheCompanyStoreNormalisedTextAndTheOptionCode)
{
    auto* f = abreArvore(1);
    abreNo<TfrmParametroEmpresaCadDlgAux>(f, Aliquota, [&](TfrmParametroEmpresaCadDlgAux* d) {
        EXPECT_EQ(d->windowTitle(), u("Parâmetros Por Empresa"));
        EXPECT_TRUE(d->editor->medtValor->isVisible());
        digita(d->editor->medtValor, u("  5,0"));
        d->bbtnOkClick();
    });
    EXPECT_EQ(valor(u("select VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = 101 and ID_EMPRESA = :E"),
                    {{u("E"), empresa1}})
                  .toString(),
              u("5,00"));
    EXPECT_EQ(f->NoDoParametro(Aliquota)->text(1), u("|   5,00 %"));

    abreNo<TfrmParametroEmpresaCadDlgAux>(f, Arredonda, [&](TfrmParametroEmpresaCadDlgAux* d) {
        d->bbtnOkClick();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Selecione uma opção válida.")});
        EXPECT_TRUE(d->isVisible());
        d->editor->cboOpcoes->setCurrentIndex(1);
        d->bbtnOkClick();
    });
    EXPECT_EQ(valor(u("select VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = 102 and ID_EMPRESA = :E"),
                    {{u("E"), empresa1}})
                  .toString(),
              u("3"));
    EXPECT_EQ(f->NoDoParametro(Arredonda)->text(1), u("| REAIS"));
    // Opened again, the stored code selects its option.
    abreNo<TfrmParametroEmpresaCadDlgAux>(f, Arredonda, [&](TfrmParametroEmpresaCadDlgAux* d) {
        EXPECT_EQ(d->editor->cboOpcoes->currentText(), u("REAIS"));
    });
    EXPECT_EQ(conta(u("select count(*) from FP_PARAMETRO_VALORES where ID_EMPRESA is null and ID_PARAMETRO between 100 and 103")), 0);
}

TEST_F(Parametro, AFailedSaveIsSaidAndKeepsTheTreeAndTheDialog)
{
    valorParametro(Aliquota, QVariant(), nullptr, "20,00");
    auto* f = abreArvore(0);
    vcl::Transaction outro(db());
    vcl::Query trava(outro, u("update FP_PARAMETRO_VALORES set VALOR = VALOR where ID_PARAMETRO = 101"));
    trava.execute();
    abreNo<TfrmParametroEmpresaCadDlgAux>(f, Aliquota, [&](TfrmParametroEmpresaCadDlgAux* d) {
        digita(d->editor->medtValor, u(" 18,0"));
        d->bbtnOkClick();
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_TRUE(mensagens().mostradas()[0].text.startsWith(u("Falha na gravação do parâmetro.")));
        EXPECT_TRUE(d->isVisible());
        outro.rollback();
        mensagens().limpar();
        d->bbtnOkClick();
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(valor(u("select VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = 101")).toString(), u("18,00"));
    EXPECT_EQ(f->NoDoParametro(Aliquota)->text(1), u("|  18,00 %"));
}

TEST_F(Parametro, DatedValuesRefuseARepeatedDateAndDrawTheirIdsWhenSaved)
{
    auto* f = abreArvore(0);
    abreNo<TfrmParametroDataConDlgAux>(f, Teto, [&](TfrmParametroDataConDlgAux* lista) {
        EXPECT_EQ(lista->windowTitle(), u("Parâmetro por Data"));
        auto adiciona = [&](const char* data, const char* texto) {
            comModal([&] { lista->bbtnAdicionar->click(); },
                     [&](QWidget* w) {
                         auto* d = qobject_cast<TfrmParametroDataCadDlgAux*>(w);
                         ASSERT_NE(d, nullptr);
                         EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Inclusão"));
                         digita(d->dtData, u(data));
                         digita(d->editor->medtValor, u(texto));
                         d->bbtnOkClick();
                         if (d->isVisible())
                             d->done(0);
                     });
        };
        adiciona("01012024", "7786,02");
        adiciona("01012025", "8157,41");
        mensagens().limpar();
        adiciona("01012024", "1,00");
        EXPECT_EQ(mensagens().textos().value(0), u("Data já cadastrada. Selecione outra."));
        EXPECT_EQ(lista->cds.recordCount(), 2);
        lista->bbtnOkClick();
        EXPECT_FALSE(lista->isVisible());
    });
    EXPECT_EQ(conta(u("select count(*) from FP_PARAMETRO_VALORES where ID_PARAMETRO = 100 and ID > 0 and ID_EMPRESA is null")),
              2);
    EXPECT_EQ(f->NoDoParametro(Teto)->text(1), u("| R$ 8157,41"));
}

TEST_F(Parametro, DeleteAsksThenClearsTheLevelsValue)
{
    valorParametro(Aliquota, QVariant(), nullptr, "20,00");
    valorParametro(Aliquota, empresa1, nullptr, "22,50");
    auto* f = abreArvore(1);
    f->tvParametro->setCurrentItem(f->NoDoParametro(Aliquota));
    mensagens().responder(mbYes);
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Deseja apagar a configuração do parâmetro ?"), u("Configuração Apagada.")}));
    EXPECT_EQ(f->NoDoParametro(Aliquota)->text(1), u("| "));
    // The general value stays.
    EXPECT_EQ(conta(u("select count(*) from FP_PARAMETRO_VALORES where ID_PARAMETRO between 100 and 103")), 1);
}

TEST_F(Parametro, ReportListsEveryParameterWithItsValuesTwoToALine)
{
    valorParametro(Teto, QVariant(), "01/01/2024", "7786,02");
    valorParametro(Teto, QVariant(), "01/01/2025", "8157,41");
    valorParametro(Aliquota, QVariant(), nullptr, "20,00");
    auto* f = abreArvore(0);
    const QString saida = testDatabase().folder() + u("/parametros.txt");
    SetReportOutputFile(saida);
    EXPECT_TRUE(f->ImprimeRelatorio());
    SetReportOutputFile(QString());
    QFile arquivo(saida);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    for (const char* esperado : {"Relatório de Configuração de Parâmetros", "CALCULO", "INSS", "100 - TETO INSS",
                                 "01/01/2024  R$    7786,02", "01/01/2025  R$    8157,41", "20,00 %", "103 - DIA PAGAMENTO"})
        EXPECT_TRUE(texto.contains(u(esperado))) << esperado << "\n" << texto.toStdString();
}

}  // namespace
