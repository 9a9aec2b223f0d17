#pragma once

#include <QDate>
#include <QVariant>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

// A kinship code (GE_HELP 104) typed beside its description, kept in a line's ID_HELP_GRAU_PARENTESCO
// and in its code and description fields (cut to their sizes). Leaving it pads the code to two
// digits and looks it up among the active kinships; a code that is not found clears all three.
struct TParentescoLinha {
    vcl::ComboEdit* codigo;
    QLineEdit* descricao;
    const char* campoCodigo;
    const char* campoDescricao;
    int tamanhoCodigo;
    int tamanhoDescricao;
    bool consulta(vcl::RecordSet& linha, int processamento) const;
    void sai(vcl::RecordSet& linha) const;
};

// "Config do Dependente": one income-tax ('I', "Deduzir") or family-allowance ('S', "Pagar")
// period of a dependant, posted into the dependant's periods of that kind. Periods of a kind do
// not overlap, one at most is open, and none starts before the dependant's birth or lies after
// the end of the dependency.
class TfrmFuncionarioSADEDepEmpresaCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEDepEmpresaCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtInicial;
    vcl::DBDateEdit* dbdtFinal;
    vcl::ComboEdit* cbedtParentesco;
    QLineEdit* edtParentescoDesc;
    vcl::DBRadioGroup* rgFlag;

    // The kind, the dependant's birth and end of dependency as typed in the dependant dialog
    // (invalid dates when empty) and the dependant's id.
    void DefineConfiguracao(QChar tipo, const QDate& nascimento, const QDate& fimDependencia,
                            const QVariant& idDependente);

    void bbtnOkClick() override;
    void cbedtParentescoExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    QString conflito() const;

    QChar m_tipo = QLatin1Char('S');
    QDate m_nascimento;
    QDate m_fimDependencia;
    QVariant m_idDependente;
    TParentescoLinha m_parentesco;
};
