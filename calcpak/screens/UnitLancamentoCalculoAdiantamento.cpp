#include "screens/UnitLancamentoCalculoAdiantamento.h"

#include <QCheckBox>
#include <QLabel>

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoAdiantamento, "Lançamento Adiantamento", Calculo);

TfrmLancamentoCalculoAdiantamento::TfrmLancamentoCalculoAdiantamento(QWidget* parent) : TfrmLancamentoCalculoPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoAdiantamento"));
    setWindowTitle(QString::fromUtf8("Lançamento Adiantamento"));
    lblTitulo->setText(QString::fromUtf8("Calculo do Adiantamento"));
    m_folhaAoMostrar = true;
    m_usaComplementoRetroativo = false;
}

TTipoPagamento TfrmLancamentoCalculoAdiantamento::TipoDoPagamento() const
{
    return cbComplemento->isChecked() ? tpComplementoAdiantamento : tpAdiantamento;
}

QString TfrmLancamentoCalculoAdiantamento::CaptionSegundaPagina() const
{
    return QString::fromUtf8("Lançamento: Adiantamento");
}

QString TfrmLancamentoCalculoAdiantamento::CaptionPrimeiraPagina() const
{
    return QString::fromUtf8("Lançamento: Adiantamento");
}

QString TfrmLancamentoCalculoAdiantamento::PrefixoTituloEntrada() const
{
    return QString::fromUtf8(cbComplemento->isChecked() ? "Lançamento: Complemento do Adiantamento - " : "Lançamento: Adiantamento - ");
}
