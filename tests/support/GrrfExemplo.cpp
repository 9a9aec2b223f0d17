/*
 * Completes the sample month with Bruno's termination and the company's header data, mostly by
 * UPDATEs on rows that must already exist: an UPDATE that finds no row changes nothing.
 * insereRescisaoExemplo runs the three steps in their order of dependence and passes one Ids
 * through them, from which the last step takes Bruno's and the company's ids.
 */
#include "support/GrrfExemplo.h"

#include "support/Cadastros.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

void insereRescisaoGrrfExemplo(vcl::Database& db, Ids& ids)
{
    const qint64 bruno = ids.pessoas.at(Pessoa::Bruno);
    executaSql(db, QStringLiteral("UPDATE FP_LANCAMENTO_RESCISAO SET COMPLEMENTO = 'N', TIPOAVISO = '0',"
                                  " DATAAVISO = '2010-02-13', REP_VAGA = 'N', FGTSMESANTERIOR = 1500.00,"
                                  " SALDOFGTS = 3210.55 WHERE ID_FUNC_SADE = :F"),
               {{"F", bruno}});
    executaSql(db, QStringLiteral("UPDATE FP_RESCISAO_CONFIG SET SAQUE_FGTS = '01' WHERE CODIGO = '001'"));
    // Sex, document and schooling belong to the person, not the employee record, so the subselect
    // goes from Bruno's employee id to his GE_PESSOAS row.
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET SEXO = 'M', DOCUMENTO = '12345678909', ID_GRAU_INSTRUCAO = :G"
                                  " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{"G", idHelp(db, 103, QStringLiteral("07"))}, {"F", bruno}});
    executaSql(db, QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F"),
               {{"F", bruno}});
    // Both lines have the same person, type and default month: the first call creates the movement
    // if it is missing and the second finds it. Amounts are in cents: 150000 is 1.500,00, and
    // 16000 is 160,00, which is 8% of the 2.000,00 base.
    insereLinhaExemplo(db, ids, {Pessoa::Bruno, 1095, Centro::Administracao, 3750, SemValor, reais(150000), SemValor});
    insereLinhaExemplo(db, ids, {Pessoa::Bruno, 1095, Centro::Administracao, 750, SemValor, reais(16000), reais(200000)});

    // The id is fixed at 7 because the next UPDATE links the company to it by that number. The
    // city and the street type must already be in their tables, or the subselects give NULL.
    executaSql(db, QString::fromUtf8(
                       "INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ENDERECO, NUMERO, BAIRRO,"
                       " CEP, ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, ID_LOGRADOURO) VALUES (7, '0007',"
                       " 'ESCRITÓRIO  CONTÁBIL LTDA', '3', '11222333000181', 'JOSÉ DA SILVA', 'DAS FLORES', '12',"
                       " 'CENTRO', '01001000', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'), '11',"
                       " '3333 4444', 'contato@escritorio.com.br', (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'))"));
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7 WHERE ID_EMPRESA = :E"),
               {{"E", ids.empresa}});

    // the company's address, activity, Simples option and FPAS
    executaSql(db, QString::fromUtf8(
                       "UPDATE GE_EMPRESAS SET NOME = 'COMÉRCIO  EXEMPLO LTDA', NOME_RED = 'EXEMPLO', ENDERECO = 'PAULISTA', NUMERO = '1000',"
                       " BAIRRO = 'BELA  VISTA', CEP = '01310100', DDD = '11', TELEFONE = '3232 3232', SIMPLES = '0',"
                       " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'AVENIDA'),"
                       " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'),"
                       " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711301') WHERE ID = :E"),
               {{"E", ids.empresa}});
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_FPAS = (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515')"
                                  " WHERE ID_EMPRESA = :E"),
               {{"E", ids.empresa}});
}

Ids insereRescisaoExemplo(vcl::Database& db)
{
    Ids ids = insereMovimentoExemplo(db);
    insereCadastroSefipExemplo(db, ids);
    insereRescisaoGrrfExemplo(db, ids);
    return ids;
}

}  // namespace testsupport
