#pragma once

#include <QDate>
#include <QList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;
class QLineEdit;

// "Afastamento": one leave of absence of the insured person (leave code and date, return date and
// code, RAIS code, months for averages, write-off date for the codes with an R), posted into the
// insured-person form's leave lines. An employee has one open leave at most and new leaves do not
// overlap the stored ones.
class TfrmAfastamentoCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmAfastamentoCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtAfastamento;
    vcl::ComboEdit* cbedtCodAfastamento;
    QLineEdit* edtDesAfastamento;
    vcl::DBDateEdit* dbdtRetorno;
    vcl::ComboEdit* cbedtCodRetorno;
    QLineEdit* edtDesRetorno;
    vcl::ComboEdit* cbedtCodRais;
    QLineEdit* edtDesRais;
    vcl::DBEdit* dbedtMesesMedia;
    QLabel* lblDataBaixa;
    vcl::DBDateEdit* dbdtBaixa;

    // The periods of the person's other leaves, before a new one is added.
    void CopiaAfastamentos(vcl::RecordSet& afastamentos);
    void bbtnOkClick() override;
    void codigoExit(vcl::ComboEdit* edit, QWidget* proximo);
    void dbdtRetornoExit(QWidget* proximo);
    void dbedtMesesMediaExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    struct Codigo {
        vcl::ComboEdit* edit;
        QLineEdit* descricao;
        const char* campoId;
        const char* campoCodigo;
        const char* campoDescricao;
        int chave;
    };
    Codigo* codigoDe(vcl::ComboEdit* edit);
    void limpaCodigo(Codigo& c);
    void copiaCodigo(const Codigo& c);
    bool consulta(Codigo& c, int processamento);
    bool codigoComR() const;
    void habilitaBaixa(bool on);

    QList<Codigo> m_codigos;
    struct Periodo {
        QDate inicio, retorno;
    };
    QList<Periodo> m_periodos;
};
