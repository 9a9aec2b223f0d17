// The detail lines of the insured-person form (pages 4 to 10): nested sets of the master, their
// grids with "Adicionar", "Alterar" and "Excluir", and the ids new lines get at the save.
#include "employees/UnitFuncionarioCad.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "dataset/DataSetProvider.h"
#include "employees/UnitAfastamentoCadDlgAux.h"
#include "employees/UnitFuncionarioConducaoCadDlgAux.h"
#include "employees/UnitFuncionarioSADEDependentesCadDlgAux.h"
#include "employees/UnitFuncionarioSADEExameCadDlgAux.h"
#include "employees/UnitFuncionarioSADESalarioCadDlgAux.h"
#include "employees/UnitFuncionarioSADEOcorrenciaCadDlgAux.h"
#include "employees/UnitFuncionarioSadeFeriasCadDlgAux.h"
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"
#include "forms/UnitGradeDetalhe.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesFerias.h"

namespace {

// The left joins keep a salary line in the list even when its type, category, job, reason or union
// is not filled in; the joined texts are then null.
const QString SqlSalario = QStringLiteral(
    "SELECT S.ID_FUNC_SADE, S.DATA, S.ORIGEM_SALARIO, S.VALOR, S.PERCENTUAL, S.ID_TIPO_SALARIO, S.CATEGORIASEFIP, "
    "S.DATARETROATIVA, S.ID_SINDICATOFUNC, S.ID_CARGO, S.ID_MOTIVO_REAJUSTE, HT.CODIGO AS COD_TIPO_SALARIO, "
    "CAST(SUBSTRING(HT.DESCRICAO FROM 1 FOR 20) AS VARCHAR(20)) AS DESC_TIPO_SALARIO, "
    "HC.CODIGO AS COD_CATEGSEFIP, HC.DESCRICAO AS DESC_CATEGSEFIP, C.CODIGO AS COD_CARGO, C.NOME AS DESC_CARGO, "
    "M.CODIGO AS COD_MOTIVO_REAJUSTE, M.DESCRICAO AS DESC_MOTIVO_REAJUSTE, SI.CODIGO AS CODSIND, SI.NOME AS DESCSIND "
    "FROM FP_FUNCIONARIO_SADE_SALARIO S LEFT JOIN GE_HELP HT ON HT.ID = S.ID_TIPO_SALARIO "
    "LEFT JOIN GE_HELP HC ON HC.ID = S.CATEGORIASEFIP LEFT JOIN FP_CARGOS C ON C.ID = S.ID_CARGO "
    "LEFT JOIN FP_MOTIVO_REAJUSTE M ON M.ID = S.ID_MOTIVO_REAJUSTE "
    "LEFT JOIN FP_SINDICATOS SI ON SI.ID = S.ID_SINDICATOFUNC "
    "WHERE S.ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY S.DATA");

const QString SqlExames = QStringLiteral(
    "SELECT ID_FUNC_SADE, DATA_EXAME, OBSERVACAO, TIPO_EXAME FROM FP_FUNCIONARIO_SADE_EXAMES "
    "WHERE ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY DATA_EXAME");

// GE_HELP is joined three times because the leave, the return and the RAIS code are separate ids
// into the same table. ID is read as ID_AFAST, the name the provider's key uses.
const QString SqlAfastamentos = QStringLiteral(
    "SELECT A.ID AS ID_AFAST, A.ID_FUNC_SADE, A.ID_COD_AFASTAMENTO, A.DATA_AFASTAMENTO, A.ID_COD_RETORNO, "
    "A.DATA_RETORNO, A.MESES_MEDIA, A.ID_COD_RAIS, A.DATA_BAIXA, HA.CODIGO AS COD_AFASTAMENTO, "
    "HA.DESCRICAO AS DES_AFASTAMENTO, HR.CODIGO AS COD_RETORNO, HR.DESCRICAO AS DES_RETORNO, "
    "HS.CODIGO AS COD_RAIS, HS.DESCRICAO AS DES_RAIS FROM FP_FUNCIONARIO_SADE_AFAST A "
    "LEFT JOIN GE_HELP HA ON HA.ID = A.ID_COD_AFASTAMENTO LEFT JOIN GE_HELP HR ON HR.ID = A.ID_COD_RETORNO "
    "LEFT JOIN GE_HELP HS ON HS.ID = A.ID_COD_RAIS WHERE A.ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY A.DATA_AFASTAMENTO");

// CODESCPERIMETRO joins code and description, so "12" and "Centro" read "12 - Centro". The CASE
// has no ELSE, so a PERIMETRO outside 1 to 4 gives a null route type.
const QString SqlConducoes = QStringLiteral(
    "SELECT C.ID_FUNC_SADE, C.ID_PERIMETRO, C.DATA_INICIAL, C.DATA_FINAL, C.QUANTIDADE_DIARIA, P.CODIGO, "
    "CAST(P.DESCRICAO AS VARCHAR(50)) AS DESPERIMETRO, P.CODIGO AS CODPERIMETRO, "
    "CAST(TRIM(P.CODIGO) || ' - ' || P.DESCRICAO AS VARCHAR(60)) AS CODESCPERIMETRO, P.PERIMETRO, P.ID, P.ID_EMP_VT, "
    "CAST(CASE P.PERIMETRO WHEN '1' THEN 'MUNICIPAL' WHEN '2' THEN 'INTERMUNICIPAL' WHEN '3' THEN 'INTERESTADUAL' "
    "WHEN '4' THEN 'INTERNACIONAL' END AS VARCHAR(14)) AS DESC_TIPO_ROTA "
    "FROM FP_FUNCIONARIO_CONDUCOES C LEFT JOIN FP_VT_PERIMETRO P ON P.ID = C.ID_PERIMETRO "
    "WHERE C.ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY C.DATA_INICIAL");

const QString SqlOcorrencias = QStringLiteral(
    "SELECT O.ID_HELP, O.ID_FUNC_SADE, O.DATA, H.CODIGO, CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 80) AS VARCHAR(80)) "
    "AS DESCRICAO FROM FP_FUNC_SADE_OCORRENCIA O LEFT JOIN GE_HELP H ON H.ID = O.ID_HELP "
    "WHERE O.ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY O.DATA");

// Both ends of an enjoyment period count, hence the + 1: from the 1st to the 10th is 10 days, not
// 9. The sum is worked out by the database over the stored periods and is null when there are
// none.
const QString SqlFerias = QStringLiteral(
    "SELECT F.ID AS ID_FERIAS, F.ID_FUNC_SADE, F.PERIODO_AQUIS_INI, F.PERIODO_AQUIS_FIM, F.FALTA_NO_PERIODO, "
    "F.DESCONTA_FALTAS, F.ABONO_PECUNIARIO, CAST((SELECT SUM(G.GOZO_FIM - G.GOZO_INI + 1) FROM "
    "FP_FUNC_SADE_FERIAS_GOZO G WHERE G.ID_FERIAS = F.ID) AS INTEGER) AS DIAS_GOZADOS "
    "FROM FP_FUNCIONARIO_SADE_FERIAS F WHERE F.ID_FUNC_SADE = :ID_FUNC_SADE ORDER BY F.PERIODO_AQUIS_INI");

const QString SqlGozo = QStringLiteral(
    "SELECT ID, ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, "
    "PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, SEQUENCIA_GOZO, ATIVO FROM FP_FUNC_SADE_FERIAS_GOZO "
    "WHERE ID_FERIAS = :ID_FERIAS ORDER BY GOZO_INI");

// The dependants of the person with their persons' data and kinship (read, never written through
// FP_DEPENDENTES).
const QString SqlDependentes = QStringLiteral(
    "SELECT D.ID, D.CODIGO, D.ID_PESSOA_RESP, D.ID_PESSOA_DEP, D.ID_HELP_GRAU_PARENTESCO, D.DATA_ENTREGA_REG, "
    "D.CARTORIO, D.REGISTRO, D.LIVRO, D.FOLHA, D.DATA_FIM_DEPENDENCIA, H.CODIGO AS COD_GRAU_PARENTESCO, "
    "H.DESCRICAO AS GRAU_PARENTESCO, CAST(SUBSTRING(H.CODIGO FROM 1 FOR 2) || ' - ' || "
    "SUBSTRING(H.DESCRICAO FROM 1 FOR 30) AS VARCHAR(38)) AS DESC_GRAU_PARENTESCO, P.NOME, P.SEXO, "
    "P.DOCUMENTO AS CPF, P.DATA_NASCIMENTO AS DATANASCIMENTO, P.ID_NATURALIDADE, C.CODIGO AS COD_NATURALIDADE, "
    "C.NOME AS NATURALIDADE, C.UF AS ESTADO, C.ID_UF "
    "FROM FP_DEPENDENTES D LEFT JOIN GE_PESSOAS P ON P.ID = D.ID_PESSOA_DEP "
    "LEFT JOIN GE_HELP H ON H.ID = D.ID_HELP_GRAU_PARENTESCO LEFT JOIN GE_CIDADES C ON C.ID = P.ID_NATURALIDADE "
    "WHERE D.ID_PESSOA_RESP = :ID_PESSOAS ORDER BY D.CODIGO");

// Every income-tax ('I') and family-allowance ('S') period of a dependant, of whichever insured
// person of the responsible person, with its kinship.
const QString SqlDepEmpresa = QStringLiteral(
    "SELECT E.ID, E.ID_DEPENDENTES, E.ID_FUNCSADE, E.DATA_INICIAL, E.DATA_FINAL, E.FLAG, E.ID_HELP_GRAU_PARENTESCO, "
    "E.TIPO, CAST(SUBSTRING(H.CODIGO FROM 1 FOR 3) AS VARCHAR(5)) AS CODIGO, "
    "CAST(SUBSTRING(H.DESCRICAO FROM 1 FOR 20) AS VARCHAR(20)) AS DESC_GRAU_PARENTESCO "
    "FROM FP_DEPENDENTES_EMPRESA E LEFT JOIN GE_HELP H ON H.ID = E.ID_HELP_GRAU_PARENTESCO "
    "WHERE E.ID_DEPENDENTES = :ID ORDER BY E.TIPO, E.DATA_INICIAL");

// The grid shows these fields, in this order, with these headings; the others stay hidden.
void colunas(vcl::RecordSet& rs, std::initializer_list<std::pair<const char*, const char*>> lista)
{
    // Hiding everything first means a column added to a select stays out of the grid until it is
    // listed.
    for (int i = 0; i < rs.fieldCount(); ++i)
        rs.field(i).setVisible(false);
    for (const auto& [campo, titulo] : lista) {
        // Field names are plain ASCII, but the headings carry accents and must be decoded as
        // UTF-8.
        vcl::Field& f = rs.fieldByName(QString::fromLatin1(campo));
        f.setVisible(true);
        f.setDisplayLabel(QString::fromUtf8(titulo));
    }
}

// An unknown or empty type gives an empty text. The longest one, "No retorno do afastamento", has
// exactly 25 characters, the width of TIPO_EXAME_AUX; a longer text needs a wider field there.
QString textoExame(const QString& tipo)
{
    if (tipo == QLatin1String("A")) return QStringLiteral("Admissional");
    if (tipo == QLatin1String("D")) return QStringLiteral("Demissional");
    if (tipo == QLatin1String("P")) return QStringLiteral("Periódico");
    if (tipo == QLatin1String("N")) return QStringLiteral("No retorno do afastamento");
    return {};
}

}  // namespace

