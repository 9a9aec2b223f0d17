// The time-card labels over the selection, opened by their registered name over the registry of
// support/ExperienciaExemplo.h: the options handed to the template and what the default labels
// print, the company's or the cost centre's address, the hours or the cost centre's name.
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "personnel/UnitRelatorioEtiquetaCartaoPonto.h"

using namespace testsupport;

namespace {

// Decodes a literal as UTF-8 so that accented texts such as "Cartão" compare equal to the form's
// own.
QString u(const char* t) { return QString::fromUtf8(t); }

// Adds to the experience sample what a label can show at its choice, with different texts for the
// company and the cost centre, so that the test can tell which one was printed.
class EtiquetaCartaoPonto : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
        // The four times become the label's last line, "08:00 - 12:00 / 13:00 - 17:00". The
        // schedule is tied to the company in the next statement, not to a person.
        executa("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
                " VALUES (801, '0801', 'COMERCIAL', '08:00', '12:00', '13:00', '17:00', '1')");
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_HORTRAB = 801 WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
        // The company's own address is RUA DAS FLORES, so this one on a label proves that the cost
        // centre's was taken.
        executa("UPDATE FP_CENTRO_CUSTO SET ENDERECO = 'RUA DA FABRICA' WHERE ID = :C",
                {{"C", ids.centros.at(experiencia::Centro::Producao)}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET CARTAO_PONTO = '000123' WHERE ID = :F",
                {{"F", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    }
    experiencia::Ids ids;
};

TEST_F(EtiquetaCartaoPonto, TheLabelsHandTheirOptionsAndPrintTheAddressAndLastLineChosen)
{
    // Any day of the month will do: 10/09/2006 prints as "Mês: 09/2006".
    auto* f = abreNaEmpresa<TfrmRelatorioEtiquetaCartaoPonto>("TfrmRelatorioEtiquetaCartaoPonto", QDate(2006, 9, 10));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Cartão de Ponto"));
    EXPECT_TRUE(f->cbSeparaCCusto->isHidden());
    // EXPECT_NE on two truth values asks that they differ: the caption "Ordem", in either
    // spelling, must be showing and every other label of the panel hidden.
    for (QLabel* l : f->pnlOrdem->findChildren<QLabel*>())
        EXPECT_NE(l->isHidden(), l->text() == QStringLiteral("Ordem :") || l->text() == QStringLiteral("Ordem   :")) << qPrintable(l->text());
    pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002")});

    // the default: one column, the company's address and the hours
    QString t = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(t.contains(QStringLiteral("00001 - ANA SOUZA"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(u("Cartão: 000123 Mês: 09/2006"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DAS FLORES, 100"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("08:00 - 12:00 / 13:00 - 17:00"))) << qPrintable(t);
    // the cost centre's address and name
    escolhe(f->comboEndereco, QStringLiteral("Centro de Custo"));
    escolhe(f->comboUltimaLinha, QStringLiteral("Nome do Centro de Custo"));
    escolhe(f->edtNumeroCarreiras, QStringLiteral("2 - Carreiras"));
    // Printed again from the same open form, so the new choices have to take effect without
    // reopening it.
    t = imprime(f).simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DA FABRICA"))) << qPrintable(t);
    EXPECT_TRUE(t.contains(QStringLiteral("PRODUCAO"))) << qPrintable(t);
    // The last line holds either the hours or the cost centre's name, so choosing the name must
    // drop the hours.
    EXPECT_FALSE(t.contains(QStringLiteral("08:00 - 12:00"))) << qPrintable(t);
    QFile::copy(pdf(), pasta.filePath(QStringLiteral("cartoes.pdf")));
    f->grab().save(pasta.filePath(QStringLiteral("TfrmRelatorioEtiquetaCartaoPonto.png")));

    // the options as the template reads them: the month's last day
    const qint64 id = TModelosRelatorio::Importa(QStringLiteral("TfrmRelatorioEtiquetaCartaoPonto"), QStringLiteral("Opcoes"),
                                                 QByteArrayLiteral(R"({"name": "Opcoes", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoOpcoes", "rect": [0, 0, 190, 5],
             "text": "OPCOES <[DataIni]|[NumeroCarreiras]|[UltimaLinha]|[Endereco]>"}]}]}]})"));
    // The list of templates is loaded again so that the one just imported can be selected by its
    // id.
    f->Modelos->Carrega(QStringLiteral("TfrmRelatorioEtiquetaCartaoPonto"));
    ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    escolhe(f->edtNumeroCarreiras, QStringLiteral("4 - Carreiras"));
    t = imprime(f);
    // 10/09/2006 has become the last day of its month, 30/09/2006, and 4 is the number of columns
    // chosen last. The two 1s come from the cost-centre choices made for the second print, which
    // the form still holds.
    EXPECT_TRUE(t.contains(QStringLiteral("OPCOES <30/09/2006|4|1|1>"))) << qPrintable(t);
}

}  // namespace
