#include "screens/UnitLancamentoCalculoAdiantamento.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoAdiantamento, "Lançamento Adiantamento", Calculo);

namespace {
const TTipoLancamento Adiantamento{"Lançamento Adiantamento",
                                   "Cálculo do Adiantamento",
                                   "Lançamento: Adiantamento",
                                   "Lançamento: Adiantamento",
                                   "Lançamento: Adiantamento - ",
                                   "Lançamento: Complemento do Adiantamento - ",
                                   tpAdiantamento,
                                   tpComplementoAdiantamento,
                                   true,
                                   false};
}  // namespace

TfrmLancamentoCalculoAdiantamento::TfrmLancamentoCalculoAdiantamento(QWidget* parent)
    : TfrmLancamentoCalculoPadrao(Adiantamento, parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoAdiantamento"));
}
