#include "engine/UnitEventoFaixas.h"

#include "engine/UnitNaoConstruido.h"

TEventoFaixa::TEventoFaixa(const TDateTime& Data) : TListSorted(true), Data(Data)
{
    SetDuplicates(true);  // brackets keep the order they are read in (FAIXA)
}

int TEventoFaixa::Compare(const TObject*, const TObject*) const
{
    return 0;
}

int TEventoFaixa::ComparebyParameter(const QVariantList&, const TObject*) const
{
    FOLHA_NAO_CONSTRUIDO();
}

TEventoFaixas::TEventoFaixas(int64_t IDEvento) : TListSorted(true), IDEvento(IDEvento) {}

int TEventoFaixas::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto c = static_cast<const TEventoFaixa*>(Item1)->Data <=> static_cast<const TEventoFaixa*>(Item2)->Data;
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int TEventoFaixas::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto c = Params.value(0).value<TDateTime>() <=> static_cast<const TEventoFaixa*>(Item)->Data;
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TEventoFaixa* TEventoFaixas::GetFaixa(const TDateTime&) const
{
    FOLHA_NAO_CONSTRUIDO();
}

TEventoFaixaValor* TEventoFaixas::GetFaixasValores(const TDateTime&, vcl::Currency) const
{
    FOLHA_NAO_CONSTRUIDO();
}

TEventoFaixasCache::TEventoFaixasCache(TDataLink* DataLink, TCritica* Critica)
    : TListSorted(true), DataLink(DataLink), Critica(Critica)
{
}

int TEventoFaixasCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    const int64_t a = static_cast<const TEventoFaixas*>(Item1)->IDEvento;
    const int64_t b = static_cast<const TEventoFaixas*>(Item2)->IDEvento;
    return a < b ? -1 : (a > b ? 1 : 0);
}

int TEventoFaixasCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const int64_t a = Params.value(0).toLongLong(), b = static_cast<const TEventoFaixas*>(Item)->IDEvento;
    return a < b ? -1 : (a > b ? 1 : 0);
}

TEventoFaixas* TEventoFaixasCache::GetEventoFaixas(int64_t)
{
    FOLHA_NAO_CONSTRUIDO();
}
