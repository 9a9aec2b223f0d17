/*
 * Maintains a perimeter and its fares as one record with nested lines. The first page holds code,
 * description, operator and kind; the second lists the prices, edited through a dialog that posts
 * into the nested set, and Grava saves both together. Operator and kind are shown in controls not
 * bound to the record: mostraRegistro fills them from it, cbeEmpresaValeTranspExit writes the
 * operator id back, and bbtnOkClick writes the kind. checaPagina guards both saving and the way to
 * the price page.
 */
#include "companies/UnitPerimetrosCad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "companies/UnitPerimetroPassagemCadDlgAux.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmPerimetrosCad, "Cadastro de Perímetros", Empresas);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// The leading digit is what the record stores, and it is also the position plus one;
// mostraRegistro relies on both, so entries must keep their digit and order.
const QStringList& TiposPerimetro()
{
    static const QStringList t{c("1 - Municipal"), c("2 - Intermunicipal"), c("3 - Interestadual"),
                               c("4 - Internacional")};
    return t;
}

QString TfrmPerimetrosCad::SqlPadrao()
{
    // The id is renamed so that perimeter and price lines share the name ID_PERIMETRO, on which
    // the nested set is linked and its :ID_PERIMETRO parameter filled.
    return c("select id id_perimetro, codigo, id_emp_vt, perimetro, descricao from fp_vt_perimetro");
}

TfrmPerimetrosCad::TfrmPerimetrosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(c("Cadastro de Perímetros"));
    // The prices are a nested set of the perimeter, applied with it under the id drawn for it.
    tab.addDataSetField(c("PRECOS"));
    tabPrecos = &tab.detail(c("PRECOS"));
    vcl::DataSetProvider& precos = DataSetProvider.addDetail(c("PRECOS"), c("ID_PERIMETRO"), c("ID_PERIMETRO"));
    precos.setSelectSql(c("select id_perimetro, data, valor from fp_vt_precos where id_perimetro = :ID_PERIMETRO "
                          "order by data"));
    precos.setUpdateTable(c("FP_VT_PRECOS"));
    // A price has no id of its own; perimeter and date identify it.
    precos.setKeyFields(c("ID_PERIMETRO;DATA"));
    DataSetProvider.setUpdateTable(c("FP_VT_PERIMETRO"));
    DataSetProvider.setKeyFields(c("ID_PERIMETRO"));
    DataSetProvider.setFieldFlags(c("ID_PERIMETRO"), {.inUpdate = true, .inWhere = true, .inKey = true});
    // Gives new rows their real id while the changes are applied. For a new perimeter with two
    // prices, all three carry -1: the perimeter, at level 0, draws say 57, and the prices then
    // take 57 from m_idSorteado. This needs the perimeter to be applied before its lines.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        const QVariant id = r.value(c("ID_PERIMETRO"));
        // A price added to an existing perimeter already carries a valid id and keeps it.
        if (!id.isNull() && id.toLongLong() >= 1)
            return;
        if (r.level() == 0)
            m_idSorteado = vcl::generatorValue(r.transaction(), c("gen_fp_vt_perimetro_id"));
        r.setValue(c("ID_PERIMETRO"), m_idSorteado);
    };
    // -1 marks a perimeter whose id has not been drawn yet.
    tab.onNewRecord = [](vcl::RecordSet& rs) { rs.fieldByName(c("ID_PERIMETRO")).setValue(qint64(-1)); };
    // The line copies the perimeter's id, real or -1, so the unique index below compares dates
    // within the right perimeter even before saving.
    tabPrecos->onNewRecord = [this](vcl::RecordSet& rs) {
        rs.fieldByName(c("ID_PERIMETRO")).setValue(tab.fieldByName(c("ID_PERIMETRO")).value());
        rs.fieldByName(c("VALOR")).setValue(0);
    };
    tab.afterOpen = [this](vcl::RecordSet&) {
        // One price per date of a perimeter.
        tabPrecos->addIndex({c("chave_idx"), {c("id_perimetro;data")}, true, false, {}});
        // All fields are hidden first, then the two meant for the grid are shown again; the
        // perimeter id stays out of sight.
        for (int i = 0; i < tabPrecos->fieldCount(); ++i)
            tabPrecos->field(i).setVisible(false);
        for (const auto& [campo, titulo] : {std::pair{"DATA", "Data"}, std::pair{"VALOR", "Valor"}}) {
            tabPrecos->fieldByName(c(campo)).setVisible(true);
            tabPrecos->fieldByName(c(campo)).setDisplayLabel(c(titulo));
        }
        tabPrecos->fieldByName(c("VALOR")).setDisplayFormat(c("###,###,##0.00"));
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    // The code and the fields come in pages: the base's field list becomes the first page.
    PageControl = new QTabWidget(pnlCampos);
    PageControl->setObjectName(c("PageControl"));
    auto* paginaPerimetro = new QWidget(PageControl);
    auto* paginaPrecos = new QWidget(PageControl);
    PageControl->addTab(paginaPerimetro, c("Perímetro"));
    PageControl->addTab(paginaPrecos, c("Preço das Passagens"));
    auto* formulario = new QFormLayout(paginaPerimetro);
    // A Qt layout can have only one parent, so the field list is taken out of the base's layout
    // before it is added to the page. removeItem does not delete it.
    layoutCampos()->removeItem(campos());
    formulario->addRow(campos());
    layoutCampos()->addWidget(PageControl, 1);

    dbedtDescricao = DefineDescricao(c("DESCRICAO"), 50);
    DefineCodigo(c("CODIGO"), 4, QString(), c("Código"));
    DefineConsulta(ConsultaPerimetros, dbedtDescricao, QStringLiteral("DESCRICAO"));
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    TMontador m(paginaPerimetro, campos(), &tab);
    cbeEmpresaValeTransp = Largura(m.codigo("cbeEmpresaValeTransp", c("9999;0;_"), &edtEmpresaValeTransp,
                                            "edtEmpresaValeTransp"), 80);
    ComboBoxPerimetros = comNome(new QComboBox(paginaPerimetro), "ComboBoxPerimetros");
    ComboBoxPerimetros->addItems(TiposPerimetro());
    ComboBoxPerimetros->setCurrentIndex(-1);
    auto* empresa = new QHBoxLayout;
    empresa->addWidget(cbeEmpresaValeTransp);
    empresa->addWidget(edtEmpresaValeTransp, 1);
    m.poe(c("Empresa Vale Transp."), empresa);
    m.poe(c("Perímetro"), ComboBoxPerimetros);

    gboxPreco = new QGroupBox(paginaPrecos);
    gboxPreco->setObjectName(c("gboxPreco"));
    auto* vPrecos = new QVBoxLayout(paginaPrecos);
    vPrecos->addWidget(gboxPreco);
    auto* vGrupo = new QVBoxLayout(gboxPreco);
    CodDesc = new QLabel(gboxPreco);
    CodDesc->setObjectName(c("CodDesc"));
    vGrupo->addWidget(CodDesc);
    dbgridPreco = new TGradeDetalhe(tabPrecos, c("Preco"), gboxPreco);
    dbgridPreco->grade->setObjectName(c("dbgridPreco"));
    dbgridPreco->abreDialogo = [this](bool novo) { abrePreco(novo); };
    vGrupo->addWidget(dbgridPreco, 1);

    connect(cbeEmpresaValeTransp, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbeEmpresaValeTranspExit(p); });
    connect(cbeEmpresaValeTransp, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaEmpresaValeTransporte({cbeEmpresaValeTransp, edtEmpresaValeTransp, tab.findField(c("ID_EMP_VT"))},
                                      {c("CODIGO"), c("NOME"), c("ID")}, false, 1, 0, nullptr, nullptr);
    });
    // Prices need a perimeter code: the group follows every change of the code and is disabled
    // while it is blank.
    connect(dbedtCodigo, &QLineEdit::textChanged, this,
            [this] { gboxPreco->setEnabled(!TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty()); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int p) { PageControlChanging(p); });
    resize(560, 380);
}

