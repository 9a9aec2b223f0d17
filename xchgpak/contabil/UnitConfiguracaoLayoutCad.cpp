/*
 * Edits a layout together with its columns, which live in a nested set and are saved with it.
 * Until the save, new records carry negative ids; beforeUpdateRecord swaps them for generated
 * ones, the layout first and its columns after. mostraEstado derives what is enabled from the
 * protected flag, the kind and whether columns exist, so it is called again after whatever changes
 * one of these. Columns are typed in a separate dialog that works on the same cdsConfig.
 */
#include "contabil/UnitConfiguracaoLayoutCad.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "contabil/UnitConfiguracaoLayoutCadDlgAux.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoLayoutCad, "Configuração de Layouts", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// Pairs of field and heading, in the order the grid shows them. Each field must exist in
// cdsConfig, be it selected, joined as CAMPO is, or calculated as the two _TEXTO fields are.
const char* const Colunas[][2] = {{"NOME_COLUNA", "Nome da Coluna"}, {"SEQUENCIA", "Sequência"},
                                  {"POSICAO_INICIAL", "Posição"},    {"TAMANHO", "Tamanho"},
                                  {"DELIMITADOR", "Delimitador"},    {"CAMPO", "Campo"},
                                  {"ALINHAMENTO_TEXTO", "Alinhamento"}, {"MASCARADATA", "Máscara "},
                                  {"PONTO_TEXTO", "Ponto Decimal"},  {"PREENCHIMENTO", "Preenchimento"}};
}  // namespace

QString TfrmConfiguracaoLayoutCad::SqlPadrao()
{
    return c("select fp_intctb_layout.id as id_intctb, fp_intctb_layout.nome, fp_intctb_layout.tipo, "
             "fp_intctb_layout.separador_campo, fp_intctb_layout.flag_protegido from fp_intctb_layout "
             "where fp_intctb_layout.id = :id_intctb");
}

