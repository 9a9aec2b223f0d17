#pragma once

#include <array>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QLineEdit;

namespace vcl {
class Transaction;
}

// "Configuração de Pensão": how an alimony is computed (kind), the events that carry its
// deduction in the monthly payroll, vacation, 13th salary and vacation on termination, and how
// it is split over cost centres. Saving links the events to the system events the calculation
// looks them up by.
class TfrmConfiguracaoPensaoCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoPensaoCad(QWidget* parent = nullptr);

    // One deduction event: its typed code, its description and the column that stores its id.
    struct TEventoPensao {
        vcl::ComboEdit* codigo;
        QLineEdit* descricao;
        const char* campo;
        int sistema;  // the system event it is linked to
    };
    enum { Mensal, Ferias, Decimo, FeriasRescisao };

    vcl::DBEdit* dbedtDescricao;
    vcl::DBRadioGroup* dbrgTipo;
    vcl::DBRadioGroup* dbrgTipoCalculoCC;
    std::array<TEventoPensao, 4> eventos;

    bool bbtnOkClick() override;
    void eventoExit(TEventoPensao& evento, QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    bool ConsultaEscolha() override;
    void CodigoCarregado() override;
    bool GravaAntes(vcl::Transaction& gravacao) override;

private:
    bool digitando() const;
    void mostraEventos();
    void limpaEventos();
};