void TfrmPerimetrosCad::FormShow()
{
    // The base runs first; only then are the unbound controls filled from the record.
    TfrmPadraoCadCodigo::FormShow();
    PageControl->setCurrentIndex(0);
    mostraRegistro();
}

// Loading a record by its code does not touch the unbound controls, so they are refreshed here.
void TfrmPerimetrosCad::CodigoCarregado() { mostraRegistro(); }

void TfrmPerimetrosCad::mostraRegistro()
{
    cbeEmpresaValeTransp->setFieldText(QString());
    edtEmpresaValeTransp->clear();
    if (const vcl::Field* f = tab.findField(c("ID_EMP_VT")); f && !f->isNull()) {
        // The lookup takes controls, so a temporary edit carries the stored id and the visible
        // code and name are filled from it.
        QLineEdit id(f->asString());
        ConsultaEmpresaValeTransporte({&id, cbeEmpresaValeTransp, edtEmpresaValeTransp}, {c("ID"), c("CODIGO"), c("NOME")},
                                      false, 3, 3, nullptr, nullptr);
    }
    const QString tipo = tab.fieldByName(c("PERIMETRO")).asString().trimmed();
    // Turns the stored digit into a position: "3" gives 2, which is "3 - Interestadual". Empty,
    // longer or out-of-range values give -1, no selection.
    const int i = tipo.size() == 1 ? tipo[0].unicode() - u'1' : -1;
    ComboBoxPerimetros->setCurrentIndex(i >= 0 && i < TiposPerimetro().size() ? i : -1);
    gboxPreco->setEnabled(!TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty());
}

