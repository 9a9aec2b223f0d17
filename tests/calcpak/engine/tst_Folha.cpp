// The run context: the events associated with each system event, read once when the run starts,
// or no run at all when a list cannot be read whole.
#include <gtest/gtest.h>

#include "calculo/Unitclasseerros.h"
#include "engine/UnitFolha.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

namespace {

using testsupport::executaSql;

class Folha : public testsupport::DatabaseTest {
protected:
    void associa(qint64 eventoSistema, qint64 evento)
    {
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (:S, :E)"),
                   {{QStringLiteral("S"), eventoSistema}, {QStringLiteral("E"), evento}});
    }
};

TEST_F(Folha, listsTheEventsOfEachSystemEventInOrderOfId)
{
    const qint64 falta = testsupport::insereEvento(db(), QStringLiteral("0101"), QStringLiteral("FALTAS"));
    const qint64 faltaDsr = testsupport::insereEvento(db(), QStringLiteral("0102"), QStringLiteral("FALTAS DSR"));
    const qint64 comissao = testsupport::insereEvento(db(), QStringLiteral("0103"), QStringLiteral("COMISSOES"));
    associa(1100, faltaDsr);
    associa(1100, falta);
    associa(1450, comissao);

    vcl::Transaction tr(db());
    TFolha folha(tr);
    EXPECT_TRUE(tr.isReadOnly());
    ASSERT_EQ(folha.Lista1100->Count(), 2);
    EXPECT_EQ(folha.Lista1100->GetValue(0), falta);
    EXPECT_EQ(folha.Lista1100->GetValue(1), faltaDsr);
    EXPECT_TRUE(folha.Lista1450->FindEvento(comissao));
    EXPECT_FALSE(folha.Lista1450->FindEvento(falta));
    EXPECT_EQ(folha.GetLista(1450), folha.Lista1450);

    // A system event without associated events, 6400 (a grouping number nobody configured) among them.
    for (TListaEventosAssociados* vazia : {folha.Lista1050, folha.Lista1130, folha.Lista2000, folha.Lista6400}) {
        EXPECT_EQ(vazia->Count(), 0);
        EXPECT_FALSE(vazia->FindEvento(falta));
    }
    EXPECT_FALSE(folha.CalculoEmLote || folha.CalcularMedia || folha.DiscriminarMedia);
}

TEST_F(Folha, aListThatCannotBeReadFailsTheRun)
{
    vcl::Database semConexao;  // never attached: every statement fails
    vcl::Transaction tr(semConexao);
    try {
        TFolha folha(tr);
        FAIL() << "the run was built";
    } catch (const EErroExecucaoSQL& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao excutar o SQL no servidor!\r  ")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("evento de sistema 1050"))) << e.Message().toStdString();
    }
}

}  // namespace
