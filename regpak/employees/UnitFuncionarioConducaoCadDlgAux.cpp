/*
 * Edits one ride line in a dialog bound to the dataset line it is given. The date and quantity
 * boxes write to their fields by themselves, but the perimeter box does not: its id comes from a
 * lookup, and its code and description are copied into the line by copiaPerimetro. Leaving the
 * perimeter box settles ID_PERIMETRO, which OK then relies on. OK lists the missing values
 * together, tests the dates and quantity one by one, and only then fills the derived texts and
 * hands the line to GravaLinha.
 */
#include "employees/UnitFuncionarioConducaoCadDlgAux.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

TfrmFuncionarioConducaoCadDlgAux::TfrmFuncionarioConducaoCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Conduções"));
    auto* grupo = new QGroupBox(QStringLiteral("Perímetro"), pnlCampos);
    auto* g = new QHBoxLayout(grupo);
    cbedtPerimetro = new vcl::ComboEdit(grupo);
    cbedtPerimetro->setObjectName(QStringLiteral("cbedtPerimetro"));
    ConfiguraPerimetro(cbedtPerimetro);
    edtPerimetroDesc = new QLineEdit(grupo);
    edtPerimetroDesc->setObjectName(QStringLiteral("edtPerimetroDesc"));
    edtPerimetroDesc->setReadOnly(true);
    // Tab passes over the description, since its text comes from the line or the lookup and not
    // from typing.
    edtPerimetroDesc->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(QStringLiteral("Código"), grupo));
    g->addWidget(cbedtPerimetro);
    g->addWidget(edtPerimetroDesc, 1);
    layoutCampos()->addWidget(grupo);

    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbdtInicio = m.data("dbdtInicio", "DATA_INICIAL");
    dbdtFim = m.data("dbdtFim", "DATA_FINAL");
    dbedtQuantidade = m.digitos("dbedtQuantidade", "QUANTIDADE_DIARIA", 3);
    m.poe(QStringLiteral("Data Inicio"), dbdtInicio);
    m.poe(QStringLiteral("Data Fim"), dbdtFim);
    m.poe(QStringLiteral("Quantidade Diária"), dbedtQuantidade);
    layoutCampos()->addLayout(f);
    resize(520, 220);

    connect(cbedtPerimetro, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtPerimetroExit(p); });
    connect(cbedtPerimetro, &vcl::ComboEdit::buttonClicked, this, [this] {
        // The lookup writes the chosen id straight into the line, so it opens only while the line
        // is being edited.
        if (!editando())
            return;
        // The id is already in the line when this returns true; the code and description are still
        // only in the boxes and have to be copied.
        if (EscolhePerimetro(cbedtPerimetro, edtPerimetroDesc, linhas()->fieldByName(QStringLiteral("ID_PERIMETRO"))))
            copiaPerimetro();
    });
}

void TfrmFuncionarioConducaoCadDlgAux::ConfiguraPerimetro(vcl::ComboEdit* edit)
{
    // Perimeter codes are four digits in the perimeter register.
    edit->setEditMask(QStringLiteral("9999;0;_"));
    edit->setMaximumWidth(90);
}

// Asks for code, description and id, but not the kind. PERIMETRO is filled when focus leaves the
// box, through VerificaPerimetro.
bool TfrmFuncionarioConducaoCadDlgAux::EscolhePerimetro(vcl::ComboEdit* edit, QLineEdit* descricao, vcl::Field& id)
{
    return ConsultaPerimetros({edit, descricao, &id}, {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")},
                              false, 1, pvConsulta, nullptr, nullptr);
}

bool TfrmFuncionarioConducaoCadDlgAux::VerificaPerimetro(vcl::ComboEdit* edit, QLineEdit* descricao, vcl::Field& id,
                                                         vcl::Field* tipo)
{
    // An empty box gives false before any lookup and leaves id as it was, so clearing the fields
    // is up to the caller.
    if (TiraMask(edit->text()).trimmed().isEmpty())
        return false;
    // The code is padded in the box before the lookup reads it, so 12 is searched as 0012.
    edit->setFieldText(Str0Mask(edit));
    TControles controles{edit, descricao, &id};
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("descricao"), QStringLiteral("ID")};
    // Controls and columns are paired by position, so both lists must grow together and in the
    // same order.
    if (tipo) {
        controles.push_back(tipo);
        colunas << QStringLiteral("PERIMETRO");
    }
    return ConsultaPerimetros(controles, colunas, false, 1, pvVerifica, nullptr, CadastroAuxiliarPerimetro);
}

QString TfrmFuncionarioConducaoCadDlgAux::TipoRota(const QString& perimetro)
{
    // Text that is empty or not a number converts to 0 and ends in the default, giving an empty
    // description; " 2 " is trimmed and gives INTERMUNICIPAL.
    switch (perimetro.trimmed().toInt()) {
    case 1: return QStringLiteral("MUNICIPAL");
    case 2: return QStringLiteral("INTERMUNICIPAL");
    case 3: return QStringLiteral("INTERESTADUAL");
    case 4: return QStringLiteral("INTERNACIONAL");
    default: return {};
    }
}

