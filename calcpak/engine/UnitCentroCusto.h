#pragma once
// The cost centres of a calculation (or of a launch list), each an event list, and the run's
// cache of cost-centre rows.

#include "engine/UnitEvento.h"

class TEventosCache;
class TCentroCustoCache;
class TCentrosCustos;
class TFuncionario;

// An amount given to an event: not negative (-1.00 is "not given").
bool Informado(vcl::Currency Valor);
// Writes the amounts given to the event, in this order: reference, base, value, value for
// composition.
void EscreveInformados(TEvento* Evento, vcl::Currency Referencia, vcl::Currency Valor, vcl::Currency ValorBase,
                       vcl::Currency ValorParaComposicao);

// One cost centre of a calculation: its events.
class TCentroCusto : public TEventos {
public:
    // List: the cost centres it belongs to (nullptr for a row of the cost-centre cache).
    TCentroCusto(TCentrosCustos* Owner, int64_t ID);
    ~TCentroCusto() override;

    // A copy of the event's definition, joined to this cost centre; nullptr when it holds the
    // event already (the copy is then freed).
    TEvento* AddEvento(int64_t IDEvento);
    // The same for the event configured for a system number; nullptr too when none is.
    TEvento* AddEventobySISTEMA(int64_t IDEventoSistema);
    // The event of the system number this cost centre holds, added when it holds none; nullptr
    // when none is configured.
    TEvento* EventobySISTEMA(int64_t IDEventoSistema);
    // The values of the earnings, of the deductions, and their difference.
    vcl::Currency GetTotalVencimentos();
    vcl::Currency GetTotalDescontos();
    vcl::Currency GetValorLiquido();
    // This cost centre's share of an amount in a calculation: by its days over the days worked,
    // rounded to cents; an equal share (the last cost centre taking the rest) when no day was
    // worked; the whole amount outside a calculation or in its only cost centre.
    // ECentroCustoSemDiasInformados when the days were not split over several cost centres.
    vcl::Currency CalculaValorProporcional(vcl::Currency Valor) const;
    double CalculaValorProporcionalDouble(double Valor) const;
    void setReferencia(vcl::Currency Valor) { Referencia = Valor; }
    void setID(int64_t Valor) { ID = Valor; }
    void setIDEmpresa(int64_t Valor) { IDEmpresa = Valor; }
    void setCODIGO(const QString& Valor) { CODIGO = Valor; }
    void setNOME(const QString& Valor) { NOME = Valor; }

    TCentrosCustos* Owner;
    int64_t ID;
    int64_t IDEmpresa = NaoDefinido;
    QString CODIGO;  // C_CUSTO
    QString NOME;
    // The days of the period worked in this cost centre; -1 when the days were not split.
    vcl::Currency Referencia = NaoDefinidoCurrency;

private:
    TEvento* adiciona(TEvento* Copia);
    // The values of the events of a class, in list order.
    vcl::Currency Total(TClassesEventos Classe);
};

// The sorted list of cost centres by id, base of the calculation and of the launch lists.
class TCentrosCustos : public TListSorted {
public:
    // Owner: the employee (a calculation's), a calculation (a launch list's) or nothing; the run's
    // caches come through it.
    explicit TCentrosCustos(TObject* Owner);
    ~TCentrosCustos() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TCentroCusto* GetItems(int Index) const { return ItemAs<TCentroCusto>(Index); }
    TCentroCusto* FindCentroCusto(int64_t ID) const;
    // The cost centre of that id, copied from the run's cache for the employee's company when
    // missing; nullptr when the list has no employee and no such cost centre.
    TCentroCusto* GetCentroCusto(int64_t ID);
    // The employee of the list (its own, its calculation's), or nullptr.
    TFuncionario* Funcionario() const;
    // The first instance of the event in any cost centre (nullptr), the one of a cost centre, all
    // of them, whether any.
    TEvento* FindEvento(int64_t IDEvento) const;
    TEvento* FindEvento(int64_t IDEvento, int64_t IDcc) const;
    TListaEventos FindEventos(int64_t IDEvento) const;
    bool HaveEvento(int64_t IDEvento) const;
    int TotalEventosCount() const;
    // Removes every cost centre with its events.
    void DeleteAll();
    vcl::Currency GetTotalVencimentos();
    vcl::Currency GetTotalDescontos();
    // Total earnings less total deductions.
    vcl::Currency GetValorLiquido();
    // Adds the event to the cost centre (copied in when missing) and writes the amounts given, in
    // this order: reference, base, value, value for composition (-1.00 leaves an amount).
    TEvento* AddEvento(int64_t IDEvento, int64_t IDCentroCusto, vcl::Currency Referencia, vcl::Currency Valor,
                       vcl::Currency ValorBase, vcl::Currency ValorParaComposicao);
    // The same for a system number: reference, value, base.
    TEvento* AddEventobySISTEMA(int64_t IDEventoSistema, int64_t IDCentroCusto, vcl::Currency Referencia,
                                vcl::Currency Valor, vcl::Currency ValorBase);
    // Gives each cost centre of the target with an id of this list this one's days.
    void CopiaCentrosCustos2CentrosCustos(TCentrosCustos* Destino);

    TObject* Owner;
    TEventosCache* EventosCache = nullptr;
    TCentroCustoCache* CentroCustoCache = nullptr;
    // The list only holds a stored movement: nothing is calculated on it.
    bool SomenteLeitura = false;
};

// An index of the cached cost centres by code (not owning).
class TCentrosCustosbyCODIGO : public TListSorted {
public:
    explicit TCentrosCustosbyCODIGO(TCentroCustoCache* Cache) : TListSorted(false), Cache(Cache) {}
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TCentroCusto* FindCentroCusto(const QString& Codigo) const;
    // From the index, else the first row of that code whatever its company; the no-cost-centre
    // row for an empty code; nullptr when none.
    TCentroCusto* GetCentroCusto(const QString& Codigo);

    TCentroCustoCache* Cache;
};

// The cost-centre rows of the run (code, name, company), each read on first use.
class TCentroCustoCache : public TCentrosCustos {
public:
    TCentroCustoCache(TDataLink* DataLink, TCritica* Critica);
    ~TCentroCustoCache() override;

    // The cached row; the no-cost-centre row for -1; nullptr when there is no such cost centre.
    TCentroCusto* GetCentroCusto(int64_t ID);
    // A new cost centre in the list, for the company given: ECentroCustoInesistente when the
    // row does not exist, ECentroCustoNaoAssociado when it belongs to another company.
    TCentroCusto* getCopyOfCC(TCentrosCustos* Lista, int64_t IDEmpresa, int64_t IDcc);
    TCentroCusto* getCopyOfCCbyCODIGO(TCentrosCustos* Lista, const QString& Codigo, int64_t IDEmpresa);

    TDataLink* DataLink;
    TCritica* Critica;
    std::unique_ptr<TCentrosCustosbyCODIGO> IndiceCodigo;
};
