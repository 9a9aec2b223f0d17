/*
 * Edits one termination configuration: its official codes, its two events, and what it pays. The
 * ordinary fields are bound to the dataset, but the five lookup codes are not: the user types a
 * code, a lookup turns it into an id, and that id is what the record keeps. Their edits are
 * therefore filled by hand whenever a record is shown, and checked again when the user leaves
 * them. Articles 479 and 480 exclude each other, a rule applied on loading, on each change of
 * either box and once more before saving.
 */
#include "payconfig/UnitRescisaoConfigCad.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRescisaoConfigCad, "Configuração de Rescisão", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// Shared with the list form, which opens this one through the same select. The inner joins return
// no row for a configuration that lacks one of the three official ids, and ChecaCampos demands
// those three. The two events are optional, hence their left joins.
QString TfrmRescisaoConfigCad::SqlPadrao()
{
    return s("select fp_rescisao_config.id, fp_rescisao_config.codigo as cod_config, fp_rescisao_config.descricao, "
             "fp_rescisao_config.id_help_rais, fp_rescisao_config.id_help_sefip, fp_rescisao_config.id_help_caged, "
             "fp_rescisao_config.ferias_prop, fp_rescisao_config.dec_terc, fp_rescisao_config.artigo479, "
             "fp_rescisao_config.artigo480, fp_rescisao_config.lei7238_84, fp_rescisao_config.saque_fgts, "
             "fp_rescisao_config.dest_fgts, fp_rescisao_config.id_evento_multa, fp_rescisao_config.id_evento_csoc, "
             "fp_rescisao_config.aviso_metade, "
             "rais.codigo as cod_rais, substring(rais.descricao from 1 for 50) as desc_rais, "
             "sefip.codigo as cod_sefip, substring(sefip.descricao from 1 for 50) as desc_sefip, "
             "caged.codigo as cod_caged, substring(caged.descricao from 1 for 50) as desc_caged, "
             "multa.codigo as cod_multa, multa.descricao as desc_multa, "
             "csoc.codigo as cod_csoc, csoc.descricao as desc_csoc "
             "from fp_rescisao_config "
             "join ge_help rais on rais.id = fp_rescisao_config.id_help_rais "
             "join ge_help sefip on sefip.id = fp_rescisao_config.id_help_sefip "
             "join ge_help caged on caged.id = fp_rescisao_config.id_help_caged "
             "left join fp_eventos multa on multa.id = fp_rescisao_config.id_evento_multa "
             "left join fp_eventos csoc on csoc.id = fp_rescisao_config.id_evento_csoc");
}

