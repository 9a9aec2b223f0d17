#pragma once
// Two grids side by side, the rows still available and the rows chosen: moving a row copies its
// fields into the other set (matched by position) and removes it where it was. The edit forms that
// fill a set by picking from another (company lists, event groups) use it.

#include <QList>
#include <QStringList>

#include <functional>

#include "controls/ControlsFwd.h"

// The ids of the selected rows of a grid (the current row included), in the grid's order.
QList<qint64> LinhasSelecionadas(vcl::DBGrid* grade, vcl::RecordSet& rs, const QString& campoId);

class TListasTransferencia {
public:
    struct Lado {
        vcl::DBGrid* grade;
        vcl::RecordSet* rs;
        QStringList campos;  // the id first, then the fields copied along
    };
    TListasTransferencia(Lado disponiveis, Lado escolhidos) : m_lados{disponiveis, escolhidos} {}

    // Fields a chosen row takes besides the copied ones (its parent's id).
    std::function<void(vcl::RecordSet&)> completaEscolhido;

    // Moves the selected rows (or every row) towards the chosen side, or back. A row the target
    // refuses (a unique index) stays where it was. Returns how many moved.
    int Escolhe(bool todos) { return move(0, todos); }
    int Devolve(bool todos) { return move(1, todos); }

private:
    int move(int origem, bool todos);
    bool moveUma(int origem, qint64 id);
    Lado m_lados[2];
};
