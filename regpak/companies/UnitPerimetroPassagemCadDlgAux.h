#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;

// "Cadastro do Preço da Passagem": the ticket price of a perimeter from a date on. Posts into
// the perimeter form's price lines; a perimeter has one price per date.
class TfrmPerimetroPassagemCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmPerimetroPassagemCadDlgAux(QWidget* parent = nullptr);

    QLabel* CodDesc;
    vcl::DBDateEdit* dbDateData;
    vcl::DBCurrencyEdit* dbeValor;

    // The header (the perimeter's code and description) and the line to edit.
    void Prepara(const QString& cabecalho);
    void bbtnOkClick() override;

protected:
    void FormShow() override;
};
