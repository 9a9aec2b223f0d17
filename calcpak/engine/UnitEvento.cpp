#include "engine/UnitEvento.h"

#include "calculo/UnitArredondamento.h"
#include "engine/UnitEventoFaixas.h"
#include "engine/UnitNaoConstruido.h"

// --- composition and incidences -------------------------------------------------------------

TEventosComposicao::TEventosComposicao(TEvento* Evento) : TListSorted(true), Evento(Evento) {}

int TEventosComposicao::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoComposicao*>(Item1)->Evento->ID(),
                   static_cast<const TEventoComposicao*>(Item2)->Evento->ID());
}

int TEventosComposicao::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoComposicao*>(Item)->Evento->ID());
}

void TEventosComposicao::addEvento(TEvento*, int)
{
    FOLHA_NAO_CONSTRUIDO();
}

TEventoComposicao* TEventosComposicao::FindEvento(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

TEventosDeDependencia::TEventosDeDependencia() : TListSorted(true) {}

int TEventosDeDependencia::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoDependencia*>(Item1)->IDEvento,
                   static_cast<const TEventoDependencia*>(Item2)->IDEvento);
}

int TEventosDeDependencia::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoDependencia*>(Item)->IDEvento);
}

TEventoDependencia* TEventosDeDependencia::FindEvento(int64_t IDEvento) const
{
    const int i = FindObjectbyParameter({qint64(IDEvento)});
    return i < 0 ? nullptr : GetItems(i);
}

// --- the event ------------------------------------------------------------------------------

TEvento::TEvento() : m_composicao(std::make_unique<TEventosComposicao>(this)) {}

TEvento::~TEvento() = default;

void TEvento::AssociaIncidencia() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::AssociaDependencia() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::CalculaValorBaseEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::CalculaValorEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::SetReferencia(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::GetValor() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::GetValorParaComposicao() { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::GetvalorBaseEvento() { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::SetValor(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::SetvalorBaseEvento(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }

void TEvento::SetOwner(TEventos* Owner)
{
    m_owner = Owner;
}

void TEvento::CopiarPropriedadesPara(TEvento*) const { FOLHA_NAO_CONSTRUIDO(); }
void TEvento::setaPropriedades(const QVariantList&) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::AplicaProporcionalidade(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::AplicaTabelaValores(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::AplicaTabelaValoresReferencia(vcl::Currency) { FOLHA_NAO_CONSTRUIDO(); }
vcl::Currency TEvento::CalculoValorIntermediarioEvento() { FOLHA_NAO_CONSTRUIDO(); }

void TEvento::RefreshValor()
{
    CalculaValorEvento();
}

void TEvento::Reset()
{
    ResetBase();
    m_referencia = NaoDefinidoCurrency;
}

void TEvento::ResetBase()
{
    m_estadoEvento = ecNaoCalculado;
    m_estadoBase = ecNaoCalculado;
    m_valorIntermediario = NaoDefinidoCurrency;
    m_valor = NaoDefinidoCurrency;
    m_valorParaComposicao = NaoDefinidoCurrency;
    m_valorBase = NaoDefinidoCurrency;
}

void TEvento::ExcluirEvento()
{
    m_valor = vcl::Currency();
    m_valorParaComposicao = vcl::Currency();
    m_valorBase = vcl::Currency();
    m_estadoEvento = ecCalculado;
    m_estadoBase = ecCalculado;
    m_excluido = true;
}

void TEvento::SetValorDiretamente(vcl::Currency Valor)
{
    m_valor = RoundTo(Valor, 2);
}

void TEvento::SetvalorBaseEventoDiretamente(vcl::Currency Valor)
{
    m_valorBase = RoundTo(Valor, 2);
}

void TEvento::SetValorParaComposicao(vcl::Currency)
{
    FOLHA_NAO_CONSTRUIDO();
}

// --- lists ----------------------------------------------------------------------------------

TEventos::TEventos(bool OwnsObjects) : TListSorted(OwnsObjects) {}

int TEventos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEvento*>(Item1)->ID(), static_cast<const TEvento*>(Item2)->ID());
}

int TEventos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEvento*>(Item)->ID());
}

TEvento* TEventos::FindEvento(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

void TEventos::DeletaEvento(TEvento* Evento)
{
    const int i = IndexOf(Evento);
    if (i >= 0)
        Delete(i);
}

TEventosCache::TEventosCache(TDataLink* DataLink, TCritica* Critica)
    : TEventos(true), DataLink(DataLink), Critica(Critica),
      EventoFaixasCache(std::make_unique<TEventoFaixasCache>(DataLink, Critica))
{
}

TEventosCache::~TEventosCache() = default;

TEvento* TEventosCache::GetEvento(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
TEvento* TEventosCache::GetEventobySISTEMA(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
int64_t TEventosCache::GetIDEventoSistema(int64_t) { FOLHA_NAO_CONSTRUIDO(); }
