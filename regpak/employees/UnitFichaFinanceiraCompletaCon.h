#pragma once

#include <QList>
#include <QVariantMap>

#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QCheckBox;
class QComboBox;

// "Ficha Financeira Completa": the insured persons of the current company that have stored
// movements, with how many. Alterar opens the person's movements; Excluir deletes all of them
// unless one belongs to the vacation or termination screens.
class TfrmFichaFinanceiraCompletaCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFichaFinanceiraCompletaCon(QWidget* parent = nullptr);

    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void mnuExcluirClick() override;

    // The financial record report (UnitFichaFinanceiraCompletaConRelatorio.cpp).
    QCheckBox* chkMensal;
    QCheckBox* chkAdiantamento;
    QCheckBox* chk13Salario;
    QCheckBox* chkFerias;
    QCheckBox* chkRescisao;
    QComboBox* cmbComplemento;  // "Folha Complementar :"
    QComboBox* cmbSequencia;
    vcl::MonthEdit* medtMesIni;
    vcl::MonthEdit* medtMesFim;
    vcl::ComboEdit* edtFuncionarios;
    vcl::ComboEdit* edtEventos;
    vcl::ComboEdit* edtCentrosCusto;
    QComboBox* cmbTotalizar;
    QComboBox* cmbTotalizaGeral;
    QComboBox* cmbSeparar;
    QComboBox* cmbOrdenar;
    // The selections: persons' ids, events (ID, CODIGO, DESCRICAO), cost centres (ID, C_CUSTO...).
    QList<qint64> cdsFuncionarios;
    std::vector<QVariantMap> cdsEventos;
    std::vector<QVariantMap> cdsCentrosCusto;

    void SelecionaFuncionarios();
    void SelecionaEventos();
    void SelecionaCentrosCusto();
    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    void shtRelatorioShow() override;

private:
    void montaRelatorio();
    void limpaSelecoes();
    void totalizarChange();
};
