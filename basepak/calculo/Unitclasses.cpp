/*
 * Keeps object pointers in a vector ordered by the descendant's Compare and finds them by binary
 * search. Insertion and the searches by value rest on lowerBound and upperBound, which bracket the
 * run of equal items. The order is set only when an item is added, so the key of a listed item
 * must not change, and ComparebyParameter must agree with the order of Compare. TDateRanges
 * supplies such an order for periods.
 */
#include "calculo/Unitclasses.h"

#include <stdexcept>

TListSorted::TListSorted(bool OwnsObjects) : m_owns(OwnsObjects) {}

TListSorted::~TListSorted()
{
    // Clear is virtual, but a descendant's part is gone by now: free what is ours.
    if (m_owns)
        for (TObject* item : m_items)
            delete item;
    m_items.clear();
}

// First position whose item is not before the value; cmp(item) compares the value with the item.
template <class Cmp>
int TListSorted::lowerBound(Cmp cmp) const
{
    // Items below lo are before the value and items from hi on are not, until the two meet. With
    // keys 10, 20, 20, 30 the value 20 gives 1, and 40 gives 4, which is Count().
    int lo = 0, hi = Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (cmp(m_items[size_t(mid)]) > 0)  // value after the item
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// First position whose item lies after the value.
template <class Cmp>
int TListSorted::upperBound(Cmp cmp) const
{
    int lo = 0, hi = Count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // Equal items are passed over too: with keys 10, 20, 20, 30 the value 20 gives 3.
        if (cmp(m_items[size_t(mid)]) >= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int TListSorted::Add(TObject* Item)
{
    const auto cmp = [&](const TObject* it) { return Compare(Item, it); };
    const int first = lowerBound(cmp);
    // The extra -1 keeps a refusal negative even for position 0: an equal item at 0 gives -1, at 2
    // gives -3.
    if (!m_duplicates && first < Count() && Compare(Item, m_items[size_t(first)]) == 0)
        return -1 - first;
    const int pos = upperBound(cmp);
    m_items.insert(m_items.begin() + pos, Item);
    return pos;
}

int TListSorted::FindObject(const TObject* Item) const
{
    return FindFirstObject(Item);
}

int TListSorted::FindObjectbyParameter(const QVariantList& Params) const
{
    return FindfirstObjectbyParameter(Params);
}

int TListSorted::FindFirstObject(const TObject* Item) const
{
    const auto cmp = [&](const TObject* it) { return Compare(Item, it); };
    const int i = lowerBound(cmp);
    // lowerBound may stop at Count() or on a greater item, so both are ruled out.
    return i < Count() && cmp(m_items[size_t(i)]) == 0 ? i : -1;
}

int TListSorted::FindLastObject(const TObject* Item) const
{
    const auto cmp = [&](const TObject* it) { return Compare(Item, it); };
    // When every item lies after the value, upperBound gives 0 and i is -1, caught before the
    // vector is read.
    const int i = upperBound(cmp) - 1;
    return i >= 0 && cmp(m_items[size_t(i)]) == 0 ? i : -1;
}

int TListSorted::FindfirstObjectbyParameter(const QVariantList& Params) const
{
    const auto cmp = [&](const TObject* it) { return ComparebyParameter(Params, it); };
    const int i = lowerBound(cmp);
    return i < Count() && cmp(m_items[size_t(i)]) == 0 ? i : -1;
}

int TListSorted::FindLastObjectbyParameter(const QVariantList& Params) const
{
    const auto cmp = [&](const TObject* it) { return ComparebyParameter(Params, it); };
    const int i = upperBound(cmp) - 1;
    return i >= 0 && cmp(m_items[size_t(i)]) == 0 ? i : -1;
}

namespace {

// The equal items as a list that does not own them, ordered like the source.
class TGrupoObjetos : public TListSorted {
public:
    explicit TGrupoObjetos(const TListSorted& origem) : TListSorted(false), m_origem(origem)
    {
        // Without this, Add would refuse each equal item after the first.
        SetDuplicates(true);
    }
    int Compare(const TObject* a, const TObject* b) const override { return m_origem.Compare(a, b); }
    int ComparebyParameter(const QVariantList& p, const TObject* i) const override
    {
        return m_origem.ComparebyParameter(p, i);
    }

private:
    // Only a reference: the source list must outlive the group for as long as the group compares
    // or searches.
    const TListSorted& m_origem;
};

}  // namespace

TListSorted* TListSorted::FindGroupObject(const TObject* Item) const
{
    auto* grupo = new TGrupoObjetos(*this);
    const int first = FindFirstObject(Item);
    if (first >= 0)
        for (int i = first, last = FindLastObject(Item); i <= last; ++i)
            grupo->Add(m_items[size_t(i)]);
    return grupo;
}

TListSorted* TListSorted::FindGroupObjectbyParameter(const QVariantList& Params) const
{
    auto* grupo = new TGrupoObjetos(*this);
    const int first = FindfirstObjectbyParameter(Params);
    // Items that match the parameter may still differ by Compare, as periods with one start and
    // different ends do; the group takes them all.
    if (first >= 0)
        for (int i = first, last = FindLastObjectbyParameter(Params); i <= last; ++i)
            grupo->Add(m_items[size_t(i)]);
    return grupo;
}

int TListSorted::FindNearObject(const TObject* Item) const
{
    if (m_items.empty())
        return -1;
    const int i = lowerBound([&](const TObject* it) { return Compare(Item, it); });
    return i < Count() ? i : Count() - 1;
}

int TListSorted::FindNearObjectbyParameter(const QVariantList& Params) const
{
    if (m_items.empty())
        return -1;
    const int i = lowerBound([&](const TObject* it) { return ComparebyParameter(Params, it); });
    return i < Count() ? i : Count() - 1;
}

TObject* TListSorted::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("TListSorted: índice fora da lista");
    return m_items[size_t(Index)];
}

int TListSorted::IndexOf(const TObject* Item) const
{
    // A linear scan, because several items may compare equal and only the pointer tells them
    // apart.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == Item)
            return int(i);
    return -1;
}

void TListSorted::Delete(int Index)
{
    // The item leaves the list before it is freed, so its destructor cannot meet it there.
    TObject* item = Extract(Index);
    if (m_owns)
        delete item;
}

TObject* TListSorted::Extract(int Index)
{
    // Items checks the index, so a bad one throws before anything is erased.
    TObject* item = Items(Index);
    m_items.erase(m_items.begin() + Index);
    return item;
}

void TListSorted::Clear()
{
    // The list is already empty while the items are freed, so a destructor that looks at it finds
    // no dangling pointers.
    std::vector<TObject*> items;
    items.swap(m_items);
    if (m_owns)
        for (TObject* item : items)
            delete item;
}

int TDateRanges::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TDateRange*>(Item1);
    const auto* b = static_cast<const TDateRange*>(Item2);
    // The end decides only between equal starts: 1 to 5 comes before 1 to 9, and both before 2 to
    // 3.
    const int c = CompareValues(a->Inicio, b->Inicio);
    return c != 0 ? c : CompareValues(a->Fim, b->Fim);
}

int TDateRanges::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    // Only an exact start matches. With periods starting at 1 and 10, the instant 5 is not found,
    // and FindNearObjectbyParameter gives position 1, the later period.
    return CompareParametro(Params, static_cast<const TDateRange*>(Item)->Inicio);
}
