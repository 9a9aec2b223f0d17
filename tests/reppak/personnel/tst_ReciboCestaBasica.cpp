// The basic food basket receipt, opened by its registered name on the sample month of
// support/MovimentoExemplo.h with a basket event of 85,50 for Ana: the group dialog and the value
// edit, who is printed with which value, the copies, and the choice the user sees afterwards.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "personnel/UnitRelatorioReciboCestaBasica.h"

using namespace testsupport;
using namespace testsupport::exemplo;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class ReciboCestaBasica : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        insereLinhaExemplo(db(), ids, {Pessoa::Ana, Mensal, Centro::Producao, 1200, SemValor, reais(8550), SemValor});
        insereLinhaExemplo(db(), ids, {Pessoa::Carla, Mensal, Centro::Producao, 1200, SemValor, reais(50), SemValor});
        executa("INSERT INTO FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) VALUES (15, '00015', 'SALARIO')");
        executa("INSERT INTO FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) VALUES (12, '00012', 'CESTA')");
        executa("INSERT INTO FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) VALUES (12, :E)", {{"E", ids.eventos.at(1200)}});
    }
    // The group dialog with these codes ticked (none: Cancel).
    void grupos(TFrmRelatorioReciboCestaBasica* f, const QStringList& codigos, bool ok = true)
    {
        comModal([&] { f->ComboEditSelecaoGruposEventos->clickButton(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                     if (!d)
                         return;
                     for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                         d->grdSelecao->item(i, 0)->setCheckState(codigos.contains(d->grdSelecao->item(i, 0)->text().trimmed())
                                                                       ? Qt::Checked
                                                                       : Qt::Unchecked);
                     QTest::keyClick(ok ? d->bbtnOk : d->bbtnCancela, Qt::Key_Space);
                 });
    }
    Ids ids;
};

TEST_F(ReciboCestaBasica, TheGroupsFixTheValueAndACompanyChangeDropsThem)
{
    auto* f = abre<TFrmRelatorioReciboCestaBasica>(QStringLiteral("TFrmRelatorioReciboCestaBasica"));
    ASSERT_NE(f, nullptr);
    // no company yet
    f->ComboEditSelecaoGruposEventos->clickButton();
    EXPECT_EQ(ultimaMensagem(), u("Selecione uma empresa válida."));
    escolheEmpresa(f, QDate(2010, 3, 31));
    digita(f->CurEditValorCestaBasica, QStringLiteral("90,00"));
    grupos(f, {QStringLiteral("00012"), QStringLiteral("00015")});
    EXPECT_EQ(f->ComboEditSelecaoGruposEventos->text(), QStringLiteral("2 Grupos Eventos selecionados"));
    EXPECT_FALSE(f->CurEditValorCestaBasica->isEnabled());
    EXPECT_TRUE(f->CurEditValorCestaBasica->value().isZero());
    // cancel keeps them
    grupos(f, {}, false);
    EXPECT_EQ(f->GruposEventosClientDataSet.size(), 2u);
    grupos(f, {QStringLiteral("00012")});
    EXPECT_EQ(f->ComboEditSelecaoGruposEventos->text(), QStringLiteral("1 Grupo Evento selecionado"));
    grupos(f, {});
    EXPECT_TRUE(f->ComboEditSelecaoGruposEventos->text().isEmpty());
    EXPECT_TRUE(f->CurEditValorCestaBasica->isEnabled());
    // a blank typed in the box opens the dialog too
    comModal(
        [&] {
            f->ComboEditSelecaoGruposEventos->setFocus();
            QTest::keyClick(f->ComboEditSelecaoGruposEventos, Qt::Key_Space);
        },
        [&](QWidget* w) {
            auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
            if (!d)
                return;
            d->grdSelecao->item(0, 0)->setCheckState(Qt::Checked);
            QTest::keyClick(d->bbtnOk, Qt::Key_Space);
        });
    EXPECT_EQ(f->ComboEditSelecaoGruposEventos->text(), QStringLiteral("1 Grupo Evento selecionado"));
    escolheEmpresa(f, QDate(2010, 3, 31));
    EXPECT_TRUE(f->GruposEventosClientDataSet.empty());
    EXPECT_TRUE(f->CurEditValorCestaBasica->isEnabled());
}