// The perimeter boxes are not bound to the line, so they are loaded here from the two fields that
// copiaPerimetro writes.
void TfrmFuncionarioConducaoCadDlgAux::FormShow()
{
    cbedtPerimetro->setFieldText(linhas()->fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    edtPerimetroDesc->setText(linhas()->fieldByName(QStringLiteral("DESPERIMETRO")).asString().trimmed());
    // The perimeter is part of the key of a stored ride.
    cbedtPerimetro->setEnabled(novo());
    edtPerimetroDesc->setEnabled(novo());
    // The focus starts on the first box the user can change: for a stored line the perimeter is
    // disabled, so that is the start date.
    if (novo())
        cbedtPerimetro->setFocus();
    else
        dbdtInicio->setFocus();
}

void TfrmFuncionarioConducaoCadDlgAux::copiaPerimetro()
{
    linhas()->fieldByName(QStringLiteral("CODIGO")).setValue(TiraMask(cbedtPerimetro->text()).trimmed());
    linhas()->fieldByName(QStringLiteral("DESPERIMETRO")).setValue(edtPerimetroDesc->text().trimmed());
}

void TfrmFuncionarioConducaoCadDlgAux::cbedtPerimetroExit(QWidget* proximo)
{
    // Cancel must stay reachable with a half-typed code, so going there starts no lookup and no
    // warning.
    if (proximo == bbtnCancela || !editando())
        return;
    const QString digitado = TiraMask(cbedtPerimetro->text()).trimmed();
    // Empty text would also convert to 0; it is excluded here so that it reaches the clearing
    // below instead of this warning.
    if (!digitado.isEmpty() && digitado.toInt() == 0) {
        cbedtPerimetro->setFieldText(Str0Mask(cbedtPerimetro));
        MsgAviso(QStringLiteral("Código inválido!"), this);
        cbedtPerimetro->setFocus();
        return;
    }
    vcl::Field& id = linhas()->fieldByName(QStringLiteral("ID_PERIMETRO"));
    // When no perimeter is found, the id, both boxes and the copied texts are cleared together, so
    // the line cannot keep an id whose code is no longer shown.
    if (!VerificaPerimetro(cbedtPerimetro, edtPerimetroDesc, id, &linhas()->fieldByName(QStringLiteral("PERIMETRO")))) {
        id.clear();
        cbedtPerimetro->clear();
        edtPerimetroDesc->clear();
        copiaPerimetro();
        // Only a wrong code brings the focus back. An empty box may be left, and OK reports it
        // later.
        if (!digitado.isEmpty())
            cbedtPerimetro->setFocus();
        return;
    }
    copiaPerimetro();
}

void TfrmFuncionarioConducaoCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // A code of zeros stays typed after its warning but names no perimeter.
    if (TiraMask(cbedtPerimetro->text()).trimmed().isEmpty() || linhas()->fieldByName(QStringLiteral("ID_PERIMETRO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, cbedtPerimetro);
    if (dbdtInicio->isEmptyDate() || !dbdtInicio->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data Inicio."), -1, dbdtInicio);
    // Empty and negative quantities join the list of errors; a 0 passes here and meets its own
    // message further down, which also clears the field.
    if (dbedtQuantidade->text().trimmed().isEmpty() || dbedtQuantidade->text().trimmed().toInt() < 0)
        SetaErroBotaoOk(erros, QStringLiteral("Quantidade Diária."), -1, dbedtQuantidade);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QDate inicio = dbdtInicio->date();
    if (inicio < DatAdmim) {
        MsgInformacao(QStringLiteral("A data deve ser maior que data de admissão."), this);
        dbdtInicio->setFocus();
        return;
    }
    // The end date is optional and leaves the period open. When given, it may equal the start,
    // which makes a period of one day.
    if (!dbdtFim->isEmptyDate()) {
        if (!dbdtFim->isValidDate()) {
            MsgAviso(QStringLiteral("Data fim inválida!"), this);
            dbdtFim->setFocus();
            return;
        }
        if (dbdtFim->date() < inicio) {
            MsgAviso(QStringLiteral("A data final não pode ser menor do que a data inicial, verificar !"), this);
            dbdtFim->setFocus();
            return;
        }
    }
    if (dbedtQuantidade->text().trimmed().toInt() <= 0) {
        MsgAviso(QStringLiteral("A quantidade diária não pode ser inferior ou igual a 0 (zero)"), this);
        linhas()->fieldByName(QStringLiteral("QUANTIDADE_DIARIA")).clear();
        dbedtQuantidade->setFocus();
        return;
    }
    // These two texts are derived from the perimeter, so they are rebuilt just before the line is
    // stored: code 0012 with description Centro gives "0012 - Centro", and kind 2 gives
    // INTERMUNICIPAL.
    if (editando()) {
        linhas()->fieldByName(QStringLiteral("CODESCPERIMETRO"))
            .setValue(TiraMask(cbedtPerimetro->text()).trimmed() + QStringLiteral(" - ") + edtPerimetroDesc->text().trimmed());
        linhas()->fieldByName(QStringLiteral("DESC_TIPO_ROTA"))
            .setValue(TipoRota(linhas()->fieldByName(QStringLiteral("PERIMETRO")).asString()));
    }
    GravaLinha(MsgLinhaRepetida(QStringLiteral("FP_FUNCIONARIO_CONDUCOES")), cbedtPerimetro);
}
