#pragma once
// The companies of a run: their payroll settings, their calendar city and their fixed events.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasses.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vcl {
class Query;
}
class TFolha;
class TDataLink;
class TCritica;
class TCalendario;
class TCidade;
class TCalculo;
class TListaEventosAssociados;

class TEmpresa;
class TEmpresaCache;
class TEventosFixosEmpresa;

// The payroll settings of one company, read and checked once per run.
class TEmpresa : public TObject {
public:
    TEmpresa(TEmpresaCache* Cache, int64_t ID);
    ~TEmpresa() override;

    // The code, " - " and the name: the company text of log entries.
    QString GetDescricao() const;
    // System parameter 30 at the date: false when it is "1", true when "2" or without a value,
    // false for any other value.
    bool GetFracaodeHoras(const TDateTime& Data) const;

    TEmpresaCache* Cache;
    int64_t ID;
    QString Codigo;
    QString Nome;                   // the short name
    TEventosFixosEmpresa* EventosFixos = nullptr;  // owned; none when its groups hold no fixed event
    uint8_t TipoSalarioMensal = 2;  // 0 hours, 1 days, 2 not informed
    TCidade* Cidade = nullptr;      // the calendar of its city, kept by the run's calendar
    uint8_t TipoRegime = 0;         // 0 accrual, 1 cash
    uint8_t TipoArredondamento = 0;  // 0 none, 1 cents, 2 units
    uint8_t TipoArredondamentoAdiantamento = 0;  // 0 to 4
    bool PISFolha = false;
    // Some person of the company has the dates of her cost centres: each calculation then reads
    // the centre of its own days (TFuncionario::CentroCustoEm).
    bool CentrosDatados = false;
};

// The companies of the run in ascending order of id, each read on first use.
class TEmpresaCache : public TListSorted {
public:
    TEmpresaCache(TFolha* Folha, TDataLink* DataLink, TCalendario* Calendario, TCritica* Critica);
    ~TEmpresaCache() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TEmpresa* FindEmpresa(int64_t ID) const;
    // The company, read and checked on first use; EEmpresaNaoExiste and the settings' exceptions
    // (a failed company is not kept, so the next request reads it again), EErroExecucaoSQL for
    // any other failure.
    TEmpresa* GetEmpresa(int64_t ID);

    TFolha* Folha;
    TDataLink* DataLink;
    TCalendario* Calendario;
    TCritica* Critica;

private:
    std::unique_ptr<vcl::Query> m_query;
};
