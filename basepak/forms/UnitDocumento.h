#pragma once
// The document of a company or person: its kind (TIPO_DOC '1' C.P.F., '2' C.E.I., '3' C.N.P.J.)
// with label and mask, and what OK asks of the number once more, whatever way the form got there.

#include <QDate>
#include <QString>

#include <vector>

#include "controls/ControlsFwd.h"

namespace vcl {
class Database;
}

struct TTipoDocumento {
    QString valor;    // TIPO_DOC
    QString rotulo;   // "C.P.F."
    QString mascara;  // the edit mask of the number
};

const std::vector<TTipoDocumento>& TiposDocumento();
// The kind of a TIPO_DOC value; nullptr when none is chosen.
const TTipoDocumento* TipoDocumento(const QString& valor);
// A stored number laid on its kind's mask, as listings print it; an unknown kind, or no number,
// prints it as stored (trimmed).
QString DocumentoFormatado(const QString& tipo, const QString& numero);

// The numbers the user let through when leaving the number edit: right check digits, or wrong
// ones kept by answering No to "Deseja corrigir ?" (and a stored number, as it was loaded).
class TDocumentoAceito {
public:
    void Aceita(const QString& tipo, const QString& numero);
    void Limpa() { m_numero.clear(); }
    // The rules of leaving the number, run again at OK: a non-empty number of digits only, long
    // enough for its kind (C.P.F. 9 digits at least, C.N.P.J. 12, C.E.I. 12 once zero-filled),
    // with right check digits unless the user kept it as typed.
    bool Valido(const QString& tipo, const QString& numero) const;

private:
    QString m_tipo;
    QString m_numero;
};

class QWidget;
// The line under "... inválido !": "Provável: " and the number with the check digits its base
// digits call for; for a number of one digit repeated or a C.N.P.J. of order 0000, which no
// probable number mends, why it is refused.
QString LinhaProvavel(const QString& numero, const QString& provavel);
// Leaving a document number with digits typed: a C.E.I. is zero-filled to 12 digits (numero is
// rewritten with the digits to keep); a C.P.F. under 9 or a C.N.P.J. under 12 digits is refused
// with its message; a wrong check digit asks "... inválido !", "Provável: ...", "Deseja corrigir ?".
// False when the user must fix the number (too short, or Yes to correct it).
bool SaidaDocumento(const QString& tipo, QString& numero, QWidget* parent);

// Leaving a person's C.P.F. edit with digits typed (the insured-person and personal data forms):
// under 9 digits says "A quantidade de dígitos do CPF deve ser superior a 9"; a wrong check digit
// asks "Número do CPF inválido !" (or the form's own first line), "Provável: ...", "Deseja
// corrigir ?". The edit keeps the focus when the user must fix the number.
void SaidaCPFPessoa(vcl::MaskEdit* edit, QWidget* parent,
                    const QString& invalido = QStringLiteral("Número do CPF inválido !"));
// The same for a P.I.S., first zero-filled to 11 digits ("Número do P.I.S. inválido !").
void SaidaPISPessoa(vcl::MaskEdit* edit, QWidget* parent);

// A person's C.P.F. that another person holds (not MesmaPessoa by name, birth and PIS;
// OutrasPessoasDoCpf): the forms that store a person ask whether to correct it when the number is
// left and again at OK, since the name and birth may be typed after it. What the clerk kept (No) is
// not asked again for the same number, name, birth and PIS.
class TCpfDeOutraPessoa {
public:
    // True when the clerk chose to correct the number (the edit then has the focus); a number
    // without its check digits was said on its own and is not looked up.
    bool Confere(vcl::Database& db, vcl::MaskEdit* edit, qint64 idPessoa, const QString& nome, const QDate& nascimento,
                 const QString& pis, QWidget* parent);
    void Limpa() { m_mantido.clear(); }

private:
    QString m_mantido;
};
