#include "engine/UnitFontesCalculo.h"

#include "engine/UnitCalculo.h"

#include "engine/UnitNaoConstruido.h"

TEventosLancadosFuncionario::TEventosLancadosFuncionario(TCalculo* Calculo) : TCentrosCustos(Calculo), Calculo(Calculo)
{
}

TEventosLancadosFuncionario::~TEventosLancadosFuncionario() = default;

void TEventosLancadosFuncionario::LoadEventosLancamentoFromDB() { FOLHA_NAO_CONSTRUIDO(); }
void TEventosLancadosFuncionario::LoadEventos2Calculo(TCalculo*) { FOLHA_NAO_CONSTRUIDO(); }

TFeriaz::TFeriaz(TFerias* Lista, TCalculo* Calculo, const TDateTime& Inicio, const TDateTime& Fim)
    : TDateRange(Inicio, Fim), Lista(Lista), Calculo(Calculo)
{
}

TDateTime TFeriaz::GetInicioGozo() const { FOLHA_NAO_CONSTRUIDO(); }
TDateTime TFeriaz::GetFimGozo() const { FOLHA_NAO_CONSTRUIDO(); }
int TFeriaz::GetFeriasDiasPagos() const { FOLHA_NAO_CONSTRUIDO(); }
int TFeriaz::GetSequenciaGozo() const { FOLHA_NAO_CONSTRUIDO(); }
int TFeriaz::GetTotalDias() const { FOLHA_NAO_CONSTRUIDO(); }
int TFeriaz::GetTotalDiasNaoUteis() const { FOLHA_NAO_CONSTRUIDO(); }

TFerias::TFerias() = default;

TFerias::TFerias(TCalculo* Calculo) : Calculo(Calculo)
{
    // C++ does not dispatch a virtual call made in a constructor to a derived class: whoever
    // creates the list runs LoadData once the object is whole.
}

TFerias::~TFerias() = default;

void TFerias::LoadEventos2Calculo(TCalculo*) { FOLHA_NAO_CONSTRUIDO(); }
void TFerias::LoadData() { FOLHA_NAO_CONSTRUIDO(); }

TAfastamentos::TAfastamentos() = default;

TAfastamentos::TAfastamentos(TCalculo* Calculo, TDataLink*, int64_t, const TDateTime&, const TDateTime&)
    : Calculo(Calculo)
{
    FOLHA_NAO_CONSTRUIDO();
}

TAfastamentos::~TAfastamentos() = default;

void TAfastamentos::LoadEventos2Calculo(TCalculo*) { FOLHA_NAO_CONSTRUIDO(); }

TSindicatoCache::TSindicatoCache(TDataLink* DataLink, TCritica* Critica)
    : TListSorted(true), DataLink(DataLink), Critica(Critica)
{
}

int TSindicatoCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TSindicato*>(Item1)->ID, static_cast<const TSindicato*>(Item2)->ID);
}

int TSindicatoCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TSindicato*>(Item)->ID);
}

TSindicato* TSindicatoCache::getSindicato(int64_t) { FOLHA_NAO_CONSTRUIDO(); }

TCAS::TCAS(TCalculo* Calculo) : Calculo(Calculo) {}

void TCAS::LoadEventos2Calculo(TCalculo*, TListaEventosAssociados*) { FOLHA_NAO_CONSTRUIDO(); }
