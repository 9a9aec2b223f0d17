#pragma once
// The payroll event: one rubric inside one cost centre of one calculation, with its definition
// (copied from the run's definitions cache) and its evaluation state. Every system-event class
// derives from it. Also the event lists, the composition and incidence lists and the definitions
// cache.

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasses.h"

#include "core/Currency.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vcl {
class Query;
}
class TDataLink;
class TCritica;
class TEventoFaixas;
class TEventoFaixasCache;
class TEvento;
class TEventos;
class TCentroCusto;
class TCalculo;
class TValorExato;

enum TEstadoCalculo { ecNaoCalculado, ecCalculando, ecCalculado };
enum TClassesEventos { ceVencimento, ceDesconto, ceOutros };
enum TTiposEventos { teDias, teHoras, teReferencia, teValor };
enum TTiposIndicesEventos { tidEvIndice, tidEvFracao };
enum TTipoOperacaoValor { tovNenhum, tovCalculado, tovSetado };

// Every event of a calculation (all cost centres) that stands for one definition.
using TListaEventos = std::vector<TEvento*>;

// One entry of a composition: a composing event of the same cost centre (not owned) and its sign.
class TEventoComposicao : public TObject {
public:
    TEventoComposicao(TEvento* Evento, int Sinal) : Evento(Evento), Sinal(Sinal) {}
    TEvento* Evento;
    int Sinal;  // 1 or -1
};

// The run-time composition of an event, ordered by the composing event's id.
class TEventosComposicao : public TListSorted {
public:
    explicit TEventosComposicao(TEvento* Evento);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    void addEvento(TEvento* Evento, int Sinal);
    TEventoComposicao* FindEvento(int64_t ID) const;
    TEventoComposicao* GetItems(int Index) const { return ItemAs<TEventoComposicao>(Index); }

    TEvento* Evento;
};

// One entry of a definition's composition or incidences: an event id with a sign.
class TEventoDependencia : public TObject {
public:
    TEventoDependencia(int64_t IDEvento, int Sinal) : IDEvento(IDEvento), Sinal(Sinal) {}
    int64_t IDEvento;
    int Sinal;
};

// The ids of the events that compose a definition, each with its sign.
class TEventosDeDependencia : public TListSorted {
public:
    TEventosDeDependencia();
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TEventoDependencia* FindEvento(int64_t IDEvento) const;
    TEventoDependencia* GetItems(int Index) const { return ItemAs<TEventoDependencia>(Index); }
    // Adds the entry; an event already listed keeps its first sign.
    void add(int64_t IDEvento, int Sinal);

    int64_t IDEvento = NaoDefinido;  // the event the list belongs to
};

// The ids of the events into whose composition a definition enters, each with its sign.
class TEventosDeIncidencia : public TEventosDeDependencia {};

class TEvento : public TObject {
public:
    TEvento();
    ~TEvento() override;

    // Virtual operations, in slot order.
    virtual void AssociaIncidencia();
    virtual void AssociaDependencia();
    virtual void CalculaValorBaseEvento();
    virtual void CalculaValorEvento();
    virtual void SetReferencia(vcl::Currency Valor);
    virtual vcl::Currency GetValor();
    virtual vcl::Currency GetValorParaComposicao();
    virtual vcl::Currency GetvalorBaseEvento();
    virtual void SetValor(vcl::Currency Valor);
    virtual void SetvalorBaseEvento(vcl::Currency Valor);
    virtual void SetOwner(TEventos* Owner);
    // (The class's virtual constructor has no C++ counterpart: the system-event factory maps
    // each number to its class's constructor.)
    virtual void CopiarPropriedadesPara(TEvento* Destino) const;
    // How the value table answers for the event: any event takes 0 where no bracket holds the
    // amount and the amount itself without a table; a tax's table must be in force and hold its
    // base (ECalculoTabelaImposto), its last bracket's rule applying beyond the last end, on the
    // whole base for a tax, on that end (the ceiling) for a contribution. A base of 0 or less owes
    // nothing and needs no table.
    enum TRegraTabela { rtLivre, rtImposto, rtContribuicao };
    virtual TRegraTabela RegraTabela() const { return rtLivre; }
    // The date whose table the event applies: the reference date (a withholding: the payment's).
    virtual TDateTime DataTabela() const;

    // Name/value pairs written to the properties of those names (a null value is skipped).
    void setaPropriedades(const QVariantList& Propriedades);
    vcl::Currency AplicaProporcionalidade(vcl::Currency Valor);
    vcl::Currency AplicaTabelaValores(vcl::Currency Base);
    vcl::Currency AplicaTabelaValoresReferencia(vcl::Currency Base);
    vcl::Currency CalculoValorIntermediarioEvento();
    void RefreshValor();
    void Reset();
    void ResetBase();
    void ExcluirEvento();

