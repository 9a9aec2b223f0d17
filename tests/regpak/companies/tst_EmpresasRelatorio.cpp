// The full company report of the company list's report tab, printed to PDF and read back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabWidget>

#include "companies/UnitEmpresasCon.h"
#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"

namespace {

// Prints the company report from the report tab of the company list into a PDF and checks the text
// read back from it. A test first adds companies with empresa, then opens the form with lista,
// sets the section, document and range controls, and calls pdf, which presses OK and returns the
// text. An empty text means that no file was made, and the tests of refused ranges depend on that.
// Messages are collected apart from the text, so a test can check both the printout and what the
// user was told.
class EmpresasRelatorio : public testsupport::FormTest {
protected:
    // Adds a company and sets its document in a second step. In these tests tipo "3" goes with a
    // CNPJ, "2" with a CEI and "1" with a CPF, and the number is given as bare digits.
    qint64 empresa(const char* codigo, const char* nome, const char* tipo, const char* documento)
    {
        const qint64 id = testsupport::insereEmpresa(db(), QString::fromLatin1(codigo), QString::fromLatin1(nome));
        executa(QStringLiteral("update GE_EMPRESAS set TIPO_DOC = :T, NUM_DOC = :N where ID = :ID"),
                {{"T", QString::fromLatin1(tipo)}, {"N", QString::fromLatin1(documento)}, {"ID", id}});
        return id;
    }

    // Shows the report tab before returning, so callers start with every section and document kind
    // ticked.
    TfrmEmpresasCon* lista()
    {
        auto* l = abre<TfrmEmpresasCon>(QStringLiteral("TfrmEmpresasCon"));
        l->PageControl->setCurrentWidget(l->shtRelatorio);
        return l;
    }

    // Only the sections given are ticked.
    static void secoes(TfrmEmpresasCon* l, std::initializer_list<QCheckBox*> marcadas)
    {
        l->chkTodos->setChecked(false);
        for (QCheckBox* c : marcadas)
            c->setChecked(true);
    }

