#include "UnitTESTEPadraoSelecaoEmpresaFilaMultiRel.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

// the samples belong to the tests, registered in their program alone
#define FOLHA_PACKAGE "tst_reppak_personnel"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel, "TESTEfrmPadraoSelecaoEmpresaFilaMultiRel", Documentos);

TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel::TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel(QWidget* parent)
    : TfrmPadraoSelecaoEmpresaFilaMultiRel(parent)
{
    setWindowTitle(QStringLiteral("TESTEfrmPadraoSelecaoEmpresaFilaMultiRel"));
    setSizeGripEnabled(true);
    auto* grade = new QGridLayout;
    TMontador m(this, grade, nullptr);
    LabeledEdit1 = m.mascara("LabeledEdit1", QString());
    m.poe(QStringLiteral("Variavel"), LabeledEdit1);
    DateEdit1 = Largura(comNome(new vcl::DateEdit(this), "DateEdit1"), TMontador::LarguraData);
    m.poe(QString(), DateEdit1);
    grade->setColumnStretch(9, 1);
    layoutCorpo()->addLayout(grade);
}

void TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("My Variable 1"), 10);
    report.setVariable(QStringLiteral("My data"), DateEdit1->date());
    report.setVariable(QStringLiteral("My Variable 2"), LabeledEdit1->text());
}
