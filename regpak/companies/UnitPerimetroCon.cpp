/*
 * Lists the perimeters and prints them. The constructor sets up the grid query, the searches and
 * the report options, and cboxFiltroChange keeps those options consistent: a code range with a
 * choice of order, or one perimeter kind in fixed order. bbtnOkRelClick turns the active choice
 * into a condition and its parameters, then runs the report on the same columns as the grid. With
 * prices requested, each printed perimeter triggers a query of its own for its fares.
 */
#include "companies/UnitPerimetroCon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "companies/UnitPerimetrosCad.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"
#include "db/FbDatabase.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmPerimetroCon, "Cadastro de Perímetros", Empresas);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// Shared by grid and report; %1 is the width of the company text and appears twice, so one arg
// call fills both, 25 for the grid and 30 for the report. The closing space lets a condition be
// appended directly, and ID must stay in the list because the fares query reads it from the report
// row.
const QString Colunas = QStringLiteral(
    "ID, CODIGO, DESCRICAO, PERIMETRO, ID_EMP_VT, "
    "CAST(SUBSTRING(COD_EMP_VT || ' - ' || NOME_EMP_VT FROM 1 FOR %1) AS VARCHAR(%1)) AS EMPRESA FROM VT_PERIMETRO_VIEW ");
}  // namespace

TfrmPerimetroCon::TfrmPerimetroCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(c("Cadastro de Perímetros"));
    Datalink.SetSQL(c("SELECT ") + Colunas.arg(25));
    Datalink.SetOrdem(c("codigo"));
    SetCadastro(TfrmPerimetrosCad::SqlPadrao(), {c("codigo")});
    DataSetProvider.setUpdateTable(c("FP_VT_PERIMETRO"));
    DataSetProvider.setKeyFields(c("ID"));
    DefineColunasGrade({{c("CODIGO"), c("Código"), Qt::AlignCenter},
                        {c("DESCRICAO"), c("Descrição")},
                        {c("EMPRESA"), c("Empresa Vale Transp.")},
                        {c("PERIMETRO"), c("Perímetro")}});

    rbtnCodigo->setText(c("&Código"));
    rbtnDesc->setText(c("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = c("codigo"),
                       .colunaDescricao = c("descricao"),
                       .tamanhoDescricao = 50});
    rbtnPerimetro = AdicionaPesquisaTexto(c("&Perímetro"), c("rbtnPerimetro"), c("perimetro"), 20, 120);

    auto* filtro = new QFormLayout;
    cboxFiltro = new QComboBox(grpOpcoes);
    cboxFiltro->setObjectName(c("cboxFiltro"));
    cboxFiltro->addItems({c("Codigo"), c("Perimetro")});
    filtro->addRow(c("Filtrar por :"), cboxFiltro);
    layoutOpcoes()->addLayout(filtro);
    MontaFaixa({.mascara = QString(), .tamanhoMaximo = 4,
                .consulta = [](vcl::ComboEdit* e) { ConsultaPerimetros({e}, {c("CODIGO")}, false, 1, 0, nullptr, nullptr); }},
               {c("Código"), c("Perimetro")});
    auto* tipo = new QFormLayout;
    cBoxPerimetro = new QComboBox(grpOpcoes);
    cBoxPerimetro->setObjectName(c("cBoxPerimetro"));
    cBoxPerimetro->addItems({c("1- Todos"), c("2 - Municipal"), c("3 - Intermunicipal"), c("4 - Interestadual"),
                             c("5 - Internacional")});
    tipo->addRow(c("Perímetro :"), cBoxPerimetro);
    layoutOpcoes()->addLayout(tipo);
    chkPrecos = new QCheckBox(c("Imprimir preços"), grpOpcoes);
    chkPrecos->setObjectName(c("chkPrecos"));
    layoutOpcoes()->addWidget(chkPrecos);
    // Connected only now because filling the combo boxes already emits index changes, and the
    // handler uses controls that exist only from this point on. The direct call then applies the
    // initial state, for which no signal comes.
    connect(cboxFiltro, &QComboBox::currentIndexChanged, this, [this] { cboxFiltroChange(); });
    cboxFiltroChange();
}

TfrmPadraoCad* TfrmPerimetroCon::CriaCadastro() { return new TfrmPerimetrosCad(this); }

void TfrmPerimetroCon::shtRelatorioShow()
{
    // After the base has prepared the page, the filter returns to code and the kind to all;
    // cboxFiltroChange follows through the signal if the index really changes.
    TfrmPadraoConFaixa::shtRelatorioShow();
    cboxFiltro->setCurrentIndex(0);
    cBoxPerimetro->setCurrentIndex(0);
}

// The two filters exclude each other. Filtering by kind hides and empties the code range, so no
// old limits remain in it, and puts the order back to the first entry before locking it.
void TfrmPerimetroCon::cboxFiltroChange()
{
    const bool porCodigo = cboxFiltro->currentIndex() == 0;
    for (QWidget* w : {static_cast<QWidget*>(cbCodIni), static_cast<QWidget*>(cbCodFin)})
        w->setVisible(porCodigo);
    cBoxPerimetro->setEnabled(!porCodigo);
    if (!porCodigo) {
        cmbboxOrdem->setCurrentIndex(0);
        faixa->Limpa();
    }
    cmbboxOrdem->setEnabled(porCodigo);
}

void TfrmPerimetroCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // By code, a range that FiltroFaixa refuses stops the printing. By kind, index 0 means all and
    // leaves the condition empty.
    if (cboxFiltro->currentIndex() == 0) {
        if (!FiltroFaixa(filtro, params))
            return;
    } else if (cBoxPerimetro->currentIndex() > 0) {
        filtro = c(" where ( COD_PERIMETRO = :PERIMETRO ) ");
        // The index is sent, not the number in the label: "2 - Municipal" is at index 1 and sends
        // "1", the digit the perimeter form stores for Municipal. Inserting or reordering entries
        // would break this match.
        params.insert(c("PERIMETRO"), QString::number(cBoxPerimetro->currentIndex()));
    }
    const bool precos = chkPrecos->isChecked();
    vcl::Database& banco = IBTransaction.database();
    // The order columns stand in the same sequence as the captions given to MontaFaixa.
    ImprimeRelatorio(c(":/reports/PerimetroCon.json"),
                     c("SELECT ") + Colunas.arg(30) + filtro + OrdemRelatorio({c("codigo"), c("cod_perimetro")}), params,
                     [precos, &banco](vcl::Report& r) {
                         // Each perimeter's fares under it, when asked for.
                         r.setBandVisible(c("DetailPrecos"), precos);
                         // Called with a perimeter's row. The price option is captured by value,
                         // so the report keeps the choice made when it was started.
                         r.setDetailQuery(c("Precos"), [precos, &banco](const vcl::ReportRow& m) {
                             auto t = std::make_shared<vcl::ReportTable>(QStringList{c("DATA"), c("VALOR")});
                             // Without prices an empty table is returned and the database is not
                             // queried.
                             if (!precos)
                                 return t;
                             vcl::Transaction tr(banco);
                             vcl::Query q(tr, c("select DATA, VALOR from FP_VT_PRECOS where ID_PERIMETRO = :ID "
                                                "order by DATA"));
                             q.setParam(c("ID"), m.value(c("ID")));
                             q.open();
                             while (q.next())
                                 t->append({q.value(c("DATA")), q.value(c("VALOR"))});
                             return t;
                         });
                     });
}
