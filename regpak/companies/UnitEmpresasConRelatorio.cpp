// The full company report of the list's report tab: the companies chosen by code range and
// document kind, each with the sections ticked, or the short list when none is.
#include "companies/UnitEmpresasCon.h"

#include <QCheckBox>
#include <QComboBox>

#include "Mensagens.h"
#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "companies/UnitMesAno13.h"
#include "core/EditMask.h"
#include "db/FbDatabase.h"
#include "forms/UnitDocumento.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// The five sections read from the company's own row (one detail query), in the order of their
// boxes: the columns each adds and the joins they need (an alias joined once).
struct SecaoEmpresa {
    const char* variavel;
    const char* banda;
    const char* opcao;
    const char* colunas;
    std::vector<const char*> juncoes;
};

const char* const JCidade = "left outer join GE_CIDADES c on (c.ID = a.ID_CIDADE)";
const char* const JLogradouro = "left outer join GE_LOGRADOURO l on (l.ID = a.ID_LOGRADOURO)";
const char* const JCnae = "left outer join FP_CNAE cn on (cn.ID = a.ID_CNAE)";
const char* const JCnaef = "left outer join FP_CNAEF cf on (cf.ID = a.ID_CNAEF)";
const char* const JNatJur = "left outer join GE_NATJUR nj on (nj.ID = b.RAIS_ID_NAT_JUR)";
const char* const JRecolhimento = "left outer join GE_HELP hr on (hr.ID = b.SEFIP_ID_COD_REC_FGTS)";
const char* const JAgSefip = "left outer join GE_AGENCIAS ags on (ags.ID = b.SEFIP_ID_AGENCIA)";
const char* const JBancoSefip = "left outer join GE_BANCOS bcs on (bcs.ID = ags.ID_BANCO)";
const char* const JAgFgts = "left outer join GE_AGENCIAS agf on (agf.ID = b.ID_AGENCIA_FGTS)";
const char* const JBancoFgts = "left outer join GE_BANCOS bcf on (bcf.ID = agf.ID_BANCO)";
const char* const JHorario = "left outer join FP_HORARIOS ho on (ho.ID = b.ID_HORTRAB)";
const char* const JResp1 = "left outer join GE_RESPONSAVEIS r1 on (r1.ID = b.ID_RESP_INTEGRACOES)";
const char* const JResp2 = "left outer join GE_RESPONSAVEIS r2 on (r2.ID = b.ID_RESP_EMPRESAS)";
const char* const JResp3 = "left outer join GE_RESPONSAVEIS r3 on (r3.ID = b.ID_RESP_CONTATO_DIRF)";

