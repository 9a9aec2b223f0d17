#pragma once
// The rules an alimony keeps over its beneficiaries: their shares add up to exactly 100 (summed
// as exact thousandths, never in floating point), and a dependant is not named by two alimonies
// whose periods meet. No widgets: the forms and the tests call these alike.

#include <QDate>
#include <QString>

#include "controls/ControlsFwd.h"
#include "core/Currency.h"

namespace vcl {
class Database;
}

// The sum of RATEIO over the beneficiary lines, exact.
vcl::Currency SomaRateio(const vcl::RecordSet& linhas);

enum class TSituacaoRateio { Completo, Inferior, Ultrapassa };
TSituacaoRateio SituacaoRateio(vcl::Currency soma);
// The message of a sum that is not 100 (empty for exactly 100).
QString MensagemRateio(TSituacaoRateio situacao);

// Which other alimonies a beneficiary line is checked against and how.
enum class TSobreposicao {
    Aberta,        // no final date: the same person's alimonies that start on or after the start,
                   // cover it or are open-ended
    NovaFechada,   // a line added with a final date: every insured person's alimonies that cover
                   // the start or the end, lie within them or are open-ended
    AlteradaFechada,  // a line changed, or the alimony saved, with a final date: the same person's
                      // alimonies that cover the end or are open-ended
};
TSobreposicao CasoSobreposicao(const QDate& fim, bool linhaNova);

// Whether another alimony (not idPensao) that names the dependant conflicts, by the rule of the
// case. Read in a read-only read-committed transaction of its own; every value bound.
bool PensaoSobreposta(vcl::Database& banco, TSobreposicao caso, qint64 idDependente, qint64 idPensao,
                      qint64 idFuncSade, const QDate& inicio, const QDate& fim);

// The refusal's text: the dialog writes "Configuração" and "Dependente" with capitals, the edit
// form does not for an open period.
QString MensagemSobreposicao(TSobreposicao caso, bool doDialogo);
