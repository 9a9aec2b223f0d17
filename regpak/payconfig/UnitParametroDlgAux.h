#pragma once

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "payconfig/UnitParametro.h"

class QPushButton;

// The undated value of a parameter at the general level (mode 0, "Parâmetros Gerais") or of the
// current company (mode 1, "Parâmetros Por Empresa").
class TfrmParametroEmpresaCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmParametroEmpresaCadDlgAux(const TParametroAberto& parametro, int modo, QWidget* parent = nullptr);

    TEditorValorParametro* editor;
    vcl::Transaction IBTransaction;
    vcl::RecordSet cds;
    vcl::DataSetProvider provider;

    void bbtnOkClick() override;
    // The tree's text of the parameter after a save ("" when nothing was saved).
    QString textoNo() const { return m_textoNo; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    const TParametroAberto& m_parametro;
    QString m_estadoInicial;
    QString m_textoNo;
    bool m_gravado = false;
};

// "Parâmetro por Data": the dated values of a parameter, saved together by OK.
class TfrmParametroDataConDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmParametroDataConDlgAux(const TParametroAberto& parametro, QWidget* parent = nullptr);

    vcl::DBGrid* dbgValores;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnAlterar;
    QPushButton* bbtnExcluir;
    vcl::Transaction IBTransaction;
    vcl::RecordSet cds;
    vcl::DataSetProvider provider;

    void bbtnAdicionarClick();
    void bbtnAlterarClick();
    void bbtnExcluirClick();
    void bbtnOkClick() override;
    QString textoNo() const { return m_textoNo; }

    const TParametroAberto& parametro() const { return m_parametro; }
    // Provisional ids of new rows: -1, -2, ...
    qint64 proximoIdProvisorio() { return --m_idProvisorio; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    void abreValor(bool novo);
    const TParametroAberto& m_parametro;
    qint64 m_idProvisorio = 0;
    QString m_textoNo;
    bool m_gravado = false;
};

// "Parâmetro por Data": one dated value, posted into the list of TfrmParametroDataConDlgAux.
class TfrmParametroDataCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmParametroDataCadDlgAux(TfrmParametroDataConDlgAux& lista, bool novo, QWidget* parent = nullptr);

    vcl::DateEdit* dtData;
    TEditorValorParametro* editor;

    void bbtnOkClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    TfrmParametroDataConDlgAux& m_lista;
    vcl::RecordSet& m_cds;
    bool m_novo;
    bool m_gravado = false;
};
