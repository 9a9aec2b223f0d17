#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QLabel;
class QLineEdit;

// "Cadastro de layout Informe de Rendimentos": the income-statement layouts; copies one into a new
// code and prints one with its groups, lines and events.
class TfrmInformeRendimentoCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmInformeRendimentoCon(QWidget* parent = nullptr);

    QAction* tlbtnCopiar;
    QAction* mnuCopiar;
    vcl::ComboEdit* cbeCodigoRel;
    QLineEdit* edtDescricaoRel;

    void mnuAlterarClick() override;
    void mnuCopiarClick();
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};

// "Cópia Informe Rendimentos": a layout copied with its whole tree into a new code.
class TfrmInformeRendimentoCop : public TFormPadrao {
    Q_OBJECT
public:
    TfrmInformeRendimentoCop(const QString& codigo, const QString& descricao, QWidget* parent = nullptr);

    QLabel* lblOrigem;
    vcl::MaskEdit* edtCodigo;
    vcl::MaskEdit* edtDescricao;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void bbtnOkClick();

private:
    QString m_origem;
};
