#include "engine/UnitParametros.h"

#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"

TFolhaParametroValores::TFolhaParametroValores(TFolhaParametro* Parametro, int64_t IDEmpresa)
    : TListSorted(true), Parametro(Parametro), IDEmpresa(IDEmpresa)
{
}

TFolhaParametroValores::~TFolhaParametroValores() = default;

int TFolhaParametroValores::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TFolhaParametroValor*>(Item1)->Data,
                         static_cast<const TFolhaParametroValor*>(Item2)->Data);
}

int TFolhaParametroValores::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<TDateTime>(Params, static_cast<const TFolhaParametroValor*>(Item)->Data);
}

int TFolhaParametroValores::add(const TDateTime& Data, const TValorParametro& Valor)
{
    auto item = std::make_unique<TFolhaParametroValor>(Data, Valor);
    const int pos = Add(item.get());
    if (pos >= 0)
        item.release();
    return pos;
}

const TFolhaParametroValor* TFolhaParametroValores::FindParametroValor(const TDateTime& Data) const
{
    if (Count() == 0)
        return nullptr;
    const int p = FindNearObjectbyParameter({QVariant::fromValue(Data)});
    const auto* valor = ItemAs<TFolhaParametroValor>(p);
    if (!(Data < valor->Data))
        return valor;
    return p == 0 ? nullptr : ItemAs<TFolhaParametroValor>(p - 1);
}

TFolhaParametroValor TFolhaParametroValores::GetValue(int Index) const
{
    const auto* valor = ItemAs<TFolhaParametroValor>(Index);
    return TFolhaParametroValor(valor->Data, valor->Valor);
}

TFolhaParametro::TFolhaParametro(TFolhaParametros* Parametros, int64_t IDParametro)
    : TListSorted(true), Parametros(Parametros), IDParametro(IDParametro)
{
}

int TFolhaParametro::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TFolhaParametroValores*>(Item1)->IDEmpresa,
                                 static_cast<const TFolhaParametroValores*>(Item2)->IDEmpresa);
}

int TFolhaParametro::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TFolhaParametroValores*>(Item)->IDEmpresa);
}

TFolhaParametroValores* TFolhaParametro::FindParametroValores(int64_t IDEmpresa) const
{
    const int i = FindObjectbyParameter({qint64(IDEmpresa)});
    return i < 0 ? nullptr : ItemAs<TFolhaParametroValores>(i);
}

TFolhaParametroValores* TFolhaParametro::GetParametroValores(int64_t IDEmpresa)
{
    if (TFolhaParametroValores* cache = FindParametroValores(IDEmpresa))
        return cache;

    vcl::Query& query = *Parametros->m_query;
    // A null company asks for the general rows.
    query.setParam(QStringLiteral("param"), qint64(IDParametro));
    query.setParam(QStringLiteral("emp"), ValueWithNaoDefinido(IDEmpresa));
    const TFechaQuery fecha(query);
    query.open();

    // Kept only once every row has been read, so that a failed read is not taken for the values.
    auto valores = std::make_unique<TFolhaParametroValores>(this, IDEmpresa);
    try {
        while (query.next()) {
            if (!m_tipo)
                m_tipo = TipoParametro(Parametros->DataLink->Transaction(), IDParametro);
            const TDateTime data = query.isNull(QStringLiteral("DATA"))
                                       ? MinDateTime
                                       : TDateTime(query.asDate(QStringLiteral("DATA")));
            valores->add(data, LeValorParametro(query.asString(QStringLiteral("VALOR")), *m_tipo));
        }
    } catch (...) {
        throw EParametrosTabelaError(QString::fromUtf8("Erro na tabela de parâmtros."));
    }
    Add(valores.get());
    return valores.release();
}

TFolhaParametros::TFolhaParametros(TDataLink* DataLink) : TListSorted(true), DataLink(DataLink)
{
    m_query = DataLink->GetaQuery();
    m_query->setSql(QStringLiteral("select data, valor from GETPARAMETROS(:param,:emp)"));
    m_query->prepare();
}

TFolhaParametros::~TFolhaParametros() = default;

int TFolhaParametros::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TFolhaParametro*>(Item1)->IDParametro,
                                 static_cast<const TFolhaParametro*>(Item2)->IDParametro);
}

int TFolhaParametros::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TFolhaParametro*>(Item)->IDParametro);
}

TFolhaParametro* TFolhaParametros::FindParametro(int64_t IDParametro) const
{
    const int i = FindObjectbyParameter({qint64(IDParametro)});
    return i < 0 ? nullptr : ItemAs<TFolhaParametro>(i);
}

TFolhaParametro* TFolhaParametros::GetParametro(int64_t IDParametro)
{
    if (TFolhaParametro* parametro = FindParametro(IDParametro))
        return parametro;
    auto* parametro = new TFolhaParametro(this, IDParametro);
    Add(parametro);
    return parametro;
}

TValorParametro TFolhaParametros::GetParametroValor(int64_t IDParametro, int64_t IDEmpresa, const TDateTime& Data)
{
    TFolhaParametro* parametro = GetParametro(IDParametro);
    const TFolhaParametroValor* valor = parametro->GetParametroValores(IDEmpresa)->FindParametroValor(Data);
    if (!valor)
        valor = parametro->GetParametroValores(NaoDefinido)->FindParametroValor(Data);
    return valor ? valor->Valor : TValorParametro{};
}
