/*
 * Registers a form that adds nothing to its multi-selection base but a window title, set after the
 * base constructor so that this one stays.
 */
#include "personnel/UnitTESTEPadraoMultiselecaoFuncionariosMultiRel.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel, "TESTEfrmPadraoMultiselecaoFuncionariosMultiRel1", Documentos);

TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel::TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel(QWidget* parent)
    : TfrmPadraoMultiselecaoFuncionariosMultiRel(parent)
{
    setWindowTitle(QStringLiteral("TESTEfrmPadraoMultiselecaoFuncionariosMultiRel1"));
}
