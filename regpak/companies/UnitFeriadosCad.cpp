/*
 * Edits one row of fp_feriados, where the kind of holiday decides whether the state or the city
 * can be filled in. Leaving the state or city control turns the typed code into ID_UF or
 * ID_MUNICIPIO in tab, and changing the kind clears the id that no longer applies. A new holiday
 * is tested for a duplicate when the control that completes its kind is left, and again on OK.
 * After a successful save the controls are reset for the next holiday.
 */
#include "companies/UnitFeriadosCad.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFeriadosCad, "Cadastro de Feriados", Empresas);

namespace {
const QString CampoUf = QStringLiteral("ID_UF");
const QString CampoMunicipio = QStringLiteral("ID_MUNICIPIO");
}  // namespace

TfrmFeriadosCad::TfrmFeriadosCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Feriados"));
    auto* g = new QGridLayout;
    layoutCampos()->addLayout(g);

    TMontador m(pnlCampos, g, &tab);
    dbedtData = Largura(m.data("dbedtData", "DATA"), 90);
    dbedtDescFeriado = m.edit("dbedtDescFeriado", "DESCRICAO", 30);
    // The order of the entries matters: TipoEscolhido takes the kind from the position in the
    // list, so the stored values must stay 1, 2, 3 in step with the texts.
    cmbboxTipo = m.combo("cmbboxTipo", "TIPO",
                         {QStringLiteral("1 - Federal"), QStringLiteral("2 - Estadual"), QStringLiteral("3 - Municipal")},
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    lblEstado = m.rotulo(QStringLiteral("Estado"));
    cbeEstado = Largura(m.codigo("cbeEstado", QStringLiteral("ll")), 60);
    cbeEstado->setUpperCase(true);
    lblNomeEstado = m.rotulo(QString());
    lblMunicipio = m.rotulo(QStringLiteral("Município"));
    cbeCodigoMunicipio = Largura(m.codigo("cbeCodigoMunicipio", QStringLiteral("99\\-99999;0;_")), 90);
    lblNomeMunicipio = m.rotulo(QString());
    m.poe(QStringLiteral("Data"), dbedtData); m.quebra();
    m.poe(QStringLiteral("Descrição"), dbedtDescFeriado, 2); m.quebra();
    m.poe(QStringLiteral("Tipo"), cmbboxTipo); m.quebra();
    m.poe(lblEstado, cbeEstado); m.poe(lblNomeEstado, 1); m.quebra();
    m.poe(lblMunicipio, cbeCodigoMunicipio); m.poe(lblNomeMunicipio, 1);
    g->setColumnStretch(2, 1);
    // Neither place can be typed until a kind is chosen; FormShow and cmbboxTipoChange then enable
    // the one that fits.
    for (QWidget* w : {static_cast<QWidget*>(lblEstado), static_cast<QWidget*>(cbeEstado),
                       static_cast<QWidget*>(lblMunicipio), static_cast<QWidget*>(cbeCodigoMunicipio)})
        w->setEnabled(false);

    Datalink.SetSQL(QStringLiteral("select id, data, tipo, id_uf, id_municipio, descricao from fp_feriados"));
    // Name and value lists go in pairs by position. The single id starts out null.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_FERIADOS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));
    // The database gives a new holiday its id.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        // A null ID leaves the key to the database. Updates and deletes keep theirs, which is
        // needed to find the row.
        if (r.kind() == vcl::UpdateKind::Insert)
            r.setValue(QStringLiteral("ID"), QVariant());
    };

    // The exit handlers receive the widget that takes the focus next, which is how they can tell
    // that the user is on the way to Cancel and skip their checks.
    connect(dbedtData, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtDataExit(p); });
    // The activated signal comes only from a choice by the user. Setting the index in code, as
    // PreparaProximo does, does not run cmbboxTipoChange and so clears no field.
    connect(cmbboxTipo, &QComboBox::activated, this, [this] { cmbboxTipoChange(); });
    connect(cmbboxTipo, &vcl::DBComboBox::onExit, this, [this](QWidget* p) { cmbboxTipoExit(p); });
    connect(cbeEstado, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbeEstadoExit(p); });
    connect(cbeCodigoMunicipio, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbeCodigoMunicipioExit(p); });
    // Targets and column names are matched by position: SIGLA goes to the code box, ID to the
    // field of the record and NOME to the label.
    connect(cbeEstado, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaEstados({cbeEstado, &tab.fieldByName(CampoUf), lblNomeEstado},
                        {QStringLiteral("SIGLA"), QStringLiteral("ID"), QStringLiteral("NOME")}, true, 1, pvConsulta,
                        nullptr, nullptr);
    });
    connect(cbeCodigoMunicipio, &vcl::ComboEdit::buttonClicked, this, [this] {
        // These labels are never shown. They only receive the name and state of the city, which
        // are then joined into one text for the visible label.
        QLabel nome, uf;
        if (ConsultaCidade({cbeCodigoMunicipio, &nome, &tab.fieldByName(CampoMunicipio), &uf},
                           {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID"), QStringLiteral("UF")},
                           true, 1, pvConsulta, nullptr, nullptr)) {
            m_ufCidade = uf.text();
            lblNomeMunicipio->setText(nome.text() + QStringLiteral(" - ") + m_ufCidade);
        }
    });
    resize(460, 230);
}

