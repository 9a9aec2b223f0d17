/*
 * Configures a shared list form for the GE_BANCOS table. The constructor hands the base its query,
 * grid columns, search settings and range fields. When a report is asked for, bbtnOkRelClick gets
 * a range filter and an order clause from the base and joins them to a SELECT of its own. The list
 * and the report use separate statements, so a column added to one does not reach the other.
 */
#include "companies/UnitBancosCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmBancosCon, "Cadastro de bancos", Empresas);

TfrmBancosCon::TfrmBancosCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de bancos"));
    Datalink.SetSQL(QStringLiteral("SELECT ID,CODIGO, NOME from GE_BANCOS"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    DataSetProvider.setUpdateTable(QStringLiteral("GE_BANCOS"));
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("No&me"));
    // Three digits is the fill width of the code search, so a typed 1 is looked up as 001.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("nome"),
                       .tamanhoDescricao = 35});

    MontaFaixa({.mascara = QString(), .msgFinalMenor = QStringLiteral("Código final deve ser maior ou igual ao inicial !"),
                .msgSemFinal = QStringLiteral("Informe o código final !"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaBancos({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Nome")});
}

void TfrmBancosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A false result ends the click with nothing printed; otherwise filtro and params must go on
    // to the report together.
    if (!FiltroFaixa(filtro, params))
        return;
    const QString ordem = OrdemRelatorio({QStringLiteral("codigo"), QStringLiteral("nome")});
    ImprimeRelatorio(QStringLiteral(":/reports/BancosCon.json"),
                     QStringLiteral("SELECT ID, CODIGO, NOME FROM GE_BANCOS ") + filtro + ordem, params);
}
