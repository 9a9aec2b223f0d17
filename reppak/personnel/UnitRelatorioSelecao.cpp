/*
 * Prints the rows of one statement over a selection of companies, cost centres and persons. The OK
 * handler drives it: it gathers errors, loads the template, asks the derived form for variables,
 * statement and values, then reads the rows, repeats them per copy and previews or prints. Derived
 * forms can change the outcome through the virtual hooks without touching the order of steps. The
 * second class adds a one-digit edit for the copies and refuses to print without it.
 */
#include "personnel/UnitRelatorioSelecao.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "forms/UnitMontador.h"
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
    // The combo's activated signal comes only from the user, so the state shown first has to be
    // applied here by hand.
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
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
    return TemEmpresa() && SelecaoFuncionarioCadastro(d, SomenteAtivos());
}

bool TfrmRelatorioSelecao::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

// The text ends in a comma and a space, so the caller has to add at least one more column. Ordered
// but not separated, it gives company, then centre; separated, the kind follows.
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
    ValidaSelecao(erros, ExigeCentros());
    Valida(erros);
    // ValidaFinal is asked only when no error was shown, so its own message doesn't follow the
    // list's.
    if (ExibeErrosBotaoOk(erros, nullptr, this) || !ValidaFinal())
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, Modelo(), this))
        return;
    relatorio.setVariable(QStringLiteral("SeparaCC"), separaCC() ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    Variaveis(relatorio);
    ParametrosRelatorio.clear();
    SQLRelatorio = Statement(ParametrosRelatorio);
    // the choice, whatever its size, in the lists of the report's transaction
    ParametrosRelatorio.insert(QStringLiteral("SO_CENTROS"), PreencheSelecao(GlobalTransaction()));
    vcl::Query q(GlobalTransaction(), SQLRelatorio);
    // Only the names found in the statement are bound, so SO_CENTROS may go unused, and a name
    // without a value is bound to an invalid variant.
    for (const QString& p : q.paramNames())
        q.setParam(p, ParametrosRelatorio.value(p));
    std::shared_ptr<vcl::ReportTable> linhas = vcl::ReportTable::fromQuery(q);
    if (linhas->rowCount() == 0) {
        MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    CompletaLinhas(*linhas);
    // CompletaLinhas has run by now, so each copy carries the added values. With 2 copies the rows
    // A, B become A, A, B, B, which keeps a person's copies together.
    if (const int vias = Vias(); vias > 1) {
        auto copias = std::make_shared<vcl::ReportTable>(linhas->columns());
        for (const QVariantList& linha : linhas->rows())
            for (int i = 0; i < vias; ++i)
                copias->append(linha);
        linhas = copias;
    }
    relatorio.setDataSource(QStringLiteral("Relatorio"), linhas);
    if (Previsualiza())
        ProcessPreview(relatorio, nullptr, true);
    else
        ProcessarImpressao(relatorio, nullptr, false);
}

TfrmRelatorioSelecaoVias::TfrmRelatorioSelecaoVias(const QString& titulo, const QString& rotuloVias, QWidget* parent)
    : TfrmRelatorioSelecao(titulo, parent)
{
    auto* linha = new QGridLayout;
    TMontador m(this, linha, nullptr);
    edtQtdVias = Dica(Largura(m.mascara("edtQtdVias", QString()), 30), QStringLiteral("|Quantidade de vias a serem impressas"));
    edtQtdVias->setMaxLength(1);
    // The validator accepts one digit from 1 to 9 but can't stop the edit from being emptied;
    // ValidaFinal catches that.
    edtQtdVias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]")), edtQtdVias));
    edtQtdVias->setText(QStringLiteral("1"));
    m.poe(rotuloVias, edtQtdVias);
    linha->setColumnStretch(2, 1);
    layoutCorpo()->addLayout(linha);
}

bool TfrmRelatorioSelecaoVias::ValidaFinal()
{
    if (Vias() > 0)
        return true;
    MsgInformacao(QStringLiteral("Entre com uma quantidade de vias válida."), this);
    edtQtdVias->setFocus();
    return false;
}

// toInt gives 0 for an empty text, which ValidaFinal refuses.
int TfrmRelatorioSelecaoVias::Vias() const { return edtQtdVias->text().toInt(); }
