#pragma once
// The payment run and its employees, with each employee's termination entry.
//
// An employee is read once per payment, from the row that a payment reader's procedure gives or
// from the list's own prepared query, with the registry values the calculation needs.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"

#include "calculo/UnitDireitosDoTipo.h"

#include "core/Currency.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {
class Query;
class RecordSet;
}
class TFolha;
class TDataLink;
class TCritica;
class TEmpresa;
class TCalculo;
class TCalculoCache;
class TPagamento;
class TFuncionario;
class TFuncionarios;
class TEventosFixosFuncionario;
class TPensoes;

// Which employees a payment reads when it is created.
enum TPagamentoLeituraFuncionariosDoDB { tplNenhum, tplLancados, tplTodos };

// Days as the clerk types and reads them: "33", "16,5", "8,25".
QString TextoDias(double Dias);

// The days of notice the law gives a contract from the admission to the dismissal (Lei
// 12.506/2011): 30, and 3 more for each full year of service, up to 90 in all.
int DiasAvisoDaLei(const QDate& Admissao, const QDate& Desligamento);

class TDigitacaoRescisao;

// A termination configuration (a row of RESCISAO_CONFIG_VIEW): its official codes and options.
class TConfiguracaoRescisao : public TObject {
public:
    TConfiguracaoRescisao() = default;
    // Reads the configuration of that id through the entry's employee's run; without a row
    // nothing is set (id 0, empty codes, every option false).
    TConfiguracaoRescisao(TDigitacaoRescisao* Owner, int64_t ID);

    int64_t ID = 0;
    QString Cod_config;
    QString DESCRICAO;
    int64_t ID_HELP_RAIS = NaoDefinido;
    QString COD_RAIS;
    int64_t ID_HELP_SEFIP = NaoDefinido;
    QString COD_SEFIP;  // the SEFIP movement code of the dismissal ("S2": death)
    int64_t ID_HELP_CAGED = NaoDefinido;
    QString COD_CAGED;
    int64_t ID_EVENTO_MULTA = NaoDefinido;
    int64_t ID_EVENTO_CSOC = NaoDefinido;
    bool FERIAS_PROP = false;
    bool DEC_TERC = false;
    bool LEI7238_84 = false;
    bool ARTIGO479 = false;
    bool ARTIGO480 = false;
    QString SAQUE_FGTS;
    // the agreement of CLT art. 484-A: half the indemnified notice is paid and projected (I a)
    bool AVISO_METADE = false;
};

// The employee's termination entry: the notice and dismissal dates, the configuration, the options
// the termination calculation reads, and the events of the stored termination movement, which
// the monthly payroll of the dismissal month takes in.
class TDigitacaoRescisao : public TObject {
public:
    // One event of the stored termination movement.
    struct TEventoMovimento {
        int64_t IDEvento = NaoDefinido;
        vcl::Currency Referencia = NaoDefinidoCurrency;
        vcl::Currency Valor = NaoDefinidoCurrency;
        vcl::Currency ValorBase = NaoDefinidoCurrency;
    };

    TDigitacaoRescisao() = default;
    // An entry with only the configuration of that id (the termination screen's choice).
    TDigitacaoRescisao(int64_t IDConfiguracao, TFuncionario* Funcionario);
    // The entry stored for the employee (the termination, before its complement), with the events
    // of its stored movement: the one it names, else the dismissal month's termination movement.
    // Nothing stored leaves it without dates, configuration, movement or events.
    explicit TDigitacaoRescisao(TFuncionario* Funcionario);
    ~TDigitacaoRescisao() override;

    // The dismissal date of the entry and of the employee.
    void setDataDeligamento(const TDateTime& Data);
    // The days of the notice: those typed, else (an indemnified notice left empty) the law's from
    // the admission to the dismissal; never a silent zero.
    double DiasAviso() const;
    // The days of the indemnified notice paid and projected: the notice's, or half of them when the
    // configuration is the agreement of CLT art. 484-A (I a).
    double DiasAvisoIndenizado() const { return Configuracao && Configuracao->AVISO_METADE ? DiasAviso() / 2 : DiasAviso(); }
    // The notice indemnifies days: "2 - INDENIZADO" or "3 - TRAB/ INDENI".
    bool AvisoIndenizado() const { return (TIPOAVISO == 1 || TIPOAVISO == 2) && DiasAviso() > 0; }
    // The stored termination events into a monthly calculation of the dismissal month, with their
    // stored amounts; the net pay as the termination's (4350) when system parameter 60 is "1".
    // The configuration errors of 4350, 4500, 4550 and 4750 pass on before anything is added.
    void LoadEventos2Calculo(TCalculo* Calculo);

