#pragma once
// The sample month the report tests print: March 2010 of one company with two cost centres, three
// employees (Bruno dismissed on the 15th, Carla on leave from the 16th), a partner and a
// self-employed person without cost centre, and their advance, monthly and 13th-salary movement
// stored as the calculation stores it: one FP_MOVIMENTO per person and kind, its lines per cost
// centre with the three totals of each. Every figure a report may print is in the tables below.

#include "core/Currency.h"

#include <QDate>

#include <cstdint>
#include <map>

namespace vcl {
class Database;
}

namespace testsupport::exemplo {

constexpr vcl::Currency reais(int64_t centavos) { return vcl::Currency::fromRaw(centavos * 100); }
// A column the calculation leaves not set: stored as null.
constexpr vcl::Currency SemValor = reais(-100);

inline QDate referencia() { return QDate(2010, 3, 1); }

enum class Pessoa { Ana, Bruno, Carla, Socio, Autonomo };
enum class Centro { Nenhum, Producao, Administracao };

// Payment kinds (GE_HELP ids) of the sample.
constexpr int Adiantamento = 1089;
constexpr int Mensal = 1090;
constexpr int DecimoTerceiro = 1093;

// The payroll events, one per system event the sample configures. Classe: '1' earning,
// '2' deduction, '3' other.
struct Evento {
    int sistema;
    const char* codigo;
    const char* descricao;
    char classe;
};
inline constexpr Evento Eventos[] = {
    {50, "0001", "SALÁRIO", '1'},
    {200, "0002", "PRÓ-LABORE", '1'},
    {250, "0003", "REMUNERAÇÃO AUTÔNOMO", '1'},
    {600, "0010", "ADIANTAMENTO SALARIAL", '1'},
    {650, "0011", "DESCONTO ADIANTAMENTO", '2'},
    {3350, "0020", "13º SALÁRIO", '1'},
    {900, "0101", "INSS", '2'},
    {5400, "0102", "INSS SÓCIOS", '2'},
    {5450, "0103", "INSS AUTÔNOMOS", '2'},
    {3100, "0104", "INSS FÉRIAS", '2'},
    {5500, "0105", "INSS FÉRIAS SÓCIOS", '2'},
    {5550, "0106", "INSS FÉRIAS AUTÔNOMOS", '2'},
    {450, "0107", "INSS 13º SAL. MATERNIDADE", '2'},
    {3500, "0108", "INSS 13º SALÁRIO", '2'},
    {5700, "0109", "INSS 13º SALÁRIO SÓCIOS", '2'},
    {2100, "0110", "DEDUÇÃO DO INSS", '3'},
    {800, "0201", "IRRF", '2'},
    {5100, "0202", "IRRF ADIANTAMENTO", '2'},
    {5150, "0203", "IRRF ADIANT. SÓCIOS", '2'},
    {5200, "0204", "IRRF ADIANT. AUTÔNOMOS", '2'},
    {5300, "0205", "IRRF SÓCIOS", '2'},
    {5350, "0206", "IRRF AUTÔNOMOS", '2'},
    {3550, "0207", "IRRF 13º SALÁRIO", '2'},
    {5600, "0208", "IRRF FÉRIAS SÓCIOS", '2'},
    {5650, "0209", "IRRF FÉRIAS AUTÔNOMOS", '2'},
    {5750, "0210", "IRRF 13º SALÁRIO SÓCIOS", '2'},
    {750, "0301", "FGTS", '3'},
    {3600, "0302", "FGTS 13º SALÁRIO", '3'},
    {4500, "0901", "TOTAL DE PROVENTOS", '3'},
    {4550, "0902", "TOTAL DE DESCONTOS", '3'},
    {4750, "0903", "LÍQUIDO A RECEBER", '3'},
};

// One stored line: person, kind, cost centre, the line's event by its system event, REFERENCIA,
// VALOR and VALOR_BASE. Ana works 60 % in production and 40 % in administration; INSS and IRRF
// follow the 2010 tables (Ana's IRRF 119,56 on 2.670,00 shared 71,74 / 47,82).
struct Linha {
    Pessoa pessoa;
    int tipo;
    Centro centro;
    int sistema;
    vcl::Currency referencia;
    vcl::Currency valor;
    vcl::Currency base;
};
using P = Pessoa;
using C = Centro;
inline constexpr Linha Linhas[] = {
    // advance, paid on 20/03/2010: 40 % of the salary, no income tax
    {P::Ana, Adiantamento, C::Producao, 600, reais(4000), reais(72000), SemValor},
    {P::Ana, Adiantamento, C::Producao, 5100, reais(0), reais(0), reais(72000)},
    {P::Ana, Adiantamento, C::Producao, 4500, SemValor, reais(72000), SemValor},
    {P::Ana, Adiantamento, C::Producao, 4550, SemValor, reais(0), SemValor},
    {P::Ana, Adiantamento, C::Producao, 4750, SemValor, reais(72000), SemValor},
    {P::Ana, Adiantamento, C::Administracao, 600, reais(4000), reais(48000), SemValor},
    {P::Ana, Adiantamento, C::Administracao, 5100, reais(0), reais(0), reais(48000)},
    {P::Ana, Adiantamento, C::Administracao, 4500, SemValor, reais(48000), SemValor},
    {P::Ana, Adiantamento, C::Administracao, 4550, SemValor, reais(0), SemValor},
    {P::Ana, Adiantamento, C::Administracao, 4750, SemValor, reais(48000), SemValor},
    {P::Bruno, Adiantamento, C::Administracao, 600, reais(4000), reais(60000), SemValor},
    {P::Bruno, Adiantamento, C::Administracao, 5100, reais(0), reais(0), reais(60000)},
    {P::Bruno, Adiantamento, C::Administracao, 4500, SemValor, reais(60000), SemValor},
    {P::Bruno, Adiantamento, C::Administracao, 4550, SemValor, reais(0), SemValor},
    {P::Bruno, Adiantamento, C::Administracao, 4750, SemValor, reais(60000), SemValor},
    {P::Carla, Adiantamento, C::Producao, 600, reais(4000), reais(72000), SemValor},
    {P::Carla, Adiantamento, C::Producao, 5100, reais(0), reais(0), reais(72000)},
    {P::Carla, Adiantamento, C::Producao, 4500, SemValor, reais(72000), SemValor},
    {P::Carla, Adiantamento, C::Producao, 4550, SemValor, reais(0), SemValor},
    {P::Carla, Adiantamento, C::Producao, 4750, SemValor, reais(72000), SemValor},

    // monthly, paid on 05/04/2010
    {P::Ana, Mensal, C::Producao, 50, reais(3000), reais(180000), SemValor},
    {P::Ana, Mensal, C::Producao, 900, reais(1100), reais(19800), reais(180000)},
    {P::Ana, Mensal, C::Producao, 800, reais(1500), reais(7174), reais(160200)},
    {P::Ana, Mensal, C::Producao, 650, SemValor, reais(72000), SemValor},
    {P::Ana, Mensal, C::Producao, 750, reais(800), reais(14400), reais(180000)},
    {P::Ana, Mensal, C::Producao, 4500, SemValor, reais(180000), SemValor},
    {P::Ana, Mensal, C::Producao, 4550, SemValor, reais(98974), SemValor},
    {P::Ana, Mensal, C::Producao, 4750, SemValor, reais(81026), SemValor},
    {P::Ana, Mensal, C::Administracao, 50, reais(3000), reais(120000), SemValor},
    {P::Ana, Mensal, C::Administracao, 900, reais(1100), reais(13200), reais(120000)},
    {P::Ana, Mensal, C::Administracao, 800, reais(1500), reais(4782), reais(106800)},
    {P::Ana, Mensal, C::Administracao, 650, SemValor, reais(48000), SemValor},
    {P::Ana, Mensal, C::Administracao, 750, reais(800), reais(9600), reais(120000)},
    {P::Ana, Mensal, C::Administracao, 4500, SemValor, reais(120000), SemValor},
    {P::Ana, Mensal, C::Administracao, 4550, SemValor, reais(65982), SemValor},
    {P::Ana, Mensal, C::Administracao, 4750, SemValor, reais(54018), SemValor},
    // 15 days up to the dismissal
    {P::Bruno, Mensal, C::Administracao, 50, reais(1500), reais(75000), SemValor},
    {P::Bruno, Mensal, C::Administracao, 900, reais(800), reais(6000), reais(75000)},
    {P::Bruno, Mensal, C::Administracao, 800, reais(0), reais(0), reais(69000)},
    {P::Bruno, Mensal, C::Administracao, 650, SemValor, reais(60000), SemValor},
    {P::Bruno, Mensal, C::Administracao, 750, reais(800), reais(6000), reais(75000)},
    {P::Bruno, Mensal, C::Administracao, 4500, SemValor, reais(75000), SemValor},
    {P::Bruno, Mensal, C::Administracao, 4550, SemValor, reais(66000), SemValor},
    {P::Bruno, Mensal, C::Administracao, 4750, SemValor, reais(9000), SemValor},
    // 15 days up to the leave
    {P::Carla, Mensal, C::Producao, 50, reais(1500), reais(90000), SemValor},
    {P::Carla, Mensal, C::Producao, 900, reais(800), reais(7200), reais(90000)},
    {P::Carla, Mensal, C::Producao, 800, reais(0), reais(0), reais(82800)},
    {P::Carla, Mensal, C::Producao, 650, SemValor, reais(72000), SemValor},
    {P::Carla, Mensal, C::Producao, 750, reais(800), reais(7200), reais(90000)},
    {P::Carla, Mensal, C::Producao, 4500, SemValor, reais(90000), SemValor},
    {P::Carla, Mensal, C::Producao, 4550, SemValor, reais(79200), SemValor},
    {P::Carla, Mensal, C::Producao, 4750, SemValor, reais(10800), SemValor},
    {P::Socio, Mensal, C::Nenhum, 200, reais(3000), reais(300000), SemValor},
    {P::Socio, Mensal, C::Nenhum, 5400, reais(1100), reais(33000), reais(300000)},
    {P::Socio, Mensal, C::Nenhum, 5300, reais(1500), reais(11956), reais(267000)},
    {P::Socio, Mensal, C::Nenhum, 4500, SemValor, reais(300000), SemValor},
    {P::Socio, Mensal, C::Nenhum, 4550, SemValor, reais(44956), SemValor},
    {P::Socio, Mensal, C::Nenhum, 4750, SemValor, reais(255044), SemValor},
    {P::Autonomo, Mensal, C::Nenhum, 250, SemValor, reais(100000), SemValor},
    {P::Autonomo, Mensal, C::Nenhum, 5450, reais(1100), reais(11000), reais(100000)},
    {P::Autonomo, Mensal, C::Nenhum, 5350, reais(0), reais(0), reais(89000)},
    {P::Autonomo, Mensal, C::Nenhum, 4500, SemValor, reais(100000), SemValor},
    {P::Autonomo, Mensal, C::Nenhum, 4550, SemValor, reais(11000), SemValor},
    {P::Autonomo, Mensal, C::Nenhum, 4750, SemValor, reais(89000), SemValor},

    // 13th salary, paid on 31/03/2010: 3/12 of Ana's salary
    {P::Ana, DecimoTerceiro, C::Producao, 3350, reais(300), reais(45000), SemValor},
    {P::Ana, DecimoTerceiro, C::Producao, 3500, reais(800), reais(3600), reais(45000)},
    {P::Ana, DecimoTerceiro, C::Producao, 3550, reais(0), reais(0), reais(41400)},
    {P::Ana, DecimoTerceiro, C::Producao, 3600, reais(800), reais(3600), reais(45000)},
    {P::Ana, DecimoTerceiro, C::Producao, 4500, SemValor, reais(45000), SemValor},
    {P::Ana, DecimoTerceiro, C::Producao, 4550, SemValor, reais(3600), SemValor},
    {P::Ana, DecimoTerceiro, C::Producao, 4750, SemValor, reais(41400), SemValor},
    {P::Ana, DecimoTerceiro, C::Administracao, 3350, reais(300), reais(30000), SemValor},
    {P::Ana, DecimoTerceiro, C::Administracao, 3500, reais(800), reais(2400), reais(30000)},
    {P::Ana, DecimoTerceiro, C::Administracao, 3550, reais(0), reais(0), reais(27600)},
    {P::Ana, DecimoTerceiro, C::Administracao, 3600, reais(800), reais(2400), reais(30000)},
    {P::Ana, DecimoTerceiro, C::Administracao, 4500, SemValor, reais(30000), SemValor},
    {P::Ana, DecimoTerceiro, C::Administracao, 4550, SemValor, reais(2400), SemValor},
    {P::Ana, DecimoTerceiro, C::Administracao, 4750, SemValor, reais(27600), SemValor},
};

// The sum of VALOR of the lines of a kind and system event (in one cost centre, or in all).
constexpr vcl::Currency soma(int tipo, int sistema)
{
    vcl::Currency s;
    for (const Linha& l : Linhas)
        if (l.tipo == tipo && l.sistema == sistema)
            s = s + l.valor;
    return s;
}
constexpr vcl::Currency soma(int tipo, int sistema, Centro centro)
{
    vcl::Currency s;
    for (const Linha& l : Linhas)
        if (l.tipo == tipo && l.sistema == sistema && l.centro == centro)
            s = s + l.valor;
    return s;
}

// What the sample wrote: the ids by which tests find its rows.
struct Ids {
    qint64 empresa = -1;
    std::map<Centro, qint64> centros;       // Nenhum is absent
    std::map<Pessoa, qint64> pessoas;       // FP_FUNCIONARIO_SADE ids
    std::map<int, qint64> eventos;          // by system event
    std::map<std::pair<Pessoa, int>, qint64> movimentos;  // FP_MOVIMENTO ids by person and kind
};

}  // namespace testsupport::exemplo

namespace testsupport {

// Writes the sample month into the database: company "0001" "EMPRESA EXEMPLO LTDA", cost centres
// 0010000001 "PRODUÇÃO" and 0020000001 "ADMINISTRAÇÃO", the persons 00001 Ana, 00002 Bruno,
// 00003 Carla (employees), 00004 the partner and 00005 the self-employed person, their salary
// lines, Carla's leave, the events of the system events and the movement of exemplo::Linhas.
exemplo::Ids insereMovimentoExemplo(vcl::Database& db);

// One more stored line on the sample (a system event it does not configure gets an event coded
// by its number; a person's kind of another month gets its movement): what a test adds for the
// figures it states. The line's movement is found in, or added to, ids.
void insereLinhaExemplo(vcl::Database& db, exemplo::Ids& ids, const exemplo::Linha& linha,
                        QDate referencia = exemplo::referencia());

}  // namespace testsupport
