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
                     " '99888777000100')"));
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
    executaSql(db, s("UPDATE GE_EMPRESAS SET TIPO_DOC = '2', NUM_DOC = :DOC, ENDERECO = 'XV DE NOVEMBRO', BAIRRO = 'CENTRO',"
                     " CEP = '20040002',"
                     " ID_CIDADE = :CIDADE, ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E"),
               {{QStringLiteral("DOC"), CeiSegunda}, {QStringLiteral("CIDADE"), rio}, {QStringLiteral("E"), ids.segundaEmpresa}});
    executaSql(db, s("UPDATE GE_EMPRESAS_FOLHA SET EMPRESA_FILIADA_SINDICATO = 'N', DATA_ENCERRAMENTO = '2010-10-31'"
                     " WHERE ID_EMPRESA = :E"),
               {{QStringLiteral("E"), ids.segundaEmpresa}});
    ids.empresas = {empresa, ids.segundaEmpresa};

    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, ID_LOGRADOURO, ENDERECO, NUMERO, COMPLEMENTO,"
                     " BAIRRO, CEP, ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, RESPONSAVEL)"
                     " VALUES (:C, 'MARIA  RESPONSÁVEL', '1', '12345678909', :RUA, 'AUGUSTA', '1 500', 'CONJ 12', 'CONSOLAÇÃO',"
                     " '01304001', :CIDADE, '11', '32145678', 'maria@contab.com.br', 'S')"),
               {{QStringLiteral("C"), Responsavel}, {QStringLiteral("RUA"), rua}, {QStringLiteral("CIDADE"), saoPaulo}});
    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC, DATA_NASCIMENTO)"
                     " VALUES (:C, 'JOSÉ CONTATO', '1', '98765432100', '1970-05-20')"),
               {{QStringLiteral("C"), Contato}});
    return ids;
}

