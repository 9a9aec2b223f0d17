/*
 * Lists the job titles and prints them by range. Rows are read from CARGOS_VIEW, which adds the
 * occupation's code and description, while edits go to FP_CARGOS through TfrmCargosCad. For the
 * report, bbtnOkRelClick joins the range filter and the chosen order to a fixed select and hands
 * the range values over as parameters.
 */
#include "companies/UnitCargosCon.h"

#include <QComboBox>
#include <QRadioButton>

#include "companies/UnitCargosCad.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCargosCon, "Cadastro de Cargos", Empresas);

TfrmCargosCon::TfrmCargosCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Cargos"));
    Datalink.SetSQL(
        QStringLiteral("SELECT ID, CODIGO, NOME, CBO, CODIGO_CBO, DESCRICAO_CBO, DESC_COD_CBO FROM CARGOS_VIEW"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    // The edit statement names the table's own columns, the same ones the edit form sets for
    // itself, because the view's joined columns do not belong to FP_CARGOS.
    SetCadastro(QStringLiteral("SELECT CODIGO, NOME, DESCRICAO, CBO FROM FP_CARGOS"), {QStringLiteral("CODIGO")});
    DataSetProvider.setUpdateTable(QStringLiteral("FP_CARGOS"));
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")},
                        {QStringLiteral("DESC_COD_CBO"), QStringLiteral("CBO")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("&Nome"));
    rbtnDesc->setObjectName(QStringLiteral("rbtnNome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("nome"),
                       .tamanhoDescricao = 20});

    // The two captions are the order choices; OrdemRelatorio in bbtnOkRelClick lists its columns
    // in the same sequence, code and then name.
    MontaFaixa({.mascara = QString(), .tamanhoMaximo = 4,
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaCargos({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Nome")});
}

TfrmPadraoCad* TfrmCargosCon::CriaCadastro() { return new TfrmCargosCad(this); }

void TfrmCargosCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    cmbboxOrdem->setCurrentIndex(-1);  // no order until the user picks one
}

void TfrmCargosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // No report is printed when the range gives no filter.
    if (!FiltroFaixa(filtro, params))
        return;
    // With nothing chosen the index is -1 and the order text stays empty, so the select goes out
    // without an order clause.
    const QString ordem = cmbboxOrdem->currentIndex() < 0
                              ? QString()
                              : OrdemRelatorio({QStringLiteral("codigo"), QStringLiteral("nome")});
    ImprimeRelatorio(QStringLiteral(":/reports/CargosCon.json"),
                     QStringLiteral("SELECT CODIGO, NOME, DESCRICAO, DESC_COD_CBO FROM CARGOS_VIEW ") + filtro + ordem,
                     params);
}
