#pragma once
// The input sources of a calculation besides the employee: the launched events, the vacation and
// leave periods of the calculation period, the union with its automatic events (contributions)
// and the alimony.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"
#include "engine/UnitCentroCusto.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace vcl {
class RecordSet;
class Transaction;
}
class TCalculo;
class TDataLink;
class TCritica;
class TListaEventosAssociados;
class TFuncionario;

// A launch as plain values: the days by cost centre, and the reference and typed value (-1.00: none)
// by cost centre and event.
struct TLinhasLancamento {
    std::map<int64_t, vcl::Currency> Dias;
    std::map<std::pair<int64_t, int64_t>, std::pair<vcl::Currency, vcl::Currency>> Eventos;
};

// A line both the clerk and another user changed since the launch was read: what each holds.
struct TConflitoLancamento {
    QString Descricao;  // "0012 PREMIO", or "Dias" for the days of a cost centre
    QString Gravado;    // what the other user stored
    QString Digitado;   // what this clerk typed
};
// Answers whether the clerk's line replaces the other user's (true) or gives way to it.
using TEscolheConflito = std::function<bool(const TConflitoLancamento&)>;

// The launched events of one calculation, by cost centre (the cost centre -1 is the employee's
// own), with the days worked in each: loaded from and stored to the launch tables, fed into the
// calculation, and mirrored in the two grids of the entry screens.
class TEventosLancadosFuncionario : public TCentrosCustos {
public:
    explicit TEventosLancadosFuncionario(TCalculo* Calculo);
    // Unbinds both grids first.
    ~TEventosLancadosFuncionario() override;

    // Reads the employee's launch for the calculation's payment; a launch missing in the database
    // leaves the list as it is. Every stored event is read: one of a cost centre the launch has no
    // row for goes to the employee's own. EErroExecucaoSQL "Erro ao recuperar eventos." on any error.
    void LoadEventosLancamentoFromDB();
    // Stores the launch, replacing the stored one; an empty launch deletes the one read before.
    // In a transaction of its own (committed), or in the caller's, which the caller commits or
    // undoes. EGravacaoLancamentoLockError when another user holds it, vcl::RecordChangedError
    // when another store of the employee came in since the calculation was read; the database is
    // left as it was on any error.
    void SaveEventosLancamentoToDB(vcl::Transaction* Transacao = nullptr);
    // The launch as it stands, as plain values.
    TLinhasLancamento Linhas() const;
    // Puts back over this launch, read anew, what the clerk typed over the one read before (Lido,
    // then Digitado): lines added or changed win; a line or cost centre the clerk removed goes
    // unless another user changed it meanwhile. A line another user changed too is never replaced
    // unseen: Escolhe is asked (none given: the stored line stays). Not calculated here.
    void ReaplicaDigitado(const TLinhasLancamento& Lido, const TLinhasLancamento& Digitado,
                          const TEscolheConflito& Escolhe = {});
    // Copies the launch into the calculation's cost centres: a typed value stays as typed, any
    // other event is computed by its formula; the no-cost-centre entry goes to the employee's own.
    void LoadEventos2Calculo(TCalculo* Calculo);

    // Bind (nullptr unbinds) the events grid and the cost-centre grid: the rows of the list, and
    // the handlers that apply each change to the list and recalculate.
    void SetinterfaceCDSeventos(vcl::RecordSet* DataSet);
    void SetinterfaceCDSCentrosCusto(vcl::RecordSet* DataSet);
    void AssociaEventosCDSeventos();
    void AssociaEventosCDSCentrosCusto();
    void DesassociaEventosCDSeventos();
    void DesassociaEventosCDSCentrosCusto();