TfrmConfiguracaoLayoutCad::TfrmConfiguracaoLayoutCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(c("Configuração de Layouts"));
    // The columns are a nested set of the layout, applied with it under the id drawn for it.
    tab.addDataSetField(c("CONFIG"));
    // The nested set exists only once its field has been added above, so the pointer is taken here
    // and not earlier.
    cdsConfig = &tab.detail(c("CONFIG"));
    vcl::DataSetProvider& config = DataSetProvider.addDetail(c("CONFIG"), c("ID_INTCTB"), c("ID_INTCTB"));
    config.setSelectSql(c(
        "select fp_intctb_layout_config.id, fp_intctb_layout_config.id_intctb, fp_intctb_layout_config.sequencia, "
        "fp_intctb_layout_config.nome_coluna, fp_intctb_layout_config.posicao as posicao_inicial, "
        "fp_intctb_layout_config.tamanho, fp_intctb_layout_config.delimitador, "
        "fp_intctb_layout_config.id_listacampos, fp_intctb_layout_config.alinhamento, "
        "fp_intctb_layout_config.mascaradata, fp_intctb_layout_config.pontodecimal, "
        "fp_intctb_layout_config.preenchimento, fp_intctb_listacampos.nome as campo "
        "from fp_intctb_layout_config "
        "inner join fp_intctb_layout on fp_intctb_layout.id = fp_intctb_layout_config.id_intctb "
        "inner join fp_intctb_listacampos on fp_intctb_layout_config.id_listacampos = fp_intctb_listacampos.id "
        "where fp_intctb_layout_config.id_intctb = :id_intctb"));
    config.setUpdateTable(c("FP_INTCTB_LAYOUT_CONFIG"));
    config.setKeyFields(c("ID"));
    DataSetProvider.setUpdateTable(c("FP_INTCTB_LAYOUT"));
    DataSetProvider.setKeyFields(c("ID_INTCTB"));
    DataSetProvider.setFieldFlags(c("ID_INTCTB"), {.inUpdate = true, .inWhere = true, .inKey = true});
    // Runs for each record about to be written; only inserts need an id. Level 0 is the layout,
    // whose new id stays in m_masterID for the columns, so the layout must come before them.
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Insert)
            return;
        if (r.level() == 0) {
            m_masterID = vcl::generatorValue(r.transaction(), c("GEN_CONFIG_LAYOUT"));
            r.setValue(c("ID_INTCTB"), m_masterID);
            return;
        }
        // Replaces the temporary negative id given by onNewRecord.
        r.setValue(c("ID"), vcl::generatorValue(r.transaction(), c("GEN_FP_INTCTB_CONFIG")));
        // A column of a new layout still holds -1 and takes the id just drawn. One added to a
        // stored layout, say 57, already holds 57 and keeps it.
        if (r.value(c("ID_INTCTB")).toLongLong() < 1)
            r.setValue(c("ID_INTCTB"), m_masterID);
    };
    cdsConfig->onNewRecord = [this](vcl::RecordSet& rs) {
        // Counts down from the 0 set in FormShow: -1, -2, -3. New columns thus stay distinct from
        // each other before they have real ids.
        rs.fieldByName(c("ID")).setValue(--m_idConfigTemp);
        rs.fieldByName(c("ID_INTCTB")).setValue(tab.fieldByName(c("ID_INTCTB")).value());
        rs.fieldByName(c("PONTODECIMAL")).setValue(c("N"));
    };
    // The lengths 8 and 3 just fit the longest texts, "Esquerda" and "SIM" or "NÃO"; a longer
    // wording needs a larger size.
    cdsConfig->addCalculatedField(c("ALINHAMENTO_TEXTO"), vcl::FieldType::String, 8);
    cdsConfig->addCalculatedField(c("PONTO_TEXTO"), vcl::FieldType::String, 3);
    // Turns the stored letters into words for the grid. An alignment other than E or D shows
    // blank, while any decimal flag other than S, null included, shows as NÃO.
    cdsConfig->onCalcFields = [](vcl::RecordSet& rs) {
        const QString alinhamento = rs.fieldByName(c("ALINHAMENTO")).asString().trimmed();
        rs.fieldByName(c("ALINHAMENTO_TEXTO"))
            .setValue(alinhamento == c("E") ? c("Esquerda") : alinhamento == c("D") ? c("Direita") : QString());
        rs.fieldByName(c("PONTO_TEXTO"))
            .setValue(rs.fieldByName(c("PONTODECIMAL")).asString().trimmed() == c("S") ? c("SIM") : c("NÃO"));
    };
    // Set on each opening, when the fields to be labelled are there. Columns sharing a sequence
    // are ordered by position, then size, then delimiter.
    tab.afterOpen = [this](vcl::RecordSet&) {
        cdsConfig->setIndexFieldNames(c("SEQUENCIA;POSICAO_INICIAL;TAMANHO;DELIMITADOR"));
        for (const auto& [campo, titulo] : Colunas)
            cdsConfig->fieldByName(c(campo)).setDisplayLabel(c(titulo));
    };
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("id_intctb")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};

    auto* grade = new QGridLayout;
    layoutCampos()->addLayout(grade);
    TMontador m(pnlCampos, grade, &tab);
    edtNome = Largura(m.edit("edtNome", "NOME", 30), 300);
    // The first list is what the user sees, the second what is stored, matched by position:
    // "Delimitado" is kept as D.
    cmbTipo = Largura(m.combo("cmbTipo", "TIPO", {c("Fixo"), c("Delimitado")}, {c("F"), c("D")}), 120);
    edtSeparador = Largura(m.edit("edtSeparador", "SEPARADOR_CAMPO", 1), 40);
    // Accepts one comma, semicolon or bar, or nothing; inside the brackets the bar is a plain
    // character.
    edtSeparador->setValidator(new QRegularExpressionValidator(QRegularExpression(c("[,;|]?")), edtSeparador));
    m.poe(c("Nome: "), edtNome, 3);
    m.quebra();
    m.poe(c("Tipo: "), cmbTipo);
    m.poe(c("Separador: "), edtSeparador);
    m.quebra();
    grade->setColumnStretch(4, 1);

    dbgConfig = new TGradeDetalhe(cdsConfig, c("Config"), pnlCampos);
    dbgConfig->grade->setObjectName(c("dbgConfig"));
    QStringList campos;
    for (const auto& coluna : Colunas)
        campos << c(coluna[0]);
    dbgConfig->grade->setColumns(campos);
    // Insert and Delete change nothing in a protected layout; Enter still shows a column.
    dbgConfig->podeAdicionar = [this] { return !protegido(); };
    dbgConfig->podeExcluir = [this] { return !protegido(); };
    // Deleting the last column makes the kind selectable again.
    dbgConfig->aposExcluir = [this] { mostraEstado(); };
    dbgConfig->abreDialogo = [this](bool novo) { abreColuna(novo); };
    layoutCampos()->addWidget(dbgConfig, 1);

    // A kind chosen clears the separator and leads on to what the kind asks for; leaving the
    // combo only follows it, so that the way to OK stays open.
    connect(cmbTipo, qOverload<int>(&QComboBox::activated), this, [this] { tipoEscolhido(); });
    connect(cmbTipo, &vcl::DBComboBox::onExit, this, [this] { mostraEstado(); });
    resize(980, 480);
}

