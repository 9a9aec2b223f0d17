#pragma once
// What the union contributions listing and the yearly income statement print, added to the
// sample month (MovimentoExemplo.h). Every figure a test states is in the tables below.

#include "support/MovimentoExemplo.h"

namespace testsupport::exemplo {

// Two employees' unions: Ana's through her salary record, Bruno's through the registry only,
// Carla's second union through her salary record; the partner and the self-employed have none.
// Two event groups: "CONTRIBUIÇÃO SINDICAL" (event 0401) and "MENSALIDADE SINDICAL" (0402).
struct Sindical {
    Pessoa pessoa;
    int grupo;  // 1 or 2
    Centro centro;
    vcl::Currency valor;
};
inline constexpr Sindical Contribuicoes[] = {
    // Ana in both cost centres, as her salary is shared
    {Pessoa::Ana, 1, Centro::Producao, reais(1800)},
    {Pessoa::Ana, 1, Centro::Administracao, reais(1200)},
    {Pessoa::Ana, 2, Centro::Producao, reais(1000)},
    {Pessoa::Bruno, 1, Centro::Administracao, reais(750)},
    {Pessoa::Carla, 1, Centro::Producao, reais(900)},
};

struct IdsSindicais {
    qint64 sindicatoComercio = -1;   // "001" SIND. EMPREGADOS NO COMERCIO: Ana, Bruno
    qint64 sindicatoIndustria = -1;  // "002" SIND. TRABALHADORES NA INDUSTRIA: Carla
    qint64 sindicatoPatronal = -1;   // "001" of the employers, never listed
    qint64 grupoContribuicao = -1;   // "00001"
    qint64 grupoMensalidade = -1;    // "00002"
};

// The income-statement layout "01" over the sample's events, a vacation of Ana paid in July 2010
// and a December 2010 payroll of hers paid in January 2011.
//   group 03 line 01: salary, pro-labore, self-employed pay and vacation; line 02: the three
//   INSS events; line 05: the three income-tax events;
//   group 05 line 01: the 13th salary;
//   group 06 line 01: a text, no event.
constexpr vcl::Currency FeriasAna = reais(100000);
constexpr vcl::Currency DezembroAna = reais(300000);

}  // namespace testsupport::exemplo

namespace testsupport {

exemplo::IdsSindicais insereSindicaisExemplo(vcl::Database& db, const exemplo::Ids& ids);
// The layout, Ana's vacation and December and the company's responsible person "MARIA RESPONSÁVEL".
void insereInformeExemplo(vcl::Database& db, const exemplo::Ids& ids);

}  // namespace testsupport