void insereEmpregadosRaisExemplo(vcl::Database& db, IdsRais& ids)
{
    Ids& m = ids.movimento;
    const qint64 ana = m.pessoas.at(Pessoa::Ana), bruno = m.pessoas.at(Pessoa::Bruno), carla = m.pessoas.at(Pessoa::Carla);
    const auto help = [&](int chave, const char* codigo) { return idHelp(db, chave, QString::fromLatin1(codigo)); };
    const qint64 sindicato = id(db, QStringLiteral("SELECT ID FROM FP_SINDICATOS WHERE CODIGO = '011' AND TIPO = 'F'"));

    executaSql(db, s("UPDATE GE_PESSOAS SET NOME = 'ANA  PAULA DA SILVA', PIS = :PIS, DATA_NASCIMENTO = '1985-07-09',"
                     " ID_NACIONALIDADE = :NAC, ID_GRAU_INSTRUCAO = :GRAU, DOCUMENTO = '12345678909',"
                     " NUMERO_CARTEIRA = '1234 567', SERIE_CARTEIRA = '123', COR_RACA = :COR, DEFICIENTE_FISICO = :DEF,"
                     " ALVARA = 'N', SEXO = 'F' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{QStringLiteral("NAC"), help(105, "10")}, {QStringLiteral("GRAU"), help(103, "07")},
                {QStringLiteral("COR"), help(106, "2")}, {QStringLiteral("DEF"), help(109, "0")}, {QStringLiteral("F"), ana},
                {QStringLiteral("PIS"), PisAna}});
    executaSql(db, s("UPDATE FP_FUNCIONARIO_SADE SET RAIS_TIPO_ADM = :ADM, VINCULO = :VINC, FUNCIONARIO_FILIADA_SINDICATO = 'S',"
                     " ID_SINDICATO = :SIND WHERE ID = :F"),
               {{QStringLiteral("ADM"), help(100, "2")}, {QStringLiteral("VINC"), help(107, "10")},
                {QStringLiteral("SIND"), sindicato}, {QStringLiteral("F"), ana}});
    executaSql(db, s("UPDATE GE_PESSOAS SET NOME = 'BRUNO COSTA', PIS = :PIS, DOCUMENTO = '11144477735', SEXO = 'M',"
                     " DATA_NASCIMENTO = '1979-11-23' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                     " WHERE ID = :F)"),
               {{QStringLiteral("F"), bruno}, {QStringLiteral("PIS"), PisBruno}});
    executaSql(db, s("UPDATE FP_FUNCIONARIO_SADE SET FUNCIONARIO_FILIADA_SINDICATO = 'N', ID_SINDICATO = :SIND,"
                     " RAIS_TIPO_DESLIGAMENTO = :CAUSA, JORNADA_SEMANAL = 8.5 WHERE ID = :F"),
               {{QStringLiteral("SIND"), sindicato}, {QStringLiteral("CAUSA"), help(101, "11")}, {QStringLiteral("F"), bruno}});
    executaSql(db, s("UPDATE GE_PESSOAS SET NOME = 'CARLA DIAS', PIS = :PIS, DOCUMENTO = '52998224725',"
                     " DATA_NASCIMENTO = '1991-04-30' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                     " WHERE ID = :F)"),
               {{QStringLiteral("F"), carla}, {QStringLiteral("PIS"), PisCarla}});
    executaSql(db, s("UPDATE FP_FUNCIONARIO_SADE_AFAST SET ID_COD_RAIS = :R WHERE ID_FUNC_SADE = :F"),
               {{QStringLiteral("R"), help(108, "40")}, {QStringLiteral("F"), carla}});
    executaSql(db, s("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411010') WHERE CODIGO = '0001'"));

    // Ana's leaves: one begun in 2009, three more in the year (the last beyond the three written),
    // each return with its code, which the files declare it by
    const struct {
        const char* saida;
        const char* retorno;
        const char* codigo;
    } afastamentos[] = {{"2009-12-01", "2010-01-11", "10"},
                        {"2010-05-03", "2010-05-13", "40"},
                        {"2010-08-02", "2010-08-05", "40"},
                        {"2010-10-01", "2010-10-02", "40"}};
    for (const auto& a : afastamentos)
        executaSql(db, s("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, DATA_RETORNO,"
                         " ID_COD_RETORNO, ID_COD_RAIS) VALUES (:F, :A, :S, :R, :CR, :RAIS)"),
                   {{QStringLiteral("F"), ana}, {QStringLiteral("A"), idHelp(db, 204, QStringLiteral("P1"))},
                    {QStringLiteral("S"), QDate::fromString(QString::fromLatin1(a.saida), Qt::ISODate)},
                    {QStringLiteral("R"), QDate::fromString(QString::fromLatin1(a.retorno), Qt::ISODate)},
                    {QStringLiteral("CR"), idHelp(db, 205, QStringLiteral("Z5"))},
                    {QStringLiteral("RAIS"), help(108, a.codigo)}});

    // January (the overtime event is remuneration and overtime hours), the contributions and the
    // termination's indemnities, each event coded by its system event's number
    const QDate janeiro(2010, 1, 1);
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 50, reais(3000), reais(300000), SemValor}, janeiro);
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1400, reais(1050), reais(21477), SemValor}, janeiro);
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1350, SemValor, reais(2500), SemValor}, janeiro);
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1350, SemValor, reais(2500), SemValor});
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1200, SemValor, reais(10000), SemValor});
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1250, SemValor, reais(3000), SemValor});
    insereLinhaExemplo(db, m, {P::Ana, Mensal, C::Producao, 1300, SemValor, reais(1550), SemValor});
    insereLinhaExemplo(db, m, {P::Bruno, Mensal, C::Administracao, 1200, SemValor, reais(5000), SemValor});
    insereLinhaExemplo(db, m, {P::Bruno, 1095, C::Administracao, 3750, SemValor, reais(150000), SemValor});
    insereLinhaExemplo(db, m, {P::Bruno, 1095, C::Administracao, 1600, SemValor, reais(200000), SemValor});

    vcl::Transaction tr(db);
    const auto executa = [&](const QString& sql, const QVariantMap& parametros) {
        vcl::Query q(tr, sql);
        testsupport::ligaParametros(q, parametros);
        q.execute();
    };
    // a complement of January and the second 13th-salary instalment, paid in December
    const auto movimento = [&](qint64 pessoa, int tipo, const char* sequencia, const char* complemento, QDate referencia) {
        const qint64 mov = vcl::generatorValue(tr, QStringLiteral("GEN_FP_MOVIMENTO_ID"));
        executa(QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO,"
                                           " DATA_REF, CALCULA_COMPLEMENTOS) VALUES (:ID, :F, :T, :S, :C, :R, 'N')"),
                        {{QStringLiteral("ID"), mov}, {QStringLiteral("F"), pessoa}, {QStringLiteral("T"), tipo},
                         {QStringLiteral("S"), QString::fromLatin1(sequencia)},
                         {QStringLiteral("C"), QString::fromLatin1(complemento)}, {QStringLiteral("R"), referencia}});
        return mov;
    };
    const auto linha = [&](qint64 mov, int sistema, const char* valor) {
        executa(QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
                                           " VALUES (:M, :C, :E, :V)"),
                        {{QStringLiteral("M"), mov}, {QStringLiteral("C"), m.centros.at(C::Producao)},
                         {QStringLiteral("E"), m.eventos.at(sistema)}, {QStringLiteral("V"), QString::fromLatin1(valor)}});
    };
    linha(movimento(ana, Mensal, "1", "S", janeiro), 50, "100.00");
    linha(movimento(ana, DecimoTerceiro, "2", "N", QDate(2010, 12, 1)), 3350, "3000.00");
    for (const int sistema : {50, 3350, 1400})
        executa(QStringLiteral("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (4600, :E)"),
                        {{QStringLiteral("E"), m.eventos.at(sistema)}});
    tr.commit();
}

}  // namespace testsupport
