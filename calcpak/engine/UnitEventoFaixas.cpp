/*
 * Answers which bracket of an event's value table holds an amount on a given date, reading the
 * tables from the database when first asked. The cache holds one item per event, each item its
 * dated tables and each table its brackets, all in sorted lists searched through their own
 * comparison overrides. GetEventoFaixas is the entry: on a miss it runs carrega, which drives two
 * prepared queries shared by every load, and the caller goes on with GetFaixasValores on the item
 * returned.
 */
#include "engine/UnitEventoFaixas.h"

#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"

#include <stdexcept>

namespace {

const TEventoFaixaValor* faixa(const TObject* Item) { return static_cast<const TEventoFaixaValor*>(Item); }

}  // namespace

TEventoFaixa::TEventoFaixa(const TDateTime& Data) : TListSorted(true), Data(Data)
{
    SetDuplicates(true);  // no bracket is dropped, whatever its bounds
}

int TEventoFaixa::Compare(const TObject* Item1, const TObject* Item2) const
{
    const int c = CompareValues(faixa(Item1)->ValorIni, faixa(Item2)->ValorIni);
    // Only equal lower bounds get this far: 100 to 100 sorts before 100 to 200, so an amount of
    // 100 finds the single-value bracket first.
    return c != 0 ? c : CompareValues(faixa(Item1)->ValorFim, faixa(Item2)->ValorFim);
}

int TEventoFaixa::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const vcl::Currency valor = Params.value(0).value<vcl::Currency>();
    // Both bounds are inclusive: for 100.00 to 200.00, 99.99 gives -1, 200.00 gives 0 and 200.01
    // gives 1.
    if (valor < faixa(Item)->ValorIni)
        return -1;
    return valor <= faixa(Item)->ValorFim ? 0 : 1;
}

TEventoFaixaValor* TEventoFaixa::GetFaixabyValor(vcl::Currency Valor) const
{
    // the first bracket in order that holds it: on a shared bound, the lower one
    const int i = FindfirstObjectbyParameter({QVariant::fromValue(Valor)});
    return i < 0 ? nullptr : GetItems(i);
}

TEventoFaixas::TEventoFaixas(int64_t IDEvento) : TListSorted(true), IDEvento(IDEvento) {}

int TEventoFaixas::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues(static_cast<const TEventoFaixa*>(Item1)->Data, static_cast<const TEventoFaixa*>(Item2)->Data);
}

int TEventoFaixas::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro(Params, static_cast<const TEventoFaixa*>(Item)->Data);
}

TEventoFaixa* TEventoFaixas::GetFaixa(const TDateTime& Data) const
{
    if (Count() == 0)
        return nullptr;
    // The near search may land on either side of the date, hence the step back below. With tables
    // from January and July, a March date gives the January one whether p is 0 or 1.
    const int p = FindNearObjectbyParameter({QVariant::fromValue(Data)});
    if (GetItems(p)->Data <= Data)
        return GetItems(p);
    return p == 0 ? nullptr : GetItems(p - 1);
}

TEventoFaixaValor* TEventoFaixas::GetFaixasValores(const TDateTime& Data, vcl::Currency Valor) const
{
    const TEventoFaixa* tabela = GetFaixa(Data);
    // Only the table in force is searched; an amount it does not cover never falls back to an
    // earlier table.
    return tabela ? tabela->GetFaixabyValor(Valor) : nullptr;
}

TEventoFaixasCache::TEventoFaixasCache(TDataLink* DataLink, TCritica* Critica)
    : TListSorted(true), DataLink(DataLink), Critica(Critica)
{
    // Without a data link no query exists, and a miss ends in carrega's logic_error, which
    // GetEventoFaixas turns into EValoresTabelaError.
    if (!DataLink)
        return;
    m_tabelas = DataLink->GetaQuery();
    m_tabelas->setSql(QStringLiteral("select id,data from fp_valores where id_evento = :xID order by data"));
    m_tabelas->prepare();
    m_faixas = DataLink->GetaQuery();
    m_faixas->setSql(QStringLiteral("select valorini, valorfim, percentual, vr_adisub from fp_valores_faixa where "
                                    "(ID_VALORES = :xID) order by FAIXA"));
    m_faixas->prepare();
}