    void SetReferenciaDiretamente(vcl::Currency Valor) { m_referencia = Valor; }
    void SetValorParaComposicaoDiretamente(vcl::Currency Valor) { m_valorParaComposicao = Valor; }
    void SetValorDiretamente(vcl::Currency Valor);
    void SetvalorBaseEventoDiretamente(vcl::Currency Valor);
    void SetValorParaComposicao(vcl::Currency Valor);
    vcl::Currency ReadFValor() const { return m_valor; }
    // The value before its one rounding, where the event worked it out; else the value (0 unset):
    // what an amount taking a share of it rounds once.
    virtual TValorExato ValorExato() const;
    // A value set from outside keeps the exact amount it was rounded from.
    void SetValorExato(const TValorExato& Valor) { m_valorExato = Valor; }
    // The month's whole amount of a fixed amount the event pays a share of (by the days the
    // payment pays): what it gives an hour's value, which is the month's remuneration over its
    // hours whatever days the month pays.
    void SetValorMensal(vcl::Currency Valor) { m_valorMensal = Valor; }
    vcl::Currency ValorMensalParaComposicao();
    vcl::Currency ReadFValorIntermediario() const { return m_valorIntermediario; }
    vcl::Currency ReadFValorParaComposicao() const { return m_valorParaComposicao; }
    vcl::Currency ReadFvalorBaseEvento() const { return m_valorBase; }

    // The published properties, read.
    TEventos* owner() const { return m_owner; }
    int64_t ID() const { return m_id; }
    int64_t IDcc() const { return m_idcc; }
    const QString& Codigocc() const { return m_codigocc; }
    const QString& codigo() const { return m_codigo; }
    const QString& Descricao() const { return m_descricao; }
    vcl::Currency Referencia() const { return m_referencia; }
    TEventosComposicao* EventosComposicao() const { return m_composicao.get(); }
    bool ReferenciaIsConstant() const { return m_referenciaIsConstant; }
    TEstadoCalculo EstadoEvento() const { return m_estadoEvento; }
    TEstadoCalculo EstadoBase() const { return m_estadoBase; }
    TEventoFaixas* FaixasValores() const { return m_faixas; }
    TEventosDeDependencia* EventosDeDependencia() const { return m_dependencias; }
    TEventosDeIncidencia* EventosDeIncidencia() const { return m_incidencias; }
    bool ImprimeEvento() const { return m_imprimeEvento; }
    bool ImprimeReferencia() const { return m_imprimeReferencia; }
    int64_t IDEventoSistema() const { return m_idEventoSistema; }
    int64_t IDEventoMedia13() const { return m_idMedia13; }
    int64_t IDEventoMedia13Indenizado() const { return m_idMedia13Indenizado; }
    int64_t IDEventoMediaFerias() const { return m_idMediaFerias; }
    int64_t IDEventoMediaFeriasRescisao() const { return m_idMediaFeriasRescisao; }
    int64_t IDEventoMediaAvisoIndenizado() const { return m_idMediaAvisoIndenizado; }
    int64_t IDEventoOriginal() const { return m_idOriginal; }
    TTipoEventoMedia TipoDeMedia() const { return m_tipoDeMedia; }
    TClassesEventos Classe() const { return m_classe; }
    TTiposEventos Tipo() const { return m_tipo; }
    TTiposIndicesEventos TipoIndice() const { return m_tipoIndice; }
    double Indice() const { return m_indice; }
    bool UsarTodosCentrosCustosParaBase() const { return m_usarTodosCentrosCustos; }
    bool Excluido() const { return m_excluido; }
    bool Proporcional() const { return m_proporcional; }
    double Multiplicador() const { return m_multiplicador; }
    vcl::Currency ValorLimite() const { return m_valorLimite; }
    bool ValorTeto() const { return m_valorTeto; }
    bool EventoRateadoNosCentrosCusto() const { return m_rateado; }
    TDistribuicaoCentroCusto DistribuicaoCentroCusto() const { return m_distribuicao; }
    TTipoOperacaoValor TipoDeOperacaoDoValor() const { return m_tipoOperacao; }
    double Numerador() const { return m_numerador; }
    double Denominador() const { return m_denominador; }
    int64_t IDEventoSubsTabelaValores() const { return m_idSubsTabela; }

