// The employee record report of the list's report tab: the persons chosen by kind, code ranges,
// situation and cost centres, each with the sections ticked, or the short list when none is.
#include "employees/UnitFuncionarioCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "Mensagens.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoCodigos.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesFerias.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// The sections in the order of the " Imprimir " boxes, with their report variables. The first
// four read the person's own row; the others are lists with the column that tells a row exists.
struct Secao {
    const char* variavel;
    const char* dataset;
    const char* existe;  // a row of the list exists for the person (empty for the four fixed ones)
};
const Secao Secoes[] = {
    {"vDadosPrincipais", "", ""},
    {"vDadosPessoais", "", ""},
    {"vDocumentos", "", ""},
    {"vIntegracoes", "", ""},
    {"vSalario", "frxDBDatasetSalario", "FP_FUNCIONARIO_SADE_SALARIO X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vExames", "frxDBDatasetExames", "FP_FUNCIONARIO_SADE_EXAMES X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vAfastamento", "frxDBDatasetAfastamento", "FP_FUNCIONARIO_SADE_AFAST X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vConducoes", "frxDBDatasetConducoes", "FP_FUNCIONARIO_CONDUCOES X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vOcorrencia", "frxDBDatasetOcorrencia",
     "FP_FUNC_SADE_OCORRENCIA X JOIN GE_HELP H ON H.ID = X.ID_HELP AND H.CHAVE = 203 AND H.ATIVO = 'S' "
     "WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vFerias", "frxDBDatasetFerias",
     "FP_FUNCIONARIO_SADE_FERIAS X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE AND X.PERIODO_AQUIS_INI IS NOT NULL"},
    {"vFixos", "frxDBDatasetFixos", "FP_FUNCIONARIO_SADE_FIXOS X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vDependentes", "frxDBDatasetDependentes", "FP_DEPENDENTES X WHERE X.ID_PESSOA_RESP = V.ID_PESSOAS"},
    {"vPensao", "frxDBDatasetPensao", "FP_PENSAO_FUNCIONARIO X WHERE X.ID_FUNC_SADE = V.ID_FUNC_SADE"},
    {"vDesligamento", "frxDBDatasetDesligamento",
     "FP_FUNCIONARIO_SADE X WHERE X.ID = V.ID_FUNC_SADE AND X.DATA_DESLIGAMENTO IS NOT NULL"
     " AND X.CAGED_MOV_SAI IS NOT NULL AND X.RAIS_TIPO_DESLIGAMENTO IS NOT NULL AND X.SEFIP_TIPO_DESLIGAMENTO IS NOT NULL"},
};

// GE_HELP code (2) " - " description (30) of a joined row.
QString help(const char* a) { return QStringLiteral("TRIM(%1.CODIGO) || ' - ' || CAST(SUBSTRING(%1.DESCRICAO FROM 1 FOR 30) AS VARCHAR(30))").arg(QLatin1String(a)); }

