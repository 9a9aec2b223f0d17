#pragma once
// The kinds the calculation speaks of: payment kinds with their conversions to the code table
// (GE_HELP category 10, ids 1089 to 1096, codes '1' to '8') and the complement flag of the
// movement, the kinds of average events and how an event is shared over cost centres.

#include <QChar>
#include <QString>

#include <bitset>
#include <cstdint>

// 1 to 8 the regular kinds, 9 to 16 the complement of kinds 1 to 8. 17 and 18 occur only in the
// kind tests of averages and alimony, 19 is the retroactive complement that the month context
// builds; no screen offers them and the code table has no row for them.
enum TTipoPagamento : int {
    tpNenhum = 0,
    tpAdiantamento = 1,
    tpMensal = 2,
    tpSemanal = 3,
    tpQuinzenal = 4,
    tp13Salario = 5,
    tpFerias = 6,
    tpRescisao = 7,
    tpAvulso = 8,
    tpComplementoAdiantamento = 9,
    tpComplementoMensal = 10,
    tpComplementoSemanal = 11,
    tpComplementoQuinzenal = 12,
    tpComplemento13Salario = 13,
    tpComplementoFerias = 14,
    tpComplementoRescisao = 15,
    tpComplementoAvulso = 16,
    tp13SalarioIndenizado = 17,
    tpFeriasNaRescisao = 18,
    tpComplementoRetroativo = 19,
};

// Kinds 9 to 16.
bool EhComplemento(TTipoPagamento Tipo);

// The conversions below take the kinds 1 to 16 (a complement stands for the kind it complements,
// with the flag 'S'); any other kind has no row in the code table and raises EFolhaError.

// The code-table id of the kind: 1089 to 1096.
int64_t GetIDFromTipoPagamento(TTipoPagamento Tipo);
// The kind's code, '1' to '8', as text or as a number.
QString GetCodigoFromTipoPagamento(TTipoPagamento Tipo);
int GetCodigoFromTipoPagamentoN(TTipoPagamento Tipo);
// The movement's complement flag: 'S' for the kinds 9 to 16, else 'N'; as a number 1 or 0.
QString GetComplementoFromTipoPagamento(TTipoPagamento Tipo);
int GetComplementoFromTipoPagamentoN(TTipoPagamento Tipo);
// The kind that a complement (9 to 16) complements: 1 to 8.
TTipoPagamento GetTipoPagamentoDoComplemento(TTipoPagamento Tipo);
// The kind of a code '1' to '8' and a complement flag 'S' or 'N' (as stored in the movement).
TTipoPagamento GetTipoPagamentoFromCodigoComplemento(const QString& Codigo, const QString& Complemento);

// The kind's text in log entries and captions ("Mensal", "Complemento de férias"); empty for a
// kind that has none (0, 17 to 19).
QString DescricaoPagamento(TTipoPagamento Tipo);

// Which average an average event stands for.
enum TTipoEventoMedia : int {
    temNenhum = 0,
    temFerias = 1,
    tem13Salario = 2,
    temAvisoIndenizado = 3,
    temFeriasRescisao = 4,
    tem13Indenizado = 5,
};

// How an event is calculated over the cost centres of a calculation (the event's TIPO_CALCULO_CC):
// 0 on each cost centre's own base, 1 the whole value in every cost centre, 2 on the base summed
// over all cost centres with the value shared out.
enum TDistribuicaoCentroCusto : int {
    dccBaseDoCentroCusto = 0,
    dccValorIntegral = 1,
    dccBaseTotalRateada = 2,
};

// The kind of a leave by its SEFIP movement code: "Q1" to "Q6", "O1", "O2", "R ", "P1" to "P3",
// "W ", "X " and any other code. Ordinal 8 is never produced; the averages skip months by these
// ordinals.
enum TTipoAfastamento : int {
    taQ1 = 0,
    taQ2 = 1,
    taQ3 = 2,
    taQ4 = 3,
    taQ5 = 4,
    taQ6 = 5,
    taO1 = 6,
    taO2 = 7,
    taSemCodigo = 8,
    taR = 9,
    taP1 = 10,
    taP2 = 11,
    taP3 = 12,
    taW = 13,
    taX = 14,
    taOutros = 15,
};

// A set of leave kinds (the kinds whose months an average skips).
using TPularTipoAfastamento = std::bitset<16>;
