#pragma once
// The rules of a stored payroll movement that the financial-record forms keep when they enter,
// correct and delete movements by hand: payment kinds and their sequences, the payment-date
// window, the movement key and the kinds that only their own screens may delete.

#include <QDate>
#include <QString>
#include <QStringList>

namespace vcl {
class Transaction;
}

// The GE_HELP ids of the payment kinds (category 10): code 1 is 1089 ... code 8 is 1096.
constexpr qint64 IdTipoPagamentoFerias = 1094;
constexpr qint64 IdTipoPagamentoRescisao = 1095;

// The sequence items of a payment-kind code after the blank one, and the label of the combo:
// weekly "Semana" 1-5 and 9, fortnightly "Quinzena" and 13th salary "Parcela" 1-2, the other
// kinds "Sequência" 1 alone. False for a code outside 1..8 (nothing changes).
bool SequenciasDoTipo(int codigoTipo, QStringList& itens, QString& rotulo);
// Whether the user picks the sequence (weekly, fortnightly, 13th salary).
bool SequenciaEscolhida(int codigoTipo);

// The payment date lies from the first day of the reference month to the last day of the
// following month; vacation (code 6) may be paid any day.
bool DataPagamentoNaFaixa(const QDate& referencia, const QDate& pagamento, int codigoTipo);
QString MsgFaixaPagamento();

// Another movement of this person with the same kind, sequence, complement and reference month
// (the movement `excetoId` itself left out; -1 for a new one).
bool ExisteMovimento(vcl::Transaction& tr, qint64 idFuncSADE, qint64 idTipoPagamento, const QString& sequencia,
                     const QString& complemento, const QDate& referencia, qint64 excetoId);
QString MsgMovimentoExistente();

// Vacation and termination movements belong to their own screens: the message that refuses
// deleting one of that kind, or "" for the other kinds.
QString MsgExclusaoReservada(qint64 idTipoPagamento);
// The first vacation or termination movement of the person decides; "" when none.
QString MsgExclusaoReservadaDoFuncionario(vcl::Transaction& tr, qint64 idFuncSADE);

class QWidget;
// Runs the delete (its one parameter :ID) and commits; a refusal of the database is shown and
// rolled back. Lines go with their movement.
bool ExcluiMovimentos(vcl::Transaction& tr, const QString& sql, qint64 id, QWidget* parent);
