#pragma once
// The system events that the calculation kinds add: the classes of the system-event factory for
// the salary (50), vacation pay (2500 and its kinds), cash bonus (2550, 2551), the 13th salary,
// the termination's vacation and 13th salary, and income tax (800). Each system number is given
// to its instance by the factory; a class here only replaces what its number computes otherwise.

#include "engine/UnitEvento.h"

#include "calculo/UnitArredondamento.h"

#include <cstdint>
#include <optional>
#include <vector>

class TEventoFaixa;

// An event that takes no composition: no dependencies, a base of 0.
class TEventoSemBase : public TEvento {
public:
    void AssociaDependencia() override {}
    void CalculaValorBaseEvento() override;
};

// 50: the monthly salary, by the calculation's salary type, from the salary and the reference
// alone (no composition, base 0); parent of the vacation-pay and cash-bonus events. A salary type
// with no monthly rule (none, hourly, task, other, teacher) gives 0 and an alert.
class TEventoSalarioMensalista : public TEventoSemBase {
public:
    void CalculaValorEvento() override;
    // In a calculation that computes it, days or hours as the salary type and the company's
    // monthly mode say.
    void SetOwner(TEventos* Owner) override;
    // The salary for that many days: kind, reference and value.
    virtual void CalculoInterno(vcl::Currency Dias);
};

// 2500: vacation pay; 2501, 2600 and 3900 follow its rules. The pay of the vacation days by the
// salary type, and its share in each calendar month the enjoyment touches (month 0 the month it
// starts in), which the vacation's monthly split takes.
class TEventoFerias : public TEventoSalarioMensalista {
public:
    // A value set from outside is spread over the months by calendar days.
    void SetValor(vcl::Currency Valor) override;
    // The vacation pay's own kind rule: none in a calculation without a kind or of a retroactive
    // difference.
    void SetOwner(TEventos* Owner) override;
    // Reference, value and the months' shares; inside a termination no shares. A salary type with
    // no rule keeps a value set from outside, else gives 0 and an alert.
    void CalculoInterno(vcl::Currency Dias) override;
    // The pay before its rounding to cents, where the salary type's rule worked it out; else the
    // value: what a difference of two vacations rounds once.
    TValorExato ValorExato() const override
    {
        return m_exato && m_exato->Arredonda(2) == m_valor ? *m_exato : TValorExato(m_valor);
    }

    int QuantidadeMeses = 0;  // 0 until a split is made
    std::vector<vcl::Currency> MesesReferencia;
    std::vector<vcl::Currency> MesesValor;
    std::vector<TDateTime> MesesInicio;
    std::vector<TDateTime> MesesFim;

protected:
    void LimpaMeses();
    // The value over the months in proportion to their shares of the reference: shares by the
    // enjoyment's days in cents, or the calendar days themselves; the last month takes the rest.
    void DivideValor(bool DiasCorridos);

    std::optional<TValorExato> m_exato;
};

// 2600: the days of vacation paid in double (CLT art. 137): the double of their remuneration, the
// salary and the averages the vacation takes for those days (art. 142 pars. 5 and 6), rounded once.
class TEventoFeriasEmDobro : public TEventoFerias {
public:
    void CalculoInterno(vcl::Currency Dias) override;
};

class TEventoRecesso30Dias : public TEventoFerias {};            // 2501
class TEventoFeriasEmDobroNaRescisao : public TEventoFerias {};  // 3900

// 2550 and 2551: the cash bonus, only on a vacation calculation (EFolhaWarning "Evento de abono
// pecuniario so pode ser calculado em férias!" elsewhere).
class TEventoAbonoPecuniario : public TEventoSalarioMensalista {
public:
    void CalculaValorEvento() override;
};

// The salary events have no base (0). Without a salary, 1950 and 1955 give 0 and the alert
// "Funcionário sem salário definido.".

// 1950 and 1955: a salary of the calculation.
class TEventoSalarioDoCalculo : public TEvento {
public:
    void CalculaValorBaseEvento() override;
};

// 1950: the contract salary by the salary type: reference, value and the amount a month comes to
// for the compositions.
class TEventoSalarioContratual : public TEventoSalarioDoCalculo {
public:
    void CalculaValorEvento() override;
};

