/*
 * Edits one dated exam line: the constructor binds a date, a kind and a memo to the line the
 * dialog was given, and OK checks them before GravaLinha stores it.
 */
#include "employees/UnitFuncionarioSADEExameCadDlgAux.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"

TfrmFuncionarioSADEExameCadDlgAux::TfrmFuncionarioSADEExameCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Exames"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbdtDataExame = Dica(m.data("dbdtDataExame", "DATA_EXAME"),
                         QStringLiteral("Data do Último Exame|Informe a data do último exame."));
    // Labels and stored letters pair by position, so the third label, Periódico, stores P; a kind
    // added to one list needs its letter at the same place in the other.
    dbcboTipoExame = m.combo("dbcboTipoExame", "TIPO_EXAME",
                             {QStringLiteral("Admissional"), QStringLiteral("Demissional"), QStringLiteral("Periódico"),
                              QStringLiteral("No retorno do afastamento")},
                             {QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("N")});
    dbmObservacao = m.texto("dbmObservacao", "OBSERVACAO");
    m.poe(QStringLiteral("Data Exame"), dbdtDataExame);
    m.poe(QStringLiteral("Tipo de Exame"), dbcboTipoExame);
    m.poe(QStringLiteral("Observações"), dbmObservacao);
    layoutCampos()->addLayout(f);
}

void TfrmFuncionarioSADEExameCadDlgAux::FormShow()
{
    dbdtDataExame->setFocus();
}

void TfrmFuncionarioSADEExameCadDlgAux::bbtnOkClick()
{
    // Missing fields are gathered first and shown together, so a blank date and a blank kind are
    // reported in one go. The admission check comes after that return because it compares dates
    // and needs a valid one.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (dbdtDataExame->isEmptyDate() || !dbdtDataExame->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data exame."), -1, dbdtDataExame);
    if (dbcboTipoExame->value().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de Exame."), -1, dbcboTipoExame);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (dbdtDataExame->date() < DatAdmim) {
        MsgInformacao(QStringLiteral("A data deve ser maior que data de admissão."), this);
        dbdtDataExame->setFocus();
        return;
    }
    // The repeated-line message is handed over with the date control.
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNCIONARIO_SADE_EXAMES")), dbdtDataExame);
}
