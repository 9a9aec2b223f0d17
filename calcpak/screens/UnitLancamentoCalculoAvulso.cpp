#include "screens/UnitLancamentoCalculoAvulso.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCalculoAvulso, "Lançamento: Pagamento avulso", Calculo);

namespace {
const TTipoLancamento Avulso{"Lançamento: Pagamento avulso",
                             "Lançamento: Pagamento Avulso",
                             "Lançamento: Pagamento avulso",
                             "Lançamento: Pagamento Avulso",
                             "Lançamento: Calculo Avulso - ",
                             "Lançamento: Complemento de Calculo Avulso - ",
                             tpAvulso,
                             tpComplementoAvulso,
                             false,
                             true};
}  // namespace

TfrmLancamentoCalculoAvulso::TfrmLancamentoCalculoAvulso(QWidget* parent) : TfrmLancamentoCalculoPadrao(Avulso, parent)
{
    setObjectName(QStringLiteral("frmLancamentoCalculoAvulso"));
}
