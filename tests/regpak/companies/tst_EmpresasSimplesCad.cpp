// The Simples grid editor of one company: rows by date, written together at OK; a refused save
// is said and keeps the form with its rows.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "companies/UnitEmpresasSimplesCad.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class EmpresasSimplesCad : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = testsupport::insereEmpresa(db(), s("0001"), s("UM"));
    }

    void simples(const char* data, const char* opcao)
    {
        executa(s("insert into GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) values (:E, :D, :S)"),
                {{"E", empresa}, {"D", QDate::fromString(s(data), Qt::ISODate)}, {"S", s(opcao)}});
    }

    // Adicionar, then the date and option typed as the user does.
    static void adiciona(TfrmEmpresasSimplesCad* f, const QString& data, int opcao)
    {
        f->bbtnAdicionarClick();
        digita(f->dbdtData, data);
        f->dbcboSimples->setFocus();
        f->dbcboSimples->setCurrentIndex(opcao);
        emit f->dbcboSimples->activated(opcao);
    }

    void abre(const std::function<void(TfrmEmpresasSimplesCad*)>& conduz, bool gravou)
    {
        bool resultado = !gravou;
        comModal([&] { resultado = AbreEmpresaSimplesCad(nullptr, empresa, s("0001"), s("UM"), QDate(2024, 1, 1)); },
                 [&](QWidget* w) {
                     auto* f = qobject_cast<TfrmEmpresasSimplesCad*>(w);
                     ASSERT_NE(f, nullptr);
                     conduz(f);
                 });
        EXPECT_EQ(resultado, gravou);
    }

    qint64 empresa = 0;
};

TEST_F(EmpresasSimplesCad, RowsAddedAndDeletedAreWrittenTogetherAtOk)
{
    simples("2020-01-01", "1");
    simples("2021-01-01", "2");
    abre([&](TfrmEmpresasSimplesCad* f) {
        EXPECT_EQ(f->windowTitle(), s("Cadastro de Simples: 0001 - UM"));
        ASSERT_EQ(f->tab.recordCount(), 2);
        EXPECT_EQ(f->tab.fieldByName(s("OPCAO")).asString(), s("1-MICRO-EMPRESA"));
        f->tab.first();
        mensagens().responder(mbYes);
        f->bbtnExcluirClick();  // the first row, 2020
        EXPECT_EQ(f->tab.recordCount(), 1);
        adiciona(f, s("01/03/2024"), 6);
        EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES")), 2) << "nothing written before OK";
        teclaOk(f);  // OK by its mnemonic
        EXPECT_FALSE(f->isVisible()) << qPrintable(mensagens().textos().join('|'));
    }, true);
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES where ID_EMPRESA = :E"), {{"E", empresa}}), 2);
    EXPECT_EQ(valor(s("select SIMPLES from GE_EMPRESAS_SIMPLES where DATA = '2024-03-01'")).toString(), s("6"));
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES where DATA = '2020-01-01'")), 0);
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES where ID < 1")), 0);
}

TEST_F(EmpresasSimplesCad, ADateEnteredTwiceIsRefusedAndTheGridKeepsOneRow)
{
    simples("2024-01-01", "1");
    abre([&](TfrmEmpresasSimplesCad* f) {
        adiciona(f, s("01/01/2024"), 2);
        f->bbtnAdicionarClick();  // posting the row refuses it
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas().front().text, s("Já existe este código para esta empresa, verificar !"));
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Browse);
        EXPECT_EQ(f->tab.recordCount(), 1);
        EXPECT_EQ(f->focusWidget(), f->bbtnAdicionar);
        f->reject();
    }, false);
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES")), 1);
}

TEST_F(EmpresasSimplesCad, ASaveTheDatabaseRefusesIsSaidAndTheFormKeepsItsRows)
{
    abre([&](TfrmEmpresasSimplesCad* f) {
        adiciona(f, s("01/05/2024"), 1);
        adiciona(f, s("01/06/2024"), 3);
        // Meanwhile another user stores the company's Simples of June.
        simples("2024-06-01", "0");
        EXPECT_FALSE(f->bbtnOkClick());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas().front().text, s("Já existe um registro com o mesmo valor em Data nesta empresa."))
            << qPrintable(mensagens().textos().join('|'));
        EXPECT_TRUE(f->isVisible()) << "the form stays open";
        if (!f->isVisible())
            return;
        EXPECT_TRUE(f->tab.hasPendingChanges());
        EXPECT_EQ(f->tab.recordCount(), 2) << "both new rows are still there";
        EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES")), 1) << "nothing of the save stays";

        // The user moves the refused row to July and saves again.
        mensagens().limpar();
        ASSERT_TRUE(f->tab.locate(s("DATA"), QDate(2024, 6, 1)));
        digita(f->dbdtData, s("01/07/2024"));
        EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
        EXPECT_TRUE(semMensagens());
        EXPECT_FALSE(f->isVisible());
        if (f->isVisible())
            f->done(QDialog::Rejected);
    }, true);
    EXPECT_EQ(conta(s("select count(*) from GE_EMPRESAS_SIMPLES")), 3);
    EXPECT_EQ(valor(s("select SIMPLES from GE_EMPRESAS_SIMPLES where DATA = '2024-07-01'")).toString(), s("3"));
    EXPECT_EQ(valor(s("select SIMPLES from GE_EMPRESAS_SIMPLES where DATA = '2024-06-01'")).toString(), s("0"));
}

}  // namespace
