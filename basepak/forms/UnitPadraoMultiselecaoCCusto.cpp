#include "forms/UnitPadraoMultiselecaoCCusto.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

TfrmPadraoMultiselecaoCCusto::TfrmPadraoMultiselecaoCCusto(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    tabOpcoes.addField(QStringLiteral("SEPARA_CCUSTO"), vcl::FieldType::String, 1);
    tabOpcoes.addField(QStringLiteral("ORDENA_CCUSTO"), vcl::FieldType::String, 1);
    tabOpcoes.createDataSet();
    tabOpcoes.append();
    tabOpcoes.fieldByName(QStringLiteral("SEPARA_CCUSTO")).setValue(QStringLiteral("N"));
    tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).setValue(QStringLiteral("N"));
    tabOpcoes.post();

    gbCentroCusto = comNome(new QGroupBox(QStringLiteral("Centros de Custo"), this), "gbCentroCusto");
    {
        TMontador m(gbCentroCusto, &tabOpcoes);
        ComboEditSelecaoIndividual = SomenteLeitura(m.codigo("ComboEditSelecaoIndividual", QString()));
        m.poe(ComboEditSelecaoIndividual, 4);
        m.quebra();
        cbSeparaCCusto = m.combo("cbSeparaCCusto", "SEPARA_CCUSTO", {QStringLiteral("1 - SIM"), QStringLiteral("2 -  NÃO")},
                                 {QStringLiteral("S"), QStringLiteral("N")});
        m.poe(QStringLiteral("Separar :"), cbSeparaCCusto);
        cbOrdenarCCusto = m.caixa("cbOrdenarCCusto", "ORDENA_CCUSTO", QStringLiteral("Ordenar por C. Custo"));
        m.poe(cbOrdenarCCusto, 1);
    }
    layoutCorpo()->addWidget(gbCentroCusto);
    novoCorpo();
    connect(ComboEditSelecaoIndividual, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { ComboEditSelecaoIndividualButtonClick(); }));
    mostraSelecao();
}

void TfrmPadraoMultiselecaoCCusto::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFila::odTreeComboBoxEmpresasFilasChange();
    tabCCusto.clear();
    mostraSelecao();
}

void TfrmPadraoMultiselecaoCCusto::mostraSelecao()
{
    QStringList codigos;
    for (const QVariantMap& c : tabCCusto)
        codigos << (c.value(QStringLiteral("ID")).isNull() ? c.value(QStringLiteral("NOME")).toString()
                                                            : c.value(QStringLiteral("C_CUSTO")).toString());
    ComboEditSelecaoIndividual->setText(codigos.join(QStringLiteral(", ")));
}

bool TfrmPadraoMultiselecaoCCusto::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    d.Empresas = IdsEmpresas();
    for (const QVariantMap& c : tabCCusto)
        d.Marcados << c.value(QStringLiteral("ID")).toString();
    d.SQL = SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_CADASTRO"));
    return true;
}

void TfrmPadraoMultiselecaoCCusto::ComboEditSelecaoIndividualButtonClick()
{
    tabOpcoes.checkBrowseMode();
    TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux d(this);
    if (!SelecaoCentroCustoLoadParams(d) || d.exec() != QDialog::Accepted)
        return;
    tabCCusto = d.Escolhidos();
    mostraSelecao();
}

bool TfrmPadraoMultiselecaoCCusto::SeparaCCusto() const
{
    return tabOpcoes.fieldByName(QStringLiteral("SEPARA_CCUSTO")).asString() == QLatin1String("S");
}

bool TfrmPadraoMultiselecaoCCusto::OrdenaCCusto() const
{
    return tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).asString() == QLatin1String("S");
}
