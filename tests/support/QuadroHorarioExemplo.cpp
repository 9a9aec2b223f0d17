/*
 * Fills a test database with the registry for the tables of working hours: the two companies of
 * the personnel listings, then schedules, cost centres, positions and persons with their salary
 * lines. Schedules, centres and positions precede the persons, whose rows refer to them by id.
 * Ana's second salary line comes after the loop, since it needs the id stored there under her
 * name.
 */
#include "support/QuadroHorarioExemplo.h"

#include "support/Cadastros.h"
#include "support/PessoalExemplo.h"
#include "support/TestDatabase.h"

namespace testsupport {

using namespace quadro;

// inserePessoalExemplo also calls insereEmpresasListagens, so using both samples on one database
// would insert list 7 twice.
Ids insereQuadroHorarioExemplo(vcl::Database& db)
{
    Ids ids;
    insereEmpresasListagens(db, ids.empresa, ids.filial);
    // The ids 801 and 802 are fixed so that the company's default and the persons' own schedule
    // can name them without a lookup.
    executaSql(db, QStringLiteral("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
                                  " VALUES (801, '0001', 'COMERCIAL', '08:00', '12:00', '13:00', '17:00', '1')"));
    executaSql(db, QStringLiteral("INSERT INTO FP_HORARIOS (ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC)"
                                  " VALUES (802, '0002', 'SEMANA INGLESA', '07:00', '11:00', '12:00', '16:00', '8')"));
    // The city is found by its code; were it not in GE_CIDADES, the subselect would give null and
    // the company no city.
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ENDERECO = 'RUA DAS FLORES, 100',"
                                  " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E"),
               {{QStringLiteral("E"), ids.empresa}});
    // An update, so the company's row in GE_EMPRESAS_FOLHA must already exist; otherwise nothing
    // is changed.
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET NOME_ATIVIDADE = 'COMERCIO VAREJISTA', ID_HORTRAB = 801"
                                  " WHERE ID_EMPRESA = :E"),
               {{QStringLiteral("E"), ids.empresa}});
    ids.centros[Centro::Diretoria] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000005"), QStringLiteral("DIRETORIA"));
    ids.centros[Centro::Vendas] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010010001"), QStringLiteral("VENDAS"));
    ids.centros[Centro::Estoque] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010010002"), QStringLiteral("ESTOQUE"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (901, '0901', 'VENDEDOR')"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (902, '0902', 'GERENTE')"));
    const qint64 tipoSalario = idHelp(db, 5);

    for (const Pessoa& p : Pessoas) {
        const QString nomeRed = QString::fromLatin1(p.nome);
        const qint64 empresa = QLatin1String(p.empresa) == QLatin1String("0001") ? ids.empresa : ids.filial;
        const qint64 id = insereFuncionario(db, empresa, p.codigo, p.tipoSade, p.admissao, nomeRed);
        ids.pessoas[nomeRed] = id;
        // Number and series are bound as text, which keeps the letters of "AB12" and the leading
        // zeros of "00012".
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET NOME = :NOME, NUMERO_CARTEIRA = :N, SERIE_CARTEIRA = :S WHERE ID ="
                                      " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
                   {{QStringLiteral("NOME"), nomeRed}, {QStringLiteral("N"), QString::fromLatin1(p.carteira)},
                    {QStringLiteral("S"), QString::fromLatin1(p.serie)}, {QStringLiteral("ID"), id}});
        // Only a person with horarioProprio gets schedule 802, here Ana; the others get null,
        // which leaves them without one of their own.
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D,"
                                      " FLAG_TRANSFERIDO = :T, ID_HORARIO_TRABALHO = :H WHERE ID = :ID"),
                   {{QStringLiteral("C"), p.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(p.centro))},
                    {QStringLiteral("D"), p.desligamento.isValid() ? QVariant(p.desligamento) : QVariant()},
                    {QStringLiteral("T"), p.transferido ? QStringLiteral("S") : QStringLiteral("N")},
                    {QStringLiteral("H"), p.horarioProprio ? QVariant(802) : QVariant()},
                    {QStringLiteral("ID"), id}});
        // The first salary line is dated on the admission, so position 901 holds from that day.
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR,"
                                      " ID_TIPO_SALARIO, ID_CARGO) VALUES (:ID, :D, '1', 1000, :T, 901)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("D"), p.admissao}, {QStringLiteral("T"), tipoSalario}});
    }
    // Dated after 06/07/2006, the day the tables are printed for: on that day Ana's latest line is
    // still that of 10/01/2005, with position 901. The at() throws if the table no longer has her
    // name.
    executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR,"
                                  " ID_TIPO_SALARIO, ID_CARGO) VALUES (:ID, '2006-08-01', '1', 3000, :T, 902)"),
               {{QStringLiteral("ID"), ids.pessoas.at(QStringLiteral("ANA SOUZA"))}, {QStringLiteral("T"), tipoSalario}});
    return ids;
}

}  // namespace testsupport
