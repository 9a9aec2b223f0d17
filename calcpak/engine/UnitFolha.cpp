#include "engine/UnitFolha.h"

#include "engine/UnitNaoConstruido.h"

namespace {

struct TIDEvento : TObject {
    explicit TIDEvento(int64_t ID) : ID(ID) {}
    int64_t ID;
};

}  // namespace

TListaEventosAssociados::TListaEventosAssociados() : TListSorted(true) {}

TListaEventosAssociados::~TListaEventosAssociados()
{
    Clear();
}

int TListaEventosAssociados::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TIDEvento*>(Item1)->ID, static_cast<const TIDEvento*>(Item2)->ID);
}

int TListaEventosAssociados::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TIDEvento*>(Item)->ID);
}

int TListaEventosAssociados::add(int64_t ID)
{
    auto* item = new TIDEvento(ID);
    const int pos = Add(item);
    if (pos < 0)
        delete item;
    return pos;
}

bool TListaEventosAssociados::FindEvento(int64_t ID) const
{
    return FindObjectbyParameter({qint64(ID)}) >= 0;
}

int64_t TListaEventosAssociados::GetValue(int Index) const
{
    return ItemAs<TIDEvento>(Index)->ID;
}

void TListaEventosAssociados::Clear()
{
    TListSorted::Clear();
}

TFolha::TFolha(vcl::Transaction&)
{
    FOLHA_NAO_CONSTRUIDO();
}

TFolha::~TFolha() = default;

TListaEventosAssociados* TFolha::GetLista(int64_t IDEventoSistema) const
{
    TListaEventosAssociados* const listas[] = {
        Lista1050, Lista1100, Lista1130, Lista1150, Lista1200, Lista1250, Lista1300, Lista1350, Lista1400, Lista1450,
        Lista1500, Lista1550, Lista1600, Lista1650, Lista1700, Lista1750, Lista1800, Lista2000, Lista6400};
    for (size_t i = 0; i < EventosAssociados.size(); ++i)
        if (EventosAssociados[i] == IDEventoSistema)
            return listas[i];
    return nullptr;
}
