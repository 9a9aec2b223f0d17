#include "engine/UnitCentroCusto.h"

#include "engine/UnitNaoConstruido.h"

TCentroCusto::TCentroCusto(TCentrosCustos* Owner, int64_t ID) : TEventos(true), Owner(Owner), ID(ID) {}

TCentroCusto::~TCentroCusto() = default;

TEvento* TCentroCusto::AddEventobySISTEMA(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
TEvento* TCentroCusto::AddEvento(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCentroCusto::CalculaValorProporcional(vcl::Currency) const { FOLHA_NAO_CONSTRUIDO(); }
double TCentroCusto::CalculaValorProporcionalDouble(double) const { FOLHA_NAO_CONSTRUIDO(); }

TCentrosCustos::TCentrosCustos(TObject* Owner) : TListSorted(true), Owner(Owner) {}

TCentrosCustos::~TCentrosCustos() = default;

int TCentrosCustos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TCentroCusto*>(Item1)->ID, static_cast<const TCentroCusto*>(Item2)->ID);
}

int TCentrosCustos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TCentroCusto*>(Item)->ID);
}

TCentroCusto* TCentrosCustos::GetCentroCusto(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
TEvento* TCentrosCustos::FindEvento(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
TListaEventos TCentrosCustos::FindEventos(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
bool TCentrosCustos::HaveEvento(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
void TCentrosCustos::DeleteAll()
{
    Clear();
}
vcl::Currency TCentrosCustos::GetTotalVencimentos() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCentrosCustos::GetTotalDescontos() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TCentrosCustos::GetValorLiquido() { FOLHA_NAO_CONSTRUIDO(); }

TEvento* TCentrosCustos::AddEvento(int64_t, int64_t, vcl::Currency, vcl::Currency, vcl::Currency, vcl::Currency)
{
    FOLHA_NAO_CONSTRUIDO();
}

TEvento* TCentrosCustos::AddEventobySISTEMA(int64_t, int64_t, vcl::Currency, vcl::Currency, vcl::Currency)
{
    FOLHA_NAO_CONSTRUIDO();
}

TCentroCustoCache::TCentroCustoCache(TDataLink* DataLink, TCritica* Critica) : DataLink(DataLink), Critica(Critica) {}

TCentroCustoCache::~TCentroCustoCache() = default;
