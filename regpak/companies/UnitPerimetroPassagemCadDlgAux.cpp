/*
 * Edits one price line, date and value, in the record set handed over by the perimeter form. The
 * caller gives the line through DefineLinha and the header through Prepara, then runs the dialog.
 * OK validates the fields, collects the errors to show them together, and posts the line only when
 * it is being edited.
 */
#include "companies/UnitPerimetroPassagemCadDlgAux.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmPerimetroPassagemCadDlgAux, "Cadastro do Preço da Passagem", Empresas);

TfrmPerimetroPassagemCadDlgAux::TfrmPerimetroPassagemCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Cadastro do Preço da Passagem"));
    CodDesc = new QLabel(pnlCampos);
    CodDesc->setObjectName(QStringLiteral("CodDesc"));
    layoutCampos()->addWidget(CodDesc);
    auto* f = new QFormLayout;
    layoutCampos()->addLayout(f);
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbDateData = m.data("dbDateData", "DATA");
    dbeValor = m.numero("dbeValor", "VALOR");
    m.poe(QStringLiteral("Data"), dbDateData);
    m.poe(QStringLiteral("Valor"), dbeValor);
    resize(360, 160);
}

void TfrmPerimetroPassagemCadDlgAux::Prepara(const QString& cabecalho)
{
    CodDesc->setText(cabecalho);
}

void TfrmPerimetroPassagemCadDlgAux::FormShow()
{
    // Without a line from DefineLinha there is nothing to bind or edit, so the dialog takes the
    // base's way out.
    if (!linhas()) {
        AbertoSemCadastro();
        return;
    }
    dbDateData->setFocus();
}

void TfrmPerimetroPassagemCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (editando() && !dbDateData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data."), -1, dbDateData);
    vcl::Field& valor = linhas()->fieldByName(QStringLiteral("VALOR"));
    // A negative value is first set to 0 and then fails the next test, so only prices above 0
    // pass.
    if (editando() && valor.asDouble() < 0)
        valor.setValue(0);
    if (valor.asDouble() <= 0)
        SetaErroBotaoOk(erros, QStringLiteral("Valor."), -1, dbeValor);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // A line that is merely viewed has nothing to post, so OK just closes.
    if (!editando()) {
        accept();
        return;
    }
    // The message is for a date that already has a price in this perimeter.
    GravaLinha(QStringLiteral("Já existe esta configuração de preço para este perímetro, verificar !"), dbDateData);
}
