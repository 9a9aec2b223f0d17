/*
 * Edits one person's leaves through the hooks of the base form. The three code boxes (leave,
 * return, RAIS) share one set of handlers: m_codigos ties each box to its description, id field,
 * grid column and GE_HELP key, and the code loops over that table or searches it. Typed codes are
 * resolved to ids when a box is left, and LinhaAtual turns the ids back into text when the current
 * line changes. A stored leave can still get its return, RAIS code and months, but its code and
 * day stay fixed. m_oficiais must be filled before the base's FormShow, as the grid's code columns
 * read it.
 */
#include "employees/UnitFuncionarioSADEAfastamentoCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "employees/UnitCodigoHelp.h"
#include "lookups/UnitConsultas.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEAfastamentoCad, "Afastamento", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmFuncionarioSADEAfastamentoCad::TfrmFuncionarioSADEAfastamentoCad(QWidget* parent)
    : TfrmFuncionarioLinhasCad(s("select id_func_sade, id_cod_afastamento, data_afastamento, id_cod_retorno, data_retorno, "
                                 "meses_media, id_cod_rais from fp_funcionario_sade_afast "
                                 "where id_func_sade = :ID_FUNC_SADE order by data_afastamento desc"),
                               s("FP_FUNCIONARIO_SADE_AFAST"), s("ID_FUNC_SADE;ID_COD_AFASTAMENTO;DATA_AFASTAMENTO"),
                               s("Já existe esta configuração de afastamento para este funcionário/SADE, favor verificar !"),
                               parent)
{
    setWindowTitle(s("Afastamento"));
    for (const char* c : {"AFASTAMENTO_AUX", "RETORNO_AUX", "RAIS_AUX"})
        tab.addCalculatedField(QLatin1String(c), vcl::FieldType::String, 5);
    // For each of the three codes the id in the line is swapped for its official code; an id that
    // is null or unknown gives an empty cell. The table is filled further down in the constructor,
    // which is enough because the lambda reads it only when a line is calculated.
    tab.onCalcFields = [this](vcl::RecordSet& rs) {
        for (const Codigo& c : m_codigos)
            rs.fieldByName(QLatin1String(c.campoGrade))
                .setValue(m_oficiais.value(rs.fieldByName(QLatin1String(c.campoId)).value().toLongLong()));
    };
    // The handler already set runs first and is kept; the columns are then laid out anew at each
    // opening.
    tab.afterOpen = [this, anterior = tab.afterOpen](vcl::RecordSet& rs) {
        anterior(rs);
        Colunas({{"DATA_AFASTAMENTO", "Data Afastamento"}, {"DATA_RETORNO", "Data Retorno"}, {"MESES_MEDIA", "Meses Média"},
                 {"AFASTAMENTO_AUX", "Afastamento"}, {"RETORNO_AUX", "Retorno"}, {"RAIS_AUX", "Rais"}});
    };

    auto* f = new QFormLayout;
    // Builds one form row of a code box with its description. The box is returned and the
    // description comes back through the reference, so each call fills two members.
    auto codigo = [&](const char* nome, QLineEdit*& descricao, const char* rotulo) {
        auto* e = new vcl::ComboEdit(pnlCampos);
        e->setObjectName(QStringLiteral("cbedt") + s(nome));
        e->setMaximumWidth(70);
        ConfiguraCodigoLinha(e, true);
        descricao = CampoDescricao(QStringLiteral("edtDes") + s(nome));
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(descricao, 1);
        f->addRow(s(rotulo), linha);
        return e;
    };
    TMontador m(pnlCampos, f, &tab);
    dbdtAfastamento = Largura(m.data("dbdtAfastamento", "DATA_AFASTAMENTO"), TMontador::LarguraData);
    f->addRow(s("Data Afastamento"), dbdtAfastamento);
    cbedtCodAfastamento = codigo("CodAfastamento", edtDesAfastamento, "Afastamento");
    dbdtRetorno = Largura(m.data("dbdtRetorno", "DATA_RETORNO"), TMontador::LarguraData);
    f->addRow(s("Data Retorno"), dbdtRetorno);
    cbedtCodRetorno = codigo("CodRetorno", edtDesRetorno, "Retorno");
    cbedtCodRais = codigo("CodRais", edtDesRais, "Rais");
    dbedtMesesMedia = Largura(m.edit("dbedtMesesMedia", "MESES_MEDIA", 0, QString(), false), 60);
    // Allows an optional minus and up to two digits, and also an empty text. A negative or empty
    // value can therefore be typed and is turned into 0 when the edit is left.
    dbedtMesesMedia->setValidator(new QRegularExpressionValidator(QRegularExpression(s("-?[0-9]{0,2}")), dbedtMesesMedia));
    f->addRow(s("Meses Média"), dbedtMesesMedia);
    layoutCampos()->addLayout(f);
    resize(700, 560);

    // Filled only after the boxes exist, since the entries copy their pointers. The list is not
    // changed afterwards, so the addresses codigoDe returns into it stay valid.
    m_codigos = {{cbedtCodAfastamento, edtDesAfastamento, "ID_COD_AFASTAMENTO", "AFASTAMENTO_AUX", 204},
                 {cbedtCodRetorno, edtDesRetorno, "ID_COD_RETORNO", "RETORNO_AUX", 205},
                 {cbedtCodRais, edtDesRais, "ID_COD_RAIS", "RAIS_AUX", 108}};
    for (const Codigo& c : m_codigos) {
        // The pointer is copied so that the lambdas capture the box itself and not the loop's
        // reference, which is gone when a signal arrives.
        vcl::ComboEdit* e = c.edit;
        connect(e, &vcl::MaskEdit::onExit, this, Protegido(this, [this, e](QWidget* p) { codigoExit(e, p); }));
        connect(e, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this, e] {
                    const Codigo* c = codigoDe(e);
                    // The chosen id is written to the line's field, so the button does nothing
                    // unless the line is being inserted or edited.
                    if (c && digitando())
                        ConsultaCodigoLinha(c->chave, {c->edit, c->descricao, &tab.fieldByName(QLatin1String(c->campoId))},
                                            pvConsulta);
                }));
    }
    connect(dbdtAfastamento, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtAfastamentoExit(p); }));
    connect(dbdtRetorno, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtRetornoExit(p); }));
    connect(dbedtMesesMedia, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtMesesMediaExit(p); }));
}

