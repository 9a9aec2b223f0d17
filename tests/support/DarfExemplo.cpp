#include "support/DarfExemplo.h"

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

DarfExemplo insereDarfExemplo(vcl::Database& db)
{
    DarfExemplo d;
    d.ids = insereMovimentoExemplo(db);
    Ids& ids = d.ids;
    executaSql(db, "UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', DDD = '11', TELEFONE = '12345678'"
                   " WHERE ID = :E",
               {{"E", ids.empresa}});
    executaSql(db, "UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '3', TIPO = 'S' WHERE ID = :F", {{"F", ids.pessoas.at(Pessoa::Carla)}});
    executaSql(db, "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 10 WHERE ID_EVENTO = :E AND ID_MOVIMENTO = :M",
               {{"E", ids.eventos.at(800)}, {"M", ids.movimentos.at({Pessoa::Carla, Mensal})}});
    executaSql(db, "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 7 WHERE ID_EVENTO = :E AND ID_CENTRO_CUSTO = :C",
               {{"E", ids.eventos.at(3550)}, {"C", ids.centros.at(Centro::Producao)}});

    constexpr int Avulsa = 1096;
    insereLinhaExemplo(db, ids, {Pessoa::Autonomo, Avulsa, Centro::Nenhum, 5350, reais(1500), reais(1500), reais(10000)});
    executaSql(db, "UPDATE FP_MOVIMENTO SET DATAPAGAMENTO = '2010-04-10' WHERE ID_TP_PAGAMENTO = 1096");

    for (const Linha& l : {Linha{Pessoa::Ana, Mensal, Centro::Producao, 4450, SemValor, reais(1234), reais(180000)},
                           Linha{Pessoa::Bruno, Mensal, Centro::Administracao, 4450, SemValor, reais(66), reais(75000)},
                           Linha{Pessoa::Ana, DecimoTerceiro, Centro::Producao, 4450, SemValor, reais(500), reais(45000)}})
        insereLinhaExemplo(db, ids, l);

    d.outraEmpresa = insereEmpresa(db, QStringLiteral("0002"), QStringLiteral("OUTRA EMPRESA LTDA"));
    const qint64 fabio = insereFuncionario(db, d.outraEmpresa, "00001", '0', QDate(2010, 1, 4), QStringLiteral("FABIO"));
    executaSql(db, "INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO)"
                   " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01', '2010-04-05')",
               {{"F", fabio}});
    executaSql(db, "INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE)"
                   " SELECT ID, :E, 20, 100000 FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F",
               {{"E", ids.eventos.at(4450)}, {"F", fabio}});
    // both on file with an address, as a guide's contributor is
    executaSql(db, "UPDATE GE_EMPRESAS SET ENDERECO = 'PAULISTA' WHERE TRIM(COALESCE(ENDERECO, '')) = ''");
    executaSql(db, "INSERT INTO GE_FILAS (ID, NOME) VALUES (7, 'DARF')");
    for (qint64 e : {ids.empresa, d.outraEmpresa})
        executaSql(db, "INSERT INTO GE_EMPRESAS_FILAS (ID_FILA, ID_EMPRESA) VALUES (7, :E)", {{"E", e}});
    return d;
}

}  // namespace testsupport
