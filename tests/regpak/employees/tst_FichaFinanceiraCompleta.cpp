// The financial record: the persons of the current company with stored movements, one person's
// movements, and their deletion, which leaves vacation and termination movements to their own
// screens.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLabel>

#include "core/GlobalDataModule.h"
#include "employees/UnitFichaFinanceiraCompletaCon.h"
#include "employees/UnitFichaFinanceiraCompletaFuncionarioCon.h"
#include "employees/UnitMovimento.h"
#include "forms/UnitFormFuncionario.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Three persons in two companies share five movements of one line each: ana has two monthly ones,
// beto a monthly and a vacation one, outra a monthly one in the other company. The counts expected
// in the tests follow from these numbers.
class FichaFinanceiraTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        ana = funcionario(empresa, QStringLiteral("00001"), QStringLiteral("ANA LIMA"));
        beto = funcionario(empresa, QStringLiteral("00002"), QStringLiteral("BETO SOUZA"));
        // Same code as ANA but in the second company, so that a selection by code alone would mix
        // up the two.
        outra = funcionario(insereEmpresa(db(), QStringLiteral("0002")), QStringLiteral("00001"), QStringLiteral("OUTRA"));
        movimento(ana, 1090, QDate(2024, 4, 1));
        movimento(ana, 1090, QDate(2024, 5, 1));
        movimento(beto, 1090, QDate(2024, 5, 1));
        // The vacation itself is stored beside its movement, with the same date, so beto's second
        // movement has a real vacation behind it.
        testsupport::insereGozo(db(), beto, QDate(2024, 6, 1));
        movimento(beto, 1094, QDate(2024, 6, 1));
        movimento(outra, 1090, QDate(2024, 5, 1));
    }

    qint64 funcionario(qint64 idEmpresa, const QString& codigo, const QString& nome)
    {
        NovoFuncionario n;
        n.idEmpresa = idEmpresa;
        n.codigo = codigo;
        n.nomeRed = nome;
        return insereFuncionario(db(), n);
    }

    // Stores a movement with one line of value 100 and returns its id. `ref` serves both as
    // reference and as payment date.
    qint64 movimento(qint64 f, qint64 tipo, const QDate& ref)
    {
        executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)"
                " VALUES (:F, :T, '1', 'N', :D, :D)",
                {{"F", f}, {"T", tipo}, {"D", ref}});
        const qint64 id = valor("SELECT MAX(ID) FROM FP_MOVIMENTO").toLongLong();
        // The event is created by the first call only and reused afterwards; -1 marks that it does
        // not exist yet.
        if (evento < 0)
            evento = insereEvento(db(), QStringLiteral("0001"), QStringLiteral("SALARIO"));
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 100)",
                {{"M", id}, {"E", evento}});
        return id;
    }

    // Counts in the table itself, so a test sees what was deleted and not just what the form has
    // stopped showing.
    int movimentos(qint64 f) { return conta("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", f}}); }

    qint64 empresa = -1, ana = -1, beto = -1, outra = -1, evento = -1;
};

TEST_F(FichaFinanceiraTest, listsTheCurrentCompanysPersonsWithTheirCount)
{
    auto* lista = abre<TfrmFichaFinanceiraCompletaCon>(QStringLiteral("TfrmFichaFinanceiraCompletaCon"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Ficha Financeira Completa"));
    // One row for each person, not for each movement; OUTRA belongs to the other company and stays
    // out.
    ASSERT_EQ(lista->tab.recordCount(), 2);
    lista->tab.first();
    EXPECT_EQ(lista->tab.fieldByName("TIPO_DESC").asString(), "Func.");
    EXPECT_EQ(lista->tab.fieldByName("NOME").asString(), "ANA LIMA");
    EXPECT_EQ(lista->tab.fieldByName("TOTAL").asInt(), 2);
    testsupport::GuardaImagem(lista, QStringLiteral("emp-ficha-lista.png"));
}

TEST_F(FichaFinanceiraTest, deletingAllMovementsOfAPersonWithAVacationDeletesNothing)
{
    auto* lista = abre<TfrmFichaFinanceiraCompletaCon>(QStringLiteral("TfrmFichaFinanceiraCompletaCon"));
    // The menu acts on the current row, so the person is selected first.
    ASSERT_TRUE(lista->tab.locate("ID_FUNC_SADE", beto));
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Confirma a exclusão do funcionário e todos os seus movimentos ?"),
                           QStringLiteral("Dados de Férias somente poderão ser excluídos na digitação de Férias.")}));
    // All or nothing: the monthly movement stays as well, though it could have been deleted on its
    // own.
    EXPECT_EQ(movimentos(beto), 2);
}