    void interfaceCDSeventosBeforePost(vcl::RecordSet& DataSet);
    void interfaceCDSeventosBeforeDelete(vcl::RecordSet& DataSet);
    void interfaceCDSeventosAfterDelete(vcl::RecordSet& DataSet);
    void interfaceCDSCentrosCustoBeforePost(vcl::RecordSet& DataSet);
    void interfaceCDSCentrosCustoBeforeDelete(vcl::RecordSet& DataSet);
    void interfaceCDSCentrosCustoAfterDelete(vcl::RecordSet& DataSet);

    TCalculo* Calculo;
    vcl::RecordSet* interfaceCDSeventos = nullptr;
    vcl::RecordSet* interfaceCDSCentrosCusto = nullptr;
    int64_t IDOLD = NaoDefinido;  // the launch read from the database

    // A termination pays its month: set before the load, the termination's launch takes in the
    // lines launched in the monthly payroll of the dismissal month, and its store removes that
    // launch in the same transaction, so that no line is left outside the termination nor paid
    // beside it.
    bool TomaLancamentoDoMes = false;
    // What the load took in: the monthly launches, and each line in words ("0012 PREMIO 500,00";
    // one the termination holds too keeps the termination's: "0012 PREMIO: 500,00 no mensal;
    // 300,00 na rescisão").
    std::vector<int64_t> LancamentosDoMes;
    QStringList LinhasDoMes;

private:
    void IncluiLancamentoDoMes();
    // Append the cost centres missing from the bound cost-centre grid: all of the list's with their
    // days, or one with the days given.
    void InsereCentrosCustoNoCDS();
    void InsereCentroCustoNoCDS(const TCentroCusto* CentroCusto, vcl::Currency Dias);

    bool m_mostrandoCentroCusto = false;
};

// One vacation period inside a calculation period, with the vacation calculation it comes from.
class TFeriaz : public TDateRange {
public:
    TFeriaz(class TFerias* Lista, TCalculo* Calculo, const TDateTime& Inicio, const TDateTime& Fim);

    TDateTime GetInicioGozo() const;
    TDateTime GetFimGozo() const;
    int GetFeriasDiasPagos() const;
    int GetSequenciaGozo() const;
    // The days of the range that are a collective vacation's paid leave.
    vcl::Currency GetDiasDeLicenca() const;
    int GetTotalDias() const;
    int GetTotalDiasNaoUteis() const;

    class TFerias* Lista;
    TCalculo* Calculo;
};

// The vacation periods of a calculation period in date order, with their total days in it.
class TFerias : public TDateRanges {
public:
    TFerias();  // empty
    explicit TFerias(TCalculo* Calculo);
    ~TFerias() override;

    // Virtual operations, in slot order after those of the date-range list.
    // Carries the vacation events over, each in the share of its days that falls in the period, and
    // the net vacation pay (3050) when the earnings exceed the deductions.
    virtual void LoadEventos2Calculo(TCalculo* Calculo);
    // The vacation calculations stored in this month and the two before that overlap the period.
    virtual void LoadData();

    TFeriaz* GetItems(int Index) const { return ItemAs<TFeriaz>(Index); }
    // Adds the part of a stored vacation calculation that overlaps the calculation period; false
    // when none does.
    bool AdicionaPeriodo(TCalculo* CalculoFerias);

    TCalculo* Calculo = nullptr;
    int TotalDias = 0;
    int TotalDiasNaoUteis = 0;
    // Of those days, the paid leave's past a collective vacation's right: salary of the period.
    vcl::Currency DiasDeLicenca;
    // The distinct events the vacation calculations carry over: earnings, deductions and 3600.
    TEventosLista EventosFerias;
};

// One leave of the employee, cut to the calculation period, with its code's configuration in
// force at the leave's start.
class TAfastamento : public TDateRange {
public:
    TAfastamento(class TAfastamentos* Afastamentos, const QString& Codigo, int MesesMedia, int DiasPagosEmpresa,
                 int DiasPagosINSS, int DiasEstabilidade, bool IncideFGTS, int64_t IDEventoPgtoEmpresa,
                 int64_t IDEventoMedias, const TDateTime& Inicio, const TDateTime& DataAfastamento, const TDateTime& Fim,
                 const TDateTime& DataRetorno, int64_t IDEventoPgto13Salario, bool AlteraInicioAfastamento);

