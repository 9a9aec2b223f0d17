// The detail lines of the company edit form (PAT years, bank accounts, Simples options, salary
// floors): their nested sets, the grids of the last four pages and the ids they get at the save.
#include "companies/UnitEmpresasCad.h"

#include <QTabWidget>

#include "companies/UnitEmpresaContasCadDlgAux.h"
#include "companies/UnitEmpresaPatCadDlgAux.h"
#include "companies/UnitEmpresaSalariosCadDlgAux.h"
#include "companies/UnitEmpresasSimplesCadDlgAux.h"
#include "controls/DBControls.h"
#include "dataset/DataSetProvider.h"
#include "forms/UnitGradeDetalhe.h"
#include "helpers/UnitFuncoes.h"

namespace {

const QString SqlPAT = QStringLiteral(
    "SELECT ID_EMPRESA, ANO, RAIS_PAT, MENOR5SM, MAIOR5SM, SERVICO_PROPRIO, ADM_COZINHA, REFEICOES_TRANSP, "
    "REFEICOES_CONVENIO, CESTA_ALIMENTOS, ALIM_CONVENIO FROM FP_EMPRESAS_PAT WHERE ID_EMPRESA = :ID_EMPRESA "
    "ORDER BY ANO");

const QString SqlContas = QStringLiteral(
    "SELECT C.ID, C.ID_EMPRESA, C.ID_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA, C.COD_CONVENIO, C.COD_OPERACAO, "
    "C.PAR_TRANSMISSAO, C.TIPO_COMPROMISSO, C.COD_COMPROMISSO, A.CODIGO, A.DESCRICAO, A.ID_BANCO, "
    "B.CODIGO AS CODBANCO, B.NOME AS NOMBANCO, CAST(B.CODIGO || '-' || B.NOME AS VARCHAR(39)) AS CODES_BANCO "
    "FROM FP_EMPRESAS_CONTAS C LEFT JOIN GE_AGENCIAS A ON A.ID = C.ID_AGENCIA "
    "LEFT JOIN GE_BANCOS B ON B.ID = A.ID_BANCO WHERE C.ID_EMPRESA = :ID_EMPRESA ORDER BY B.CODIGO, A.CODIGO");

const QString SqlSimples = QStringLiteral(
    "SELECT S.ID, S.ID_EMPRESA, S.DATA, S.SIMPLES, S.ID_GPS, S.ID_FPAS, S.RAT, S.FAP, H.CODIGO AS COD_GPS, "
    "CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 200) AS VARCHAR(200)) AS DESC_GPS, F.CODIGO AS COD_FPAS, "
    "F.DESCRICAO AS DESC_FPAS FROM GE_EMPRESAS_SIMPLES S LEFT JOIN GE_HELP H ON H.ID = S.ID_GPS "
    "LEFT JOIN FP_FPAS F ON F.ID = S.ID_FPAS WHERE S.ID_EMPRESA = :ID_EMPRESA ORDER BY S.DATA");

const QString SqlSalarios = QStringLiteral(
    "SELECT S.ID, S.ID_EMPRESA, S.ID_CARGO, S.DATA, S.VALOR, S.ID_TIPO_SAL, S.DATARETROATIVA, "
    "S.PERCENTUAL_AUMENTO, C.CODIGO AS COD_CARGO, C.NOME AS DES_CARGO, "
    "CAST(C.CODIGO || ' - ' || C.NOME AS VARCHAR(27)) AS CARGOS, H.CODIGO AS COD_TIPO_SAL, "
    "CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 200) AS VARCHAR(200)) AS DES_TIPO_SAL, "
    "CAST(SUBSTRING(H.CODIGO FROM 1 FOR 1) || ' - ' || SUBSTRING(H.DESCRICAO FROM 1 FOR 30) AS VARCHAR(36)) "
    "AS TIPO_SALARIO FROM FP_EMPRESA_SALARIOS S LEFT JOIN FP_CARGOS C ON C.ID = S.ID_CARGO "
    "LEFT JOIN GE_HELP H ON H.ID = S.ID_TIPO_SAL WHERE S.ID_EMPRESA = :ID_EMPRESA ORDER BY S.DATA");

// The grid shows these fields, in this order, with these headings; the others stay hidden.
void colunas(vcl::RecordSet& rs, std::initializer_list<std::pair<const char*, const char*>> lista)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        rs.field(i).setVisible(false);
    for (const auto& [campo, titulo] : lista) {
        vcl::Field& f = rs.fieldByName(QString::fromLatin1(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(titulo));
    }
}

}  // namespace