const SecaoEmpresa SecoesEmpresa[] = {
    {"vDADOS", "BandDados", "DADOS CADASTRAIS ",
     ", a.NOME, a.ENDERECO, l.DESCRICAO, a.NUMERO, a.COMPLEMENTO, a.BAIRRO, a.DISTRITO, a.SUB_DIST, "
     "c.NOME as CIDADE, c.UF as ESTADO, a.CEP, a.DDD, a.TELEFONE, a.FAX, a.E_MAIL",
     {JCidade, JLogradouro}},
    {"vCOMPLEMENTOS", "BandComplemento", "- COMPLEMENTO ",
     ", a.TIPO_DOC, a.NUM_DOC, a.INSC_EST, a.INSC_MUN, a.ORGAO, a.NUMREGORG, a.DATAREGORG, a.SIMPLES, "
     "cn.CODIGO as CNAE, cn.DESCRICAO as DESCRICAO_CNAE, cf.CODIGO as CNAEF, b.NOME_ATIVIDADE, a.PERIODICIDADE",
     {JCnae, JCnaef}},
    {"vGOVERNO", "BandGoverno", "- GOVERNO ",
     ", b.CAGED_ENCE, b.CAGED_ALTER, b.CAGED_PRI, b.CAGED_ENDER, b.CAGED_BAIRRO, b.CAGED_CIDADE, b.RAIS_QT_SOCIOS, "
     "b.RAIS_MES_DATABASE, b.RAIS_CAUSA_ALTERACAO, b.EMPRESA_FILIADA_SINDICATO, nj.CODIGO as COD_NATJURIDICA, "
     "nj.DESCRICAO as DESC_NATJURIDICA, b.SEFIP_TP_CENTRAL, substring(hr.CODIGO from 1 for 3) as RECOLHIMENTO, "
     "ags.CODIGO || ' - ' || ags.DESCRICAO as COD_AGENCIA, b.SEFIP_CONTA, a.DIGITO_CONTA, "
     "bcs.CODIGO || ' - ' || bcs.NOME as BANCO_EMP",
     {JNatJur, JRecolhimento, JAgSefip, JBancoSefip}},
    {"vFOLHA", "BandFolha", "- FOLHA ",
     ", b.SAL_MENSAL_TIPO, b.TIPO_REGIME, b.ARRED_TIPO, b.ARRED_ADTO, b.DATA_ENCERRAMENTO, b.TIPO_ESTAB, "
     "b.QUANT_ESTAB, b.ARRED_MENSAL, b.PIS_FOLHA, agf.CODIGO || ' - ' || agf.DESCRICAO as AG_CONTA_VINC, "
     "ho.CODIGO || ' - ' || ho.DESCRICAO as HORARIOS, bcf.CODIGO || ' - ' || bcf.NOME as BANCO",
     {JAgFgts, JBancoFgts, JHorario}},
    {"vGERAL", "BandGeral", "- GERAL ",
     ", b.INT_LAYOUTEC, b.INT_TIPO_CONF, b.INT_TIPO_CONTA, b.INT_TIPO, b.INT_POR_CCUSTO, b.INT_COD_EMP_CTB, "
     "r1.CODIGO || ' - ' || r1.NOME as RESP_INTEGRACAO, r2.CODIGO || ' - ' || r2.NOME as RESP_EMPRESAS, "
     "r3.CODIGO || ' - ' || r3.NOME as RESP_CONTATO_DIRF",
     {JResp1, JResp2, JResp3}},
};

