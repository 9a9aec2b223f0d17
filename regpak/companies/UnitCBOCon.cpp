/*
 * Turns a settings record into a searchable list with a report by code range. The constructor
 * moves the record into m_lista and sets up the query, grid, search and range from it. The open
 * handler and the report methods read the same member later, so its values must stay intact for
 * the life of the form. The code mask is applied to the dataset field, the search and the range
 * alike.
 */
#include "companies/UnitCBOCon.h"

#include <QFormLayout>
#include <QRadioButton>

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCBOCon, "Cadastro de C.B.O.", Empresas);

TfrmCodigosOficiaisCon::TfrmCodigosOficiaisCon(TListaCodigosOficiais lista, QWidget* parent)
    : TfrmPadraoConFaixa(parent), m_lista(std::move(lista))
{
    setWindowTitle(m_lista.titulo);
    Datalink.SetSQL(m_lista.sql);
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    // With wrapping on, the grid shows the column NOVO instead of the description field, so this
    // call and the column choice below must follow the same flag.
    if (m_lista.quebraDescricao)
        MostraDescricaoQuebrada(*this, m_lista.campoDescricao);
    // The mask is set from the open event, so it is applied again each time the dataset is
    // reopened with fresh fields.
    tab.afterOpen = [this](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CODIGO")).setEditMask(m_lista.mascara);
    };
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {m_lista.quebraDescricao ? QStringLiteral("NOVO") : m_lista.campoDescricao,
                         QStringLiteral("Descrição")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = m_lista.colunaPesquisa,
                       .tamanhoDescricao = m_lista.tamanhoPesquisa,
                       .mascaraCodigo = m_lista.mascara});

    MontaFaixa({.mascara = m_lista.mascara,
                .largura = m_lista.largura,
                .rotuloInicial = QStringLiteral("Código &inicial:"),
                .rotuloFinal = QStringLiteral("Código &final:"),
                .consulta = m_lista.consulta});
}

void TfrmCodigosOficiaisCon::shtRelatorioShow()
{
    // Entering the report tab empties the range, as every list printed by code range does.
    TfrmPadraoConFaixa::shtRelatorioShow();
    // Focus moves after the base has reset the range, and a disabled field is passed over.
    if (m_lista.focaRelatorio && cbCodIni->isEnabled())
        cbCodIni->setFocus();
}

void TfrmCodigosOficiaisCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (!FiltroFaixa(filtro, params))
        return;
    // sqlRelatorio has to end in a space because the filter is joined straight to it; the order
    // clause brings its own leading space.
    ImprimeRelatorio(m_lista.modelo, m_lista.sqlRelatorio + filtro + QStringLiteral(" order by CODIGO"), params);
}

TfrmCBOCon::TfrmCBOCon(QWidget* parent)
    : TfrmCodigosOficiaisCon(
          {.titulo = QStringLiteral("Cadastro de C.B.O."),
           .sql = QStringLiteral("SELECT ID, CODIGO, DESCRI_CBO, CHAVE_DESCRICAO FROM FP_CBO"),
           .mascara = QStringLiteral("9999\\-99;0;_"),
           .largura = 6,
           .campoDescricao = QStringLiteral("DESCRI_CBO"),
           .colunaPesquisa = QStringLiteral("CHAVE_DESCRICAO"),
           .tamanhoPesquisa = 80,
           .quebraDescricao = true,
           .sqlRelatorio = QStringLiteral("select CODIGO, DESCRI_CBO from FP_CBO "),
           .modelo = QStringLiteral(":/reports/CBOCon.json"),
           .consulta =
               [](vcl::ComboEdit* e) {
                   ConsultaCBO({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
               }},
          parent)
{
}
