#include "engine/UnitNaoConstruido.h"

#include <stdexcept>
#include <string>

void NaoConstruido(const char* Operacao)
{
    throw std::logic_error(std::string(Operacao) + ": ainda não construído");
}

void OperacaoAbstrata(const char* Operacao)
{
    throw std::logic_error(std::string(Operacao) + ": operação abstrata, que este tipo de cálculo não tem");
}
