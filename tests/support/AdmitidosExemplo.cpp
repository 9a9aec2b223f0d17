/*
 * Fills a test database with two companies, their cost centres, job titles and the people of the
 * Pessoas table, so that listings of July 2007 have known rows to print. Reference rows go in
 * first, because the loop over Pessoas looks their ids up or points at them. Each person then gets
 * a bond, its terms and one salary line, and two statements after the loop give Daniel and Ana
 * what the table does not hold. The ids are handed back in Ids.
 */
#include "support/AdmitidosExemplo.h"

#include "support/Cadastros.h"
#include "support/PessoalExemplo.h"
#include "support/TestDatabase.h"

namespace testsupport {

using namespace admitidos;

namespace {
// An empty code gives a null QVariant, so the column is stored as NULL and no lookup is made:
// Fabio's "" for movEntrada, for instance, while Carla's " 3" is looked up with its leading space.
QVariant help(vcl::Database& db, int chave, const char* codigo)
{
    return *codigo ? QVariant(idHelp(db, chave, QString::fromLatin1(codigo))) : QVariant();
}
}  // namespace

Ids insereAdmitidosExemplo(vcl::Database& db)
{
    Ids ids;
    insereEmpresasListagens(db, ids.empresa, ids.filial);
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET CEP = '01310100', ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302'),"
                                  " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E"),
               {{QStringLiteral("E"), ids.empresa}});
    ids.centros[Centro::Producao] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
    ids.centros[Centro::Administracao] =
        insereCentroCusto(db, ids.empresa, QStringLiteral("0020000001"), QStringLiteral("ADMINISTRACAO"));

    // a movement code of the old table, no longer issued
    executaSql(db, QStringLiteral("INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (300, ' 3', 'DISPENSA COM JUSTA CAUSA', 'N')"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) VALUES (901, '0901', 'VENDEDOR',"
                                  " (SELECT ID FROM FP_CBO WHERE CODIGO = '521110'))"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) VALUES (902, '0902', 'GERENTE',"
                                  " (SELECT ID FROM FP_CBO WHERE CODIGO = '141205'))"));
    // Table salary of GERENTE, in force before Daniel's line of 20/07/2007 names that title with
    // the value 0.
    executaSql(db, QStringLiteral("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (902, '2007-01-01', 950)"));
    const qint64 tipoSalario = idHelp(db, 5);

    for (const Pessoa& p : Pessoas) {
        const QString nomeRed = QString::fromLatin1(p.nomeRed);
        // Compares the text, not the pointers; whatever is not "0001" goes to the second company.
        const qint64 empresa = QLatin1String(p.empresa) == QLatin1String("0001") ? ids.empresa : ids.filial;
        const qint64 id = insereFuncionario(db, empresa, p.codigo, p.tipoSade, p.admissao, nomeRed);
        // The short name is the key because the codes repeat: Ana, Fabio and Lucas are all
        // "00001".
        ids.pessoas[nomeRed] = id;
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET NOME = :NOME, SEXO = 'M' WHERE ID ="
                                      " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
                   {{QStringLiteral("NOME"), QString::fromLatin1(p.nome)}, {QStringLiteral("ID"), id}});
        // ids.centros has no entry for Centro::Nenhum, so at() would throw for it; null is bound
        // instead. An invalid QDate likewise becomes NULL, which means still employed.
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D,"
                                      " CAGED_MOV_ENT = :ENT, CAGED_MOV_SAI = :SAI, CATEGORIA_TRABALHADOR = :CAT,"
                                      " JORNADA_SEMANAL = 44 WHERE ID = :ID"),
                   {{QStringLiteral("C"), p.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(p.centro))},
                    {QStringLiteral("D"), p.desligamento.isValid() ? QVariant(p.desligamento) : QVariant()},
                    {QStringLiteral("ENT"), help(db, 300, p.movEntrada)},
                    {QStringLiteral("SAI"), help(db, 300, p.movSaida)},
                    {QStringLiteral("CAT"), help(db, 200, p.categoria)},
                    {QStringLiteral("ID"), id}});
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR,"
                                      " ID_TIPO_SALARIO, ID_CARGO) VALUES (:ID, :D, '1', 1000, :T, 901)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("D"), p.admissao}, {QStringLiteral("T"), tipoSalario}});
    }
    executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR,"
                                  " ID_TIPO_SALARIO, ID_CARGO) VALUES (:ID, '2007-07-20', '2', 0, :T, 902)"),
               {{QStringLiteral("ID"), ids.pessoas.at(QStringLiteral("DANIEL MOURA"))}, {QStringLiteral("T"), tipoSalario}});
    // Has to follow the loop, which sets SEXO to 'M' for everybody and fills the map that at()
    // reads.
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET SEXO = 'F', PIS = '12345678901', NUMERO_CARTEIRA = '1234567',"
                                  " SERIE_CARTEIRA = '00012', UF_CARTEIRA = 'SP', DATA_NASCIMENTO = '1980-03-20',"
                                  " COR_RACA = :COR, DEFICIENTE_FISICO = :DEF, ID_GRAU_INSTRUCAO = :GI"
                                  " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
               {{QStringLiteral("COR"), help(db, 106, "2")}, {QStringLiteral("DEF"), help(db, 109, "0")},
                {QStringLiteral("GI"), help(db, 103, "07")}, {QStringLiteral("ID"), ids.pessoas.at(QStringLiteral("ANA SOUZA"))}});
    return ids;
}

}  // namespace testsupport
