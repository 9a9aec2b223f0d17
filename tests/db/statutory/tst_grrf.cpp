// What the GRRF file reads of a month's terminations: who is declared (dismissed in the month,
// the termination's FGTS paid through the GRRF) and what of the termination entry, its
// configuration, its movement and the alimony in force each row carries.
#include "support/Cadastros.h"
#include "support/GrrfExemplo.h"
#include "support/MovimentoExemplo.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

class GrrfDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereRescisaoExemplo(db());
    }

    // The rows of the month as "person code|columns", everyone of the company chosen.
    QStringList linhas(const char* colunas, QDate periodo = QDate(2010, 3, 10))
    {
        QString funcionarios;
        for (const auto& [pessoa, id] : ids.pessoas)
            funcionarios += QString::number(id) + u'|';
        return valoresSqlComListas(db(),
                                   QStringLiteral("select trim(cod_func) || '|' || %1 from integracao_grrf_reg40(:P, :DI, :DF)"
                                                  " order by num_doc_empresa, pis")
                                       .arg(QString::fromLatin1(colunas)),
                                   {{"P", periodo}, {"DI", QDate(periodo.year(), 1, 1)}, {"DF", QDate(periodo.year(), 12, 31)}},
                                   {{"EMPRESAS", QString::number(ids.empresa) + u'|'}, {"FUNCIONARIOS", funcionarios}});
    }

    ex::Ids ids;
};

TEST_F(GrrfDbTest, theMonthsTerminationsWhoseFgtsGoesThroughTheGrrfWithTheirEntryAndMovement)
{
    EXPECT_EQ(linhas("tipo_doc_empresa || '|' || num_doc_empresa || '|' || coalesce(pis, '-') || '|' || insc_inss || '|'"
                     " || tomador || '|' || tipo_doc_tomador || '|' || num_doc_tomador || '|' || trim(grau_instrucao) || '|'"
                     " || trim(t_dlg_remg) || '|' || saque_fgts || '|' || tipoaviso || '|' || dataaviso || '|' || rep_vaga"
                     " || '|' || fgtsmesanterior || '|' || saldofgts || '|' || total_aviso_indenizado || '|'"
                     " || remun_mes_rescisao || '|' || cod_cbo || '|' || documento || '|' || jornada_semanal || '|'"
                     " || iif(id_movimento is null, 'sem movimento', 'movimento')"),
              QStringList{s("00002|1|12345678000195|-|12012345672|S|1|98765432000198|07|I1|01 |0|2010-02-13|N|1500.00|"
                            "3210.55|1500.00|2000.00|411010|12345678909|44.00|movimento")});
    // the month is the one of the date given, whatever its day; another month declares nobody
    EXPECT_EQ(linhas("data_desligamento", QDate(2010, 3, 31)), QStringList{s("00002|2010-03-15")});
    EXPECT_TRUE(linhas("data_desligamento", QDate(2010, 4, 15)).isEmpty());
    // a complement's entry beside the termination's declares him once
    executaSql(db(), QStringLiteral("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO)"
                                    " SELECT 99, ID_FUNC_SADE, ID_RESC_CONFIG, 'S' FROM FP_LANCAMENTO_RESCISAO"));
    EXPECT_EQ(linhas("data_desligamento").size(), 1);
    // the FGTS paid otherwise (the SEFIP, or to the worker)
    for (const char* destino : {"2", "3"}) {
        executaSql(db(), QStringLiteral("UPDATE FP_RESCISAO_CONFIG SET DEST_FGTS = :D"), {{"D", s(destino)}});
        EXPECT_TRUE(linhas("data_desligamento").isEmpty()) << destino;
    }
}

TEST_F(GrrfDbTest, theAlimonyInForceAtTheDismissalIsAPercentageOrAValue)
{
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    executaSql(db(), QStringLiteral("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (1, '001', 'PERCENTUAL', 'P')"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (2, '002', 'VALOR', 'F')"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (3, '003', 'LIQUIDO', 'L')"));
    const QString pensao = QStringLiteral("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO,"
                                          " PERC_VALOR_TOTAL, DATA_INICIAL, DATA_FINAL) VALUES (:I, :C, :F, :K, :V, :DI, :DF)");
    const char* const colunas = "indicativo_pensao || '|' || percentual_pensao || '|' || valor_pensao";
    EXPECT_EQ(linhas(colunas), QStringList{s("00002|N|0.00|0.00")});
    // one that ended before the dismissal counts for nothing
    executaSql(db(), pensao,
               {{"I", 1}, {"C", "001"}, {"F", bruno}, {"K", 1}, {"V", "20.00"}, {"DI", QDate(2009, 1, 1)}, {"DF", QDate(2010, 3, 14)}});
    EXPECT_EQ(linhas(colunas), QStringList{s("00002|N|0.00|0.00")});
    executaSql(db(), pensao,
               {{"I", 2}, {"C", "002"}, {"F", bruno}, {"K", 2}, {"V", "450.00"}, {"DI", QDate(2010, 1, 1)}, {"DF", QVariant()}});
    EXPECT_EQ(linhas(colunas), QStringList{s("00002|V|0.00|450.00")});
    // percentages, of the gross or of the net pay, make one percentage, which the file prefers
    executaSql(db(), pensao, {{"I", 3}, {"C", "003"}, {"F", bruno}, {"K", 1}, {"V", "20.00"}, {"DI", QVariant()}, {"DF", QVariant()}});
    executaSql(db(), pensao, {{"I", 4}, {"C", "004"}, {"F", bruno}, {"K", 3}, {"V", "10.00"}, {"DI", QVariant()}, {"DF", QVariant()}});
    EXPECT_EQ(linhas(colunas), QStringList{s("00002|P|30.00|0.00")});
}

}  // namespace
