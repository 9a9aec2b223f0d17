// The employee selection: a company's active insured persons on the left, the picked ones on the
// right, moved one by one, all at once, by a range of codes or by swapping; OK hands the picked
// rows over in the selection file, and only when there are any.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioSelecao.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Each test starts from the same persons in a fresh SetUp, opens the form with abreSelecao, drives
// it through its edits, buttons or click handlers, and compares the two record sets, tab on the
// left and tabSelecao on the right, as lists built by linhas. The selection file lies outside the
// form, so it is removed both before and after a test; otherwise the checks on its presence would
// depend on the test that ran before.
class FuncionarioSelecaoTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        QFile::remove(ArquivoFuncionariosSelecionados());
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        funcionario(QStringLiteral("00010"), QStringLiteral("ANA"));
        funcionario(QStringLiteral("00012"), QStringLiteral("BETO"));
        // The same code as BETO, but another kind. Two persons sharing 00012 show whether a move
        // goes by code alone or by code and kind.
        funcionario(QStringLiteral("00012"), QStringLiteral("CAIO SOCIO"), QStringLiteral("1"));
        funcionario(QStringLiteral("00013"), QStringLiteral("DORA ESTAGIO"), QStringLiteral("4"));
        const qint64 demitido = funcionario(QStringLiteral("00014"), QStringLiteral("EDU"));
        // With a termination date EDU is no longer active, so 00014 must not turn up in any
        // expected list.
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-01-31' WHERE ID = :F", {{"F", demitido}});
        NovoFuncionario outra;
        outra.idEmpresa = insereEmpresa(db(), QStringLiteral("0002"));
        // 00011 lies between two codes of the tested company, so a list that ignored the company
        // would show it in the middle.
        outra.codigo = QStringLiteral("00011");
        insereFuncionario(db(), outra);
    }
    void TearDown() override
    {
        QFile::remove(ArquivoFuncionariosSelecionados());
        FormTest::TearDown();
    }

    // The default kind "0" gives a row marked FUNC in the form; the kinds "1" and "4" used in
    // SetUp both give SADE.
    qint64 funcionario(const QString& codigo, const QString& nome, const QString& tipoSade = QStringLiteral("0"))
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = codigo;
        n.nomeRed = nome;
        n.tipoSade = tipoSade;
        return insereFuncionario(db(), n);
    }

    // Opened as the bulk fixed-event form opens it: the company given before it shows.
    std::unique_ptr<TfrmFuncionarioSelecao> abreSelecao()
    {
        auto f = std::make_unique<TfrmFuncionarioSelecao>();
        f->IDEmpresa = empresa;
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Joins code and kind into one string per row, such as "00012SADE", in the order of the record
    // set. It moves the cursor to the end, so a test that next acts on the current row has to
    // position it again.
    static QStringList linhas(vcl::RecordSet& rs)
    {
        QStringList l;
        for (rs.first(); !rs.eof(); rs.next())
            l << rs.fieldByName("CODIGO").asString() + rs.fieldByName("TIPO").asString();
        return l;
    }

    // Moves whichever way the form is currently set: into the selection at first, out of it once
    // rbtnExcluir has been clicked.
    static void faixa(TfrmFuncionarioSelecao* f, const QString& de, const QString& ate)
    {
        f->edtInicial->setText(de);
        f->edtFinal->setText(ate);
        f->btnGerarClick();
    }

    qint64 empresa = -1;
};

TEST_F(FuncionarioSelecaoTest, offersTheCompanysActivePersonsByCodeAndKind)
{
    auto f = abreSelecao();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleção de Funcionários"));
    EXPECT_EQ(linhas(f->tab), (QStringList{"00010FUNC", "00012FUNC", "00012SADE", "00013SADE"}));
    EXPECT_EQ(f->lblTotal->text(), "4");
    EXPECT_EQ(f->lblTotalSelecao->text(), "0");
    EXPECT_EQ(f->stbCadastro->currentMessage(), QStringLiteral("Modo: Seleção"));
    testsupport::GuardaImagem(f, QStringLiteral("emplist-selecao.png"));
}

TEST_F(FuncionarioSelecaoTest, aRangeUnderAllKindsMovesBothPersonsOfTheCode)
{
    auto f = abreSelecao();
    faixa(f.get(), QStringLiteral("00012"), QStringLiteral("00012"));
    EXPECT_EQ(linhas(f->tabSelecao), (QStringList{"00012FUNC", "00012SADE"}));
    EXPECT_EQ(linhas(f->tab), (QStringList{"00010FUNC", "00013SADE"}));
    EXPECT_TRUE(f->edtInicial->text().isEmpty());
    // the same range back out of the selection
    f->rbtnExcluir->click();
    // Codes may be typed without their leading zeros: 12 to 20 takes in 00012, the only code in
    // the selection. The codes up to 20 that match nothing must not raise a message.
    faixa(f.get(), QStringLiteral("12"), QStringLiteral("20"));
    EXPECT_TRUE(f->tabSelecao.isEmpty());
    EXPECT_TRUE(semMensagens());  // codes nobody has are skipped
}