// The letter is compared exactly, so callers pass it trimmed. With N the absences are not looked
// at; with S FeriasDiasRetirar turns them into days. A caller must handle the -1 before showing
// the result, as the vacation grid does by raising it to 0.
int DiasDireitoFerias(const QString& descontaFaltas, double faltas)
{
    if (descontaFaltas == QLatin1String("N"))
        return 30;
    if (descontaFaltas != QLatin1String("S"))
        return -1;
    return FeriasDiasRetirar(faltas);
}

// Ties one nested set to its parent twice: in memory as a dataset field of pai, and for reading
// and writing as a detail of provedor, both under the same nome. ligacao is the column in the
// detail table and chavePai the parent's field it follows; the parameter in sql bears the parent's
// field name, as :ID_PESSOAS does for the dependants. The pointer returned refers to the set pai
// gives out, so the caller must not delete it.
vcl::RecordSet* TfrmFuncionarioCad::detalhe(vcl::RecordSet& pai, vcl::DataSetProvider& provedor, const QString& nome,
                                            const QString& sql, const QString& tabela, const QString& chave,
                                            const QString& ligacao, const QString& chavePai)
{
    pai.addDataSetField(nome);
    vcl::RecordSet* rs = &pai.detail(nome);
    vcl::DataSetProvider& p = provedor.addDetail(nome, ligacao, chavePai);
    p.setSelectSql(sql);
    p.setUpdateTable(tabela);
    p.setKeyFields(chave);
    return rs;
}

