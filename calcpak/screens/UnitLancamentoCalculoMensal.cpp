#include "screens/UnitLancamentoCalculoMensal.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "core/UnitTrataErros.h"
#include "registry/ClassRegistry.h"
#include "screens/UnitPadraoExclusaoLoteCon.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoMensal, "Lançamento: Pagamento mensal", Calculo);

TfrmLancamentoCalculoMensal::TfrmLancamentoCalculoMensal(QWidget* parent) : TfrmLancamentoCalculoPadrao(parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoMensal"));
    setWindowTitle(QString::fromUtf8("Lançamento: Pagamento mensal"));
    lblTitulo->setText(QString::fromUtf8("Lançamento: Pagamento mensal"));
    m_folhaAoMostrar = false;
    m_usaComplementoRetroativo = true;
    connect(sbEditAddEventosFuncionarios, &QToolButton::clicked, this,
            Protegido(this, [this] { sbEditAddEventosFuncionariosClick(); }));
    connect(sbEditExcluiEventos, &QToolButton::clicked, this, Protegido(this, [this] { sbEditExcluiEventosClick(); }));
}

void TfrmLancamentoCalculoMensal::sbEditAddEventosFuncionariosClick()
{
    TfrmPadraoLancamentoLoteCon tela(this);
    tela.lblTituloRelatorio->setText(QString::fromUtf8(cbComplemento->isChecked()
                                                           ? "Lançamento: Complemento de Calculo Mensal - "
                                                           : "Lançamento: Calculo Mensal - ")
                                     + MesReferencia());
    AbreLote(tela);
}

void TfrmLancamentoCalculoMensal::sbEditExcluiEventosClick()
{
    TfrmPadraoExclusaoLoteCon tela(this);
    tela.lblTituloRelatorio->setText(QString::fromUtf8(cbComplemento->isChecked()
                                                           ? "Exclusão: Complemento de Calculo Mensal - "
                                                           : "Exclusão: Calculo Mensal - ")
                                     + MesReferencia());
    AbreLote(tela);
}

TTipoPagamento TfrmLancamentoCalculoMensal::TipoDoPagamento() const
{
    return cbComplemento->isChecked() ? tpComplementoMensal : tpMensal;
}

QString TfrmLancamentoCalculoMensal::CaptionSegundaPagina() const
{
    return QString::fromUtf8("Lançamento: Pagamento mensal");
}

QString TfrmLancamentoCalculoMensal::CaptionPrimeiraPagina() const
{
    return QString::fromUtf8("Lançamento: Pagamento mensal");
}

QString TfrmLancamentoCalculoMensal::PrefixoTituloEntrada() const
{
    return QString::fromUtf8(cbComplemento->isChecked() ? "Lançamento: Complemento de Calculo Mensal - " : "Lançamento: Calculo Mensal - ");
}

void TfrmLancamentoCalculoMensal::PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo)
{
    Entrada.MostraDataPagamento();
    TfrmLancamentoCalculoPadrao::PreparaEntrada(Entrada, Calculo);
}
