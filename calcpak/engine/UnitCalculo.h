#pragma once
// The calculation of one employee for one payment, base of every calculation kind: a list of
// cost centres holding the employee's events, with the payment kind and dates, the calculation
// period, the day counts, the salary record and the run context.
//
// Construction: Object Pascal calls the virtual AfterCreate from inside the base constructor;
// C++ cannot dispatch there, so each concrete kind runs it first thing in its own constructor
// body, through CriaTipo (the kind's overrides dispatch there), then sets its period.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitPagamentosFeitos.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>

namespace vcl {
class Query;
class RecordSet;
class Transaction;
class DatabaseError;
}
class TFolha;
class TDataLink;
class TFuncionario;
class TFerias;
class TAfastamentos;
class TEventosLancadosFuncionario;
class TListaEventosAssociados;
class TListaMensalCalculos;
class TSindicato;
struct TPeriodoDoSalario;
class EFolhaException;
class EErroExecucaoSQL;

// One line of a stored movement, the calculation's or a vacation month's. An evaluated event
// stores its value and is written when the value is not 0; one not evaluated stores a null value.
// Either is written when its base is above 0, when it is a total (4500, 4550, 4750) or the contract
// salary (1950), and an evaluated income tax always is.
struct TLinhaMovimento {
    bool Gravada = false;
    QVariant Valor;
    QVariant ValorBase;
};
TLinhaMovimento LinhaMovimento(TEvento* Evento);

// "Erro ao recuperar eventos." and what went wrong: a stored movement or launch that could not be read.
EErroExecucaoSQL ErroAoRecuperarEventos(const std::exception& Causa);
// A store the database refused because another store of the employee's payroll came in between
// since the calculation was read: raises vcl::RecordChangedError; any other error returns.
void TraduzVersaoRecusada(const vcl::DatabaseError& Erro);

// 0 the month has its calendar days, 1 every month has 30 days, 2 not decided yet.
enum TTipoDiasDoMes : uint8_t { tdmDiasCalendario = 0, tdm30Dias = 1, tdmNaoDecidido = 2 };

// The salary type of the salary record (GE_HELP category 5; the code 'P' reads as 8).
enum TTipoSalario : uint8_t {
    tsNenhum = 0,
    tsMensal = 1,
    tsQuinzenal = 2,
    tsSemanal = 3,
    tsDiario = 4,
    tsHorista = 5,
    tsTarefa = 6,
    tsOutros = 7,
    tsProfessor = 8,
};

// The full constructor's parameters, which every kind's constructor repeats and hands over.
#define FOLHA_PARAMETROS_CALCULO                                                                       \
    TObject *Owner, const TDateTime &DataReferencia, int Sequencia, const TDateTime &DataPagamento,   \
        const TDateTime &DataComplementoRetroativo, TFerias *Ferias, TAfastamentos *Afastamentos,     \
        TEventosLancadosFuncionario *EventosLancados, TCalculo *Calculo, bool SomenteLeitura
#define FOLHA_ARGUMENTOS_CALCULO                                                                       \
    Owner, DataReferencia, Sequencia, DataPagamento, DataComplementoRetroativo, Ferias, Afastamentos, \
        EventosLancados, Calculo, SomenteLeitura

class TCalculo : public TCentrosCustos {
public:
    // Short form: dates and sequence from the employee's payment (an intermediate calculation of a
    // vacation). ECalculoCreateErrorOwnerInvalido "Erro criando calculo, owner inválido." when
    // Owner is not a TFuncionario.
    explicit TCalculo(TObject* Owner);
    // Full form. Ferias, Afastamentos and EventosLancados given (not nullptr) are used and not
    // owned; Calculo is the calculation that a complement complements.
    TCalculo(FOLHA_PARAMETROS_CALCULO);
    ~TCalculo() override;

    // The calculation kind of the payment kind (1 to 16) through its full constructor; nullptr
    // for any other kind. The short overload takes kind, dates and sequence from the employee's
    // payment, no retroactive date and nothing from outside.
    static TCalculo* CreateCalculo(TFuncionario* Owner);
    static TCalculo* CreateCalculo(TFuncionario* Owner, TTipoPagamento Tipo, const TDateTime& DataReferencia,
                                   int Sequencia, const TDateTime& DataPagamento,
                                   const TDateTime& DataComplementoRetroativo, TFerias* Ferias,
                                   TAfastamentos* Afastamentos, TEventosLancadosFuncionario* EventosLancados,
                                   TCalculo* Calculo, bool SomenteLeitura);

