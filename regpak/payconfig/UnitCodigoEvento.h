#pragma once
// The event code typed in an edit form that keeps rows of one event (fixed events of a person,
// automatic codes of a union).

class QWidget;
namespace vcl {
class ComboEdit;
class MaskEdit;
class RecordSet;
}  // namespace vcl

// Leaving the event code: zero-filled to four digits while inserting; empty sends the focus back,
// zero says "Código de evento inválido!"; else the event is looked up (quick-add offered) into the
// description and the row's ID_EVENTO, and one not found is cleared with both. True when found.
bool SaidaCodigoEvento(vcl::ComboEdit* codigo, vcl::MaskEdit* descricao, vcl::RecordSet& linha, bool inserindo,
                       QWidget* form);
