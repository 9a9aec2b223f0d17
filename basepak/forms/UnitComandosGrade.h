#pragma once
// The commands of a detail grid of an edit form: "Incluir" (Insert), "Alterar" (Enter or a double
// click) and "Excluir" (Delete) from the grid's popup menu, its keys and a button each.

#include <QString>

#include <array>
#include <functional>

#include "controls/ControlsFwd.h"

class QAbstractButton;
class QAbstractItemView;
class QBoxLayout;
class QMenu;
class QPushButton;
class QWidget;

struct TAcoesGrade {
    std::function<void()> incluir, alterar, excluir;
};

// Connects the grid, its buttons (any may be null) and a new popup menu to the three actions;
// returns the menu (owned by the grid).
QMenu* ConectaComandosGrade(QAbstractItemView* grade, const std::array<QAbstractButton*, 3>& botoes,
                            TAcoesGrade acoes);

// A detail grid (named nome) with its three buttons in a column at its right, added to layout and
// connected as above; the buttons' texts are given (mnemonics and all), an empty text for no button.
struct TGradeComBotoes {
    vcl::DBGrid* grade;
    std::array<QPushButton*, 3> botoes;
};
TGradeComBotoes MontaGradeComBotoes(QWidget* pai, QBoxLayout* layout, const QString& nome,
                                    const std::array<QString, 3>& textos, TAcoesGrade acoes);
