// The selection base of the reports: a form on it opened by its registered name chooses company,
// kinds, cost centres and persons over the sample month; its statement pieces bind every value.
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "registry/ClassRegistry.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/FormNaTela.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace testsupport;
namespace ex = testsupport::exemplo;

#define FOLHA_PACKAGE "tst_basepak_forms"

// A report form as the reports derive it: the base's choice, kept when OK is pressed.
class TfrmSelecaoTeste : public TfrmPadraoSelecaoEmpFilaCCFunc {
public:
    explicit TfrmSelecaoTeste(QWidget* parent = nullptr) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
    {
        setWindowTitle(QStringLiteral("Seleção de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Seleção de teste"));
    }
    void bbtnOkRelClick() override
    {
        TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
        ++oks;
    }
    int oks = 0;
};
FOLHA_REGISTRA_CLASSE(TfrmSelecaoTeste, "Seleção de teste", Relatorios);

namespace {

class SelecaoTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
    }

    TfrmSelecaoTeste* abreNoMes()
    {
        auto* f = dynamic_cast<TfrmSelecaoTeste*>(abre<TfrmPadraoSelecaoEmpFilaCCFunc>(QStringLiteral("TfrmSelecaoTeste")));
        EXPECT_NE(f, nullptr);
        f->dtRef->setDate(ex::referencia());
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        return f;
    }

    // Ticks or unticks a box as the clerk does: focus and Space.
    static void alterna(QWidget* caixa)
    {
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Space);
    }

    // F2 on a selection edit; the codes the dialog lists, ticking those of marcar.
    QStringList dialogo(vcl::ComboEdit* edit, const QStringList& marcar)
    {
        QStringList listados;
        comModal([&] { QTest::keyClick(edit, Qt::Key_F2); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                         listados << d->grdSelecao->item(i, 0)->text().trimmed();
                     d->Marca(marcar);
                     QTest::keyClick(d->bbtnOk, Qt::Key_Space);
                 });
        return listados;
    }

    int movimentos(const TSQLCondicoes& c)
    {
        vcl::Transaction t(db());
        vcl::Query q(t, QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO")
                            + (c.vazia() ? QString() : QStringLiteral(" WHERE ") + c.texto()));
        c.aplica(q);
        q.open();
        q.next();
        return q.value(0).toInt();
    }

    ex::Ids ids;
};

TEST_F(SelecaoTest, aReportFormChoosesKindsCostCentresAndPersonsOfTheMovement)
{
    TfrmSelecaoTeste* f = abreNoMes();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 1u);
    EXPECT_EQ(f->EmpresasClientDataSet.front().value("NOME_EMPRESA").toString(), "EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(f->get_Empresa(), ids.empresa);
    // the advance instead of the monthly payroll
    alterna(f->cbMensal);
    alterna(f->cbAdiantamento);
    EXPECT_EQ(f->TiposPgto(), QList<qint64>{1089});

    EXPECT_EQ(dialogo(f->ComboEditSelecaoCentroCusto, {QStringLiteral("0020000001")}),
              (QStringList{"0010000001", "0020000001"}));
    ASSERT_EQ(f->tabCCusto.size(), 1u);
    EXPECT_EQ(f->tabCCusto.front().value("ID").toLongLong(), ids.centros.at(ex::Centro::Administracao));
    // the persons of the advance in that cost centre
    EXPECT_EQ(dialogo(f->ComboEditSelecaoFuncionario, {QStringLiteral("00002")}), (QStringList{"00001", "00002"}));
    ASSERT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    EXPECT_EQ(f->FuncionariosClientDataSet.front().value("ID_FUNCIONARIO").toLongLong(), ids.pessoas.at(ex::Pessoa::Bruno));
    EXPECT_EQ(f->ComboEditSelecaoFuncionario->text(), "00002");

    testsupport::GuardaImagem(f, QStringLiteral("fpas/selecao-base.png"));
    teclaOk(f);
    EXPECT_EQ(f->oks, 1);
    EXPECT_TRUE(semMensagens());
}

// The dialogs hand the chosen companies and cost centres to their procedures through the
// transaction's lists: ten thousand more of each (far over 32,000 characters joined) list the
// same rows.
TEST_F(SelecaoTest, theDialogsListTheSameRowsForAChoiceOfAnySize)
{
    TfrmSelecaoTeste* f = abreNoMes();
    ASSERT_NE(f, nullptr);
    const QStringList centros{"", "0010000001", "0020000001"};
    EXPECT_EQ(dialogo(f->ComboEditSelecaoCentroCusto, {QString(), QStringLiteral("0020000001")}), centros);
    ASSERT_EQ(f->tabCCusto.size(), 2u);
    // the persons without cost centre and those of the administration
    const QStringList pessoas{"00001", "00002", "00004", "00005"};
    EXPECT_EQ(dialogo(f->ComboEditSelecaoFuncionario, {}), pessoas);

    for (qint64 id = 1000000; id < 1010000; ++id) {
        f->EmpresasClientDataSet.push_back({{QStringLiteral("ID_EMPRESA"), id}});
        f->tabCCusto.push_back({{QStringLiteral("ID_EMPRESA"), id}, {QStringLiteral("ID"), id}});
    }
    EXPECT_EQ(dialogo(f->ComboEditSelecaoFuncionario, {}), pessoas);
    f->tabCCusto.resize(2);
    EXPECT_EQ(dialogo(f->ComboEditSelecaoCentroCusto, {QString(), QStringLiteral("0020000001")}), centros);
    EXPECT_TRUE(semMensagens());
}

