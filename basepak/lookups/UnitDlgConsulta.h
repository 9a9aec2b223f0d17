#pragma once
// The search dialog of the lookups: a search edit over a grid of the table's rows, searched by
// code (prefix, or the code a short number stands for) or by description (any part, case ignored). Enter or a double click picks the
// current row; Esc or Cancelar gives nothing.

#include <QStringList>
#include <QVariantMap>

#include <functional>

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"

class QPushButton;
class QRadioButton;

class TfrmDlgConsulta : public TFormPadrao {
    Q_OBJECT
public:
    struct Parametros {
        QString titulo;
        QString selectBase;          // "SELECT cols FROM table"
        QStringList condicoes;       // fixed conditions, joined by AND
        QVariantMap valores;         // their bound values
        QString colunaCodigo;
        QString colunaDescricao;
        QStringList colunasGrade;    // visible, in this order
        QStringList titulosGrade;
        bool procuraDescricao = false;  // open on the description search
        // The stored codes a typed code also stands for (a short number zero-filled): the code
        // search finds them besides the codes that begin with what was typed.
        std::function<QStringList(const QString&)> formasDoCodigo;
        QString textoInicial;
        // Rows read from another program's files instead of selectBase: fills the set with the
        // rows that match the search text, by code (its beginning) or by description (any part,
        // case ignored), in that column's order.
        std::function<void(vcl::RecordSet& tab, const QString& texto, bool porCodigo)> linhas;
    };

    TfrmDlgConsulta(vcl::Database& banco, Parametros parametros, QWidget* parent = nullptr);
    ~TfrmDlgConsulta() override;

    QRadioButton* rbtnCodigo;
    QRadioButton* rbtnDescricao;
    vcl::MaskEdit* edtProcura;
    vcl::DBGrid* grdConsulta;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    vcl::RecordSet tab;

    // The chosen row by column name (upper case); empty until a row was picked.
    const QVariantMap& LinhaEscolhida() const { return m_escolhida; }
    // Runs the search again with the edit's text.
    void Pesquisa();
    // Picks the current row (Enter, double click, OK); nothing when the list is empty.
    void Escolhe();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ajustaColunas();
    vcl::Transaction m_tr;
    vcl::DataSetProvider m_provider;
    Parametros m_p;
    QVariantMap m_escolhida;
};
