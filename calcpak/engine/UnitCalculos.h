#pragma once
// The calculation kinds. Each has the base's full constructor, runs it first, then (in its own
// constructor body, where its overrides dispatch) AfterCreate, its kind and complement flag and
// its calculation period. The numbers beside the overrides are the base's slots.

#include "engine/UnitCalculo.h"
#include "engine/UnitFontesCalculo.h"

#include <memory>
#include <vector>

class TCalculosIntermediarios;
class TMediasFerias;
class TMedias13;
class TMediasRescisao;
class TDigitacaoRescisao;
struct TPagoDo13;

// The advance: the contract salary and the advance event, which a month with leave or vacation
// pays only from the minimum days worked on; in a cash-regime company its income tax.
class TCalculoAdiantamento : public TCalculo {
public:
    TCalculoAdiantamento(FOLHA_PARAMETROS_CALCULO);

    // In the month a termination pays nothing is due: ECalculoAdiantamentoNoMesDaRescisao.
    bool Calcula() override;
    void CarregaEventosObrigatoriosCalculo() override;  // 3
    void CarregaEventosObrigatoriosImpostos() override;  // 4
    // The net advance up to the next unit (setting 3) or ten (4) with the rounding earning.
    void ProcessaArredondamento() override;  // 7

    // The period: the reference month; the minimum days worked for the advance.
    void CommonCreate();

    int DiasMinimosAdiantamento = 0;  // 0 when system parameter 90 holds no whole number
};

// The kinds of the reference month (the monthly payroll and the one-off payment): the period is
// the reference month, a retroactive date moving to the end of its month; the variable salary is
// the commissions'; the net pay is rounded as the company rounds it.
class TCalculoDoMes : public TCalculo {
public:
    // Avulso: a one-off payment, which pays what was launched with the contract and variable
    // salaries beside it, and no salary event.
    TCalculoDoMes(bool Avulso, FOLHA_PARAMETROS_CALCULO);

    // The cached variable salary, else 0: the averages of a commission-paid employee on leave
    // come with the month's calculations.
    vcl::Currency GetSalarioVariavel() override;  // 2
    // The salary by the employee's kind and salary type, the contract and variable salaries and
    // the family allowance (a one-off payment: the contract and variable salaries alone).
    void CarregaEventosObrigatoriosCalculo() override;  // 3
    // PIS on the payroll, FGTS, income tax, social security and the dependant deduction, by kind.
    void CarregaEventosObrigatoriosImpostos() override;  // 4
    // The net pay up to the next unit (company rounding 1) or ten (2) with the rounding earning.
    void ProcessaArredondamento() override;  // 7

    void CommonCreate();

    const bool Avulso;
};

// The monthly payroll; its full constructor also builds the temporary calculation of a
// variable salary for the 13th-salary, vacation and termination kinds.
class TCalculoMensal : public TCalculoDoMes {
public:
    TCalculoMensal(FOLHA_PARAMETROS_CALCULO);
};

// The weekly and fortnightly payrolls load the monthly salary events, with their own salary type
// (weekly 3, fortnightly 2) besides the monthly ones; income tax and social security fall on the
// month's total, so they carry no tax events.
class TCalculoPeriodoDoMes : public TCalculo {
public:
    TCalculoPeriodoDoMes(TTipoSalario TipoDoPeriodo, FOLHA_PARAMETROS_CALCULO);

    void CarregaEventosObrigatoriosCalculo() override;  // 3
    void CarregaEventosObrigatoriosImpostos() override;  // 4

    const TTipoSalario TipoDoPeriodo;
};

// The weekly payroll: the week of its sequence in the company's weekly calendar of the month.
class TCalculoSemanal : public TCalculoPeriodoDoMes {
public:
    TCalculoSemanal(FOLHA_PARAMETROS_CALCULO);