TfrmRescisaoConfigCad::TfrmRescisaoConfigCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(s("Configuração de Rescisão"));
    // A new configuration closes the form once saved, as the termination screen's quick-add expects.
    bFechaAposIncluir = true;
    dbedtCodigo->setObjectName(s("dbcbCodigo"));
    DefineCodigo(s("COD_CONFIG"), 3, QString(), s("Código"));
    dbedtCodigo->setFixedWidth(70);
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    dbedtDescricao = DefineDescricao(s("DESCRICAO"), 30);
    DefineConsulta(ConsultaConfigRecisao, dbedtDescricao, QStringLiteral("DESCRICAO"));

    auto* grpConfig = new QGroupBox(s("Configuração"), pnlCampos);
    grpConfig->setObjectName(s("grpConfig"));
    auto* config = new QGridLayout(grpConfig);
    layoutCampos()->addWidget(grpConfig);
    int linha = 0;
    // Builds one row with label, code edit and read-only description. The entry arrives with null
    // control pointers, which are filled in before it is stored in m_codigos.
    auto codigo = [&](const char* rotulo, const char* nome, vcl::ComboEdit*& edit, QLineEdit*& descricao, TCodigo c) {
        edit = new vcl::ComboEdit(grpConfig);
        edit->setObjectName(s("cbe") + s(nome));
        // GE_HELP codes may hold letters, so they are two upper-case characters; event codes are
        // limited to four digits by the mask.
        if (c.chave) {
            edit->setMaxLength(2);
            edit->setUpperCase(true);
        } else {
            edit->setEditMask(s("9999;0;_"));
        }
        edit->setFixedWidth(70);
        edit->setStatusTip(s("F2 - Consulta."));
        descricao = new QLineEdit(grpConfig);
        descricao->setObjectName(s("edt") + s(nome));
        descricao->setReadOnly(true);
        // The description is written by the lookups, so the Tab key passes over it.
        descricao->setFocusPolicy(Qt::NoFocus);
        config->addWidget(new QLabel(s(rotulo), grpConfig), linha, 0);
        config->addWidget(edit, linha, 1);
        config->addWidget(descricao, linha, 2, 1, 3);
        ++linha;
        c.edit = edit;
        c.descricao = descricao;
        m_codigos.push_back(c);
    };
    // The order of these calls fixes the positions in m_codigos: 0 is RAIS, 1 is SEFIP and 2 is
    // CAGED. ChecaCampos picks the entries by those numbers, so a new code belongs after them.
    codigo("RAIS", "Rais", cbeRais, edtRais, {nullptr, nullptr, s("ID_HELP_RAIS"), s("COD_RAIS"), s("DESC_RAIS"), 101});
    codigo("SEFIP", "Sefip", cbeSefip, edtSefip,
           {nullptr, nullptr, s("ID_HELP_SEFIP"), s("COD_SEFIP"), s("DESC_SEFIP"), 202});
    codigo("CAGED", "Caged", cbeCaged, edtCaged,
           {nullptr, nullptr, s("ID_HELP_CAGED"), s("COD_CAGED"), s("DESC_CAGED"), 300});
    codigo("Evento Multa", "Multa", cbeMulta, edtMulta,
           {nullptr, nullptr, s("ID_EVENTO_MULTA"), s("COD_MULTA"), s("DESC_MULTA"), 0});
    codigo("Contrib.Social", "CSoc", cbeCSoc, edtCSoc,
           {nullptr, nullptr, s("ID_EVENTO_CSOC"), s("COD_CSOC"), s("DESC_CSOC"), 0});

    TMontador m(grpConfig, config, &tab);
    // Places the label in the given column and the combo in the next one, so two choices fit in a
    // row at columns 0 and 2.
    auto escolha = [&](const char* rotulo, const char* nome, const char* campo, const QStringList& itens,
                       const QStringList& valores, int l, int coluna) {
        auto* c = m.combo(nome, campo, itens, valores);
        config->addWidget(new QLabel(s(rotulo), grpConfig), l, coluna);
        config->addWidget(c, l, coluna + 1);
        return c;
    };
    // Paired by position: the user sees "SIM" and the field holds "S". RegraArtigos compares
    // against these stored letters.
    const QStringList simNao{s("SIM"), s("NÃO")}, sn{s("S"), s("N")};
    dbcbFerias = escolha("Férias Proporcionais", "dbcbFerias", "FERIAS_PROP", simNao, sn, linha, 0);
    dbcb13 = escolha("13º Salário", "dbcb13", "DEC_TERC", simNao, sn, linha, 2);
    ++linha;
    dbcbLei = escolha("Lei 7238/84", "dbcbLei", "LEI7238_84", simNao, sn, linha, 0);
    dbcbArtigo479 = escolha("Artigo 479 C.L.T.", "dbcbArtigo479", "ARTIGO479", simNao, sn, linha, 2);
    ++linha;
    dbcbArtigo480 = escolha("Artigo 480 C.L.T.", "dbcbArtigo480", "ARTIGO480", simNao, sn, linha, 0);
    dbcbDestino = escolha("Destino FGTS", "dbcbDestino", "DEST_FGTS",
                          {s("1 - G.R.R.F."), s("2 - S.E.F.I.P."), s("3 - Nenhum")}, {s("1"), s("2"), s("3")}, linha,
                          2);
    ++linha;
    dbedtSaque = Largura(m.edit("dbedtSaque", "SAQUE_FGTS", 3), 70);
    config->addWidget(new QLabel(s("Saque FGTS"), grpConfig), linha, 0);
    config->addWidget(dbedtSaque, linha, 1);
    // the agreement of CLT art. 484-A pays and projects half the indemnified notice (I a)
    dbcbAvisoMetade = escolha("Aviso Indenizado pela Metade (art. 484-A)", "dbcbAvisoMetade", "AVISO_METADE", simNao, sn,
                              linha, 2);

    Datalink.SetSQL(SqlPadrao());
    // The table name is needed because the joined tables also have a column called codigo.
    Datalink.GetKeyParams() = QStringList{s("fp_rescisao_config.codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(s("FP_RESCISAO_CONFIG"));
    DataSetProvider.setKeyFields(s("ID"));
    // A new configuration gets its real id while saving, not a provisional one left to the database.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        // A null id reads as 0, so null, zero and negative ids are all replaced: -1 gets a
        // generator value, while 57 would be kept. The value is drawn through the transaction that
        // saves the record.
        if (r.kind() == vcl::UpdateKind::Insert && r.value(s("ID")).toLongLong() < 1)
            r.setValue(s("ID"), vcl::generatorValue(r.transaction(), s("GEN_FP_RESCISAO_CONFIG_ID")));
    };

    // Runs once m_codigos is complete. Each handler keeps its own copy of the entry, so it does
    // not depend on the vector's storage.
    for (const TCodigo& c : m_codigos) {
        connect(c.edit, &vcl::MaskEdit::onExit, this, Protegido(this, [this, c](QWidget* p) { CodigoExit(c, p); }));
        connect(c.edit, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this, c] { consulta(c, pvConsulta, true); }));
    }
    // Either box can change the other, so both apply the rule, when an item is picked and again
    // when the box is left.
    for (vcl::DBComboBox* artigo : {dbcbArtigo479, dbcbArtigo480}) {
        connect(artigo, &QComboBox::activated, this, [this] { RegraArtigos(); });
        connect(artigo, &vcl::DBComboBox::onExit, this, [this](QWidget*) { RegraArtigos(); });
    }
    resize(620, 360);
}