    // Plain setters of the definition.
    void SetID(int64_t v) { m_id = v; }
    void SetIDcc(int64_t v) { m_idcc = v; }
    void SetCodigo(const QString& v) { m_codigo = v; }
    void SetCodigocc(const QString& v) { m_codigocc = v; }
    void SetDescricao(const QString& v) { m_descricao = v; }
    void SetClasse(TClassesEventos v) { m_classe = v; }
    void SetTipo(TTiposEventos v) { m_tipo = v; }
    void SetTipoIndice(TTiposIndicesEventos v) { m_tipoIndice = v; }
    void SetIndice(double v) { m_indice = m_indiceDefinicao = v; }
    void SetNumerador(double v) { m_numerador = m_numeradorDefinicao = v; }
    void SetDenominador(double v) { m_denominador = v; }
    void SetProporcional(bool v) { m_proporcional = v; }
    void SetMultiplicador(double v) { m_multiplicador = v; }
    void SetValorLimite(vcl::Currency v) { m_valorLimite = v; }
    void SetDistribuicaoCentroCusto(TDistribuicaoCentroCusto v) { m_distribuicao = v; }
    void SetIDEventoSistema(int64_t v) { m_idEventoSistema = v; }
    // A system class with a rule of its own (the salary, a union's dues) rather than the plain
    // event's formula under a system number: set by the system-event factory.
    bool RegraPropria() const { return m_regraPropria; }
    void SetRegraPropria(bool v) { m_regraPropria = v; }
    void SetIDEventoSubsTabelaValores(int64_t v) { m_idSubsTabela = v; }
    void SetImprimeEvento(bool v) { m_imprimeEvento = v; }
    void SetImprimeReferencia(bool v) { m_imprimeReferencia = v; }
    void SetEventoFaixas(TEventoFaixas* v) { m_faixas = v; }
    void SetEventosDeDependencia(TEventosDeDependencia* v) { m_dependencias = v; }
    void SetEventosDeIncidencia(TEventosDeIncidencia* v) { m_incidencias = v; }
    void SetIDEventoMedia13(int64_t v) { m_idMedia13 = v; }
    void SetIDEventoMedia13Indenizado(int64_t v) { m_idMedia13Indenizado = v; }
    void SetIDEventoMediaFerias(int64_t v) { m_idMediaFerias = v; }
    void SetIDEventoMediaFeriasRescisao(int64_t v) { m_idMediaFeriasRescisao = v; }
    void SetIDEventoMediaAvisoIndenizado(int64_t v) { m_idMediaAvisoIndenizado = v; }
    void SetIDEventoOriginal(int64_t v) { m_idOriginal = v; }
    void SetTipoDeMedia(TTipoEventoMedia v) { m_tipoDeMedia = v; }
    void SetEventoRateadoNosCentrosCusto(bool v) { m_rateado = v; }

protected:
    // A base of 0, computed (the events that take no base).
    void ZeraBase();
    // What the composed base takes from payments outside the calculation, before a negative sum
    // counts as 0: nothing, but for the taxes the month's closing carries.
    virtual vcl::Currency BaseDeFora() { return {}; }
    // The cost centre that holds the event and its calculation (nullptr outside one).
    TCentroCusto* CentroCusto() const;
    TCalculo* Calculo() const;
    // The calculation, with the base computed; nullptr outside one.
    TCalculo* CalculoComBase();
    // Evaluates once, the base first: Regra sets the value, which is paid once, shared over the
    // cost centres; a failure leaves it to be evaluated again.
    void AvaliaParteDoCentroCusto(const std::function<void(TCalculo&)>& Regra);
    // The calculation, unless this instance is calculated already (an event that computes every
    // cost centre's at once wrote it) or outside one.
    TCalculo* CalculoPorCalcular() const;
    // The event lists of the calculation: every cost centre, or the owner list alone.
    std::vector<TEventos*> ListasDoCalculo() const;
    friend class TEventos;  // which unlinks an event it deletes from every composition

