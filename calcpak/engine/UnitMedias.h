#pragma once
// The other calculations of a month, the employee's cache of stored calculations, and the
// averages of events over past months.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"
#include "engine/UnitEvento.h"

#include "core/Currency.h"

#include <QDate>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vcl {
class Query;
class Transaction;
}
class TCalculo;
class TCalculoFerias;
class TDataLink;
class TCritica;
class TEventosCache;
class TListaEventosAssociados;
class TListaMensalCalculos;
class TCalculoCache;
class TPagamentosFeitos;
class TSindicato;

// The stored calculations of one month, read-only, ordered by reference month, kind code,
// sequence and complement flag.
class TCalculosDoMes : public TListSorted {
public:
    TCalculosDoMes(TListaMensalCalculos* Lista, const TDateTime& Mes);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TCalculo* GetItems(int Index) const;
    TEvento* FindEvento(int64_t ID) const;
    TListaEventos FindEventos(int64_t ID) const;
    TEvento* FindEventobySISTEMA(int64_t IDEventoSistema) const;
    TListaEventos FindEventosbySISTEMA(int64_t IDEventoSistema) const;

    TListaMensalCalculos* Lista;
    TDateTime Mes;
};

// The month context of one calculation (not owning its month lists).
class TListaMensalCalculos : public TListSorted {
public:
    TListaMensalCalculos();  // empty
    explicit TListaMensalCalculos(TCalculo* Calculo);
    ~TListaMensalCalculos() override;
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TCalculosDoMes* FindCalculos(const TDateTime& Data) const;
    TEvento* FindEvento(int64_t ID) const;
    TListaEventos FindEventos(int64_t ID) const;
    TCalculosDoMes* GetItems(int Index) const { return ItemAs<TCalculosDoMes>(Index); }
    // Adds the amounts carried over from the month's other calculations.
    void LoadEventos2Calculo(TCalculo* Calculo);

    TCalculo* Calculo = nullptr;
    TCalculoCache* CalculoCache = nullptr;
    vcl::Currency ArredondamentoAnterior;
    vcl::Currency SaldoNegativoAnterior;
    vcl::Currency Arredondamento13Anterior;
    vcl::Currency SaldoNegativo13Anterior;
    vcl::Currency AdiantamentoPago;
    vcl::Currency ComplementoVencimentos;
    vcl::Currency ComplementoDescontos;
    // The stored vacations whose days a back-dated raise reaches: each is that vacation's complement.
    std::vector<const TCalculo*> FeriasDasDiferencas;
    TEventosCache* EventosCache = nullptr;

protected:
    explicit TListaMensalCalculos(bool OwnsObjects);
};

// The employee's stored calculations by month, each month read once.
class TCalculoCache : public TListaMensalCalculos {
public:
    TCalculoCache(TObject* Funcionario, TDataLink* DataLink, TCritica* Critica, TEventosCache* EventosCache);
    ~TCalculoCache() override;

    // Kind 0, sequence -1 and date not set select all.
    TCalculosDoMes* GetCalculos(const TDateTime& Mes, TTipoPagamento Tipo, int Sequencia,
                                const TDateTime& DataReferencia);
    // What these stored payments already paid, summed once per year.
    TPagamentosFeitos& PagamentosFeitos();

    TObject* Funcionario;
    TDataLink* DataLink;
    TCritica* Critica;

private:
    // A stored calculation's key, as its month's movement rows give it.
    struct Armazenado {
        TTipoPagamento Tipo;
        int Sequencia;
        TDateTime Referencia, Pagamento;
        int64_t Vinculo;  // an earlier engagement of the contract that paid it; NaoDefinido: the employee's
        int64_t Empresa;  // that engagement's company
    };
    // The keys of the month, read with those of the two months on each side in one statement: the
    // month context and the vacation periods ask the month and the two before it of every
    // employee, in either order.
    const std::vector<Armazenado>& Armazenados(const QDate& Mes);

    std::unique_ptr<vcl::Query> m_queryMes;
    std::unique_ptr<vcl::Query> m_queryMovimento;
    std::map<QDate, std::vector<Armazenado>> m_armazenados;  // by the month's first day
    std::unique_ptr<TPagamentosFeitos> m_pagamentosFeitos;
};

