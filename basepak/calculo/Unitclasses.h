#pragma once
// The sorted object list under every list of the calculation engine, and the periods (date
// ranges) that the vacation and leave lists are made of.
//
// A descendant orders its items with Compare(Item1, Item2) and answers searches by value with
// ComparebyParameter(Params, Item), both ascending (negative: the first comes before). Searches by
// parameter pass the key values in Params, usually exactly one.

#include "calculo/UnitNaoDefinido.h"

#include <QVariant>
#include <QVariantList>

#include <vector>

// -1, 0 or 1 as a comes before, with or after b: the answer of a Compare.
template <class T>
int CompareValues(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The first search parameter, read as a T, compared with an item's key: the answer of a
// ComparebyParameter.
template <class T>
int CompareParametro(const QVariantList& Params, const T& Chave)
{
    return CompareValues(Params.value(0).value<T>(), Chave);
}

// The root of the objects the engine keeps in its lists (the class library's base object).
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

class TListSorted : public TObject {
public:
    // OwnsObjects: the list frees its items when they are deleted, cleared or the list is freed.
    explicit TListSorted(bool OwnsObjects);
    ~TListSorted() override;

    virtual int Compare(const TObject* Item1, const TObject* Item2) const = 0;
    virtual int ComparebyParameter(const QVariantList& Params, const TObject* Item) const = 0;
    // A new list (not owning) of the items equal to Item, in order; the caller frees it. Empty
    // when there is none.
    virtual TListSorted* FindGroupObject(const TObject* Item) const;
    // The first and the last position of an item equal to Item; -1 when there is none.
    virtual int FindFirstObject(const TObject* Item) const;
    virtual int FindLastObject(const TObject* Item) const;
    virtual TListSorted* FindGroupObjectbyParameter(const QVariantList& Params) const;
    virtual int FindfirstObjectbyParameter(const QVariantList& Params) const;
    virtual int FindLastObjectbyParameter(const QVariantList& Params) const;

    // Inserts in Compare order (after the equal items already there) and gives the position. An
    // item equal to one already listed is refused unless SetDuplicates(true): the answer is then
    // -1 - the position of the equal item, and the item stays the caller's (an owning list does not
    // free it).
    int Add(TObject* Item);
    void SetDuplicates(bool Aceita) { m_duplicates = Aceita; }
    bool Duplicates() const { return m_duplicates; }

    // The position of an item equal to Item (of one for which ComparebyParameter gives 0); -1 when
    // there is none.
    int FindObject(const TObject* Item) const;
    int FindObjectbyParameter(const QVariantList& Params) const;
    // The position next to where the value falls: the first item not before it, or the last item
    // when the value lies after them all; -1 for an empty list. A caller that wants the item before
    // the value steps back one position when the item found lies after it.
    int FindNearObject(const TObject* Item) const;
    int FindNearObjectbyParameter(const QVariantList& Params) const;

    int Count() const { return int(m_items.size()); }
    TObject* Items(int Index) const;  // std::out_of_range outside 0 .. Count - 1
    template <class T>
    T* ItemAs(int Index) const { return static_cast<T*>(Items(Index)); }
    int IndexOf(const TObject* Item) const;  // by identity; -1 when absent
    // Removes the item at Index, freeing it when the list owns its items.
    void Delete(int Index);
    // Removes the item without freeing it and hands it to the caller.
    TObject* Extract(int Index);
    // Removes every item, freeing them when the list owns them.
    virtual void Clear();
    bool OwnsObjects() const { return m_owns; }

private:
    template <class Cmp>
    int lowerBound(Cmp cmp) const;
    template <class Cmp>
    int upperBound(Cmp cmp) const;

    std::vector<TObject*> m_items;
    bool m_owns;
    bool m_duplicates = false;
};

// A period with both ends included.
class TDateRange : public TObject {
public:
    TDateRange(const TDateTime& Inicio, const TDateTime& Fim) : Inicio(Inicio), Fim(Fim) {}
    TDateTime Inicio;
    TDateTime Fim;
};

// Periods in date order (by start, then end). A search by parameter takes one instant, compared
// with the starts.
class TDateRanges : public TListSorted {
public:
    explicit TDateRanges(bool OwnsObjects = true) : TListSorted(OwnsObjects) { SetDuplicates(true); }
    int Compare(const TObject* Item1, const TObject* Item2) const override;
    int ComparebyParameter(const QVariantList& Params, const TObject* Item) const override;
    TDateRange* GetItems(int Index) const { return ItemAs<TDateRange>(Index); }
};
