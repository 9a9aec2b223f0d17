/*
 * Prints a chosen template over the selected persons, whose order and rows may change for the
 * print and are put back afterwards. The OK handler runs the checks, sets a guard that restores
 * the selection, lets Prepara lay out the rows and then hands over to the base's own OK.
 * OrdenaPessoas builds a list of columns and Ordena sorts by it.
 */
#include "personnel/UnitRelatorioSelecaoMultiRel.h"

#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>

#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "report/ReportDataSource.h"

TfrmRelatorioSelecaoMultiRel::TfrmRelatorioSelecaoMultiRel(const QString& titulo, const QString& modelo, QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel(parent)
{
    setWindowTitle(titulo);
    lblTituloRelatorio->setText(titulo);
    Modelos->DefinePadrao(titulo, QStringLiteral(":/reports/%1.json").arg(modelo));
    // the registry's persons, whatever was paid
    gbTipoPgto->hide();
}

void TfrmRelatorioSelecaoMultiRel::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::FormShow();
}

void TfrmRelatorioSelecaoMultiRel::Ordena(std::vector<QVariantMap>& linhas, const QStringList& colunas)
{
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        for (const QString& c : colunas) {
            const QVariant va = a.value(c);
            const QVariant vb = b.value(c);
            // a missing value (no cost centre) comes first
            if (va.isNull() != vb.isNull())
                return va.isNull();
            // Equal or incomparable values leave the decision to the next column; when none
            // decides, the stable sort keeps the rows as they came.
            const QPartialOrdering o = QVariant::compare(va, vb);
            if (o == QPartialOrdering::Less)
                return true;
            if (o == QPartialOrdering::Greater)
                return false;
        }
        return false;
    });
}

void TfrmRelatorioSelecaoMultiRel::OrdenaPessoas(std::vector<QVariantMap>& linhas, bool porCentro) const
{
    QStringList colunas{QStringLiteral("COD_EMPRESA")};
    if (porCentro)
        colunas << QStringLiteral("CENTROCUSTO");
    colunas << (ordemAlfabetica() ? QStringLiteral("NOME_FUNCIONARIO") : QStringLiteral("COD_FUNCIONARIO"));
    Ordena(linhas, colunas);
}

void TfrmRelatorioSelecaoMultiRel::bbtnOkRelClick()
{
    // The call goes past the direct base to the class above it, because the direct base's handler
    // prints and has to wait until Prepara is done.
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, false, RotuloPessoas());
    Valida(erros);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // the selection in its own order again, and its own rows for the next print, whatever happens
    const auto volta = qScopeGuard([this] {
        // The guard exists before Prepara runs, so a false return or an exception there restores
        // the selection too.
        frxDBDatasetFuncionarios = nullptr;
        Ordena(FuncionariosClientDataSet,
               {QStringLiteral("ID_EMPRESA"), QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("ID_FUNCIONARIO")});
    });
    if (!Prepara())
        return;
    TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel::bbtnOkRelClick();
}
