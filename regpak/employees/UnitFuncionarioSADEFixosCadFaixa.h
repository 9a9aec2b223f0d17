#pragma once

#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;
class QPushButton;
class TOpcoesFixos;

// "Fixos por Faixa": gives one fixed event to every insured person of the current company in a
// cost-centre range, or to a selection of its active employees. A person who already has an
// open-ended row of the event is left out; the form stays open for the next batch.
class TfrmFuncionarioSADEFixosCadFaixa : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEFixosCadFaixa(QWidget* parent = nullptr);
    ~TfrmFuncionarioSADEFixosCadFaixa() override;

    qint64 IDEmpresa = -1;  // set by the opener; the current company otherwise

    vcl::ComboEdit* cbCodigoEvento;
    vcl::MaskEdit* edtDescricaoEvento;
    QLabel* lblID_Evento;  // the event's id, not shown
    vcl::DateEdit* dtInicial;
    vcl::DateEdit* dtFinal;
    vcl::CurrencyEdit* edtReferencia;
    vcl::CurrencyEdit* edtValor;
    std::unique_ptr<TOpcoesFixos> opcoes;
    vcl::RadioGroup* rgSelecao;
    vcl::ComboEdit* cbCentroCustoIni;
    vcl::ComboEdit* cbCentroCustoFin;
    QPushButton* btnSelecao;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cbCodigoEventoExit(QWidget* proximo);
    void dtInicialExit();
    void dtFinalExit();
    void rgSelecaoClick();
    void btnSelecaoClick();
    // The persons of the last selection still waiting for a batch.
    int Selecionados() const { return int(m_selecionados.size()); }

protected:
    void FormShow() override;

private:
    struct TPessoa {
        qint64 id;
        QString descricao;  // code and name, for the report of refused rows
    };
    std::vector<TPessoa> pessoas(vcl::Transaction& tr) const;
    void limpa();
    bool porCentroCusto() const;
    std::vector<TPessoa> m_selecionados;
};
