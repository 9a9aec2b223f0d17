#pragma once
// What a person's stored payments already paid: the one place every calculation kind reads before
// paying or withholding again (the 13th by instalment with what each withheld, the vacations' share
// of it and the days they paid, the advances, the rounding and negative balance carried).

#include "calculo/UnitDatas.h"
#include "calculo/UnitTiposCalculo.h"
#include "core/Currency.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

class TCalculo;
class TCalculoCache;
class TEvento;
class TEventosDeDependencia;
struct TPeriodoDoSalario;

// The rounding events, which the difference leaves to the total's own rounding and which pay no
// part of the 13th salary.
bool EhArredondamento(const TEvento* Evento);

// One stored payment the ledger names: its kind, month and what it is.
struct TPagamentoFeito {
    int64_t IDMovimento = -1;
    int Mes = 0;  // 1 to 12
    bool Ferias = false;  // a vacation, else the 13th's run (or a termination)
    TDateTime Inicio;     // the vacation's first day of enjoyment
    TDateTime Fim;        // and its last
    TDateTime Pagamento;  // the payment date
    vcl::Currency Valor;  // what it paid of the thing asked
};

// The 13th salary of one year, as the stored payments paid it.
struct TPagoDo13 {
    // the first instalment (3250): the earliest month holding one, what that month paid of it, and
    // every payment that paid one
    int MesPrimeiraParcela = 0;  // 1 to 12, 0 when none
    vcl::Currency PrimeiraParcela;
    std::vector<TPagamentoFeito> PrimeirasParcelas;
    // the earliest month of a second instalment (3350) or a termination's 13th (3950)
    int MesSegundaParcela = 0;
    // the second instalments and the 13th's complements: what they paid of the 13th (their
    // earnings less the first instalment they took back), what they withheld on it and the INSS
    // base they declared; the months they were paid in ("MM/yyyy")
    vcl::Currency SegundaParcela;
    vcl::Currency INSS;
    vcl::Currency BaseINSS;
    vcl::Currency IRRF;
    vcl::Currency Pensao;
    QStringList MesesDaSegunda;

    // The vacation among the payments of the first instalment other than the movement given, or
    // nullptr.
    const TPagamentoFeito* FeriasDaPrimeiraParcela(int64_t Exceto) const;
    // Whether the stored movement (an id, not -1) paid a first instalment.
    bool PagaPor(int64_t Movimento) const;
    // Whether a payment other than the movement given paid the first instalment.
    bool PrimeiraParcelaPagaPorOutro(int64_t Exceto) const;
};

// One stored payment of a month and what it carries to the payrolls after it.
struct TPagoNoCalculo {
    TCalculo* Calculo = nullptr;
    vcl::Currency Adiantamento;      // an advance's earnings (its rounding and list 6400 left out)
    vcl::Currency Arredondamento;    // the rounding it paid (2300), taken back by the next payroll
    vcl::Currency SaldoNegativo;     // the negative balance it carried (2400)
    vcl::Currency Arredondamento13;  // the 13th's rounding (6100) and negative balance (6200)
    vcl::Currency SaldoNegativo13;
    bool SegundaParcela13 = false;  // a 13th's run holding the second instalment (3350)
};

// What the stored payments of one month paid.
struct TPagoNoMes {
    std::vector<TPagoNoCalculo> Pagamentos;  // in the order the month lists them
    vcl::Currency Adiantamento;              // what the month's advances paid
    std::vector<TCalculo*> Ferias;           // the vacations stored in the month: the days they paid
};

// What the month's payments of a period (a weekly or fortnightly payroll and their complements) put
// into the base of a tax and withheld by it, in one cost centre.
struct TPagoNoPeriodo {
    vcl::Currency Base;    // the composition's sum, by its signs
    vcl::Currency Renda;   // the same without the income tax's legal deductions
    vcl::Currency Retido;  // what the tax itself took there
    TPagoNoPeriodo& operator+=(const TPagoNoPeriodo& Outro);
};

// What the person's other engagements of the office (in any company), of any kind, declared to the
// INSS on a competence's remuneration (a month's, or a year's 13th salary), as their stored
// payments of it hold it: the bases their INSS events declared, the brackets of the one ceiling
// those engagements already took.
struct TINSSDosOutrosVinculos {
    vcl::Currency Base;
    QStringList Vinculos;  // "0002 - ANA SOUZA" of each engagement that paid in the competence
};

// The ledger of the person's stored payments, built over the employee's cache of stored
// calculations, each year summed once; what each payment paid of the 13th is what the papers read
// of it (PAGAMENTOS_PESSOA), one statement a year.
class TPagamentosFeitos {
public:
    explicit TPagamentosFeitos(TCalculoCache* Cache) : m_cache(Cache) {}

    // The 13th of the year, from the month of the admission (nothing is read before it).
    const TPagoDo13& Decimo(int Ano, const QDate& Admissao);
    // The stored payments of the month (any day of it), as the employee's cache lists them.
    const TPagoNoMes& Mes(const TDateTime& Mes);
    // The engagement's own stored payment of the kind, sequence and reference date, or nullptr.
    const TCalculo* Pagamento(TTipoPagamento Tipo, int Sequencia, const TDateTime& Referencia);
    // The base of the event the stored payments of the months of the year up to the given one
    // (1 to 12) declared, a termination's left out: what they deposited or withheld on.
    vcl::Currency BaseNoAno(int Ano, int AteMes, int64_t Evento);
    // What the monthly payrolls of the month before paid in the month (any day of it) of the event:
    // its value, or with Base its base (the income tax a cash-basis advance counts as withheld).
    vcl::Currency DoMesAnteriorPagoNoMes(const TDateTime& Mes, int64_t Evento, bool Base);
    // What the month's payments of the period put into the base of the tax event IDImposto (whose
    // definition's composition is given) and withheld by it, by cost centre id.
    std::map<int64_t, TPagoNoPeriodo> PagoNosPeriodos(const TDateTime& Mes, const TPeriodoDoSalario& Periodo,
                                                      const TEventosDeDependencia& Composicao, int64_t IDImposto);
    // The bases the person's other engagements declared to the INSS in the month (any day of it),
    // on the lines of every kind's INSS event (an employee's, a partner's, a self-employed
    // person's, and their vacation's); of the 13th (Decimo), in the 13th's payrolls and the
    // terminations of the month's year: one statement a competence, only for a person the registry
    // holds with another engagement (same person by the registry's rule), through the run's own
    // store when it has one, so that an engagement stored earlier in the same run counts.
    const TINSSDosOutrosVinculos& INSSDosOutrosVinculos(const TDateTime& Mes, bool Decimo);

private:
    struct TParcelas {
        vcl::Currency Primeira;  // what the payment paid of the first instalment
        vcl::Currency Segunda;   // and of the rest of the 13th, less what it took back
    };
    std::map<int64_t, TParcelas> PagoDo13PorMovimento(int Ano);

    TCalculoCache* m_cache;
    std::map<int, TPagoDo13> m_decimos;
    std::map<QDate, TPagoNoMes> m_meses;  // by the month's first day
    std::map<std::pair<QDate, bool>, TINSSDosOutrosVinculos> m_outrosVinculos;  // by the competence's first day, of the 13th
};

// "dd/MM/yyyy a dd/MM/yyyy, paga em dd/MM/yyyy": a vacation as the clerk finds it on its screen.
QString TextoDaFerias(const TPagamentoFeito& Ferias);
