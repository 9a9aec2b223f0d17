#pragma once
// "Pro-Labore / RPA": the pró-labore receipts of partners and the payment receipts of the
// self-employed from one month's stored movement, one per person and cost centre of its lines,
// in copies, on a dot-matrix page: the lines in a ruled table of nine, the net pay in words, the
// self-employed's INSS in a block of its own (never among the lines) and the signature line.

#include <QString>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "payroll/UnitReciboBase.h"

class QGroupBox;

class TfrmReciboProLaboreAutonomos : public TfrmReciboBase {
    Q_OBJECT
public:
    explicit TfrmReciboProLaboreAutonomos(QWidget* parent = nullptr);

    // The receipts of cbTipoRelat, in its order.
    enum TTipoRecibo { Socios = 0, RPA = 1 };
    // Lines of a receipt's table on one sheet.
    static constexpr int LinhasPorFolha = 9;

    QGroupBox* gbTipoRelat;
    vcl::DBComboBox* cbTipoRelat;
    vcl::DBEdit* edtQtdVias;
    vcl::DBComboBox* cbImpDemitidos;
    vcl::DateEdit* dtImpressao;
    QGroupBox* gbServicoPresatados;
    vcl::DBMemo* memoServicos;

    void bbtnOkRelClick() override;
    void cbTipoRelatChange();
    // The services rendered are asked for, and the form grows for them, as soon as a
    // self-employed person is among those chosen.
    void ComboEditSelecaoFuncionarioExit();

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

    // The amount line of the self-employed receipt: "importancia de R$ " with the net pay and
    // its words, filled with " *" to 140 characters; empty without net pay.
    static QString LinhaValor(vcl::Currency liquido);
    // The company's document as a receipt of that kind of insured person heads it.
    static QString DocumentoRecibo(const QString& tipoSade, const QString& tipoDoc, const QString& numero);

protected:
    void FormShow() override;

private:
    int tipo() const;  // -1 while none is chosen
    TSqlImpresso sqlCabecalho() const;
    bool preparaRecibos(vcl::Report& relatorio) override;

};
