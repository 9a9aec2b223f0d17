#pragma once
// The selection dialog of several insured persons of one company: one checkable line per person
// ("code - name", kind and situation); OK gives the ids of the ticked lines.

#include <QList>

#include "forms/UnitFormPadrao.h"

class QPushButton;
class QTableWidget;

class TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux : public TFormPadrao {
    Q_OBJECT
public:
    TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux(qint64 idEmpresa, const QList<qint64>& marcados,
                                                    QWidget* parent = nullptr);

    QTableWidget* grdFuncionarios;
    QPushButton* bbtnMarcaTodos;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // Ticks the lines of these codes (five digits), unticks the others.
    void Marca(const QStringList& codigos);
    QList<qint64> Marcados() const;
};
