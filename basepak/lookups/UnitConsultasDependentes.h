#pragma once
// The lookups of the dependants (DEPENDENTES_VIEW), beside UnitConsultas.h.

#include "lookups/UnitConsultas.h"

// Dependants (DEPENDENTES_VIEW): CODIGO (3 digits), NOME, ID, ID_PESSOAS (the responsible person).
// Callers restrict it to one responsible person (FiltroDependentes, bound).
bool ConsultaDependentes(const TControles& controles, const QStringList& colunas, bool bFlag, int iModo,
                         int processamento, TFuncCadastroAuxiliar cadastroAuxiliar, const TFiltroConsulta& condicao);
TFiltroConsulta FiltroDependentes(qint64 idPessoaResp);
// The own code of TfrmDependentesCad (keys CODIGO and the responsible person): when the person
// already has a dependant of this code the form's record set is reopened on it -> true.
bool ConsultaDependentes(TDatalinkCAD& Datalink, qint64 idPessoaResp, const QString& codigo);
const TDescricaoConsulta& DescricaoDependentes();