const char* const SqlDetalhes =
    "SELECT A.ID, A.TIPO, V.CODIGO AS COD_FUNC, V.NOME_RED AS NOME_RED_FUNC, V.DATA_ENTRADA AS DATA_ENTRADA_FUNC, "
    "V.DATA_SAIDA AS DATA_SAIDA_FUNC, V.C_CUSTO AS C_CUSTO_FUNC, A.TIPO_SADE, "
    // main data
    "B.NOME, A.DATA_ADMISSAO, "
    "SUBSTRING(C.C_CUSTO FROM 1 FOR 3) || '.' || SUBSTRING(C.C_CUSTO FROM 4 FOR 3) || '.' || "
    "SUBSTRING(C.C_CUSTO FROM 7 FOR 4) || ' - ' || C.NOME AS CENTRO_CUSTO, "
    "D.CODIGO || ' - ' || D.DESCRICAO AS HORARIO_TRAB, A.JORNADA_SEMANAL, A.QUANTIDADE_SEMANAS, A.VALE_TRANSPORTE, "
    "A.DEPENDENTE_SF, A.DEPENDENTE_IR, A.PER_ADIANTAMENTO, A.CARTAO_PONTO, A.DATA_OPC_FGTS, A.CONTA_PAGAMENTO, "
    "A.DIGITO_CONTA, E.CODIGO || ' - ' || E.DESCRICAO AS AGENCIA, A.COD_OPER, A.PROX_CONTRIB_SINDICAL, A.PERIODICIDADE, "
    "F.CODIGO || ' - ' || F.NOME AS SINDICATO, A.DIAS_CONTR_EXP1, A.DIAS_CONTR_EXP2, A.DATA_FIM_CONTR, A.LIVRO_FOLHA, "
    "A.NUM_FICHA, A.PERC_BASE, A.PERC_INSS, A.FAIXA_GRPS, A.ALIQ_REMUN, A.AUT_TERC, A.P_IRRF_AUTONOMO, A.ALIQUOTA, "
    "A.SAL_BASE, A.FAIXA_GRCI, A.ABAT_GRCI, A.TRIM_GRCI, "
    "%14 AS TIPO_SADE_TEXTO, A.TIPO_CONTA_PAGAMENTO, "
    // personal data
    "B.ENDERECO, B.BAIRRO, H.CODIGO || ' - ' || H.NOME || ' - ' || UF.SIGLA AS CIDADE, B.CEP, B.TELEFONE, "
    "B.DATA_NASCIMENTO, B.DDD, CASE B.SEXO WHEN 'M' THEN 'Masculino' WHEN 'F' THEN 'Feminino' END AS SEXO, "
    "%1 AS ESTADO_CIVIL, %2 AS NACIONALIDADE, %3 AS GRAU_INSTRUCAO, B.ANO_CHEGADA_BRASIL, "
    "M.CODIGO || ' - ' || M.NOME || ' - ' || NUF.SIGLA AS NATURALIDADE, %4 AS COR_RACA, %5 AS DEFICIENTE_FISICO, "
    "B.EMAIL, CASE B.ALVARA WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Nao' END AS ALVARA, B.CONJUGE, B.NOME_PAI, "
    "B.NOME_MAE, B.NOME_MAE_COMPLETO, T.DESCRICAO AS DESCRICAO_LOGRAD, "
    // documents
    "B.RG, B.UF_RG, B.PIS, B.INSC_INSS, B.RESERVISTA, B.NUMERO_CARTEIRA, B.SERIE_CARTEIRA, B.UF_CARTEIRA, "
    "B.CARTEIRA_HABILITACAO, B.DATA_VAL_HABILITACAO, B.TITULO_ELEITOR, B.TITULO_ZONA, B.TITULO_SECAO, B.DOCUMENTO, "
    "B.TIPO_DOC, B.RG_DATA_EMISSAO, B.RG_LOCAL_EMISSAO, B.CARTEIRA_DATA_EXPEDICAO, B.PIS_DATA_CADASTRO, "
    "B.REG_CONS_REG_NUMERO, B.REG_CONS_REG_NOME, B.REG_CONS_REG_SIGLA, B.REG_CONS_REG_DATA_VENC, B.CNH_DATA_EMISSAO, "
    "B.CNH_DATA_VALIDADE, B.DATA_CHEGADA_BRASIL, "
    "CASE B.CASADO_BRASILEIRO WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Nao' END AS CASADO_BRASILEIRO, "
    "CASE B.NATURALIZADO WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Nao' END AS NATURALIZADO, "
    "CASE B.FILHOS_BRASILEIROS WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Nao' END AS FILHOS_BRASILEIROS, "
    "CASE B.ESTRANGEIRO WHEN 'S' THEN 'Sim' WHEN 'N' THEN 'Nao' END AS ESTRANGEIRO, "
    "B.NOME_CONJUGE_BRASILEIRO, B.QUANTOS, B.CART_MOD_19, B.REGISTRO_GERAL_INTERNACIONAL, "
    // integration codes
    "A.DATA_DESLIGAMENTO, A.MATRICULA, A.UNIDADE_TRABALHO, A.RAIS_DATA_ADM, %6 AS RAIS_TIPO_ADM, "
    "%7 AS TIPO_DESL_RAIS, %8 AS CATEG_TRABALHADOR, %9 AS TIPO_DESL_SEFIP, %10 AS SEFIP_OCORRENCIA, "
    "%11 AS CAGED_MOV_ENT, %12 AS CAGED_MOV_SAI, %11 AS MOV_CAGED, %13 AS VINCULO, A.FUNCIONARIO_FILIADA_SINDICATO "
    "FROM FP_FUNCIONARIO_SADE A "
    "LEFT JOIN GE_PESSOAS B ON B.ID = A.ID_PESSOAS "
    "LEFT JOIN FUNCIONARIOS_VIEW V ON V.ID_FUNC_SADE = A.ID "
    "LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = A.ID_CENTRO_CUSTO "
    "LEFT JOIN FP_HORARIOS D ON D.ID = A.ID_HORARIO_TRABALHO "
    "LEFT JOIN GE_AGENCIAS E ON E.ID = A.ID_AGENCIA "
    "LEFT JOIN FP_SINDICATOS F ON F.ID = A.ID_SINDICATO "
    "LEFT JOIN GE_CIDADES H ON H.ID = B.ID_CIDADE LEFT JOIN GE_UF UF ON UF.ID = H.ID_UF "
    "LEFT JOIN GE_HELP I ON I.ID = B.ID_ESTADO_CIVIL LEFT JOIN GE_HELP J ON J.ID = B.ID_NACIONALIDADE "
    "LEFT JOIN GE_HELP L ON L.ID = B.ID_GRAU_INSTRUCAO "
    "LEFT JOIN GE_CIDADES M ON M.ID = B.ID_NATURALIDADE LEFT JOIN GE_UF NUF ON NUF.ID = M.ID_UF "
    "LEFT JOIN GE_LOGRADOURO T ON T.ID = B.ID_LOGRADOURO "
    "LEFT JOIN GE_HELP GHRC ON GHRC.ID = B.COR_RACA LEFT JOIN GE_HELP GHDF ON GHDF.ID = B.DEFICIENTE_FISICO "
    "LEFT JOIN GE_HELP HRA ON HRA.ID = A.RAIS_TIPO_ADM LEFT JOIN GE_HELP HRD ON HRD.ID = A.RAIS_TIPO_DESLIGAMENTO "
    "LEFT JOIN CATEGORIA_FUNCIONARIO(A.ID, CURRENT_DATE) HCT ON 1 = 1 LEFT JOIN GE_HELP HSD ON HSD.ID = A.SEFIP_TIPO_DESLIGAMENTO "
    "LEFT JOIN GE_HELP HSO ON HSO.ID = A.SEFIP_OCORRENCIA LEFT JOIN GE_HELP HCE ON HCE.ID = A.CAGED_MOV_ENT "
    "LEFT JOIN GE_HELP HCS ON HCS.ID = A.CAGED_MOV_SAI LEFT JOIN GE_HELP HVI ON HVI.ID = A.VINCULO "
    "WHERE (A.ID = :ID)";

