#pragma once

#include <QDate>
#include <QList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

// "Ocorrência": the SEFIP occurrence of the insured person from a date on (GE_HELP CHAVE 203),
// posted into the insured-person form's occurrence lines; at most one occurrence per day.
class TfrmFuncionarioSADEOcorrenciaCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEOcorrenciaCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtData;
    vcl::ComboEdit* cbedtCodigo;
    QLineEdit* edtDescricao;

    // The dates of the other occurrences of the person, before a new one is added.
    void CopiaOcorrencias(vcl::RecordSet& ocorrencias);
    void bbtnOkClick() override;
    void cbedtCodigoExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    void copiaCodigo();
    QList<QDate> m_datas;
};
