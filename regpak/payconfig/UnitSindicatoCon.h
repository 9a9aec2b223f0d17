#pragma once

#include "forms/UnitPadraoCodigos.h"

// What the lists of both kinds of union share: the kind's rows of FP_SINDICATOS ordered by code,
// their grid, the search by a three-digit code or by name, the edit form's statement and keys
// (codigo, tipo), and the report's code range joined to the kind.
class TfrmSindicatoCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    // tipo: 'F' employees' unions, 'E' employers' unions.
    TfrmSindicatoCon(const QString& tipo, QWidget* parent = nullptr);

    QString Tipo() const { return m_tipo; }

protected:
    // The report's code range (" where CODIGO between ...") as a condition after the kind's.
    static QString FaixaDoTipo(const QString& faixa);

private:
    QString m_tipo;
};