TEST_F(FichaFinanceiraTest, deletingAllMovementsOfAPersonKeepsThePersonAndOthers)
{
    auto* lista = abre<TfrmFichaFinanceiraCompletaCon>(QStringLiteral("TfrmFichaFinanceiraCompletaCon"));
    ASSERT_TRUE(lista->tab.locate("ID_FUNC_SADE", ana));
    // No is tried first and must leave both movements; the same click with Yes then deletes them.
    mensagens().responder(mbNo);
    lista->mnuExcluirClick();
    EXPECT_EQ(movimentos(ana), 2);
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(movimentos(ana), 0);
    // Of the five lines, ana's two are gone; beto's two and outra's one remain under their
    // movements.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS E JOIN FP_MOVIMENTO M ON M.ID = E.ID_MOVIMENTO"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", ana}}), 1);
    EXPECT_EQ(movimentos(outra), 1);
    // ana still exists as an employee but has no movements left, so the list drops her.
    EXPECT_EQ(lista->tab.recordCount(), 1);
}

TEST_F(FichaFinanceiraTest, theMovementsOfOnePersonNeedThePerson)
{
    auto* f = abre<TfrmFichaFinanceiraCompletaFuncionarioCon>(QStringLiteral("TfrmFichaFinanceiraCompletaFuncionarioCon"));
    ASSERT_NE(f, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(mensagens().textos(), QStringList{MsgFuncionarioNaoVinculado()});
    // The form does not stay open empty: after its message it is no longer visible.
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FichaFinanceiraTest, onePersonsMovementsAreListedAndDeletedOneByOne)
{
    TfrmFichaFinanceiraCompletaFuncionarioCon f;
    // The person is set before show(), which would otherwise refuse as in the test above.
    f.SetContextoFuncionario(CarregaContextoFuncionario(GlobalDataModule.IBGeral, beto));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.lblFuncionario->text(), QStringLiteral("00002 - BETO SOUZA"));
    ASSERT_EQ(f.tab.recordCount(), 2);
    // beto's monthly movement of May comes first and the vacation one of June last; first() and
    // last() below rely on this order.
    f.tab.first();
    EXPECT_EQ(f.tab.fieldByName("TIPO_PAGAMENTO").asString(), "MENSAL");
    EXPECT_EQ(f.tab.fieldByName("COMPLEMENTO_DESC").asString(), QStringLiteral("NÃO"));
    // The reference is shown as month and year only; 2024-05-01 reads 05/2024.
    EXPECT_EQ(f.tab.fieldByName("DATA_REFERENCIA").asString(), "05/2024");
    testsupport::GuardaImagem(&f, QStringLiteral("emp-ficha-funcionario.png"));
    // a vacation movement belongs to the vacation screens
    f.tab.last();
    mensagens().responder(mbYes);
    f.mnuExcluirClick();
    // Only the last message is compared, because other texts may come before the refusal.
    EXPECT_EQ(mensagens().textos().last(),
              QStringLiteral("Dados de Férias somente poderão ser excluídos na digitação de Férias."));
    EXPECT_EQ(movimentos(beto), 2);
    // the monthly one goes, with its lines
    f.tab.first();
    mensagens().responder(mbYes);
    f.mnuExcluirClick();
    EXPECT_EQ(movimentos(beto), 1);
    EXPECT_EQ(f.tab.recordCount(), 1);
    // One of the five lines went with its movement.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS"), 4);
}

}  // namespace
