#include "helpers/UnitHoras.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int64_t Escala = vcl::Currency::Scale;  // ten-thousandths

// Splits a non-negative amount into whole hours and the ten-thousandths after them.
void separa(int64_t bruto, int64_t& horas, int64_t& fracao)
{
    horas = bruto / Escala;
    fracao = bruto % Escala;
}

int64_t divideParaPar(int64_t numerador, int64_t denominador)
{
    int64_t q = numerador / denominador;
    const int64_t r = numerador % denominador;
    if (2 * r > denominador || (2 * r == denominador && (q % 2) != 0))
        ++q;
    return q;
}

}  // namespace

vcl::Currency Dec2Min(vcl::Currency Horas)
{
    const bool negativo = Horas.raw() < 0;
    int64_t horas = 0, fracao = 0;
    separa(std::llabs(Horas.raw()), horas, fracao);
    // fracao / Escala of an hour is fracao * 60 / Escala minutes, to the nearest minute
    int64_t minutos = (fracao * 60 + Escala / 2) / Escala;
    if (minutos >= 60) {
        ++horas;
        minutos -= 60;
    }
    const int64_t bruto = horas * Escala + minutos * (Escala / 100);
    return vcl::Currency::fromRaw(negativo ? -bruto : bruto);
}

vcl::Currency Min2Dec(vcl::Currency HorasMinutos)
{
    const bool negativo = HorasMinutos.raw() < 0;
    int64_t horas = 0, fracao = 0;
    separa(std::llabs(HorasMinutos.raw()), horas, fracao);
    // fracao / 100 minutes are fracao / 100 / 60 of an hour: fracao * 100 / 60 ten-thousandths
    const int64_t bruto = horas * Escala + divideParaPar(fracao * 100, 60);
    return vcl::Currency::fromRaw(negativo ? -bruto : bruto);
}

bool HoraComMinutosValida(vcl::Currency HorasMinutos)
{
    return std::llabs(HorasMinutos.raw()) % Escala <= 59 * (Escala / 100);
}
