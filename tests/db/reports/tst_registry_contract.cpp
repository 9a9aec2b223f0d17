// What the reports and statutory files read of the registry: the tables and columns they name, the
// selection procedures of the employee and cost-centre dialogs, and the sample month they print.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class RegistryContractTest : public DatabaseTest {
protected:
    QStringList lista(const QString& sql, const QVariantMap& params = {}) { return valoresSql(db(), sql, params); }
};

TEST_F(RegistryContractTest, everyTableAndColumnTheReportsReadStands)
{
    const struct {
        const char* tabela;
        const char* colunas;
    } casos[] = {
        {"GE_EMPRESAS", "ID CODIGO NOME NOME_RED TIPO_DOC NUM_DOC ID_LOGRADOURO ENDERECO NUMERO COMPLEMENTO BAIRRO CEP DDD "
                        "TELEFONE E_MAIL ID_CIDADE ID_CNAE"},
        {"EMPRESAS_VIEW", "ID CODIGO NOME NOME_RED TIPO_DOC NUM_DOC ENDERECO NUMERO BAIRRO CEP NOME_CIDADE UF DDD TELEFONE "
                          "ID_LOGRADOURO"},
        {"GE_EMPRESAS_FOLHA", "ID_EMPRESA ID_RESP_INTEGRACOES ID_RESP_CONTATO_DIRF SEFIP_ID_COD_REC_FGTS SEFIP_TP_CENTRAL "
                              "SEFIP_ID_AGENCIA SEFIP_CONTA DATA_ENCERRAMENTO NOME_ATIVIDADE ID_HORTRAB ID_LAYOUTEC "
                              "INT_TIPO_CONF INT_TIPO INT_POR_CCUSTO INT_TIPO_CONTA INT_COD_EMP_CTB INT_ANO_EMP_CTB"},
        {"GE_RESPONSAVEIS", "ID CODIGO NOME TIPO_DOC NUM_DOC CONTATO ID_LOGRADOURO ENDERECO NUMERO COMPLEMENTO BAIRRO CEP "
                            "ID_MUNICIPIO DDD TELEFONE RAMAL FAX E_MAIL DATA_NASCIMENTO"},
        {"GE_LOGRADOURO", "ID DESCRICAO ABREVIATURA"},
        {"GE_CIDADES", "ID CODIGO NOME UF ID_UF"},
        {"GE_UF", "ID SIGLA"},
        {"GE_BANCOS", "ID CODIGO NOME"},
        {"GE_AGENCIAS", "ID ID_BANCO CODIGO DESCRICAO ID_CIDADE"},
        {"FP_EMPRESAS_CONTAS", "ID_EMPRESA ID_AGENCIA NUMERO_CONTA DIGITO_CONTA COD_OPERACAO COD_CONVENIO"},
        {"FP_CNAE", "ID CODIGO DESCRICAO"},
        {"FP_CBO", "ID CODIGO DESCRI_CBO"},
        {"FP_CARGOS", "ID NOME DESCRICAO CBO"},
        {"FP_SALARIOS", "ID_CARGO DATA VALOR"},
        {"FP_HORARIOS", "ID ENTRADA INI_INTERVALO FIM_INTERVALO SAIDA DIA_DESC"},
        {"FP_CENTRO_CUSTO", "ID ID_EMPRESA C_CUSTO NOME TIPO_DOC NUM_DOC ENDERECO BAIRRO ID_LOGRADOURO TOMADOR"},
        {"GE_FILAS", "ID NOME"},
        {"GE_EMPRESAS_FILAS", "ID_FILA ID_EMPRESA"},
        {"GE_HELP", "ID CHAVE CODIGO DESCRICAO ATIVO"},
        {"FP_EVENTOS", "ID CODIGO DESCRICAO ID_HOMNET_RI ID_HOMNET_RE"},
        {"FP_EVENTOS_GRUPOS", "ID CODIGO DESCRICAO"},
        {"FP_INFR_LAYOUT", "ID CODIGO DESCRICAO"},
        {"FP_PARAMETRO_VALORES", "ID_PARAMETRO VALOR"},
        {"FP_RESCISAO_CONFIG", "ID DEST_FGTS"},
        {"FP_FUNCIONARIO_SADE", "ID ID_EMPRESA CODIGO TIPO TIPO_SADE ID_PESSOAS ID_CENTRO_CUSTO ID_HORARIO_TRABALHO "
                                "CARTAO_PONTO DATA_ADMISSAO DATA_DESLIGAMENTO LIVRO_FOLHA NUM_FICHA JORNADA_SEMANAL "
                                "QUANTIDADE_SEMANAS DATA_OPC_FGTS ID_AGENCIA TIPO_CONTA_PAGAMENTO CONTA_PAGAMENTO "
                                "DIGITO_CONTA VALE_TRANSPORTE DIAS_CONTR_EXP1 DIAS_CONTR_EXP2 CATEGORIA_TRABALHADOR "
                                "CAGED_MOV_ENT CAGED_MOV_SAI"},
        {"GE_PESSOAS", "ID NOME NOME_RED NUMERO_CARTEIRA SERIE_CARTEIRA UF_CARTEIRA PIS SEXO DATA_NASCIMENTO "
                       "DEFICIENTE_FISICO COR_RACA ID_GRAU_INSTRUCAO NOME_MAE DOCUMENTO RG TITULO_ELEITOR ENDERECO "
                       "BAIRRO CEP ID_NATURALIDADE ID_CIDADE ID_NACIONALIDADE ID_LOGRADOURO"},
        {"FP_FUNCIONARIO_SADE_SALARIO", "ID_FUNC_SADE DATA ID_CARGO VALOR ORIGEM_SALARIO ID_TIPO_SALARIO"},
        {"FP_MOVIMENTO", "ID ID_FUNC_SADE DATA_REF ID_TP_PAGAMENTO COMPLEMENTO SEQUENCIA DATAPAGAMENTO CALCULA_COMPLEMENTOS"},
        {"FP_MOVIMENTO_EVENTOS", "ID_MOVIMENTO ID_CENTRO_CUSTO ID_EVENTO REFERENCIA VALOR VALOR_BASE"},
    };
    for (const auto& c : casos) {
        const QStringList existentes =
            lista(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"),
                  {{QStringLiteral("T"), QString::fromLatin1(c.tabela)}});
        EXPECT_FALSE(existentes.isEmpty()) << c.tabela;
        for (const QString& coluna : QString::fromLatin1(c.colunas).split(u' '))
            EXPECT_TRUE(existentes.contains(coluna)) << c.tabela << "." << coluna.toStdString();
    }
}

