/*
 * Edits one bank branch of GE_AGENCIAS, whose number and check character are typed apart and
 * joined into CODIGO on saving. The exit handlers and lookup buttons turn the typed bank and city
 * codes into ID_BANCO and ID_CIDADE on the dataset, and a branch is saved only once ID_BANCO is
 * set. preparaRegistro sets the form up for a quick add, a plain insertion or a change, and for a
 * change it also takes the snapshot that is put back when the new code is refused as a duplicate.
 */
#include "companies/UnitAgenciasCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmAgenciasCad, "Cadastro de agências", Empresas);

namespace {
const QString SqlAgencia = QStringLiteral("SELECT ID,CODIGO, ENDERECO, DESCRICAO, ID_BANCO, ID_CIDADE from GE_AGENCIAS");

QString campo(const char* nome) { return QString::fromLatin1(nome); }
}  // namespace

TfrmAgenciasCad::TfrmAgenciasCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de agências"));
    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);
    TMontador m(pnlCampos, campos, &tab);
    // The code edits are given no field name, unlike the two DBEdits below. What is typed in them
    // reaches the dataset only through the handlers and bbtnOkClick.
    cbEdtBnc = Largura(m.codigo("cbEdtBnc", QStringLiteral("999;0;_"), &edtBancoDesc, "edtBancoDesc"), 60);
    dbedtCodAg = Largura(m.codigo("dbedtCodAg", QStringLiteral("9999;0;_")), 70);
    edtDV = Largura(m.mascara("edtDV", QString()), 30);
    edtDV->setMaxLength(1);
    edtDV->setUpperCase(true);
    // Takes one digit or letter, or nothing, since a check character may be a letter.
    edtDV->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]?")), edtDV));
    dbedtDescricao = m.edit("dbedtDescricao", "DESCRICAO", 30);
    dbedtEndereco = m.edit("dbedtEndereco", "ENDERECO", 35);
    // Two digits and five digits around a fixed hyphen: the seven digits to which cbEdtCidadeExit
    // pads the code.
    cbEdtCidade = Largura(m.codigo("cbEdtCidade", QStringLiteral("99\\-99999;0;_")), 90);
    lblCidade = m.rotulo(QString(), "lblCidade");

    auto* linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(cbEdtBnc);
    linhaBanco->addWidget(edtBancoDesc, 1);
    m.poe(QStringLiteral("Banco"), linhaBanco);
    auto* linhaAgencia = new QHBoxLayout;
    linhaAgencia->addWidget(dbedtCodAg);
    linhaAgencia->addWidget(m.rotulo(QStringLiteral("-")));
    linhaAgencia->addWidget(m.rotulo(QStringLiteral("DV")));
    linhaAgencia->addWidget(edtDV);
    linhaAgencia->addStretch();
    m.poe(QStringLiteral("Agência"), linhaAgencia);
    m.poe(QStringLiteral("Descrição"), dbedtDescricao);
    m.poe(QStringLiteral("Endereço"), dbedtEndereco);
    auto* linhaCidade = new QHBoxLayout;
    linhaCidade->addWidget(cbEdtCidade);
    linhaCidade->addWidget(lblCidade, 1);
    m.poe(QStringLiteral("Cidade"), linhaCidade);

    // Holds the bank id as text. In a quick add it is the source from which bbtnOkClick sets
    // ID_BANCO; otherwise it mirrors that field.
    EditID_banco = new QLineEdit(pnlCampos);
    EditID_banco->setObjectName(campo("EditID_banco"));
    EditID_banco->hide();

    // The exit signal passes the control that receives the focus, so the handlers can skip their
    // checks when the user is on the way to Cancel.
    connect(cbEdtBnc, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEdtBncExit(p); });
    connect(cbEdtBnc, &vcl::ComboEdit::buttonClicked, this, [this] {
        // The lookup writes the id straight into the ID_BANCO field; the hidden copy is refreshed
        // only when a bank was chosen.
        if (ConsultaBancos({cbEdtBnc, edtBancoDesc, tab.findField(campo("ID_BANCO"))},
                           {campo("CODIGO"), campo("NOME"), campo("ID")}, false, 1, 0, nullptr, nullptr))
            EditID_banco->setText(tab.fieldByName(campo("ID_BANCO")).asString());
    });
    connect(dbedtCodAg, &vcl::ComboEdit::buttonClicked, this, [this] { dbedtCodAgButtonClick(); });
    connect(dbedtCodAg, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { codigoAgenciaExit(p); });
    connect(edtDV, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { codigoAgenciaExit(p); });
    connect(cbEdtCidade, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEdtCidadeExit(p); });
    connect(cbEdtCidade, &vcl::ComboEdit::buttonClicked, this, [this] { cbEdtCidadeButtonClick(); });

    // Opened alone by the host: a new branch.
    Datalink.SetSQL(SqlAgencia);
    Datalink.GetKeyParams() = QStringList{campo("id_banco"), campo("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(campo("GE_AGENCIAS"));
    // Rows are located by their id, so that a branch may change its code.
    DataSetProvider.setKeyFields(campo("ID"));
    resize(480, 230);
}

// A missing or null ID_BANCO gives 0, so callers test for less than 1 to learn that no bank is
// set.
qint64 TfrmAgenciasCad::idBanco()
{
    const vcl::Field* f = tab.findField(campo("ID_BANCO"));
    return f && !f->isNull() ? f->value().toLongLong() : 0;
}

// Splits a stored code by position: "0012X" gives "0012" and "X". A code of four characters leaves
// the check character empty.
void TfrmAgenciasCad::separaCodigo(const QString& codigo)
{
    dbedtCodAg->setFieldText(codigo.left(4).trimmed());
    edtDV->setText(codigo.mid(4, 1).trimmed());
}

// With a name and a state the label reads like "Campinas - SP"; an empty name empties it, so the
// hyphen never stands alone.
void TfrmAgenciasCad::mostraCidade(const QString& nome, const QString& uf)
{
    lblCidade->setText(nome.isEmpty() ? QString() : nome + QStringLiteral(" - ") + uf);
}

// Shows the bank of the current record from its id. The edits are emptied first, so a record
// without a bank shows nothing of the one before.
void TfrmAgenciasCad::preencheBanco()
{
    cbEdtBnc->setFieldText(QString());
    edtBancoDesc->clear();
    const qint64 id = idBanco();
    EditID_banco->setText(id > 0 ? QString::number(id) : QString());
    if (id < 1)
        return;
    // The lookup takes its values from controls, so the id is put in a temporary edit that lives
    // until the call returns.
    QLineEdit idTexto(QString::number(id));
    ConsultaBancos({&idTexto, cbEdtBnc, edtBancoDesc}, {campo("ID"), campo("CODIGO"), campo("NOME")}, false, 3, 3,
                   nullptr, nullptr);
}

// Works as preencheBanco does, from ID_CIDADE. Name and state go to temporary edits because the
// form shows them joined in one label.
void TfrmAgenciasCad::preencheCidade()
{
    cbEdtCidade->setFieldText(QString());
    lblCidade->clear();
    const vcl::Field* f = tab.findField(campo("ID_CIDADE"));
    if (!f || f->isNull())
        return;
    QLineEdit idTexto(f->asString()), nome, uf;
    if (ConsultaCidade({&idTexto, cbEdtCidade, &nome, &uf}, {campo("ID"), campo("CODIGO"), campo("NOME"), campo("UF")},
                       false, 3, 3, nullptr, nullptr))
        mostraCidade(nome.text(), uf.text());
}

// Sets which edits are open, what they show and where the focus starts. It runs each time the form
// is shown and again after a saved insertion, so it must undo whatever an earlier run locked or
// filled.
void TfrmAgenciasCad::preparaRegistro()
{
    if (bCadastroAuxiliar) {
        // The caller typed the bank and the branch: only the rest is registered here.
        cbEdtBnc->setEnabled(false);
        dbedtCodAg->setEnabled(false);
        edtDV->setEnabled(false);
        dbedtDescricao->setFocus();
        return;
    }
    dbedtCodAg->setEnabled(true);
    edtDV->setEnabled(true);
    dbedtDescricao->setEnabled(true);
    if (emInclusao()) {
        cbEdtBnc->setEnabled(true);
        cbEdtBnc->setFieldText(QString());
        edtBancoDesc->clear();
        EditID_banco->clear();
        dbedtCodAg->setFieldText(QString());
        edtDV->clear();
        cbEdtCidade->setFieldText(QString());
        lblCidade->clear();
        // An insertion has no earlier state to go back to, so the snapshot of any previous branch
        // is dropped.
        m_salvos.clear();
        m_textosSalvos.clear();
        cbEdtBnc->setFocus();
        return;
    }
    // A branch never moves to another bank.
    preencheBanco();
    cbEdtBnc->setEnabled(false);
    separaCodigo(tab.fieldByName(campo("CODIGO")).asString());
    preencheCidade();
    // The snapshot comes after the bank and the city are filled in, because it also copies the
    // texts of their edits.
    guardaValores();
    dbedtCodAg->setFocus();
}

void TfrmAgenciasCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    preparaRegistro();
}

