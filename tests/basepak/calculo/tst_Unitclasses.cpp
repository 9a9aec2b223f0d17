// The sorted list under the engine's lists: order, duplicates, finds and ownership.
#include <gtest/gtest.h>

#include "calculo/Unitclasses.h"

#include <memory>
#include <stdexcept>

namespace {

// Exercises TListSorted through a small integer-keyed subclass, and TDateRanges with real periods.
// The list places added items by Compare and is searched by a parameter or by a sample item, so
// both comparisons must give the same order. The counter below rises and falls with each Item,
// which lets the ownership test see what a list has deleted.
int vivos = 0;  // items alive, to see what an owning list frees

struct Item : TObject {
    Item(int chave, int ordem = 0) : chave(chave), ordem(ordem) { ++vivos; }
    ~Item() override { --vivos; }
    int chave;
    int ordem;  // tells equal items apart
};

class Lista : public TListSorted {
public:
    explicit Lista(bool owns = true) : TListSorted(owns) {}
    int Compare(const TObject* a, const TObject* b) const override
    {
        return static_cast<const Item*>(a)->chave - static_cast<const Item*>(b)->chave;
    }
    int ComparebyParameter(const QVariantList& p, const TObject* i) const override
    {
        // The parameter stands on the left, as a does in Compare: 25 against key 30 gives -5, so
        // 25 belongs before it.
        return p.value(0).toInt() - static_cast<const Item*>(i)->chave;
    }
    std::vector<int> chaves() const
    {
        std::vector<int> out;
        for (int i = 0; i < Count(); ++i)
            out.push_back(ItemAs<Item>(i)->chave);
        return out;
    }
};

TEST(TListSorted, keepsItsItemsInOrderAndRefusesAnEqualOne)
{
    Lista lista;
    for (int chave : {30, 10, 20, 50, 40})
        lista.Add(new Item(chave));
    EXPECT_EQ(lista.chaves(), (std::vector<int>{10, 20, 30, 40, 50}));

    Item repetido(30);
    // A refusal at position p returns -1 - p, here -3, so a clash at position 0 gives -1 and is
    // not mistaken for an index.
    EXPECT_EQ(lista.Add(&repetido), -1 - 2);  // the position of the 30 already there
    EXPECT_EQ(lista.Count(), 5);              // and the refused item stays the caller's
    EXPECT_EQ(lista.Add(new Item(5)), 0);
}

TEST(TListSorted, withDuplicatesPutsAnEqualItemAfterTheOthers)
{
    Lista lista;
    lista.SetDuplicates(true);
    for (auto [chave, ordem] : {std::pair{20, 1}, {10, 1}, {20, 2}, {30, 1}, {20, 3}})
        lista.Add(new Item(chave, ordem));
    EXPECT_EQ(lista.chaves(), (std::vector<int>{10, 20, 20, 20, 30}));
    EXPECT_EQ(lista.ItemAs<Item>(1)->ordem, 1);
    EXPECT_EQ(lista.ItemAs<Item>(3)->ordem, 3);

    const Item vinte(20);
    EXPECT_EQ(lista.FindFirstObject(&vinte), 1);
    EXPECT_EQ(lista.FindLastObject(&vinte), 3);
    EXPECT_EQ(lista.FindfirstObjectbyParameter({20}), 1);
    EXPECT_EQ(lista.FindLastObjectbyParameter({20}), 3);
    EXPECT_EQ(lista.FindObjectbyParameter({30}), 4);
    EXPECT_EQ(lista.FindObjectbyParameter({25}), -1);

    // The caller frees the returned list, even the empty one that a search without matches gives
    // below.
    std::unique_ptr<TListSorted> grupo(lista.FindGroupObjectbyParameter({20}));
    ASSERT_EQ(grupo->Count(), 3);
    EXPECT_EQ(static_cast<Item*>(grupo->Items(2))->ordem, 3);
    grupo.reset();  // the group does not own the items
    EXPECT_EQ(lista.Count(), 5);
    const Item noventa(90);
    std::unique_ptr<TListSorted> nenhum(lista.FindGroupObject(&noventa));
    EXPECT_EQ(nenhum->Count(), 0);
}

TEST(TListSorted, findsTheNearestPosition)
{
    Lista lista;
    for (int chave : {10, 20, 30})
        lista.Add(new Item(chave));
    // The answer is the first item not below the value, held to the last index: 15 gives 1, the
    // place of 20, and 35 gives 2.
    const std::pair<int, int> casos[] = {{5, 0}, {10, 0}, {15, 1}, {20, 1}, {25, 2}, {30, 2}, {35, 2}};
    for (auto [valor, posicao] : casos) {
        EXPECT_EQ(lista.FindNearObjectbyParameter({valor}), posicao) << valor;
        const Item sonda(valor);
        EXPECT_EQ(lista.FindNearObject(&sonda), posicao) << valor;
    }
    EXPECT_EQ(Lista().FindNearObjectbyParameter({1}), -1);
}

TEST(TListSorted, freesWhatItOwnsAndNothingElse)
{
    // The counter is shared by the tests, so it starts from zero here.
    vivos = 0;
    {
        Lista lista(true);
        for (int chave : {1, 2, 3, 4})
            lista.Add(new Item(chave));
        lista.Delete(0);
        EXPECT_EQ(vivos, 3);
        // Extract hands over the item with key 2 without deleting it; the pointer frees it at the
        // end of the block, the list frees 3 and 4, and the count reaches 0.
        std::unique_ptr<TObject> tirado(lista.Extract(0));
        EXPECT_EQ(vivos, 3);
        EXPECT_EQ(lista.chaves(), (std::vector<int>{3, 4}));
    }
    EXPECT_EQ(vivos, 0);

    Item a(1), b(2);
    {
        Lista lista(false);
        lista.Add(&b);
        lista.Add(&a);
        EXPECT_EQ(lista.IndexOf(&b), 1);
        // Both items live on the stack, so this list must drop its pointers without deleting them.
        lista.Clear();
        EXPECT_EQ(lista.Count(), 0);
    }
    EXPECT_EQ(vivos, 2);
    Lista vazia;
    EXPECT_THROW(vazia.Items(0), std::out_of_range);
}

TEST(TDateRanges, ordersPeriodsByStartThenEnd)
{
    TDateRanges periodos;
    periodos.Add(new TDateRange(TDateTime(2021, 3, 1), TDateTime(2021, 3, 10)));
    periodos.Add(new TDateRange(TDateTime(2021, 1, 5), TDateTime(2021, 1, 20)));
    periodos.Add(new TDateRange(TDateTime(2021, 1, 5), TDateTime(2021, 1, 7)));
    ASSERT_EQ(periodos.Count(), 3);
    // Two periods start on 5 January, so the end decides: the 7th comes before the 20th.
    EXPECT_EQ(periodos.GetItems(0)->Fim, TDateTime(2021, 1, 7));
    EXPECT_EQ(periodos.GetItems(1)->Fim, TDateTime(2021, 1, 20));
    EXPECT_EQ(periodos.GetItems(2)->Inicio, TDateTime(2021, 3, 1));
    EXPECT_EQ(periodos.FindObjectbyParameter({QVariant::fromValue(TDateTime(2021, 3, 1))}), 2);
}

}  // namespace