// Both articles start at "S", which the rule does not allow to stand: RegraArtigos keeps 479 and
// turns 480 to "N". Any later change to these defaults has to be read together with that method.
void TfrmRescisaoConfigCad::tabAfterInsert()
{
    for (const char* campo : {"FERIAS_PROP", "DEC_TERC", "LEI7238_84", "ARTIGO479", "ARTIGO480"})
        tab.fieldByName(s(campo)).setValue(s("S"));
    tab.fieldByName(s("DEST_FGTS")).setValue(s("1"));
    tab.fieldByName(s("AVISO_METADE")).setValue(s("N"));
}

// The base method comes first, because the two calls after it read the dataset.
void TfrmRescisaoConfigCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    mostraCodigos();
    RegraArtigos();
}

// Another record brings other codes and articles. The lookup edits are not bound to the dataset
// and would go on showing the previous ones.
void TfrmRescisaoConfigCad::CodigoCarregado()
{
    mostraCodigos();
    RegraArtigos();
}

// Shows code and description from the joined columns of the select, without running a lookup.
// Trimming drops the leading blank of a short CAGED code, so " 3" is shown as "3"; CodigoExit puts
// the blank back before looking it up.
void TfrmRescisaoConfigCad::mostraCodigos()
{
    for (const TCodigo& c : m_codigos) {
        c.edit->setFieldText(tab.fieldByName(c.campoCodigo).asString().trimmed());
        c.descricao->setText(tab.fieldByName(c.campoDescricao).asString());
    }
}

// Works on the pair in both directions. With 479 at "S", 480 becomes "N" and is locked. With 479
// at "N" and 480 at "S", it is 479 that is locked. With both at "N", both stay open.
void TfrmRescisaoConfigCad::RegraArtigos()
{
    // The rule writes to fields, which needs a record being inserted or edited.
    if (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit)
        return;
    auto regra = [this](vcl::DBComboBox* sim, vcl::DBComboBox* outro) {
        const bool pago = sim->value() == QLatin1String("S");
        // Written just when the value differs, so a record that already obeys the rule is not
        // touched.
        if (pago && outro->value() != QLatin1String("N"))
            tab.fieldByName(outro->link()->fieldName()).setValue(s("N"));
        outro->setEnabled(!pago);
    };
    // Article 479 is tried first and so wins when both are at "S". The other direction is tried
    // when 480 was left open; otherwise 479 is the paid one and must stay open so that the user
    // can change it back.
    regra(dbcbArtigo479, dbcbArtigo480);
    if (dbcbArtigo480->isEnabled())
        regra(dbcbArtigo480, dbcbArtigo479);
    else
        dbcbArtigo479->setEnabled(true);
}