// Copies the record's fields and the texts of the unbound bank and city controls. ID is included
// because duplicada uses it to recognise the branch's own row. The four texts are read back by
// position, so their order must match restauraValores.
void TfrmAgenciasCad::guardaValores()
{
    m_salvos.clear();
    for (const char* c : {"ID", "CODIGO", "DESCRICAO", "ENDERECO", "ID_BANCO", "ID_CIDADE"})
        if (const vcl::Field* f = tab.findField(campo(c)))
            m_salvos.insert(campo(c), f->value());
    m_textosSalvos = {cbEdtBnc->fieldText(), edtBancoDesc->text(), cbEdtCidade->fieldText(), lblCidade->text()};
}

void TfrmAgenciasCad::restauraValores()
{
    for (auto it = m_salvos.cbegin(); it != m_salvos.cend(); ++it)
        tab.fieldByName(it.key()).setValue(it.value());
    // The texts are used only if a snapshot was taken; after an insertion cleared it the list is
    // empty.
    if (m_textosSalvos.size() == 4) {
        cbEdtBnc->setFieldText(m_textosSalvos[0]);
        edtBancoDesc->setText(m_textosSalvos[1]);
        cbEdtCidade->setFieldText(m_textosSalvos[2]);
        lblCidade->setText(m_textosSalvos[3]);
    }
    EditID_banco->setText(tab.fieldByName(campo("ID_BANCO")).asString());
    // Number and check character have no saved texts of their own: they are split again from the
    // saved CODIGO.
    separaCodigo(m_salvos.value(campo("CODIGO")).toString());
}

