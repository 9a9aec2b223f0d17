#pragma once
// The rules of an insured-person record that every form writing FP_FUNCIONARIO_SADE and
// GE_PESSOAS keeps: the five-digit code, the letter of the kind, the defaults of new rows and the
// columns that do not belong to the kind, cleared when the row is saved.

#include <QString>

#include "controls/ControlsFwd.h"

// What leaving the code edit finds in the typed text.
enum class TCodigoFuncionario {
    Vazio,     // nothing typed: the focus stays in the code edit
    Invalido,  // zeros only: "Código inválido!"
    Valido,    // zero-filled to five digits
};

// The typed code without mask characters and blanks, zero-filled to five digits into codigo
// (12 -> "00012"); "0", "000" and "00000" are refused.
TCodigoFuncionario NormalizaCodigoFuncionario(const QString& digitado, QString& codigo);
// The warning shown for a refused code.
QString MsgCodigoFuncionarioInvalido();

// The registry's class of the kind, as the kinds' table gives it: 'F' for an employee (TIPO_SADE '0'), 'S'
// for the other kinds; "" for no kind.
QString TipoDoTipoSADE(const QString& tipoSade);

// Defaults of a new insured-person row (provisional id -1, the opener's company, kind '0', the
// partner contribution flags 'N' and the numbers 0) and of a new person row (SEXO 'M', ALVARA 'N').
void DefaultsFuncionarioSADE(vcl::RecordSet& tab, qint64 idEmpresa);
void DefaultsPessoa(vcl::RecordSet& pessoa);

// Before a save: TIPO from the kind, the opener's company when none, and the columns of the other
// kinds cleared (an employee loses the partner contribution fields; a partner, self-employed
// person, domestic worker or intern the union, contract days and end, book/page and sheet).
void AplicaRegrasDoTipo(vcl::RecordSet& tab, qint64 idEmpresa);

// Before a save of the person: the full name takes the short name while it is empty, and
// RG_NAOFORMATADO the digits of RG.
void CompletaPessoa(vcl::RecordSet& pessoa);

// Leaving a work-card number or series: a non-blank value is left-filled with zeros to largura.
void ZeraCarteira(vcl::DBEdit* edit, int largura);