    // The kind of leave by the first two characters of its code.
    static TTipoAfastamento setTipoAfastamento(const QString& Codigo);

    class TAfastamentos* Afastamentos = nullptr;
    QString Codigo;  // two characters, blank-padded
    int MesesMedia = 0;
    int DiasPagosEmpresa = 0;
    bool AlteraInicioAfastamento = false;
    int DiasPagosINSS = 0;
    int DiasEstabilidade = 0;
    bool IncideFGTS = false;
    int64_t IDEventoPgtoEmpresa = NaoDefinido;
    int64_t IDEventoMedias = NaoDefinido;
    int64_t IDEventoPgto13Salario = NaoDefinido;  // the 13th salary pays the leave with it
    TDateTime DataAfastamento;
    TDateTime DataRetorno = MaxDateTime;  // the first day back; open when the leave has not ended
    // The leave's last day: the day before the return (MaxDateTime while open).
    TDateTime UltimoDia() const { return DataRetorno.isDateTime() ? DataRetorno.addDays(-1) : DataRetorno; }
    TTipoAfastamento TipoAfastamento = taOutros;
    int TotalDias = 0;
    int TotalDiasNaoUteis = 0;
};

// The employee's leaves in a period, in date order, with their total days in it.
class TAfastamentos : public TDateRanges {
public:
    TAfastamentos();  // empty
    // Reads the employee's leaves touching the period.
    TAfastamentos(TCalculo* Calculo, TDataLink* DataLink, int64_t IDFuncionario, const TDateTime& Inicio,
                  const TDateTime& Fim);
    ~TAfastamentos() override;

    TAfastamento* GetItems(int Index) const { return ItemAs<TAfastamento>(Index); }
    // Adds the days to the event's entry of the working list.
    void addEventoLista(int64_t IDEvento, vcl::Currency Dias);
    // Adds the events that pay the leave days: the company's days by its event, the INSS's days
    // with the guarantee fund due by the event of system event 500, both valued on the
    // remuneration. Company days without an event, or such INSS days without one, stop the
    // calculation.
    void LoadEventos2Calculo(TCalculo* Calculo);

    struct EventoAfastamento {
        int64_t IDEvento;
        vcl::Currency Dias;
    };

    TCalculo* Calculo = nullptr;
    int TotalDias = 0;
    int TotalDiasNaoUteis = 0;
    std::vector<EventoAfastamento> EventosAfastamento;
};

// The union's contributions (its "CAS" events) when a calculation loads them: which of them the
// payment kind and month take, with which properties.
enum TipoIncidenciaCAS {
    iCASJaneiro, iCASFevereiro, iCASMarco, iCASAbril, iCASMaio, iCASJunho, iCASJulho, iCASAgosto, iCASSetembro,
    iCASOutubro, iCASNovembro, iCASDezembro,
    iCASSalarioAdmissaoNaoPagar, iCASSalarioAdmissaoPagarIntegral, iCASASalariodmissaoPagarProporcional,
    iCASSalarioMesFeriasNaoPagar, iCASSalarioMesFeriasPagarIntegral, iCASSalarioMesFeriasPagarProporcional,
    iCASSalarioAfastamentoNaoPagar, iCASSalarioAfastamentoPagarIntegral, iCASSalarioAfastamentoPagarProporcional,
    iCASAdiantamentoNaoPagar, iCASAdiantamentoPagar,
    iCASRescisaoNaoPagar, iCASRescisaoPagarIntegral, iCASRescisaoPagarProporcional,
    iCAS13NaoPagar, iCAS13PagarIntegral, iCAS13PagarMedia,
    iCAS13IndenizadoNaoPagar, iCAS13IndenizadoPagarIntegral, iCAS13IndenizadoPagarMedia,
    iCASFeriasNaoPagar, iCASFeriasPagarIntegral, iCASFeriasPagarMedia,
    iCASFeriasRescisaoNaoPagar, iCASFeriasRescisaoPagarIntegral, iCASFeriasRescisaoPagarMedia,
    iCASAvisoIndenizadoNaoPagar, iCASAvisoIndenizadoPagarIntegral, iCASAvisoIndenizadoPagarMedia,
};
using TipoIncidenciaCASs = std::bitset<iCASAvisoIndenizadoPagarMedia + 1>;

