#include "engine/UnitEmpresa.h"

#include "db/FbDatabase.h"
#include "engine/UnitNaoConstruido.h"

TEventosFixosEmpresa::TEventosFixosEmpresa(TEmpresa* Empresa) : Empresa(Empresa) {}

TEventosFixosEmpresa::~TEventosFixosEmpresa() = default;

void TEventosFixosEmpresa::LoadEventos2Calculo(TCalculo*, TListaEventosAssociados*)
{
    FOLHA_NAO_CONSTRUIDO();
}

TEmpresa::TEmpresa(TFolha* Folha, int64_t ID) : Folha(Folha), ID(ID) {}

TEmpresa::~TEmpresa()
{
    delete EventosFixos;
}

QString TEmpresa::GetDescricao() const
{
    return CODIGO + QStringLiteral(" - ") + NOME;
}

bool TEmpresa::GetFracaodeHoras(const TDateTime&) const
{
    FOLHA_NAO_CONSTRUIDO();
}

TEmpresaCache::TEmpresaCache(TFolha* Folha, TDataLink* DataLink, TCalendario* Calendario, TCritica* Critica)
    : TListSorted(true), Folha(Folha), DataLink(DataLink), Calendario(Calendario), Critica(Critica)
{
}

TEmpresaCache::~TEmpresaCache() = default;

int TEmpresaCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEmpresa*>(Item1)->ID, static_cast<const TEmpresa*>(Item2)->ID);
}

int TEmpresaCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEmpresa*>(Item)->ID);
}

TEmpresa* TEmpresaCache::GetEmpresa(int64_t)
{
    FOLHA_NAO_CONSTRUIDO();
}
