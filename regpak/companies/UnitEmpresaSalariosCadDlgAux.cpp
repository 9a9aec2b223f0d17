/*
 * Edits one salary floor line of a company in a record set that the caller supplies. Date, amount
 * and percentage are bound to the line, while job title and salary type are plain code boxes:
 * Prepara fills them from the line and their exit handlers look the code up and write id, code,
 * description and a combined text back. The Ok button relies on those ids, so a code counts only
 * after its lookup has succeeded.
 */
#include "companies/UnitEmpresaSalariosCadDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitSalarioMaximo.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresaSalariosCadDlgAux, "Cadastro de Salários", Empresas);

TfrmEmpresaSalariosCadDlgAux::TfrmEmpresaSalariosCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Salários"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);
    TMontador m(pnlCampos, g, nullptr);  // bound to the line the dialog is given
    cbedtCargo = m.codigo("cbedtCargo", QStringLiteral("!9999;0;_"), &edtCargoDesc, "edtCargoDesc");
    dbdtData = m.data("dbdtData", "DATA");
    dbedtValor = m.numero("dbedtValor", "VALOR");
    cbedtTipo = m.codigo("cbedtTipo", QString(), &edtTipoDesc, "edtTipoDesc");
    cbedtTipo->setMaxLength(1);
    cbedtTipo->setUpperCase(true);
    dbdtRetroativa = m.data("dbdtRetroativa", "DATARETROATIVA");
    dbedtPercentual = m.numero("dbedtPercentual", "PERCENTUAL_AUMENTO");
    m.poeCodigo(QStringLiteral("Código Cargo "), cbedtCargo, edtCargoDesc, 1); m.quebra();
    m.poe(QStringLiteral("Data Referência"), dbdtData); m.quebra();
    m.poe(QStringLiteral("Valor de Salário"), dbedtValor); m.quebra();
    m.poeCodigo(QStringLiteral("Tipo"), cbedtTipo, edtTipoDesc, 1); m.quebra();
    m.poe(QStringLiteral("Data Retroativa"), dbdtRetroativa); m.quebra();
    m.poe(QStringLiteral("Percentual Reajuste"), dbedtPercentual);
    g->setColumnStretch(2, 1);

    connect(cbedtCargo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtCargoExit(p); });
    connect(dbdtData, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtDataExit(p); });
    connect(cbedtTipo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtTipoExit(p); });
    connect(dbdtRetroativa, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtRetroativaExit(p); });
    // A negative amount or percentage is replaced by 0 when the field is left, for example -12.5
    // by 0.
    for (vcl::DBCurrencyEdit* e : {dbedtValor, dbedtPercentual})
        connect(e, &vcl::CurrencyEdit::onExit, this, [this, e](QWidget*) {
            if (editando() && e->link()->field() && e->link()->field()->asDouble() < 0)
                e->link()->field()->setValue(0);
        });
    // The lookup window fills only the code and the description. ID_CARGO is set when the field is
    // left, in cbedtCargoExit.
    connect(cbedtCargo, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaCargos({cbedtCargo, edtCargoDesc}, {QStringLiteral("CODIGO"), QStringLiteral("NOME")}, true, 1,
                       pvConsulta, nullptr, nullptr);
    });
    // As with the job title, the id is not requested here; cbedtTipoExit finds it with the same
    // filter, so the two filters must stay equal.
    connect(cbedtTipo, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaHelp({cbedtTipo, edtTipoDesc}, {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, true, 1,
                     pvConsulta, nullptr, nullptr, "chave=5 and ativo='S'");
    });
    resize(520, 240);
}

// Copies the code boxes from the line because they are not bound to it. The line must already have
// been given to the dialog, since linhas() is dereferenced at once.
void TfrmEmpresaSalariosCadDlgAux::Prepara(bool)
{
    const vcl::RecordSet& l = *linhas();
    cbedtCargo->setFieldText(l.fieldByName(QStringLiteral("COD_CARGO")).asString().trimmed());
    edtCargoDesc->setText(l.fieldByName(QStringLiteral("DES_CARGO")).asString().trimmed());
    cbedtTipo->setText(l.fieldByName(QStringLiteral("COD_TIPO_SAL")).asString().trimmed().left(1));
    edtTipoDesc->setText(l.fieldByName(QStringLiteral("DES_TIPO_SAL")).asString().trimmed());
}

void TfrmEmpresaSalariosCadDlgAux::FormShow()
{
    // Job title and date can be set only while the line is new; for a stored line the editing
    // starts at the amount.
    cbedtCargo->setEnabled(novo());
    dbdtData->setEnabled(novo());
    if (novo())
        cbedtCargo->setFocus();
    else
        dbedtValor->setFocus();
}