// Checks the typed bank when its edit is left, and sets ID_BANCO from it. Nothing is done while
// browsing, on the way to Cancel, or when the bank is locked.
void TfrmAgenciasCad::cbEdtBncExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela || !cbEdtBnc->isEnabled())
        return;
    const QString digitado = TiraMask(cbEdtBnc->fieldText()).trimmed();
    // Padded before the lookup, which searches by the three-digit code: "1" becomes "001".
    if (!digitado.isEmpty())
        cbEdtBnc->setFieldText(Strzero(digitado, 3));
    vcl::Field& id = tab.fieldByName(campo("ID_BANCO"));
    // An empty code skips the lookup. Empty or unknown, it clears code, name and id together, so
    // the id of an earlier bank can't stay behind an empty edit.
    if (digitado.isEmpty()
        || !ConsultaBancos({cbEdtBnc, edtBancoDesc, &id}, {campo("CODIGO"), campo("NOME"), campo("ID")}, false, 3, 2,
                           nullptr, nullptr)) {
        cbEdtBnc->setFieldText(QString());
        edtBancoDesc->clear();
        id.clear();
    }
    EditID_banco->setText(id.asString());
}

// Picks a branch from the list of the chosen bank. The bank must come first because the list is
// filtered by its id.
void TfrmAgenciasCad::dbedtCodAgButtonClick()
{
    guardaValores();
    if (idBanco() < 1) {
        MsgAviso(QStringLiteral("Informe o banco."), this);
        cbEdtBnc->setFocus();
        return;
    }
    // The list returns the whole code in one piece, so it goes to a temporary edit and is then
    // split over the two visible ones.
    QLineEdit codigo;
    if (!ConsultaAgencias({&codigo, dbedtDescricao}, {campo("CODIGO"), campo("DESCRICAO")}, true, 1, 0, nullptr,
                          nullptr, FiltroAgenciasDoBanco(idBanco())))
        return;
    separaCodigo(codigo.text());
    tab.fieldByName(campo("CODIGO")).setValue(codigo.text());
    tab.fieldByName(campo("DESCRICAO")).setValue(dbedtDescricao->text());
}

