#pragma once
// The insured person a sub-record form works on (fixed events, alimony, dismissal, the
// financial record ...): handed over by the form that opens it, before it is shown.

#include <QDate>
#include <QString>

namespace vcl {
class Database;
}

struct TContextoFuncionario {
    qint64 IDFuncSADE = -1;   // FP_FUNCIONARIO_SADE.ID
    qint64 IDPessoas = -1;    // GE_PESSOAS.ID
    qint64 IDEmpresa = -1;
    QString Codigo;           // five digits
    QString NomeRed;
    QDate DataAdmissao;
    QString Tipo;             // 'F' employee, 'S' the others
    QString TipoSADE;         // '0' employee .. '4' intern

    bool Vinculado() const { return IDFuncSADE > 0; }
};

// The context of the insured person with this id; an unlinked one when no row has it.
TContextoFuncionario CarregaContextoFuncionario(vcl::Database& banco, qint64 idFuncSADE);