    // Virtual operations, in slot order after those of the sorted list. 3, 4 and 5 are the kinds'
    // (abstract: the base raises a std::logic_error when a kind supplies none).
    virtual void SetTipoDiasMes(TTipoDiasDoMes Tipo);                                      // 1
    virtual vcl::Currency GetSalarioVariavel();                                            // 2
    virtual void CarregaEventosObrigatoriosCalculo();                                      // 3
    virtual void CarregaEventosObrigatoriosImpostos();                                     // 4
    virtual void CarregaEventosDeMedia(TListaEventosAssociados* Associados);               // 5
    virtual void AjustesDeCalculo();                                                       // 6
    virtual void ProcessaArredondamento();                                                 // 7
    virtual void AfterReferenciaDateRangeSet();                                            // 8
    virtual void AfterCreate();                                                            // 9
    virtual TAfastamentos* GetAfastamentos();                                              // 10
    virtual QString GetCadastroCategoriaSEFIP();                                           // 11
    virtual TDateTime GetDataRetroativa();                                                 // 12
    virtual TDateTime GetDataSalario();                                                    // 13
    virtual int GetDependentesImpostoRenda();                                              // 14
    virtual int GetDependentesSalarioFamilia();                                            // 15
    virtual int GetDiasNoMes();                                                            // 16
    virtual TSindicato* GetSindicato();                                                    // 17
    virtual TTipoDiasDoMes GetTipoDiasMes();                                               // 18
    virtual TTipoSalario GetTipoSalario();                                                 // 19
    virtual vcl::Currency GetValorSalario();                                               // 20
    virtual void ExcluirEventosTotalizadores();                                            // 21
    virtual void SaveEventosMovimentoToDBAUX(vcl::Transaction* Transacao);                 // 22
    virtual void CarregaEventosParaCalculo(bool ComImpostos, bool Recarrega);              // 23
    // True when the calculation stands: false when it refused, or when it or a calculation it
    // holds logged an error.
    virtual bool Calcula();                                                                // 24
    virtual void ProcessaSaldoNegativo();                                                  // 25
    // Replaces the content by the stored movement: ID, CalculaComplementos, DataPagamento, the
    // events with their stored amounts and the days of their cost centres; nothing when none is
    // stored. A given query holds SqlGetMovimento. EErroExecucaoSQL when it cannot be read.
    virtual void LoadEventosMovimentoFromDB(vcl::Query* Query);                            // 26
    // Replaces the content by what the stored payment the ledger read holds (ID,
    // CalculaComplementos, DataPagamento, the events with their stored amounts, the days of their
    // cost centres), as LoadEventosMovimentoFromDB reads it.
    void LoadEventosMovimento(const TCalculo& Pago);
    // Stores the movement, all or nothing, in the given transaction (committed retaining) or in one
    // of its own; sets ID. A calculation whose last run logged an error stores nothing
    // (ECalculoComErros), so that the movement stored before stays. A failure rolls the transaction back, the given one too; another user
    // storing the same movement gives EGravacaoMovimentoLockError.
    virtual void SaveEventosMovimentoToDB(vcl::Transaction* Transacao);                    // 27

    // The statement that reads a stored movement, for a query that loads many calculations.
    static const QString SqlGetMovimento;

    // Setters that only store.
    void SetID(int64_t Valor) { ID = Valor; }
    void SetTipo(TTipoPagamento Valor) { Tipo = Valor; }
    void SetComplemento(bool Valor) { Complemento = Valor; }
    void SetSequencia(int Valor) { Sequencia = Valor; }
    void SetDataReferencia(const TDateTime& Valor) { DataReferencia = Valor; }
    void SetDataPagamento(const TDateTime& Valor) { DataPagamento = Valor; }
    void SetinterfaceResultadoCDS(vcl::RecordSet* Valor) { interfaceResultadoCDS = Valor; }
    // Free what was held before when it differs, and keep the new one as not owned.
    void SetFerias(TFerias* Valor);
    void SetEventosLancados(TEventosLancadosFuncionario* Valor);
    // Store one end of the period; when both ends are set, AfterReferenciaDateRangeSet runs.
    void SetDataInicioReferencia(const TDateTime& Valor);
    void SetDataFimReferencia(const TDateTime& Valor);

