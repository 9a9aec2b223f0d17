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
    const int64_t a = static_cast<const TEmpresa*>(Item1)->ID, b = static_cast<const TEmpresa*>(Item2)->ID;
    return a < b ? -1 : (a > b ? 1 : 0);
}

int TEmpresaCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const int64_t a = Params.value(0).toLongLong(), b = static_cast<const TEmpresa*>(Item)->ID;
    return a < b ? -1 : (a > b ? 1 : 0);
}

TEmpresa* TEmpresaCache::GetEmpresa(int64_t)
{
    FOLHA_NAO_CONSTRUIDO();
}
