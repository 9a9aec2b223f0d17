#pragma once
// The month a termination pays. The monthly payroll of a person dismissed in that month is paid by
// the termination, never beside it: the termination that pays a month is found here, and a month's
// launched lines go into it, the termination calculated again and stored in one transaction with
// the month's own launch and movement removed.

#include <QDate>
#include <QString>

#include <optional>

#include "engine/UnitFontesCalculo.h"

class TCalculo;
namespace vcl {
class Transaction;
}

// The person's stored termination whose dismissal falls in a month.
struct TRescisaoDoMes {
    int64_t ID = -1;  // the entry of FP_LANCAMENTO_RESCISAO
    QDate Desligamento;
    QString Nome;
    // "A rescisão de ANA, com desligamento em 20/06/2024, paga o mês 06/2024"
    QString Texto() const;
};

// The termination that pays the month of a monthly calculation (the monthly kind or its
// complement), read through the calculation's run context; none for other kinds.
std::optional<TRescisaoDoMes> RescisaoDoMes(const TCalculo& Mensal);

// Puts what the clerk left in the monthly calculation's launch (over Lido, the launch as read) into
// the person's stored termination of that month, with the lines launched in the month, calculates
// the termination again and stores it. One transaction: what the monthly calculation read is
// checked first (vcl::RecordChangedError when another store came in since), then the termination's
// launch and movement, the month's monthly launches (kept as the clerk left them, for a delete of
// the termination to give back) and movements removed, and the entry naming the movement. Escolhe answers a line the termination holds with another value (none: the
// termination's stays). A termination that does not calculate is stored not at all:
// EFolhaException with its errors.
void LancaNaRescisaoDoMes(TCalculo& Mensal, const TLinhasLancamento& Lido, const TEscolheConflito& Escolhe);

// A launch of the month a termination takes in is kept as it was stored before the store removes
// it, in the store's transaction; deleting the person's last termination entry puts every kept
// launch back (a month launched again meanwhile keeps its own), in the delete's transaction.
void GuardaLancamentoDoMes(vcl::Transaction& Transacao, int64_t IDLancamento);
void DevolveLancamentosDoMes(vcl::Transaction& Transacao, int64_t IDFuncionario);