// 1955: the variable salary.
class TEventoSalarioVariavel : public TEventoSalarioDoCalculo {
public:
    void CalculaValorEvento() override;
};

// 100 and 150: hours of an hourly worker at the hour rate (the salary); no dependencies, no base.
// A reference given to the event is taken as it is.
class TEventoHorasHoristas : public TEventoSemBase {
public:
    void CalculaValorEvento() override;

protected:
    // The hours when none were given, from the day's hours (the monthly workload over 30), exact.
    virtual TValorExato Horas(const TCalculo& Calculo, const TValorExato& HorasDoDia) = 0;

private:
    // The exact hours of the last valuation, while the reference is still theirs.
    TValorExato m_horas = 0;
    bool m_horasProprias = false;
};

// 100: the hours of the cost centre's days, less the Sundays and holidays when system parameter
// 40 is "1"; the value also enters the compositions.
class TEventoSalarioHoristas : public TEventoHorasHoristas {
public:
    void CalculaValorEvento() override;

protected:
    TValorExato Horas(const TCalculo& Calculo, const TValorExato& HorasDoDia) override;
};

// 150: the weekly rest pay, the hours of the Sundays and holidays of the days worked.
class TEventoDSRHoristas : public TEventoHorasHoristas {
protected:
    TValorExato Horas(const TCalculo& Calculo, const TValorExato& HorasDoDia) override;
};

// The basic remuneration of 200, 250, 300 and 350: computed in the monthly, weekly and fortnightly
// kinds and their complements, by days or hours as the company pays the month; kept as given in
// the other kinds.
class TEventoSalarioBasico : public TEventoSemBase {
public:
    void CalculaValorEvento() override;
    // In a kind that computes it, days or hours as the company pays the month.
    void SetOwner(TEventos* Owner) override;
};

class TEventoProLabore : public TEventoSalarioBasico {};               // 200
class TEventoRemuneracaoAutonomos : public TEventoSalarioBasico {};    // 250
class TEventoSalarioEmpregDomestica : public TEventoSalarioBasico {};  // 300
class TEventoRemuneracaoEstagiario : public TEventoSalarioBasico {};   // 350

// 2150: the income-tax deduction per dependant, the amount per dependant of its table times the
// dependants, shared equally over the cost centres (in an advance of a cash-regime company, less
// what last month's payroll paid this month already deducted).
class TEventoDeducaoDependente : public TEvento {
public:
    void CalculaValorEvento() override;
    // The deduction in force when the income is paid, from a table that must be there.
    TRegraTabela RegraTabela() const override { return rtImposto; }
    TDateTime DataTabela() const override;
};

class TEventoDeducaoDependente13Sal : public TEventoDeducaoDependente {};  // 2200

// 3350: the 13th salary, twelfths of the monthly remuneration for the months of right of a
// 13th-salary calculation, for 12 months in any other. A value given stays; a salary type without
// a monthly remuneration (task, other) pays 0 with an alert.
class TEvento13Salario : public TEvento {
public:
    // Evaluates once, by the rule of its number; a failure leaves it to be evaluated again.
    void CalculaValorEvento() override;
    // A value, never days or hours.
    void SetOwner(TEventos* Owner) override;
    // The reference, the value for that many months, and the monthly remuneration it took.
    TValorExato CalculoInterno(vcl::Currency Meses);

protected:
    virtual void Regra(TCalculo& Calculo);
};

// 3250: the first instalment, half the months of right (6 months outside a 13th salary).
class TEvento1Parc13Vencimento : public TEvento13Salario {
protected:
    void Regra(TCalculo& Calculo) override;
};

// 4800: the 13th salary of the months of leave paid by the social security, half of them in the
// first instalment. Only a 13th salary knows those months: elsewhere 0 and an alert.
class TEventoAfastamentoPagoPeloINSS13 : public TEvento13Salario {
protected:
    void Regra(TCalculo& Calculo) override;
};

