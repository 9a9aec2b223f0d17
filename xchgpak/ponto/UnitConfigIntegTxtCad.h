#pragma once

#include "forms/UnitPadraoCad.h"

class QGroupBox;
class TGradeDetalhe;

namespace vcl {
class DBComboBox;
class DBEdit;
}  // namespace vcl

// "Configuração Integração Cartão de Ponto": a text file's description (code, title, delimited or
// fixed, separator) and its fields, saved together in one apply under the ids drawn for them.
class TfrmConfigIntegTxtCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmConfigIntegTxtCad(QWidget* parent = nullptr);

    static QString SqlPadrao();
    // A field's kind as the grid shows it ('1' "Caracter" .. '4' "Hora").
    static QString TextoTipo(const QString& tipo);

    QGroupBox* gbTitulo;
    vcl::DBEdit* dbEdtCodigo;
    vcl::DBEdit* dbEdtDescricao;
    vcl::DBComboBox* dbCbVariavel;
    vcl::DBEdit* dbEdtSeparador;
    QGroupBox* gbConfiguracao;
    TGradeDetalhe* dbgConfig;
    vcl::RecordSet* tabConfig;

    bool bbtnOkClick() override;
    void dbEdtCodigoExit();

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void abreCampo(bool novo);

    qint64 m_idLayout = 0;  // drawn for a new layout while it is saved
    qint64 m_idConfig = 0;  // provisional ids of new fields: -1, -2, ...
};