QString sqlDetalhes()
{
    return s(SqlDetalhes)
        .arg(help("I"), help("J"), help("L"), help("GHRC"), help("GHDF"), help("HRA"), help("HRD"), help("HCT"),
             help("HSD"))
        .arg(help("HSO"), help("HCE"), help("HCS"), help("HVI"))
        .arg(LegendaDoTipoSQL(QStringLiteral("A.TIPO_SADE"), true));
}

// The list sections' statements, each bound to the person (or the parent row) by :ID.
struct Lista {
    int secao;  // index of its box
    const char* dataset;
    const char* sql;
};
const Lista Listas[] = {
    {4, "frxDBDatasetSalario",
     "SELECT DATA, VALOR, CARGO, TIPO_SALARIO, CATEGORIASEFIP, PERCENTUAL, DATARETROATIVA, MOTIVO_REAJUSTE, COD_SIND, "
     "NOM_SIND, CASE ORIGEM_SALARIO WHEN '1' THEN '1-INFORMADA' WHEN '2' THEN '2-TABELA' END AS ORIGEM_SALARIO "
     "FROM FUNC_SADE_SALARIO_VIEW WHERE ID_FUNC_SADE = :ID ORDER BY DATA"},
    {5, "frxDBDatasetExames",
     "SELECT ID_FUNC_SADE, DATA_EXAME, OBSERVACAO, TIPO_EXAME, CASE TIPO_EXAME WHEN 'A' THEN 'ADMISSIONAL' "
     "WHEN 'D' THEN 'DEMISSIONAL' WHEN 'P' THEN 'PERIÓDICO' WHEN 'N' THEN 'NO RET.DO AFAST.' END AS TIPO_EXAME_AUX "
     "FROM FP_FUNCIONARIO_SADE_EXAMES WHERE ID_FUNC_SADE = :ID ORDER BY DATA_EXAME"},
    {6, "frxDBDatasetAfastamento",
     "SELECT DATA_AFASTAMENTO, DATA_RETORNO, DATA_BAIXA, MESES_MEDIA, CASE MESES_MEDIA WHEN 0 THEN '0' "
     "WHEN 1 THEN '1 MÊS' ELSE MESES_MEDIA || ' MESES' END AS MESES_MEDIA_TEXTO, "
     "SUBSTRING(COD_AFASTAMENTO FROM 1 FOR 2) || ' - ' || DESC_AFASTAMENTO AS AFASTAMENTO, "
     "SUBSTRING(COD_RETORNO FROM 1 FOR 2) || ' - ' || DESC_RETORNO AS RETORNO, "
     "SUBSTRING(COD_RAIS FROM 1 FOR 2) || ' - ' || DESC_RAIS AS RAIS "
     "FROM FUNC_SADE_AFAST_VIEW WHERE ID_FUNC_SADE = :ID ORDER BY DATA_AFASTAMENTO DESC"},
    {7, "frxDBDatasetConducoes",
     "SELECT CODIGO_PERIMETRO, DESCRICAO_PERIMETRO, DATA_INICIAL, DATA_FINAL, QUANTIDADE_DIARIA "
     "FROM FUNCIONARIOS_CONDUCOES_VIEW WHERE ID_FUNC_SADE = :ID ORDER BY DATA_INICIAL DESC"},
    {8, "frxDBDatasetOcorrencia",
     "SELECT SUBSTRING(H.CODIGO FROM 1 FOR 2) AS CODIGO, CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 80) AS VARCHAR(80)) "
     "AS DESCRICAO, FO.DATA FROM FP_FUNCIONARIO_SADE F JOIN FP_FUNC_SADE_OCORRENCIA FO ON FO.ID_FUNC_SADE = F.ID "
     "JOIN GE_HELP H ON H.ID = FO.ID_HELP AND H.CHAVE = 203 AND H.ATIVO = 'S' WHERE F.ID = :ID ORDER BY FO.DATA"},
    {9, "frxDBDatasetFerias",
     "SELECT FSF.ID, FSF.PERIODO_AQUIS_INI, FSF.PERIODO_AQUIS_FIM, FSF.FALTA_NO_PERIODO, "
     "IIF(FSF.DESCONTA_FALTAS = 'S', 'SIM', 'NÃO') AS DESCONTA_FALTAS, "
     "IIF(FSF.DESCONTA_FALTAS = 'S', CAST(FSF.FALTA_NO_PERIODO AS DOUBLE PRECISION), 0) AS FALTAS_CONTADAS, CAST(COALESCE((SELECT SUM(G.GOZO_FIM - "
     "G.GOZO_INI + 1) FROM FP_FUNC_SADE_FERIAS_GOZO G WHERE G.ID_FERIAS = FSF.ID), 0) AS INTEGER) AS DIAS_GOZADOS "
     "FROM FP_FUNCIONARIO_SADE_FERIAS FSF WHERE FSF.ID_FUNC_SADE = :ID ORDER BY FSF.PERIODO_AQUIS_INI"},
    {9, "frxDBDatasetFeriasGozo",
     "SELECT GOZO_INI, GOZO_FIM, DIAS_PAGOS, IIF(MEDIA_CALCULAR = 'S', 'SIM', 'NÃO') AS MEDIA_CALCULAR, "
     "IIF(MEDIA_DISCRIMINAR = 'S', 'SIM', 'NÃO') AS MEDIA_DISCRIMINAR, IIF(ABONO_PECUNIARIO = 'S', 'SIM', 'NÃO') "
     "AS ABONO_PECUNIARIO, IIF(PARCELA_13 = 'S', 'SIM', 'NÃO') AS PARCELA_13, IIF(COLETIVA = 'S', 'SIM', 'NÃO') "
     "AS COLETIVA, CASE COLETIVA_TIPO_LIC_REMUN WHEN '1' THEN 'LICENÇA NO RECIBO DE FÉRIAS' WHEN '2' THEN "
     "'LICENÇA NO PAGAMENTO DAS FÉRIAS' ELSE '' END AS COLETIVA_TIPO_LIC_REMUN "
     "FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID_FERIAS = :ID ORDER BY GOZO_INI"},
    {10, "frxDBDatasetFixos",
     "SELECT E.CODIGO || ' - ' || E.DESCRICAO AS EVENTO, X.DATA_INICIAL, X.DATA_FINAL, X.REFERENCIA, X.VALOR, "
     "IIF(X.CALC_ADIANTAMENTO = 'S', 'SIM', 'NÃO') AS ADIANTAMENTO, "
     "IIF(X.ZERA_LANCAMENTO = 'S', 'SIM', 'NÃO') AS ZERA_LANCAMENTONTAMENTO, "
     "IIF(X.JANEIRO = 'S', 'SIM', 'NÃO') AS JANEIRO, IIF(X.FEVEREIRO = 'S', 'SIM', 'NÃO') AS FEVEREIRO, "
     "IIF(X.MARCO = 'S', 'SIM', 'NÃO') AS MARCO, IIF(X.ABRIL = 'S', 'SIM', 'NÃO') AS ABRIL, "
     "IIF(X.MAIO = 'S', 'SIM', 'NÃO') AS MAIO, IIF(X.JUNHO = 'S', 'SIM', 'NÃO') AS JUNHO, "
     "IIF(X.JULHO = 'S', 'SIM', 'NÃO') AS JULHO, IIF(X.AGOSTO = 'S', 'SIM', 'NÃO') AS AGOSTO, "
     "IIF(X.SETEMBRO = 'S', 'SIM', 'NÃO') AS SETEMBRO, IIF(X.OUTUBRO = 'S', 'SIM', 'NÃO') AS OUTUBRO, "
     "IIF(X.NOVEMBRO = 'S', 'SIM', 'NÃO') AS NOVEMBRO, IIF(X.DEZEMBRO = 'S', 'SIM', 'NÃO') AS DEZEMBRO, "
     "CASE X.CALC_RESCISAO WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'PROPORCIONAL' ELSE 'NÃO' END AS CALCULA_MES_RESC, "
     "CASE X.TIPO_CALC_FERIAS WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'MÉDIA' ELSE 'NÃO' END AS FERIAS_NORMAL, "
     "CASE X.TIPO_CALC_FERIAS_RESCISAO WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'MÉDIA' ELSE 'NÃO' END AS FERIAS_RESCISAO, "
     "CASE X.TIPO_CALC_AVISO_INDENIZADO WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'MÉDIA' ELSE 'NÃO' END AS AVISO_INDENIZADO, "
     "CASE X.TIPO_CALC_13_INDENIZADO WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'MÉDIA' ELSE 'NÃO' END "
     "AS DECIMO_TERCEIRO_RESCISAO, "
     "CASE X.TIPO_CALC_13_SALARIO WHEN '1' THEN 'INTEGRAL' WHEN '2' THEN 'MÉDIA' ELSE 'NÃO' END AS DECIMO_TERCEIRO_NORMAL "
     "FROM FP_FUNCIONARIO_SADE_FIXOS X LEFT JOIN FP_EVENTOS E ON E.ID = X.ID_EVENTO WHERE X.ID_FUNC_SADE = :ID "
     "ORDER BY X.DATA_INICIAL DESC"},
    {11, "frxDBDatasetDependentes",
     "SELECT D.ID, D.ID_PESSOA_RESP, F.ID AS ID_FUNCIONARIO, D.CODIGO, P.NOME, P.DATA_NASCIMENTO AS DATANASCIMENTO, "
     "CASE P.SEXO WHEN 'M' THEN 'MASCULINO' WHEN 'F' THEN 'FEMININO' END AS SEXO, P.DOCUMENTO AS CPF, "
     "CAST(SUBSTRING(HG.DESCRICAO FROM 1 FOR 30) AS VARCHAR(30)) AS PARENTESCO, N.NOME AS NATURALIDADE, "
     "D.DATA_ENTREGA_REG, D.CARTORIO, D.REGISTRO, D.LIVRO, D.FOLHA, D.DATA_FIM_DEPENDENCIA "
     "FROM FP_FUNCIONARIO_SADE F JOIN FP_DEPENDENTES D ON D.ID_PESSOA_RESP = F.ID_PESSOAS "
     "JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP LEFT JOIN GE_HELP HG ON HG.ID = D.ID_HELP_GRAU_PARENTESCO "
     "LEFT JOIN GE_CIDADES N ON N.ID = P.ID_NATURALIDADE WHERE F.ID = :ID ORDER BY D.CODIGO"},
    {11, "frxDBDatasetDependentes_Empresa",
     "SELECT DE.ID, DE.ID_DEPENDENTES, DE.ID_FUNCSADE, DE.DATA_INICIAL, DE.DATA_FINAL, DE.FLAG, "
     "DE.ID_HELP_GRAU_PARENTESCO, DE.TIPO, CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 20) AS VARCHAR(20)) "
     "AS DESC_GRAU_PARENTESCO, IIF(DE.TIPO = 'S', IIF(DE.FLAG = 'S', 'SIM', 'NAO'), '') AS PAGAR_SF, "
     "IIF(DE.TIPO = 'S', '', IIF(DE.FLAG = 'S', 'SIM', 'NAO')) AS DEDUZIR_IR "
     "FROM FP_DEPENDENTES_EMPRESA DE LEFT JOIN GE_HELP H ON H.ID = DE.ID_HELP_GRAU_PARENTESCO "
     "WHERE DE.ID_DEPENDENTES = :ID ORDER BY DE.DATA_INICIAL"},
    {12, "frxDBDatasetPensao",
     "SELECT ID_PENSAO_FUNCIONARIO, ID_FUNC_SADE, ID_CONFIG_PENSAO, CODIGO, PERC_VALOR_TOTAL, DATA_INICIAL, "
     "DATA_FINAL, CODIGO_CONFIG_PENSAO || ' - ' || DESC_CONFIG_PENSAO AS CONFPENSAO, TIPO "
     "FROM PENSAO_FUNCIONARIO_VIEW WHERE ID_FUNC_SADE = :ID ORDER BY CODIGO"},
    {12, "frxDBDatasetPensao_DepPensao",
     "SELECT DEPENDENTE, RATEIO FROM PENSAO_DEPENDENTE_VIEW WHERE ID_PENSAO_FUNCIONARIO = :ID ORDER BY DEPENDENTE"},
    {13, "frxDBDatasetDesligamento",
     "SELECT F.CODIGO AS COD_FUNC, P.NOME_RED AS NOM_FUNC, F.DATA_DESLIGAMENTO, HC.CODIGO AS COD_CAGED, "
     "CAST(SUBSTRING(HC.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS DES_CAGED, HR.CODIGO AS COD_RAIS, "
     "CAST(SUBSTRING(HR.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS DES_RAIS, HS.CODIGO AS COD_SEFIP, "
     "CAST(SUBSTRING(HS.DESCRICAO FROM 1 FOR 60) AS VARCHAR(60)) AS DES_SEFIP "
     "FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS JOIN GE_HELP HC ON HC.ID = F.CAGED_MOV_SAI "
     "JOIN GE_HELP HR ON HR.ID = F.RAIS_TIPO_DESLIGAMENTO JOIN GE_HELP HS ON HS.ID = F.SEFIP_TIPO_DESLIGAMENTO "
     "WHERE F.ID = :ID AND F.DATA_DESLIGAMENTO IS NOT NULL"},
};

