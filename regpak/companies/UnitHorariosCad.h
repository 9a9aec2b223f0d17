#pragma once

#include <QStringList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The rest-day codes '1'..'9' and their texts; anything else reads "Vazio ou Inválido...".
const QStringList& TextosDiaDescanso();
QString TextoDiaDescanso(const QString& codigo);

// The schedule edit form ("Cadastro de Horários"). The four times are typed in unbound edits,
// checked as they are left and copied into the record on OK.
class TfrmHorariosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmHorariosCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtDescricao;
    vcl::MaskEdit* mskedtEntrada;
    vcl::MaskEdit* mskedtIntervaloIni;
    vcl::MaskEdit* mskedtIntervaloFim;
    vcl::MaskEdit* mskedtSaida;
    vcl::DBComboBox* cbboxDescanso;

    bool bbtnOkClick() override;
    void mskedtHoraExit(vcl::MaskEdit* edit, QWidget* proximo);

    // A time text is valid when nothing was typed or it is a time of the day ("HH:mm").
    static bool HoraValida(const QString& texto);
    static bool HoraVazia(const QString& texto);

protected:
    void FormShow() override;
    void CodigoCarregado() override;

private:
    void mostraHoras();
    void limpaHoras();
};
