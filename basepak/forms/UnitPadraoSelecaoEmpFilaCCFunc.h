#pragma once
// Base of the selection forms of reports and batch work: the company, the reference month, the
// cost centres and the insured persons, each chosen in a dialog over a selection procedure. The
// derived form hands the dialogs their statements (SelecaoFuncionarioLoadParams,
// SelecaoCentroCustoLoadParams) and does its work in bbtnOkRelClick.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <vector>

#include "forms/UnitFormPadrao.h"

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class TodTreeComboBox;

namespace vcl {
class ComboEdit;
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

class TfrmPadraoSelecaoEmpFilaCCFuncMultiRel : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFuncMultiRel(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QGroupBox* grpEmpresa;
    vcl::ComboEdit* ComboEditSelecaoEmpresaFila;
    TodTreeComboBox* odTreeComboBoxEmpresasFilas;
    QDateEdit* dtRef;
    vcl::ComboEdit* ComboEditSelecaoCentroCusto;
    vcl::ComboEdit* ComboEditSelecaoFuncionario;
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancela;

    // The choice: companies (ids), persons (ID_FUNCIONARIO, TIPO_SADE and the rest of the
    // dialog's row), cost centres (ID_EMPRESA, ID).
    QList<qint64> cdsEmpresas;
    std::vector<QVariantMap> cdsFuncionarios;
    std::vector<QVariantMap> cdsCentrosCusto;

    // The dialogs, as their buttons open them; the derived form's LoadParams may refuse.
    void SelecionaFuncionarios();
    void SelecionaCentrosCusto();
    // The leaving logic of the company tree: its company becomes the selection's.
    void odTreeComboBoxEmpresasFilasChange();

    virtual void bbtnOkRelClick() {}
    virtual TPeriodoIniFin get_Periodo() const;

protected:
    void FormShow() override;
    // Fill the dialog before it opens; false keeps it closed.
    virtual bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo);
    virtual bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo);
    // Where the derived form lays its controls.
    QVBoxLayout* layoutCorpo() const { return m_corpo; }
    void mostraSelecao();

private:
    // The companies, the month and the rows already chosen (by their key column).
    void preparaDialogo(TfrmPadraoSelecaoDlgAux& d, const std::vector<QVariantMap>& escolhidos, const QString& chave) const;
    QVBoxLayout* m_corpo;
};

// The pairs of two columns of the rows ("3;41|3;42|"), as the selection procedures read them.
QString MontaListaParaSQL2(const std::vector<QVariantMap>& linhas, const QString& coluna1, const QString& coluna2);
