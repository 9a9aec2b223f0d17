#pragma once

#include <QSet>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;
class TfrmSindicatoFuncionarioCad;

// "Maior Remuneração": adds events to the union's largest remuneration, one after the other,
// posting each into the edit form's nested rows.
class TfrmMaiorRemuneracao : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmMaiorRemuneracao(TfrmSindicatoFuncionarioCad* cadastro);

    vcl::DBComboEdit* dbedtCodigoEvento;
    vcl::MaskEdit* edtDescricaoEvento;

    void bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void dbedtCodigoEventoExit(QWidget* proximo);
    void dbedtCodigoEventoButtonClick();

protected:
    void FormShow() override;

private:
    void novaLinha();
    vcl::RecordSet* m_linhas;
    qint64 m_idSindicato;
    QSet<qint64> m_eventos;  // the events the union has, with the ones posted here
};

// "Estabilidade": one stability row of the union being edited (a new one, then the next, or the
// current one). Registered, but it works only on the rows of the employees' union edit form.
class TfrmSindicatoEstabilidadeCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmSindicatoEstabilidadeCadDlgAux(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtCodigoAfast;
    vcl::MaskEdit* edtDescricaoAfast;
    vcl::DBDateEdit* dbdtData;
    vcl::DBEdit* dbedtDias;
    QLabel* lblDias;

    // Works on the stability rows of this form: a new row (novo) or the current one.
    void Prepara(TfrmSindicatoFuncionarioCad* cadastro, bool novo);

    void bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void dbedtCodigoAfastExit(QWidget* proximo);
    void dbedtCodigoAfastButtonClick();
    void dbedtDiasExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    void novaLinha();
    void ajustaRotuloDias();
    vcl::RecordSet* m_linhas = nullptr;
    qint64 m_idSindicato = -1;
    bool m_novo = true;
    // The (leave, date) pairs the union has, with the ones posted here.
    QSet<QPair<qint64, QDate>> m_chaves;
};
