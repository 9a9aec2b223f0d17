#include "engine/UnitParametros.h"

#include "engine/UnitNaoConstruido.h"

TFolhaParametros::TFolhaParametros(TDataLink* DataLink) : DataLink(DataLink) {}

TFolhaParametros::~TFolhaParametros() = default;

QVariant TFolhaParametros::GetParametroValor(int, int64_t, const TDateTime&)
{
    FOLHA_NAO_CONSTRUIDO();
}
