#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QPushButton;

// "Tabela de Valores": the value tables by event and date; searched by event or by a period of
// dates; copies a table to another date; prints the brackets.
class TfrmValoresCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmValoresCon(QWidget* parent = nullptr);

    QAction* tlbtnCopiar;
    QAction* mnuCopiar;

    // Report options.
    TFaixaCodigos* faixa;
    QComboBox* cmbboxOrdem;
    vcl::DateEdit* dtedtInicio;
    vcl::DateEdit* dtedtFim;

    void mnuAlterarClick() override;
    void mnuCopiarClick();
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnDescClick() override;
    void shtRelatorioShow() override;
    void RelatorioSemDados() override;
};

// "Cópia de faixas": the table of an event at one date copied, brackets and all, to another date.
class TfrmFaixaValoresCop : public TFormPadrao {
    Q_OBJECT
public:
    TfrmFaixaValoresCop(const QDate& data, qint64 idEvento, const QString& evento, QWidget* parent = nullptr);

    QLabel* lblEvento;
    vcl::DateEdit* dtedtDe;
    vcl::DateEdit* dtedtPara;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void bbtnOkClick();

private:
    QDate m_data;
    qint64 m_idEvento;
};