    TFerias* GetFerias();
    // The kind's text, " (Ref:", the reference month as "mm/yyyy", " Seq:", the sequence, ")".
    QString GetDescricao() const;
    vcl::Currency GetValorSalarioVariavel();
    bool GetnoMesDaRescisao();
    bool GetnoMesDeAdmissao();
    // The period whose month this payment closes: a salary paid by a period (weekly, fortnightly)
    // whose month's taxes this payment carries; nullptr for any other calculation.
    const TPeriodoDoSalario* PeriodoFechado();
    // In the month's closing, what the month's payments of the period put into the base of the
    // tax's instance and withheld by it: those of its cost centre, the first instance also those
    // of the cost centres the closing lacks. Nothing in any other calculation.
    TPagoNoPeriodo PagoNosPeriodos(const TEvento& Imposto);
    bool TemEventoDaLista(TListaEventosAssociados* Lista);
    // The person's cost centre of the calculation's days: the one in force on its period's last
    // day, so that a month calculated again keeps the centre it had.
    int64_t CentroCustoDoPeriodo();
    // The days of the month's salary from I to F, both in the calculation's month: the calendar's,
    // or, for a month counted as 30 days (CLT art. 64), a whole month as 30 and a 31st as no day.
    int DiasDoMesEntre(const QDate& I, const QDate& F);
    bool GetTemAtraso();
    bool GetTemFaltas();
    TListaEventos FindEventoBySistema(int64_t IDEventoSistema);
    bool HaveEventosBySistema(int64_t IDEventoSistema);
    // Add one event to every cost centre unless the calculation holds it already, with the
    // name/value properties and the amounts (-1.00: not given) shared by its distribution.
    void AddEvento2TodosCentrosCusto(int64_t IDEvento, const QVariantList& Propriedades, vcl::Currency Referencia,
                                     vcl::Currency Valor, vcl::Currency ValorBase,
                                     vcl::Currency ValorParaComposicao = NaoDefinidoCurrency);
    void AddEventoSistema2TodosCentrosCusto(int64_t IDEventoSistema, const QVariantList& Propriedades,
                                            vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase);
    // One cost centre's share of an amount the calculation pays once, among the cost centres that
    // hold the event: by their days (equal parts when any has none), the last the rest, so that the
    // shares add up to the amount. With one cost centre, the amount.
    vcl::Currency ParteDoCentroCusto(const TCentroCusto* CentroCusto, int64_t IDEvento, vcl::Currency Inteiro) const;
    void checkDataPagamento();
    // A day of the month the company's regime pays the reference month in: the month itself under
    // accrual, the next under cash.
    TDateTime MesDoPagamento(const TDateTime& Referencia) const;
    bool CalculaEventos(bool Arredondamento, bool SaldoNegativo, bool Ajustes, bool AtualizaResultado);
    void CarregaEventosTotalizadores();
    void CarregaResultadoParaCDS(vcl::RecordSet* DataSet);
    // Deletes the stored movement and the launch of this employee and payment, in a transaction
    // of its own; the calculation stays as it is.
    void ApagaEventosOfDB();
    // Stores the launch and then the movement as SaveEventosMovimentoToDB does, in one transaction:
    // both are kept or neither is.
    void SaveLancamentosEMovimentoToDB(vcl::Transaction* Transacao);
    // Reads the version of the employee's payroll unless this calculation holds one. Every load
    // reads it first, so what the calculation is made of is no older than it; the stores pass it,
    // and the database refuses them (vcl::RecordChangedError) when another store of the employee
    // came in between. Stored, the calculation holds the version its store made.
    void LeVersao();
    // Log entries of this calculation for the employee and the company: the prefix, the
    // description, "\r" and the message; a payroll exception by its class (a warning as an alert).
    void RegistraAviso(const QString& Mensagem);
    void RegistraErro(const QString& Mensagem);
    void RegistraExcecao(const EFolhaException& Excecao);
    // An alert for each launched event left without a value once evaluated (its reference given,
    // no value typed), saying why: the clerk otherwise sees the launch vanish from the payslip.
    void AvisaLancamentosSemValor();
    // A month of a year after the last INSS or minimum-wage table is calculated with that table:
    // right until the year's act is out, and said, since the month may have to be calculated again.
    // Ate: the last day the calculation pays (not set: its reference date), so that a vacation
    // running into the next year says it too.
    void AvisaTabelasDoAno(const TDateTime& Ate = TDateTime());
    // The rest pay on variable earnings (1650) follows the earnings it is worked out on: each
    // event linked to it enters the cost centres holding an event of its base, launched or not.
    // Overtime (1400) that no such event takes is said, as it would pay no rest.
    void CarregaDescansoSobreVariaveis();
    // The last calculation of this object (from the outermost Calcula) logged an error; a
    // calculation read from the stored movement has none.
    bool TemErros() const;
    // A system parameter for the employee's company at a date, as text (an option by its code); a
    // null text when it has no value.
    QString ParametroNaData(int64_t IDParametro, const TDateTime& Data);

