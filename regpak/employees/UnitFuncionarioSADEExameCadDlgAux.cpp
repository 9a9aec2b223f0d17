#include "employees/UnitFuncionarioSADEExameCadDlgAux.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"

TfrmFuncionarioSADEExameCadDlgAux::TfrmFuncionarioSADEExameCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Exames"));
    dbdtDataExame = new vcl::DBDateEdit(pnlCampos);
    dbdtDataExame->setObjectName(QStringLiteral("dbdtDataExame"));
    dbdtDataExame->setStatusTip(QStringLiteral("Data do Último Exame|Informe a data do último exame."));
    dbcboTipoExame = new vcl::DBComboBox(pnlCampos);
    dbcboTipoExame->setObjectName(QStringLiteral("dbcboTipoExame"));
    dbcboTipoExame->setItems({QStringLiteral("Admissional"), QStringLiteral("Demissional"), QStringLiteral("Periódico"),
                              QStringLiteral("No retorno do afastamento")});
    dbcboTipoExame->setValues({QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("P"), QStringLiteral("N")});
    dbmObservacao = new vcl::DBMemo(pnlCampos);
    dbmObservacao->setObjectName(QStringLiteral("dbmObservacao"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Data Exame"), dbdtDataExame);
    f->addRow(QStringLiteral("Tipo de Exame"), dbcboTipoExame);
    f->addRow(QStringLiteral("Observações"), dbmObservacao);
    layoutCampos()->addLayout(f);
}

void TfrmFuncionarioSADEExameCadDlgAux::FormShow()
{
    for (auto* c : std::initializer_list<vcl::FieldBound*>{dbdtDataExame, dbcboTipoExame, dbmObservacao}) {
        c->setDataSet(linhas());
    }
    dbdtDataExame->setFieldName(QStringLiteral("DATA_EXAME"));
    dbcboTipoExame->setFieldName(QStringLiteral("TIPO_EXAME"));
    dbmObservacao->setFieldName(QStringLiteral("OBSERVACAO"));
    dbdtDataExame->setFocus();
}

void TfrmFuncionarioSADEExameCadDlgAux::bbtnOkClick()
{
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
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNCIONARIO_SADE_EXAMES")), dbdtDataExame);
}
