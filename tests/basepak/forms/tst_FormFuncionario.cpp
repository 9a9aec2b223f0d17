// A form of one insured person gets the person from whoever opens it: the employee list hands the
// context over; the host, opening the form by its name, lets the user pick a person of the current
// company; shown with nobody, the form says so and closes.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QTest>
#include <QPushButton>

#include "core/GlobalDataModule.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitFormPadrao.h"
#include "lookups/UnitDlgConsulta.h"
#include "controls/MaskEdit.h"

using namespace testsupport;

namespace {

// The shape of every sub-record form: a base form that takes a person and checks it on show.
class TfrmDeUmFuncionario : public TFormPadrao, public TComFuncionario {
public:
    using TFormPadrao::TFormPadrao;
    int mostrado = 0;

protected:
    void FormShow() override
    {
        if (ExigeFuncionario(this))
            ++mostrado;
    }
};

class FormFuncionarioTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("PADARIA PAO QUENTE"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("PADARIA PAO QUENTE"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00012");
        n.nomeRed = QStringLiteral("JOANA PRADO");
        n.admissao = QDate(2023, 2, 1);
        joana = insereFuncionario(db(), n);
        // the same code in another company must not be offered
        NovoFuncionario outro = n;
        outro.idEmpresa = insereEmpresa(db(), QStringLiteral("0002"));
        outro.nomeRed = QStringLiteral("OUTRA PESSOA");
        insereFuncionario(db(), outro);
    }

    qint64 empresa = -1;
    qint64 joana = -1;
};

TEST_F(FormFuncionarioTest, theContextLoadedByIdCarriesWhatTheFormsShow)
{
    const TContextoFuncionario c = CarregaContextoFuncionario(GlobalDataModule.IBGeral, joana);
    ASSERT_TRUE(c.Vinculado());
    EXPECT_EQ(c.IDFuncSADE, joana);
    EXPECT_GT(c.IDPessoas, 0);
    EXPECT_EQ(c.IDEmpresa, empresa);
    EXPECT_EQ(c.Codigo, "00012");
    EXPECT_EQ(c.NomeRed, "JOANA PRADO");
    EXPECT_EQ(c.DataAdmissao, QDate(2023, 2, 1));
    EXPECT_EQ(c.Tipo, "F");
    EXPECT_EQ(c.TipoSADE, "0");
    EXPECT_FALSE(CarregaContextoFuncionario(GlobalDataModule.IBGeral, 987654).Vinculado());
}

TEST_F(FormFuncionarioTest, aFormHandedAPersonShowsIt)
{
    TfrmDeUmFuncionario form;
    EXPECT_TRUE(EntregaContextoFuncionario(&form, CarregaContextoFuncionario(GlobalDataModule.IBGeral, joana)));
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.mostrado, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(semMensagens());
    // a form that works on no person takes none
    TFormPadrao outro;
    EXPECT_FALSE(EntregaContextoFuncionario(&outro, form.ContextoFuncionario()));
}

TEST_F(FormFuncionarioTest, aFormShownWithoutAPersonRefusesAndCloses)
{
    TfrmDeUmFuncionario form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.mostrado, 0);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Código do funcionário/SADE não vinculado corretamente !")});
    EXPECT_FALSE(form.isVisible());
    // modal, it returns instead of waiting for a window nobody sees
    mensagens().limpar();
    EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST_F(FormFuncionarioTest, openedByNameTheUserPicksAPersonOfTheCurrentCompany)
{
    TfrmDeUmFuncionario form;
    bool entregue = false;
    comModal([&] { entregue = PedeFuncionarioParaFormulario(&form); },
             [&](QWidget* w) {
                 auto* dlg = qobject_cast<TfrmDlgConsulta*>(w);
                 ASSERT_NE(dlg, nullptr);
                 EXPECT_EQ(dlg->tab.recordCount(), 1);  // the current company's persons only
                 QTest::keyClicks(dlg->edtProcura, QStringLiteral("0001"));
                 EXPECT_EQ(dlg->tab.recordCount(), 1);
                 QTest::keyClick(dlg->edtProcura, Qt::Key_Return);
             });
    EXPECT_TRUE(entregue);
    EXPECT_EQ(form.ContextoFuncionario().IDFuncSADE, joana);
    EXPECT_EQ(form.ContextoFuncionario().NomeRed, "JOANA PRADO");
    // a form that already has its person is not asked again
    EXPECT_TRUE(PedeFuncionarioParaFormulario(&form));
}

TEST_F(FormFuncionarioTest, pickingNobodyLeavesTheFormToRefuse)
{
    TfrmDeUmFuncionario form;
    bool entregue = true;
    comModal([&] { entregue = PedeFuncionarioParaFormulario(&form); },
             [&](QWidget* w) { qobject_cast<TfrmDlgConsulta*>(w)->bbtnCancela->click(); });
    EXPECT_FALSE(entregue);
    EXPECT_FALSE(form.ContextoFuncionario().Vinculado());
}

}  // namespace