// The company's sub-lists, in the order of their boxes after the five above; each bound to the
// company by :ID. `existe` tells the report a row exists for the company (alias V of the master).
struct Sublista {
    const char* variavel;
    const char* dataset;
    const char* opcao;
    const char* sql;
    const char* existe;
};
const Sublista Sublistas[] = {
    {"vGPS", "frxDBDatasetGPS", "- GPS ",
     "select DATA, FLAG_DATA_13, PER_INICIAL, FLAG_PER_INICIAL_13, PER_FINAL, FLAG_PER_FINAL_13, VLCOOP, ALIQCOOP, "
     "COMPENSACAO, PROD_FIS, PROD_JUR, VL_EV_DESP, TP_EV_DESP from FP_EMPRESAS_GPS where ID_EMPRESA = :ID order by DATA",
     "FP_EMPRESAS_GPS X where X.ID_EMPRESA = V.ID"},
    {"vPAT", "frxDBDatasetPAT", "- PAT ", "select * from FP_EMPRESAS_PAT where ID_EMPRESA = :ID order by ANO",
     "FP_EMPRESAS_PAT X where X.ID_EMPRESA = V.ID"},
    {"vCONTAS", "frxDBDatasetContas", "- CONTAS ",
     "select ct.NUMERO_CONTA, ct.DIGITO_CONTA, ct.COD_CONVENIO, ct.COD_OPERACAO, ct.PAR_TRANSMISSAO, "
     "ct.TIPO_COMPROMISSO, ct.COD_COMPROMISSO, ag.CODIGO || ' - ' || ag.DESCRICAO as AGENCIA, "
     "bc.CODIGO || ' - ' || bc.NOME as BANCO from FP_EMPRESAS_CONTAS ct "
     "left outer join GE_AGENCIAS ag on (ag.ID = ct.ID_AGENCIA) left outer join GE_BANCOS bc on (bc.ID = ag.ID_BANCO) "
     "where ct.ID_EMPRESA = :ID",
     "FP_EMPRESAS_CONTAS X where X.ID_EMPRESA = V.ID"},
    {"vSIMPLES", "frxDBDatasetSimples", "- SIMPLES ",
     "select sp.DATA, sp.SIMPLES, sp.FAP, f.CODIGO as CODIGO_FPAS, f.DESCRICAO as DESCRICAO_FPAS, h.CODIGO as CODIGO_GPS "
     "from GE_EMPRESAS_SIMPLES sp left outer join FP_FPAS f on (f.ID = sp.ID_FPAS) "
     "left outer join GE_HELP h on (h.ID = sp.ID_GPS) where sp.ID_EMPRESA = :ID order by sp.DATA",
     "GE_EMPRESAS_SIMPLES X where X.ID_EMPRESA = V.ID"},
    {"vSINDICATOS", "frxDBDatasetSindicatos", "- SINDICATO ",
     "select COD_ESTAB, CALC_AUTO, CAPITAL_TOTAL, CAPITAL_ESTAB, RECEITA_TOTAL, RECEITA_ESTIM, BASE_CALCULO, "
     "VALOR_CONTRIB, OUT_ESTABELEC, ASSOCIATIVA, ASSISTENCIAL, CONFEDERATIVA, CNPJ_CENTRA, CODIGO_SINDICATO, "
     "NOME_SINDICATO, TIPO_SINDICATO from EMPRESAS_SINDICATOS_VIEW where ID_EMPRESA = :ID "
     "order by CODIGO_SINDICATO, TIPO_SINDICATO",
     "FP_EMPRESAS_SINDICATOS X where X.ID_EMPRESA = V.ID"},
    {"vGRUPOSFIXOS", "frxDBDatasetFixos", "- GRUPOS FIXOS ",
     "select g.CODIGO, g.DESCRICAO from FP_GRUPOS_FIXOS_EMPRESA ge join FP_GRUPOS_FIXOS g on (g.ID = ge.ID_GRUPOS_FIXOS) "
     "where ge.ID_EMPRESAS = :ID",
     "FP_GRUPOS_FIXOS_EMPRESA X where X.ID_EMPRESAS = V.ID"},
};