// 800: income tax withheld on the whole calculation, from the value table in force on the payment
// date (the tax is due when the income is paid), none of the minimum withholding or less; stored
// with the movement even at 0; its reference is constant. The first instance evaluated writes every
// cost centre's share. In a monthly payroll of a cash-regime company the advance (650) already
// taxed leaves the base. From May 2023 the tax is the lower of the tax on the base with the legal
// deductions (social security, dependants, alimony) and the tax on the income less the simplified
// monthly discount (system parameter 75) in their place; the base shown is the one used. From 2026
// the tax found is lowered by the monthly reduction of Lei 15.270/2025, read from the value table of
// the event of system event 820 on the gross taxable income; the minimum applies to what is left,
// the reference keeping the rate of the base when the reduction took part of the tax.
class TEventoIRRF : public TEvento {
public:
    TEventoIRRF();
    // A self-employed worker's base is the part P_IRRF_AUTONOMO of the composition.
    void CalculaValorBaseEvento() override;
    void CalculaValorEvento() override;
    TRegraTabela RegraTabela() const override { return rtImposto; }
    // The payment date (the reference date when the calculation has none).
    TDateTime DataTabela() const override;
    // A tax of the minimum withholding (parameter 70) or less is not withheld; income taxed
    // exclusively at source withholds any amount.
    virtual bool DispensaAteOMinimo() const { return true; }
    // The simplified monthly discount may replace the legal deductions.
    virtual bool AceitaDescontoSimplificado() const { return true; }
    // The monthly reduction lowers the tax found.
    virtual bool AceitaReducaoMensal() const { return true; }

    // Virtual operations added, in slot order.
    // System parameter 70 for the company at the reference date, kept in the event (0 with an
    // alert when it has no value).
    virtual vcl::Currency ValorMinimoRetencao();
    // The event of system event 2150; ECalculoFaltaEventoSistema when none is associated.
    virtual int64_t GetIdDeducaoDependente();
    // The sum of this event's bases over the cost centres, and of the deduction event's values.
    virtual void GetValorBaseIReDeducao(vcl::Currency& Base, vcl::Currency& Deducao, int64_t IDDeducao);
    // Shares the value over the cost centres that hold the event, by their positive bases.
    virtual void RateiaValorPelosCC(vcl::Currency TotalBase);

    vcl::Currency ValorMinimo;
    // The base this instance shows is the income less the simplified discount: the next
    // evaluation composes it again.
    bool BaseDoDesconto = false;
    // This instance's share of the monthly reduction the tax took, and the gross income it was
    // found on: what the reduction event of the cost centre shows.
    vcl::Currency Reducao;
    vcl::Currency RendaDaReducao;

    // What an alimony on the net pay needs of the tax it lowers: the tax with the alimonies
    // Pensoes (their values left out of the base) adding up to an amount.
    struct TSemPensoes {
        TValorExato Base = 0;      // the composed base without them
        TValorExato Fator = 1;     // the taxed part of it (a self-employed worker's)
        vcl::Currency Adiantamento;  // what the cash regime's advance took from the base
        std::optional<vcl::Currency> Simplificado;  // the tax by the simplified discount
        vcl::Currency Reducao;     // the monthly reduction of the gross income (no alimony in it)
        vcl::Currency Minimo;      // a tax of this or less is not withheld
        const TEventoFaixa* Tabela = nullptr;
    };
    TSemPensoes SemPensoes(TCalculo& Calculo, const std::vector<int64_t>& Pensoes);
    // The exact tax when those alimonies add up to Pensao, continuous over the brackets (an amount
    // between two brackets takes the upper one's rule); the minimum is not applied.
    static TValorExato ImpostoComPensao(const TSemPensoes& Sem, const TValorExato& Pensao);

protected:
    // in the month's closing of a salary paid by a period, the month's periodic payments' base
    vcl::Currency BaseDeFora() override;