QString TfrmFuncionarioSADEAfastamentoCad::Titulo() const { return s("Afastamento - ") + Pessoa(50); }

void TfrmFuncionarioSADEAfastamentoCad::leCodigos()
{
    // Emptied first, so each showing of the form starts from the codes as they are now.
    m_oficiais.clear();
    vcl::Transaction t(GlobalDataModule.IBGeral);
    t.setReadOnly(true);
    // There is no filter on active codes: an old leave must still show the code it was stored
    // with. One hash can serve the three keys because it is indexed by the row's id and not by the
    // code.
    vcl::Query q(t, s("select id, codigo from ge_help where chave in ('108','204','205')"));
    q.open();
    while (q.next())
        m_oficiais.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    t.commit();
}

void TfrmFuncionarioSADEAfastamentoCad::FormShow()
{
    // The codes are read only for a bound person, and before the base's part, so the grid's first
    // calculation finds them.
    if (ContextoFuncionario().Vinculado())
        leCodigos();
    TfrmFuncionarioLinhasCad::FormShow();
}

void TfrmFuncionarioSADEAfastamentoCad::tabAfterInsert()
{
    // The base goes first, as it ties the new line to the person; the months then start at 0
    // instead of null.
    TfrmFuncionarioLinhasCad::tabAfterInsert();
    tab.fieldByName(s("MESES_MEDIA")).setValue(0);
}

const TfrmFuncionarioSADEAfastamentoCad::Codigo* TfrmFuncionarioSADEAfastamentoCad::codigoDe(vcl::ComboEdit* edit) const
{
    for (const Codigo& c : m_codigos)
        if (c.edit == edit)
            return &c;
    return nullptr;
}

