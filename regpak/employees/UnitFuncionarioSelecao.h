#pragma once

#include <QString>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Where the picked persons are handed to the bulk fixed-event form: a file of the user's own data
// folder, which is theirs alone (0700 whatever the umask); the file is made new, 0600, and read back
// only when it is this user's own plain file.
QString ArquivoFuncionariosSelecionados();

// "Seleção de Funcionários": the active insured persons of one company on the left, the picked
// ones on the right; rows move one by one, all at once, by a range of codes or by swapping the
// lists. Nothing is written to the database: OK hands the picked rows over in memory and in the
// selection file.
class TfrmFuncionarioSelecao : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSelecao(QWidget* parent = nullptr);

    qint64 IDEmpresa = -1;             // whose persons are offered
    bool bSelecaoConfirmada = false;   // true after OK

    vcl::RecordSet tabSelecao;         // the picked rows
    vcl::DBGrid* grdFuncionarios;
    vcl::DBGrid* grdSelecionados;
    QLabel* lblTotal;
    QLabel* lblTotalSelecao;
    QComboBox* cmbTipo;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtInicial;
    QLineEdit* edtFinal;
    QRadioButton* rbtnIncluir;
    QRadioButton* rbtnExcluir;
    QPushButton* btnGerar;
    QPushButton* btnDir_Um;
    QPushButton* btnDir_Todos;
    QPushButton* btnEsq_Um;
    QPushButton* btnEsq_Todos;
    QPushButton* btnInverter;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cmbTipoChange();
    void btnDir_UmClick();
    void btnEsq_UmClick();
    void btnDir_TodosClick();
    void btnEsq_TodosClick();
    void btnGerarClick();
    void btnInverterClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override { return true; }
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaTela();
    // Opens the left list on the company's active persons of the kind of "Tipo".
    void abreFuncionarios();
    // Moves the current row of `de` to `para`; false (and `de` untouched) when it failed.
    static bool move(vcl::RecordSet& de, vcl::RecordSet& para);
    void moveEscolhidos(vcl::DBGrid* grade, vcl::RecordSet& de, vcl::RecordSet& para, QPushButton* botao);
    void moveTodos(vcl::RecordSet& de, vcl::RecordSet& para, QPushButton* botao);
    static void ordena(vcl::RecordSet& rs);
    void atualizaTotais();
};
