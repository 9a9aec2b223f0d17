/*
 * Lists the work schedules and prints them. Calculated fields turn each row's stored times and
 * rest-day code into the texts of the grid, while bbtnOkRelClick has the database build the same
 * texts for the report. Both take the rest-day texts from TextoDiaDescanso, so those agree, but a
 * change to the time or break format has to be made in both places.
 */
#include "companies/UnitHorariosCon.h"

#include <QFormLayout>
#include <QRadioButton>
#include <QTime>

#include "companies/UnitHorariosCad.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmHorariosCon, "Cadastro de Horários", Empresas);

namespace {
// A null time gives an empty text, so a schedule without a break shows just " - " in the INTERVALO
// column.
QString hora(const vcl::Field& f)
{
    return f.isNull() ? QString() : f.value().toTime().toString(QStringLiteral("HH:mm"));
}
}  // namespace

TfrmHorariosCon::TfrmHorariosCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Horários"));
    Datalink.SetSQL(QStringLiteral("SELECT ID, CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, "
                                   "DIA_DESC FROM FP_HORARIOS"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    // The editor's query leaves out ID: its record is found by CODIGO, the key named here.
    SetCadastro(QStringLiteral("SELECT CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC "
                               "FROM FP_HORARIOS"),
                {QStringLiteral("CODIGO")});
    DataSetProvider.setUpdateTable(QStringLiteral("FP_HORARIOS"));

    // The sizes follow from the formats: "08:30" takes 5 characters and "12:00 - 13:00" takes 13.
    // A longer format needs larger fields.
    tab.addCalculatedField(QStringLiteral("HORA_ENTRADA"), vcl::FieldType::String, 5);
    tab.addCalculatedField(QStringLiteral("INTERVALO"), vcl::FieldType::String, 13);
    tab.addCalculatedField(QStringLiteral("HORA_SAIDA"), vcl::FieldType::String, 5);
    tab.addCalculatedField(QStringLiteral("DESCANSO"), vcl::FieldType::String, 30);
    // Each value is derived only from stored fields of the same row, so nothing here depends on
    // the order of the rows or of the assignments.
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("HORA_ENTRADA")).setValue(hora(rs.fieldByName(QStringLiteral("ENTRADA"))));
        rs.fieldByName(QStringLiteral("INTERVALO"))
            .setValue(hora(rs.fieldByName(QStringLiteral("INI_INTERVALO"))) + QStringLiteral(" - ")
                      + hora(rs.fieldByName(QStringLiteral("FIM_INTERVALO"))));
        rs.fieldByName(QStringLiteral("HORA_SAIDA")).setValue(hora(rs.fieldByName(QStringLiteral("SAIDA"))));
        rs.fieldByName(QStringLiteral("DESCANSO"))
            .setValue(TextoDiaDescanso(rs.fieldByName(QStringLiteral("DIA_DESC")).asString()));
    };
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                        {QStringLiteral("HORA_ENTRADA"), QStringLiteral("Entrada")},
                        {QStringLiteral("INTERVALO"), QStringLiteral("Intervalo")},
                        {QStringLiteral("HORA_SAIDA"), QStringLiteral("Saída")},
                        {QStringLiteral("DESCANSO"), QStringLiteral("Dia Descanso")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("descricao"),
                       .tamanhoDescricao = 20});

    MontaFaixa({.mascara = QString(), .tamanhoMaximo = 4,
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaHorarios({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }});
}

TfrmPadraoCad* TfrmHorariosCon::CriaCadastro() { return new TfrmHorariosCad(this); }

// The query cuts each time to the first five characters of its text, so 08:30:00 prints as 08:30.
// The break's two ends go through COALESCE because joining a null with || would make the whole
// interval null.
void TfrmHorariosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // The filter text and its parameters are filled together; when this returns false nothing is
    // printed.
    if (!FiltroFaixa(filtro, params))
        return;
    // The report prints the texts of the grid; the rest-day texts are bound, not spliced.
    QString sql = QStringLiteral(
        "SELECT CODIGO, DESCRICAO, "
        "SUBSTRING(CAST(ENTRADA AS VARCHAR(13)) FROM 1 FOR 5) AS ENTRADA, "
        "COALESCE(SUBSTRING(CAST(INI_INTERVALO AS VARCHAR(13)) FROM 1 FOR 5), '') || ' - ' || "
        "COALESCE(SUBSTRING(CAST(FIM_INTERVALO AS VARCHAR(13)) FROM 1 FOR 5), '') AS INTERVALO, "
        "SUBSTRING(CAST(SAIDA AS VARCHAR(13)) FROM 1 FOR 5) AS SAIDA, "
        "CASE DIA_DESC");
    // Adds one branch per code: for 3 it appends WHEN '3' THEN CAST(:D3 AS VARCHAR(30)) and binds
    // D3 to "3 - Terça-Feira". The cast gives the parameter a definite type and length.
    for (int i = 1; i <= 9; ++i) {
        sql += QStringLiteral(" WHEN '%1' THEN CAST(:D%1 AS VARCHAR(30))").arg(i);
        params.insert(QStringLiteral("D%1").arg(i), TextoDiaDescanso(QString::number(i)));
    }
    // A null code matches no WHEN, so it ends up here together with unknown codes and prints the
    // same fallback text as the grid.
    sql += QStringLiteral(" ELSE CAST(:DINVALIDO AS VARCHAR(30)) END AS DESCANSO FROM FP_HORARIOS");
    params.insert(QStringLiteral("DINVALIDO"), TextoDiaDescanso(QString()));
    // The filter has to stand between the FROM clause and the ordering, so the three pieces are
    // joined in this order.
    ImprimeRelatorio(QStringLiteral(":/reports/HorariosCon.json"), sql + filtro + QStringLiteral(" order by CODIGO"),
                     params);
}