    TEventos* m_owner = nullptr;
    int64_t m_id = 0;
    int64_t m_idcc = NaoDefinido;
    QString m_codigocc;
    QString m_codigo;
    QString m_descricao;
    vcl::Currency m_referencia = NaoDefinidoCurrency;
    std::unique_ptr<TEventosComposicao> m_composicao;
    bool m_referenciaIsConstant = false;
    vcl::Currency m_valor = NaoDefinidoCurrency;
    std::optional<TValorExato> m_valorExato;  // m_valor before its rounding, while it holds
    vcl::Currency m_valorParaComposicao = NaoDefinidoCurrency;
    vcl::Currency m_valorMensal = NaoDefinidoCurrency;  // not set: the value is the month's
    vcl::Currency m_valorBase = NaoDefinidoCurrency;
    vcl::Currency m_valorIntermediario = NaoDefinidoCurrency;
    TEstadoCalculo m_estadoEvento = ecNaoCalculado;
    TEstadoCalculo m_estadoBase = ecNaoCalculado;
    TEventoFaixas* m_faixas = nullptr;                 // the cache's
    TEventosDeDependencia* m_dependencias = nullptr;   // the definition's
    TEventosDeIncidencia* m_incidencias = nullptr;     // the definition's
    bool m_imprimeEvento = false;
    bool m_imprimeReferencia = false;
    int64_t m_idEventoSistema = NaoDefinido;
    bool m_regraPropria = false;
    int64_t m_idMedia13 = NaoDefinido;
    int64_t m_idMedia13Indenizado = NaoDefinido;
    int64_t m_idMediaFerias = NaoDefinido;
    int64_t m_idMediaFeriasRescisao = NaoDefinido;
    int64_t m_idMediaAvisoIndenizado = NaoDefinido;
    int64_t m_idOriginal = NaoDefinido;
    TTipoEventoMedia m_tipoDeMedia = temNenhum;
    TClassesEventos m_classe = ceVencimento;
    TTiposEventos m_tipo = teDias;
    TTiposIndicesEventos m_tipoIndice = tidEvIndice;
    double m_indice = 0;
    bool m_usarTodosCentrosCustos = false;
    bool m_excluido = false;
    bool m_proporcional = false;
    double m_multiplicador = 1.0;
    vcl::Currency m_valorLimite = NaoDefinidoCurrency;
    bool m_valorTeto = false;
    bool m_rateado = false;
    TDistribuicaoCentroCusto m_distribuicao = dccBaseDoCentroCusto;
    TTipoOperacaoValor m_tipoOperacao = tovNenhum;
    double m_numerador = 0;
    double m_denominador = 0;
    // The formula always takes the definition's index and numerator: Indice and Numerador show
    // them scaled by the days worked, and a second evaluation must not scale them again.
    double m_indiceDefinicao = 0;
    double m_numeradorDefinicao = 0;
    // The base already went through the value table; a re-evaluation keeps it as it is.
    bool m_baseDaTabela = false;
    int64_t m_idSubsTabela = NaoDefinido;

    // The bracket's rule on the exact amount (X x % / 100 + fixed amount); the reference too when
    // asked. A tax that rounds its amount once to cents takes it unrounded from here.
    TValorExato TabelaValores(const TValorExato& Valor, bool ComReferencia);
    // Valor x the days worked / the days of the month, exact.
    TValorExato Proporcional(const TValorExato& Valor);

    // The calculation; a logic error when the event is outside one.
    TCalculo& CalculoExigido() const;

private:
    void calculaValor();
    // A divisor of the formula is zero: EFolhaError naming the event and the divisor.
    [[noreturn]] void ErroDivisaoPorZero(const QString& Divisor);
};

// A list of events ordered by event id, then by cost-centre id (a cost centre, a launch list, an
// average list, the definitions).
class TEventos : public TListSorted {
public:
    explicit TEventos(bool OwnsObjects = true);
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    // One value: an event id; two: an event id and a cost-centre id.
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // Adds the event and, when the list takes it (not a duplicate), makes itself its owner.
    virtual bool addEvento(TEvento* Evento);
    TEvento* FindEvento(int64_t ID) const;
    TEvento* FindEvento(int64_t ID, int64_t IDcc) const;
    TListaEventos FindEventos(int64_t ID) const;
    bool HaveEvento(int64_t ID) const { return FindEvento(ID) != nullptr; }
    TEvento* GetItems(int Index) const { return ItemAs<TEvento>(Index); }
    // Takes the event out of every composition of its calculation (of this list outside one), out
    // of the list, and frees it.
    void DeletaEvento(TEvento* Evento);
};

// A plain collection of events (not owned), each once; adding does not make it their owner.
class TEventosLista : public TEventos {
public:
    TEventosLista() : TEventos(false) {}
    bool addEvento(TEvento* Evento) override { return Add(Evento) >= 0; }
};

// An index of definitions by code (not owning).
class TEventosbyCODIGO : public TListSorted {
public:
    TEventosbyCODIGO() : TListSorted(false) {}
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TEvento* FindEvento(const QString& Codigo) const;
};

// An index of definitions by system number (not owning).
class TEventosbySISTEMA : public TListSorted {
public:
    TEventosbySISTEMA() : TListSorted(false) {}
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TEvento* FindEvento(int64_t IDEventoSistema) const;
};

