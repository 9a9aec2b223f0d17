#pragma once

#include <QDate>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QPushButton;

// "Cadastro de Simples: <code> - <name>": the Simples options of one company by date, kept in a
// grid and written together at OK. The current row is typed in the date and option boxes under
// the grid. A failed save says why and keeps the form open with every change still pending.
class TfrmEmpresasSimplesCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmEmpresasSimplesCad(QWidget* parent = nullptr);

    // The company whose rows are kept and the date a new row starts with.
    void DefineEmpresa(qint64 idEmpresa, const QString& codigo, const QString& nome, const QDate& data);

    vcl::DBGrid* dbgSimples;
    vcl::DBDateEdit* dbdtData;
    vcl::DBComboBox* dbcboSimples;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnExcluir;

    void bbtnAdicionarClick();
    void bbtnExcluirClick();
    bool bbtnOkClick() override;

protected:
    void FormShow() override;

private:
    // The row being typed is stored in the grid; false when it was refused.
    bool postaLinha();
    qint64 m_idEmpresa = 0;
    QDate m_data;
};

// Opens the Simples grid editor of a company ("Nenhuma empresa cadastrada!" without one); true
// when it was saved.
bool AbreEmpresaSimplesCad(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nome,
                           const QDate& data);
