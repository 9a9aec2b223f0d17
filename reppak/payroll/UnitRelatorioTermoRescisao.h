#pragma once
// "Termo de Rescisão": the termination term of the contract of the insured persons of one company
// dismissed in a period of one month, printed from their stored termination movement: the boxes of
// the employer, the worker and the contract, the amounts (earnings beside deductions, 24 lines a
// page, the informative amounts last) and the formalisation block for signatures and homologation.

#include <QDate>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

#include "controls/ControlsFwd.h"
#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QGroupBox;

namespace vcl {
class Query;
class ReportTable;
}

class TfrmRelatorioTermoRescisao : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmRelatorioTermoRescisao(QWidget* parent = nullptr);

    // Lines of earnings (and of deductions) a page holds.
    static constexpr int LinhasPorPagina = 24;

    QGroupBox* gbDatas;
    vcl::DBDateEdit* dtRefini;
    vcl::DBDateEdit* dtRefFim;
    QGroupBox* gbRelatorio;
    vcl::DBCheckBox* CheckBoxTermos;
    vcl::DBComboBox* ComboBoxTipoRelatorio;
    QGroupBox* gbClasse;
    vcl::DBCheckBox* CheckBoxFuncionario;
    vcl::DBCheckBox* CheckBoxSade;

    // One amount of the page being assembled.
    struct TlistaEventos {
        qint64 idEmpresa = 0;  // 0: the blank line before the informative amounts
        QString codigo;
        QString descricao;
        QString classe;
        vcl::Currency valor;
        vcl::Currency referencia;
        bool avos = false;  // the reference counts twelfths: printed "2/12"
    };
    // The amounts of the page VencDesc assembled last: its earning, then its deduction (or
    // informative amount), line by line, which the template prints two across.
    std::shared_ptr<vcl::ReportTable> ClientDataSetValores;
    // The page VencDesc assembled last and whether it is the person's last.
    qint64 Sequencia = 0;
    qint64 Ultimo = 0;

    // The two dates of a term's period: the message that refuses them, empty when they make one.
    static QString RegraDatas(QDate inicio, QDate fim);

    // Page sequencia of the person's amounts into ClientDataSetValores (the informative ones on
    // the last page, ultimo 1, after one blank line).
    bool VencDesc(qint64 idFuncSade, qint64 sequencia, qint64 ultimo);

    // The totals a worker signs under the amounts: the earnings and the deductions of the stored
    // termination, and its net event.
    struct TTotaisTermo {
        vcl::Currency bruto;
        vcl::Currency deducoes;
        std::optional<vcl::Currency> liquido;  // none when the movement holds no net
    };
    TTotaisTermo Totais(qint64 idFuncSade) const;
    // The tax each income tax of the person's termination finds on its base by its table, by
    // event code: what it withheld before the monthly reduction took its share.
    QHash<QString, std::optional<vcl::Currency>> ImpostosDaTabela(qint64 idFuncSade) const;

    void bbtnOkRelClick() override;
    // The dismissed persons of the class ticked with a termination movement in the period; first
    // the company and the two dates are checked.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    // The period typed, not the base's month.
    TPeriodoIniFin get_Periodo() const override;

    void CheckBoxTermosClick();
    void ClasseClick();
    void dtRefiniExit();

protected:
    void FormShow() override;

private:
    bool opcao(const char* coluna) const;
    // The person's termination movement (M) the amounts come from, and its values bound.
    static QString SqlMovimentoDoTermo();
    void ParametrosMovimento(vcl::Query& q, qint64 idFuncSade) const;
    // The rule on the dates, its message shown with the focus on the end date.
    bool datasAceitas();

    vcl::RecordSet tabTermo;
    // The start the persons were chosen for (the base's month keeps no day).
    QDate m_inicio;
};
