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
    return CompareValues(static_cast<const TEventoFaixa*>(Item1)->Data, static_cast<const TEventoFaixa*>(Item2)->Data);
}

int TEventoFaixas::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro(Params, static_cast<const TEventoFaixa*>(Item)->Data);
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
    return CompareValues<qint64>(static_cast<const TEventoFaixas*>(Item1)->IDEvento, static_cast<const TEventoFaixas*>(Item2)->IDEvento);
}

int TEventoFaixasCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoFaixas*>(Item)->IDEvento);
}

TEventoFaixas* TEventoFaixasCache::GetEventoFaixas(int64_t)
{
    FOLHA_NAO_CONSTRUIDO();
}
