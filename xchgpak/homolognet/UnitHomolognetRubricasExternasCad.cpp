/*
 * Adds a type to the rubric form inherited from TfrmHomolognetRubricasCad and lets that type
 * decide which events are offered. Choosing or leaving the type calls dbTipoExit, which reloads
 * the available events through AbreDisponiveis, while SqlDisponiveis narrows the query for
 * products. The type can be set while a rubric is being included and is locked once an existing
 * code is loaded. Leaving the code field checks the lower limit of 100 for new records.
 */
#include "homolognet/UnitHomolognetRubricasExternasCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmHomolognetRubricasExternasCad, "Rubricas Externas Homolognet", Arquivos);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
// The internal rubric "Produção", on which the product rubrics depend.
constexpr int RubricaProducao = 3;
}  // namespace

QString TfrmHomolognetRubricasExternasCad::SqlPadrao()
{
    // TIPO_CODIGO has to stay in this select because dbTipo is bound to it and SqlDisponiveis
    // reads it from the table. The list form hands the same text to SetCadastro.
    return s("select fp_hn_rub_ext.id, fp_hn_rub_ext.codigo, fp_hn_rub_ext.descricao, fp_hn_rub_ext.tipo_codigo "
             "from fp_hn_rub_ext");
}

TfrmHomolognetRubricasExternasCad::TfrmHomolognetRubricasExternasCad(QWidget* parent)
    : TfrmHomolognetRubricasCad(parent, s("FP_HN_RUB_EXT"), s("ID_HOMNET_RE"))
{
    setWindowTitle(s("Rubricas Externas Homolognet"));
    Datalink.SetSQL(SqlPadrao());
    // The names and the values are parallel lists: one parameter, codigo, with one value that
    // starts out null.
    Datalink.GetKeyParams() = QStringList{s("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    auto* grupo = new QGroupBox(s(" Tipo de Código "), pnlCampos);
    auto* tipo = new QFormLayout(grupo);
    TMontador m(grupo, tipo, &tab);
    // The captions and the stored values are matched by position, so both lists must change
    // together: "2 - Verba Recisória" is stored as "2", and the blank first entry as a null
    // string.
    dbTipo = m.combo("dbTipo", "TIPO_CODIGO", {QString(), s("1 - Produto"), s("2 - Verba Recisória"), s("3 - Desconto")},
                     {QString(), s("1"), s("2"), s("3")});
    Largura(dbTipo, 220);
    m.poe(dbTipo, 1);
    lblAtencao = m.rotulo(s("ATENÇÃO:\nNo caso do tipo \"1 - Produto\", os eventos escolhidos para a rubrica externa "
                            "devem estar relacionados à rubrica interna de código 3, \"Produção\"."),
                          "lblAtencao");
    lblAtencao->setWordWrap(true);
    m.poe(lblAtencao, 1);
    layoutCampos()->insertWidget(0, grupo);
    // The type is chosen first: it decides the events on offer.
    setTabOrder(dbTipo, dbedtCodigo);
    setTabOrder(dbedtCodigo, dbedtDescricao);

    // A choice made in the list is not an exit, so it passes a null widget: the events are
    // reloaded, but a blank type is not refused while the user is still on the field.
    connect(dbTipo, qOverload<int>(&QComboBox::activated), this, [this] { dbTipoExit(nullptr); });
    connect(dbTipo, &vcl::DBComboBox::onExit, this, [this](QWidget* proximo) { dbTipoExit(proximo); });
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) { codigoSaiu(proximo); });
}

bool TfrmHomolognetRubricasExternasCad::ConsultaPropria()
{
    return ConsultaRubricasExternas({dbedtCodigo, dbedtDescricao}, {s("CODIGO"), s("DESCRICAO")}, false, 3, 2,
                                    &Datalink, nullptr);
}

// Unlike ConsultaPropria, this lookup fills the code alone and gets no Datalink. Its result is
// dropped, so the caller sees true even when the lookup reports false.
bool TfrmHomolognetRubricasExternasCad::ConsultaEscolha()
{
    ConsultaRubricasExternas({dbedtCodigo}, {s("CODIGO")}, true, 1, 0, nullptr, nullptr);
    return true;
}

// For type "1" the query asks for events with id_homnet_ri = 3 and no id_homnet_re yet; any other
// type, or a blank one, takes the base's query. isActive is tested first so that the field is not
// read from a closed table.
QString TfrmHomolognetRubricasExternasCad::SqlDisponiveis() const
{
    if (tab.isActive() && tab.fieldByName(s("TIPO_CODIGO")).asString().trimmed() == s("1"))
        return s("select distinct id, codigo, descricao from fp_eventos where id_homnet_ri = %1 and "
                 "id_homnet_re is null order by codigo")
            .arg(RubricaProducao);
    return TfrmHomolognetRubricasCad::SqlDisponiveis();
}

void TfrmHomolognetRubricasExternasCad::FormShow()
{
    TfrmHomolognetRubricasCad::FormShow();
    // Outside an inclusion the type is shown but cannot be changed.
    dbTipo->setEnabled(emInclusao());
    if (emInclusao())
        dbTipo->setFocus();
}

void TfrmHomolognetRubricasExternasCad::CodigoCarregado()
{
    // An existing rubric keeps its type.
    dbTipo->setEnabled(false);
    TfrmHomolognetRubricasCad::CodigoCarregado();
}

// Does nothing while the table is in Browse, or when the focus is going to Cancel, so that the
// user can always give up. A blank type is refused only when another widget is taking the focus;
// with a null one the method returns without reloading the events.
void TfrmHomolognetRubricasExternasCad::dbTipoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || (proximo && proximo == bbtnCancela))
        return;
    if (dbTipo->currentText().isEmpty()) {
        if (proximo)
            RecusaCodigo(dbTipo, QString(), this);
        return;
    }
    AbreDisponiveis();
}

void TfrmHomolognetRubricasExternasCad::codigoSaiu(QWidget* proximo)
{
    // Existing rubrics are not checked again, and Cancel must stay reachable with a wrong code in
    // the field.
    if (!registroNovo() || proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(dbedtCodigo->fieldText()).trimmed();
    // An empty code passes here without a message. "099" becomes 99 and is refused, "100" is
    // accepted, and text that is no number converts to 0 and is refused as well.
    if (!codigo.isEmpty() && codigo.toInt() < 100) {
        MessageBox(s("Por definição, o código das Rubricas Externas deve ser maior ou igual a 100."), ApplicationTitle(),
                   TMsgIcone::Informacao, mbOK, mbOK, this);
        dbedtCodigo->setFocus();
    }
}
