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

// The fixed events of a company, owned by the company.
class TEventosFixosEmpresa : public TObject {
public:
    explicit TEventosFixosEmpresa(TEmpresa* Empresa);
    ~TEventosFixosEmpresa() override;
    void LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Associados);

    TEmpresa* Empresa;
};

class TEmpresa : public TObject {
public:
    TEmpresa(TFolha* Folha, int64_t ID);
    ~TEmpresa() override;

    // The code, " - " and the name: the company text of log entries.
    QString GetDescricao() const;
    // System parameter 30 at the date: false when it is "1", true when "2" or without a value.
    bool GetFracaodeHoras(const TDateTime& Data) const;

    TFolha* Folha;
    int64_t ID;
    QString CODIGO;
    QString NOME;
    TCidade* Cidade = nullptr;      // the calendar of its city, kept by the run's calendar
    QString SAL_MENSAL_TIPO;         // 'D' days, 'H' hours, empty when not set
    QString ARRED_MENSAL;
    QString ARRED_TIPO;
    QString TIPO_REGIME;             // '1' accrual, '2' cash
    QString ARRED_ADTO;              // '0' to '4'
    QString PIS_FOLHA;
    TEventosFixosEmpresa* EventosFixos = nullptr;  // nullptr when it has none; owned
};

// The companies of the run in ascending order of id, each read on first use.
class TEmpresaCache : public TListSorted {
public:
    TEmpresaCache(TFolha* Folha, TDataLink* DataLink, TCalendario* Calendario, TCritica* Critica);
    ~TEmpresaCache() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // The company, read with its fixed events on first use; EEmpresaNaoExiste and the settings'
    // exceptions when it cannot be.
    TEmpresa* GetEmpresa(int64_t ID);

    TFolha* Folha;
    TDataLink* DataLink;
    TCalendario* Calendario;
    TCritica* Critica;

private:
    std::unique_ptr<vcl::Query> m_query;
};
