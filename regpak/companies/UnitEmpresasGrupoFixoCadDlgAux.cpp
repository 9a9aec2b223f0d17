/*
 * Links a company to a fixed group by editing one line of a list the caller supplies. The group is
 * found by typed code or through the lookup button; both fill the code, the description and the
 * group's id in that line. The OK button accepts the line only with an id present and no other
 * link between the same company and group. IdEmpresa must be set beforehand, as the check and the
 * stored line both use it.
 */
#include "companies/UnitEmpresasGrupoFixoCadDlgAux.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
// The literals hold accented UTF-8 text, so they are converted explicitly.
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmEmpresasGrupoFixoCadDlgAux::TfrmEmpresasGrupoFixoCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(s("Fixos empresa"));
    TMontador m(pnlCampos, nullptr, nullptr);  // bound to the line the dialog is given
    cbCodigoGrupo = Largura(m.chave("cbCodigoGrupo", "CODIGO", s("9999;0;_")), 80);
    dbedtDescricao = SomenteLeitura(m.edit("dbedtDescricao", "DESCRICAO", 0, QString(), false));
    // The description comes from the lookup, so the Tab key passes over it.
    dbedtDescricao->setFocusPolicy(Qt::NoFocus);
    auto* grupo = new QGroupBox(s("Grupo"), pnlCampos);
    auto* l = new QHBoxLayout(grupo);
    l->addWidget(cbCodigoGrupo);
    l->addWidget(dbedtDescricao, 1);
    layoutCampos()->addWidget(grupo);
    connect(cbCodigoGrupo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbCodigoGrupoExit(p); }));
    connect(cbCodigoGrupo, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { cbCodigoGrupoButtonClick(); }));
    resize(480, 150);
}

void TfrmEmpresasGrupoFixoCadDlgAux::FormShow()
{
    TfrmPadraoCadDlgAux::FormShow();
    cbCodigoGrupo->setFocus();
}

// The three fields are cleared together, so an id is never left behind with another group's code
// or description.
void TfrmEmpresasGrupoFixoCadDlgAux::limpaGrupo()
{
    for (const char* c : {"ID_GRUPOS_FIXOS", "CODIGO", "DESCRICAO"})
        linhas()->fieldByName(QString::fromLatin1(c)).clear();
    cbCodigoGrupo->setFocus();
}

// Checks the typed code as the edit is left, unless the user is going to Cancel or the line is not
// being edited.
void TfrmEmpresasGrupoFixoCadDlgAux::cbCodigoGrupoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    QString codigo = TiraMask(cbCodigoGrupo->fieldText()).trimmed();
    // toInt gives 0 for text that is no number, so such text is refused in the same way as "0000".
    if (codigo.isEmpty() || codigo.toInt() == 0) {
        MsgAviso(s("Informe um grupo válido !"), this);
        cbCodigoGrupo->setFocus();
        return;
    }
    // Pads the code to four digits, "12" becoming "0012", and puts it back in the edit because the
    // lookup works on that edit.
    codigo = Strzero(codigo, 4);
    cbCodigoGrupo->setFieldText(codigo);
    vcl::RecordSet& l = *linhas();
    // Targets and columns pair up by position: CODIGO goes to the edit, DESCRICAO to the
    // description and ID to ID_GRUPOS_FIXOS. If the lookup fails, the line is emptied.
    if (!ConsultaGruposFixos({cbCodigoGrupo, &l.fieldByName(s("DESCRICAO")), &l.fieldByName(s("ID_GRUPOS_FIXOS"))},
                             {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvVerifica, nullptr,
                             &CadastroAuxiliarGruposFixos)) {
        limpaGrupo();
        return;
    }
    l.fieldByName(s("CODIGO")).setValue(cbCodigoGrupo->fieldText());
}

// Uses the same pairs as the exit handler, but in pvConsulta mode and without the auxiliary
// registration. If nothing is chosen, the line keeps its group.
void TfrmEmpresasGrupoFixoCadDlgAux::cbCodigoGrupoButtonClick()
{
    vcl::RecordSet& l = *linhas();
    if (ConsultaGruposFixos({cbCodigoGrupo, &l.fieldByName(s("DESCRICAO")), &l.fieldByName(s("ID_GRUPOS_FIXOS"))},
                            {s("CODIGO"), s("DESCRICAO"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr))
        l.fieldByName(s("CODIGO")).setValue(cbCodigoGrupo->fieldText());
}

void TfrmEmpresasGrupoFixoCadDlgAux::bbtnOkClick()
{
    vcl::RecordSet& l = *linhas();
    // The id is tested besides the code, because a code can be on screen without a group having
    // been found for it.
    if (TiraMask(cbCodigoGrupo->fieldText()).trimmed().isEmpty() || l.fieldByName(s("ID_GRUPOS_FIXOS")).isNull()) {
        MsgAviso(s("Informe um código de grupo válido !"), this);
        cbCodigoGrupo->setFocus();
        return;
    }
    // A company takes a group once; a changed link is checked too, leaving the link itself out.
    try {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        // For a stored link with ID 7, row 7 is not counted, so confirming it unchanged gives 0;
        // another row with the same group and company gives 1 and is refused.
        const int n = vcl::selectValue(tr,
                                       s("select count(*) from FP_GRUPOS_FIXOS_EMPRESA where ID_GRUPOS_FIXOS = :IdGrupo "
                                         "and ID_EMPRESAS = :IdEmpresa and ID <> :Id"),
                                       {{s("IdGrupo"), l.fieldByName(s("ID_GRUPOS_FIXOS")).asInt64()},
                                        {s("IdEmpresa"), IdEmpresa},
                                        {s("Id"), l.fieldByName(s("ID")).asInt64()}})
                          .toInt();
        if (n > 0) {
            MsgAviso(s("Grupo já associado a esta empresa. Verifique !"), this);
            cbCodigoGrupo->setFocus();
            return;
        }
    } catch (const vcl::DatabaseError& e) {
        // If the check itself fails the dialog stays open and the line is not written.
        MsgErro(e.message(), this);
        return;
    }
    // The company is put in the line only after the checks have passed, just before the line is
    // written.
    l.fieldByName(s("ID_EMPRESAS")).setValue(IdEmpresa);
    GravaLinha(s("Grupo já associado a esta empresa. Verifique !"), cbCodigoGrupo);
}
