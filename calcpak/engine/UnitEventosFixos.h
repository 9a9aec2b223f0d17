#pragma once
// Fixed events: the events an employee (its own list) or a company (the items of its fixed-event
// groups) receives in every calculation without a launch, within validity periods and under the
// conditions of each period. Each list is read once per employee or company of the run.

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasses.h"

#include "core/Currency.h"

#include <bitset>
#include <cstdint>
#include <set>

namespace vcl {
class Query;
}
class TCalculo;
class TDataLink;
class TEmpresa;
class TEvento;
class TFuncionario;
class TListaEventosAssociados;

enum TCondicaoCalculoEventoFixo {
    cefJaneiro, cefFevereiro, cefFMarco, cefFAbril, cefFMaio, cefJunho, cefJulho, cefAgosto, cefSetembro,
    cefOutubro, cefNovembro, cefDezembro,
    cefZeraValorLancamento,
    cefNaoCalcMesAdmissao, cefIntegralMesAdmissao, cefProporcionalMesAdmissao,
    cefNaoCalcMesFerias, cefIntegralMesFerias, cefProporcionalMesFerias,
    cefNaoCalcMesAfastamento, cefIntegralMesAfastamento, cefProporcionalMesAfastamento,
    cefAdiantamento,
    cefEventoNao13, cefEventoIntegral13, cefEventoProporcional13,
    cefNaoCalcMesRescisao, cefIntegralMesRescisao, cefProporcionalMesRescisao,
    cefNao13, cefIntegral13, cefMedia13,
    cefNao13Indenizado, cefIntegral13Indenizado, cefMedia13Indenizado,
    cefNaoFerias, cefIntegralFerias, cefMediaFerias,
    cefNaoFeriasRescisao, cefIntegralFeriasRescisao, cefMediaFeriasRescisao,
    cefNaoAvisoIndenizado, cefIntegralAvisoIndenizado, cefMediaAvisoIndenizado,
    cefCalculaFuncionario, cefCalculaSocio, cefCalculaAutonomo, cefCalculaDomestica, cefCalculaEstagiario,
};
constexpr int QuantidadeCondicoesEventoFixo = cefCalculaEstagiario + 1;

using TCondicoesCalculoEventoFixos = std::bitset<QuantidadeCondicoesEventoFixo>;

// One validity period of a fixed event with its amounts and conditions.
class TEventoFixoConfig : public TObject {
public:
    // From the current row of the fixed-event statement; the company's rows also carry the five
    // category switches.
    TEventoFixoConfig(const vcl::Query& Query, bool ComCategorias);

    // Both ends included.
    bool Contem(const TDateTime& Data) const;
    bool Tem(TCondicaoCalculoEventoFixo Condicao) const { return Condicoes.test(Condicao); }

    TDateTime DataInicial;
    TDateTime DataFinal = MaxDateTime;  // open when the column is null
    vcl::Currency Referencia;           // 0 when null
    vcl::Currency Valor;                // 0 when null
    TCondicoesCalculoEventoFixos Condicoes;
};

// One fixed event: its event, the average events of its event, and its periods in order of start.
class TEventoFixo : public TListSorted {
public:
    explicit TEventoFixo(const vcl::Query& Query);

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TEventoFixoConfig* GetItems(int Index) const { return ItemAs<TEventoFixoConfig>(Index); }
    // The period with the latest start among those holding the date; nullptr when none does.
    TEventoFixoConfig* GetEventoConfig(const TDateTime& Data) const;

    int64_t IDEvento = NaoDefinido;
    int64_t IDEventoMediaFerias = NaoDefinido;
    int64_t IDEventoMedia13 = NaoDefinido;
    int64_t IDEventoMediaAvisoIndenizado = NaoDefinido;
    int64_t IDEventoMediaFeriasRescisao = NaoDefinido;
    int64_t IDEventoMedia13Indenizado = NaoDefinido;
};

class TEventoFixoFuncionario : public TEventoFixo {
public:
    using TEventoFixo::TEventoFixo;
};

class TEventoFixoEmpresa : public TEventoFixo {
public:
    using TEventoFixo::TEventoFixo;
};

// The fixed events of an owner by event id, and how they enter a calculation.
class TEventosFixos : public TListSorted {
public:
    TEventosFixos();

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    // Decides which of them enter the calculation, and how, for the period in force at the end of
    // its reference period. Associados: the calculation's list of events that its averages leave
    // out, which the options "Não" and "Integral" of the averages extend.
    void LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Associados);
    virtual void LoadEvento2Calculo(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo);

    TEventoFixo* FindEvento(int64_t ID) const;
    TEventoFixo* GetItems(int Index) const { return ItemAs<TEventoFixo>(Index); }
    // The month's amounts of the earnings among them that the calculation's month pays (by the
    // period in force at its end and the month's option), leaving out the events in Vistos (an
    // earlier source's) and adding each one counted to it.
    vcl::Currency RemuneracaoFixa(TCalculo* Calculo, std::set<int64_t>& Vistos) const;

    TListaEventosAssociados* EventosAssociados = nullptr;  // not owned

protected:
    // Whether the period reaches the calculation's person (every period of the employee's own).
    virtual bool Alcanca(const TEventoFixoConfig* /*Config*/, const TCalculo* /*Calculo*/) const { return true; }
    // Reads the statement's rows: a new fixed event at each change of event.
    void Le(vcl::Query& Query, bool DaEmpresa);

private:
    // Adds the event with the period's amounts times Numerador / Denominador, each rounded once.
    static void Adiciona(TCalculo* Calculo, int64_t IDEvento, const TEventoFixoConfig* Config,
                         const QVariantList& Propriedades, const TValorExato& Numerador = 1,
                         const TValorExato& Denominador = 1);
    // The alert of a fixed event whose average is missing; "Evento Inexistente." when its event is.
    static void AvisaSemMedia(TCalculo* Calculo, const TEvento* Definicao, const QString& Mensagem);
    void Carrega13(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo);
    // The vacation screen's amount of a fixed event paid "integral": by the days the payment pays.
    static void FeriasPelosDias(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo);
    void CarregaFerias(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo);
    void CarregaRescisao(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo);
};

// The employee's own fixed events. EFixoFuncionarioTabelaError when they cannot be read.
class TEventosFixosFuncionario : public TEventosFixos {
public:
    explicit TEventosFixosFuncionario(TFuncionario* Owner);

    TFuncionario* Owner;
};

// The fixed events of the company's groups: a period reaches only the categories of insured
// person it names. A database error passes on to the company's reading.
class TEventosFixosEmpresa : public TEventosFixos {
public:
    TEventosFixosEmpresa(TEmpresa* Owner, TDataLink* DataLink);

    void LoadEvento2Calculo(TEventoFixo* Fixo, TEventoFixoConfig* Config, TCalculo* Calculo) override;

    TEmpresa* Owner;

protected:
    bool Alcanca(const TEventoFixoConfig* Config, const TCalculo* Calculo) const override;
};

// The person's fixed remuneration in the calculation's month: the month's amounts of the fixed
// earnings it pays, the employee's over the company's (CLT art. 457 par. 1), beside the salary.
vcl::Currency RemuneracaoFixa(TCalculo* Calculo);
// The person's remuneration in the calculation's month: the salary over the month by its type (the
// variable salary's when the salary is none) and the fixed remuneration. What the law values on
// the remuneration reads it here: the company's days of a leave, the maternity pay and its 13th,
// the indemnities of CLT art. 479 and Lei 7.238/84 art. 9.
vcl::Currency Remuneracao(TCalculo* Calculo);