TEST_F(RegistryContractTest, theSelectionProceduresTakeTheirInputsInOrderAndGiveTheirColumns)
{
    const QString selecao = QStringLiteral("DATA_INI DATA_FIM PAGAMENTOS TIPOS COMPLEMENTO SEQ FILTRO_CODFUNC FILTRO_NOMEFUNC");
    const QString pessoas = QStringLiteral("ID_PESSOA ID_FUNCIONARIO ID_EMPRESA COD_EMPRESA COD_FUNCIONARIO "
                                           "NOME_FUNCIONARIO NOME_EMPRESA TIPO CENTROCUSTO DATAADMISSAO "
                                           "DATADESLIGAMENTO TIPO_SADE ID_CENTROCUSTO CCDESC");
    const QString centros = QStringLiteral("DATA_INI DATA_FIM PAGAMENTOS COMPLEMENTO SEQ FILTRO_CCC FILTRO_NOME");
    const QString colunasCentros = QStringLiteral("ID C_CUSTO NOME ID_EMPRESA NOME_EMPRESA COD_EMPRESA");
    const struct {
        const char* procedimento;
        QString entradas;
        QString saidas;
    } casos[] = {
        {"GET_FUNC_DO_CADASTRO", selecao, pessoas},
        {"GET_FUNC_DO_CADASTRO_ATIVO", selecao, pessoas},
        {"GET_FUNC_DO_CADASTRO_DESLIGADO", selecao, pessoas},
        {"GET_CENTROSCUSTO_CADASTRO", centros, colunasCentros},
        {"GET_CENTROSCUSTO_MOVIMENTO", centros, colunasCentros},
        {"GET_CC_MOVIMENTO_BYSADE", centros + QStringLiteral(" TIPO_SADE"), colunasCentros},
        {"BUSCA_SALARIO", QStringLiteral("DATA ID_FUNC_SADE"), QStringLiteral("SALARIO TP_SAL NOME_CARGO COD_CARGO COD_TP_SAL")},
    };
    const QString sql = QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS WHERE "
                                       "RDB$PROCEDURE_NAME = :P AND RDB$PARAMETER_TYPE = :K ORDER BY RDB$PARAMETER_NUMBER");
    for (const auto& c : casos) {
        const QString p = QString::fromLatin1(c.procedimento);
        EXPECT_EQ(lista(sql, {{QStringLiteral("P"), p}, {QStringLiteral("K"), 0}}).join(u' '), c.entradas) << c.procedimento;
        const QStringList saidas = lista(sql, {{QStringLiteral("P"), p}, {QStringLiteral("K"), 1}});
        for (const QString& s : c.saidas.split(u' '))
            EXPECT_TRUE(saidas.contains(s)) << c.procedimento << "." << s.toStdString();
    }
}


