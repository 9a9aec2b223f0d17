#pragma once
// The value tables of the events (brackets with a rate and a fixed amount), by date.
//
// A table's brackets are kept in the order of their lower bounds, every one of them: two brackets
// that touch (one ends where the next starts) are both kept, and an amount on the shared bound
// belongs to the lower one.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasses.h"

#include "core/Currency.h"

#include <cstdint>
#include <memory>

namespace vcl {
class Query;
}
class TDataLink;
class TCritica;

// One bracket. The rates keep the column's four decimals exactly, so that an amount times the rate
// is worked out without a double.
class TEventoFaixaValor : public TObject {
public:
    vcl::Currency Percentual;  // 0 when null
    // The percentage shown as the event's reference: the percentage, except for the last bracket of
    // a table with percentage 0 (a ceiling), which shows the rate of the bracket before it (0 when it
    // is the only one).
    vcl::Currency PercentualReferencia;
    vcl::Currency ValorFim;
    vcl::Currency ValorIni;
    vcl::Currency VrAdiSub;  // signed, four decimals
};

// One table of an event: the date it is in force from and its brackets.
class TEventoFaixa : public TListSorted {
public:
    explicit TEventoFaixa(const TDateTime& Data);
    // By lower bound, then upper bound (a single-value bracket before a wider one of the same
    // start); equal brackets keep the order they were read in.
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    // 0 when ValorIni <= the amount <= ValorFim, -1 below, 1 above.
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // The bracket holding the amount (the lower one on a shared bound); nullptr when none does.
    TEventoFaixaValor* GetFaixabyValor(vcl::Currency Valor) const;
    TEventoFaixaValor* GetItems(int Index) const { return ItemAs<TEventoFaixaValor>(Index); }
    bool EhUltimaFaixa(const TEventoFaixaValor* Faixa) const { return Count() > 0 && Items(Count() - 1) == Faixa; }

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
    // In that table, the bracket holding Valor; nullptr when there is no table or no bracket.
    TEventoFaixaValor* GetFaixasValores(const TDateTime& Data, vcl::Currency Valor) const;
    TEventoFaixa* GetItems(int Index) const { return ItemAs<TEventoFaixa>(Index); }

    int64_t IDEvento;
    bool Vazia = false;  // the event has no table at all
};

// The value tables of the run by event, read on first use.
class TEventoFaixasCache : public TListSorted {
public:
    TEventoFaixasCache(TDataLink* DataLink, TCritica* Critica);
    ~TEventoFaixasCache() override;
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TEventoFaixas* FindEventoFaixas(int64_t IDEvento) const;
    // Never nullptr: an event without tables gets an instance flagged Vazia. A database error or a
    // bad row raises EValoresTabelaError "Erro na tabela de valores." and caches nothing, so the
    // next request reads again.
    TEventoFaixas* GetEventoFaixas(int64_t IDEvento);

    TDataLink* DataLink;
    TCritica* Critica;

private:
    TEventoFaixas* carrega(int64_t IDEvento);

    std::unique_ptr<vcl::Query> m_tabelas;
    std::unique_ptr<vcl::Query> m_faixas;
};