TEST_F(SelecaoTest, theKindsAndTheComplementAreConditionsWithTheirValuesBound)
{
    TfrmSelecaoTeste* f = abreNoMes();
    ASSERT_NE(f, nullptr);
    // the sample month holds 3 advances, 5 monthly movements and one 13th salary
    const struct {
        std::vector<vcl::DBCheckBox*> marcar;
        const char* lista;
        int movimentos;
    } casos[] = {
        {{}, "1090|", 5},
        {{f->cbMensal, f->cbAdiantamento}, "1089|", 3},
        {{f->cbMensal, f->cb13Sal}, "1090|1089|1093|", 9},
        {{f->cbAdiantamento, f->cbMensal, f->cb13Sal}, nullptr, 9},
    };
    for (const auto& c : casos) {
        for (vcl::DBCheckBox* caixa : c.marcar)
            alterna(caixa);
        const TSQLCondicoes t = f->SQL_TipoPgto();
        if (c.lista) {
            EXPECT_EQ(t.parametros().value("TIPOS_PGTO").toString(), c.lista);
            for (const char* id : {"1089", "1090", "1093"})
                EXPECT_FALSE(t.texto().contains(QLatin1String(id))) << t.texto().toStdString();
        } else {
            EXPECT_TRUE(t.vazia());
        }
        EXPECT_EQ(movimentos(t), c.movimentos) << (c.lista ? c.lista : "none");
    }
    EXPECT_EQ(f->set_SQL_Complemento().parametros().value("COMPLEMENTO").toString(), "N");
    EXPECT_EQ(movimentos(f->set_SQL_Complemento()), 9);
    alterna(f->cbComplemento);
    EXPECT_EQ(movimentos(TSQLCondicoes(f->set_SQL_Complemento()).e(f->SQL_TipoPgto())), 0);
    EXPECT_FALSE(f->set_SQL_Complemento().texto().contains(u'\''));
    EXPECT_EQ(f->SQL_Aux(QString(), QStringLiteral("A.ID"), QStringLiteral(", ")), "A.ID");
    EXPECT_EQ(f->SQL_Aux(QStringLiteral("A.ID"), QStringLiteral("B.ID"), QStringLiteral(", ")), "A.ID, B.ID");
}

TEST_F(SelecaoTest, thePeriodOfAKindAndSequenceInTheMonth)
{
    const struct {
        qint64 tipo;
        int sequencia;
        QDate data, inicio, fim;
    } casos[] = {
        {1092, 1, QDate(2009, 2, 10), QDate(2009, 2, 1), QDate(2009, 2, 15)},
        {1092, 2, QDate(2009, 2, 10), QDate(2009, 2, 16), QDate(2009, 2, 28)},
        {1091, 5, QDate(2010, 3, 1), QDate(2010, 3, 29), QDate(2010, 3, 31)},
        {1091, 1, QDate(2010, 8, 20), QDate(2010, 8, 1), QDate(2010, 8, 1)},
        {1091, 6, QDate(2010, 3, 1), QDate(), QDate()},
        {1090, 1, QDate(2008, 2, 20), QDate(2008, 2, 1), QDate(2008, 2, 29)},
        {1093, 2, QDate(2010, 12, 5), QDate(2010, 12, 1), QDate(2010, 12, 31)},
    };
    for (const auto& c : casos) {
        const TPeriodoIniFin p = SelecionaPeriodo(ids.empresa, c.sequencia, c.tipo, c.data);
        EXPECT_EQ(p.Inicio, c.inicio) << c.tipo << " " << c.sequencia;
        EXPECT_EQ(p.Fim, c.fim) << c.tipo << " " << c.sequencia;
    }
}

TEST_F(SelecaoTest, aCompanyListChoosesItsCompanies)
{
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA"));
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :B)", {{"B", outra}});
    TfrmSelecaoTeste* f = abreNoMes();
    ASSERT_NE(f, nullptr);
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    ASSERT_TRUE(f->rbSelecaoFila->isChecked());
    // the list is the tree's one node: Down on the closed tree chooses it
    f->odTreeComboBoxEmpresasFilas->setFocus();
    QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
    ASSERT_TRUE(f->odTreeComboBoxEmpresasFilas->filaEscolhida());
    QStringList codigos;
    for (const QVariantMap& e : f->EmpresasClientDataSet)
        codigos << e.value("COD_EMPRESA").toString();
    EXPECT_EQ(codigos, (QStringList{"0001", "0002"}));
    // a list has no code of its own: its number stands in the code edit
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText().trimmed(), "0001");
}

}  // namespace