// The sample month, with a second company whose one person has no cost centre and a 13th salary of
// sequence 2 in April.
class SelectionTest : public RegistryContractTest {
protected:
    void SetUp() override
    {
        RegistryContractTest::SetUp();
        ids = insereMovimentoExemplo(db());
        outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA EMPRESA"));
        const qint64 pessoa = insereFuncionario(db(), outra, QStringLiteral("00001"), QStringLiteral("ZECA"));
        movimento(pessoa, ex::Mensal, "1", "2010-03-01", -1);
        movimento(ids.pessoas.at(ex::Pessoa::Carla), ex::DecimoTerceiro, "2", "2010-04-01",
                  ids.centros.at(ex::Centro::Producao));
    }

    void movimento(qint64 pessoa, int tipo, const char* sequencia, const char* data, qint64 centro)
    {
        executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                                        " VALUES (:F, :T, :S, 'N', :D)"),
                   {{"F", pessoa}, {"T", tipo}, {"S", QString::fromLatin1(sequencia)}, {"D", QString::fromLatin1(data)}});
        executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
                                        " SELECT ID, :C, :E, 100 FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND"
                                        " ID_TP_PAGAMENTO = :T AND SEQUENCIA = :S"),
                   {{"F", pessoa}, {"T", tipo}, {"S", QString::fromLatin1(sequencia)},
                    {"C", centro > 0 ? QVariant(centro) : QVariant()}, {"E", ids.eventos.at(4750)}});
    }

    std::vector<qint64> empresas() const { return {ids.empresa, outra}; }

    // The rows of a selection procedure as the dialogs read them, the chosen companies and cost
    // centres (ID_EMPRESA, ID; a null ID: the company's persons without one) filled as they do.
    std::vector<QVariantMap> linhas(const QString& sql, const QVariantMap& params, const std::vector<qint64>& empresas,
                                    const std::vector<QVariantMap>& centros = {})
    {
        Transaction t(db());
        PreencheLista(t, QStringLiteral("EMPRESAS"), empresas);
        PreencheCentros(t, centros);
        Query q(t, sql);
        testsupport::ligaParametros(q, params);
        q.open();
        std::vector<QVariantMap> r;
        while (q.next()) {
            QVariantMap l;
            for (int c = 0; c < q.columnCount(); ++c)
                l.insert(q.column(c).name, q.value(c));
            r.push_back(l);
        }
        return r;
    }

    // "company code/cost-centre code" per row ("0001/-" for the row without cost centre).
    static QString centros(const std::vector<QVariantMap>& rs)
    {
        QStringList t;
        for (const QVariantMap& l : rs)
            t << l.value("COD_EMPRESA").toString() + u'/'
                     + (l.value("ID").isNull() ? QStringLiteral("-") : l.value("C_CUSTO").toString());
        return t.join(u' ');
    }

    std::vector<QVariantMap> centrosMovimento(QDate ini, QDate fim, const char* pagamentos, QVariant seq,
                                              const char* filtroCodigo = "")
    {
        return linhas(QStringLiteral("SELECT * FROM GET_CENTROSCUSTO_MOVIMENTO(:I, :F, :P, 'N', :S, :C, '')"),
                      {{"I", ini}, {"F", fim}, {"P", QString::fromLatin1(pagamentos)}, {"S", seq},
                       {"C", QString::fromLatin1(filtroCodigo)}},
                      empresas());
    }

    // The codes the person selection gives.
    QString pessoas(const char* procedimento, QDate ini, QDate fim, const std::vector<QVariantMap>& centros,
                    const char* tipos, const char* codigo, const char* nome)
    {
        QStringList r;
        const auto rs = linhas(QStringLiteral("SELECT * FROM %1(:I, :F, '', :T, 'N', '%', :COD, :NOME)")
                                   .arg(QString::fromLatin1(procedimento)),
                               {{"I", ini}, {"F", fim}, {"T", QString::fromLatin1(tipos)}, {"COD", QString::fromLatin1(codigo)},
                                {"NOME", QString::fromLatin1(nome)}},
                               {ids.empresa}, centros);
        for (const QVariantMap& l : rs)
            r << l.value("COD_FUNCIONARIO").toString();
        return r.join(u' ');
    }

    // A cost-centre row of the dialog.
    QVariantMap par(ex::Centro c) const
    {
        return {{"ID_EMPRESA", ids.empresa}, {"ID", c == ex::Centro::Nenhum ? QVariant() : QVariant(ids.centros.at(c))}};
    }

    ex::Ids ids;
    qint64 outra = -1;
};