// Which master column a detail dataset binds to :ID.
QString chaveMestre(const QString& dataset)
{
    if (dataset == QLatin1String("frxDBDatasetFeriasGozo") || dataset == QLatin1String("frxDBDatasetDependentes_Empresa"))
        return QStringLiteral("ID");
    if (dataset == QLatin1String("frxDBDatasetPensao_DepPensao"))
        return QStringLiteral("ID_PENSAO_FUNCIONARIO");
    return QStringLiteral("ID_FUNC_SADE");
}

// The vacation figures of each acquisition period: the days its counted absences leave, and
// those days in proportion to the months of the period, less the days already taken.
std::shared_ptr<vcl::ReportTable> ComDiasFerias(vcl::ReportTable& t)
{
    const QStringList colunas = t.columns() + QStringList{QStringLiteral("DIAS_TOTAL_GOZAR"), QStringLiteral("DIAS_A_GOZAR")};
    auto r = std::make_shared<vcl::ReportTable>(colunas);
    for (int i = 0; i < t.rowCount(); ++i) {
        const int total = FeriasDiasRetirar(t.value(i, QStringLiteral("FALTAS_CONTADAS")).toDouble());
        QVariantList linha = t.rows()[size_t(i)];
        linha << total
              << FeriasDiasAGozarProporcional(t.value(i, QStringLiteral("PERIODO_AQUIS_INI")).toDate(),
                                              t.value(i, QStringLiteral("PERIODO_AQUIS_FIM")).toDate(), total,
                                              t.value(i, QStringLiteral("DIAS_GOZADOS")).toDouble());
        r->append(linha);
    }
    return r;
}

}  // namespace

