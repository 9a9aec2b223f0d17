#include "engine/UnitMedias.h"

#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitNaoConstruido.h"

TCalculosDoMes::TCalculosDoMes(TListaMensalCalculos* Lista, const TDateTime& Mes)
    : TListSorted(true), Lista(Lista), Mes(Mes)
{
}

int TCalculosDoMes::Compare(const TObject*, const TObject*) const { FOLHA_NAO_CONSTRUIDO(); }
int TCalculosDoMes::ComparebyParameter(const QVariantList&, const TObject*) const { FOLHA_NAO_CONSTRUIDO(); }

TCalculo* TCalculosDoMes::GetItems(int Index) const
{
    return ItemAs<TCalculo>(Index);
}

TEvento* TCalculosDoMes::FindEvento(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
TListaEventos TCalculosDoMes::FindEventos(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
TEvento* TCalculosDoMes::FindEventobySISTEMA(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
TListaEventos TCalculosDoMes::FindEventosbySISTEMA(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }

TListaMensalCalculos::TListaMensalCalculos() : TListSorted(false) {}

TListaMensalCalculos::TListaMensalCalculos(bool OwnsObjects) : TListSorted(OwnsObjects) {}

TListaMensalCalculos::TListaMensalCalculos(TCalculo* Calculo) : TListSorted(false), Calculo(Calculo)
{
    FOLHA_NAO_CONSTRUIDO();
}

TListaMensalCalculos::~TListaMensalCalculos() = default;

int TListaMensalCalculos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TCalculosDoMes*>(Item1)->Mes, static_cast<const TCalculosDoMes*>(Item2)->Mes);
}

int TListaMensalCalculos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro(Params, static_cast<const TCalculosDoMes*>(Item)->Mes);
}

TCalculosDoMes* TListaMensalCalculos::FindCalculos(const TDateTime&) const { FOLHA_NAO_CONSTRUIDO(); }
TEvento* TListaMensalCalculos::FindEvento(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
TListaEventos TListaMensalCalculos::FindEventos(int64_t) const { FOLHA_NAO_CONSTRUIDO(); }
void TListaMensalCalculos::LoadEventos2Calculo(TCalculo*) { FOLHA_NAO_CONSTRUIDO(); }

TCalculoCache::TCalculoCache(TObject* Funcionario, TDataLink* DataLink, TCritica* Critica, TEventosCache* EventosCache)
    : TListaMensalCalculos(true), Funcionario(Funcionario), DataLink(DataLink), Critica(Critica)
{
    this->EventosCache = EventosCache;
}

TCalculoCache::~TCalculoCache() = default;

TCalculosDoMes* TCalculoCache::GetCalculos(const TDateTime&, TTipoPagamento, int, const TDateTime&)
{
    FOLHA_NAO_CONSTRUIDO();
}

TMediaEventosDeMedia::TMediaEventosDeMedia(TCalculo* Calculo, const TDateTime&, const TDateTime&,
                                           const std::vector<int>&, TListaEventosAssociados*, TPularTipoAfastamento,
                                           TListaEventosAssociados*, vcl::Currency Fator, vcl::Currency Divisor)
    : TEventos(true), Calculo(Calculo), Fator(Fator), Divisor(Divisor)
{
    FOLHA_NAO_CONSTRUIDO();
}

TMediaEventosDeMedia::~TMediaEventosDeMedia() = default;

int64_t TMediaEventosDeMedia::VerificaEventoMedia(TEvento*) { FOLHA_ABSTRATA(); }
void TMediaEventosDeMedia::AgrupaEmEventoUnico(TCalculo*, int64_t) { FOLHA_NAO_CONSTRUIDO(); }
void TMediaEventosDeMedia::LoadEventos2Calculo(TCalculo*, int64_t) { FOLHA_NAO_CONSTRUIDO(); }

void TMediaSalarioVariavel::LoadEventos2Calculo(TCalculo* Calculo)
{
    TMediaEventosDeMedia::LoadEventos2Calculo(Calculo, NaoDefinido);
}

int64_t TMediasFerias::VerificaEventoMedia(TEvento*) { FOLHA_NAO_CONSTRUIDO(); }
int64_t TMedias13::VerificaEventoMedia(TEvento*) { FOLHA_NAO_CONSTRUIDO(); }
int64_t TMediasRescisao::VerificaEventoMedia(TEvento*) { FOLHA_NAO_CONSTRUIDO(); }