// With no kind chosen the index is -1, which gives 0; the first entry, index 0, gives 1.
int TfrmFeriadosCad::TipoEscolhido() const { return cmbboxTipo->currentIndex() + 1; }

// Goes from a stored city id back to what the user sees. The id is put in a hidden label as the
// search value, and the code, name and state come back. When the city is not found the controls
// stay as they were, so the caller clears them first.
void TfrmFeriadosCad::MostraCidade(qint64 idMunicipio)
{
    QLabel id, nome, uf;
    id.setText(QString::number(idMunicipio));
    if (ConsultaCidade({&id, cbeCodigoMunicipio, &nome, &uf},
                       {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UF")},
                       false, 1, pvPreenche, nullptr, nullptr)) {
        m_ufCidade = uf.text();
        lblNomeMunicipio->setText(nome.text() + QStringLiteral(" - ") + m_ufCidade);
    }
}

void TfrmFeriadosCad::FormShow()
{
    // The base class runs first, since everything below depends on the record and on whether the
    // form is inserting.
    TfrmPadraoCad::FormShow();
    const bool novo = emInclusao();
    const int tipo = TipoEscolhido();
    // The date, kind and place are open only on a new holiday. The captions below follow the kind
    // alone, so a stored state holiday still shows its caption enabled beside a locked box.
    dbedtData->setEnabled(novo);
    cmbboxTipo->setEnabled(novo);
    cbeEstado->setEnabled(novo && tipo == 2);
    cbeCodigoMunicipio->setEnabled(novo && tipo == 3);
    lblEstado->setEnabled(tipo == 2);
    lblMunicipio->setEnabled(tipo == 3);
    // The state and city boxes are not bound to the record, so text from an earlier showing is
    // wiped before the stored ids are turned back into codes and names.
    m_ufCidade.clear();
    lblNomeMunicipio->clear();
    cbeCodigoMunicipio->setFieldText(QString());
    cbeEstado->setFieldText(QString());
    lblNomeEstado->clear();
    if (tipo == 3 && !tab.fieldByName(CampoMunicipio).isNull())
        MostraCidade(tab.fieldByName(CampoMunicipio).asInt64());
    if (!tab.fieldByName(CampoUf).isNull()) {
        QLabel id;
        id.setText(tab.fieldByName(CampoUf).asString());
        ConsultaEstados({&id, cbeEstado, lblNomeEstado}, {QStringLiteral("ID"), QStringLiteral("SIGLA"), QStringLiteral("NOME")},
                        false, 1, pvPreenche, nullptr, nullptr);
    }
    // On a stored holiday the date box is disabled and cannot take the focus, so the description
    // gets it.
    if (novo)
        dbedtData->setFocus();
    else
        dbedtDescFeriado->setFocus();
}

void TfrmFeriadosCad::dbedtDataExit(QWidget* proximo)
{
    // Cancel must work even with a bad date, and a record that is only being browsed has nothing
    // to check.
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    // The empty date is dealt with before the validity test, so that it does not get the message
    // about a wrong format.
    if (dbedtData->isEmptyDate()) {
        RecusaCodigo(dbedtData, QString(), this);
        return;
    }
    if (!dbedtData->isValidDate()) {
        MsgInformacao(QStringLiteral("Formato de data inválido, verificar !"), this);
        dbedtData->setFocus();
    }
}

// Keeps the place in line with the kind. Going from state to municipal (2 to 3) skips the first
// block and runs the second, which empties the state box and ID_UF; going to federal (1) runs
// both. Without this, bbtnOkClick would refuse the record for a place left over from the former
// kind.
void TfrmFeriadosCad::cmbboxTipoChange()
{
    const int tipo = TipoEscolhido();
    // Fields may be changed only in an open record set that is in an editing state; the controls
    // are cleared either way.
    const bool editando = tab.state() != vcl::DataSetState::Browse && tab.isActive();
    if (tipo == 1 || tipo == 2) {
        cbeCodigoMunicipio->setFieldText(QString());
        lblNomeMunicipio->clear();
        m_ufCidade.clear();
        if (editando)
            tab.fieldByName(CampoMunicipio).clear();
    }
    if (tipo == 1 || tipo == 3) {
        cbeEstado->setFieldText(QString());
        lblNomeEstado->clear();
        if (editando)
            tab.fieldByName(CampoUf).clear();
    }
    lblEstado->setEnabled(tipo == 2);
    cbeEstado->setEnabled(tipo == 2);
    lblMunicipio->setEnabled(tipo == 3);
    cbeCodigoMunicipio->setEnabled(tipo == 3);
}

bool TfrmFeriadosCad::Duplicado()
{
    return ConsultaFeriados(dbedtData->date(), TipoEscolhido(), tab.fieldByName(CampoUf).asInt64(),
                            tab.fieldByName(CampoMunicipio).asInt64());
}

// True means that the holiday exists already: the user has been told and the focus put back on the
// given control, so the caller must stop.
bool TfrmFeriadosCad::RecusaDuplicado(QWidget* controle)
{
    if (!Duplicado())
        return false;
    MsgInformacao(QStringLiteral("Feriado já existente, verificar !"), this);
    controle->setFocus();
    return true;
}

void TfrmFeriadosCad::cmbboxTipoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !registroNovo() || !tab.modified())
        return;
    // Only a federal holiday is complete at this point. The other kinds still lack their state or
    // city, and are tested when that control is left.
    if (TipoEscolhido() == 1)
        RecusaDuplicado(cmbboxTipo);
}