void TfrmFuncionarioSADEAfastamentoCad::limpaCodigo(const Codigo& c)
{
    // The field can be cleared only while the line is being inserted or edited. In any other state
    // just the two boxes are emptied and the stored id remains.
    if (tab.isActive() && digitando())
        tab.fieldByName(QLatin1String(c.campoId)).clear();
    c.edit->clear();
    c.descricao->clear();
}

void TfrmFuncionarioSADEAfastamentoCad::LinhaAtual()
{
    const bool vazio = !temLinha();
    const bool inserindo = !vazio && tab.state() == vcl::DataSetState::Insert;
    // The boxes show the line's codes, unless the user is typing one.
    for (const Codigo& c : m_codigos) {
        // A box with the focus in a line being typed is skipped, or its half-typed code would be
        // replaced by the one still in the field.
        if (c.edit->hasFocus() && digitando())
            continue;
        // With no line the id is -1, and a null field converts to 0. Both are below 1, so either
        // way the box and its description are emptied without a query.
        const qint64 id = vazio ? -1 : tab.fieldByName(QLatin1String(c.campoId)).value().toLongLong();
        if (id < 1) {
            c.edit->clear();
            c.descricao->clear();
            continue;
        }
        // A stored code shows even when it is no longer active.
        QLabel valor(QString::number(id));
        if (!ConsultaHelp({&valor, c.edit, c.descricao}, {s("ID"), s("CODIGO"), s("DESCRICAO")}, false, 3, pvPreenche,
                          nullptr, nullptr, "chave in (108, 204, 205)")) {
            // An id that is not found must empty the boxes, otherwise they would still show the
            // code of the line visited before.
            c.edit->clear();
            c.descricao->clear();
        }
    }
    // The leave code and day are the key of a stored leave.
    cbedtCodAfastamento->setEnabled(inserindo);
    dbdtAfastamento->setEnabled(inserindo);
    // These are not part of the key, so they stay open on a stored line as well; that is how a
    // return is added to a leave recorded earlier.
    for (QWidget* w : std::initializer_list<QWidget*>{dbdtRetorno, cbedtCodRetorno, cbedtCodRais, dbedtMesesMedia})
        w->setEnabled(!vazio);
}

void TfrmFuncionarioSADEAfastamentoCad::NovaLinha()
{
    // The code boxes are unbound and keep the previous line's text, so each is emptied along with
    // its id field. The focus then goes to the leave code, which every new line needs.
    for (const Codigo& c : m_codigos)
        limpaCodigo(c);
    cbedtCodAfastamento->setFocus();
}

void TfrmFuncionarioSADEAfastamentoCad::codigoExit(vcl::ComboEdit* edit, QWidget* proximo)
{
    const Codigo* c = codigoDe(edit);
    // Without a current line there is no field to receive the id. Going to a button that needs no
    // check also skips the test, so a wrong code cannot trap the user.
    if (!c || !temLinha() || semChecagem(proximo))
        return;
    vcl::Field& id = tab.fieldByName(QLatin1String(c->campoId));
    const QString digitado = edit->text().trimmed();
    if (!digitando()) {
        // A code typed over a stored line changes that line.
        if (digitado == m_oficiais.value(id.value().toLongLong()))
            return;
        // Reached only when the text differs from the line's official code, so merely tabbing
        // through a box does not mark the line as changed. It has to come before the lookup and
        // limpaCodigo, which write to the field.
        tab.edit();
    }
    // A blank or refused code clears the id and both boxes. Only the leave code then takes the
    // focus back, because a line cannot do without it, while the return and RAIS codes may stay
    // empty.
    if (digitado.isEmpty() || !ConsultaCodigoLinha(c->chave, {c->edit, c->descricao, &id}, pvVerifica)) {
        limpaCodigo(*c);
        if (edit == cbedtCodAfastamento)
            edit->setFocus();
    }
}

