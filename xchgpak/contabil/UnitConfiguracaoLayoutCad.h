#pragma once

#include "forms/UnitPadraoCad.h"

class TGradeDetalhe;

namespace vcl {
class DBComboBox;
class DBEdit;
}  // namespace vcl

// "Configuração de Layouts": an accounting-export layout and its columns, saved together in one
// apply. A protected layout (shipped with the database) is only shown; a layout's kind is chosen
// while it has no column.
class TfrmConfiguracaoLayoutCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoLayoutCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* edtNome;
    vcl::DBComboBox* cmbTipo;
    vcl::DBEdit* edtSeparador;
    TGradeDetalhe* dbgConfig;
    vcl::RecordSet* cdsConfig;

    bool bbtnOkClick() override;

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    bool protegido() const;
    bool fixo() const;
    void mostraEstado();
    void tipoEscolhido();
    void abreColuna(bool novo);

    vcl::RecordSet m_campos;  // the fields a column can carry
    qint64 m_masterID = 0;
    qint64 m_idConfigTemp = 0;
};