// Runs when either part of the code is left, and does its lookup only once both are filled. It
// applies to insertions alone: in a change the code is checked on OK.
void TfrmAgenciasCad::codigoAgenciaExit(QWidget* proximo)
{
    if (!emInclusao() || proximo == bbtnCancela || bCadastroAuxiliar)
        return;
    const QString numero = TiraMask(dbedtCodAg->fieldText()).trimmed();
    if (!numero.isEmpty())
        dbedtCodAg->setFieldText(Strzero(numero, 4));
    const QString dv = edtDV->text().trimmed();
    if (numero.isEmpty() || dv.isEmpty())
        return;
    // Only 0000 with check character 0 is refused; 0000 with another character goes on.
    if (Strzero(numero, 4) == QStringLiteral("0000") && dv == QStringLiteral("0")) {
        MsgAviso(QStringLiteral("Código agência inválido!"), this);
        dbedtCodAg->setFocus();
        return;
    }
    // Only the chosen bank's branches: the same code in another bank is another branch.
    if (idBanco() < 1)
        return;
    QLineEdit codigo(Strzero(numero, 4) + dv);
    // If the branch exists, its stored code is shown again in the two edits. No warning is given
    // here, since the duplicate is refused on OK.
    if (ConsultaAgencias({&codigo}, {campo("CODIGO")}, false, 3, 3, nullptr, nullptr, FiltroAgenciasDoBanco(idBanco())))
        separaCodigo(codigo.text());
}

void TfrmAgenciasCad::cbEdtCidadeExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString digitado = TiraMask(cbEdtCidade->fieldText()).trimmed();
    vcl::Field& id = tab.fieldByName(campo("ID_CIDADE"));
    // The city is optional: leaving it empty clears the id and raises no message.
    if (digitado.isEmpty()) {
        lblCidade->clear();
        id.clear();
        return;
    }
    // "123" becomes "0000123", the full width of the stored code that the lookup compares.
    cbEdtCidade->setFieldText(Strzero(digitado, 7));
    QLineEdit nome, uf;
    if (ConsultaCidade({cbEdtCidade, &nome, &uf, &id}, {campo("CODIGO"), campo("NOME"), campo("UF"), campo("ID")},
                       false, 3, 2, nullptr, &CadastroAuxiliarCidade)) {
        mostraCidade(nome.text(), uf.text());
        return;
    }
    // An unknown city clears the code, the label and the id together, so that the record keeps no
    // city the form doesn't show.
    cbEdtCidade->setFieldText(QString());
    lblCidade->clear();
    id.clear();
}

void TfrmAgenciasCad::cbEdtCidadeButtonClick()
{
    QLineEdit nome, uf;
    if (ConsultaCidade({cbEdtCidade, &nome, &uf, tab.findField(campo("ID_CIDADE"))},
                       {campo("CODIGO"), campo("NOME"), campo("UF"), campo("ID")}, false, 1, 0, nullptr, nullptr))
        mostraCidade(nome.text(), uf.text());
}

