/*
 * Fills a test database with two companies, their cost centres and the persons of the Pessoas
 * table, and returns the ids by which tests find the rows. Companies come first, then centres,
 * then persons, because each step stores ids obtained in the one before. A person is first
 * inserted by insereFuncionario, then completed by updates and exam rows. The company step is a
 * function of its own, shared with the working hours sample.
 */
#include "support/PessoalExemplo.h"

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

namespace testsupport {

using namespace pessoal;

void insereEmpresasListagens(vcl::Database& db, qint64& empresa, qint64& filial)
{
    empresa = insereEmpresaAtual(db);
    // TIPO_DOC goes with the document: '3' for the 14-digit C.N.P.J. here, '1' for the 11-digit
    // C.P.F. of the second company.
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET NOME = 'COMERCIAL EXEMPLO LTDA', NOME_RED = 'COMERCIAL EXEMPLO',"
                                  " TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E"),
               {{QStringLiteral("E"), empresa}});
    filial = insereEmpresa(db, QStringLiteral("0002"), QStringLiteral("AGRO FILIAL LTDA"));
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET NOME_RED = 'FILIAL NORTE', TIPO_DOC = '1', NUM_DOC = '12345678909'"
                                  " WHERE ID = :E"),
               {{QStringLiteral("E"), filial}});
    executaSql(db, QStringLiteral("INSERT INTO GE_FILAS (ID, NOME) VALUES (7, 'FILIAIS')"));
    for (qint64 e : {empresa, filial})
        executaSql(db, QStringLiteral("INSERT INTO GE_EMPRESAS_FILAS (ID_FILA, ID_EMPRESA) VALUES (7, :E)"),
                   {{QStringLiteral("E"), e}});
}

Ids inserePessoalExemplo(vcl::Database& db)
{
    Ids ids;
    insereEmpresasListagens(db, ids.empresa, ids.filial);
    ids.centros[Centro::Producao] = insereCentroCusto(db, ids.empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
    ids.centros[Centro::Administracao] =
        insereCentroCusto(db, ids.empresa, QStringLiteral("0020000001"), QStringLiteral("ADMINISTRACAO"));

    // Raised before it is tested, so the first row of Pessoas, Ana, takes the fixed number and
    // Bruno, the second, gets 00000000002.
    int documento = 0;
    for (const Pessoa& p : Pessoas) {
        const QString nomeRed = QString::fromLatin1(p.nome);
        const qint64 empresa = QLatin1String(p.empresa) == QLatin1String("0001") ? ids.empresa : ids.filial;
        const qint64 id = insereFuncionario(db, empresa, p.codigo, p.tipoSade, QDate(2005, 1, 10), nomeRed);
        // Keyed by name because codes repeat: "00001" is Ana, Fabio and, in the other company,
        // Lucas.
        ids.pessoas[nomeRed] = id;
        // a valid C.P.F. for Ana, others numbered
        const QString cpf = ++documento == 1 ? QStringLiteral("12345678909") : QStringLiteral("%1").arg(documento, 11, 10, QLatin1Char('0'));
        // The id is that of FP_FUNCIONARIO_SADE, so the row in GE_PESSOAS is reached through
        // ID_PESSOAS.
        executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = :N, DOCUMENTO = :D, NOME = :NOME"
                                      " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)"),
                   {{QStringLiteral("N"), p.nascimento}, {QStringLiteral("D"), cpf}, {QStringLiteral("NOME"), nomeRed},
                    {QStringLiteral("ID"), id}});
        // Centro::Nenhum and an invalid date are stored as null.
        executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D,"
                                      " FLAG_TRANSFERIDO = :T WHERE ID = :ID"),
                   {{QStringLiteral("C"), p.centro == Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(p.centro))},
                    {QStringLiteral("D"), p.desligamento.isValid() ? QVariant(p.desligamento) : QVariant()},
                    {QStringLiteral("T"), p.transferido ? QStringLiteral("S") : QStringLiteral("N")},
                    {QStringLiteral("ID"), id}});
        // Unfilled places of the three hold a null date and are skipped: Ana gets two rows,
        // Eduardo none.
        for (const Pessoa::Exame& e : p.exames)
            if (e.data.isValid())
                executaSql(db, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME, TIPO_EXAME)"
                                              " VALUES (:F, :D, :T)"),
                           {{QStringLiteral("F"), id}, {QStringLiteral("D"), e.data}, {QStringLiteral("T"), QString(QLatin1Char(e.tipo))}});
    }
    return ids;
}

}  // namespace testsupport
