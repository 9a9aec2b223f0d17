#pragma once
// The two quick-add callbacks of regpak that calcpak's lookups pass on (the event of the launch
// screens, the configuration of the termination screen), found by their exported names.

#include "lookups/UnitFuncCadastroAuxiliar.h"

struct TCadastroAuxiliarRegpak {
    TFuncCadastroAuxiliar Eventos = nullptr;   // CadastroAuxiliarEventos
    TFuncCadastroAuxiliar Rescisao = nullptr;  // CadastroAuxiliarRescisao
};

// nullptr for a name regpak did not export: the lookups then simply offer no quick-add.
TCadastroAuxiliarRegpak CadastroAuxiliarRegpak();