// Tells whether the bank already has a branch with this code. ID_BANCO must be set before the
// call, and in a change the snapshot must hold the branch's own ID.
bool TfrmAgenciasCad::duplicada(const QString& codigo)
{
    vcl::Transaction tr(IBTransaction.database());
    vcl::Query q(tr, QStringLiteral("SELECT A.ID FROM GE_AGENCIAS A WHERE A.CODIGO = :COD_AG AND A.ID_BANCO = :ID_BANCO"));
    q.setParam(campo("COD_AG"), codigo);
    q.setParam(campo("ID_BANCO"), idBanco());
    q.open();
    const qint64 proprio = m_salvos.value(campo("ID")).toLongLong();
    // In an insertion any row found is a duplicate. In a change the branch finds itself: with own
    // id 7, row 7 is passed over and a row 9 counts.
    while (q.next())
        if (emInclusao() || q.asInt64(campo("ID")) != proprio)
            return true;
    return false;
}

// Validates the branch, sets the fields the edits don't write, and saves through the base form.
// Each refusal returns false before anything is stored. The order matters: the bank id must be
// settled before the duplicate test, which searches within that bank.
bool TfrmAgenciasCad::bbtnOkClick()
{
    // A bank typed and not yet checked (OK straight from the bank edit) is checked now.
    if (!bCadastroAuxiliar && cbEdtBnc->isEnabled() && idBanco() < 1)
        cbEdtBncExit(nullptr);

    const QString numero = TiraMask(dbedtCodAg->fieldText()).trimmed();
    const QString dv = edtDV->text().trimmed();
    // Missing bank and missing number are gathered first, so the user sees both in one message.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(cbEdtBnc->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Banco."), -1, cbEdtBnc);
    if (numero.isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Agência."), -1, dbedtCodAg);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // The number is padded before the join, so that the check character is always the fifth: "12"
    // and "X" give "0012X".
    const QString codigo = Strzero(numero, 4) + dv;
    if (codigo == QStringLiteral("00000")) {
        MsgAviso(QStringLiteral("Código agência inválido!"), this);
        dbedtCodAg->setFocus();
        return false;
    }
    if (bCadastroAuxiliar) {
        bool ok = false;
        const qint64 id = EditID_banco->text().trimmed().toLongLong(&ok);
        // An id that isn't a positive number is not copied to the field; the test below then
        // decides by what the field already holds.
        if (ok && id > 0)
            tab.fieldByName(campo("ID_BANCO")).setValue(id);
    }
    if (idBanco() < 1) {
        // A bank code that names no bank.
        TErrosBotaoOk semBanco = InicializaErroBotaoOk();
        SetaErroBotaoOk(semBanco, QStringLiteral("Banco."), -1, cbEdtBnc);
        ExibeErrosBotaoOk(semBanco, nullptr, this);
        return false;
    }
    if (duplicada(codigo)) {
        MsgAviso(QStringLiteral("Agência e Banco já cadastrados"), this);
        // In an insertion the typed values stay for correction. In a change the snapshot is put
        // back, so the form again shows the branch as it was stored.
        if (emInclusao()) {
            cbEdtBnc->setFocus();
        } else {
            restauraValores();
            edtDV->setFocus();
        }
        return false;
    }

    if (bCadastroAuxiliar) {
        // The caller may need the id at once: drawn here rather than by the database.
        vcl::Transaction tr(IBTransaction.database());
        // RDB$DATABASE has exactly one row, so the generator advances once. Generators stand
        // outside transactions: if the save then fails, the number is simply skipped.
        vcl::Query q(tr, QStringLiteral("SELECT GEN_ID(GEN_GE_AGENCIAS_ID,1) FROM RDB$DATABASE"));
        q.open();
        q.next();
        tab.fieldByName(campo("ID")).setValue(q.value(0).toLongLong());
        tr.commit();
    }
    tab.fieldByName(campo("CODIGO")).setValue(codigo);
    // Shows the padded number, so the edits match what is about to be stored.
    separaCodigo(codigo);
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    if (salvo && emInclusao() && !bCadastroAuxiliar) {
        // Continuous entry: the next branch starts from its bank.
        preparaRegistro();
    }
    return salvo;
}