    // The tax by the simplified discount when it is lower than Valor: the taxed base, with the
    // income of each instance (Rendimentos, in the order of PartesDoImposto); nothing before the
    // discount's first date. Adiantamento is what leaves the base in the cash regime.
    bool DescontoSimplificado(TCalculo& Calculo, vcl::Currency Adiantamento, vcl::Currency& Valor,
                              vcl::Currency& Base, std::vector<vcl::Currency>& Rendimentos);
    // The gross taxable income: each instance's composition without the legal deductions (a
    // self-employed worker's taxed part), in the order of the cost centres, and their sum.
    vcl::Currency RendaBruta(TCalculo& Calculo, std::vector<vcl::Currency>& Rendimentos);
    // The monthly reduction of that income at the payment date, before it is limited to the tax:
    // 0 without the reduction's table or above its last bracket.
    vcl::Currency ReducaoMensal(TCalculo& Calculo, vcl::Currency Renda) const;
    // Each instance its share of the reduction the tax took, by its income (Rendas, in the order
    // of the cost centres), the last the rest: what the reduction event shows.
    void RateiaReducao(TCalculo& Calculo, vcl::Currency Reducao, const std::vector<vcl::Currency>& Rendas);

private:
    // In a monthly payroll of a cash-regime company, the advance (650) already taxed when paid.
    vcl::Currency AdiantamentoPago(TCalculo& Calculo) const;
    // Whether the base deducts an alimony of the 13th salary (list 1750).
    bool DeduzPensao13(const TCalculo& Calculo) const;
};

// The legal deductions of the monthly income tax's base (Lei 9.250/95 art. 4): the social security
// contributions, the dependants' deduction and alimony, entering it with a minus sign (a system
// number and its sign in the composition). The simplified discount takes their place.
bool DeducaoLegalDoIRRF(int64_t Sistema, int Sinal);

// 820: the monthly reduction of the income tax (Lei 15.270/2025), shown apart so that the payslip
// says why the tax is lower or zero: in each cost centre, the reductions the income taxes of the
// calculation took there, on the gross income shown as its base. It neither pays nor deducts.
class TEventoReducaoIRRF : public TEvento {
public:
    void CalculaValorEvento() override;
};

// 5100: income tax on the advance. In a cash-regime company last month's payroll paid in this
// month counts: its base joins the advance's and its tax is taken off; the dependants' deduction
// it used is already off the advance's deduction event. As every monthly tax, an advance alone in
// its month takes the simplified discount where it taxes less, and the monthly reduction lowers the
// tax on the month's gross income paid.
class TEventoIRRFSAdto : public TEventoIRRF {
public:
    void CalculaValorEvento() override;
};

// 600: the advance, the employee's advance percentage of the salary over a month and of the
// earnings nobody launched (which it takes over, leaving them at 0), rounded up to the unit or the
// ten when the company asks. No percentage: 0.
class TEventoAdiantamentoVencimento : public TEvento {
public:
    void CalculaValorEvento() override;
};

// 1000: the family allowance, the amount per dependant of the bracket of the month's remuneration
// (proportional in the month of admission) times the dependants, shared equally over the cost
// centres. ECalculoFaltaEventoSistema when the contract salary (1950) is not configured.
class TEventoSalarioFamilia : public TEvento {
public:
    void CalculaValorEvento() override;
};

// 750: the FGTS deposit on its base; a fixed-term worker (SEFIP category "04") or an apprentice
// ("07") at the rate of system parameter 10 or 20. The reference shows the rate as a percentage. In
// the month's closing of a salary paid by a period the base is the month's, less what was deposited.
class TEventoFGTS : public TEvento {
public:
    void CalculaValorEvento() override;

protected:
    vcl::Currency BaseDeFora() override;
};

// 3600. In a termination the base is the year's whole 13th less what the year's stored payments
// already deposited on (a vacation's first instalment, the month that showed it, the 13th's runs):
// each part of the 13th is deposited on once (Lei 8.036/90 art. 15).
class TEventoFGTS13Salario : public TEventoFGTS {
protected:
    vcl::Currency BaseDeFora() override;
};

// The contribution events of the social security: the reference (a rate) is the same in every
// cost centre, and the base of a partner or self-employed worker is the part PERC_BASE of the
// composition.
class TEventoContribuicaoINSS : public TEvento {
public:
    TEventoContribuicaoINSS();
    void CalculaValorBaseEvento() override;
    // The table in force at the competence must hold the base; beyond its last end the
    // contribution is that of the ceiling.
    TRegraTabela RegraTabela() const override { return rtContribuicao; }

protected:
    // in the month's closing of a salary paid by a period, the month's periodic payments' base
    vcl::Currency BaseDeFora() override;
};

