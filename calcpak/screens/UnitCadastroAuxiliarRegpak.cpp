#include "screens/UnitCadastroAuxiliarRegpak.h"

TCadastroAuxiliarRegpak CadastroAuxiliarRegpak()
{
    return {BuscaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarEventos")),
            BuscaCadastroAuxiliar(QStringLiteral("CadastroAuxiliarRescisao"))};
}