void TfrmFeriadosCad::cbeEstadoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    // The typed abbreviation is checked and, when found, its id goes into ID_UF. When it is not
    // found the id is cleared, so that an earlier state does not stay in the record behind a
    // different text.
    if (!ConsultaEstados({cbeEstado, &tab.fieldByName(CampoUf), lblNomeEstado},
                         {QStringLiteral("SIGLA"), QStringLiteral("ID"), QStringLiteral("NOME")}, false, 1, pvVerifica,
                         nullptr, CadastroAuxiliarEstados)) {
        tab.fieldByName(CampoUf).clear();
        lblNomeEstado->clear();
    }
    // This comes after the lookup because the duplicate test reads ID_UF from the record, not the
    // text of the box.
    if (registroNovo() && tab.modified() && TipoEscolhido() == 2)
        RecusaDuplicado(cbeEstado);
}

void TfrmFeriadosCad::cbeCodigoMunicipioExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || tab.state() == vcl::DataSetState::Browse)
        return;
    // The mask characters are removed before padding, so only digits are counted: a typed 1234
    // becomes 0001234, the seven digits of the mask. An empty box stays empty instead of turning
    // into zeros.
    const QString digitado = TiraMask(cbeCodigoMunicipio->fieldText()).trimmed();
    if (emInclusao() && !digitado.isEmpty())
        cbeCodigoMunicipio->setFieldText(Strzero(digitado, 7));
    QLabel nome, uf;
    if (ConsultaCidade({cbeCodigoMunicipio, &nome, &tab.fieldByName(CampoMunicipio), &uf},
                       {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID"), QStringLiteral("UF")},
                       false, 1, pvVerifica, nullptr, CadastroAuxiliarCidade)) {
        m_ufCidade = uf.text();
    } else {
        // A city that is not found leaves nothing behind: the id, code, name and state all go
        // together.
        tab.fieldByName(CampoMunicipio).clear();
        lblNomeMunicipio->clear();
        cbeCodigoMunicipio->setFieldText(QString());
        m_ufCidade.clear();
        nome.clear();
    }
    // A refused duplicate ends here, before the label is filled with the name of the city.
    if (registroNovo() && tab.modified() && TipoEscolhido() == 3 && RecusaDuplicado(cbeCodigoMunicipio))
        return;
    // The id is the sign that the lookup succeeded; without the test the label would show a bare
    // separator.
    if (!tab.fieldByName(CampoMunicipio).isNull())
        lblNomeMunicipio->setText(nome.text() + QStringLiteral(" - ") + m_ufCidade);
}