// One row of a contribution: its validity, bounds of months of service and conditions.
class TCASeventoConfig : public TObject {
public:
    bool Contem(const TDateTime& Data) const { return !(Data < DATAINI) && !(DATAFIM < Data); }
    bool Tem(TipoIncidenciaCAS Incidencia) const { return Incidencias.test(Incidencia); }

    bool COM_ATRASO = false;
    bool COM_FALTAS = false;
    bool SEM_ATRASO = false;
    bool SEM_FALTAS = false;
    TDateTime DATAINI;
    TDateTime DATAFIM = MaxDateTime;  // the last day whole; open when null
    TipoIncidenciaCASs Incidencias;
    int MAXMESTRAB = NaoDefinido;  // below 1: no bound
    int MINMESTRAB = NaoDefinido;
    int ACUM_MESES = NaoDefinido;  // months per step of the multiplier; below 1: none
    vcl::Currency VALOR_LIMITE = NaoDefinidoCurrency;
};

// One contribution event with its rows in order of start.
class TCASevento : public TListSorted {
public:
    explicit TCASevento(int64_t ID_EVENTO);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TCASeventoConfig* GetItems(int Index) const { return ItemAs<TCASeventoConfig>(Index); }
    // The row with the latest start among those valid at the date; nullptr when none is.
    TCASeventoConfig* getCASconfig(const TDateTime& Data) const;

    int64_t ID_EVENTO;
};

// The contributions of one union by event id.
class TCAS : public TListSorted {
public:
    TCAS();
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TCASevento* GetItems(int Index) const { return ItemAs<TCASevento>(Index); }
    TCASevento* getCASEvento(int64_t IDEvento) const;
    // Adds to the calculation the contributions its kind and month take; a 13th salary that does
    // not pay one puts it on Excluidos, the events its averages leave out.
    void LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Excluidos);

    TListaEventosAssociados* Excluidos = nullptr;  // during a load; not owned

private:
    // Adds the event to every cost centre when the months of service since the admission allow.
    static void Adiciona(TCalculo* Calculo, int64_t IDEvento, const TCASeventoConfig* Config,
                         const QVariantList& Propriedades);
};

// The union's stability after a leave: days from a date on, by leave code. Kept for the union's
// settings; no part of the calculation fills or reads them.
class TEstabilidade : public TObject {
public:
    TEstabilidade(const TDateTime& DATA, int DIAS_ESTABILIDADE) : DATA(DATA), DIAS_ESTABILIDADE(DIAS_ESTABILIDADE) {}
    TDateTime DATA;
    int DIAS_ESTABILIDADE;
};

class TEstabilidadeAfastamento : public TListSorted {
public:
    explicit TEstabilidadeAfastamento(int64_t ID_HELP_AFAST);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TEstabilidade* GetItems(int Index) const { return ItemAs<TEstabilidade>(Index); }
    // The entry in force at the date: the nearest, or the one before it when the date lies before
    // it; nullptr before the first entry.
    TEstabilidade* getEstabilidade(const TDateTime& Data) const;

    int64_t ID_HELP_AFAST;
};

class TEstabilidadeAfastamentos : public TListSorted {
public:
    TEstabilidadeAfastamentos();
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TEstabilidadeAfastamento* getEstabilidadeAfastamento(int64_t ID_HELP_AFAST) const;
};