// Defined here because the header only forward declares vcl::Query, which unique_ptr needs
// complete to delete.
TEventoFaixasCache::~TEventoFaixasCache() = default;

int TEventoFaixasCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEventoFaixas*>(Item1)->IDEvento,
                                 static_cast<const TEventoFaixas*>(Item2)->IDEvento);
}

int TEventoFaixasCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEventoFaixas*>(Item)->IDEvento);
}

TEventoFaixas* TEventoFaixasCache::FindEventoFaixas(int64_t IDEvento) const
{
    const int i = FindObjectbyParameter({qint64(IDEvento)});
    return i < 0 ? nullptr : ItemAs<TEventoFaixas>(i);
}

TEventoFaixas* TEventoFaixasCache::GetEventoFaixas(int64_t IDEvento)
{
    if (TEventoFaixas* faixas = FindEventoFaixas(IDEvento))
        return faixas;
    TEventoFaixas* faixas = nullptr;
    try {
        faixas = carrega(IDEvento);
    } catch (const std::exception&) {
        // The failure may come with one or both queries still open, and the next request reuses
        // them. Without a data link both are null.
        if (m_tabelas && m_tabelas->isOpen())
            m_tabelas->close();
        if (m_faixas && m_faixas->isOpen())
            m_faixas->close();
        throw EValoresTabelaError(QStringLiteral("Erro na tabela de valores."));
    }
    // Reached only after a complete read, so a partly loaded event never enters the cache.
    Add(faixas);
    return faixas;
}

TEventoFaixas* TEventoFaixasCache::carrega(int64_t IDEvento)
{
    if (!m_tabelas)
        throw std::logic_error("TEventoFaixasCache sem acesso ao banco");
    auto faixas = std::make_unique<TEventoFaixas>(IDEvento);
    m_tabelas->setParam(QStringLiteral("xID"), qint64(IDEvento));
    m_tabelas->open();
    while (m_tabelas->next()) {
        auto tabela = std::make_unique<TEventoFaixa>(TDateTime(m_tabelas->asDate(QStringLiteral("data"))));
        m_faixas->setParam(QStringLiteral("xID"), m_tabelas->asInt64(QStringLiteral("id")));
        m_faixas->open();
        while (m_faixas->next()) {
            // a bracket without its upper bound would hold nothing and silently zero the amount
            if (m_faixas->isNull(QStringLiteral("valorfim")))
                throw std::runtime_error("faixa sem valor final");
            auto f = std::make_unique<TEventoFaixaValor>();
            f->ValorIni = m_faixas->asCurrency(QStringLiteral("valorini"));
            f->ValorFim = m_faixas->asCurrency(QStringLiteral("valorfim"));
            f->Percentual = m_faixas->asCurrency(QStringLiteral("percentual"));
            f->VrAdiSub = m_faixas->asCurrency(QStringLiteral("vr_adisub"));
            f->PercentualReferencia = f->Percentual;
            tabela->Add(f.release());
        }
        m_faixas->close();
        // a last bracket of 0 % (the ceiling) shows the rate of the bracket before it
        const int n = tabela->Count();
        // Rates of 8, 9 and 0 make the last bracket show 9. Last means last in sorted order, not
        // in FAIXA order.
        if (n > 0 && tabela->GetItems(n - 1)->Percentual == vcl::Currency())
            tabela->GetItems(n - 1)->PercentualReferencia =
                n >= 2 ? tabela->GetItems(n - 2)->PercentualReferencia : vcl::Currency();
        faixas->Add(tabela.release());
    }
    m_tabelas->close();
    // A table without brackets still counts, so Vazia stays false for it.
    faixas->Vazia = faixas->Count() == 0;
    return faixas.release();
}