    TFuncionario* Funcionario = nullptr;
    TConfiguracaoRescisao* Configuracao = nullptr;  // owned
    TDateTime DATAAVISO;
    TDateTime DATADESLIG;
    int64_t IDMovimento = NaoDefinido;
    std::vector<TEventoMovimento> EventosMovimento;
    bool COMPLEMENTO = false;
    // The clerk confirmed paying the vacation periods of a person with no vacation period recorded.
    bool FeriasSemPeriodoConfirmadas = false;
    int TIPOAVISO = 4;  // 0 worked, 1 indemnified, 2 worked and indemnified, 3 absence or dispensed, 4 none
    double DIASAVISO = 0;
    bool DESCONTARAVISO = false;
    double DIASDESCONTARAVISO = 0;
    bool INSSAVISOINDENIZADO = false;
    bool INSS13INDENIZADO = false;
    bool FALTA_FERIAS = false;
    bool IRSOBFERIAS = false;
    bool REP_VAGA = false;
    int CALCULAR_MEDIA = 3;     // 0 largest remuneration, 1 no averages, 2 with averages, 3 none
    int DISCRIMINAR_MEDIA = 3;  // 0 embedded, 1 itemised, 2 itemised in one event, 3 none
    vcl::Currency FGTSMESANTERIOR;
    vcl::Currency SALDOFGTS;
    TDateTime DATA_HOMOL;

private:
    TDataLink* DataLinkDaFolha() const;
    void LeOpcoes(const vcl::Query& Query);
    void LeEventosMovimento();
};

// One employee of a payment.
class TFuncionario : public TObject {
public:
    // An employee with nothing read, whose values the caller sets.
    TFuncionario(TPagamento* Owner, int64_t ID);
    // The employee read from the query's current row, or through the list's own query when none
    // is given. A missing row or missing registry data raises the EFuncionario... error that
    // names it (the code follows the colon, once read).
    TFuncionario(TFuncionarios* Lista, int64_t ID, vcl::Query* Query);
    ~TFuncionario() override;

    // The weekly hours times the weeks of the month.
    vcl::Currency GetCargaHorariaMensal() const;
    // CODIGO, " - " and NOME: the employee's text in log entries.
    QString GetDescricao() const;
    // What the law gives the person's kind.
    const TDireitosDoTipo& Direitos() const { return DireitosDoTipo(TIPO_SADE); }
    bool TemDecimoTerceiro() const { return Direitos().DecimoTerceiro; }
    // Why the kind has no 13th salary, in the clerk's words ("" when it has one).
    QString SemDecimoTerceiro() const { return QString::fromUtf8(Direitos().SemDecimoTerceiro); }
    // The contract's admission: the record's admission date for an engagement a transfer between
    // the office's companies began (the contract goes on), else the RAIS admission date when it is
    // set and no vacation calculation of the employee lives, else the record's admission date.
    TDateTime GetDataAdmissao() const;
    // The first day this engagement pays: the RAIS admission date of one a transfer began, else the
    // contract's admission.
    TDateTime InicioDoVinculo() const;
    void setDataDesligamento(const TDateTime& Data) { DATA_DESLIGAMENTO = Data; }
    // A new termination entry with only that configuration, in place of the one held.
    void setDigitacaoRescisao(int64_t IDConfiguracao);
    void SetCC(int64_t IDCentroCusto) { ID_CENTRO_CUSTO = IDCentroCusto; }
    // What the event came to in the monthly movements of the month before (Mes, Ano) paid in
    // (Mes, Ano): the sum of its values, or of its bases; 0 without such a movement.
    vcl::Currency ValorEventoNoPagamento(const QString& Texto, int64_t IDEvento, int Mes, int Ano, bool Base);
    // The employee's calculation, created on first use from its payment.
    TCalculo* GetCalculo();
    void CalculoFree();
    TCalculoCache* GetCalculoCache();
    // The employee's own fixed events, read on first use; nullptr when there are none.
    TEventosFixosFuncionario* GetEventosFixos();
    // The employee's alimony records, read on first use; nullptr when there are none.
    TPensoes* GetPensoes();
    // The cost centre in force on the day: the latest of her dated centres on or before it, read on
    // first use; her record's centre when none is dated by then (or none is dated at all).
    int64_t CentroCustoEm(const TDateTime& Dia);