    // Members, in declaration order.
    bool NaRescisao = false;
    // The termination a helper calculation (its 13th, its vacation) is worked out for: its launch
    // pays the dismissal month's variable pay, which the helper's averages take.
    TCalculo* Rescisao = nullptr;
    QString PrefixoMensagem;
    bool CalculaComplementos = true;
    bool ValidaCalculosDoMes = true;
    // Set by a run that complements, in the same store, the vacations whose days a complement or a
    // back-dated raise of this calculation names.
    bool ComplementaFerias = false;
    int64_t ID = NaoDefinido;
    // A stored payment of an earlier engagement of the contract (a transfer's origin), read into
    // the ledger: that engagement's id; NaoDefinido for the employee's own.
    int64_t VinculoAnterior = NaoDefinido;
    // And the company that engagement belonged to, whose cost centres its payment names.
    int64_t EmpresaDoVinculo = NaoDefinido;
    TFuncionario* Funcionario = nullptr;
    TTipoPagamento Tipo = tpNenhum;
    bool Complemento = false;
    TDateTime DataReferencia;
    int Sequencia = 0;
    TDataLink* DataLink = nullptr;
    TFolha* Folha = nullptr;
    bool FracaoDeHoras = false;
    QString Parametro40;
    bool Parametro140 = false;
    bool Parametro60 = false;
    TDateTime DataInicioReferencia = MinDateTime;
    TDateTime DataFimReferencia = MinDateTime;
    int DiasUteisTrabalhados = 0;
    int DiasUteisDoPeriodo = 0;
    vcl::Currency DiasTrabalhados;
    vcl::Currency DiasDoPeriodo;
    int DiasNaoUteisTrabalhados = 0;
    int DiasNaoUteisDoPeriodo = 0;
    int DiasNoMes = -1;
    vcl::RecordSet* interfaceResultadoCDS = nullptr;
    vcl::RecordSet* interfaceCentrosCustoCDS = nullptr;
    bool MostraEventosOutros = false;
    TFerias* Ferias = nullptr;
    // The vacation's events its months carried into this calculation with their stored amounts:
    // paid by the vacation, they are no base of this payment's alimony.
    std::vector<int64_t> EventosDaFerias;
    TAfastamentos* Afastamentos = nullptr;
    TEventosLancadosFuncionario* EventosLancados = nullptr;
    vcl::Currency ValorSalario = NaoDefinidoCurrency;
    vcl::Currency SalarioVariavel = NaoDefinidoCurrency;
    TDateTime DataSalario;
    TDateTime DataRetroativa;  // of the salary record; not set when it has none
    TTipoSalario TipoSalario = tsNenhum;
    QString CadastroCategoriaSEFIP;
    TSindicato* Sindicato = nullptr;
    TTipoDiasDoMes TipoDiasMes = tdmNaoDecidido;
    TDateTime DataPagamento;
    int DependentesSalarioFamilia = -1;
    int DependentesImpostoRenda = -1;
    TDateTime DataDependentes;  // the end of the period the counts were read for
    TDateTime DataComplementoRetroativo;  // not set: none
    TListaMensalCalculos* ListaMensalCalculos = nullptr;
    bool CalculaDSRHoristas = false;
    vcl::Currency CacheSalarioVariavel = NaoDefinidoCurrency;
    TListaEventosAssociados* ListaEventosAssociados = nullptr;
    int64_t Versao = NaoDefinido;  // of the employee's payroll, as LeVersao read it
    // The version a store made, kept until its transaction is committed.
    int64_t VersaoGravada = NaoDefinido;

protected:
    // Held by every Calcula for its run: the outermost marks where the employee's error count
    // stood, so that TemErros sees the errors of the run, those of calculations it holds too.
    class TMarcaCalculo {
    public:
        explicit TMarcaCalculo(TCalculo& Calculo);
        ~TMarcaCalculo();
        TMarcaCalculo(const TMarcaCalculo&) = delete;
        TMarcaCalculo& operator=(const TMarcaCalculo&) = delete;
        // Resultado, unless the run logged an error.
        bool Resultado(bool Resultado) const { return Resultado && !m_calculo.TemErros(); }

    private:
        TCalculo& m_calculo;
    };

    // ParametroNaData at the reference date.
    QString Parametro(int64_t IDParametro);

