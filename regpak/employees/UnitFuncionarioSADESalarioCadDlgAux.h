#pragma once

#include <QDate>
#include <QVariantMap>
#include <QVector>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QGroupBox;
class QLineEdit;
class TCodigosConsulta;

// "Salário": one line of the insured person's salary history (reference date, origin, value and
// percentage, salary type, job title, union, adjustment reason, SEFIP category), posted into the
// insured-person form's salary lines. A new line starts from the line in force at its date.
class TfrmFuncionarioSADESalarioCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADESalarioCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtData;
    vcl::DBRadioGroup* dbrgOrigem;
    vcl::DBCurrencyEdit* dbedtValor;
    vcl::DBCurrencyEdit* dbedtPercentual;
    vcl::DBDateEdit* dbdtRetroativa;
    vcl::ComboEdit* cbedtTipoSalario;
    QLineEdit* edtTipoSalarioDesc;
    vcl::ComboEdit* cbedtCargo;
    QLineEdit* edtCargoDesc;
    vcl::ComboEdit* cbedtSindicato;
    QLineEdit* edtSindicatoDesc;
    vcl::ComboEdit* cbedtMotivo;
    QLineEdit* edtMotivoDesc;
    QGroupBox* grpCategoria;
    vcl::ComboEdit* cbedtCategoria;
    QLineEdit* edtCategoriaDesc;

    // The insured person: its letter ('F' employee, 'S' the other kinds) and kind ('4' intern).
    void DefineFuncionario(const QString& tipo, const QString& tipoSade);
    // The person's stored and typed lines, before a new one is added.
    void CopiaSalarios(vcl::RecordSet& salarios);
    void bbtnOkClick() override;
    void dbdtDataExit(QWidget* proximo);
    void codigoExit(vcl::ComboEdit* edit, QWidget* proximo);

protected:
    void FormShow() override;

private:
    void aplicaOrigem();
    void mostraCodigos();
    bool estagiario() const { return m_tipoSade == QLatin1String("4"); }

    TCodigosConsulta* m_codigos;
    QString m_tipo = QStringLiteral("F");
    QString m_tipoSade = QStringLiteral("0");
    QVector<QVariantMap> m_linhas;  // ordered by DATA
};