    QString pdf(TfrmEmpresasCon* l, const QString& nome = QStringLiteral("empresas"))
    {
        const QString arquivo = testDatabase().folder() + u'/' + nome + QStringLiteral(".pdf");
        // A file left by an earlier call with the same name would be read as the result of this
        // one, even when printing was refused.
        QFile::remove(arquivo);
        SetReportOutputFile(arquivo);
        l->bbtnOkRelClick();
        // The output file is a setting outside the form, so it is put back once the report is done
        // and later reports are not sent to this path.
        SetReportOutputFile(QString());
        return QFile::exists(arquivo) ? testsupport::pdfText(arquivo) : QString();
    }
};

// Fixes the starting state of the tab. The test that prints every section relies on it, as it
// touches none of the boxes.
TEST_F(EmpresasRelatorio, ShowingTheTabTicksEveryKindAndEverySection)
{
    auto* l = lista();
    for (QCheckBox* c : l->chkSecoes)
        EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
    EXPECT_TRUE(l->chkCNPJ->isChecked() && l->chkCEI->isChecked() && l->chkCPF->isChecked());
    EXPECT_EQ(l->cmbboxOrdem->currentText(), QStringLiteral("Código"));
    // The single box for all sections has to carry its change over to each of them.
    l->chkTodos->setChecked(false);
    for (QCheckBox* c : l->chkSecoes)
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
}

// With no section ticked the report becomes a short list, one without headings per company, and
// the three document boxes choose who is in it.
TEST_F(EmpresasRelatorio, WithoutSectionsTheShortListPrintsTheChosenDocumentKinds)
{
    empresa("0001", "ALFA", "3", "11222333000181");
    empresa("0002", "BETA", "2", "123456789012");
    empresa("0003", "GAMA", "1", "12345678909");
    auto* l = lista();
    secoes(l, {});

    struct Caso {
        bool cnpj, cei, cpf;
        std::vector<const char*> impressas;
        std::vector<const char*> ausentes;
    };
    // Ticking none of the kinds filters nothing, so the first two cases print the same three
    // companies. The other two check that a company is left out when its kind is not ticked while
    // another is.
    const Caso casos[] = {
        {false, false, false, {"ALFA", "BETA", "GAMA"}, {}},
        {true, true, true, {"ALFA", "BETA", "GAMA"}, {}},
        {true, true, false, {"ALFA", "BETA"}, {"GAMA"}},
        {false, false, true, {"GAMA"}, {"ALFA", "BETA"}},
    };
    for (const Caso& c : casos) {
        l->chkCNPJ->setChecked(c.cnpj);
        l->chkCEI->setChecked(c.cei);
        l->chkCPF->setChecked(c.cpf);
        // All cases print to the same file name, which works because pdf removes the previous file
        // first.
        const QString texto = pdf(l);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE EMPRESAS"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("NOME ABREVIADO")));
        EXPECT_FALSE(texto.contains(QStringLiteral("CODIGO:"))) << "the short list has no company headings";
        for (const char* n : c.impressas)
            EXPECT_TRUE(texto.contains(QString::fromLatin1(n))) << n << "\n" << texto.toStdString();
        for (const char* n : c.ausentes)
            EXPECT_FALSE(texto.contains(QString::fromLatin1(n))) << n;
    }
    // The last case left only CPF ticked, so the boxes are set again before the formats of the
    // numbers are checked.
    l->chkCNPJ->setChecked(true);
    l->chkCEI->setChecked(true);
    l->chkCPF->setChecked(true);
    const QString texto = pdf(l);
    EXPECT_TRUE(texto.contains(QStringLiteral("C.N.P.J.: 11.222.333/0001-81"))) << texto.toStdString();
    // simplified() reduces each run of white space to one blank, so the spacing between the label
    // and the number in the PDF does not matter.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("C.P.F. : 123.456.789-09"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. : 0001")));

    // Ordered by name, in a code range.
    l->cmbboxOrdem->setCurrentIndex(1);
    l->cbCodIni->setFieldText(QStringLiteral("0002"));
    l->cbCodFin->setFieldText(QStringLiteral("0003"));
    const QString faixa = pdf(l, QStringLiteral("faixa"));
    EXPECT_FALSE(faixa.contains(QStringLiteral("ALFA")));
    EXPECT_LT(faixa.indexOf(QStringLiteral("BETA")), faixa.indexOf(QStringLiteral("GAMA")));
}

// A range that cannot be printed must give exactly one message and no file.
TEST_F(EmpresasRelatorio, CodeRangeMessages)
{
    empresa("0001", "ALFA", "3", "11222333000181");
    auto* l = lista();
    struct Caso {
        const char* inicial;
        const char* final_;
        const char* mensagem;
    };
    // A blank end counts as lower than 0001, so that case gets the same message as 0005 to 0002.
    // With 0000 as the start, the blank end is reported as missing instead.
    const Caso casos[] = {
        {"0005", "0002", "Valor final não pode ser menor do que o inicial!"},
        {"0001", "", "Valor final não pode ser menor do que o inicial!"},
        {"0000", "", "Informar o parâmetro final para consulta !"},
    };
    for (const Caso& c : casos) {
        mensagens().limpar();
        l->cbCodIni->setFieldText(QString::fromLatin1(c.inicial));
        l->cbCodFin->setFieldText(QString::fromLatin1(c.final_));
        EXPECT_TRUE(pdf(l).isEmpty());
        // This has to be an ASSERT: front() on an empty collection is undefined, so the test must
        // stop if no message was shown.
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas().front().text, QString::fromUtf8(c.mensagem));
    }
    mensagens().limpar();
    // The range itself is valid, but the only company is 0001, so the form reports that there is
    // nothing to print.
    l->cbCodIni->setFieldText(QStringLiteral("0007"));
    l->cbCodFin->setFieldText(QStringLiteral("0009"));
    EXPECT_TRUE(pdf(l).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Não há dados compatíveis com a opção informada !"));
}

// BETA has no GPS or PAT rows, so it shows whether a company with nothing in the chosen sections
// is skipped.
TEST_F(EmpresasRelatorio, ACompanyWhoseChosenSectionsAreEmptyGetsNoHeadingUnlessGeralIsChosen)
{
    const qint64 alfa = empresa("0001", "ALFA", "3", "11222333000181");
    empresa("0002", "BETA", "3", "11222333000181");
    // The values are chosen for their printed form. DATA 2023-12-13 with flag '1' prints as
    // 13/2023, and the period end 2023-12-01 also becomes 13/2023 through its own flag, while the
    // start with flag '0' stays 01/2023. 1234.5 prints as 1.234,50 and 'P' as PATROCINIO.
    executa(QStringLiteral("insert into FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, PER_INICIAL, PER_FINAL, "
                           "FLAG_PER_INICIAL_13, FLAG_PER_FINAL_13, TP_EV_DESP) "
                           "values (:E, '2023-12-13', '1', 1234.5, '2023-01-01', '2023-12-01', '0', '1', 'P')"),
            {{"E", alfa}});
    auto* l = lista();
    secoes(l, {l->chkGPS, l->chkPAT});
    QString texto = pdf(l);
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("OPCOES: - GPS - PAT"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NOME ABREVIADO: ALFA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BETA"))) << "nothing to show for it";
    EXPECT_TRUE(texto.contains(QStringLiteral("13/2023")));
    EXPECT_TRUE(texto.contains(QStringLiteral("01/2023 a 13/2023")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PATROCINIO")));
    // The whole text is searched, so this covers both the line of options and the section title.
    EXPECT_FALSE(texto.contains(QStringLiteral("GERAL")));

    secoes(l, {l->chkGPS, l->chkGeral});
    texto = pdf(l);
    // GERAL comes before GPS although it was ticked after it: the options follow the order of the
    // report, not the order of ticking.
    EXPECT_TRUE(texto.contains(QStringLiteral("OPCOES: - GERAL - GPS"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("NOME ABREVIADO: ALFA")));
    // BETA still has no GPS data, but choosing GERAL is enough to give it a heading.
    EXPECT_TRUE(texto.contains(QStringLiteral("NOME ABREVIADO: BETA")));
}

// Gives one company data for many sections and looks for the printed form of each, mostly the
// description that belongs to a stored code.
TEST_F(EmpresasRelatorio, EverySectionPrintsWhatTheCompanyHolds)
{
    const qint64 alfa = empresa("0001", "ALFA", "3", "11222333000181");
    // The digits are stored bare and formatted in print: 01310100 becomes 01310-100, and area code
    // 011 loses its zero to give (11) 3234-5678.
    executa(QStringLiteral("update GE_EMPRESAS set NOME = 'ALFA COMERCIO LTDA', CEP = '01310100', DDD = '011', "
                           "TELEFONE = '32345678', E_MAIL = 'contato@alfa.com.br', INSC_EST = '123456' where ID = :ID"),
            {{"ID", alfa}});
    // An update changes nothing if there is no row, so the company's GE_EMPRESAS_FOLHA row must
    // exist by the time empresa returns. Among the codes, month 5 prints as 05 - MAIO, 'H' as
    // HORAS, and 'E' and 'S' as ESPECIFICA and SINTETICA.
    executa(QStringLiteral("update GE_EMPRESAS_FOLHA set RAIS_MES_DATABASE = 5, RAIS_CAUSA_ALTERACAO = '0', "
                           "SAL_MENSAL_TIPO = 'H', TIPO_REGIME = '2', ARRED_ADTO = '3', TIPO_ESTAB = '1', "
                           "INT_TIPO_CONF = 'E', INT_TIPO = 'S', INT_POR_CCUSTO = 'S' where ID_EMPRESA = :ID"),
            {{"ID", alfa}});
    executa(QStringLiteral("insert into FP_EMPRESAS_PAT (ID_EMPRESA, ANO, MAIOR5SM, MENOR5SM) values (:E, '2022', 7, 3)"),
            {{"E", alfa}});
    executa(QStringLiteral("insert into GE_EMPRESAS_SIMPLES (ID, ID_EMPRESA, DATA, SIMPLES) values (1, :E, '2021-01-01', '1')"),
            {{"E", alfa}});
    // The union comes first because the row linking it to the company refers to its ID, 900. The
    // fixed group 50 below follows the same order.
    executa(QStringLiteral("insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (900, '901', 'SIND PATRONAL', 'E')"));
    executa(QStringLiteral("insert into FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS, COD_ESTAB, CALC_AUTO, VALOR_CONTRIB) "
                           "values (:E, 900, 'EST1', 'S', 0)"),
            {{"E", alfa}});
    executa(QStringLiteral("insert into FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) values (50, '0050', 'GRUPO DE TESTE')"));
    executa(QStringLiteral("insert into FP_GRUPOS_FIXOS_EMPRESA (ID, ID_GRUPOS_FIXOS, ID_EMPRESAS) values (1, 50, :E)"),
            {{"E", alfa}});
    auto* l = lista();
    // secoes is not called, so the report uses the boxes as the tab first ticks them, which is all
    // of them.
    const QString texto = pdf(l, QStringLiteral("completo"));
    EXPECT_TRUE(semMensagens());
    // Each text is looked for on its own, so this checks that it is present, not where it stands.
    // The literals hold accented letters and are read as UTF-8.
    for (const char* t :
         {"OPCOES: DADOS CADASTRAIS - COMPLEMENTO - GOVERNO - FOLHA - GERAL - GPS - PAT - CONTAS - SIMPLES - SINDICATO - GRUPOS FIXOS",
          "DADOS CADASTRAIS", "ALFA COMERCIO LTDA", "01310-100", "(11) 3234-5678", "contato@alfa.com.br",
          "COMPLEMENTOS", "C.N.P.J.: 11.222.333/0001-81", "123456", "GOVERNO", "05 - MAIO", "0-NENHUMA", "FOLHA", "HORAS",
          "2-CAIXA COM TRIB. VALE", "3 - GERAR EVENTO ARRED. EM CENTAVOS", "1-UNICO", "GERAL", "ESPECIFICA", "SINTETICA",
          "POR CENTRO DE CUSTO: SIM", "PAT", "2022", "SIMPLES", "1-MICRO-EMPRESA", "SINDICATOS", "SIND PATRONAL",
          "EMPRESA", "CÁLCULO AUTOMÁTICO: SIM", "CONTRIBUIÇÃO: 0,00", "GRUPOS FIXOS", "GRUPO DE TESTE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    testsupport::GuardaCopia(testDatabase().folder() + QStringLiteral("/completo.pdf"), QStringLiteral("comp/empresas.pdf"));
}

// Phones kept by an older program with the area code inside the number (ten digits, a mobile's
// eleven), the DDD column filled or not: the list prints the area code once.
TEST_F(EmpresasRelatorio, APhoneStoredWithItsAreaCodePrintsItOnce)
{
    const qint64 alfa = empresa("0001", "ALFA", "3", "11222333000181");
    const qint64 beta = empresa("0002", "BETA", "3", "11444555000156");
    // The area code is in both columns: 1131415926 is 11 followed by the eight digits of the
    // number, so the leading 11 has to be dropped.
    executa(QStringLiteral("update GE_EMPRESAS set DDD = '11', TELEFONE = '1131415926' where ID = :ID"), {{"ID", alfa}});
    // Here the area code exists only inside the number: 21987654321 splits into 21 and the nine
    // digits of a mobile.
    executa(QStringLiteral("update GE_EMPRESAS set DDD = null, TELEFONE = '21987654321' where ID = :ID"), {{"ID", beta}});
    auto* l = lista();
    const QString texto = pdf(l, QStringLiteral("telefones"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("TELEFONE: (11) 3141-5926"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TELEFONE: (21) 98765-4321"))) << texto.toStdString();
    // These digits would appear together if the stored number were printed whole after the area
    // code.
    EXPECT_FALSE(texto.contains(QStringLiteral("113141"))) << texto.toStdString();
    testsupport::GuardaCopia(testDatabase().folder() + QStringLiteral("/telefones.pdf"), QStringLiteral("comp/telefones.pdf"));
}

}  // namespace
