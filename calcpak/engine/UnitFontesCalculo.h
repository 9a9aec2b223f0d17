#pragma once
// The input sources of a calculation besides the employee: the launched events, the vacation and
// leave periods of the calculation period, the union with its automatic events (contributions)
// and the alimony.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"
#include "engine/UnitCentroCusto.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vcl {
class RecordSet;
}
class TCalculo;
class TDataLink;
class TCritica;
class TListaEventosAssociados;

// The launched events of one calculation, by cost centre (the cost centre -1 is the employee's
// own), with the days worked in each: loaded from and stored to the launch tables, fed into the
// calculation, and mirrored in the two grids of the entry screens.
class TEventosLancadosFuncionario : public TCentrosCustos {
public:
    explicit TEventosLancadosFuncionario(TCalculo* Calculo);
    // Unbinds both grids first.
    ~TEventosLancadosFuncionario() override;

    // Reads the employee's launch for the calculation's payment; a launch missing in the database
    // leaves the list as it is. EErroExecucaoSQL "Erro ao recuperar eventos." on any error.
    void LoadEventosLancamentoFromDB();
    // Stores the launch in a transaction of its own, replacing the stored one; an empty launch
    // deletes the one read before. EGravacaoLancamentoLockError when another user holds it; the
    // database is left as it was on any error.
    void SaveEventosLancamentoToDB();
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

private:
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
    TDateTime DataRetorno = MaxDateTime;  // open when the leave has not ended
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
    // Adds the events that pay the leave days: the company's days by its event, the days with the
    // guarantee fund due (or company days without an event) as system event 500.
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

// The employee's union: the month counts of its averages (0 when not used), the window codes and
// the base month.
class TSindicato : public TObject {
public:
    explicit TSindicato(int64_t ID) : ID(ID) {}

    int64_t ID;
    int MES_MED_COM_1 = 0, MES_MED_COM_2 = 0, MES_MED_COM_3 = 0, MES_MED_COM_4 = 0;
    int MES_MED_13_1 = 0, MES_MED_13_2 = 0, MES_MED_13_3 = 0, MES_MED_13_4 = 0;
    int MES_MED_AVIND_1 = 0, MES_MED_AVIND_2 = 0, MES_MED_AVIND_3 = 0, MES_MED_AVIND_4 = 0;
    int MES_MED_FER_1 = 0, MES_MED_FER_2 = 0, MES_MED_FER_3 = 0, MES_MED_FER_4 = 0;
    int PERMEDFER = 0;
    int PERMEDCOM = 0;
    int MES_DISSIDIO = 0;  // 1 to 12, 0 when none
};

// The unions of the run, read on first use.
class TSindicatoCache : public TListSorted {
public:
    TSindicatoCache(TDataLink* DataLink, TCritica* Critica);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    // The union of that id; nullptr when there is none.
    TSindicato* getSindicato(int64_t ID);

    TDataLink* DataLink;
    TCritica* Critica;
};

// The union's automatic events (the contributions) of a calculation.
class TCAS : public TObject {
public:
    explicit TCAS(TCalculo* Calculo);
    void LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Associados);

    TCalculo* Calculo;
};
