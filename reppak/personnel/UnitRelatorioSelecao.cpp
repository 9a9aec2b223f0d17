#include "personnel/UnitRelatorioSelecao.h"

#include <QGroupBox>
#include <QLabel>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

TfrmRelatorioSelecao::TfrmRelatorioSelecao(const QString& titulo, QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(titulo);
    lblTituloRelatorio->setText(titulo);
    // the registry's persons, whatever was paid
    gbTipoPgto->hide();
}

void TfrmRelatorioSelecao::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    CentralizaForm(this);
    if (m_separacaoOrdena)
        cbSeparaCCustoChange();
}

void TfrmRelatorioSelecao::SeparacaoOrdenaPorCentro()
{
    m_separacaoOrdena = true;
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoChange(); }));
}

void TfrmRelatorioSelecao::cbSeparaCCustoChange()
{
    const bool separa = separaCC();
    DefineOpcao(tabOpcoes, "ORDENA_CCUSTO", separa ? QStringLiteral("S") : QStringLiteral("N"));
    cbOrdenarCCusto->setEnabled(!separa);
}

bool TfrmRelatorioSelecao::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoFuncionarioCadastro(d);
}

bool TfrmRelatorioSelecao::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

QString TfrmRelatorioSelecao::OrdemSelecao(const QString& colunaEmpresa, const QString& colunaCentro,
                                           const QString& colunaTipo) const
{
    QString ordem = colunaEmpresa + QStringLiteral(", ");
    if (ordenaCC() || separaCC())
        ordem += colunaCentro + QStringLiteral(" nulls first, ");
    if (separaCC())
        ordem += colunaTipo + QStringLiteral(", ");
    return ordem;
}

void TfrmRelatorioSelecao::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros);
    Valida(erros);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, Modelo(), this))
        return;
    relatorio.setVariable(QStringLiteral("SeparaCC"), separaCC() ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    Variaveis(relatorio);
    ParametrosRelatorio.clear();
    SQLRelatorio = Statement(ParametrosRelatorio);
    vcl::Query q(GlobalTransaction(), SQLRelatorio);
    for (const QString& p : q.paramNames())
        q.setParam(p, ParametrosRelatorio.value(p));
    const std::shared_ptr<vcl::ReportTable> linhas = vcl::ReportTable::fromQuery(q);
    if (linhas->rowCount() == 0) {
        MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    CompletaLinhas(*linhas);
    relatorio.setDataSource(QStringLiteral("Relatorio"), linhas);
    if (Previsualiza())
        ProcessPreview(relatorio, nullptr, true);
    else
        ProcessarImpressao(relatorio, nullptr, false);
}