    // EFuncionarioSemanaNaoEncontrada when the calendar has no such week,
    // EFuncionarioCadastroSemanaIncorreto when its week lacks an end.
    void CommonCreate();
};

// The fortnightly payroll: sequence 1 days 1 to 15, 2 the 16th to the month's end.
class TCalculoQuinzenal : public TCalculoPeriodoDoMes {
public:
    TCalculoQuinzenal(FOLHA_PARAMETROS_CALCULO);

    void CommonCreate();
};

// The 13th salary: sequence 1 the first instalment (half of it, in advance), any other the second,
// the whole 13th salary less the first instalment paid. Its "days" are the months of right of the
// year over a month of 12, so that every proportional event pays months / 12. A termination embeds
// it (NaRescisao), once more for the indemnified notice (Indenizado).
class TCalculo13Salario : public TCalculo {
public:
    TCalculo13Salario(FOLHA_PARAMETROS_CALCULO);
    ~TCalculo13Salario() override;

    // The days of the month are 12: the months of the year.
    void SetTipoDiasMes(TTipoDiasDoMes Tipo) override;  // 1
    // The averages of the commissions (else of the contract salary) over the averages' window.
    vcl::Currency GetSalarioVariavel() override;  // 2
    // The instalment's events, after the checks of the instalments already paid.
    void CarregaEventosObrigatoriosCalculo() override;  // 3
    // The first instalment's FGTS; the second's taxes by the employee's kind; none in a termination.
    void CarregaEventosObrigatoriosImpostos() override;  // 4
    void CarregaEventosDeMedia(TListaEventosAssociados* Associados) override;  // 5
    void AjustesDeCalculo() override;  // 6
    // The net pay up to the unit or the ten with 6100, as the company rounds; none in a termination.
    void ProcessaArredondamento() override;  // 7
    // The leaves from the averages' start to the end of the reference month, unchecked.
    TAfastamentos* GetAfastamentos() override;  // 10
    // ECalculo13 in the dismissal month outside a termination, and without a month of right; both
    // pass to the caller. Else loads and evaluates, logging a payroll exception as an error.
    bool Calcula() override;  // 24

    // Copies the evaluated events, totals aside, into a termination (3350 as 3950, or 4000
    // indemnified, 7600 when the clerk asked for INSS on it and the office has one) or another
    // calculation.
    void LoadEventos2Calculo(TCalculo* Calculo);

    // The months of right less those lost, once: "sem direito" (ECalculo13) outside a termination.
    void ApuraMesesDireito();
    // The months of right by the admission (and the dismissal inside a termination); a month counts
    // when 15 of its days or more are worked, both ends included.
    void CalculaMesesDeDireito();
    // The twelfths an indemnified notice adds to the months up to the dismissal.
    int MesesDoAvisoIndenizado() const;
    // The months the leaves of the year take, by kind, and those the 13th pays by a leave's event.
    void ProcessaAfastamento();
    // A month of the year before this one is lost when fewer than 15 of its days were worked.
    void ProcessaFaltas();
    // What the person's stored payments paid of this year's 13th (the ledger, read once).
    const TPagoDo13& PagoNoAno();
    // The months in which a first and a second instalment were calculated (the earliest).
    void ProcessaParcelaJaPaga();
    // What the stored calculations of the first instalment's month paid of it.
    vcl::Currency PrimeiraParcelaPaga();
    // Inside a termination: the year's stored second instalments (and complements) of the 13th,
    // what they paid of it (their earnings less the first instalment they took back) into
    // SegundaParcelaPagaValor, their INSS and income tax on it into INSSJaRetido and IRRFJaRetido,
    // their INSS base into INSSBaseJaDeclarada; the months they were paid in.
    QString ApuraSegundaParcelaPaga();
    // Indemnified inside a termination.
    bool ModoIndenizado() const { return NaRescisao && Indenizado; }

