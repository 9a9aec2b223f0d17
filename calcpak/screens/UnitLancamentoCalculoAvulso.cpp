#include "screens/UnitLancamentoCalculoAvulso.h"

#include <QCheckBox>
#include <QLabel>

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoAvulso, "Lançamento: Pagamento avulso", Calculo);

TfrmLancamentoCalculoAvulso::TfrmLancamentoCalculoAvulso(QWidget* parent) : TfrmLancamentoCalculoPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoAvulso"));
    setWindowTitle(QString::fromUtf8("Lançamento: Pagamento avulso"));
    lblTitulo->setText(QString::fromUtf8("Lançamento: Pagamento Avulso"));
    m_folhaAoMostrar = false;
    m_usaComplementoRetroativo = true;
}

TTipoPagamento TfrmLancamentoCalculoAvulso::TipoDoPagamento() const
{
    return cbComplemento->isChecked() ? tpComplementoAvulso : tpAvulso;
}

QString TfrmLancamentoCalculoAvulso::CaptionSegundaPagina() const
{
    return QString::fromUtf8("Lançamento: Pagamento avulso");
}

QString TfrmLancamentoCalculoAvulso::CaptionPrimeiraPagina() const
{
    return QString::fromUtf8("Lançamento: Pagamento Avulso");
}

QString TfrmLancamentoCalculoAvulso::PrefixoTituloEntrada() const
{
    return QString::fromUtf8(cbComplemento->isChecked() ? "Lançamento: Complemento de Calculo Avulso - " : "Lançamento: Calculo Avulso - ");
}
