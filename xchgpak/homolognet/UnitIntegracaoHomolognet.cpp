#include "homolognet/UnitIntegracaoHomolognet.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoHomolognet, "Homolognet", Arquivos);

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmIntegracaoHomolognet::TfrmIntegracaoHomolognet(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Homolognet"));
    lblTituloRelatorio->setText(s("Homolognet"));
    Dica(dtRef, s("Data de Referência|Informe a data de referência."));
    // a termination is not chosen by the payroll that paid it, nor printed in any order
    gbTipoPgto->hide();
    pnlOrdem->hide();
}

void TfrmIntegracaoHomolognet::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

bool TfrmIntegracaoHomolognet::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa())
        return false;
    // the companies, the chosen cost centres and the month's first and last day; no payroll kind
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    d.Pagamentos.clear();
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_CADASTRO_DESLIGADO"));
    return true;
}

bool TfrmIntegracaoHomolognet::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}