    // One 13th-salary payment event of a leave code, with its months.
    struct TEventoAfastamento {
        int64_t IDEvento = NaoDefinido;
        vcl::Currency Referencia;
        vcl::Currency Valor;
    };

    bool SegundaParcela = false;
    int MesesDireito = -1;  // -1 until Calcula works them out
    int MesesPerdidosMaternidade = 0;
    int MesesPerdidosAcidente = 0;
    int MesesPerdidosCodigoR = 0;
    int MesesPerdidosOutros = 0;
    int MesesPerdidosFaltas = 0;
    int MesPrimeiraParcela = 0;  // 1 to 12, 0 when none
    int MesSegundaParcela = 0;
    // Worked out by ApuraSegundaParcelaPaga inside a termination: the 13th the termination pays is
    // the year's less these, and its INSS and income tax the whole base's less what was withheld.
    vcl::Currency SegundaParcelaPagaValor;
    vcl::Currency INSSJaRetido;
    vcl::Currency IRRFJaRetido;
    vcl::Currency INSSBaseJaDeclarada;  // the INSS base of the 13th those payments declared
    vcl::Currency PensaoJaRetida;       // the alimony on the 13th they withheld
    int MesesAfastamentoIncideFGTS = 0;
    bool Indenizado = false;
    double DiasIndenizados = -1;
    TDateTime DesligamentoIndenizado;  // the dismissal the indemnified notice is projected from
    TDateTime DataInicioMedias;
    TDateTime DataFimMedias;
    // December's 13th paid in December averages the months up to November, 1/11 of their sum
    // (Decreto 57.155/65 art. 2); paid from January on, its revision takes December and 1/12.
    bool MediasAteNovembro = false;
    TMedias13* Medias = nullptr;  // owned
    std::vector<TEventoAfastamento> EventosAfastamento;

protected:
    // The months of right, over the 12 of the month.
    void ContaDias() override;

private:
    // The averages' window: from the year's start (or the admission) to the month system parameter
    // 80 closes (November for December's 13th paid within the year), or the dismissal.
    void JanelaDasMedias();
    // The end of the months the averages take: for the first instalment, no month after the one
    // before its payment, the months worked so far (Decreto 57.155/65 art. 3 par. 1).
    TDateTime FimDasMedias() const;
    void CommonCreate();
    // Whether the employee was in the company in month Mes of the reference year.
    bool AdmitidoAte(int Mes) const;
    // A 13th calculated without averages names the person whose window holds variable pay, once.
    void AvisaSemMedias();
    bool m_semMediasAvisado = false;
};

// A vacation: one enjoyment of one acquisition period of the employee (the ids the vacation
// screens hand over on the employee, else the enjoyment that starts on the reference date), its
// checks, its events, and one intermediate calculation per month the enjoyment spans. While it
// lives, the employee's admission is the record's own.
class TCalculoFerias : public TCalculo {
public:
    TCalculoFerias(FOLHA_PARAMETROS_CALCULO);
    ~TCalculoFerias() override;