// The employee's union: the month counts of its averages (0 when not used), the window codes and
// the base month, its contributions and the events of its largest remuneration.
class TSindicato : public TObject {
public:
    explicit TSindicato(int64_t ID) : ID(ID) {}
    ~TSindicato() override;

    int64_t ID;
    int MES_MED_COM_1 = 0, MES_MED_COM_2 = 0, MES_MED_COM_3 = 0, MES_MED_COM_4 = 0;
    int MES_MED_13_1 = 0, MES_MED_13_2 = 0, MES_MED_13_3 = 0, MES_MED_13_4 = 0;
    int MES_MED_AVIND_1 = 0, MES_MED_AVIND_2 = 0, MES_MED_AVIND_3 = 0, MES_MED_AVIND_4 = 0;
    int MES_MED_FER_1 = 0, MES_MED_FER_2 = 0, MES_MED_FER_3 = 0, MES_MED_FER_4 = 0;
    int MES_MED_MOR_1 = 0, MES_MED_MOR_2 = 0, MES_MED_MOR_3 = 0, MES_MED_MOR_4 = 0;
    int PERMEDFER = 0;
    int PERMEDCOM = 0;
    int MES_DISSIDIO = 0;  // 1 to 12, 0 when none
    int MES_CONTRIB_SINDICAL = NaoDefinido;  // month of the annual dues; not set when null
    TCAS* CAS = nullptr;  // owned; none when the union has no contribution
    TListaEventosAssociados* MaiorRemuneracao = nullptr;  // owned; none when empty
};

// The unions of the run, read on first use.
class TSindicatoCache : public TListSorted {
public:
    TSindicatoCache(TDataLink* DataLink, TCritica* Critica);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    // The union of that id, read with its contributions on first use; nullptr when there is none.
    // ESindicatoErroCadastro, ECASErroCadastro: the union cannot be read (nothing is kept).
    TSindicato* getSindicato(int64_t ID);
    TSindicato* findSindicato(int64_t ID) const;
    TSindicato* GetItems(int Index) const { return ItemAs<TSindicato>(Index); }

    TDataLink* DataLink;
    TCritica* Critica;

private:
    void LeContribuicoes(TSindicato& Sindicato);
    void LeMaiorRemuneracao(TSindicato& Sindicato);
};

// One alimony record of the employee with its configuration: how it is computed and which events
// carry it in each kind of payment (ids of 0 or less: none).
class TPensao : public TObject {
public:
    char TipoPensao = 'P';  // 'P' percentage, 'F' fixed amount, 'L' percentage of the net pay
    int64_t EventoMensal = 0;
    int64_t EventoFerias = 0;
    int64_t Evento13 = 0;
    int64_t EventoFeriasRescisao = 0;
    vcl::Currency PercValorTotal;  // the percentage (P, L) or the amount (F)
    TDateTime DataInicial;
    TDateTime DataFinal = MaxDateTime;  // the last day whole; open when null
    int TipoCalculoCC = 0;             // the events' distribution over the cost centres
};

// The employee's alimony records in order of validity, read once.
class TPensoes : public TListSorted {
public:
    // EFuncionarioPensaoAlimenticia "Tabela de pensão do funcionário inválida." when the records
    // cannot be read or one of them is wrong.
    explicit TPensoes(TFuncionario* Owner);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TPensao* GetItems(int Index) const { return ItemAs<TPensao>(Index); }
    // The records valid at the date, in list order.
    std::vector<TPensao*> getPensoes(const TDateTime& Data) const;
    // Adds the alimony events of the calculation's kind, each record with its own amounts; a
    // record whose events are missing or misconfigured gives one alert naming its own problems.
    void LoadEventos2Calculo(TCalculo* Calculo);

    TFuncionario* Owner;
};
