#pragma once

#include <functional>
#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "forms/UnitPadraoCodigos.h"

class QCheckBox;
class QLineEdit;
class TGradeDetalhe;

// "Fixos Empresa": a group of fixed events that companies take at once. The group is saved with
// its items in one apply and cannot be saved without items; the items are edited in
// TfrmGruposFixoItemCadDlgAux.
class TfrmGruposFixosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmGruposFixosCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* dbedtDescricao;
    TGradeDetalhe* dbgItens;
    vcl::RecordSet* cdsItens;

    bool bbtnOkClick() override;
    void dbedtDescricaoExit(QWidget* proximo);

    // Provisional ids of new items: -1, -2, ... restarted each time the form is shown.
    qint64 proximoIdItem() { return --m_idItem; }

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    void CodigoCarregado() override;

private:
    bool podeAdicionar();
    void abreItem(bool novo);
    void habilitaItens(bool habilita);
    qint64 m_idItem = 0;
};

// "Fixos Empresa - Eventos": one fixed event of the group, with its validity and options. For one
// event of a group no two items start on the same date and at most one has no end.
class TfrmGruposFixoItemCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmGruposFixoItemCadDlgAux(TfrmGruposFixosCad& grupo, bool novo, QWidget* parent = nullptr);

    vcl::ComboEdit* cbeCodigo;
    QLineEdit* edtDescricao;
    vcl::DBDateEdit* dbdtInicio;
    vcl::DBDateEdit* dbdtFim;
    vcl::DBCurrencyEdit* dbeReferencia;
    vcl::DBCurrencyEdit* dbeValor;
    vcl::DBRadioGroup* rgZerar;
    std::vector<vcl::DBCheckBox*> chkMeses;
    vcl::DBRadioGroup* rgAdmissao;
    vcl::DBRadioGroup* rgMesFerias;
    vcl::DBRadioGroup* rgAfastamento;
    vcl::DBRadioGroup* rgAdiantamento;
    vcl::DBRadioGroup* rgRescisao;
    vcl::DBRadioGroup* rg13Salario;
    vcl::DBRadioGroup* rgMedia13;
    vcl::DBRadioGroup* rgMedia13Indenizado;
    vcl::DBRadioGroup* rgMediaFerias;
    vcl::DBRadioGroup* rgMediaFeriasRescisao;
    vcl::DBRadioGroup* rgMediaAviso;
    std::vector<vcl::DBCheckBox*> chkCalcular;

    void cbeCodigoExit(QWidget* proximo);
    void dbdtInicioExit(QWidget* proximo);
    void bbtnOkClick() override;
    void marcaMeses(bool marcar);

protected:
    void FormShow() override;

private:
    bool digitando() const;
    // Another item of the group (not the one being edited) of the same event that matches.
    bool outroItem(const std::function<bool(vcl::RecordSet&)>& igual) const;
    bool mesmaData() const;
    TfrmGruposFixosCad& m_grupo;
};
