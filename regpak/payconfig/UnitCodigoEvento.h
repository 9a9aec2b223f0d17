#pragma once
// The event code typed in an edit form that keeps rows of one event (fixed events of a person,
// automatic codes of a union).

#include <QString>
#include <QVariantMap>

#include "controls/ControlsFwd.h"

class QWidget;
namespace vcl {
class Database;
}

// Leaving the event code: zero-filled to four digits while inserting; empty sends the focus back,
// zero says "Código de evento inválido!"; else the event is looked up (quick-add offered) into the
// description and the row's ID_EVENTO, and one not found is cleared with both. True when found.
bool SaidaCodigoEvento(vcl::ComboEdit* codigo, vcl::MaskEdit* descricao, vcl::RecordSet& linha, bool inserindo,
                       QWidget* form);

// The reference of a fixed row of the event idEvento: hours, as the launches take them (at most
// the 744 of a month, "10:30" read as ten hours and a half), when the event counts hours; else a
// number.
void ReferenciaDoEvento(vcl::CurrencyEdit* referencia, qint64 idEvento);

// One open period per owner and event: sqlAbertos counts, apart from the row being saved (known by
// its start), the owner's open rows of the event. When there is one, says so and returns true.
bool OutroPeriodoAberto(vcl::Database& banco, const QString& sqlAbertos, const QVariantMap& parametros,
                        QWidget* form);

// Cancel of a new row whose event was never typed: the row and everything pending are dropped
// without a question. True when it was so (the form then closes).
bool DescartaSemCodigoEvento(vcl::ComboEdit* codigo, vcl::RecordSet& linha, bool inserindo);
