#include "UnitTESTEPadraoMultiselecaoFuncionariosMultiRel.h"

#include "registry/ClassRegistry.h"

// the samples belong to the tests, registered in their program alone
#define FOLHA_PACKAGE "tst_reppak_personnel"

FOLHA_REGISTRA_CLASSE(TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel, "TESTEfrmPadraoMultiselecaoFuncionariosMultiRel1", Documentos);

TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel::TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel(QWidget* parent)
    : TfrmPadraoMultiselecaoFuncionariosMultiRel(parent)
{
    setWindowTitle(QStringLiteral("TESTEfrmPadraoMultiselecaoFuncionariosMultiRel1"));
}
