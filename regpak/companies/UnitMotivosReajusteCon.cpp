/*
 * Lists the salary-adjustment reasons, opens TfrmMotivosReajusteCad to edit them and prints a
 * report limited to a range of codes. The constructor configures the inherited grid, search and
 * range panel; bbtnOkRelClick later reads that panel to build the report query.
 */
#include "companies/UnitMotivosReajusteCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "companies/UnitMotivosReajusteCad.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmMotivosReajusteCon, "Cadastro de Motivos de Reajuste", Empresas);

TfrmMotivosReajusteCon::TfrmMotivosReajusteCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Motivos de Reajuste"));
    Datalink.SetSQL(QStringLiteral("select id, codigo, descricao from fp_motivo_reajuste"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    // The editor's query has no id, so its record is found by codigo, the key given here.
    SetCadastro(QStringLiteral("select codigo, descricao from fp_motivo_reajuste"), {QStringLiteral("codigo")});
    DataSetProvider.setUpdateTable(QStringLiteral("FP_MOTIVO_REAJUSTE"));
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 2,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("DESCRICAO"),
                       .tamanhoDescricao = 80});

    // The lookup fills the range edit it is called for with CODIGO. The two labels after it name
    // the orders offered for the report.
    MontaFaixa({.mascara = QString(), .consulta = [](vcl::ComboEdit* e) {
                    ConsultaMotivoReajuste({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Descrição")});
}

TfrmPadraoCad* TfrmMotivosReajusteCon::CriaCadastro() { return new TfrmMotivosReajusteCad(this); }

void TfrmMotivosReajusteCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // When no filter can be built, the report is given up before any query is put together.
    if (!FiltroFaixa(filtro, params))
        return;
    // The columns stand in the same order as the labels given to MontaFaixa; keep the two lists in
    // step.
    const QString ordem = OrdemRelatorio({QStringLiteral("codigo"), QStringLiteral("descricao")});
    // The select ends in a space so that the filter can follow directly; the ordering must come
    // last.
    ImprimeRelatorio(QStringLiteral(":/reports/MotivosReajusteCon.json"),
                     QStringLiteral("select codigo, descricao from fp_motivo_reajuste ") + filtro + ordem, params);
}