class TEventosCache;

// The lists of the run's definitions read by one procedure per event, kept by the event's id.
class TListasPorEventoCache : public TListSorted {
public:
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

protected:
    // Sql: the procedure's "id, codigo, sinal" rows for the event :ID.
    TListasPorEventoCache(TEventosCache* Cache, TDataLink* DataLink, const QString& Sql);
    ~TListasPorEventoCache() override;
    TEventosDeDependencia* FindLista(int64_t ID) const;
    // Reads the event's rows into the list (an id of -1 is skipped).
    void Le(int64_t IDEvento, TEventosDeDependencia& Lista);

    TEventosCache* m_cache;

private:
    std::unique_ptr<vcl::Query> m_query;
};

// The compositions of the run's definitions, each read once by the event's id. An average event's
// composition is derived from the event it averages and belongs to its definition.
class TEventosDeDependenciaCache : public TListasPorEventoCache {
public:
    TEventosDeDependenciaCache(TEventosCache* Cache, TDataLink* DataLink);
    ~TEventosDeDependenciaCache() override;

    TEventosDeDependencia* FindComposicao(int64_t ID) const { return FindLista(ID); }
    // Never nullptr: an event without composition gets an empty list. Database errors pass on.
    TEventosDeDependencia* GetComposicao(const TEvento* Evento);

private:
    std::vector<std::unique_ptr<TEventosDeDependencia>> m_medias;  // the average events' own
};

// The incidences of the run's definitions, each read once by the event's id; an average event's
// add the averages of its averaged event's targets.
class TEventosDeIncidenciaCache : public TListasPorEventoCache {
public:
    TEventosDeIncidenciaCache(TEventosCache* Cache, TDataLink* DataLink);

    TEventosDeIncidencia* FindIncidencia(int64_t ID) const { return static_cast<TEventosDeIncidencia*>(FindLista(ID)); }
    // Never nullptr. A database error raises EErroExecucaoSQL: an event whose incidences cannot be
    // read would silently enter no base.
    TEventosDeIncidencia* GetIncidencia(const TEvento* Evento);
};

// The event definitions of the run, each read on first use with its composition, incidences and
// value tables. Calculations work on copies.
class TEventosCache : public TEventos {
public:
    TEventosCache(TDataLink* DataLink, TCritica* Critica);
    ~TEventosCache() override;

    // The definition of that id; nullptr when there is no such event. EEventoAlocation when its
    // average links lead back to itself.
    TEvento* GetEvento(int64_t ID);
    // The definition of that code; nullptr when no event has it (database errors pass on).
    TEvento* GetEventobyCODIGO(const QString& Codigo);
    // The definition configured for the system number; raises "Evento de sistema: " + number +
    // " não existe!", or the catalogue's path and " não associado!" or " é agrupador!".
    TEvento* GetEventobySISTEMA(int64_t IDEventoSistema);
    // The same, but nullptr when no event is associated with the number (the other two failures
    // still raise): a kind adds no event for a system number the office left unconfigured.
    TEvento* GetEventoConfigurado(int64_t IDEventoSistema);
    int64_t GetIDEventoSistema(int64_t IDEventoSistema);
    // A new, unowned instance of the definition (of its system class), for a cost centre to adopt.
    TEvento* getCopyOfEvento(int64_t ID);
    TEvento* getCopyOfEventobyCODIGO(const QString& Codigo);
    TEvento* getCopyOfEventobySISTEMA(int64_t IDEventoSistema);

    TDataLink* DataLink;
    TCritica* Critica;
    std::unique_ptr<TEventoFaixasCache> EventoFaixasCache;
    std::unique_ptr<TEventosbyCODIGO> IndiceCodigo;
    std::unique_ptr<TEventosbySISTEMA> IndiceSistema;
    std::unique_ptr<TEventosDeDependenciaCache> ComposicaoCache;
    std::unique_ptr<TEventosDeIncidenciaCache> IncidenciaCache;

private:
    TEvento* carrega(int64_t ID);
    TEvento* copia(const TEvento* Definicao);
    TEvento* definicaoDoSistema(int64_t IDEventoSistema, bool Exigida);

    std::unique_ptr<vcl::Query> m_evento;
    std::unique_ptr<vcl::Query> m_sistema;
    std::vector<int64_t> m_carregando;  // definitions being loaded, to stop a cycle of averages
    // The event configured for each system number asked, NaoDefinido when none is: the calculation
    // asks the same numbers for every employee, and the configuration stands still during a run.
    std::unordered_map<int64_t, int64_t> m_configurado;
};