void TfrmFuncionarioCon::RelatorioSemDados()
{
    MsgInformacao(QStringLiteral("Não há dados disponíveis com a opção informada !"), this);
}

bool TfrmFuncionarioCon::CondicaoRelatorio(TCondicaoRelatorio& c)
{
    auto para = [this](const QString& msg, QWidget* foco) {
        MsgInformacao(msg, this);
        foco->setFocus();
        return false;
    };
    // a typed range: both ends, the final not below the initial (codes are digits only)
    auto faixa = [&](TFaixaCodigos* f) {
        const QString ini = f->Inicial(), fim = f->Final();
        if (ini.isEmpty())
            return para(s("Informar um valor inicial de código !"), f->cbCodIni);
        if (fim.isEmpty())
            return para(s("Informar um valor final de código !"), f->cbCodFin);
        if (fim.toInt() < ini.toInt())
            return para(s("Valor final não pode ser menor do que o inicial !"), f->cbCodFin);
        return true;
    };
    auto digitado = [](TFaixaCodigos* f) { return !f->Inicial().isEmpty() || !f->Final().isEmpty(); };
    auto junta = [](QString& texto, const QString& parte) {
        if (!texto.isEmpty())
            texto += QStringLiteral(", ");
        texto += parte;
    };
    QStringList faixas;
    const bool sade = chkSocio->isChecked() || chkAutonomo->isChecked() || chkDomestico->isChecked()
                      || chkEstagiario->isChecked();
    if (chkFuncionario->isChecked() && digitado(faixaFuncionario)) {
        if (!faixa(faixaFuncionario))
            return false;
        faixas << QStringLiteral("(V.CODIGO BETWEEN :FUNC_INI AND :FUNC_FIM AND V.TIPO = 'F')");
        c.params.insert(QStringLiteral("FUNC_INI"), Strzero(faixaFuncionario->Inicial(), 5));
        c.params.insert(QStringLiteral("FUNC_FIM"), Strzero(faixaFuncionario->Final(), 5));
        c.filtro = s("Codigo do Funcionario ") + faixaFuncionario->Inicial() + s(" até ") + faixaFuncionario->Final();
    }
    if (sade && digitado(faixaSADE)) {
        if (!faixa(faixaSADE))
            return false;
        faixas << QStringLiteral("(V.CODIGO BETWEEN :SADE_INI AND :SADE_FIM AND V.TIPO = 'S')");
        c.params.insert(QStringLiteral("SADE_INI"), Strzero(faixaSADE->Inicial(), 5));
        c.params.insert(QStringLiteral("SADE_FIM"), Strzero(faixaSADE->Final(), 5));
        c.filtro += (c.filtro.isEmpty() ? s(" Codigo do Sade ") : s(" , Codigo do Sade ")) + faixaSADE->Inicial()
                    + s(" até ") + faixaSADE->Final();
    }
    QStringList w{QStringLiteral("V.ID_EMPRESA = :ID_EMPRESA")};
    c.params.insert(QStringLiteral("ID_EMPRESA"), m_idEmpresa);
    if (!faixas.isEmpty())
        w << u'(' + faixas.join(QStringLiteral(" OR ")) + u')';

    const QString situacao = cmbSituacao->currentText();
    const QDate ini = dtInicial->date(), fim = dtFinal->date();
    if (situacao == QLatin1String("Ativos")) {
        if (!ini.isValid()) {
            w << QStringLiteral("V.DATA_SAIDA IS NULL");
        } else {
            w << QStringLiteral("V.DATA_ENTRADA <= :DATA_FIM AND (V.DATA_SAIDA IS NULL OR V.DATA_SAIDA > :DATA_FIM)");
            c.params.insert(QStringLiteral("DATA_FIM"), fim.isValid() ? fim : ini);
        }
        junta(c.filtro, s("Ativos"));
    } else if (situacao == QLatin1String("Admitidos")) {
        if (!ini.isValid())
            return para(s("Periodo inválido !"), dtInicial);
        if (!fim.isValid())
            return para(s("Periodo inválido !"), dtFinal);
        if (ini > fim)
            return para(s("Data final menor que inicial. Periodo inválido !"), dtInicial);
        w << QStringLiteral("V.DATA_ENTRADA BETWEEN :DATA_INI AND :DATA_FIM");
        c.params.insert(QStringLiteral("DATA_INI"), ini);
        c.params.insert(QStringLiteral("DATA_FIM"), fim);
        junta(c.filtro, s("Admitidos"));
    } else if (situacao == QLatin1String("Demitidos")) {
        if (!ini.isValid()) {
            w << QStringLiteral("V.DATA_SAIDA IS NOT NULL");
        } else {
            w << QStringLiteral("V.DATA_SAIDA IS NOT NULL AND V.DATA_SAIDA >= :DATA_INI AND V.DATA_SAIDA <= :DATA_FIM");
            c.params.insert(QStringLiteral("DATA_INI"), ini);
            c.params.insert(QStringLiteral("DATA_FIM"), fim);
        }
        junta(c.filtro, s("Demitidos"));
    }

    const bool tipos[] = {chkFuncionario->isChecked(), chkSocio->isChecked(), chkAutonomo->isChecked(),
                          chkDomestico->isChecked(), chkEstagiario->isChecked()};
    if (!chkTodos->isChecked() && std::none_of(std::begin(tipos), std::end(tipos), [](bool b) { return b; }))
        return para(s("Selecione um tipo de empregado."), chkFuncionario);

    const QString ccIni = faixaCentroCusto->Inicial(), ccFim = faixaCentroCusto->Final();
    if (!ccIni.isEmpty() || !ccFim.isEmpty()) {
        if (ccIni.isEmpty())
            return para(s("Informar um valor inicial para o centro de custo !"), faixaCentroCusto->cbCodIni);
        if (ccFim.isEmpty())
            return para(s("Informar um valor final para o centro de custo !"), faixaCentroCusto->cbCodFin);
        const QString zeros(10, u'0');
        w << (ccIni == zeros || ccFim == zeros
                  ? QStringLiteral("(V.C_CUSTO BETWEEN :CC_INI AND :CC_FIM OR V.C_CUSTO IS NULL)")
                  : QStringLiteral("V.C_CUSTO BETWEEN :CC_INI AND :CC_FIM"));
        c.params.insert(QStringLiteral("CC_INI"), ccIni);
        c.params.insert(QStringLiteral("CC_FIM"), ccFim);
        junta(c.filtro, s("Centro de Custo de ") + faixaCentroCusto->cbCodIni->text() + s(" até ")
                            + faixaCentroCusto->cbCodFin->text());
    }

    QStringList ordem, textoOrdem;
    if (cmbOrdemCCusto->currentText() == QLatin1String("Sim")) {
        ordem << QStringLiteral("V.C_CUSTO");
        textoOrdem << s("Centro de Custo");
    }
    if (cmbOrdem->currentText() == QLatin1String("Nome")) {
        ordem << QStringLiteral("V.NOME");
        textoOrdem << s("Nome");
    } else {
        ordem << QStringLiteral("V.CODIGO");
        textoOrdem << s("Código");
    }
    c.classificacao = textoOrdem.join(QStringLiteral(", "));
    c.ordemTexto = s("Ordem.: ") + c.classificacao + s(", Tipo Doc.");
    if (!c.filtro.isEmpty())
        c.filtro = s("Filtro: ") + c.filtro + s(", ");
    ordem << QStringLiteral("V.TIPO_DOC");

    QStringList tiposSade;
    for (int i = 0; i < 5; ++i)
        if (tipos[i] || chkTodos->isChecked())
            tiposSade << QStringLiteral("V.TIPO_SADE = '%1'").arg(i);
    w << u'(' + tiposSade.join(QStringLiteral(" OR ")) + u')';
    c.where = w.join(QStringLiteral(" AND "));
    c.ordem = ordem.join(QStringLiteral(", "));
    return true;
}