// The texts the report prints for coded columns: a column COLUNA_TXT beside each one the rows have.
const QHash<QString, QHash<QString, QString>>& TextosCodigos()
{
    static const QHash<QString, QHash<QString, QString>> t = [] {
        const QHash<QString, QString> simNao{{QStringLiteral("S"), QStringLiteral("SIM")},
                                             {QStringLiteral("N"), QStringLiteral("NAO")}};
        QHash<QString, QString> meses;
        const char* nomes[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO",
                               "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
        for (int m = 1; m <= 12; ++m)
            meses.insert(QString::number(m), QStringLiteral("%1 - %2").arg(m, 2, 10, QLatin1Char('0')).arg(s(nomes[m - 1])));
        QHash<QString, QString> simples;
        for (int i = 0; i < OpcoesSimples().size(); ++i)
            simples.insert(QString::number(i), QString::number(i) + u'-' + OpcoesSimples()[i]);
        QHash<QString, QHash<QString, QString>> r;
        for (const char* c : {"CAGED_ENCE", "CAGED_ALTER", "CAGED_PRI", "EMPRESA_FILIADA_SINDICATO", "PIS_FOLHA",
                              "INT_POR_CCUSTO", "CALC_AUTO", "OUT_ESTABELEC"})
            r.insert(s(c), simNao);
        r.insert(QStringLiteral("RAIS_MES_DATABASE"), meses);
        r.insert(QStringLiteral("RAIS_CAUSA_ALTERACAO"), {{QStringLiteral("0"), QStringLiteral("0-NENHUMA")}});
        r.insert(QStringLiteral("SAL_MENSAL_TIPO"), {{QStringLiteral("D"), QStringLiteral("DIAS")},
                                                     {QStringLiteral("H"), QStringLiteral("HORAS")}});
        r.insert(QStringLiteral("TIPO_REGIME"), {{QStringLiteral("1"), QStringLiteral("1-COMPETENCIA")},
                                                 {QStringLiteral("2"), QStringLiteral("2-CAIXA COM TRIB. VALE")}});
        r.insert(QStringLiteral("ARRED_TIPO"), {{QStringLiteral("0"), QStringLiteral("0-SEM ARREDONDAMENTO")},
                                                {QStringLiteral("1"), QStringLiteral("1-CENTAVOS")},
                                                {QStringLiteral("2"), QStringLiteral("2-UNIDADE")}});
        r.insert(QStringLiteral("ARRED_ADTO"), {{QStringLiteral("0"), s("0 - NÃO ARREDONDAR")},
                                                {QStringLiteral("1"), QStringLiteral("1 - ARREDONDAR VALOR EM CENTAVOS")},
                                                {QStringLiteral("2"), QStringLiteral("2 - ARREDONDAR VALOR EM UNIDADE")},
                                                {QStringLiteral("3"), QStringLiteral("3 - GERAR EVENTO ARRED. EM CENTAVOS")},
                                                {QStringLiteral("4"), QStringLiteral("4 - GERAR EVENTO ARRED. EM UNIDADE")}});
        r.insert(QStringLiteral("TIPO_ESTAB"), {{QStringLiteral("1"), QStringLiteral("1-UNICO")},
                                                {QStringLiteral("2"), QStringLiteral("2-PRINCIPAL")},
                                                {QStringLiteral("3"), QStringLiteral("3-FILIAL")},
                                                {QStringLiteral("4"), QStringLiteral("4-OUTROS")}});
        r.insert(QStringLiteral("INT_TIPO_CONF"), {{QStringLiteral("G"), QStringLiteral("GERAL")},
                                                   {QStringLiteral("E"), QStringLiteral("ESPECIFICA")}});
        r.insert(QStringLiteral("INT_TIPO_CONTA"), {{QStringLiteral("N"), QStringLiteral("NORMAL")},
                                                    {QStringLiteral("R"), QStringLiteral("REDUZIDA")}});
        r.insert(QStringLiteral("INT_TIPO"), {{QStringLiteral("A"), QStringLiteral("ANALITICA")},
                                              {QStringLiteral("S"), QStringLiteral("SINTETICA")}});
        r.insert(QStringLiteral("TP_EV_DESP"), {{QStringLiteral("E"), QStringLiteral("EVENTOS")},
                                                {QStringLiteral("P"), QStringLiteral("PATROCINIO")},
                                                {QStringLiteral("A"), QStringLiteral("AMBOS")}});
        r.insert(QStringLiteral("SIMPLES"), simples);
        r.insert(QStringLiteral("TIPO_SINDICATO"), {{QStringLiteral("E"), QStringLiteral("EMPRESA")},
                                                    {QStringLiteral("F"), QStringLiteral("FUNCIONARIO")}});
        return r;
    }();
    return t;
}

// A document number laid on its kind's mask ("" for an unknown kind).
QString documento(const QVariant& tipo, const QVariant& numero, bool comRotulo)
{
    const QString formatado = DocumentoFormatado(tipo.toString(), numero.toString());
    if (!comRotulo)
        return formatado;
    static const QHash<QString, QString> rotulos{{QStringLiteral("1"), QStringLiteral("C.P.F.  : ")},
                                                 {QStringLiteral("2"), QStringLiteral("C.E.I.  : ")},
                                                 {QStringLiteral("3"), QStringLiteral("C.N.P.J.: ")}};
    return rotulos.value(tipo.toString().trimmed()) + formatado;
}

// The rows with the printed texts beside their codes, the document laid on its mask and, for the
// GPS settings, the competence and the period as "mm/yyyy" ("13/yyyy" for the 13th salary).
std::shared_ptr<vcl::ReportTable> ComTextos(const vcl::ReportDataSource& t)
{
    const QStringList origem = t.columns();
    QStringList colunas = origem;
    std::vector<int> codificadas;
    for (int c = 0; c < origem.size(); ++c) {
        if (TextosCodigos().contains(origem[c].toUpper())) {
            codificadas.push_back(c);
            colunas << origem[c].toUpper() + QStringLiteral("_TXT");
        }
    }
    const bool doc = t.columnIndex(QStringLiteral("NUM_DOC")) >= 0;
    const bool gps = t.columnIndex(QStringLiteral("FLAG_DATA_13")) >= 0;
    if (doc)
        colunas << QStringLiteral("NUM_DOC_TXT") << QStringLiteral("DOCUMENTO_TXT");
    if (gps)
        colunas << QStringLiteral("COMPETENCIA") << QStringLiteral("PERIODO");
    auto r = std::make_shared<vcl::ReportTable>(colunas);
    for (int i = 0; i < t.rowCount(); ++i) {
        QVariantList linha;
        for (int c = 0; c < origem.size(); ++c)
            linha << t.value(i, c);
        for (int c : codificadas)
            linha << TextosCodigos().value(origem[c].toUpper()).value(t.value(i, c).toString().trimmed());
        if (doc) {
            const QVariant tipo = t.value(i, QStringLiteral("TIPO_DOC")), numero = t.value(i, QStringLiteral("NUM_DOC"));
            linha << documento(tipo, numero, false) << documento(tipo, numero, true);
        }
        if (gps) {
            auto mes = [&](const char* data, const char* flag) {
                return TMesAno::DaData(t.value(i, s(data)).toDate(), t.value(i, s(flag)).toString()).texto();
            };
            const QString inicio = mes("PER_INICIAL", "FLAG_PER_INICIAL_13"), fim = mes("PER_FINAL", "FLAG_PER_FINAL_13");
            linha << mes("DATA", "FLAG_DATA_13")
                  << (inicio.isEmpty() && fim.isEmpty() ? QString() : inicio + QStringLiteral(" a ") + fim);
        }
        r->append(linha);
    }
    return r;
}

}  // namespace

