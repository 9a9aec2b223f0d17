#pragma once
// The run context of a series of calculations and the lists of events associated with a system
// event.
//
// The engine's class tree, by unit:
//   UnitFolha          TFolha (run context), TListaEventosAssociados
//   UnitEmpresa        TEmpresa, TEmpresaCache
//   UnitEventosFixos   TEventosFixos and the fixed events of employees and companies
//   UnitParametros     TFolhaParametros
//   UnitEventoFaixas   TEventoFaixasCache, TEventoFaixas, TEventoFaixaValor
//   UnitEvento         TEvento, TEventos, TListaEventos, TEventosCache and the event enumerations
//   UnitCentroCusto    TCentrosCustos, TCentroCusto, TCentroCustoCache
//   UnitCalculo        TCalculo, the calculation base
//   UnitCalculos       the kinds: TCalculoAdiantamento ... TCalculoComplemento, TCalculoIntermediario
//   UnitFuncionario    TPagamento, TFuncionarios, TFuncionario, TDigitacaoRescisao, TConfiguracaoRescisao
//   UnitFontesCalculo  launched events, vacation and leave periods, unions, union contributions, alimony
//   UnitMedias         the month's calculations, the stored-calculation cache and the averages
//   UnitEventosSistema the system events of the calculation kinds

#include "calculo/Unitclasses.h"

#include <array>
#include <cstdint>

namespace vcl {
class Transaction;
}
class TDataLink;
class TCritica;
class TCalendario;
class TEmpresaCache;
class TEventosCache;
class TCentroCustoCache;
class TSindicatoCache;
class TFolhaParametros;
class TGravacaoEmLote;

// A sorted set of event ids (each item a record of one id, freed by the list).
class TListaEventosAssociados : public TListSorted {
public:
    TListaEventosAssociados();
    ~TListaEventosAssociados() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // Inserts the id in order; negative when it is already there (nothing changes).
    int add(int64_t ID);
    bool FindEvento(int64_t ID) const;
    int64_t GetValue(int Index) const;
    void Clear() override;
};

class TFolha : public TObject {
public:
    // The system events whose associated events the context loads, in the order it loads them.
    static constexpr std::array<int64_t, 19> EventosAssociados = {
        1050, 1100, 1130, 1150, 1200, 1250, 1300, 1350, 1400, 1450,
        1500, 1550, 1600, 1650, 1700, 1750, 1800, 2000, 6400};

    // The run over the screen's transaction, which it reads in read only (read committed). Fails
    // with EErroExecucaoSQL, naming the system event, when an associated list cannot be read.
    explicit TFolha(vcl::Transaction& Transacao);
    ~TFolha() override;

    // The associated-event list of one of the system events above; nullptr for any other.
    TListaEventosAssociados* GetLista(int64_t IDEventoSistema) const;

    TEmpresaCache* EmpresaCache = nullptr;
    TEventosCache* EventosCache = nullptr;
    TCentroCustoCache* CentroCustoCache = nullptr;
    TSindicatoCache* SindicatoCache = nullptr;
    TCalendario* Calendario = nullptr;
    TFolhaParametros* Parametros = nullptr;
    TListaEventosAssociados* Lista1050 = nullptr;
    TListaEventosAssociados* Lista1100 = nullptr;
    TListaEventosAssociados* Lista1130 = nullptr;
    TListaEventosAssociados* Lista1150 = nullptr;
    TListaEventosAssociados* Lista1200 = nullptr;
    TListaEventosAssociados* Lista1250 = nullptr;
    TListaEventosAssociados* Lista1300 = nullptr;
    TListaEventosAssociados* Lista1350 = nullptr;
    TListaEventosAssociados* Lista1400 = nullptr;
    TListaEventosAssociados* Lista1450 = nullptr;
    TListaEventosAssociados* Lista1500 = nullptr;
    TListaEventosAssociados* Lista1550 = nullptr;
    TListaEventosAssociados* Lista1600 = nullptr;
    TListaEventosAssociados* Lista1650 = nullptr;
    TListaEventosAssociados* Lista1700 = nullptr;
    TListaEventosAssociados* Lista1750 = nullptr;
    TListaEventosAssociados* Lista1800 = nullptr;
    TListaEventosAssociados* Lista2000 = nullptr;
    TListaEventosAssociados* Lista6400 = nullptr;
    bool CalculoEmLote = false;
    // Set by the batch run: the stores go to its group transaction instead of one of their own.
    TGravacaoEmLote* GravacaoEmLote = nullptr;
    bool CalcularMedia = false;
    bool DiscriminarMedia = false;
    TDataLink* DataLink = nullptr;
    TCritica* Critica = nullptr;

private:
    TListaEventosAssociados* CarregaLista(int64_t IDEventoSistema);
    // Frees the members in the order of destruction (also after a failed construction).
    void Libera();
};
