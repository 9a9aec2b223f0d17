#include "screens/UnitLancamentoCalculoMensal.h"

#include <QCheckBox>
#include <QLabel>

#include "registry/ClassRegistry.h"
#include "screens/UnitPadraoExclusaoLoteCon.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoMensal, "Lançamento: Pagamento mensal", Calculo);

namespace {
const TTipoLancamento Mensal{"Lançamento: Pagamento mensal",
                             "Lançamento: Pagamento mensal",
                             "Lançamento: Pagamento mensal",
                             "Lançamento: Pagamento mensal",
                             "Lançamento: Calculo Mensal - ",
                             "Lançamento: Complemento de Calculo Mensal - ",
                             tpMensal,
                             tpComplementoMensal,
                             false,
                             true};
}  // namespace

TfrmLancamentoCalculoMensal::TfrmLancamentoCalculoMensal(QWidget* parent) : TfrmLancamentoCalculoPadrao(Mensal, parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoMensal"));
    OfereceLote();
}

void TfrmLancamentoCalculoMensal::sbEditAddEventosFuncionariosClick()
{
    TfrmPadraoLancamentoLoteCon tela(this);
    tela.lblTituloRelatorio->setText(PrefixoTituloEntrada() + MesReferencia());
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

void TfrmLancamentoCalculoMensal::PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo)
{
    Entrada.MostraDataPagamento();
    TfrmLancamentoCalculoPadrao::PreparaEntrada(Entrada, Calculo);
}