// Average events built for one calculation (owns its events). The averages are worked out by each
// kind's own constructor (CalculaMedias), where its VerificaEventoMedia dispatches.
class TMediaEventosDeMedia : public TEventos {
public:
    TMediaEventosDeMedia(TCalculo* Calculo, vcl::Currency Fator, vcl::Currency Divisor);
    ~TMediaEventosDeMedia() override;

    // Virtual operations, in slot order after those of the event list.
    // The id of the average event that stands for the event in this kind of average; -1 when the
    // event takes no part.
    virtual int64_t VerificaEventoMedia(TEvento* Evento);
    virtual void AgrupaEmEventoUnico(TCalculo* Calculo, int64_t IDEventoSistema);
    // Adds each average, times Fator / Divisor rounded to cents, to every cost centre; nothing when
    // the calculation's launch holds the event of the system number.
    virtual void LoadEventos2Calculo(TCalculo* Calculo, int64_t IDEventoSistema);
    // What the averages hold in the calculation before their rounding: a value average as worked
    // out times Fator / Divisor, one in hours or days as its event valued it, the grouping event
    // by what it took in.
    TValorExato ValorExato(TCalculo* Calculo) const;
    // Whether the event is one of these averages or the event grouping them.
    bool EhMedia(const TEvento* Evento) const;

    TCalculo* Calculo;
    TCalculoCache* CalculoCache = nullptr;
    vcl::Currency Fator;
    vcl::Currency Divisor;
    // Inside a termination, its dismissal: the averages are over the months worked up to it.
    TDateTime Desligamento;
    // The averages divide by the months of service of the window, not more: set by the 13th, whose
    // variable part is the average of the months served in the year.
    bool PorMesesDeServico = false;
    // Inside a termination, the twelfths the vacation's acquisition period earned up to the
    // dismissal: they divide what its months paid (CLT art. 142 par. 6, art. 146 sole paragraph),
    // not the calendar months they touch; 0 elsewhere.
    int MesesDoPeriodo = 0;

protected:
    // The averages of the events over the months from DataInicio to DataFim: the best of the
    // windows of Meses, or over the months holding each event (Parametro140). Without Eventos the
    // events are the earnings of those months that VerificaEventoMedia takes.
    void CalculaMedias(const TDateTime& DataInicio, const TDateTime& DataFim, const std::vector<int>& Meses,
                       TListaEventosAssociados* Excluidos, TPularTipoAfastamento Pular, TListaEventosAssociados* Eventos);
    // The Eventos given are earnings whose average events VerificaEventoMedia gives, not the
    // average events themselves.
    bool EventosSaoGanhos = false;

private:
    // The value averages to four decimals (value, base) by average event: an event holds cents,
    // and the days or twelfths apply to the average itself, rounded once.
    std::map<int64_t, std::pair<vcl::Currency, vcl::Currency>> m_valoresExatos;
    // The grouping event (AgrupaEmEventoUnico) and what it took in before rounding.
    int64_t m_idAgrupado = NaoDefinido;
    TValorExato m_exatoAgrupado = TValorExato(0);
};

#define FOLHA_PARAMETROS_MEDIA                                                                               \
    TCalculo *Calculo, const TDateTime &DataInicio, const TDateTime &DataFim, const std::vector<int> &Meses, \
        TListaEventosAssociados *Excluidos, TPularTipoAfastamento Pular, TListaEventosAssociados *Eventos,   \
        vcl::Currency Fator, vcl::Currency Divisor

// The plan links average events of the 13th salary to variable earnings: the screens then calculate
// the 13th with its averages unless the clerk says otherwise.
bool PlanoComMediasDo13(vcl::Transaction& Transacao);

// The stored calculations of the months from Inicio to Fim pay an earning the plan averages into
// the 13th (into the vacation with IDEventoMediaFerias).
bool TemPagamentoVariavel(TCalculo& Calculo, const TDateTime& Inicio, const TDateTime& Fim,
                          int64_t (TEvento::*Media)() const = &TEvento::IDEventoMedia13);

