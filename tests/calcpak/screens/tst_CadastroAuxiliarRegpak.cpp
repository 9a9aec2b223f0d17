// calcpak's lookups take regpak's quick-add callbacks by their exported names.
#include <gtest/gtest.h>

#include "companies/UnitCadastroAuxiliar.h"
#include "screens/UnitCadastroAuxiliarRegpak.h"

TEST(CadastroAuxiliarRegpak, FindsTheEventAndTerminationCallbacksByName)
{
    const TCadastroAuxiliarRegpak callbacks = CadastroAuxiliarRegpak();
    EXPECT_EQ(callbacks.Eventos, &CadastroAuxiliarEventos);
    EXPECT_EQ(callbacks.Rescisao, &CadastroAuxiliarRescisao);
}