TEST_F(SelectionTest, theRegistrySelectionGivesEveryPersonAndTheActiveOneThoseOfThePeriod)
{
    const QDate fev(2010, 2, 1), fimFev(2010, 2, 28), mar(2010, 3, 1), fimMar(2010, 3, 31), abr(2010, 4, 1),
        fimAbr(2010, 4, 30);
    using ex::Centro;
    const struct {
        QDate ini, fim;
        std::vector<QVariantMap> ccustos;
        const char* tipos;
        const char* codigo;
        const char* nome;
        const char* todos;
        const char* ativos;
    } casos[] = {
        {mar, fimMar, {}, "", "", "", "00001 00002 00003 00004 00005", "00001 00002 00003 00004 00005"},
        // Bruno dismissed on 15/03, the self-employed admitted on 01/03
        {abr, fimAbr, {}, "", "", "", "00001 00002 00003 00004 00005", "00001 00003 00004 00005"},
        {fev, fimFev, {}, "", "", "", "00001 00002 00003 00004 00005", "00001 00002 00003 00004"},
        {mar, fimMar, {}, "1|2|", "", "", "00004 00005", "00004 00005"},
        {mar, fimMar, {par(Centro::Producao)}, "", "", "", "00001 00003", "00001 00003"},
        {mar, fimMar, {par(Centro::Nenhum)}, "", "", "", "00004 00005", "00004 00005"},
        {abr, fimAbr, {par(Centro::Administracao), par(Centro::Nenhum)}, "", "", "", "00002 00004 00005", "00004 00005"},
        {abr, fimAbr, {}, "", "00002", "", "00002", ""},
        {mar, fimMar, {}, "0|", "", "ar", "00003", "00003"},
        {mar, fimMar, {}, "", "", "ar", "00003 00005", "00003 00005"},
    };
    for (const auto& c : casos) {
        const std::string caso = (c.ini.toString("MM/yyyy") + u' ' + QString::number(c.ccustos.size()) + u' '
                                  + QString::fromLatin1(c.tipos) + u' ' + QString::fromLatin1(c.codigo) + u' '
                                  + QString::fromLatin1(c.nome))
                                     .toStdString();
        EXPECT_EQ(pessoas("GET_FUNC_DO_CADASTRO", c.ini, c.fim, c.ccustos, c.tipos, c.codigo, c.nome), c.todos) << caso;
        EXPECT_EQ(pessoas("GET_FUNC_DO_CADASTRO_ATIVO", c.ini, c.fim, c.ccustos, c.tipos, c.codigo, c.nome), c.ativos)
            << caso;
    }
}

TEST_F(SelectionTest, anySequenceIsThePercentSignOrNothing)
{
    const QDate abr(2010, 4, 1), fimAbr(2010, 4, 30);
    for (const QVariant& seq : {QVariant(QStringLiteral("%")), QVariant(QString()), QVariant(), QVariant(QStringLiteral("2"))})
        EXPECT_EQ(centros(centrosMovimento(abr, fimAbr, "1093|", seq)), "0001/0010000001") << seq.toString().toStdString();
    EXPECT_EQ(centros(centrosMovimento(abr, fimAbr, "1093|", QStringLiteral("1"))), "");
}

TEST_F(SelectionTest, linesWithoutCostCentreGiveOneRowPerCompanyThatSelectsThosePersons)
{
    const QDate mar(2010, 3, 1), fimMar(2010, 3, 31);
    const auto rs = centrosMovimento(mar, fimMar, "1090|", QStringLiteral("%"));
    EXPECT_EQ(centros(rs), "0001/- 0001/0010000001 0001/0020000001 0002/-");
    EXPECT_EQ(rs.front().value("NOME").toString(), "Sem Centro de Custo");
    EXPECT_EQ(centros(centrosMovimento(mar, fimMar, "1089|", QStringLiteral("%"))), "0001/0010000001 0001/0020000001")
        << "the advance has no line without cost centre";
    EXPECT_EQ(centros(centrosMovimento(mar, fimMar, "1090|", QStringLiteral("%"), "002")), "0001/0020000001");

    // the row chosen in the dialog selects exactly the persons without cost centre
    const std::vector<QVariantMap> semCentro{rs.front()};
    EXPECT_EQ(pessoas("GET_FUNC_DO_CADASTRO_ATIVO", mar, fimMar, semCentro, "", "", ""), "00004 00005");

    // the registry's cost centres: the row without cost centre for each company with such persons
    EXPECT_EQ(centros(linhas(QStringLiteral("SELECT * FROM GET_CENTROSCUSTO_CADASTRO(:I, :F, '', 'N', '%', '', '')"),
                             {{"I", mar}, {"F", fimMar}}, empresas())),
              "0001/- 0001/0010000001 0001/0020000001 0002/-");
    EXPECT_EQ(centros(linhas(QStringLiteral("SELECT * FROM GET_CENTROSCUSTO_CADASTRO(NULL, NULL, '', 'N', '%', '001', '')"),
                             {}, empresas())),
              "0001/0010000001");
}

