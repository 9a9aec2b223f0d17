#pragma once
// The cost centres of a calculation (or of a launch list), each an event list.

#include "engine/UnitEvento.h"

class TEventosCache;
class TCentroCustoCache;
class TCentrosCustos;

// One cost centre of a calculation: its events.
class TCentroCusto : public TEventos {
public:
    TCentroCusto(TCentrosCustos* Owner, int64_t ID);
    ~TCentroCusto() override;

    // A copy of the event configured for the system number (of that event id), added with this
    // cost centre's id; nullptr when none is configured or this cost centre already holds it.
    TEvento* AddEventobySISTEMA(int64_t IDEventoSistema);
    TEvento* AddEvento(int64_t IDEvento);
    // This cost centre's share of an amount (by its days, Referencia).
    vcl::Currency CalculaValorProporcional(vcl::Currency Valor) const;
    double CalculaValorProporcionalDouble(double Valor) const;
    void setReferencia(vcl::Currency Valor) { Referencia = Valor; }

    TCentrosCustos* Owner;
    int64_t ID;
    // The days of the period worked in this cost centre; -1 when the days were not split.
    vcl::Currency Referencia = NaoDefinidoCurrency;
};

// The sorted list of cost centres by id, base of the calculation.
class TCentrosCustos : public TListSorted {
public:
    // Owner: the employee (or the owner of a launch list).
    explicit TCentrosCustos(TObject* Owner);
    ~TCentrosCustos() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TCentroCusto* GetItems(int Index) const { return ItemAs<TCentroCusto>(Index); }
    // The cost centre of that id, created when missing.
    TCentroCusto* GetCentroCusto(int64_t ID);
    // The first instance of the event in any cost centre (nullptr), all of them, whether any.
    TEvento* FindEvento(int64_t IDEvento) const;
    TListaEventos FindEventos(int64_t IDEvento) const;
    bool HaveEvento(int64_t IDEvento) const;
    // Removes every cost centre with its events.
    void DeleteAll();
    vcl::Currency GetTotalVencimentos();
    vcl::Currency GetTotalDescontos();
    // Total earnings less total deductions.
    vcl::Currency GetValorLiquido();
    // Adds the event to the cost centre (created when missing) and sets the amounts given
    // (-1.00 leaves an amount to the event).
    TEvento* AddEvento(int64_t IDEvento, int64_t IDCentroCusto, vcl::Currency Referencia, vcl::Currency Valor,
                       vcl::Currency ValorBase, vcl::Currency ValorParaComposicao);
    TEvento* AddEventobySISTEMA(int64_t IDEventoSistema, int64_t IDCentroCusto, vcl::Currency Referencia,
                                vcl::Currency Valor, vcl::Currency ValorBase);

    TObject* Owner;
    TEventosCache* EventosCache = nullptr;
    TCentroCustoCache* CentroCustoCache = nullptr;
    // The list only holds a stored movement: nothing is calculated on it.
    bool SomenteLeitura = false;
};

// The cost centres of the run (code, name), read on first use.
class TCentroCustoCache {
public:
    TCentroCustoCache(TDataLink* DataLink, TCritica* Critica);
    ~TCentroCustoCache();

    TDataLink* DataLink;
    TCritica* Critica;
};