// False while either date is missing, and also when both fall on the same day: leave on the 10th
// with return on the 10th passes, with return on the 9th it does not.
bool TfrmFuncionarioSADEAfastamentoCad::retornoAntesDoAfastamento() const
{
    const vcl::Field& afastamento = tab.fieldByName(s("DATA_AFASTAMENTO"));
    const vcl::Field& retorno = tab.fieldByName(s("DATA_RETORNO"));
    return !afastamento.isNull() && !retorno.isNull() && retorno.value().toDate() < afastamento.value().toDate();
}

void TfrmFuncionarioSADEAfastamentoCad::dbdtAfastamentoExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    // An empty date may be left behind; for a new line ChecaLinha refuses it later. An invalid one
    // brings the focus back with its text kept for correction.
    if (!dbdtAfastamento->isEmptyDate() && !dbdtAfastamento->isValidDate()) {
        MsgAviso(s("Data inválida, favor verificar !"), this);
        dbdtAfastamento->setFocus();
        return;
    }
    // Moving the leave to a later day can overtake a return already entered. The return is the one
    // dropped, and the focus goes on as the user wanted.
    if (retornoAntesDoAfastamento()) {
        MsgAviso(s("A data de retorno não pode ser menor dor que a data de afastamento !"), this);
        tab.fieldByName(s("DATA_RETORNO")).clear();
    }
}

void TfrmFuncionarioSADEAfastamentoCad::dbdtRetornoExit(QWidget* proximo)
{
    // An empty return date is valid, as the person may still be away.
    if (!digitando() || semChecagem(proximo) || dbdtRetorno->isEmptyDate())
        return;
    if (!dbdtRetorno->isValidDate()) {
        MsgAviso(s("Data inválida, favor verificar !"), this);
        dbdtRetorno->setFocus();
        return;
    }
    // The same comparison seen from the other edit: the refused return is cleared and the focus
    // comes back here, so that another can be typed at once.
    if (retornoAntesDoAfastamento()) {
        MsgAviso(s("A data de retorno não pode ser menor dor que a data de afastamento !"), this);
        tab.fieldByName(s("DATA_RETORNO")).clear();
        dbdtRetorno->setFocus();
    }
}

void TfrmFuncionarioSADEAfastamentoCad::dbedtMesesMediaExit(QWidget* proximo)
{
    if (!digitando() || semChecagem(proximo))
        return;
    vcl::Field& meses = tab.fieldByName(s("MESES_MEDIA"));
    // "-5" or an emptied edit becomes 0, while "12" stays as typed.
    if (meses.isNull() || meses.asInt() < 0)
        meses.setValue(0);
}

// The return rule covers new and changed lines alike, since a return may be added to a stored
// leave. The leave code and day are then checked for new lines only, and the first failure warns,
// moves the focus to its edit and stops.
bool TfrmFuncionarioSADEAfastamentoCad::ChecaLinha()
{
    // the files declare a return by its code: a return date without it is written blank, which
    // the SEFIP refuses
    if ((tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit)
        && !tab.fieldByName(s("DATA_RETORNO")).isNull() && tab.fieldByName(s("ID_COD_RETORNO")).isNull()) {
        MsgAviso(s("Código do retorno não pode ficar em branco com a data do retorno, favor verificar !"), this);
        cbedtCodRetorno->setFocus();
        return false;
    }
    // A stored line has its code and day edits disabled by LinhaAtual, so there is nothing to
    // check in them and no edit that could take the focus.
    if (tab.state() != vcl::DataSetState::Insert)
        return true;
    if (tab.fieldByName(s("ID_COD_AFASTAMENTO")).isNull()) {
        MsgAviso(s("Código de afastamento não pode ficar em branco, favor verificar !"), this);
        cbedtCodAfastamento->setFocus();
        return false;
    }
    if (tab.fieldByName(s("DATA_AFASTAMENTO")).isNull()) {
        MsgAviso(s("Data do afastamento não pode ficar em branco, favor verificar !"), this);
        dbdtAfastamento->setFocus();
        return false;
    }
    return true;
}