// Looks up one code, either to check what was typed or to let the user choose. On a match the id
// goes straight into the record's field.
bool TfrmRescisaoConfigCad::consulta(const TCodigo& c, int processamento, bool escolha)
{
    // Controls and columns are paired by position: the edit with CODIGO, the description with
    // DESCRICAO and the id field with ID. Changing the order of one list requires the same change
    // in the other.
    const TControles controles{c.edit, c.descricao, &tab.fieldByName(c.campoId)};
    const QStringList colunas{s("CODIGO"), s("DESCRICAO"), s("ID")};
    // The auxiliary event form is handed over for a typed code, not when the user is choosing from
    // the list.
    if (c.chave == 0)
        return ConsultaEventos(controles, colunas, escolha, 1, processamento, nullptr,
                               escolha ? nullptr : CadastroAuxiliarEventos);
    // Only active codes are offered or accepted.
    switch (c.chave) {
    case 101: return ConsultaHelp(controles, colunas, escolha, 1, processamento, nullptr, nullptr, "chave=101 and ativo='S'");
    case 202: return ConsultaHelp(controles, colunas, escolha, 1, processamento, nullptr, nullptr, "chave=202 and ativo='S'");
    default: return ConsultaHelp(controles, colunas, escolha, 1, processamento, nullptr, nullptr, "chave=300 and ativo='S'");
    }
}

// Normalises the typed code, looks it up and leaves the record with either a matching id or none.
void TfrmRescisaoConfigCad::CodigoExit(const TCodigo& c, QWidget* proximo)
{
    // On the way to the cancel button the code is about to be dropped, so it is not checked; in
    // other dataset states the id could not be written.
    if (proximo == bbtnCancela || (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit))
        return;
    QString digitado = TiraMask(c.edit->fieldText());
    // Event codes are filled with zeros to four digits, so "12" is looked up as "0012".
    if (c.chave == 0) {
        digitado = digitado.trimmed();
        if (!digitado.isEmpty())
            c.edit->setFieldText(Strzero(digitado, 4));
    } else if (c.chave == 300 && digitado.trimmed().size() == 1) {
        // CAGED codes of one character are stored with a leading blank.
        c.edit->setFieldText(QLatin1Char(' ') + digitado.trimmed());
    }
    // The lookup reads the edit, which already holds the normalised code. A blank or unknown code
    // also clears the id; otherwise the record would keep the id of the previous code behind an
    // empty edit.
    if (digitado.trimmed().isEmpty() || !consulta(c, pvVerifica, false)) {
        c.edit->setFieldText(QString());
        c.descricao->clear();
        tab.fieldByName(c.campoId).clear();
    }
}

// Collects the missing fields in erros, so that they can be reported together. The two events are
// not demanded.
void TfrmRescisaoConfigCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição."), -1, dbedtDescricao);
    const std::pair<const char*, int> oficiais[] = {{"Código RAIS.", 0}, {"Código SEFIP.", 1}, {"Código CAGED.", 2}};
    for (const auto& [rotulo, i] : oficiais) {
        const TCodigo& c = m_codigos[size_t(i)];
        // The id is checked as well as the text, because the id is what gets saved: a code may
        // stand in the edit without having been resolved.
        if (TiraMask(c.edit->fieldText()).trimmed().isEmpty() || tab.fieldByName(c.campoId).isNull())
            SetaErroBotaoOk(erros, s(rotulo), -1, c.edit);
    }
    if (dbedtSaque->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Saque FGTS."), -1, dbedtSaque);
}

// The rule is applied once more before saving, so a record still carrying both articles at "S" is
// corrected even if neither box was touched.
bool TfrmRescisaoConfigCad::bbtnOkClick()
{
    RegraArtigos();
    return Grava();
}