    // Always 30 days in the month: the vacation, its third and the cash bonus pay days of 30.
    void SetTipoDiasMes(TTipoDiasDoMes Tipo) override;  // 1
    // A commission earner's salary, from the averages of past months.
    vcl::Currency GetSalarioVariavel() override;  // 2
    // The vacation pay (2501 for an intern), the one-third events, the cash bonus, the first 13th
    // parcel, the days in double and the contract salaries, in the only cost centre.
    void CarregaEventosObrigatoriosCalculo() override;  // 3
    // FGTS, income tax and INSS of the vacation by the employee's kind, and the dependant deduction.
    void CarregaEventosObrigatoriosImpostos() override;  // 4
    void CarregaEventosDeMedia(TListaEventosAssociados* Associados) override;  // 5
    void AjustesDeCalculo() override;  // 6
    // Nothing: a vacation adds no rounding event.
    void ProcessaArredondamento() override;  // 7
    // The checks of the enjoyment period, its vacation days and its payment date.
    void AfterReferenciaDateRangeSet() override;  // 8
    // The launched events only; no system parameter is read here.
    void AfterCreate() override;  // 9
    // The leaves of the acquisition period (not of the enjoyment).
    TAfastamentos* GetAfastamentos() override;  // 10
    // The months under the movement just written.
    void SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao) override;  // 22
    void CarregaEventosParaCalculo(bool ComImpostos, bool Recarrega) override;  // 23
    // Logs why the periods are refused and stops; else loads, evaluates and splits by month. True
    // when the events were evaluated. A payroll exception is logged as an error.
    bool Calcula() override;  // 24
    // A negative net is logged as an error; nothing is added to cover it.
    void ProcessaSaldoNegativo() override;  // 25
    // The stored movement and its months.
    void LoadEventosMovimentoFromDB(vcl::Query* Query) override;  // 26
    // The enjoyment row with the movement and its months, all or nothing; a lock conflict as
    // EGravacaoMovimentoLockError.
    void SaveEventosMovimentoToDB(vcl::Transaction* Transacao) override;  // 27
    // The stored months of the movement as the intermediate calculations, in date order;
    // EErroExecucaoSQL when they cannot be read.
    void LoadEventosMovimentoFromDBAUX();

    // Finds the enjoyment and the acquisition period: by the ids handed on the employee (consumed),
    // else the enjoyment starting on the reference date, else the payment's period.
    // ECalculoCreateError "Periodo aquisitivo não existe!" when the handed period is not stored.
    virtual void CommonCreate();

    void SetInicioPeriodoAquisitivo(const TDateTime& Valor);
    void SetFimPeriodoAquisitivo(const TDateTime& Valor);
    // The checks of the acquisition period: entitlement, bonus and balance of days.
    void AfterPeriodoAquisitivoDateRangeSet();
    // Sets the cash-bonus option and checks the enjoyment again.
    void SetFeriasAbonoPecuniario(bool Valor);
    // The twelfths the acquisition period earned up to the date (its end at most), the months of
    // its leaves counted: what a termination's vacation averages divide by.
    int MesesDoPeriodoAte(const TDateTime& Data) const;
    // The sold days this payment pays: the abono's days when this enjoyment sells them; a later
    // part of the period, or a termination, pays none of them again.
    vcl::Currency DiasAbonoPagos() const { return AbonoPecuniario ? DiasAbono : vcl::Currency(); }

    // Another enjoyment of the same acquisition period.
    struct TGozo {
        int SequenciaGozo = 0;
        TDateTime GozoIni;
        TDateTime GozoFim;
    };

    TCalculosIntermediarios* Intermediarios = nullptr;  // owned
    bool CalcularMedias = true;
    bool DescriminarCalculoMedias = true;
    bool AbonoPecuniario = false;
    bool Parcela13 = false;
    bool FeriasColetivas = false;
    uint8_t FeriasColetivasTipoLicencaRemunerada = 0;  // 0 none, 1 on the receipt, 2 on the payment
    // A collective vacation before 12 months of service: it pays the months served up to it and
    // its store closes the acquisition period the day before it.
    bool ColetivaProporcional = false;
    // The enjoyment's days the vacation pays, as its store keeps them; not set when unknown.
    vcl::Currency DiasPagosNoGozo = NaoDefinidoCurrency;
    // A collective vacation longer than the right: its days past the right, at the enjoyment's
    // end, are a paid leave the month pays as salary (CLT art. 140); 0 otherwise.
    vcl::Currency DiasDeLicenca() const;
    // The last day the vacation pays: the enjoyment's, before the paid leave's days.
    TDateTime FimDasFeriasPagas() const;
    bool AbonoEvento2551 = false;
    // The payment date the clerk typed, a fact of what was paid: the checks of the enjoyment keep
    // it instead of the date they propose. Not set when none was typed.
    TDateTime DataPagamentoInformada;
    int64_t IDGozo = NaoDefinido;  // -1 for an enjoyment not stored yet
    int64_t IDFerias = NaoDefinido;
    TDateTime InicioPeriodoAquisitivo = MinDateTime;
    TDateTime FimPeriodoAquisitivo = MinDateTime;
    std::vector<TGozo> Gozos;
    int DiasOutrosGozos = 0;
    bool AbonoJaUtilizado = false;
    vcl::Currency Faltas;  // absences of the acquisition period that reduce the entitlement
    vcl::Currency DiasDireito;
    vcl::Currency DiasAbono;
    vcl::Currency DiasDireitoLiquido;
    vcl::Currency DiasSaldo;
    vcl::Currency DiasFeriasEmDobro;
    bool PrimeiraParcela13Paga = false;
    bool PeriodoGozoValido = false;
    QString MensagemPeriodoGozo;
    bool PeriodoAquisitivoValido = false;
    QString MensagemPeriodoAquisitivo;
    TMediasFerias* Medias = nullptr;                  // owned
    TAfastamentos* AfastamentosGozo = nullptr;        // owned: the leaves inside the enjoyment
    TAfastamentos* AfastamentosConcessivo = nullptr;  // owned: from the period's end to the enjoyment

