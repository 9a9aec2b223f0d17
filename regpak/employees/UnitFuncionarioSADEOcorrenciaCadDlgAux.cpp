#include "employees/UnitFuncionarioSADEOcorrenciaCadDlgAux.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "employees/UnitCodigoHelp.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

TfrmFuncionarioSADEOcorrenciaCadDlgAux::TfrmFuncionarioSADEOcorrenciaCadDlgAux(QWidget* parent)
    : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Ocorrência"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbdtData = m.data("dbdtData", "DATA");
    cbedtCodigo = Tamanho(m.codigo("cbedtCodigo", QString(), &edtDescricao, "edtDescricao"), 5);
    m.poe(QStringLiteral("Data"), dbdtData);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(cbedtCodigo);
    codigo->addWidget(edtDescricao, 1);
    m.poe(QStringLiteral("Código"), codigo);
    layoutCampos()->addLayout(f);
    resize(520, 160);

    connect(cbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtCodigoExit(p); });
    connect(cbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (ConsultaCodigoLinha(203, {cbedtCodigo, edtDescricao, &linhas()->fieldByName(QStringLiteral("ID_HELP"))},
                                pvConsulta))
            copiaCodigo();
    });
}

void TfrmFuncionarioSADEOcorrenciaCadDlgAux::CopiaOcorrencias(vcl::RecordSet& ocorrencias)
{
    m_datas.clear();
    const int data = ocorrencias.fieldIndex(QStringLiteral("DATA"));
    // Only a new occurrence is compared: the line being added has no date yet.
    for (int i = 0; i < ocorrencias.recordCount(); ++i) {
        const QVariant v = ocorrencias.valueAt(i, data);
        if (!v.isNull())
            m_datas << v.toDate();
    }
}

void TfrmFuncionarioSADEOcorrenciaCadDlgAux::FormShow()
{
    cbedtCodigo->setText(linhas()->fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    edtDescricao->setText(linhas()->fieldByName(QStringLiteral("DESCRICAO")).asString().trimmed());
    // The date is part of the key of a stored occurrence.
    dbdtData->setEnabled(novo());
    if (novo())
        dbdtData->setFocus();
    else
        cbedtCodigo->setFocus();
}

void TfrmFuncionarioSADEOcorrenciaCadDlgAux::copiaCodigo()
{
    linhas()->fieldByName(QStringLiteral("CODIGO")).setValue(cbedtCodigo->text().trimmed());
    linhas()->fieldByName(QStringLiteral("DESCRICAO")).setValue(edtDescricao->text().trimmed());
}

void TfrmFuncionarioSADEOcorrenciaCadDlgAux::cbedtCodigoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::Field& id = linhas()->fieldByName(QStringLiteral("ID_HELP"));
    if (cbedtCodigo->text().trimmed().isEmpty()
        || !ConsultaCodigoLinha(203, {cbedtCodigo, edtDescricao, &id}, pvVerifica)) {
        const bool digitado = !cbedtCodigo->text().trimmed().isEmpty();
        id.clear();
        cbedtCodigo->clear();
        edtDescricao->clear();
        copiaCodigo();
        if (digitado && cbedtCodigo->isEnabled()) {
            MsgAviso(QStringLiteral("Código inválido, verificar !"), this);
            cbedtCodigo->setFocus();
        }
        return;
    }
    copiaCodigo();
}

void TfrmFuncionarioSADEOcorrenciaCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (dbdtData->isEmptyDate() || !dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data."), -1, dbdtData);
    if (linhas()->fieldByName(QStringLiteral("ID_HELP")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, cbedtCodigo);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (dbdtData->date() < DatAdmim) {
        MsgInformacao(QStringLiteral("A data deve ser maior que data de admissão."), this);
        dbdtData->setFocus();
        return;
    }
    if (novo() && m_datas.contains(dbdtData->date())) {
        MsgInformacao(QStringLiteral("Existe outra ocorrência utilizando a mesma data."), this);
        dbdtData->setFocus();
        return;
    }
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNC_SADE_OCORRENCIA")), cbedtCodigo);
}
