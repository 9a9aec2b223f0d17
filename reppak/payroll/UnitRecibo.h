#pragma once
// "Recibo": the payslips of one month's stored movement, one per insured person and cost centre of
// its lines, on the "Pró" and "Lab" continuous forms of a dot-matrix printer or on plain A4 sheets
// in copies. A payslip too long for one sheet goes on in further sheets numbered "01", "02"...,
// the footer figures on its last. The statements bind every value; the lines and footers of all
// the payslips are read once and handed to the template as data.

#include <QString>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "payroll/UnitReciboBase.h"

class QLabel;
class QProgressBar;

class TfrmRecibo : public TfrmReciboBase {
    Q_OBJECT
public:
    explicit TfrmRecibo(QWidget* parent = nullptr);

    // The formats of cbTipo, in its order.
    enum TTipoRecibo { Pro = 0, Lab = 1, Branco = 2 };

    vcl::DBComboBox* cbTipo;
    vcl::DBEdit* edtQtdVias;
    vcl::DBComboBox* cbMsgAniversario;
    vcl::DBComboBox* cbImpDemitidos;
    vcl::DBEdit* edtMsg1;
    vcl::DBEdit* edtMsg2;
    vcl::DBCheckBox* cb13Sal2Parc;
    QLabel* lblMontandoRelatorio;
    QProgressBar* pbPreparandoDados;

    void bbtnOkRelClick() override;
    void cbTipoChange();
    void cb13SalClick(QObject* sender);

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    // Either instalment of the 13th salary is its payment, 1093.
    TSQLCondicoes SQL_TipoPgto(const QString& coluna = QStringLiteral("FP_MOVIMENTO.ID_TP_PAGAMENTO")) const override;
    qint64 get_TipoPgto() const override;

    // Lines of the event table of one sheet, per format.
    static int LinhasPorFolha(TTipoRecibo tipo);
    // The sheets a payslip of that many printed lines takes: on A4 the lines div 16, plus one (a
    // payslip of exactly 16 lines gets a second sheet for its footer); on the continuous forms as
    // many as the lines fill, at least one.
    static int Folhas(TTipoRecibo tipo, int linhas);
    // The reference month as the payslip prints it: "jan/2009" when parameter 160 is "2", else
    // "01/2009".
    static QString TipoMesRecibo(const QDate& referencia, const QString& parametro160);
protected:
    void FormShow() override;

private:
    TTipoRecibo tipo() const;
    bool opcao(const char* coluna) const;
    TSqlImpresso sqlCabecalho() const;

    // Lays the sheets of the payslips into the report; false when no payslip has movement.
    bool preparaRecibos(vcl::Report& relatorio) override;

};
