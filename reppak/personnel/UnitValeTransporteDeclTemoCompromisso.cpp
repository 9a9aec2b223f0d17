/*
 * Builds a one-employee document form with a declaration date, a pair of yes/no boxes and a note.
 * The constructor creates the controls, partly through the base class's helpers, and the two
 * overrides read them later: Valida checks the input, ReportParametersLoad turns it into report
 * variables.
 */
#include "personnel/UnitValeTransporteDeclTemoCompromisso.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmValeTransporteDeclTemoCompromisso, "Vale-Transporte/Termo de Compromisso", Documentos);

TfrmValeTransporteDeclTemoCompromisso::TfrmValeTransporteDeclTemoCompromisso(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Vale-Transporte/Termo de Compromisso"), QStringLiteral("ValeTransporte"), Vias::Sim, parent)
{
    DateEditInicial = CampoData("DateEditInicial", QString::fromUtf8("Data da Declaração"));
    QGroupBox* g = Grupo(QStringLiteral(" Vale Transporte "));
    auto* linha = new QHBoxLayout(g);
    chkSim = comNome(new QCheckBox(QStringLiteral("Sim"), g), "chkSim");
    chkNao = comNome(new QCheckBox(QString::fromUtf8("Não"), g), "chkNao");
    linha->addWidget(chkSim);
    linha->addWidget(chkNao);
    linha->addStretch();
    // Unticking fires toggled(false), which neither lambda acts on, so the pair cannot loop and a
    // ticked box can be cleared again.
    connect(chkSim, &QCheckBox::toggled, this, [this](bool on) { if (on) chkNao->setChecked(false); });
    connect(chkNao, &QCheckBox::toggled, this, [this](bool on) { if (on) chkSim->setChecked(false); });
    Memo1 = CampoMemo("Memo1", QString::fromUtf8("   Observação    "), 500);
}

void TfrmValeTransporteDeclTemoCompromisso::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditInicial, QString::fromUtf8("Data da Declaração."));
}

void TfrmValeTransporteDeclTemoCompromisso::ReportParametersLoad(vcl::Report& report)
{
    // 1 for Sim, 2 for Não, 0 when neither is ticked, a case Valida lets through.
    report.setVariable(QStringLiteral("ValeTransporte"), chkSim->isChecked() ? 1 : chkNao->isChecked() ? 2 : 0);
    report.setVariable(QStringLiteral("DataInicio"), DateEditInicial->editText());
    report.setVariable(QStringLiteral("MemoCompromisso"), Memo1->toPlainText());
}
