#include "support/ExperienciaExemplo.h"

#include "support/Cadastros.h"
#include "support/PessoalExemplo.h"
#include "support/TestDatabase.h"

namespace testsupport {

using namespace experiencia;

Ids insereExperienciaExemplo(vcl::Database& db)
{
    Ids ids;
    insereEmpresasListagens(db, ids.empresa, ids.filial);
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET ENDERECO = 'RUA DAS FLORES', NUMERO = '100', COMPLEMENTO = 'SALA 2',"
                                  " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E"),
               {{QStringLiteral("E"), ids.empresa}});
    ids.centros[Centro::Producao] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
    ids.centros[Centro::Administracao] =
        insereCentroCusto(db, ids.empresa, QStringLiteral("0020000001"), QStringLiteral("ADMINISTRACAO"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (901, '0901', 'VENDEDOR')"));
    executaSql(db, QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (902, '0902', 'GERENTE')"));
    const qint64 tipoSalario = idHelp(db, 5);
    auto salario = [&](qint64 id, QDate data, int valor, int cargo) {
        executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR,"
                                      " ID_TIPO_SALARIO, ID_CARGO) VALUES (:ID, :D, '1', :V, :T, :C)"),
                   {{QStringLiteral("ID"), id}, {QStringLiteral("D"), data}, {QStringLiteral("V"), valor},
                    {QStringLiteral("T"), tipoSalario}, {QStringLiteral("C"), cargo}});
    };

    for (const Pessoa& p : Pessoas) {
        NovoFuncionario n;
        n.idEmpresa = QLatin1String(p.empresa) == QLatin1String("0001") ? ids.empresa : ids.filial;
        n.codigo = QString::fromLatin1(p.codigo);
        n.admissao = p.admissao;
        n.nomeRed = QString::fromLatin1(p.nomeRed);
        const qint64 id = insereFuncionario(db, n);
        ids.pessoas[n.nomeRed] = id;
        auto periodo = [](const char* dias) { return dias ? QVariant(QString::fromLatin1(dias)) : QVariant(); };
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DIAS_CONTR_EXP1 = :D1,"
                                      " DIAS_CONTR_EXP2 = :D2 WHERE ID = :ID"),
                   {{QStringLiteral("C"), p.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(p.centro))},
                    {QStringLiteral("D1"), periodo(p.dias1)},
                    {QStringLiteral("D2"), periodo(p.dias2)},
                    {QStringLiteral("ID"), id}});
        salario(id, p.admissao, 1000, 901);
    }
    salario(ids.pessoas.at(QStringLiteral("ANA SOUZA")), QDate(2006, 9, 30), 1100, 902);
    salario(ids.pessoas.at(QStringLiteral("GLORIA NUNES")), QDate(2006, 10, 1), 1500, 902);
    return ids;
}

}  // namespace testsupport