private:
    // The enjoyment row, new (from its generator) or rewritten, with what depends on it cleared.
    void GravaGozo(vcl::Transaction& Transacao);
    // The twelve whole months before the month the enjoyment starts in.
    void DozeMesesAntesDoGozo(TDateTime& Inicio, TDateTime& Fim) const;
    // The acquisition period's own months for its averages (CLT art. 142 pars. 5 and 6, art. 146):
    // a month is the period's where it holds 15 of its days or more, so that two periods never
    // share one; the period a dismissal cuts ends at the dismissal.
    void MesesDoPeriodoNasMedias(TDateTime& Inicio, TDateTime& Fim) const;
    // The days paid in double: those of the enjoyment after the concession deadline, a year after
    // the acquisition period moved by the leaves in between.
    void CalculaDiasEmDobro();
    // Bonus days and the days left to enjoy from the entitlement; false when no day would be left.
    bool CalculaAbono();
    void CalculaSaldo();
    // The checks of the enjoyment; an empty text when it is accepted.
    QString VerificaPeriodoGozo();
    // Calculated without averages: names the person once when the acquisition period paid an
    // earning the plan averages into the vacation (CLT art. 142 par. 5 and 6).
    void AvisaSemMedias();
    // The options of a stored enjoyment row.
    void LeOpcoes(vcl::Query& Query);
    // The first 13th parcel in another stored calculation of the year.
    bool PrimeiraParcelaPagaNoAno();
    // What the person's stored payments paid of the 13th of the vacation's year.
    const TPagoDo13& PagoDo13NoAno();
    // The person's stored termination in a month of the enjoyment, else a stored payroll of one
    // (monthly, weekly, fortnightly or its complement), nullptr when none.
    const TCalculo* PagamentoGravadoNoGozo();
    void LeFaltas(vcl::Query& Query);
    void CarregaPorID();
    void Procura();
    // Frees what the calculation owns and counts it out of the employee's vacations.
    void Libera();

    bool m_contado = true;
    bool m_semMediasAvisado = false;
};

// A termination, from the employee's termination entry: the balance of salary, the notice worked,
// indemnified or discounted, the FGTS of the month before and the fine's base, the indemnities of
// CLT art. 479 and 480 and of Lei 7.238/84, the 13th salary and its share of the indemnified
// notice, the vacation owed, the family allowance and the taxes. It rounds nothing.
class TCalculoRecisao : public TCalculo {
public:
    TCalculoRecisao(FOLHA_PARAMETROS_CALCULO);
    ~TCalculoRecisao() override;