vcl::RecordSet* TfrmEmpresasCad::linhas(const QString& nome, const QString& sql, const QString& tabela,
                                       const QString& chave)
{
    tab.addDataSetField(nome);
    vcl::RecordSet* rs = &tab.detail(nome);
    vcl::DataSetProvider& p = DataSetProvider.addDetail(nome, QStringLiteral("ID_EMPRESA"), QStringLiteral("ID_EMPRESA"));
    p.setSelectSql(sql);
    p.setUpdateTable(tabela);
    p.setKeyFields(chave);
    // A new line belongs to the company on the form (-1 until the company's id is drawn).
    rs->onNewRecord = [this](vcl::RecordSet& l) {
        l.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(tab.fieldByName(QStringLiteral("ID_EMPRESA")).value());
    };
    return rs;
}

void TfrmEmpresasCad::montaLinhas()
{
    tabPAT = linhas(QStringLiteral("PAT"), SqlPAT, QStringLiteral("FP_EMPRESAS_PAT"), QStringLiteral("ID_EMPRESA;ANO"));
    tabContas = linhas(QStringLiteral("CONTAS"), SqlContas, QStringLiteral("FP_EMPRESAS_CONTAS"),
                       QStringLiteral("ID_EMPRESA;ID_AGENCIA;NUMERO_CONTA"));
    tabSimples = linhas(QStringLiteral("SIMPLES"), SqlSimples, QStringLiteral("GE_EMPRESAS_SIMPLES"),
                        QStringLiteral("ID_EMPRESA;DATA"));
    tabSalarios = linhas(QStringLiteral("SALARIOS"), SqlSalarios, QStringLiteral("FP_EMPRESA_SALARIOS"),
                         QStringLiteral("ID_EMPRESA;ID_CARGO;DATA"));

    tabPAT->onNewRecord = [this, anterior = tabPAT->onNewRecord](vcl::RecordSet& l) {
        anterior(l);
        l.fieldByName(QStringLiteral("RAIS_PAT")).setValue(QStringLiteral("S"));
    };
    tabSimples->onNewRecord = [this, anterior = tabSimples->onNewRecord](vcl::RecordSet& l) {
        anterior(l);
        l.fieldByName(QStringLiteral("ID")).setValue(--m_idSimples);
    };
    tabSalarios->onNewRecord = [anterior = tabSalarios->onNewRecord](vcl::RecordSet& l) {
        anterior(l);
        l.fieldByName(QStringLiteral("PERCENTUAL_AUMENTO")).setValue(0);
    };
    tabSimples->addCalculatedField(QStringLiteral("SIMPLES_AUX"), vcl::FieldType::String, 45);
    tabSimples->onCalcFields = [](vcl::RecordSet& rs) {
        const int i = rs.fieldByName(QStringLiteral("SIMPLES")).asString().trimmed().toInt(nullptr);
        const bool vazio = rs.fieldByName(QStringLiteral("SIMPLES")).isNull();
        rs.fieldByName(QStringLiteral("SIMPLES_AUX"))
            .setValue(vazio || i < 0 || i >= OpcoesSimples().size() ? QString() : OpcoesSimples()[i]);
    };

    tab.afterOpen = [this](vcl::RecordSet&) {
        // A company repeats no year, account, Simples date, or job title and date.
        const std::pair<vcl::RecordSet*, const char*> chaves[] = {
            {tabPAT, "ID_EMPRESA;ANO"},
            {tabContas, "ID_EMPRESA;ID_AGENCIA;NUMERO_CONTA"},
            {tabSimples, "ID_EMPRESA;DATA"},
            {tabSalarios, "ID_EMPRESA;ID_CARGO;DATA"}};
        for (const auto& [rs, campos] : chaves)
            rs->addIndex({QStringLiteral("chave_idx"), {QString::fromLatin1(campos)}, true, false, {}});
        colunas(*tabPAT, {{"ANO", "Ano"}, {"RAIS_PAT", "Participa PAT"}, {"MENOR5SM", "Até 5 S.M."},
                          {"MAIOR5SM", "Acima 5 S.M"}});
        colunas(*tabContas, {{"CODES_BANCO", "Banco"}, {"CODIGO", "Código da Agência"},
                             {"DESCRICAO", "Nome da agência"}, {"NUMERO_CONTA", "Número da conta "},
                             {"DIGITO_CONTA", "Digito Verificador"}});
        colunas(*tabSimples, {{"DATA", "  Data  "}, {"SIMPLES_AUX", "Simples"}, {"COD_GPS", "  Código GPS  "},
                              {"COD_FPAS", "  Código FPAS  "}, {"RAT", "Alíquota RAT (%)"}, {"FAP", "Alíquota FAP (%)"}});
        tabSimples->fieldByName(QStringLiteral("RAT")).setDisplayFormat(QStringLiteral("0.00"));
        tabSimples->fieldByName(QStringLiteral("FAP")).setDisplayFormat(QStringLiteral("0.0000"));
        colunas(*tabSalarios, {{"CARGOS", "Cargo"}, {"DATA", "Data"}, {"VALOR", "Valor"},
                               {"TIPO_SALARIO", "Tipo de Salário"}, {"DATARETROATIVA", "Data Retroativa"},
                               {"PERCENTUAL_AUMENTO", "Percentual Aumento"}});
        tabSalarios->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
        tabSalarios->fieldByName(QStringLiteral("PERCENTUAL_AUMENTO")).setDisplayFormat(QStringLiteral("###,###,##0.00%"));
    };

    grdPAT = new TGradeDetalhe(tabPAT, QStringLiteral("PAT"), this);
    grdContas = new TGradeDetalhe(tabContas, QStringLiteral("Contas"), this);
    grdSimples = new TGradeDetalhe(tabSimples, QStringLiteral("Simples"), this);
    grdSalarios = new TGradeDetalhe(tabSalarios, QStringLiteral("Salarios"), this);
    grdPAT->abreDialogo = [this](bool novo) { abreLinha(pgPAT, novo); };
    grdContas->abreDialogo = [this](bool novo) { abreLinha(pgContas, novo); };
    grdSimples->abreDialogo = [this](bool novo) { abreLinha(pgSimples, novo); };
    grdSalarios->abreDialogo = [this](bool novo) { abreLinha(pgSalarios, novo); };
}

