#pragma once
// The selection of reports, files and batch work: companies, month, payment kinds, cost centres
// and insured persons, the last two chosen in dialogs over the selection procedures.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"
#include "helpers/UnitSQLCondicoes.h"

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QVBoxLayout;
class TodTreeComboBox;

namespace vcl {
class ComboEdit;
class DBCheckBox;
class DBComboBox;
}

// A dialog that lists the rows of a selection procedure and gives back the ticked ones. The
// statement names its inputs :DATA_INI, :DATA_FIM, :EMPRESAS, :PAGAMENTOS, :CCUSTOS, :TIPOS,
// :COMPLEMENTO, :SEQ and the two filters; every value is bound.
class TfrmPadraoSelecaoDlgAux : public TFormPadrao {
    Q_OBJECT
public:
    // The columns shown (code first) with their headings, and the column that keys a row.
    struct Colunas {
        QStringList campos;
        QStringList titulos;
        QString chave;
    };
    TfrmPadraoSelecaoDlgAux(Colunas colunas, QWidget* parent);

    QString SQL;
    QString Empresas;     // ids, each followed by "|"
    QString Pagamentos;   // payment-kind ids, each followed by "|"
    QString CCustos;      // "company id;cost-centre id|" pairs
    QString Tipos;
    QString Complemento = QStringLiteral("N");
    QString Seq = QStringLiteral("%");
    QDate DataIni;
    QDate DataFim;
    QStringList Marcados;  // keys of the rows ticked when it opens

    QTableWidget* grdSelecao;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // Runs the statement and fills the list (FormShow does it).
    void Carrega();
    // Ticks the rows whose shown code is one of these.
    void Marca(const QStringList& codigos);
    std::vector<QVariantMap> Escolhidos() const;

protected:
    void FormShow() override { Carrega(); }

private:
    Colunas m_colunas;
    std::vector<QVariantMap> m_linhas;
};

// The insured persons of a selection procedure (GET_FUNC_DO_... ).
class TfrmPadraoSelecaoEmpFilaCCFuncDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFuncDlgAux(QWidget* parent = nullptr);
};

// The cost centres of a selection procedure (GET_CENTROSCUSTO_...).
class TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux(QWidget* parent = nullptr);
};

// Payroll events of a statement (ID, CODIGO, DESCRICAO), keyed by ID.
class TfrmPadraoSelecaoEventosDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEventosDlgAux(QWidget* parent = nullptr);
};

struct TPeriodoIniFin {
    QDate Inicio;
    QDate Fim;
};

// The first and last day of the payroll period of a kind and sequence in the month of data: the
// fortnights are days 1 to 15 and 16 to the month's end, the weeks those of GETSEMANACALENDARIO
// (no such week: both dates invalid), every other kind the whole month.
TPeriodoIniFin SelecionaPeriodo(qint64 idEmpresa, int sequencia, qint64 idTipoPgto, QDate data);

