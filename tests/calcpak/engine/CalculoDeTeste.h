/*
 * Builds a payment, an employee and a calculation in memory, with a null run in the payment, so a
 * test can fill in events without loading them. UmCalculo links the three by raw pointers when it
 * is constructed. A test then passes a Definicao to evento(), which builds the event and files it
 * under a cost centre found or created by centroCusto().
 */
#pragma once
// A small calculation for the event's tests: one employee of a monthly payment, cost centres added
// by id, and events given their definition and joined to a cost centre as the loading does.

#include "engine/UnitCalculo.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFuncionario.h"

#include <gtest/gtest.h>

#include <memory>

namespace testecalculo {

// The text must be a number that parses, because the result is dereferenced unchecked.
inline vcl::Currency c(const char* texto)
{
    return *vcl::Currency::parse(QString::fromUtf8(texto));
}

struct CalculoDeTeste : TCalculo {
    using TCalculo::TCalculo;
};

// The definition of an event of the test, copied into each cost centre that takes it.
struct Definicao {
    int64_t id = 10;
    TTiposEventos tipo = teValor;
    TTiposIndicesEventos tipoIndice = tidEvIndice;
    double indice = 1;
    double numerador = 0;
    double denominador = 0;
    bool proporcional = false;
    vcl::Currency limite = NaoDefinidoCurrency;
    double multiplicador = 1;
    TDistribuicaoCentroCusto distribuicao = dccBaseDoCentroCusto;
    // This pointer and the next go to the event's setters as they are; nothing here allocates or
    // frees them.
    TEventosDeDependencia* dependencias = nullptr;
    TEventoFaixas* faixas = nullptr;
};

class UmCalculo {
public:
    // Payment falls 35 days after the reference, so 1 January 2024 is paid on 5 February.
    explicit UmCalculo(const TDateTime& referencia = TDateTime(2024, 1, 1))
        : pagamento(nullptr, tpMensal, referencia, referencia.addDays(35), 1, tplNenhum, NaoDefinido, MinDateTime,
                    MinDateTime),
          funcionario(&pagamento, 7),
          calculo(std::make_unique<CalculoDeTeste>(&funcionario, referencia, 1, referencia.addDays(35), MinDateTime,
                                                   nullptr, nullptr, nullptr, nullptr, false))
    {
        calculo->SetTipo(tpMensal);
        // 30 days worked out of 30 make a full month.
        calculo->DiasNoMes = 30;
        calculo->DiasTrabalhados = vcl::Currency::fromInt(30);
        // 44 hours over 5 weeks give 220 hours a month.
        funcionario.JORNADA_SEMANAL = vcl::Currency::fromInt(44);
        funcionario.QUANTIDADE_SEMANAS = vcl::Currency::fromInt(5);
    }

    TCentroCusto* centroCusto(int64_t id)
    {
        // A negative index means no centre has this id yet; otherwise the existing one is reused,
        // so repeated calls share it.
        const int i = calculo->FindObjectbyParameter({qint64(id)});
        if (i >= 0)
            return calculo->GetItems(i);
        auto* cc = new TCentroCusto(calculo.get(), id);
        calculo->Add(cc);
        return cc;
    }

    TEvento* evento(const Definicao& d, int64_t idcc = 1)
    {
        auto* e = new TEvento();
        e->SetID(d.id);
        // The id is zero-padded to four digits: 10 becomes 0010.
        e->SetCodigo(QStringLiteral("%1").arg(d.id, 4, 10, QLatin1Char('0')));
        e->SetDescricao(QStringLiteral("EVENTO DE TESTE"));
        e->SetTipo(d.tipo);
        e->SetTipoIndice(d.tipoIndice);
        e->SetIndice(d.indice);
        e->SetNumerador(d.numerador);
        e->SetDenominador(d.denominador);
        e->SetProporcional(d.proporcional);
        e->SetValorLimite(d.limite);
        e->SetMultiplicador(d.multiplicador);
        e->SetDistribuicaoCentroCusto(d.distribuicao);
        e->SetEventosDeDependencia(d.dependencias);
        e->SetEventoFaixas(d.faixas);
        TCentroCusto* cc = centroCusto(idcc);
        // A refused event fails the test but does not stop it.
        EXPECT_GE(cc->Add(e), 0);
        e->SetOwner(cc);
        return e;
    }

    // Keep this order: each member takes the address of the one before it, and destruction runs in
    // reverse.
    TPagamento pagamento;
    TFuncionario funcionario;
    std::unique_ptr<CalculoDeTeste> calculo;
};

}  // namespace testecalculo