void TfrmEmpresasCad::abreLinha(int pagina, bool novo)
{
    const QString codigo = tab.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
    const QString nome = tab.fieldByName(QStringLiteral("NOME_RED")).asString().trimmed();
    auto mostra = [&](auto& dialogo) {
        dialogo.Identifica_Empresa(codigo, nome);
        if constexpr (requires { dialogo.Prepara(novo); })
            dialogo.Prepara(novo);  // the line's codes and descriptions, beyond its bound fields
        dialogo.exec();
    };
    switch (pagina) {
    case pgPAT: {
        TfrmEmpresaPatCadDlgAux d(this);
        d.DefineLinha(tabPAT, novo);
        mostra(d);
        break;
    }
    case pgContas: {
        TfrmEmpresaContasCadDlgAux d(this);
        d.DefineLinha(tabContas, novo);
        d.DefineBanco(IBTransaction);
        mostra(d);
        break;
    }
    case pgSimples: {
        TfrmEmpresasSimplesCadDlgAux d(this);
        d.DefineLinha(tabSimples, novo);
        mostra(d);
        break;
    }
    default: {
        TfrmEmpresaSalariosCadDlgAux d(this);
        d.DefineLinha(tabSalarios, novo);
        mostra(d);
        break;
    }
    }
}

void TfrmEmpresasCad::idsDasLinhas(vcl::UpdateRecord& r)
{
    // New lines get real ids here, never the provisional ones of the form.
    static const std::pair<const char*, const char*> geradores[] = {
        {"FP_EMPRESAS_CONTAS", "GEN_FP_EMPRESAS_CONTAS_ID"},
        {"GE_EMPRESAS_SIMPLES", "GEN_GE_EMPRESAS_SIMPLES_ID"},
        {"FP_EMPRESA_SALARIOS", "GEN_FP_EMPRESA_SALARIOS_ID"}};
    if (r.level() == 0 || !r.hasField(QStringLiteral("ID")))
        return;
    const QVariant id = r.value(QStringLiteral("ID"));
    if (!id.isNull() && id.toLongLong() >= 1)
        return;
    for (const auto& [tabela, gerador] : geradores)
        if (r.table().compare(QLatin1String(tabela), Qt::CaseInsensitive) == 0)
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QString::fromLatin1(gerador)));
}