void TfrmEmpresasCon::bbtnOkRelClick()
{
    std::vector<bool> marcadas;
    for (QCheckBox* c : chkSecoes)
        marcadas.push_back(c->isChecked());
    const size_t nEmpresa = std::size(SecoesEmpresa);

    QString filtro;
    QVariantMap params;
    if (!FiltroFaixa(filtro, params))
        return;
    // Document kinds: none or all three ticked print every kind.
    QStringList tipos;
    if (chkCEI->isChecked())
        tipos << QStringLiteral("'2'");
    if (chkCPF->isChecked())
        tipos << QStringLiteral("'1'");
    if (chkCNPJ->isChecked())
        tipos << QStringLiteral("'3'");
    if (!tipos.isEmpty() && tipos.size() < 3)
        filtro += (filtro.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + QStringLiteral("tipo_doc in (")
                  + tipos.join(u',') + u')';
    const QString ordem =
        OrdemRelatorio({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("TIPO_DOC, NUM_DOC")});

    // The heading of a company prints only when a ticked section has something to show; the
    // company's own sections always have its row.
    QString opcoes;
    QString colunas;
    QStringList juncoes;
    QStringList existe;
    for (size_t i = 0; i < nEmpresa; ++i) {
        if (!marcadas[i])
            continue;
        const SecaoEmpresa& e = SecoesEmpresa[i];
        opcoes += s(e.opcao);
        colunas += s(e.colunas);
        for (const char* j : e.juncoes)
            if (!juncoes.contains(s(j)))
                juncoes << s(j);
        existe = QStringList{QStringLiteral("1 = 1")};
    }
    for (size_t i = 0; i < std::size(Sublistas); ++i) {
        if (!marcadas[nEmpresa + i])
            continue;
        opcoes += s(Sublistas[i].opcao);
        if (existe.value(0) != QLatin1String("1 = 1"))
            existe << QStringLiteral("exists(select 1 from %1)").arg(s(Sublistas[i].existe));
    }
    opcoes.chop(1);
    const QString sql = QStringLiteral("SELECT V.ID, V.CODIGO, V.NOME, V.NOME_RED, V.TIPO_DOC, V.NUM_DOC, "
                                       "IIF(%1, 1, 0) AS TEM_DADOS FROM EMPRESAS_VIEW V ")
                            .arg(existe.isEmpty() ? QStringLiteral("1 = 0") : existe.join(QStringLiteral(" or ")))
                        + filtro + ordem;
    const QString detalhe = QStringLiteral("select a.id") + colunas
                            + QStringLiteral(" from GE_EMPRESAS a left outer join GE_EMPRESAS_FOLHA b on (a.ID = b.id_empresa) ")
                            + juncoes.join(u' ') + QStringLiteral(" where (a.id = :id)");
    const bool empresa = !colunas.isEmpty();
    const bool detalhado = std::find(marcadas.begin(), marcadas.end(), true) != marcadas.end();

    auto consulta = [this](const QString& texto, const QVariant& id) { return ComTextos(*ConsultaDetalhe(texto, id)); };
    ImprimeRelatorio(QStringLiteral(":/reports/EmpresasCon.json"), sql, params, [&](vcl::Report& r) {
        const char* variaveis[] = {"vDADOS", "vCOMPLEMENTOS", "vGOVERNO", "vFOLHA", "vGERAL", "vGPS", "vPAT",
                                   "vCONTAS", "vSIMPLES", "vSINDICATOS", "vGRUPOSFIXOS"};
        for (size_t i = 0; i < marcadas.size(); ++i)
            r.setVariable(s(variaveis[i]), marcadas[i] ? 1 : 0);
        r.setVariable(QStringLiteral("vSALARIOS"), 0);
        r.setVariable(QStringLiteral("vTODOS"), chkTodos->isChecked() ? 1 : 0);
        for (size_t i = 0; i < nEmpresa; ++i)
            r.setBandVisible(s(SecoesEmpresa[i].banda), marcadas[i]);
        r.findPage(QStringLiteral("PageDetalhado"))->visible = detalhado;
        r.findPage(QStringLiteral("PageResumido"))->visible = !detalhado;
        for (const char* memo : {"MemoOpcoes", "MemoOpcoesResumo"})
            r.setMemoText(s(memo), QStringLiteral("OPCOES: ") + opcoes);
        r.setDataSource(QStringLiteral("frxDBDataset"),
                        ComTextos(*r.dataSource(QStringLiteral("frxDBDataset"))));
        r.setDetailQuery(QStringLiteral("frxDBDatasetDetalhe"), [consulta, detalhe, empresa](const vcl::ReportRow& m) {
            return empresa ? consulta(detalhe, m.value(QStringLiteral("ID"))) : std::make_shared<vcl::ReportTable>();
        });
        for (size_t i = 0; i < std::size(Sublistas); ++i) {
            const QString texto = s(Sublistas[i].sql);
            const bool ligada = marcadas[nEmpresa + i];
            r.setDetailQuery(s(Sublistas[i].dataset), [consulta, texto, ligada](const vcl::ReportRow& m) {
                return ligada ? consulta(texto, m.value(QStringLiteral("ID"))) : std::make_shared<vcl::ReportTable>();
            });
        }
    });
}