// 900: the employee's INSS on the whole calculation (with the vacation pay's INSS of the month,
// already withheld), shared over the cost centres by their bases; the first instance evaluated
// writes every cost centre's. ECalculoFaltaEventoSistema when the vacation INSS of the person's
// kind (3100, 5500, 5550) is not configured.
class TEventoINSS : public TEventoContribuicaoINSS {
public:
    void CalculaValorEvento() override;
};

class TEventoINSS13Salario : public TEventoINSS {};  // 3500
class TEventoINSSSocios : public TEventoINSS {};     // 5400
class TEventoINSSAutonomos : public TEventoINSS {};  // 5450

// 3100: the INSS on vacation pay, on its own base, shared the same way.
class TEventoINSSFerias : public TEventoContribuicaoINSS {
public:
    void CalculaValorEvento() override;
};

class TEventoINSSFeriasSocios : public TEventoINSSFerias {};     // 5500
class TEventoINSSFeriasAutonomos : public TEventoINSSFerias {};  // 5550

// 3550: income tax on the 13th salary, with the 13th salary's dependant deduction (2200). Taxed
// exclusively at source: any amount is withheld, by the legal deductions.
class TEventoIRRF13Salario : public TEventoIRRF {
public:
    int64_t GetIdDeducaoDependente() override;
    bool DispensaAteOMinimo() const override { return false; }
    bool AceitaDescontoSimplificado() const override { return false; }
};

// 1150 and 1650: a value worked out from the event's own base (its composition, computed first
// when still to be) and the calculation.
class TEventoSobreBase : public TEvento {
public:
    void CalculaValorEvento() override;

protected:
    virtual vcl::Currency ValorSobreBase(TCalculo& Calculo) = 0;
};

// 1150: the employee's share of the transport voucher, VALE_TRANSPORTE per cent of the base (for
// the days worked when proportional); reference 0.
class TEventoEventosValeTransporte : public TEventoSobreBase {
protected:
    vcl::Currency ValorSobreBase(TCalculo& Calculo) override;
};

// 1200: the annual union dues, one day of the remuneration (the base over 30) in the union's month
// of the dues, or, for an employee admitted in the year, in the employee's next contribution month;
// otherwise 0 with no base. Without a union 0 and an alert.
class TEventoEventosContribSindical : public TEventoSobreBase {
protected:
    vcl::Currency ValorSobreBase(TCalculo& Calculo) override;
};

// The alimony events: what the employee's alimony record gives them, a percentage (of the base, or
// of the net pay) as their index, or a fixed amount as their value.
enum TTipoPensao { iPensaoPercentual, iPensaoValor, iPensaoSobreLiquido };

// An alimony event. On the net pay (kind L) it is the rate of the event's composed base less the
// social security that its income tax deducts (unless the composition names it already) and
// less that income tax, which the alimony itself lowers: the two are solved together, exactly
// (the tax is piecewise linear in the alimony), and each alimony is rounded once. The first
// instance evaluated writes every cost centre's, and those of the other alimonies on the net pay
// that the same tax deducts. An alimony whose base no income tax deducts is the rate of its base.
//
// In a month a vacation touches, its base leaves out the vacation's events its months carried in
// (the vacation withheld its own alimony on them); when the vacation's alimony of the same event
// was carried in, this instance's value is that amount (PagaNaFerias) and the month's own beside
// it, and what it gives the other bases (the income tax's) is the month's own alone.
class TEventoPensao : public TEvento {
public:
    void CalculaValorBaseEvento() override;
    void CalculaValorEvento() override;
    vcl::Currency GetValor() override;

    TTipoPensao TipoPensao = iPensaoPercentual;
    vcl::Currency PagaNaFerias;

private:
    // The income tax whose base deducts this alimony; nullptr when none does. EFolhaError when
    // more than one does.
    TEventoIRRF* ImpostoQueDeduz(TCalculo& Calculo);
};

// 1700: the alimony on the monthly items, the vacation and the vacation paid on termination.
class TEventoEventosPensaoAlimenticia : public TEventoPensao {};

// 1750: the alimony on the 13th salary.
class TEventoEventosPensaoAliment13Sal : public TEventoPensao {};

// 1650: the weekly rest pay on variable earnings, the base over the working days times the Sundays
// and holidays, of the period or, when proportional, of the days worked; 0 without a working day.
class TEventoEventosDsrSobreVariaveis : public TEventoSobreBase {
protected:
    vcl::Currency ValorSobreBase(TCalculo& Calculo) override;
};