    // The end of a kind's construction, called from the kind's own constructor (where its
    // overrides dispatch): AfterCreate, then the kind and the complement flag.
    void CriaTipo(TTipoPagamento TipoDoCalculo, bool EhComplemento);

    // Reads the event's value; a payroll exception is logged by its class and answers false.
    bool LeValor(TEvento* Evento, vcl::Currency& Valor);
    // The net pay: the values of every 4750 of the calculation (a failure is logged, counts nothing).
    vcl::Currency SomaLiquidos();
    // Refreshes the totals 4500, 4550 and 4750 of every cost centre, in that order, after an
    // event was added to balance or round the net pay (a failure is logged).
    void RecalculaTotais();
    // Rounds the net pay up to the next unit, or the next ten, with the rounding earning (2300, the
    // 13th salary's 6100) in every cost centre; the totals again.
    void ArredondaLiquido(bool Dezena, int64_t Sistema = 2300);
    // The company's rounding of the net pay: 1 up to the unit, 2 up to the ten.
    void ArredondaPelaEmpresa(int64_t Sistema = 2300);
    // The day counts of the period, which proportional events read (the 13th salary counts months).
    virtual void ContaDias();
    // The calculation that a complement complements (the complement kind only).
    TCalculo* CalculoOrigem = nullptr;
    // The employee's error count when the outermost Calcula began (-1: never calculated, or read
    // from the stored movement since), and how deep the Calcula calls of this object are nested.
    int ErrosNoInicio = -1;
    int ProfundidadeCalculo = 0;
    // Which of the three objects that may come from outside did.
    bool FeriasDeFora = false;
    bool AfastamentosDeFora = false;
    bool EventosLancadosDeFora = false;
    // The employee's sources that every kind loads outside the termination month, in their
    // order: the employee's fixed events, the company's, the union contributions and the alimony;
    // each decides by the kind what it adds (the alimony only reaches the kinds of the salary items,
    // the 13th salary, vacation and termination).
    void CarregaFontesDoFuncionario();
    // The employee's fixed events, then the company's (the first of the sources).
    void CarregaEventosFixos();
    // The vacation periods within the employment (EFuncionarioDataAdmissaoFerias,
    // EFuncionarioDataDesligamentoFerias); the list is read when there is none.
    void VerificaFerias();
    // The store of the movement, all or nothing in one transaction: what Antes writes first, the
    // movement and its lines, then SaveEventosMovimentoToDBAUX; ID back as it was on a failure.
    void GravaMovimento(vcl::Transaction* Transacao, const std::function<void(vcl::Transaction&)>& Antes);
    // The salary of the record in force at the date (0 without one).
    vcl::Currency SalarioEm(const TDateTime& Data) { return LeRegistroSalario(Data).Salario; }

private:
    // The salary record in force at a date.
    struct TRegistroSalario {
        vcl::Currency Salario;
        TDateTime Data;
        TDateTime DataRetroativa;  // not set when the record has none
        TTipoSalario Tipo = tsNenhum;
        QString Categoria;
        int64_t IDSindicato = NaoDefinido;
        bool Existe = false;  // no record: no salary, fixed or variable
    };

    void BeforeCreate();
    // The movement's key as the statements pass it: the kind's code, sequence, complement flag,
    // employee and reference month; with the payment date and the complements flag when asked.
    void ParametrosDoMovimento(vcl::Query& Query, bool ComPagamento) const;
    // Runs the writing in the given transaction (committed retaining) or in one of its own
    // (committed); a failure rolls back, a lock conflict becomes EGravacaoMovimentoLockError.
    // UmComando: the writing runs a single statement (a batch run marks no savepoint for it).
    void GravaNoBanco(vcl::Transaction* Transacao, bool UmComando, const std::function<void(vcl::Transaction&)>& Escrita);
    bool m_comLancamentos = false;  // the movement's store writes the launch first
    // The days of the cost centres, a step of every load.
    bool CarregaFontesDoMes() const;
    void DistribuiDiasNosCentrosCusto();
    TRegistroSalario LeRegistroSalario(const TDateTime& Data);
    // Reads the salary record once, for the getters that depend on it.
    void LeSalario();
    int ContaDependentes(const QString& Sql, const QString& Erro);
    void LeDependentes();
    // Adds the event that Adiciona gives to each cost centre, sharing the amounts out.
    void Distribui(const std::function<TEvento*(TCentroCusto*)>& Adiciona, const QVariantList& Propriedades,
                   vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase,
                   vcl::Currency ValorParaComposicao);
};