void TfrmFuncionarioCon::bbtnOkRelClick()
{
    TCondicaoRelatorio c;
    if (!CondicaoRelatorio(c))
        return;
    std::vector<bool> marcadas;
    for (QCheckBox* b : chkSecoes)
        marcadas.push_back(b->isChecked());
    const bool detalhado = std::find(marcadas.begin(), marcadas.end(), true) != marcadas.end();
    const bool fixas = std::find(marcadas.begin(), marcadas.begin() + 4, true) != marcadas.begin() + 4;

    // the person line prints only when a ticked section has something to show
    QStringList existe;
    for (size_t i = 0; i < std::size(Secoes); ++i) {
        if (!marcadas[i])
            continue;
        if (i < 4) {
            existe = QStringList{QStringLiteral("1 = 1")};
            break;
        }
        existe << s("EXISTS(SELECT 1 FROM %1)").arg(s(Secoes[i].existe));
    }
    const QString sql =
        s("SELECT V.ID_FUNC_SADE, V.ID_PESSOAS, V.CODIGO, V.NOME_RED, V.TIPO_SADE_DESC, V.TIPO_SADE, "
          "V.CODIGO AS COD_FUNC, V.NOME_RED AS NOME_RED_FUNC, V.DATA_ENTRADA AS DATA_ENTRADA_FUNC, "
          "V.DATA_SAIDA AS DATA_SAIDA_FUNC, V.C_CUSTO AS C_CUSTO_FUNC, "
          "(SELECT NOME_CARGO FROM BUSCA_SALARIO(:HOJE, V.ID_FUNC_SADE)) AS NOME_CARGO, "
          "(SELECT COD_CBO FROM BUSCA_SALARIO(:HOJE, V.ID_FUNC_SADE)) AS COD_CBO, "
          "(SELECT SALARIO FROM BUSCA_SALARIO(:HOJE, V.ID_FUNC_SADE)) AS SALARIO, "
          "(SELECT TP_SAL FROM BUSCA_SALARIO(:HOJE, V.ID_FUNC_SADE)) AS TP_SAL, "
          "IIF(%1, 1, 0) AS TEM_DADOS FROM FUNCIONARIOS_VIEW V WHERE %2 ORDER BY %3")
            .arg(existe.isEmpty() ? s("1 = 0") : existe.join(QStringLiteral(" OR ")), c.where, c.ordem);
    c.params.insert(QStringLiteral("HOJE"), QDate::currentDate());

    ImprimeRelatorio(QStringLiteral(":/reports/FuncionarioCon.json"), sql, c.params, [&](vcl::Report& r) {
        for (size_t i = 0; i < std::size(Secoes); ++i)
            r.setVariable(s(Secoes[i].variavel), marcadas[i] ? 1 : 0);
        const char* fixas4[] = {"BandDadosPrincipais", "BandDadosPessoais", "BandDocumentos", "BandIntegracoes"};
        for (size_t i = 0; i < 4; ++i)
            r.setBandVisible(s(fixas4[i]), marcadas[i]);
        r.findPage(QStringLiteral("PageDetalhado"))->visible = detalhado;
        r.findPage(QStringLiteral("PageResumido"))->visible = !detalhado;
        const QString empresa = s("EMPRESA: ") + m_codEmpresa + u'-';
        r.setMemoText(QStringLiteral("MemoEmpresa"), empresa + m_nomeEmpresa);
        r.setMemoText(QStringLiteral("MemoEmpresaResumo"), empresa + m_nomeEmpresaRed);
        r.setMemoText(QStringLiteral("MemoSituacao"), cmbSituacao->currentText());
        r.setMemoText(QStringLiteral("MemoFiltro"), c.filtro);
        r.setMemoText(QStringLiteral("MemoOrdem"), c.ordemTexto);
        r.setVariable(QStringLiteral("vClassificacao"), c.classificacao);
        r.setVariable(QStringLiteral("vSituacao"), cmbSituacao->currentText());
        r.setVariable(QStringLiteral("vSeparador"), fixas ? 1 : 0);
        const QString detalhes = sqlDetalhes();
        r.setDetailQuery(QStringLiteral("frxDBDatasetDetalhes"), [this, detalhes, fixas](const vcl::ReportRow& m) {
            return fixas ? ConsultaDetalhe(detalhes, m.value(QStringLiteral("ID_FUNC_SADE")))
                         : std::make_shared<vcl::ReportTable>();
        });
        for (const Lista& l : Listas) {
            const QString nome = s(l.dataset), texto = s(l.sql), chave = chaveMestre(nome);
            const bool ligada = marcadas[size_t(l.secao)];
            r.setDetailQuery(nome, [this, texto, chave, ligada, nome](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
                if (!ligada)
                    return std::make_shared<vcl::ReportTable>();
                auto t = ConsultaDetalhe(texto, m.value(chave));
                return nome == QLatin1String("frxDBDatasetFerias") ? ComDiasFerias(*t) : t;
            });
        }
    });
}