void TfrmEmpresaSalariosCadDlgAux::cbedtCargoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::RecordSet& l = *linhas();
    // A refused code brings the focus back, but the method still goes on, so that the copies in
    // the line match what the boxes show after the check.
    if (!SaiCodigoLinha(l, cbedtCargo, edtCargoDesc, QStringLiteral("ID_CARGO"), 4, ConsultaDoCodigo(ConsultaCargos),
                        CadastroAuxiliarCargos, {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID")}))
        cbedtCargo->setFocus();
    const QString codigo = TiraMask(cbedtCargo->text()).trimmed();
    l.fieldByName(QStringLiteral("COD_CARGO")).setValue(codigo);
    l.fieldByName(QStringLiteral("DES_CARGO")).setValue(edtCargoDesc->text());
    // Text combined from both parts: code "0012" with description "SOLDADOR" gives "0012 -
    // SOLDADOR", and no code gives an empty text rather than a lone dash.
    l.fieldByName(QStringLiteral("CARGOS")).setValue(codigo.isEmpty() ? QString() : codigo + QStringLiteral(" - ") + edtCargoDesc->text());
}

void TfrmEmpresaSalariosCadDlgAux::dbdtDataExit(QWidget* proximo)
{
    // An incomplete or invalid date is not reported here; bbtnOkClick refuses it. The lookup below
    // needs a real date.
    if (proximo == bbtnCancela || !editando() || !dbdtData->isValidDate())
        return;
    if (ConsultaSalarios(TiraMask(cbedtCargo->text()).trimmed(), dbdtData->date())) {
        MsgInformacao(QStringLiteral("Configuração de salário já existente, verificar !"), this);
        dbdtData->setFocus();
    }
}

void TfrmEmpresaSalariosCadDlgAux::cbedtTipoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    vcl::RecordSet& l = *linhas();
    // An empty code skips the lookup. A successful one writes the id straight into ID_TIPO_SAL; in
    // both other cases box, description and id are cleared together, so an old id never remains
    // beside a rejected code.
    if (cbedtTipo->text().trimmed().isEmpty()
        || !ConsultaHelp({cbedtTipo, edtTipoDesc, &l.fieldByName(QStringLiteral("ID_TIPO_SAL"))},
                         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("ID")}, false, 1,
                         pvVerifica, nullptr, nullptr, "chave=5 and ativo='S'")) {
        cbedtTipo->clear();
        edtTipoDesc->clear();
        l.fieldByName(QStringLiteral("ID_TIPO_SAL")).clear();
    }
    const QString codigo = cbedtTipo->text().trimmed();
    l.fieldByName(QStringLiteral("COD_TIPO_SAL")).setValue(codigo);
    l.fieldByName(QStringLiteral("DES_TIPO_SAL")).setValue(edtTipoDesc->text());
    // The description is cut to 30 characters here, while DES_TIPO_SAL receives it whole.
    l.fieldByName(QStringLiteral("TIPO_SALARIO"))
        .setValue(codigo.isEmpty() ? QString() : codigo.left(1) + QStringLiteral(" - ") + edtTipoDesc->text().left(30));
}

void TfrmEmpresaSalariosCadDlgAux::dbdtRetroativaExit(QWidget* proximo)
{
    // The retroactive date is optional: an empty one passes, and only a date that was typed and is
    // invalid brings the focus back.
    if (proximo == bbtnCancela || dbdtRetroativa->isEmptyDate() || dbdtRetroativa->isValidDate())
        return;
    MsgAviso(QStringLiteral("Data retroativa inválida!"), this);
    dbdtRetroativa->setFocus();
}

void TfrmEmpresaSalariosCadDlgAux::bbtnOkClick()
{
    // Moving the focus makes the field being left run its exit handler, so its value reaches the
    // line before the checks below. The box is enabled only for a new line.
    if (cbedtCargo->isEnabled())
        cbedtCargo->setFocus();
    if (!editando()) {
        accept();
        return;
    }
    vcl::RecordSet& l = *linhas();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The id is tested rather than the typed text, because only a successful lookup leaves one in
    // the line. The salary type below follows the same rule.
    if (l.fieldByName(QStringLiteral("ID_CARGO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código Cargo"), -1, cbedtCargo);
    if (!dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data Referência"), -1, dbdtData);
    // Both the field and the control are tested for emptiness. An amount equal to SalarioMaximo()
    // still passes; only a larger one is refused.
    if (l.fieldByName(QStringLiteral("VALOR")).isNull() || dbedtValor->isEmpty()
        || l.fieldByName(QStringLiteral("VALOR")).asCurrency() > SalarioMaximo())
        SetaErroBotaoOk(erros, QStringLiteral("Valor de Salário"), -1, dbedtValor);
    if (l.fieldByName(QStringLiteral("ID_TIPO_SAL")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de Salário"), -1, cbedtTipo);
    // Exactly 100 is accepted, 100.01 is not.
    if (l.fieldByName(QStringLiteral("PERCENTUAL_AUMENTO")).asDouble() > 100)
        SetaErroBotaoOk(erros, QStringLiteral("Percentual Reajuste"), -1, dbedtPercentual);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    GravaLinha(QStringLiteral("Já existe este código para esta empresa, verificar !"), cbedtCargo);
}
