#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;

// The holiday edit form ("Cadastro de Feriados"): a federal holiday names neither state nor
// city, a state holiday its state, a municipal holiday its city. One holiday per day and kind
// (and state or city); a stored holiday can change only its description.
class TfrmFeriadosCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmFeriadosCad(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbedtData;
    vcl::DBEdit* dbedtDescFeriado;
    vcl::DBComboBox* cmbboxTipo;
    QLabel* lblEstado;
    vcl::ComboEdit* cbeEstado;
    QLabel* lblNomeEstado;
    QLabel* lblMunicipio;
    vcl::ComboEdit* cbeCodigoMunicipio;
    QLabel* lblNomeMunicipio;

    bool bbtnOkClick() override;
    void dbedtDataExit(QWidget* proximo);
    void cmbboxTipoChange();
    void cmbboxTipoExit(QWidget* proximo);
    void cbeEstadoExit(QWidget* proximo);
    void cbeCodigoMunicipioExit(QWidget* proximo);

    // 1 federal, 2 state, 3 municipal; 0 when no kind is chosen.
    int TipoEscolhido() const;

protected:
    void FormShow() override;

private:
    // The duplicate test of a new holiday on the day, kind and state or city as they stand.
    bool Duplicado();
    bool RecusaDuplicado(QWidget* controle);
    void PreparaProximo();
    void MostraCidade(qint64 idMunicipio);
    QString m_ufCidade;  // the state of the chosen city (ESTADO of the record)
};