// Wires pages 4 to 10 in a fixed order: nested sets first, then new-line defaults and calculated
// fields, then the grids. The pages of PageControl must already exist with their layouts, because
// each grid is added to one. The provisional ids given here are replaced by idsDosDetalhes during
// the save.
void TfrmFuncionarioCad::montaDetalhes()
{
    const QString idFunc = QStringLiteral("ID_FUNC_SADE");
    // The key is the insured person plus the date, so these lines have no id of their own and
    // idsDosDetalhes draws none for them. Exams, rides and occurrences work the same way, with
    // their own key columns.
    tabSalario = detalhe(tab, DataSetProvider, QStringLiteral("SALARIO"), SqlSalario,
                         QStringLiteral("FP_FUNCIONARIO_SADE_SALARIO"), QStringLiteral("ID_FUNC_SADE;DATA"), idFunc, idFunc);
    tabExames = detalhe(tab, DataSetProvider, QStringLiteral("EXAMES"), SqlExames,
                        QStringLiteral("FP_FUNCIONARIO_SADE_EXAMES"), QStringLiteral("ID_FUNC_SADE;DATA_EXAME"), idFunc, idFunc);
    tabAfastamento = detalhe(tab, DataSetProvider, QStringLiteral("AFASTAMENTOS"), SqlAfastamentos,
                             QStringLiteral("FP_FUNCIONARIO_SADE_AFAST"), QStringLiteral("ID_AFAST"), idFunc, idFunc);
    tabConducoes = detalhe(tab, DataSetProvider, QStringLiteral("CONDUCOES"), SqlConducoes,
                           QStringLiteral("FP_FUNCIONARIO_CONDUCOES"),
                           QStringLiteral("ID_FUNC_SADE;ID_PERIMETRO;DATA_INICIAL"), idFunc, idFunc);
    tabOcorrencia = detalhe(tab, DataSetProvider, QStringLiteral("OCORRENCIAS"), SqlOcorrencias,
                            QStringLiteral("FP_FUNC_SADE_OCORRENCIA"), QStringLiteral("ID_FUNC_SADE;ID_HELP;DATA"), idFunc, idFunc);
    tabFerias = detalhe(tab, DataSetProvider, QStringLiteral("FERIAS"), SqlFerias,
                        QStringLiteral("FP_FUNCIONARIO_SADE_FERIAS"), QStringLiteral("ID_FERIAS"), idFunc, idFunc);
    // The enjoyment periods hang under the vacation lines, not under the insured person, so they
    // need the provider that the call above has just registered.
    vcl::DataSetProvider& provFerias = *DataSetProvider.detailProvider(QStringLiteral("FERIAS"));
    tabFeriasGozo = detalhe(*tabFerias, provFerias, QStringLiteral("GOZO"), SqlGozo,
                            QStringLiteral("FP_FUNC_SADE_FERIAS_GOZO"), QStringLiteral("ID"), QStringLiteral("ID_FERIAS"),
                            QStringLiteral("ID_FERIAS"));
    DefineCamposGozo(*tabFeriasGozo);
    // The link is the person, not the insured person: each registration of the same person shows
    // the same dependants.
    tabDependentes = detalhe(tab, DataSetProvider, QStringLiteral("DEPENDENTES"), SqlDependentes,
                             QStringLiteral("FP_DEPENDENTES"), QStringLiteral("ID"), QStringLiteral("ID_PESSOA_RESP"),
                             QStringLiteral("ID_PESSOAS"));

    vcl::DataSetProvider& provDependentes = *DataSetProvider.detailProvider(QStringLiteral("DEPENDENTES"));
    // A third level: the periods follow the current dependant through its ID, which is the :ID of
    // SqlDepEmpresa.
    tabDepEmpresa = detalhe(*tabDependentes, provDependentes, QStringLiteral("EMPRESA"), SqlDepEmpresa,
                            QStringLiteral("FP_DEPENDENTES_EMPRESA"), QStringLiteral("ID"), QStringLiteral("ID_DEPENDENTES"),
                            QStringLiteral("ID"));
    // Must come after both dependant sets are assigned, since it uses their pointers at once.
    montaDependentes();

    // Read, never written: the descriptions beside the codes and the days enjoyed.
    DataSetProvider.detailProvider(QStringLiteral("AFASTAMENTOS"))->setFieldFlags(QStringLiteral("ID_AFAST"), {false, true, true});
    // The first flag differs from the one for ID_AFAST: idsDosDetalhes sets a vacation id on
    // insert, but never touches a leave's id.
    provFerias.setFieldFlags(QStringLiteral("ID_FERIAS"), {true, true, true});

    // New lines belong to the insured person on the form (-1 until its id is drawn).
    for (vcl::RecordSet* rs : {tabSalario, tabExames, tabAfastamento, tabConducoes, tabOcorrencia, tabFerias})
        rs->onNewRecord = [this](vcl::RecordSet& l) {
            l.fieldByName(QStringLiteral("ID_FUNC_SADE")).setValue(tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).value());
        };
    // The capture takes the handler set in the loop before this assignment replaces it. Without
    // the call to anterior a new salary line would lack its ID_FUNC_SADE. The vacation handler
    // below is chained in the same way.
    tabSalario->onNewRecord = [this, anterior = tabSalario->onNewRecord](vcl::RecordSet& l) {
        anterior(l);
        // Code 1 is the one the grid shows as "1 - Informada".
        l.fieldByName(QStringLiteral("ORIGEM_SALARIO")).setValue(QStringLiteral("1"));
        l.fieldByName(QStringLiteral("PERCENTUAL")).setValue(0);
    };
    tabFerias->onNewRecord = [this, anterior = tabFerias->onNewRecord](vcl::RecordSet& l) {
        anterior(l);
        // Each new period gets its own number, -1, then -2, so that enjoyment lines can point at
        // the right one before any real id exists.
        l.fieldByName(QStringLiteral("ID_FERIAS")).setValue(--m_idFerias);
    };
    tabFeriasGozo->onNewRecord = [this](vcl::RecordSet& l) {
        l.fieldByName(QStringLiteral("ID")).setValue(--m_idGozo);
        // Copies the id of the current vacation line, which may itself still be provisional.
        l.fieldByName(QStringLiteral("ID_FERIAS")).setValue(tabFerias->fieldByName(QStringLiteral("ID_FERIAS")).value());
    };

    tabExames->addCalculatedField(QStringLiteral("TIPO_EXAME_AUX"), vcl::FieldType::String, 25);
    tabExames->addCalculatedField(QStringLiteral("OBSERVACAO_AUX"), vcl::FieldType::String, 200);
    tabExames->onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("TIPO_EXAME_AUX"))
            .setValue(textoExame(rs.fieldByName(QStringLiteral("TIPO_EXAME")).asString().trimmed()));
        // The memo on one line of the grid.
        rs.fieldByName(QStringLiteral("OBSERVACAO_AUX"))
            .setValue(rs.fieldByName(QStringLiteral("OBSERVACAO")).asString().simplified().left(200));
    };
    tabSalario->addCalculatedField(QStringLiteral("ORIGEM_SALARIO_TEXT"), vcl::FieldType::String, 15);
    // Any origin other than 1 or 2 shows as blank.
    tabSalario->onCalcFields = [](vcl::RecordSet& rs) {
        const QString o = rs.fieldByName(QStringLiteral("ORIGEM_SALARIO")).asString().trimmed();
        rs.fieldByName(QStringLiteral("ORIGEM_SALARIO_TEXT"))
            .setValue(o == QLatin1String("1")   ? QStringLiteral("1 - Informada")
                      : o == QLatin1String("2") ? QStringLiteral("2 - Tabela")
                                                : QString());
    };
    for (const char* c : {"DIAS_DIREITO", "DIAS_GOZADOS_AUX", "DIAS_A_GOZAR"})
        tabFerias->addCalculatedField(QLatin1String(c), vcl::FieldType::String, 10);
    tabFerias->addCalculatedField(QStringLiteral("DESCONTA_FALTAS_TEXT"), vcl::FieldType::String, 3);
    tabFerias->onCalcFields = [](vcl::RecordSet& rs) {
        const QString desconta = rs.fieldByName(QStringLiteral("DESCONTA_FALTAS")).asString().trimmed();
        const int direito = DiasDireitoFerias(desconta, rs.fieldByName(QStringLiteral("FALTA_NO_PERIODO")).asDouble());
        const int gozados = rs.fieldByName(QStringLiteral("DIAS_GOZADOS")).asInt();
        // An empty answer reads NÃO just as N does, but the days tell them apart: N entitles to
        // 30, while an empty answer gives -1 and so shows 0.
        rs.fieldByName(QStringLiteral("DESCONTA_FALTAS_TEXT"))
            .setValue(desconta == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        rs.fieldByName(QStringLiteral("DIAS_DIREITO")).setValue(QString::number(std::max(direito, 0)));
        rs.fieldByName(QStringLiteral("DIAS_GOZADOS_AUX")).setValue(QString::number(gozados));
        // With 24 days of entitlement and 10 enjoyed, 14 are left. With 12 and 15 the difference
        // is -3 and shows as 0, and so does the -1 of a period without an answer.
        rs.fieldByName(QStringLiteral("DIAS_A_GOZAR")).setValue(QString::number(std::max(direito - gozados, 0)));
    };

    // Set up at each opening of the master, after the calculated fields were added, because
    // colunas looks up those names as well as the ones from the selects.
    tab.afterOpen = [this](vcl::RecordSet&) {
        tabExames->addIndex({QStringLiteral("chave_idx"), {QStringLiteral("ID_FUNC_SADE;DATA_EXAME")}, true, false, {}});
        // The other four indexes repeat the key columns of their provider. A leave is stored under
        // ID_AFAST, which says nothing of its contents, so its index goes by insured person, leave
        // code and start date instead.
        tabAfastamento->addIndex(
            {QStringLiteral("chave_idx"), {QStringLiteral("ID_FUNC_SADE;ID_COD_AFASTAMENTO;DATA_AFASTAMENTO")}, true, false, {}});
        tabConducoes->addIndex(
            {QStringLiteral("chave_idx"), {QStringLiteral("ID_FUNC_SADE;ID_PERIMETRO;DATA_INICIAL")}, true, false, {}});
        tabOcorrencia->addIndex({QStringLiteral("chave_idx"), {QStringLiteral("ID_FUNC_SADE;ID_HELP;DATA")}, true, false, {}});
        tabSalario->addIndex({QStringLiteral("chave_idx"), {QStringLiteral("ID_FUNC_SADE;DATA")}, true, false, {}});
        // The calculated text stands in for the bare ORIGEM_SALARIO code, which stays hidden.
        colunas(*tabSalario, {{"DATA", "Data"}, {"VALOR", "Valor"}, {"ORIGEM_SALARIO_TEXT", "Origem Salário"},
                              {"DESC_TIPO_SALARIO", "Tipo Salário"}, {"DESC_CARGO", "Cargo"},
                              {"DESC_MOTIVO_REAJUSTE", "Motivo"}, {"PERCENTUAL", "Perc."},
                              {"DATARETROATIVA", "Data Retroativa"}, {"CODSIND", "Codigo do Sindicato"}});
        tabSalario->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
        colunas(*tabExames, {{"DATA_EXAME", "Data Exame"}, {"TIPO_EXAME_AUX", "Tipo Exame"},
                             {"OBSERVACAO_AUX", "Observação"}});
        colunas(*tabAfastamento, {{"DATA_AFASTAMENTO", "Data Afastamento"}, {"COD_AFASTAMENTO", "Cód. Afastamento"},
                                  {"DATA_RETORNO", "Data Retorno"}, {"COD_RETORNO", "Cód. Retorno"},
                                  {"COD_RAIS", "Cód. RAIS"}, {"MESES_MEDIA", "Meses p/ Média"},
                                  {"DATA_BAIXA", "Data da baixa"}});
        colunas(*tabConducoes, {{"DATA_INICIAL", "Data Inicio"}, {"DATA_FINAL", "Data Fim"},
                                {"QUANTIDADE_DIARIA", "Quantidade Diária"}, {"CODESCPERIMETRO", "Perímetro"},
                                {"DESC_TIPO_ROTA", "Tipo Rota"}});
        colunas(*tabOcorrencia, {{"DATA", "Data"}, {"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}});
        // Two headings are easily mixed up: "Dias a Gozar" is what remains after the days enjoyed,
        // and "Total Dias a Gozar" is the whole entitlement.
        colunas(*tabFerias, {{"PERIODO_AQUIS_INI", "Início Período Aquisitivo"},
                             {"PERIODO_AQUIS_FIM", "Fim Período Aquisitivo"},
                             {"DESCONTA_FALTAS_TEXT", "Descontar faltas"}, {"FALTA_NO_PERIODO", "Faltas"},
                             {"DIAS_A_GOZAR", "Dias a Gozar"}, {"DIAS_GOZADOS_AUX", "Dias Gozados"},
                             {"DIAS_DIREITO", "Total Dias a Gozar"}});
        // SEXO_TEXTO here and the two calculated texts of the periods below are added by
        // montaDependentes.
        colunas(*tabDependentes, {{"CODIGO", "Código"}, {"NOME", "Nome"}, {"DATANASCIMENTO", "Nascimento"},
                                  {"DESC_GRAU_PARENTESCO", "Gr.Parent."}, {"SEXO_TEXTO", "Sexo"},
                                  {"DATA_FIM_DEPENDENCIA", "Fim Dependência"}});
        colunas(*tabDepEmpresa, {{"DATA_INICIAL", "  Data Inicio  "}, {"DATA_FINAL", "  Data Fim  "},
                                 {"PARENTESCO_TEXTO", "  Parentesco  "}, {"FLAG_TEXTO", "  Pagar  "}});
    };

    // Inside this method the local struct hides the class's enum of the same name; the enumerators
    // themselves stay reachable. grade holds the address of the member pointer, which lets the
    // loop store each new grid in its own member.
    struct Pagina {
        int pagina;
        vcl::RecordSet* linhas;
        const char* sufixo;
        TGradeDetalhe** grade;
    };
    const Pagina paginas[] = {{pgSalario, tabSalario, "Salario", &grdSalario},
                              {pgExames, tabExames, "Exames", &grdExames},
                              {pgAfastamentos, tabAfastamento, "Afastamentos", &grdAfastamentos},
                              {pgConducoes, tabConducoes, "Conducoes", &grdConducoes},
                              {pgOcorrencias, tabOcorrencia, "Ocorrencias", &grdOcorrencias},
                              {pgFerias, tabFerias, "Ferias", &grdFerias},
                              {pgDependentes, tabDependentes, "Dependentes", &grdDependentes}};
    for (const Pagina& p : paginas) {
        // The page is given as parent, so Qt destroys the grid along with it and the members need
        // no delete.
        auto* g = new TGradeDetalhe(p.linhas, QString::fromLatin1(p.sufixo), PageControl->widget(p.pagina));
        g->grade->setStatusTip(QStringLiteral("Duplo clique altera."));
        g->grade->setToolTip(QStringLiteral("Duplo clique altera."));
        PageControl->widget(p.pagina)->layout()->addWidget(g);
        // Guards additions only; altering a stored line does not go through this check.
        g->podeAdicionar = [this] { return verificaDadosFuncSade(); };
        // Copied by value because the handler is called long after the loop and its array are
        // gone; a reference to p would dangle.
        const int pagina = p.pagina;
        g->abreDialogo = [this, pagina](bool novo) { abreDetalhe(pagina, novo); };
        *p.grade = g;
    }
    // A period with enjoyment lines, or a dependant with periods, goes only after them.
    grdFerias->podeExcluir = [this] {
        // The nested set holds only the periods of the current vacation line, the one about to be
        // deleted.
        if (!tabFeriasGozo->isEmpty()) {
            MsgAviso(QStringLiteral("Este periodo aquisitivo possui periodos de gozo cadastrado.\n\rPrimeiro exclua os "
                                    "periodos de gozo e em seguida o periodo aquisitivo."),
                     this);
            return false;
        }
        return true;
    };
    grdDependentes->podeExcluir = [this] {
        // SqlDepEmpresa reads the periods of whichever insured person they belong to, so a
        // dependant configured under another registration of the same person is refused here too.
        if (!tabDepEmpresa->isEmpty()) {
            MsgAviso(QStringLiteral("Este dependente possui configurações.\n\rPrimeiro exclua as configurações e em "
                                    "seguida o dependente."),
                     this);
            return false;
        }
        return true;
    };
}

// Stops at the first fault, says it and puts the focus on the field concerned, so the clerk sees
// one message at a time.
bool TfrmFuncionarioCad::verificaDadosFuncSade()
{
    // The mask is taken off first, so that its fixed characters alone do not count as a code.
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("Código inválido"), this);
        dbedtCodigo->setFocus();
        return false;
    }
    // At least five characters are needed after trimming: "Jose" is refused and "Maria" passes.
    if (edtNomeRed->text().trimmed().size() <= 4) {
        MsgInformacao(QStringLiteral("Nome abreviado inválido"), this);
        edtNomeRed->setFocus();
        return false;
    }
    // Asked before the validity check, so that a blank date gets a request to fill it in rather
    // than the message about an invalid one.
    if (dbdtAdmissao->isEmptyDate()) {
        MsgInformacao(QStringLiteral("Informe a data de admissão"), this);
        // The date sits on the first page, and a control on a hidden page cannot show the focus,
        // so the page is switched first. The code and the short name belong to the header and need
        // no switch.
        PageControl->setCurrentIndex(pgDadosPrincipais);
        dbdtAdmissao->setFocus();
        return false;
    }
    if (!dbdtAdmissao->isValidDate()) {
        MsgAviso(QStringLiteral("Data admissão inválida!"), this);
        PageControl->setCurrentIndex(pgDadosPrincipais);
        dbdtAdmissao->setFocus();
        return false;
    }
    return true;
}

// The grids' abreDialogo handlers end here with their page number and whether the line is new.
// Each dialog lives on the stack and runs modally, so it is gone when the method returns.
void TfrmFuncionarioCad::abreDetalhe(int pagina, bool novo)
{
    // Must be set before any dialog runs, because the dialogs measure their dates against it.
    DatAdmim = dbdtAdmissao->date();
    // Generic over the dialog type, since each page has its own class. It binds the line and shows
    // whose it is before exec(), which blocks until the dialog closes; anything else a dialog
    // needs must be handed over before calling mostra.
    auto mostra = [&](auto& dialogo, vcl::RecordSet* linhas) {
        dialogo.DefineLinha(linhas, novo);
        dialogo.Identifica_funcSade(cbTipoSADE->currentText(), TiraMask(dbedtCodigo->text()).trimmed(),
                                    edtNomeRed->text().trimmed());
        dialogo.exec();
    };
    // Dependants go their own way because their person row has to be put in insert or edit along
    // with the line. PreparaDependente does that and also binds and identifies the dialog, so
    // mostra would repeat it.
    if (pagina == pgDependentes) {
        TfrmFuncionarioSADEDependentesCadDlgAux d(this);
        PreparaDependente(d, novo);
        d.exec();
        return;
    }
    switch (pagina) {
    case pgSalario: {
        TfrmFuncionarioSADESalarioCadDlgAux d(this);
        d.DefineFuncionario(Variavel_lblTipo->text(), cbTipoSADE->value());
        // The dialog gets the whole set of lines besides the current one; leaves and occurrences
        // do likewise, while exams and rides pass only the line.
        d.CopiaSalarios(*tabSalario);
        mostra(d, tabSalario);
        break;
    }
    case pgExames: {
        TfrmFuncionarioSADEExameCadDlgAux d(this);
        mostra(d, tabExames);
        break;
    }
    case pgAfastamentos: {
        TfrmAfastamentoCadDlgAux d(this);
        d.CopiaAfastamentos(*tabAfastamento);
        mostra(d, tabAfastamento);
        break;
    }
    case pgConducoes: {
        TfrmFuncionarioConducaoCadDlgAux d(this);
        mostra(d, tabConducoes);
        break;
    }
    case pgOcorrencias: {
        TfrmFuncionarioSADEOcorrenciaCadDlgAux d(this);
        d.CopiaOcorrencias(*tabOcorrencia);
        mostra(d, tabOcorrencia);
        break;
    }
    case pgFerias:
        // Takes the form itself instead of a single set of lines, so it does not pass through
        // mostra.
        AbreFeriasFuncionario(*this, novo);
        break;
    default:
        // The salary, leave, ride, vacation and dependant dialogs come with their own registers.
        break;
    }
}

// Gives a new detail line its real ids just before it is written. They are drawn inside the save's
// own transaction and placed in the update record r. Lines already stored pass unchanged, and so
// do tables whose key is made of other columns.
void TfrmFuncionarioCad::idsDosDetalhes(vcl::UpdateRecord& r)
{
    // Level 0 is the insured person itself, whose id is not drawn here.
    if (r.kind() != vcl::UpdateKind::Insert || r.level() == 0)
        return;
    // Null, 0 and negative values count as provisional: -2 is replaced, 4711 is kept.
    auto provisorio = [&](const char* campo) {
        const QVariant v = r.value(QLatin1String(campo));
        return v.isNull() || v.toLongLong() < 1;
    };
    // Brought to upper case because the comparisons below are case-sensitive.
    const QString tabela = r.table().toUpper();
    if (tabela == QLatin1String("FP_FUNCIONARIO_SADE_FERIAS") && provisorio("ID_FERIAS"))
        r.setValue(QStringLiteral("ID_FERIAS"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_FUNC_SADE_FERIAS")));
    else if (tabela == QLatin1String("FP_FUNC_SADE_FERIAS_GOZO") && provisorio("ID"))
        r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_FUNC_SADE_FERIAS_GOZO_ID")));
    else if (tabela == QLatin1String("FP_DEPENDENTES")) {
        if (provisorio("ID"))
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_DEPENDENTES_ID")));
        // The dependant's new person was written just before, under the id drawn for it.
        const auto pessoa = m_pessoasDep.find(r.value(QStringLiteral("ID_PESSOA_DEP")).toLongLong());
        // Both conditions matter. An existing person, with an id of 1 or more, keeps its link, and
        // a provisional id with no entry in the map is left as it is. An empty field converts to
        // 0, which is never a key there, as those start at -1.
        if (provisorio("ID_PESSOA_DEP") && pessoa != m_pessoasDep.end())
            r.setValue(QStringLiteral("ID_PESSOA_DEP"), pessoa->second);
    } else if (tabela == QLatin1String("FP_DEPENDENTES_EMPRESA")) {
        if (provisorio("ID"))
            r.setValue(QStringLiteral("ID"), vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_DEPENDENTES_EMPRESA_ID")));
        // A period of a new insured person belongs to the id just drawn for it.
        const vcl::UpdateRecord* mestre = &r;
        // Climbs from the period through its dependant to the insured person, the record without a
        // parent.
        while (mestre->parent())
            mestre = mestre->parent();
        // A period added while the insured person was itself new holds -1 here and takes the
        // master's id; one that already names a stored insured person keeps it.
        if (provisorio("ID_FUNCSADE"))
            r.setValue(QStringLiteral("ID_FUNCSADE"), mestre->value(QStringLiteral("ID_FUNC_SADE")));
    }
}