    // The averages of the commissions (else of the contract salary) over the year before the month.
    vcl::Currency GetSalarioVariavel() override;  // 2
    // The entry's events, in their order (see the unit); ECalculoCreateError without an entry.
    void CarregaEventosObrigatoriosCalculo() override;  // 3
    // PIS on the payroll, then the taxes of the employee's kind, then the one-third events.
    void CarregaEventosObrigatoriosImpostos() override;  // 4
    // The averages of the indemnified notice over the twelve months before the dismissal's.
    void CarregaEventosDeMedia(TListaEventosAssociados* Associados) override;  // 5
    void AjustesDeCalculo() override;  // 6
    // Nothing: the termination's net is paid as it is.
    void ProcessaArredondamento() override;  // 7
    // The leaves from the month's first day to the dismissal (none without an entry).
    TAfastamentos* GetAfastamentos() override;  // 10
    // A termination that took in its month's launched lines (TomaLancamentoDoMes) pays the month:
    // a monthly movement stored in it refuses the store (EFolhaException naming it).
    void SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao) override;  // 22

    // The period: the reference month up to the dismissal of the entry.
    void CommonCreate();
    void SetDiasSaldoSalario(double Valor) { DiasSaldoSalario = Valor; }

    // The 13th-salary, indemnified 13th-salary and vacation calculations of the termination,
    // marked NaRescisao before they are calculated; their events copied into this one.
    void Calcula13();
    void Calcula13Indenizado();
    void CalculaFerias();
    // The vacation of an acquisition period as if enjoyed from the dismissal, calculated.
    std::unique_ptr<TCalculoFerias> FeriasDoPeriodo(const TDateTime& Inicio, const TDateTime& Fim);
    // The acquisition periods of the contract without a stored row ("dd/MM/yyyy a dd/MM/yyyy", the
    // proportional one marked) when a complete one is among them, wherever it lies: paid only on
    // the clerk's word. Empty otherwise.
    QStringList PeriodosFeriasSemRegistro();
    // The sentence that names the person and those periods.
    QString MensagemFeriasSemRegistro(const QStringList& Periodos) const;
    // 7500: the twelfths of vacation the indemnified notice adds, with their third.
    void FeriasDoAvisoIndenizado();
    // A configuration that pays no 13th: the first instalment paid in the year taken back (3300).
    void DescontaPrimeiraParcela();
    // The FGTS fine's base, once the deposits are worked out: the balance typed, the month
    // before's, the dismissal month's stored payroll and the termination's own deposits.
    void BaseDaMultaFGTS();
    vcl::Currency DepositosDoMesDaRescisao();
    // Whether the notice projected from the dismissal falls in the 30 days before the union's
    // base month (Lei 7.238/84 art. 9).
    bool PagaIndinizacaoLei7238();
    // The days of salary balance in the dismissal month: admitted in that month, from the
    // admission day on, both ends counted; less leaves and vacation.
    void CalculaDiasTrabalhados();
    // The days of the notice worked in the dismissal month: from the notice's day to the dismissal,
    // less its vacation and leave days, never more than the balance of a month with absences.
    int DiasDoAvisoTrabalhado(const QDate& Aviso, const QDate& Desligamento);
    // The averages' window of a dismissal: the last twelve months of service, its own month when it
    // is one (15 days or more).
    static void JanelaDasMedias(const TDateTime& Admissao, const TDateTime& Desligamento, TDateTime& Inicio,
                                TDateTime& Fim);
    // Half the days left of a fixed-term contract ended early; 0 without one.
    double CalculaDiasArtigo479_480();
    // Adds the amounts to the gathered vacation event of that id (a new one at the end): only the
    // amounts given (not -1.00) are summed, and an amount none gave stays -1.00.
    void addEventoLista(int64_t IDEvento, vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase);

    // One acquisition period whose vacation is owed, with its vacation calculation (owned).
    struct TPeriodoFerias {
        TDateTime Inicio;
        TDateTime Fim;
        TCalculoFerias* Calculo = nullptr;
        bool Proporcional = false;
        bool Calculado = false;
    };
    // One vacation event gathered for the termination, summed over the periods.
    struct TEventoFeriasRescisao {
        int64_t IDEvento = NaoDefinido;
        vcl::Currency Referencia = NaoDefinidoCurrency;
        vcl::Currency Valor = NaoDefinidoCurrency;
        vcl::Currency ValorBase = NaoDefinidoCurrency;
    };

    // The days of the salary balance (the termination's own "days worked").
    double DiasSaldoSalario = 0;
    TMediasRescisao* Medias = nullptr;               // owned
    TCalculo13Salario* Calculo13 = nullptr;           // owned
    TCalculo13Salario* Calculo13Indenizado = nullptr; // owned; nullptr without an indemnified notice
    std::vector<TPeriodoFerias> PeriodosFerias;
    std::vector<TEventoFeriasRescisao> EventosFerias;
    // The alert of a company without a monthly salary mode is said once per termination.
    bool AvisouModoMensal = false;