// Typing pads the code to four, "12" to "0012", and looks it up, which also fills ID_EMP_VT. An
// empty or unknown code clears code, name and id together, so the id never stays behind for an
// operator no longer shown.
void TfrmPerimetrosCad::cbeEmpresaValeTranspExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString digitado = TiraMask(cbeEmpresaValeTransp->fieldText()).trimmed();
    vcl::Field& id = tab.fieldByName(c("ID_EMP_VT"));
    if (!digitado.isEmpty()) {
        cbeEmpresaValeTransp->setFieldText(Strzero(digitado, 4));
        if (ConsultaEmpresaValeTransporte({cbeEmpresaValeTransp, edtEmpresaValeTransp, &id},
                                          {c("CODIGO"), c("NOME"), c("ID")}, false, 1, 2, nullptr,
                                          CadastroEmpresaValeTransp))
            return;
    }
    cbeEmpresaValeTransp->setFieldText(QString());
    edtEmpresaValeTransp->clear();
    id.clear();
}

// Reports the missing fields together and returns true when there are none. All of them are on
// page 0, the index passed with each error.
bool TfrmPerimetrosCad::checaPagina()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Código."), 0, dbedtCodigo);
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Descrição."), 0, dbedtDescricao);
    // The typed code alone is not enough: without the id from a lookup the operator counts as
    // missing.
    if (TiraMask(cbeEmpresaValeTransp->fieldText()).trimmed().isEmpty() || tab.fieldByName(c("ID_EMP_VT")).isNull())
        SetaErroBotaoOk(erros, c("Empresa de Vale Transporte."), 0, cbeEmpresaValeTransp);
    if (ComboBoxPerimetros->currentIndex() < 0)
        SetaErroBotaoOk(erros, c("Perímetro."), 0, ComboBoxPerimetros);
    return !ExibeErrosBotaoOk(erros, PageControl, this);
}

// Runs on currentChanged, when the new page is already showing. Only a complete first page gets
// the header text and the focus on the grid.
void TfrmPerimetrosCad::PageControlChanging(int pagina)
{
    if (pagina == 0)
        return;
    if (!checaPagina())
        return;
    // The same text, for example "Perímetro: 12 - Centro", becomes the header of the price dialog.
    CodDesc->setText(c("Perímetro: ") + TiraMask(dbedtCodigo->fieldText()).trimmed() + c(" - ")
                     + dbedtDescricao->text().trimmed());
    dbgridPreco->grade->setFocus();
}

void TfrmPerimetrosCad::abrePreco(bool novo)
{
    TfrmPerimetroPassagemCadDlgAux dialogo(this);
    // The line is set before exec because the dialog's FormShow needs it. A posted price stays in
    // the nested set until Grava.
    dialogo.DefineLinha(tabPrecos, novo);
    dialogo.Prepara(CodDesc->text());
    dialogo.exec();
}

bool TfrmPerimetrosCad::bbtnOkClick()
{
    if (!checaPagina())
        return false;
    // A record only being browsed must enter edit before the kind can be written to it.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    tab.fieldByName(c("PERIMETRO")).setValue(ComboBoxPerimetros->currentText().left(1));
    // A price line still open is closed before saving: posted, or cancelled if posting throws, for
    // instance on a repeated date.
    if (tabPrecos->state() == vcl::DataSetState::Insert || tabPrecos->state() == vcl::DataSetState::Edit) {
        try {
            tabPrecos->post();
        } catch (const std::exception&) {
            tabPrecos->cancel();
        }
    }
    const bool salvo = Grava();
    cbeEmpresaValeTransp->setFieldText(QString());
    edtEmpresaValeTransp->clear();
    // While including, the form stays ready for another perimeter: no kind, first page, prices
    // disabled until a code is typed.
    if (salvo && emInclusao()) {
        // The next perimeter.
        ComboBoxPerimetros->setCurrentIndex(-1);
        PageControl->setCurrentIndex(0);
        gboxPreco->setEnabled(false);
        dbedtCodigo->setFocus();
    } else if (!salvo) {
        // After a failed save the operator controls, emptied above, are filled again from the
        // record.
        mostraRegistro();
    }
    return salvo;
}

void TfrmPerimetrosCad::bbtnCancelaClick()
{
    // The open price line is dropped before the base cancels the perimeter that contains it.
    if (tabPrecos->state() == vcl::DataSetState::Insert || tabPrecos->state() == vcl::DataSetState::Edit)
        tabPrecos->cancel();
    TfrmPadraoCadCodigo::bbtnCancelaClick();
}
