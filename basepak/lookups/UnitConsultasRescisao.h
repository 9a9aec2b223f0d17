#pragma once
// The lookups of the termination documents, beside UnitConsultas.h.

#include "lookups/UnitConsultas.h"

// The RAIS causes of a termination (GE_HELP category 101): CODIGO, DESCRICAO, ID. Picks and checks
// offer the active causes; a fill of a stored cause shows a retired one too.
bool ConsultaCausAfast(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                       int processamento, TDatalinkCAD* Datalink, TFuncCadastroAuxiliar cadastroAuxiliar);