// Every cost centre of every stored movement of the sample carries its three totals, the
// earnings summing to 4500 and 4750 = 4500 - 4550; the lines are those of the sample's table.
TEST_F(RegistryContractTest, theSampleMonthHoldsItsTotals)
{
    const ex::Ids ids = insereMovimentoExemplo(db());
    Transaction t(db());
    Query q(t, QStringLiteral(
                   "SELECT M.ID, L.ID_CENTRO_CUSTO,"
                   " SUM(IIF(E.CLASSE = '1', L.VALOR, 0)) AS PROVENTOS, SUM(IIF(E.CLASSE = '2', L.VALOR, 0)) AS DESCONTOS,"
                   " SUM(IIF(C.IDEVENTOSISTEMA = 4500, L.VALOR, 0)) AS T4500, SUM(IIF(C.IDEVENTOSISTEMA = 4550, L.VALOR, 0)) AS T4550,"
                   " SUM(IIF(C.IDEVENTOSISTEMA = 4750, L.VALOR, 0)) AS T4750,"
                   " SUM(IIF(C.IDEVENTOSISTEMA IN (4500, 4550, 4750), 1, 0)) AS TOTAIS"
                   " FROM FP_MOVIMENTO M JOIN FP_MOVIMENTO_EVENTOS L ON L.ID_MOVIMENTO = M.ID"
                   " JOIN FP_EVENTOS E ON E.ID = L.ID_EVENTO JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = E.ID"
                   " JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE"
                   " WHERE F.ID_EMPRESA = :E GROUP BY M.ID, L.ID_CENTRO_CUSTO"));
    q.setParam("E", ids.empresa);
    q.open();
    int grupos = 0;
    while (q.next()) {
        ++grupos;
        const std::string grupo = (q.asString("ID") + u'/' + q.asString("ID_CENTRO_CUSTO")).toStdString();
        EXPECT_EQ(q.value("TOTAIS").toInt(), 3) << grupo;
        EXPECT_EQ(q.asCurrency("PROVENTOS"), q.asCurrency("T4500")) << grupo;
        EXPECT_EQ(q.asCurrency("DESCONTOS"), q.asCurrency("T4550")) << grupo;
        EXPECT_EQ(q.asCurrency("T4750"), q.asCurrency("T4500") - q.asCurrency("T4550")) << grupo;
    }
    EXPECT_EQ(grupos, 12) << "advance 4, monthly 6, 13th 2 (movement and cost centre)";
    EXPECT_EQ(valorSql(db(), QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS L JOIN FP_MOVIMENTO M ON M.ID = L.ID_MOVIMENTO"
                                            " JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE WHERE F.ID_EMPRESA = :E"),
                       {{"E", ids.empresa}})
                  .toInt(),
              int(std::size(ex::Linhas)));
    // the month's net pay, as the header's figures give it and as stored
    EXPECT_EQ(ex::soma(ex::Mensal, 4750), ex::reais(498888));
    EXPECT_EQ(ex::soma(ex::Mensal, 4750, ex::Centro::Nenhum), ex::reais(344044));
    EXPECT_EQ(valorSql(db(), QStringLiteral("SELECT CAST(SUM(L.VALOR) AS VARCHAR(20)) FROM FP_MOVIMENTO_EVENTOS L"
                                            " JOIN FP_MOVIMENTO M ON M.ID = L.ID_MOVIMENTO"
                                            " WHERE M.ID_TP_PAGAMENTO = 1090 AND L.ID_EVENTO = :E AND M.DATA_REF = '2010-03-01'"),
                       {{"E", ids.eventos.at(4750)}})
                  .toString(),
              "4988.88");
}

}  // namespace