// 1800: an event paid over the working days: each cost centre's base over the days of the month
// times those days less the Sundays and holidays worked. The first instance evaluated writes
// every cost centre's value; the others work it out again when read.
class TEventoEventosCalcSobreDiasUteis : public TEvento {
public:
    void CalculaValorEvento() override;
};

// 6450: the commission guarantee, what the commissions (the bases over the cost centres) fall
// short of the guaranteed amount that the value table gives, shared over the cost centres by
// their bases; the last holding the event takes the rest, all of it when no commission was earned.
class TEventoEventosDeGarantiaDeComissao : public TEvento {
public:
    void CalculaValorEvento() override;
};

// --- the termination's events over days of the salary ---------------------------------------

// 3650: the balance of salary, the days in the reference (R) paid by the salary type. A monthly
// salary in a company paying in days: S / days of the month x R; in hours: S x R / days of the
// month, the reference becoming the hours (monthly workload x R / 30); fortnightly S / 15 x R;
// weekly S / 7 x R; daily S x R; hourly and teacher S x the hours; task and other S / 30 x R.
// A monthly salary in a company with neither mode set pays 0 with an alert, as no salary does.
// 3700 and 4300 follow its rules.
class TEventoSaldoDeSalario : public TEvento {
public:
    void CalculaValorEvento() override;
    // With UsaVariavel (the indemnified notice) a salary of zero gives way to the variable salary.
    void CalculoInterno(bool UsaVariavel);

protected:
    // Evaluates once: the base first, then the rule; a failure leaves it to be evaluated again.
    void Avalia(bool UsaVariavel);
};

class TEventoAvisoTrabalhado : public TEventoSaldoDeSalario {};  // 3700
class TEventoAvisoDescontado : public TEventoSaldoDeSalario {};  // 4300

// 3750: the indemnified notice, by the rules of 3650 with the variable salary.
class TEventoAvisoIndenizado : public TEventoSaldoDeSalario {
public:
    void CalculaValorEvento() override;
};

// 4150: the indemnity of Lei 7.238/84 art. 9: its composed base when above 0, else a month of
// remuneration by the salary type (the variable salary for a salary of zero).
class TEventoIndenizLei723884 : public TEvento {
public:
    void CalculaValorEvento() override;
};

// 4200: the indemnity of CLT art. 479, the days in the reference paid by the salary type; computed
// once. 6050 (art. 480) follows its rules.
class TEventoIndenizArt479Clt : public TEvento {
public:
    void CalculaValorEvento() override;
};

class TEventoArtigo480 : public TEventoIndenizArt479Clt {};  // 6050

class TCritica;
class TCentroCusto;

// The totals of a cost centre, 4500 earnings, 4550 deductions and 4750 net pay: no composition,
// no incidence, no base; the value is the cost centre's total whenever it is worked out, so that
// RefreshValor sees the events added since. The cost centre's totals never count a total event.
class TEventoTotalizador : public TEvento {
public:
    void AssociaIncidencia() override;
    void AssociaDependencia() override;
    void CalculaValorBaseEvento() override;
    void CalculaValorEvento() override;

protected:
    virtual vcl::Currency Total(TCentroCusto& CentroCusto) = 0;
};

class TEventoTotalVencimentos : public TEventoTotalizador {  // 4500
protected:
    vcl::Currency Total(TCentroCusto& CentroCusto) override;
};

class TEventoTotalDescontos : public TEventoTotalizador {  // 4550
protected:
    vcl::Currency Total(TCentroCusto& CentroCusto) override;
};

class TEventoValorLiquido : public TEventoTotalizador {  // 4750
protected:
    vcl::Currency Total(TCentroCusto& CentroCusto) override;
};

// An instance of 4500, 4550 or 4750.
bool EhTotalizador(const TEvento* Evento);

// A new instance of the class of a system number, with IDEventoSistema set; the caller owns it.
// A number whose class is not built (or that has none) gives a plain event and the alert
// "Evento de sistema <n> não implementado!" in the log.
TEvento* CriaEventoSistema(int64_t IDEventoSistema, TCritica* Critica);
