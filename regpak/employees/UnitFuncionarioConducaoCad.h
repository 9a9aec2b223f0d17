#pragma once

#include "controls/ControlsFwd.h"
#include "employees/UnitFuncionarioLinhasCad.h"

class QLineEdit;

// "Cad. Condução": the rides of one insured person in a grid of their own: per transport
// perimeter and period, the number of rides a day. A new period waits until every other one
// has its final date.
class TfrmFuncionarioConducaoCad : public TfrmFuncionarioLinhasCad {
    Q_OBJECT
public:
    explicit TfrmFuncionarioConducaoCad(QWidget* parent = nullptr);

    vcl::ComboEdit* cbedtPerimetro;
    QLineEdit* edtPerimetroDesc;
    vcl::DBDateEdit* dbdtInicial;
    vcl::DBDateEdit* dbdtFinal;
    vcl::DBEdit* dbedtQuantidade;

    void bbtnAdicionarClick() override;
    void cbedtPerimetroExit(QWidget* proximo);
    void dbdtInicialExit(QWidget* proximo);
    void dbdtFinalExit(QWidget* proximo);
    void dbedtQuantidadeExit(QWidget* proximo);

protected:
    QString Titulo() const override;
    bool ChecaLinha() override;
    void LinhaAtual() override;
    void NovaLinha() override;
    void tabAfterInsert() override;

private:
    qint64 m_perimetroMostrado = -1;  // the perimeter whose code the box shows
};