    TPagamento* Owner;
    int64_t ID;
    QString CODIGO;
    QString NOME;
    TEmpresa* Empresa = nullptr;
    // The errors every calculation of the employee has logged so far (those a calculation holds
    // inside it included): a calculation compares it with the count at its start.
    int ErrosDeCalculo = 0;
    int TIPO_SADE = 0;  // 0 employee, 1 partner, 2 self-employed, 3 domestic worker, 4 intern
    TDateTime DATA_ADMISSAO;
    TDateTime RAIS_DATA_ADM = MaxDateTime;
    TDateTime DATA_DESLIGAMENTO = MaxDateTime;
    bool FLAG_TRANSFERIDO = false;
    bool VeioPorTransferencia = false;  // a transfer from another of the office's companies began it
    bool OutrosVinculos = false;        // the office holds another engagement of the person (any company)
    TDateTime DATA_OPC_FGTS = MinDateTime;
    TDateTime DATA_FIM_CONTR = MaxDateTime;
    int DIAS_CONTR_EXP1 = 0;
    int DIAS_CONTR_EXP2 = 0;
    double VALE_TRANSPORTE = 0;
    double PER_ADIANTAMENTO = -1.0;  // percentage of the advance; -1 when not informed
    // The month and year of the next union contribution (0 when not informed).
    int PROX_CONTRIB_SINDICAL_MES = 0;
    int PROX_CONTRIB_SINDICAL_ANO = 0;
    vcl::Currency PERC_BASE = vcl::Currency::fromInt(100);
    vcl::Currency P_IRRF_AUTONOMO = vcl::Currency::fromInt(100);
    vcl::Currency JORNADA_SEMANAL;
    vcl::Currency QUANTIDADE_SEMANAS;
    int64_t ID_CENTRO_CUSTO = NaoDefinido;
    // Handed over by the vacation screens (-1 when none) and consumed by the vacation calculation.
    int64_t IDFerias = NaoDefinido;
    int64_t IDGozo = NaoDefinido;
    // The vacation calculations of the employee alive now: each counts itself in and out, so that
    // freeing one leaves the others' admission date as it was.
    int CalculosFerias = 0;
    TDigitacaoRescisao* DigitacaoRescisao = nullptr;  // present when the dismissal date is set; owned

private:
    void Le(vcl::Query& Query);
    // The person's row through the list's own query; false when it is not stored.
    bool LeDaLista(TFuncionarios& Lista);
    // The record read again from the payment's list, and the fixed events and alimony left to be
    // read again; a termination entry a screen set stays.
    void LeDeNovo();

    TCalculo* m_calculo = nullptr;
    int m_calculos = 0;          // calculations created so far
    bool m_lidoDoBanco = false;  // read from the database, not set by the caller
    TCalculoCache* m_calculoCache = nullptr;
    std::unique_ptr<TEventosFixosFuncionario> m_eventosFixos;
    bool m_eventosFixosLidos = false;
    std::unique_ptr<TPensoes> m_pensoes;
    bool m_pensoesLidas = false;
    std::vector<std::pair<QDate, int64_t>> m_centrosDatados;  // in date order
    bool m_centrosLidos = false;
};

// The employees of a payment in order of id; owns them and ignores a second insertion of an id.
class TFuncionarios : public TListSorted {
public:
    explicit TFuncionarios(TFolha* Folha);
    ~TFuncionarios() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // The listed employee, or a new one built from the query's current row (read from the
    // database without a query), added, and appended to the screen's dataset unless SemCDS. An
    // employee that fails to read is not added; the error passes on.
    TFuncionario* GetFuncionario(int64_t ID, bool SemCDS, vcl::Query* Query);
    // The same for the vacation screens: a new employee also takes the two period ids.
    TFuncionario* GetFuncionario(int64_t IDFeriasGozo, int64_t IDFerias, int64_t ID);
    TFuncionario* FindFuncionario(int64_t ID) const;
    TFuncionario* GetItems(int Index) const { return ItemAs<TFuncionario>(Index); }
    // Appends the employee's row (ID, CODIGO, TIPOSADE 'F' or 'S', NOME) to the bound dataset.
    void AddFuncionarioToCDS(const TFuncionario* Funcionario);
    // Binds the screen's grid (nullptr unbinds): gives the handlers of the dataset bound before
    // back, fills the new one with the employees, and puts the list's handlers in place of its
    // after-insert, after-delete, before-delete, after-open and before-post handlers, each calling
    // the one it replaced at its end.
    void SetinterfaceCDS(vcl::RecordSet* DataSet);
    // Frees every employee and empties the bound dataset.
    void Clear() override;

    TFolha* Folha;
    TDataLink* DataLink = nullptr;
    TCritica* Critica = nullptr;
    vcl::RecordSet* interfaceCDS = nullptr;

private:
    friend class TFuncionario;
    struct HandlersGuardados;

    // Prepared once per list and reused per employee.
    std::unique_ptr<vcl::Query> m_query;
    std::unique_ptr<HandlersGuardados> m_handlers;
};

// One payment run: kind, reference month, payment date and sequence, and its employees.
class TPagamento : public TFuncionarios {
public:
    TPagamento(TFolha* Folha, TTipoPagamento Tipo, const TDateTime& DataReferencia, const TDateTime& DataPagamento,
               int Sequencia, TPagamentoLeituraFuncionariosDoDB Leitura, int64_t IDEmpresa,
               const TDateTime& Data1, const TDateTime& Data2);
    ~TPagamento() override;

    // Add the employees with launches for this payment, or with a stored calculation. An error
    // passes on and leaves the employees read so far in the list.
    void LeituraFuncionariosLancados();
    void LeituraFuncionariosCalculados();

    TTipoPagamento Tipo;
    TDateTime DataReferencia;  // the first day of the reference month
    int Mes = 0;
    int Ano = 0;
    TDateTime DataPagamento;
    int Sequencia;
    QString Complemento;       // 'S' for the kinds 9 to 16
    TDateTime DataInicio;      // a period the vacation calculation takes; MinDateTime when none
    TDateTime DataFim;
    TPagamentoLeituraFuncionariosDoDB Leitura;
    int64_t IDEmpresa;         // -1: every company

private:
    void LeituraFuncionarios(const QString& Procedimento);
};
