#pragma once
// The value tables of the events (brackets with a rate and a fixed amount), by date.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasses.h"

#include "core/Currency.h"

#include <cstdint>

class TDataLink;
class TCritica;

// One bracket.
class TEventoFaixaValor : public TObject {
public:
    vcl::Currency Percentual;  // 0 when null
    // The percentage; for a last bracket with percentage 0, the rate of the bracket before it
    // (0 when it is the only one).
    vcl::Currency Aliquota;
    vcl::Currency ValorInicial;
    vcl::Currency ValorFinal;
    vcl::Currency ValorAdicionarSubtrair;  // vr_adisub
};

// One table of an event: its date and its brackets in order.
class TEventoFaixa : public TListSorted {
public:
    explicit TEventoFaixa(const TDateTime& Data);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TDateTime Data;
};

// The tables of one event ordered by date, and whether it has none.
class TEventoFaixas : public TListSorted {
public:
    explicit TEventoFaixas(int64_t IDEvento);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // The table with the latest date not after Data; nullptr before the first.
    TEventoFaixa* GetFaixa(const TDateTime& Data) const;
    // In that table, the bracket whose initial and final values enclose Valor (both included);
    // nullptr when none.
    TEventoFaixaValor* GetFaixasValores(const TDateTime& Data, vcl::Currency Valor) const;

    int64_t IDEvento;
    bool SemTabela = false;
};

// The value tables of the run by event, read on first use.
class TEventoFaixasCache : public TListSorted {
public:
    TEventoFaixasCache(TDataLink* DataLink, TCritica* Critica);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // Never nullptr: an event without tables gets an instance flagged SemTabela;
    // EValoresTabelaError "Erro na tabela de valores." on a database error.
    TEventoFaixas* GetEventoFaixas(int64_t IDEvento);

    TDataLink* DataLink;
    TCritica* Critica;
};