// A closed tab counts as not protected, and its field is not read.
bool TfrmConfiguracaoLayoutCad::protegido() const
{
    return tab.isActive() && tab.fieldByName(c("FLAG_PROTEGIDO")).asString().trimmed() == c("S");
}

// Only D means delimited; an empty or unset kind is treated as fixed.
bool TfrmConfiguracaoLayoutCad::fixo() const { return tab.fieldByName(c("TIPO")).asString().trimmed() != c("D"); }

void TfrmConfiguracaoLayoutCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    m_idConfigTemp = 0;
    // The form may be shown more than once, so the list of fields offered by the column dialog is
    // closed and read afresh.
    m_campos.close();
    vcl::DataSetProvider campos(IBTransaction);
    campos.setSelectSql(c("select ID, NOME from FP_INTCTB_LISTACAMPOS order by ID"));
    campos.open(m_campos);
    mostraEstado();
    if (!protegido())
        edtNome->setFocus();
}

// The -1 marks a layout without an id of its own: columns copy it, and the save recognises it as
// below 1. A new layout starts fixed and unprotected.
void TfrmConfiguracaoLayoutCad::tabAfterInsert()
{
    tab.fieldByName(c("ID_INTCTB")).setValue(qint64(-1));
    tab.fieldByName(c("TIPO")).setValue(c("F"));
    tab.fieldByName(c("FLAG_PROTEGIDO")).setValue(c("N"));
    mostraEstado();
}

void TfrmConfiguracaoLayoutCad::mostraEstado()
{
    const bool editavel = !protegido();
    edtNome->setEnabled(editavel);
    // The kind decides how every column is laid: it is chosen before the first column.
    cmbTipo->setEnabled(editavel && cdsConfig->isActive() && cdsConfig->isEmpty());
    // A separator has a meaning only between delimited columns.
    edtSeparador->setEnabled(editavel && !fixo());
    dbgConfig->bbtnAdicionar->setEnabled(editavel);
    dbgConfig->bbtnExcluir->setEnabled(editavel);
}

// Qt emits activated for a choice by the user even when the same entry is picked again, so that
// clears the separator too.
void TfrmConfiguracaoLayoutCad::tipoEscolhido()
{
    // The clearing below writes to a field, which needs a record in insert or edit.
    if (protegido() || !cmbTipo->isEnabled() || tab.state() == vcl::DataSetState::Browse)
        return;
    tab.fieldByName(c("SEPARADOR_CAMPO")).clear();
    edtSeparador->setEnabled(!fixo());
    if (fixo())
        dbgConfig->grade->setFocus();
    else
        edtSeparador->setFocus();
}

// The dialog is modal and lives on the stack, so it borrows cdsConfig and m_campos only while exec
// runs. The state is refreshed afterwards because a first column locks the kind.
void TfrmConfiguracaoLayoutCad::abreColuna(bool novo)
{
    TfrmConfiguracaoLayoutCadDlgAux dialogo(this);
    dialogo.Prepara(cdsConfig, novo, &m_campos, edtNome->text(), fixo() ? TTipoLayout::Fixo : TTipoLayout::Delimitado,
                    protegido());
    dialogo.exec();
    mostraEstado();
}

bool TfrmConfiguracaoLayoutCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (edtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Nome"), -1, edtNome);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    // Checked for protected layouts as well, since this test comes before theirs.
    if (cdsConfig->isEmpty()) {
        MsgAviso(c("Favor adicionar uma configuração do layout."), this);
        dbgConfig->bbtnAdicionar->setFocus();
        return false;
    }
    // A protected layout goes on without being put into edit or having its flag rewritten.
    if (protegido())
        return TfrmPadraoCad::bbtnOkClick();
    // The layout may still be in browse when only its columns were touched; its own field can be
    // set only in edit or insert.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    tab.fieldByName(c("FLAG_PROTEGIDO")).setValue(c("N"));
    return TfrmPadraoCad::bbtnOkClick();
}
