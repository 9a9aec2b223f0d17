#include "payroll/UnitRelatorioAvisoPrevioEmpregadorDispensa.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAvisoPrevioEmpregadorDispensa, "Aviso prévio do empregador para dispensa do empregado",
                      Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmRelatorioAvisoPrevioEmpregadorDispensa::TfrmRelatorioAvisoPrevioEmpregadorDispensa(QWidget* parent)
    : TfrmDocumentoFuncionario(s("Aviso prévio do empregador para dispensa do empregado"),
                               QStringLiteral("AvisoPrevioEmpregadorDispensa"), Vias::Sim, parent)
{
    // the title in two lines, as on the printed notice
    lblTituloRelatorio->setText(s("Aviso prévio do empregador para \ndispensa do empregado"));
    DateEditAviso = CampoData("DateEditAviso", s("Data de referência :"));
    entradas().quebra();
    RadioGroupTipo = GrupoOpcoes(this, "RadioGroupTipo", s(" Aviso "), {s("Trabalhado"), s("Indenizado")}, 0);
    entradas().poe(RadioGroupTipo, 3);

    gbObservacao = Grupo(s(" Observação "));
    EditObs = comNome(new vcl::MaskEdit(gbObservacao), "EditObs");
    EditObs->setMaxLength(22);
    (new QVBoxLayout(gbObservacao))->addWidget(EditObs);

    gbOpcoes = Grupo(s(" Opções "));
    chkReducao = comNome(new QCheckBox(s("Redução de 2 (duas) horas diárias"), gbOpcoes), "chkReducao");
    // the day count is typed in the blank of its caption
    chkFalta = comNome(new QCheckBox(s("Falta de                dias corridos."), gbOpcoes), "chkFalta");
    EditNumero = comNome(new vcl::MaskEdit(chkFalta), "EditNumero");
    EditNumero->setMaxLength(3);
    {
        const QFontMetrics fm(chkFalta->font());
        const int caixa = chkFalta->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, chkFalta) +
                          chkFalta->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, chkFalta);
        const int x = caixa + fm.horizontalAdvance(QStringLiteral("Falta de "));
        const int largura = fm.horizontalAdvance(QString(14, u' '));
        chkFalta->setMinimumHeight(qMax(chkFalta->sizeHint().height(), EditNumero->sizeHint().height()));
        EditNumero->setGeometry(x, 0, qMax(largura, fm.horizontalAdvance(QStringLiteral("0000"))), chkFalta->minimumHeight());
    }
    EditNumero->setEnabled(false);
    auto* linhas = new QVBoxLayout(gbOpcoes);
    linhas->addWidget(chkReducao);
    linhas->addWidget(chkFalta);
    QWidget::setTabOrder(chkFalta, EditNumero);

    connect(RadioGroupTipo, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { RadioGroupTipoClick(); }));
    connect(chkReducao, &QCheckBox::toggled, this, Protegido(this, [this] { chkReducaoClick(); }));
    connect(chkFalta, &QCheckBox::toggled, this, Protegido(this, [this] { chkFaltaClick(); }));
}

void TfrmRelatorioAvisoPrevioEmpregadorDispensa::RadioGroupTipoClick()
{
    const bool trabalhado = RadioGroupTipo->itemIndex() == 0;
    gbObservacao->setEnabled(trabalhado);
    gbOpcoes->setEnabled(trabalhado);
    EditNumero->setEnabled(trabalhado);
    if (!trabalhado) {
        EditObs->clear();
        EditNumero->clear();
    }
}

void TfrmRelatorioAvisoPrevioEmpregadorDispensa::chkReducaoClick()
{
    if (!chkReducao->isChecked())
        return;
    chkFalta->setChecked(false);
    EditNumero->setEnabled(false);
    EditNumero->clear();
}

void TfrmRelatorioAvisoPrevioEmpregadorDispensa::chkFaltaClick()
{
    if (!chkFalta->isChecked())
        return;
    chkReducao->setChecked(false);
    EditNumero->setEnabled(true);
}

QString TfrmRelatorioAvisoPrevioEmpregadorDispensa::opcoes() const
{
    // the boxes stay as they were while the group is disabled, but no longer apply
    if (!gbOpcoes->isEnabled())
        return QStringLiteral("Nenhum");
    return chkReducao->isChecked() ? QStringLiteral("Reducao") : chkFalta->isChecked() ? QStringLiteral("Falta") : QStringLiteral("Nenhum");
}

void TfrmRelatorioAvisoPrevioEmpregadorDispensa::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, DateEditAviso, s("Data de referência."));
    if (RadioGroupTipo->itemIndex() < 0)
        SetaErroBotaoOk(erros, s("Aviso."), -1, RadioGroupTipo);
}

void TfrmRelatorioAvisoPrevioEmpregadorDispensa::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("DataAviso"), DateEditAviso->editText());
    report.setVariable(QStringLiteral("Numero"), EditNumero->text().trimmed());
    report.setVariable(QStringLiteral("Observacao"), EditObs->text());
    report.setVariable(QStringLiteral("Tipo"), RadioGroupTipo->itemIndex() == 0);
    report.setVariable(QStringLiteral("Opcoes"), opcoes());
}
