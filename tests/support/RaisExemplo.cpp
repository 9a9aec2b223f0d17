#include "support/RaisExemplo.h"

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

qint64 id(vcl::Database& db, const QString& sql)
{
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, sql).toLongLong();
}

}  // namespace

IdsRais insereRaisExemplo(vcl::Database& db)
{
    IdsRais ids;
    ids.movimento = insereMovimentoExemplo(db);
    const qint64 empresa = ids.movimento.empresa;
    const qint64 rua = id(db, QStringLiteral("SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA'"));
    const qint64 avenida = id(db, QStringLiteral("SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'AVENIDA'"));
    const qint64 saoPaulo = id(db, QStringLiteral("SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'"));
    const qint64 rio = id(db, QStringLiteral("SELECT ID FROM GE_CIDADES WHERE CODIGO = '3304557'"));

    executaSql(db, s("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = :DOC, ID_LOGRADOURO = :RUA, ENDERECO = 'DAS  FLORES',"
                     " NUMERO = '1 23', COMPLEMENTO = 'SALA 3', BAIRRO = 'CENTRO', CEP = '01310100', ID_CIDADE = :CIDADE,"
                     " DDD = '011', TELEFONE = '33334444', E_MAIL = 'rh@exemplo.com.br', SIMPLES = '2',"
                     " ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E"),
               {{QStringLiteral("DOC"), CnpjEmpresa}, {QStringLiteral("RUA"), rua},
                {QStringLiteral("CIDADE"), saoPaulo}, {QStringLiteral("E"), empresa}});
    executaSql(db, s("UPDATE GE_EMPRESAS_FOLHA SET RAIS_QT_SOCIOS = 2, RAIS_MES_DATABASE = 5, EMPRESA_FILIADA_SINDICATO = 'S',"
                     " RAIS_ID_NAT_JUR = (SELECT ID FROM GE_NATJUR WHERE CODIGO = '2062') WHERE ID_EMPRESA = :E"),
               {{QStringLiteral("E"), empresa}});
    // the option of July 2010 holds at the year's end; the one of 2011 comes after it
    executaSql(db, s("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) VALUES (:E, '2010-07-01', '1')"),
               {{QStringLiteral("E"), empresa}});
    executaSql(db, s("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) VALUES (:E, '2011-01-01', '4')"),
               {{QStringLiteral("E"), empresa}});
    executaSql(db, s("INSERT INTO FP_EMPRESAS_PAT (ID_EMPRESA, ANO, RAIS_PAT, MENOR5SM, MAIOR5SM, SERVICO_PROPRIO, ADM_COZINHA,"
                     " REFEICOES_CONVENIO, REFEICOES_TRANSP, CESTA_ALIMENTOS, ALIM_CONVENIO)"
                     " VALUES (:E, '2009', 'N', 1, 1, 1, 1, 1, 1, 1, 1)"),
               {{QStringLiteral("E"), empresa}});
    executaSql(db, s("INSERT INTO FP_EMPRESAS_PAT (ID_EMPRESA, ANO, RAIS_PAT, MENOR5SM, MAIOR5SM, SERVICO_PROPRIO, ADM_COZINHA,"
                     " REFEICOES_CONVENIO, REFEICOES_TRANSP, CESTA_ALIMENTOS, ALIM_CONVENIO)"
                     " VALUES (:E, '2010', 'S', 12, 3, 40, 0, 30, 0, 30, 0)"),
               {{QStringLiteral("E"), empresa}});

    // the employers' union and its contributions; an employees' union linked too is not it
    executaSql(db, s("INSERT INTO FP_SINDICATOS (CODIGO, NOME, TIPO, NUM_DOC) VALUES ('010', 'SIND. DO COMERCIO VAREJISTA', 'E', :D)"),
               {{QStringLiteral("D"), CnpjSindicato}});
    executaSql(db, s("INSERT INTO FP_SINDICATOS (CODIGO, NOME, TIPO, NUM_DOC) VALUES ('011', 'SIND. DOS COMERCIARIOS', 'F',"
                     " '99888777000166')"));
    ids.sindicatoPatronal = id(db, QStringLiteral("SELECT ID FROM FP_SINDICATOS WHERE CODIGO = '010' AND TIPO = 'E'"));
    executaSql(db, s("INSERT INTO FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS, VALOR_CONTRIB, OUT_ESTABELEC, ASSOCIATIVA,"
                     " ASSISTENCIAL, CONFEDERATIVA) VALUES (:E, :S, 250.00, 'N', 123.45, 80.10, 40.99)"),
               {{QStringLiteral("E"), empresa}, {QStringLiteral("S"), ids.sindicatoPatronal}});
    executaSql(db, s("INSERT INTO FP_EMPRESAS_SINDICATOS (ID_EMPRESA, ID_SINDICATOS)"
                     " SELECT :E, ID FROM FP_SINDICATOS WHERE CODIGO = '011' AND TIPO = 'F'"),
               {{QStringLiteral("E"), empresa}});

    // the building site Carla works at, with an address of its own
    ids.obra = insereCentroCusto(db, empresa, QStringLiteral("0030000001"), QStringLiteral("OBRA CENTRO"));
    executaSql(db, s("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '2', NUM_DOC = :DOC, ID_LOGRADOURO = :AV,"
                     " ENDERECO = 'RIO BRANCO', BAIRRO = 'CENTRO', CEP = '20040002', ID_CIDADE = :CIDADE WHERE ID = :C"),
               {{QStringLiteral("DOC"), CeiObra}, {QStringLiteral("AV"), avenida}, {QStringLiteral("CIDADE"), rio},
                {QStringLiteral("C"), ids.obra}});
    executaSql(db, s("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C WHERE ID = :F"),
               {{QStringLiteral("C"), ids.obra}, {QStringLiteral("F"), ids.movimento.pessoas.at(Pessoa::Carla)}});

    ids.segundaEmpresa = insereEmpresa(db, QStringLiteral("0002"), s("OUTRA EMPRESA S.A."));
    executaSql(db, s("UPDATE GE_EMPRESAS SET TIPO_DOC = '2', NUM_DOC = :DOC, ENDERECO = 'XV DE NOVEMBRO', CEP = '20040002',"
                     " ID_CIDADE = :CIDADE WHERE ID = :E"),
               {{QStringLiteral("DOC"), CeiSegunda}, {QStringLiteral("CIDADE"), rio}, {QStringLiteral("E"), ids.segundaEmpresa}});
    executaSql(db, s("UPDATE GE_EMPRESAS_FOLHA SET EMPRESA_FILIADA_SINDICATO = 'N', DATA_ENCERRAMENTO = '2010-10-31'"
                     " WHERE ID_EMPRESA = :E"),
               {{QStringLiteral("E"), ids.segundaEmpresa}});
    ids.empresas = QStringLiteral("%1|%2|").arg(empresa).arg(ids.segundaEmpresa);

    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, ID_LOGRADOURO, ENDERECO, NUMERO, COMPLEMENTO,"
                     " BAIRRO, CEP, ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, RESPONSAVEL)"
                     " VALUES (:C, 'MARIA  RESPONSÁVEL', '1', '12345678909', :RUA, 'AUGUSTA', '1 500', 'CONJ 12', 'CONSOLAÇÃO',"
                     " '01304001', :CIDADE, '11', '32145678', 'maria@contab.com.br', 'S')"),
               {{QStringLiteral("C"), Responsavel}, {QStringLiteral("RUA"), rua}, {QStringLiteral("CIDADE"), saoPaulo}});
    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, DATA_NASCIMENTO)"
                     " VALUES (:C, 'JOSÉ CONTATO', '3', '98765432000198', '1970-05-20')"),
               {{QStringLiteral("C"), Contato}});
    return ids;
}

}  // namespace testsupport
