#pragma once
// The commands of a detail grid of an edit form: "Incluir" (Insert), "Alterar" (Enter or a double
// click) and "Excluir" (Delete) from the grid's popup menu, its keys and a button each.

#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QMenu;

struct TAcoesGrade {
    std::function<void()> incluir, alterar, excluir;
};

// Connects the grid, its buttons (any may be null) and a new popup menu to the three actions;
// returns the menu (owned by the grid).
QMenu* ConectaComandosGrade(QAbstractItemView* grade, const std::array<QAbstractButton*, 3>& botoes,
                            TAcoesGrade acoes);