private:
    // The employee's termination entry; ECalculoCreateError when there is none.
    TDigitacaoRescisao& Entrada() const;
    // The acquisition periods owed up to the dismissal, through the database's rule, with the
    // periods of the contract without a stored row that the rule passes over.
    void ProcuraPeriodosFerias();
    void ProcuraPeriodosPelaRegra();
    // The periods of the contract from the admission to the dismissal that have no stored row.
    std::vector<TPeriodoFerias> PeriodosDoContratoSemRegistro();
    void LiberaFerias();
};

// A one-off payment: launched events in the month, with the monthly payroll's taxes and rounding
// and its variable salary, but no salary event.
class TCalculoAvulso : public TCalculoDoMes {
public:
    TCalculoAvulso(FOLHA_PARAMETROS_CALCULO);
};

// A stored value and base an event of a complement's total is compared against.
struct TArmazenado {
    vcl::Currency Valor;
    vcl::Currency Base;
};

// The complement of a calculation kind (9 to 16 complement 1 to 8; 19 is a retroactive difference
// of the month context): what is still due, event by event and cost centre by cost centre, as the
// difference between a total (the complemented calculation computed again, with the complement's
// launches on top) and the stored calculation.
class TCalculoComplemento : public TCalculo {
public:
    // Given a calculation to complement, its vacation periods, leaves and launch take the place of
    // the three arguments.
    TCalculoComplemento(TTipoPagamento Tipo, TTipoPagamento TipoComplementado, FOLHA_PARAMETROS_CALCULO);
    ~TCalculoComplemento() override;

    // Nothing for a read-only complement (false). A payroll exception is logged and passed on.
    bool Calcula() override;  // 24
    // The difference of an earlier month under a raise with retroactive effect: the stored taxes
    // and totals enter unchanged, and nothing is rounded.
    bool CalculoRetroativo();
    bool CalculoInterno(bool Retroativo);
    // The calculation to complement (read from its stored movement unless given; without one
    // ECalculoComplementoSemCalculoAComplementar) and the three auxiliary calculations of kind Tipo.
    void CreateCalculosAuxiliares(TTipoPagamento Tipo, const TDateTime& DataReferencia, int Sequencia,
                                  const TDateTime& DataPagamento, const TDateTime& DataComplementoRetroativo,
                                  TCalculo* Calculo);

