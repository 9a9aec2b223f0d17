/*
 * Lists the rows of fp_fpas, searches them by code or description, and prints a report over a
 * range of codes. The constructor hands the queries, grid columns, search settings and range
 * settings to the base classes, and the handlers below it add only what this list does
 * differently. The edit form is given a separate query keyed on codigo, so a row is opened by its
 * code.
 */
#include "companies/UnitFPASCon.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>

#include "companies/UnitFPASCad.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFPASCon, "Cadastro de F.P.A.S.", Empresas);

namespace {
const QString MascaraFPAS = QStringLiteral("999\\-999;0;_");
}

TfrmFPASCon::TfrmFPASCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de F.P.A.S."));
    Datalink.SetSQL(QStringLiteral("select id, codigo, descricao, perc_empres, cod_terc, perc_terc, perc_sat, "
                                   "isenfilan, perc_sade from fp_fpas "));
    Datalink.SetOrdem(QStringLiteral("codigo"));
    SetCadastro(QStringLiteral("select codigo, descricao, perc_empres, cod_terc, perc_terc, perc_sat, isenfilan, "
                               "perc_sade from fp_fpas"),
                {QStringLiteral("codigo")});
    DataSetProvider.setUpdateTable(QStringLiteral("FP_FPAS"));
    // Put on at each open, so codes read from the table show with the hyphen of the mask: 123456
    // as 123-456.
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CODIGO")).setEditMask(MascaraFPAS);
    };
    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Código"), Qt::AlignCenter},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});

    rbtnCodigo->setText(QStringLiteral("&Código"));
    rbtnDesc->setText(QStringLiteral("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("descricao"),
                       .tamanhoDescricao = 30,
                       .mascaraCodigo = MascaraFPAS});

    // The two sizes differ by the hyphen: six digits, seven characters once the mask is shown.
    MontaFaixa({.mascara = MascaraFPAS,
                .largura = 6,
                .tamanhoMaximo = 7,
                .msgFinalMenor = QStringLiteral("Código final deve ser maior ou igual ao inicial !"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaFPAS({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }},
               {QStringLiteral("Código"), QStringLiteral("Descrição")});
}

TfrmPadraoCad* TfrmFPASCon::CriaCadastro() { return new TfrmFPASCad(this); }

void TfrmFPASCon::mnuAlterarClick()
{
    // An empty list opens the edit form on a new code.
    if (!tab.isActive() || tab.isEmpty()) {
        // One value for each key column named in SetCadastro, here codigo alone. It is null
        // because there is no row to take a code from.
        AbreCadastro({QString()});
        return;
    }
    TfrmPadraoCon::mnuAlterarClick();
}

void TfrmFPASCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A false result ends the click before anything is printed. Otherwise filtro holds the
    // condition text and params the values for its placeholders, so the two must be passed on
    // together.
    if (!FiltroFaixa(filtro, params))
        return;
    const QString ordem = OrdemRelatorio({QStringLiteral("CODIGO"), QStringLiteral("descricao")});
    // filtro and ordem are joined straight after the table name, in that order, because SQL wants
    // the condition before the sort.
    ImprimeRelatorio(QStringLiteral(":/reports/FPASCon.json"),
                     QStringLiteral("select codigo, descricao, perc_empres, cod_terc, perc_terc, perc_sat, isenfilan "
                                    "from fp_fpas ")
                         + filtro + ordem,
                     params);
}