// Base of the report, file and batch forms: the company or company list, the reference month,
// the payment kinds with complement and sequence, the cost centres (separation and order) and the
// insured persons (order), chosen in dialogs over the selection procedures. The derived form
// lays its own options in layoutCorpo() and does its work in bbtnOkRelClick, after calling this
// one, which gathers the choice into EmpresasClientDataSet, FuncionariosClientDataSet and
// tabCCusto.
class TfrmPadraoSelecaoEmpFilaCCFunc : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFunc(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QGroupBox* grpEmpresa;
    QRadioButton* rbSelecaoEmpresa;
    QRadioButton* rbSelecaoFila;
    vcl::ComboEdit* ComboEditSelecaoEmpresaFila;
    TodTreeComboBox* odTreeComboBoxEmpresasFilas;
    QLabel* lblDtRef;
    QDateEdit* dtRef;
    QGroupBox* gbTipoPgto;
    vcl::DBCheckBox* cbMensal;
    vcl::DBCheckBox* cbAdiantamento;
    vcl::DBCheckBox* cbAvulsa;
    vcl::DBCheckBox* cbSemanal;
    vcl::DBCheckBox* cbQuinzenal;
    vcl::DBCheckBox* cb13Sal;
    vcl::DBCheckBox* cbComplemento;
    vcl::DBComboBox* cbSequencia;
    QGroupBox* gbCentroCusto;
    vcl::ComboEdit* ComboEditSelecaoCentroCusto;
    QGroupBox* gbFuncionarios;
    vcl::ComboEdit* ComboEditSelecaoFuncionario;
    // Separation and order of what is printed.
    QWidget* pnlOrdem;
    vcl::DBComboBox* cbSeparaCCusto;
    vcl::DBCheckBox* cbOrdenarCCusto;
    vcl::DBComboBox* cbOrdem;
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancelRel;
    QStatusBar* stbCadastro;

    // The choice: the companies (ID_EMPRESA, COD_EMPRESA, NOME_EMPRESA), the persons (the
    // selection procedure's columns) and the cost centres (ID_EMPRESA, ID; a null ID: the persons
    // without cost centre).
    std::vector<QVariantMap> EmpresasClientDataSet;
    std::vector<QVariantMap> FuncionariosClientDataSet;
    std::vector<QVariantMap> tabCCusto;
    // One row holding the options (MENSAL ... DECIMO_TERCEIRO, COMPLEMENTO 'S'/'N', SEQUENCIA,
    // SEPARA_CCUSTO 'S'/'N', ORDENA_CCUSTO, ORDEM 'A' by name / 'C' by code).
    vcl::RecordSet tabOpcoes;

    // The dialogs, as their buttons open them; the derived form's LoadParams may refuse.
    void SelecionaFuncionarios();
    void SelecionaCentrosCusto();
    // The company tree's choice becomes the selection's (a list: its companies); a form that
    // follows the company (its responsible person) extends it.
    virtual void odTreeComboBoxEmpresasFilasChange();

    // The payment kinds ticked, as their ids (1089 ... 1096).
    QList<qint64> TiposPgto() const;
    int Sequencia() const;
    QString Complemento() const;  // 'S' or 'N'

    virtual void bbtnOkRelClick();
    // The statements and inputs of the dialogs: the companies, the kinds and the chosen cost
    // centres as "|" lists, sequence, complement and the month; by default the persons and cost
    // centres with movement (GET_FUNC_DO_MOV, GET_CENTROSCUSTO_MOVIMENTO). False keeps it closed.
    virtual bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo);
    virtual bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo);
    // b when a is empty, else a + separador + b.
    virtual QString SQL_Aux(const QString& a, const QString& b, const QString& separador) const;
    // The reference month, first to last day.
    virtual TPeriodoIniFin get_Periodo() const;
    // The company chosen (a list: its first company); -1 when none.
    virtual qint64 get_Empresa() const;
    // The first kind ticked; -1 when none.
    virtual qint64 get_TipoPgto() const;
    // The complement condition on that column, its value bound.
    virtual TSQLCondicoes set_SQL_Complemento(const QString& coluna = QStringLiteral("FP_MOVIMENTO.COMPLEMENTO")) const;
    // The kinds ticked on that column, as one bound "|" list; no condition when none is ticked.
    virtual TSQLCondicoes SQL_TipoPgto(const QString& coluna = QStringLiteral("FP_MOVIMENTO.ID_TP_PAGAMENTO")) const;

protected:
    void FormShow() override;
    // Where the derived form lays its controls.
    QVBoxLayout* layoutCorpo() const { return m_corpo; }
    void mostraSelecao();

private:
    void carregaArvore();
    // The companies, the month and the rows already chosen (by their key column).
    void preparaDialogo(TfrmPadraoSelecaoDlgAux& d, const std::vector<QVariantMap>& escolhidos, const QString& chave) const;
    QVBoxLayout* m_corpo;
};

// The base with the report manager's template choice (its own Part).
class TfrmPadraoSelecaoEmpFilaCCFuncMultiRel : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    using TfrmPadraoSelecaoEmpFilaCCFunc::TfrmPadraoSelecaoEmpFilaCCFunc;
};

// The pairs of two columns of the rows ("3;41|3;42|"), as the selection procedures read them.
QString MontaListaParaSQL2(const std::vector<QVariantMap>& linhas, const QString& coluna1, const QString& coluna2);