    TCalculo* CalculoAComplementar = nullptr;
    TCalculo* CalculoAtualizado = nullptr;  // computed once for the complement's life
    TCalculo* CalculoLancado = nullptr;
    TCalculo* CalculoTotal = nullptr;
    bool CalculoAComplementarExterno = false;
    bool ParametrosInformados = false;
    bool AuxiliaresCriados = false;
    TTipoPagamento TipoComplementado;
    // The stored vacations of a month's complement whose days the salary due now (a back-dated
    // raise's, for a retroactive difference) reaches at more than they paid: each is that
    // vacation's complement (empty for other kinds).
    std::vector<const TFeriaz*> FeriasNaoComplementadas();

private:
    void RedistribuiNegativo(TEvento* Evento);
    // The vacation the ledger holds stored in the month (any day of it): the only one, or the one of
    // the sequence; nullptr when none.
    const TCalculoFerias* FeriasDoMes(const TDateTime& Mes, int Sequencia) const;
    int64_t FeriasComplementadas = NaoDefinido;  // the vacation complemented: its period and enjoyment
    int64_t GozoComplementado = NaoDefinido;
    // A month's complement pays the days of the month it paid; a raise that reaches the days a
    // vacation paid in the month is that vacation's complement, which it names.
    void AvisaFeriasNaoComplementadas();
    // The salary due on the vacation's last day: the back-dated raise's for a retroactive difference.
    vcl::Currency SalarioDevido(const TFeriaz* Dias);
    // A retroactive difference's vacations the raise reaches, each complemented at the salary due
    // as its own payment is: what the complement adds to this month's share of the vacation's INSS
    // (its base and what it withholds), added to the total's vacation INSS event. The events and
    // the amounts added.
    std::vector<std::pair<TEvento*, TArmazenado>> SomaComplementosDasFerias();
};

// One month inside a vacation calculation (short form; overrides nothing): it holds only the
// month's share of the vacation's events.
class TCalculoIntermediario : public TCalculo {
public:
    explicit TCalculoIntermediario(TObject* Owner);

    TCalculoFerias* CalculoFerias = nullptr;
};

class TEventoFerias;

// The intermediate calculations of a vacation, one per month its enjoyment spans (owned), in date
// order: each month's share of the vacation's events, the vacation's INSS worked out again from
// the months, and its income tax withheld month by month.
class TCalculosIntermediarios : public TListSorted {
public:
    // The INSS and income-tax events of the vacation by the employee's kind (none for a calculation
    // that only holds a stored movement).
    explicit TCalculosIntermediarios(TCalculoFerias* Ferias);
    // Splits the evaluated vacation into its months. ECalculoFerias when it has no vacation-pay event
    // or more than one.
    void processar();
    void CarregaEventosDasFerias();
    void Calcula();
    void ReprocessaCalculoFeriaseIntermediarios();
    // Resets the event and, down its incidences, the events of its cost centre that take it in,
    // all but the one of ExcetoID.
    void ResetSelfAndIncidencia(TEvento* Evento, int64_t ExcetoID);
    // The month's share of an amount, in proportion to the vacation pay's month value (or reference);
    // the marker for an amount below 0.
    vcl::Currency proporcional(int Mes, vcl::Currency Valor) const;
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    int count() const { return Count(); }
    TCalculoIntermediario* GetItems(int Index) const { return ItemAs<TCalculoIntermediario>(Index); }

    TCalculoFerias* Ferias;
    TListaEventos EventosFerias;
    TEventoFerias* EventoFerias = nullptr;
    int64_t SistemaINSS = NaoDefinido;
    int64_t SistemaIRRF = NaoDefinido;
    TEvento* EventoINSS = nullptr;
    TEvento* EventoIRRF = nullptr;
    int64_t IDEventoINSS = NaoDefinido;
    int64_t IDEventoIRRF = NaoDefinido;

private:
    // Resets the events of the cost centre that take the event in, all but the one of ExcetoID.
    void ResetIncidencia(TEvento* Evento, int64_t ExcetoID);
};

// The other stored vacation calculations of the employee whose enjoyment begins or ends inside
// this vacation's enjoyment; nothing to carry into a calculation.
class TFeriasCheck : public TFerias {
public:
    explicit TFeriasCheck(TCalculo* Calculo);
    void LoadEventos2Calculo(TCalculo* Calculo) override;
    void LoadData() override;
};