// Days of service from Inicio to Fim, both in one month, that make it a month of service: 15 or
// more (Lei 4.090/62 art. 1 par. 2).
bool MesDeServico(const TDateTime& Inicio, const TDateTime& Fim);

// The leaves whose months the vacation averages and the vacation's variable salary leave out:
// military service and unpaid leave.
TPularTipoAfastamento PulaServicoMilitarESemVencimentos();

// The averages loaded into an auxiliary calculation to give a variable salary; the averaged events
// then replace the excluded ones, so that later averages of the calculation leave them out.
class TMediaSalarioVariavel : public TMediaEventosDeMedia {
public:
    TMediaSalarioVariavel(FOLHA_PARAMETROS_MEDIA);
    using TMediaEventosDeMedia::LoadEventos2Calculo;
    // The inherited loading with no system number.
    void LoadEventos2Calculo(TCalculo* Calculo);
};

// The averages of a vacation over a window: the union's month counts (12 without a union), the
// months of military service and unpaid leave left out, each average paid for the vacation and
// bonus days over 30; without a union's window, commissions over the twelve months before the
// vacation is granted (a termination's at the dismissal). System parameter 130 '1' moves the bonus
// days' share into 2650.
class TMediasFerias : public TMediaEventosDeMedia {
public:
    TMediasFerias(TCalculoFerias* Ferias, const TDateTime& DataInicio, const TDateTime& DataFim,
                  TListaEventosAssociados* Associados);
    // The event that carries the event's vacation average.
    int64_t VerificaEventoMedia(TEvento* Evento) override;
    // The averages for the vacation and bonus days the vacation has now.
    void LoadEventos2Calculo(TCalculo* Calculo, int64_t IDEventoSistema) override;
    // Moves the bonus days' share of every average into 2650, once for the averages of a load.
    void AjustaEventosNoCalculo(TCalculo* Calculo);
    // The days the averages in the calculation pay: the vacation's and bonus days, the vacation's
    // alone once the bonus days' share moved.
    vcl::Currency DiasDasMedias() const;

    bool MediasSobreAbonoSeparadas = false;
    TCalculoFerias* Ferias;

private:
    // The commissions (1450), with the rest pay on variables (1650) when it rests on them alone in
    // the months before the vacation is granted (Concessao).
    void EventosDaComissao(TCalculoFerias* Ferias, const TDateTime& Concessao, TListaEventosAssociados& Eventos);

    bool m_ajustado = false;
};

// The averages of the 13th salary over its window: the union's month counts (12 without a union),
// each average paid for the months of right over 24 in the first instalment, over 12 in the
// second. ECalculo13 "Calculo de 13º possui sequência inválida!" for a sequence other than 1 or 2.
class TMedias13 : public TMediaEventosDeMedia {
public:
    TMedias13(TCalculo* Calculo, int Meses, const TDateTime& DataInicio, const TDateTime& DataFim,
              TListaEventosAssociados* Associados);
    // The event that carries the event's average of the 13th (of the indemnified 13th in a
    // termination's indemnified notice).
    int64_t VerificaEventoMedia(TEvento* Evento) override;
};

// The month counts of an average: the union's four fields (those above 0, in order). A union with
// none logs "Sindicato do funcionário não possui configuração de " + SemConfiguracao on Registro
// and gives none; no union gives 12 months and logs SemSindicato.
using TMesesDoSindicato = std::array<int TSindicato::*, 4>;
std::vector<int> MesesDasMedias(const TSindicato* Sindicato, const TMesesDoSindicato& Campos, TCalculo& Registro,
                                const QString& SemConfiguracao, const QString& SemSindicato);

// The averages of a termination's indemnified notice over a window: the union's month counts of
// the indemnified notice (12 without a union), each average paid for the notice days over 30.
class TMediasRescisao : public TMediaEventosDeMedia {
public:
    TMediasRescisao(TCalculo* Calculo, const TDateTime& DataInicio, const TDateTime& DataFim,
                    TListaEventosAssociados* Associados);
    // The event that carries the event's average of the indemnified notice.
    int64_t VerificaEventoMedia(TEvento* Evento) override;
};
