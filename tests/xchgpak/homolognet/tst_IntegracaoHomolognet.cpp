// The Homolognet selection: a clerk opens it by name, chooses a company and a month, and picks
// cost centres and, among the persons dismissed in that month, the employees; OK keeps the choice
// and writes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "homolognet/UnitIntegracaoHomolognet.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class IntegracaoHomolognetTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("PRIMEIRA LTDA"));
        producao = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
        // February 2012 has 29 days
        pessoa("00001", QDate(2012, 2, 1), producao);
        pessoa("00002", QDate(2012, 2, 29), {});
        pessoa("00003", QDate(2012, 1, 31), producao);
        pessoa("00004", QDate(2012, 3, 1), producao);
        pessoa("00005", QDate(), producao);
    }

    void pessoa(const char* codigo, QDate desligamento, const QVariant& centro)
    {
        const qint64 id = insereFuncionario(db(), empresa, QString::fromLatin1(codigo), QStringLiteral("PESSOA ") + codigo);
        executa(QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2011-05-02', DATA_DESLIGAMENTO = :D,"
                               " ID_CENTRO_CUSTO = :C WHERE ID = :ID"),
                {{"D", desligamento.isValid() ? QVariant(desligamento) : QVariant()}, {"C", centro}, {"ID", id}});
    }

    TfrmIntegracaoHomolognet* abreEmFevereiro()
    {
        auto* f = abre<TfrmIntegracaoHomolognet>(QStringLiteral("TfrmIntegracaoHomolognet"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->dtRef->setDate(QDate(2012, 2, 14));
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        return f;
    }

    struct Dialogo {
        QStringList listados;
        QDate inicio, fim;
        QString pagamentos;
        std::vector<QVariantMap> ccustos;
    };
    // F2 on a selection edit: what the dialog was given and lists, ticking the rows of marcar.
    Dialogo dialogo(vcl::ComboEdit* edit, const QStringList& marcar)
    {
        Dialogo r;
        comModal(
            [&] {
                edit->setFocus();
                QTest::keyClick(edit, Qt::Key_F2);
            },
            [&](QWidget* w) {
                auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                ASSERT_NE(d, nullptr);
                r.inicio = d->DataIni;
                r.fim = d->DataFim;
                r.pagamentos = d->Pagamentos;
                r.ccustos = d->CCustos;
                for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                    r.listados << d->grdSelecao->item(i, 0)->text().trimmed();
                d->Marca(marcar);
                QTest::keyClick(d->bbtnOk, Qt::Key_Space);
            });
        return r;
    }

    qint64 empresa = -1, producao = -1;
};

TEST_F(IntegracaoHomolognetTest, opensByNameAsAMonthWithCostCentresAndPersonsOnly)
{
    TfrmIntegracaoHomolognet* f = abreEmFevereiro();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Homolognet"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), s("Homolognet"));
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->dtRef->text(), vcl::MonthEdit::format(f->dtRef->date()));
    EXPECT_EQ(f->dtRef->statusTip(), s("Data de Referência|Informe a data de referência."));
    EXPECT_FALSE(f->gbTipoPgto->isVisible());
    EXPECT_FALSE(f->cbSeparaCCusto->isVisible());
    EXPECT_FALSE(f->cbOrdenarCCusto->isVisible());
    EXPECT_FALSE(f->lblOrdem->isVisible());
    EXPECT_FALSE(f->cbOrdem->isVisible());
    EXPECT_TRUE(f->ComboEditSelecaoCentroCusto->isVisible());
    EXPECT_TRUE(f->ComboEditSelecaoFuncionario->isVisible());
    EXPECT_LE(f->frameGeometry().width(), 1024);
    EXPECT_LE(f->frameGeometry().height(), 768);
    testsupport::GuardaImagem(f, QStringLiteral("folha-homolognet.png"));
}

TEST_F(IntegracaoHomolognetTest, theEmployeeDialogListsThoseDismissedWithinTheMonth)
{
    TfrmIntegracaoHomolognet* f = abreEmFevereiro();
    ASSERT_NE(f, nullptr);
    const Dialogo d = dialogo(f->ComboEditSelecaoFuncionario, {QStringLiteral("00002")});
    EXPECT_EQ(d.inicio, QDate(2012, 2, 1));
    EXPECT_EQ(d.fim, QDate(2012, 2, 29));
    EXPECT_EQ(d.pagamentos, QString()) << "no payroll kind narrows a termination";
    // dismissed on the 1st and on the 29th; not on 31 January, 1 March, nor still employed
    EXPECT_EQ(d.listados, (QStringList{"00001", "00002"}));
    ASSERT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    EXPECT_EQ(f->FuncionariosClientDataSet.front().value("COD_FUNCIONARIO").toString(), "00002");
    EXPECT_EQ(f->FuncionariosClientDataSet.front().value("DATADESLIGAMENTO").toDate(), QDate(2012, 2, 29));

    // OK keeps the choice, asks nothing and writes nothing
    const int pessoas = conta(QStringLiteral("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE DATA_DESLIGAMENTO IS NOT NULL"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE DATA_DESLIGAMENTO IS NOT NULL")), pessoas);
}

TEST_F(IntegracaoHomolognetTest, aChosenCostCentreOfTheRegistryNarrowsThePersons)
{
    TfrmIntegracaoHomolognet* f = abreEmFevereiro();
    ASSERT_NE(f, nullptr);
    // every cost centre of the company, the persons without one first, whatever was paid
    const Dialogo c = dialogo(f->ComboEditSelecaoCentroCusto, {QStringLiteral("0010000001")});
    EXPECT_EQ(c.listados, (QStringList{"", "0010000001"}));
    EXPECT_EQ(c.pagamentos, QString());
    ASSERT_EQ(f->tabCCusto.size(), 1u);

    const Dialogo d = dialogo(f->ComboEditSelecaoFuncionario, {});
    ASSERT_EQ(d.ccustos.size(), 1u);
    EXPECT_EQ(d.ccustos.front().value("ID").toLongLong(), producao);
    EXPECT_EQ(d.listados, QStringList{"00001"});
}

TEST_F(IntegracaoHomolognetTest, eitherDialogWithoutACompanySaysSoAndDoesNotOpen)
{
    auto* f = abre<TfrmIntegracaoHomolognet>(QStringLiteral("TfrmIntegracaoHomolognet"));
    ASSERT_NE(f, nullptr);
    // a company list not yet chosen: no company
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    ASSERT_TRUE(f->EmpresasClientDataSet.empty());
    for (vcl::ComboEdit* edit : {f->ComboEditSelecaoFuncionario, f->ComboEditSelecaoCentroCusto}) {
        mensagens().limpar();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F2);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas()[0].text, s("Não há empresa selecionada!"));
        EXPECT_EQ(mensagens().mostradas()[0].caption, QString());
        EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    }
    EXPECT_TRUE(f->FuncionariosClientDataSet.empty());
    EXPECT_TRUE(f->tabCCusto.empty());
}

}  // namespace