TEST_F(ReciboCestaBasica, TheGroupsPrintThoseWithABasketInTheMonthWithTheirValueInWords)
{
    auto* f = abreNaEmpresa<TFrmRelatorioReciboCestaBasica>("TFrmRelatorioReciboCestaBasica", QDate(2010, 3, 31));
    ASSERT_NE(f, nullptr);
    pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")});
    // a value enabled at 0
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_TRUE(ultimaMensagem().contains(u("Valor Cesta Básica."))) << qPrintable(ultimaMensagem());
    grupos(f, {QStringLiteral("00012"), QStringLiteral("00015")});
    // the condition handed to the template, the groups in the list's order
    const qint64 id = TModelosRelatorio::Importa(QStringLiteral("TFrmRelatorioReciboCestaBasica"), QStringLiteral("Sql"),
                                                 QByteArrayLiteral(R"({"name": "Sql", "pages": [{"name": "Page1", "bands": [
        {"type": "reportTitle", "name": "Titulo", "height": 6, "objects": [
            {"name": "MemoSql", "rect": [0, 0, 190, 5], "text": "SQL <[sql]>"}]}]}]})"));
    f->Modelos->Carrega(QStringLiteral("TFrmRelatorioReciboCestaBasica"));
    ASSERT_TRUE(f->Modelos->odTreeComboBoxReports->SelecionaId(id));
    EXPECT_TRUE(imprime(f).contains(QStringLiteral("SQL < WHERE id_grupo in ( 12 , 15)>")));
    // Ana's 85,50 and Carla's 0,50; Bruno has none; three copies in a row
    f->Modelos->Carrega(QStringLiteral("TFrmRelatorioReciboCestaBasica"));
    f->Modelos->odTreeComboBoxReports->setCurrentIndex(0);
    QTest::keyClick(f->edtQtdVias, '3');
    mensagens().limpar();
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(QStringLiteral("R$ 85,50 (oitenta e cinco reais e cinquenta centavos)")), 3) << qPrintable(texto);
    EXPECT_EQ(texto.count(QStringLiteral("R$ 0,50 (cinquenta centavos)")), 3) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO"))) << qPrintable(texto);
    EXPECT_LT(texto.indexOf(QStringLiteral("85,50")), texto.indexOf(QStringLiteral("0,50 (")));
    // the choice the user made stays
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 3u);
    QFile::copy(pdf(), pasta.filePath(QStringLiteral("cesta.pdf")));
    f->grab().save(pasta.filePath(QStringLiteral("TFrmRelatorioReciboCestaBasica.png")));

    // a typed value: nobody left out (Bruno, dismissed in the month, when asked), no condition
    grupos(f, {});
    alterna(f->checkImprimeDemitido);
    digita(f->CurEditValorCestaBasica, QStringLiteral("90,00"));
    QTest::keyClick(f->edtQtdVias, '1');
    const QString digitado = imprime(f).simplified();
    EXPECT_EQ(digitado.count(QStringLiteral("R$ 90,00 (noventa reais)")), 3) << qPrintable(digitado);
}

// The receipt names the company by its full name with its number in the CNPJ's mask, and the date
// in words after the city, as the other documents write it.
TEST_F(ReciboCestaBasica, TheReceiptNamesTheCompanyInFullWithItsMaskedNumberAndTheDateInWords)
{
    executa("UPDATE GE_EMPRESAS SET NOME_RED = 'EXEMPLO', TIPO_DOC = '3', NUM_DOC = '12345678000195',"
            " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E",
            {{"E", ids.empresa}});
    // the worker signs with his CPF and work book
    executa("UPDATE GE_PESSOAS SET DOCUMENTO = '12345678909', NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012',"
            " UF_CARTEIRA = 'SP' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.pessoas.at(Pessoa::Ana)}});
    auto* f = abreNaEmpresa<TFrmRelatorioReciboCestaBasica>("TFrmRelatorioReciboCestaBasica", QDate(2010, 3, 31));
    ASSERT_NE(f, nullptr);
    pessoas(f, {QStringLiteral("00001")});
    // the receipt's date as the clerk types it, under its label
    EXPECT_EQ(f->lblDtRef->text(), u("Data da Emissão"));
    digita(f->dtRef, QStringLiteral("30/03/2010"));
    digita(f->CurEditValorCestaBasica, QStringLiteral("90,00"));
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    for (const char* t : {"Recebi de EMPRESA EXEMPLO LTDA, inscrita no CNPJ sob o nº 12.345.678/0001-95, a importância de R$ 90,00",
                          "SÃO PAULO, 30 de março de 2010", "CPF 123.456.789-09 CTPS 1234567/00012-SP"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("12345678000195"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(QStringLiteral("PAULO, 31/03/2010"))) << qPrintable(texto);
}

}  // namespace
