#pragma once
// The choices of a run (companies, persons, cost centres) handed to the procedures through the
// global temporary table GE_LISTA_IDS, filled in the run's own transaction: a choice of any size,
// where a joined text of ids stopped at a few thousand persons.

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <vector>

namespace vcl {
class Transaction;
}

// Makes the ids the list lista of GE_LISTA_IDS ("EMPRESAS", "FUNCIONARIOS", "CENTROS") for the
// procedures the transaction runs next; an id given twice is listed once.
void PreencheLista(vcl::Transaction& tr, const QString& lista, const std::vector<qint64>& ids);
void PreencheLista(vcl::Transaction& tr, const QString& lista, const std::vector<int64_t>& ids);

// The chosen cost centres of rows (ID_EMPRESA, ID; a null ID: the company's lines without one) as
// the lists "CENTROS" (the centres' ids) and "SEM_CENTRO" (the companies whose lines without a
// cost centre are chosen). 'S' when any was chosen, 'N' when none: no condition on cost centres.
QString PreencheCentros(vcl::Transaction& tr, const std::vector<QVariantMap>& linhas);

// The condition "the column's value is an id of the list lista" (a name of ours, never the user's)
// for a statement the filled transaction runs.
QString NaLista(const QString& lista, const QString& coluna);