TEST_F(FuncionarioSelecaoTest, underEmployeeOnlyTheEmployeeIsOfferedAndMoved)
{
    auto f = abreSelecao();
    // Fills the selection with all four persons first, so that the change of kind has something to
    // empty.
    f->btnDir_TodosClick();
    f->cmbTipo->setCurrentIndex(1);  // "Funcionário": the selection is emptied
    EXPECT_TRUE(f->tabSelecao.isEmpty());
    EXPECT_EQ(linhas(f->tab), (QStringList{"00010FUNC", "00012FUNC"}));
    faixa(f.get(), QStringLiteral("00012"), QStringLiteral("00012"));
    // CAIO has the code 00012 too, but under this kind he is not offered, so the range must leave
    // him out.
    EXPECT_EQ(linhas(f->tabSelecao), QStringList{"00012FUNC"});
}

TEST_F(FuncionarioSelecaoTest, aRangeEndingBelowItsStartMovesNothing)
{
    auto f = abreSelecao();
    struct Caso {
        QString de, ate, mensagem;
        QLineEdit* foco;
    };
    // Each case names the edit that must get the focus, the one holding the offending value. A
    // single space counts as no value, just like an empty edit.
    for (const Caso& c : {Caso{"12", "10", QStringLiteral("Valor final não pode ser menor do que o inicial !"), f->edtFinal},
                          Caso{"", "10", QStringLiteral("Informar um valor válido !"), f->edtInicial},
                          Caso{"10", " ", QStringLiteral("Informar um valor válido !"), f->edtFinal}}) {
        // One form serves all the cases and the messages are compared as a whole list, so those of
        // the previous case have to go first.
        mensagens().limpar();
        f->edtInicial->setText(c.de);
        f->edtFinal->setText(c.ate);
        f->btnGerarClick();
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << c.de.toStdString();
        EXPECT_TRUE(f->tabSelecao.isEmpty());
        EXPECT_TRUE(c.foco->hasFocus());
    }
}

TEST_F(FuncionarioSelecaoTest, chosenRowsMoveAndComeBack)
{
    auto f = abreSelecao();
    f->grdFuncionarios->setFocus();
    f->grdFuncionarios->selectRow(0);
    f->tab.moveTo(0);
    emit f->grdFuncionarios->doubleClicked(f->grdFuncionarios->model()->index(0, 0));
    EXPECT_EQ(linhas(f->tabSelecao), QStringList{"00010FUNC"});
    // two rows chosen at once
    f->tab.moveTo(0);
    // After the first move the left side holds 00012FUNC, 00012SADE and 00013SADE. Row 2 is added
    // to the current row 0, so the first and the last go over and 00012SADE stays behind.
    f->grdFuncionarios->selectionModel()->select(f->grdFuncionarios->model()->index(2, 0),
                                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f->btnDir_UmClick();
    EXPECT_EQ(linhas(f->tabSelecao), (QStringList{"00010FUNC", "00012FUNC", "00013SADE"}));
    EXPECT_EQ(f->lblTotalSelecao->text(), "3");
    f->btnEsq_TodosClick();
    EXPECT_EQ(f->tab.recordCount(), 4);
    EXPECT_TRUE(f->tabSelecao.isEmpty());
}

TEST_F(FuncionarioSelecaoTest, swappingAnEmptySelectionMovesEveryRow)
{
    auto f = abreSelecao();
    f->btnInverterClick();
    EXPECT_TRUE(f->tab.isEmpty());
    EXPECT_EQ(linhas(f->tabSelecao), (QStringList{"00010FUNC", "00012FUNC", "00012SADE", "00013SADE"}));
    // linhas has left the cursor at the end. Without going back to the first row, the single move
    // would not return 00010FUNC, which the swap below expects to find alone on the left.
    f->tabSelecao.first();
    f->btnEsq_UmClick();
    f->btnInverterClick();
    EXPECT_EQ(linhas(f->tab), (QStringList{"00012FUNC", "00012SADE", "00013SADE"}));
    EXPECT_EQ(linhas(f->tabSelecao), QStringList{"00010FUNC"});
}

TEST_F(FuncionarioSelecaoTest, okHandsThePickedRowsOverAndAnEmptySelectionLeavesNoFile)
{
    auto f = abreSelecao();
    // A file left from an earlier selection. OK with nothing picked still confirms the form but
    // must delete this file, or its reader would take the old rows for the new choice.
    QFile antigo(ArquivoFuncionariosSelecionados());
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("velho");
    antigo.close();
    teclaOk(f.get());
    EXPECT_TRUE(f->bSelecaoConfirmada);
    EXPECT_FALSE(QFile::exists(ArquivoFuncionariosSelecionados()));

    auto g = abreSelecao();
    faixa(g.get(), QStringLiteral("10"), QStringLiteral("10"));
    teclaOk(g.get());
    ASSERT_TRUE(QFile::exists(ArquivoFuncionariosSelecionados()));
    // Read back into a separate record set, so the check rests on what the file holds and not on
    // the rows still in the form.
    vcl::RecordSet lido;
    lido.loadFromFile(ArquivoFuncionariosSelecionados());
    EXPECT_EQ(linhas(lido), QStringList{"00010FUNC"});
    EXPECT_EQ(lido.fieldByName("NOME").asString(), "ANA");

    auto h = abreSelecao();
    // Rows are picked before cancelling, so the flag is seen to depend on OK and not on whether
    // the selection has rows.
    h->btnDir_TodosClick();
    h->bbtnCancelaClick();
    EXPECT_FALSE(h->bSelecaoConfirmada);
}

}  // namespace
