#pragma once
// The system parameters as the calculation reads them: the value of parameter N for company C at
// date D is the company's own value in force at D, else the general value in force at D, else not
// set. Every parameter and company asked for is read once per run and kept.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/Unitclasses.h"
#include "core/UnitValorParametro.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace vcl {
class Query;
}
class TDataLink;
class TFolhaParametro;

// One stored value and the date from which it holds (MinDateTime: undated, valid from the start).
struct TFolhaParametroValor : TObject {
    TFolhaParametroValor(const TDateTime& Data, TValorParametro Valor) : Data(Data), Valor(std::move(Valor)) {}
    TDateTime Data;
    TValorParametro Valor;
};

// The dated values of one parameter for one company (-1: the general values), by date.
class TFolhaParametroValores : public TListSorted {
public:
    TFolhaParametroValores(TFolhaParametro* Parametro, int64_t IDEmpresa);
    ~TFolhaParametroValores() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    // Inserts the value in date order; negative (and nothing kept) when the date is already there.
    int add(const TDateTime& Data, const TValorParametro& Valor);
    // The value with the latest date not after Data; nullptr when there is none.
    const TFolhaParametroValor* FindParametroValor(const TDateTime& Data) const;
    TFolhaParametroValor GetValue(int Index) const;

    TFolhaParametro* Parametro;
    int64_t IDEmpresa;
};

class TFolhaParametros;

// One parameter: its values by company, each read on first use.
class TFolhaParametro : public TListSorted {
public:
    TFolhaParametro(TFolhaParametros* Parametros, int64_t IDParametro);

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TFolhaParametroValores* FindParametroValores(int64_t IDEmpresa) const;
    // The company's values, read on first use and kept once read whole; a row that does not read
    // as the parameter's kind raises EParametrosTabelaError and keeps nothing, so the next request
    // reads again.
    TFolhaParametroValores* GetParametroValores(int64_t IDEmpresa);

    TFolhaParametros* Parametros;
    int64_t IDParametro;

private:
    std::optional<TTipoParametro> m_tipo;  // from the catalogue, read with the first stored row
};

class TFolhaParametros : public TListSorted {
public:
    explicit TFolhaParametros(TDataLink* DataLink);
    ~TFolhaParametros() override;

    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;

    TFolhaParametro* FindParametro(int64_t IDParametro) const;
    TFolhaParametro* GetParametro(int64_t IDParametro);

    // The parameter's value for the company in force at the date, else the general value in force
    // at the date, read by the parameter's kind; not set (TParametroNaoDefinido) when neither
    // exists.
    TValorParametro GetParametroValor(int64_t IDParametro, int64_t IDEmpresa, const TDateTime& Data);

    TDataLink* DataLink;

private:
    friend class TFolhaParametro;
    std::unique_ptr<vcl::Query> m_query;  // the one statement of every load
};
