#pragma once
// The payment run and its employees, with each employee's termination entry.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"

#include "core/Currency.h"

#include <QString>

#include <cstdint>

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

// Which employees a payment reads when it is created.
enum TPagamentoLeituraFuncionariosDoDB { tplNenhum, tplLancados, tplTodos };

class TConfiguracaoRescisao : public TObject {
public:
    int64_t ID_EVENTO_MULTA = NaoDefinido;
    bool LEI7238_84 = false;
    bool ARTIGO479 = false;
    bool ARTIGO480 = false;
};

// The employee's termination entry.
class TDigitacaoRescisao : public TObject {
public:
    ~TDigitacaoRescisao() override;

    TDateTime DATAAVISO;
    TDateTime DATADESLIG;
    int TIPOAVISO = 4;  // 0 worked, 1 indemnified, 2 worked and indemnified, 3 absence or dispensed, 4 none
    double DIASAVISO = 0;
    bool DESCONTARAVISO = false;
    double DIASDESCONTARAVISO = 0;
    int CALCULAR_MEDIA = 3;     // 0 largest remuneration, 1 no averages, 2 with averages, 3 none
    int DISCRIMINAR_MEDIA = 3;  // 0 embedded, 1 itemised, 2 itemised in one event, 3 none
    vcl::Currency FGTSMESANTERIOR;
    vcl::Currency SALDOFGTS;
    TConfiguracaoRescisao* Configuracao = nullptr;  // owned
};

// One employee of a payment.
class TFuncionario : public TObject {
public:
    TFuncionario(TPagamento* Owner, int64_t ID);
    ~TFuncionario() override;

    // The weekly hours times the weeks of the month.
    vcl::Currency GetCargaHorariaMensal() const;
    // The employee's text in log entries.
    QString GetDescricao() const;
    // The record's admission date while a vacation calculation exists, else the RAIS admission date.
    TDateTime GetDataAdmissao() const;
    void setDataDesligamento(const TDateTime& Data) { DATA_DESLIGAMENTO = Data; }
    // The employee's calculation, created on first use from its payment.
    TCalculo* GetCalculo();
    void CalculoFree();
    TCalculoCache* GetCalculoCache();
    TObject* GetEventosFixos();
    TObject* GetPensoes();

    TPagamento* Owner;
    int64_t ID;
    QString CODIGO;
    QString NOME;
    TEmpresa* Empresa = nullptr;
    int TIPO_SADE = 0;  // 0 employee, 1 partner, 2 self-employed, 3 domestic worker, 4 intern
    TDateTime DATA_ADMISSAO;
    TDateTime RAIS_DATA_ADM = MaxDateTime;
    TDateTime DATA_DESLIGAMENTO = MaxDateTime;
    QString FLAG_TRANSFERIDO;
    TDateTime DATA_OPC_FGTS = MinDateTime;
    TDateTime DATA_FIM_CONTR = MaxDateTime;
    int DIAS_CONTR_EXP1 = 0;
    int DIAS_CONTR_EXP2 = 0;
    double PER_ADIANTAMENTO = 0;
    vcl::Currency P_IRRF_AUTONOMO;
    vcl::Currency JORNADA_SEMANAL;
    vcl::Currency QUANTIDADE_SEMANAS;
    int64_t ID_CENTRO_CUSTO = NaoDefinido;
    // Handed over by the vacation screens (-1 when none) and consumed by the vacation calculation.
    int64_t IDFerias = NaoDefinido;
    int64_t IDGozo = NaoDefinido;
    bool CalculandoFerias = false;
    TDigitacaoRescisao* DigitacaoRescisao = nullptr;  // present when the dismissal date is set; owned

private:
    TCalculo* m_calculo = nullptr;
    TCalculoCache* m_calculoCache = nullptr;
};

// The employees of a payment in order of id; owns them and ignores a second insertion of an id.
class TFuncionarios : public TListSorted {
public:
    explicit TFuncionarios(TFolha* Folha);
    ~TFuncionarios() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // The listed employee, or a new one built from the query's current row (read from the
    // database without a query), added, and appended to the screen's dataset unless SemCDS.
    TFuncionario* GetFuncionario(int64_t ID, bool SemCDS, vcl::Query* Query);
    TFuncionario* FindFuncionario(int64_t ID) const;
    TFuncionario* GetItems(int Index) const { return ItemAs<TFuncionario>(Index); }
    void SetinterfaceCDS(vcl::RecordSet* DataSet);
    void Clear() override;

    TFolha* Folha;
    TDataLink* DataLink = nullptr;
    TCritica* Critica = nullptr;
    vcl::RecordSet* interfaceCDS = nullptr;
};

// One payment run: kind, reference month, payment date and sequence, and its employees.
class TPagamento : public TFuncionarios {
public:
    TPagamento(TFolha* Folha, TTipoPagamento Tipo, const TDateTime& DataReferencia, const TDateTime& DataPagamento,
               int Sequencia, TPagamentoLeituraFuncionariosDoDB Leitura, int64_t IDEmpresa,
               const TDateTime& Data1, const TDateTime& Data2);
    ~TPagamento() override;

    void LeituraFuncionariosLancados();
    void LeituraFuncionariosCalculados();

    TTipoPagamento Tipo;
    TDateTime DataReferencia;  // the first day of the reference month
    TDateTime DataPagamento;
    int Sequencia;
    QString Complemento;       // 'S' for the kinds 9 to 16
    int64_t IDEmpresa;
};
