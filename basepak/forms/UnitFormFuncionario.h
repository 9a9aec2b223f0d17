#pragma once
// Forms that work on one insured person take its context through IFormFuncionario before they
// are shown. The employee list hands it over; the host, opening such a form by its name, asks the
// user for the person of the current company; a form shown without one refuses and closes.

#include "core/UnitContextoFuncionario.h"

class QDialog;
class QWidget;

class IFormFuncionario {
public:
    virtual ~IFormFuncionario() = default;
    virtual void SetContextoFuncionario(const TContextoFuncionario& contexto) = 0;
    virtual const TContextoFuncionario& ContextoFuncionario() const = 0;
};

// The usual implementation: a form derives from its base form and from this.
class TComFuncionario : public IFormFuncionario {
public:
    void SetContextoFuncionario(const TContextoFuncionario& contexto) override { m_funcionario = contexto; }
    const TContextoFuncionario& ContextoFuncionario() const override { return m_funcionario; }

protected:
    // For the form's FormShow: true when a person was handed over; otherwise says "Código do
    // funcionário/SADE não vinculado corretamente !" and closes the form once it is up.
    bool ExigeFuncionario(QDialog* form) const;

private:
    TContextoFuncionario m_funcionario;
};

QString MsgFuncionarioNaoVinculado();

// Hands the context to the form when it takes one; false when it does not.
bool EntregaContextoFuncionario(QWidget* form, const TContextoFuncionario& contexto);

// For a form created by its name: when it takes a person and has none yet, the user picks one
// of the current company (ConsultaFuncionario_SADE) and the form gets its context. False only
// when the user picked nobody for a form that needs a person.
bool PedeFuncionarioParaFormulario(QWidget* form);