bool TfrmFeriadosCad::bbtnOkClick()
{
    // Missing entries are gathered, each with its control, and shown together further down. A
    // place that contradicts the kind is not gathered: it has its own message and ends the save at
    // once.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const bool novo = registroNovo();
    // The date of a stored holiday cannot be changed, so it is tested only on a new one.
    if (novo && !dbedtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data."), -1, dbedtData);
    if (dbedtDescFeriado->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Descrição."), -1, dbedtDescFeriado);
    const int tipo = TipoEscolhido();
    if (tipo == 0)
        SetaErroBotaoOk(erros, QStringLiteral("Tipo."), -1, cmbboxTipo);
    // Both tests look at the ids in the record, so a code that was typed but not found counts as
    // missing.
    const bool temUf = !tab.fieldByName(CampoUf).isNull();
    const bool temMunicipio = !tab.fieldByName(CampoMunicipio).isNull();
    if (tipo == 2) {
        if (!temUf)
            SetaErroBotaoOk(erros, QStringLiteral("Estado."), -1, cbeEstado);
        if (temMunicipio) {
            MsgInformacao(QStringLiteral("Feriado do tipo \"Estadual\" não deve ser informado município, verificar."), this);
            if (cbeCodigoMunicipio->isEnabled())
                cbeCodigoMunicipio->setFocus();
            return false;
        }
    }
    if (tipo == 3) {
        if (!temMunicipio)
            SetaErroBotaoOk(erros, QStringLiteral("Município."), -1, cbeCodigoMunicipio);
        if (temUf) {
            MsgInformacao(QStringLiteral("Feriado do tipo \"3-Municipal\" não deve ser informado estado, verificar."), this);
            if (cbeEstado->isEnabled())
                cbeEstado->setFocus();
            return false;
        }
    }
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // The checks made on leaving the controls run only when something changed there: a date
    // changed last would slip past them, so a new holiday is tested once more here.
    if (novo && RecusaDuplicado(dbedtData))
        return false;

    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // A failed save leaves the controls as they are, so the user can correct the entry and try
    // again.
    if (salvo)
        PreparaProximo();
    return salvo;
}

// Empties what the record does not fill by itself and locks the state and city again until a new
// kind is chosen.
void TfrmFeriadosCad::PreparaProximo()
{
    cmbboxTipo->setCurrentIndex(-1);
    for (vcl::ComboEdit* e : {cbeEstado, cbeCodigoMunicipio}) {
        e->setFieldText(QString());
        e->setEnabled(false);
    }
    for (QLabel* l : {lblEstado, lblMunicipio})
        l->setEnabled(false);
    lblNomeEstado->clear();
    lblNomeMunicipio->clear();
    m_ufCidade.clear();
    // The date and kind open again only if the form is inserting after the save. The focus moves
    // to the date only when the description is empty, as on a fresh record.
    if (emInclusao()) {
        dbedtData->setEnabled(true);
        cmbboxTipo->setEnabled(true);
        if (dbedtDescFeriado->text().isEmpty())
            dbedtData->setFocus();
    }
}
