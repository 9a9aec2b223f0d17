// Payroll exceptions: an alert, an error, or a stop that no payroll handler takes.
#include <gtest/gtest.h>

#include "calculo/Unitclasseerros.h"

#include <functional>

namespace {

// Throws sample payroll exceptions and checks which branch catches them and what text they carry.
// A callable raises one exception, the helper turns the clause that caught it into an enum value,
// and the table test compares that value with the expected one. A second test reads the message
// back through a base type.
enum class Tratamento { Erro, Alerta, Parada };

// How the evaluation loop of a calculation sorts what an event raises.
Tratamento trata(const std::function<void()>& lanca)
{
    try {
        lanca();
    } catch (const EFolhaWarning&) {
        return Tratamento::Alerta;
    } catch (const EFolhaException&) {
        return Tratamento::Erro;
    } catch (const EFolhaStop&) {
        // Reached only because EFolhaStop is not an EFolhaException; if it were, the clause above
        // would answer Erro.
        return Tratamento::Parada;
    }
    // Without this a callable that raises nothing would pass wherever Erro is expected.
    ADD_FAILURE() << "nothing raised";
    return Tratamento::Erro;
}

TEST(Unitclasseerros, sortsEachExceptionByItsBranch)
{
    const std::pair<std::function<void()>, Tratamento> casos[] = {
        {[] { throw EFolhaWarning("Evento de abono pecuniario so pode ser calculado em férias!"); }, Tratamento::Alerta},
        {[] { throw EFolhaError("x"); }, Tratamento::Erro},
        {[] { throw ECalculoCreateErrorOwnerInvalido("Erro criando calculo, owner inválido."); }, Tratamento::Erro},
        {[] { throw EGravacaoMovimentoLockError("Outro usuário está criando ou alterando este calculo!"); },
         Tratamento::Erro},
        {[] { throw EFolhaStop(); }, Tratamento::Parada},
    };
    for (const auto& [lanca, esperado] : casos)
        EXPECT_EQ(trata(lanca), esperado);
}

TEST(Unitclasseerros, keepsTheMessageText)
{
    try {
        throw ECalculoCreateErrorOwnerInvalido("Erro criando calculo, owner inválido.");
    } catch (const ECalculoCreateError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Erro criando calculo, owner inválido."));
        EXPECT_STREQ(e.what(), "Erro criando calculo, owner inválido.");
    }
}

}  // namespace
