/*
 * Edits one transport voucher operator, identified by its code, on top of the base form that loads
 * and saves the record. Most controls are bound to tab, but the city code and the document number
 * are not: mostraRegistro fills them when a record is shown, and their exit handlers check them
 * and write ID_CIDADE and NUM_DOC. m_documento remembers which type and number were accepted, and
 * bbtnOkClick lets only that pair through. The document type drives the mask and label of the
 * number, and the means of transport decides whether the free text field is shown.
 */
#include "companies/UnitEmpresaValeTransporteCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEmpresaValeTransporteCad, "Cadastro de Empresa Vale Transporte", Empresas);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// Built on the first call and then shared by reference. The order matters: the constructor pairs
// the entries by position with the stored values "1" to "7", and mostraOutroMeio depends on "7"
// being the last one, "Outros".
const QStringList& MeiosTransporte()
{
    static const QStringList m{c("1 - Ônibus"),         c("2 - Metrô"),        c("3 - Trem"),
                               c("4 - Ônibus e Metrô"), c("5 - Metrô e Trem"), c("6 - Trem e Ônibus"),
                               c("7 - Outros")};
    return m;
}

QString TfrmEmpresaValeTransporteCad::SqlPadrao()
{
    return c("SELECT CODIGO, NOME, ENDERECO, COMPLEMENTO, BAIRRO, DISTRITO, SUB_DISTRITO, ID_CIDADE, CEP, TIPO_DOC, "
             "NUM_DOC, INSC_ESTADUAL, DDD, TELEFONE, MEIO_TRANSP, OUT_MEIOTRANSP, EMAIL, FAX FROM FP_VT_EMPRESAS ");
}

TfrmEmpresaValeTransporteCad::TfrmEmpresaValeTransporteCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(c("Cadastro de Empresa Vale Transporte"));
    // Created before DefineConsulta, which takes this edit as a target of the lookup.
    dbedtNome = DefineDescricao(c("NOME"), 40, c("Nome"), "dbedtNome");
    DefineCodigo(c("CODIGO"), 4, QString(), c("Código"));
    DefineConsulta(ConsultaEmpresaValeTransporte, dbedtNome, QStringLiteral("NOME"));
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    TMontador m(pnlCampos, campos(), &tab);
    dbedtEndereco = m.edit("dbedtEndereco", "ENDERECO", 35);
    dbedtComplemento = m.edit("dbedtComplemento", "COMPLEMENTO", 30);
    dbedtBairro = m.edit("dbedtBairro", "BAIRRO", 30);
    dbedtDistrito = m.edit("dbedtDistrito", "DISTRITO", 15);
    dbedtSubDistrito = m.edit("dbedtSubDistrito", "SUB_DISTRITO", 15);
    cbeCidade = Largura(m.codigo("cbeCidade", c("99\\-99999;0;_"), &edtCidade, "edtCidade"), 90);
    dbedtCEP = m.edit("dbedtCEP", "CEP", 9, c("99999\\-999;0;_"));
    // The stored values are "1" and "3", not list positions, and the rest of the form compares
    // against them.
    rxcmbTipoInscricao = m.combo("rxcmbTipoInscricao", "TIPO_DOC", {c("C.P.F."), c("C.N.P.J.")}, {c("1"), c("3")});
    lblNumeroInscricao = m.rotulo(c("C.N.P.J."), "lblNumeroInscricao");
    // Starts without a mask; aplicaTipo sets it once the document type is known.
    medtNumeroInscricao = m.mascara("medtNumeroInscricao", QString());
    dbedtInscEstadual = m.edit("dbedtInscEstadual", "INSC_ESTADUAL", 18);
    dbedtDDD = m.edit("dbedtDDD", "DDD", 2, c("99;0;_"));
    dbedtTelefone = m.telefone("dbedtTelefone", "TELEFONE");
    dbedtFax = m.telefone("dbedtFax", "FAX");
    dbedtEmail = Minusculas(m.edit("dbedtEmail", "EMAIL", 60, QString(), false));  // the one text kept in lower case
    dbcboMeioTransp = m.combo("dbcboMeioTransp", "MEIO_TRANSP", MeiosTransporte(),
                              {c("1"), c("2"), c("3"), c("4"), c("5"), c("6"), c("7")});
    lblOutroMeio = m.rotulo(c("Outro Meio Transporte"));
    dbedtOutroMeio = m.edit("dbedtOutroMeio", "OUT_MEIOTRANSP", 30);

    m.poe(c("Endereço"), dbedtEndereco);
    m.poe(c("Complemento"), dbedtComplemento);
    m.poe(c("Bairro"), dbedtBairro);
    auto* distritos = new QHBoxLayout;
    distritos->addWidget(dbedtDistrito);
    distritos->addWidget(m.rotulo(c("Sub-Distrito")));
    distritos->addWidget(dbedtSubDistrito);
    m.poe(c("Distrito"), distritos);
    auto* cidade = new QHBoxLayout;
    cidade->addWidget(cbeCidade);
    cidade->addWidget(edtCidade, 1);
    m.poe(c("Cód.Cidade"), cidade);
    m.poe(c("CEP"), dbedtCEP);
    auto* documento = new QHBoxLayout;
    documento->addWidget(rxcmbTipoInscricao);
    documento->addWidget(lblNumeroInscricao);
    documento->addWidget(medtNumeroInscricao, 1);
    m.poe(c("Tipo Doc."), documento);
    m.poe(c("Inscrição Estadual"), dbedtInscEstadual);
    auto* fones = new QHBoxLayout;
    fones->addWidget(dbedtDDD);
    fones->addWidget(dbedtTelefone);
    fones->addWidget(m.rotulo(c("Fax")));
    fones->addWidget(dbedtFax);
    m.poe(c("DDD / Telefone"), fones);
    m.poe(c("E-mail"), dbedtEmail);
    m.poe(c("Meio Transporte"), dbcboMeioTransp);
    m.poe(lblOutroMeio, dbedtOutroMeio);

    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(c("FP_VT_EMPRESAS"));
    DataSetProvider.setKeyFields(c("CODIGO"));

    connect(cbeCidade, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbeCidadeExit(p); });
    // The local edits only receive the name and state for the description, as in "NAME - UF". The
    // id goes directly to the record's ID_CIDADE.
    connect(cbeCidade, &vcl::ComboEdit::buttonClicked, this, [this] {
        QLineEdit nome, uf;
        if (ConsultaCidade({cbeCidade, &nome, &uf, tab.findField(c("ID_CIDADE"))},
                           {c("CODIGO"), c("NOME"), c("UF"), c("ID")}, false, 1, 0, nullptr, nullptr))
            edtCidade->setText(nome.text() + c(" - ") + uf.text());
    });
    // activated fires only when the user picks an entry, so loading a record does not run the
    // handler that empties the number.
    connect(rxcmbTipoInscricao, &QComboBox::activated, this, [this] { rxcmbTipoInscricaoChange(); });
    connect(rxcmbTipoInscricao, &vcl::DBComboBox::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela)
            aplicaTipo();
    });
    connect(medtNumeroInscricao, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { medtNumeroInscricaoExit(p); });
    connect(dbcboMeioTransp, &QComboBox::activated, this, [this] { dbcboMeioTranspChange(); });
    // A new operator starts with a C.N.P.J.
    tab.onNewRecord = [](vcl::RecordSet& rs) { rs.fieldByName(c("TIPO_DOC")).setValue(c("3")); };
    resize(620, 560);
}

void TfrmEmpresaValeTransporteCad::FormShow()
{
    // The base class goes first, so that mostraRegistro finds tab ready.
    TfrmPadraoCadCodigo::FormShow();
    mostraRegistro();
}

void TfrmEmpresaValeTransporteCad::CodigoCarregado() { mostraRegistro(); }

void TfrmEmpresaValeTransporteCad::mostraRegistro()
{
    // Emptied first, so that a record without a city, or one whose city is not found, does not
    // keep showing the previous one.
    cbeCidade->setFieldText(QString());
    edtCidade->clear();
    if (const vcl::Field* f = tab.findField(c("ID_CIDADE")); f && !f->isNull()) {
        // The record holds only the city's id, so this search goes from the id to the code, the
        // reverse of the one in cbeCidadeExit.
        QLineEdit id(f->asString()), nome, uf;
        if (ConsultaCidade({&id, cbeCidade, &nome, &uf}, {c("ID"), c("CODIGO"), c("NOME"), c("UF")}, false, 3, 3,
                           nullptr, nullptr))
            edtCidade->setText(nome.text() + c(" - ") + uf.text());
    }
    // The mask has to be in place before the number is put in, or the digits would be laid out
    // under the mask of the previous record.
    aplicaTipo();
    const QString numero = tab.fieldByName(c("NUM_DOC")).asString().trimmed();
    medtNumeroInscricao->setFieldText(numero);
    // What was accepted for the previous record must not count here. A stored number is taken as
    // already accepted, so an existing operator can be saved without typing it again; a new record
    // starts with nothing accepted.
    m_documento.Limpa();
    if (!registroNovo())
        m_documento.Aceita(tab.fieldByName(c("TIPO_DOC")).asString(), numero);
    mostraOutroMeio();
}

void TfrmEmpresaValeTransporteCad::aplicaTipo()
{
    // With no known type selected, the mask and label stay as they were.
    if (const TTipoDocumento* t = TipoDocumento(rxcmbTipoInscricao->value())) {
        medtNumeroInscricao->setEditMask(t->mascara);
        lblNumeroInscricao->setText(t->rotulo);
    }
}

void TfrmEmpresaValeTransporteCad::mostraOutroMeio()
{
    const bool outro = dbcboMeioTransp->value() == QLatin1String("7");
    lblOutroMeio->setVisible(outro);
    dbedtOutroMeio->setVisible(outro);
}

void TfrmEmpresaValeTransporteCad::rxcmbTipoInscricaoChange()
{
    // The number belongs to the old type, so it is emptied before the new mask is applied. The
    // field is cleared only while the record is being inserted or edited, as it cannot be written
    // in browse state.
    medtNumeroInscricao->setFieldText(QString());
    if (tab.state() != vcl::DataSetState::Browse)
        tab.fieldByName(c("NUM_DOC")).clear();
    aplicaTipo();
}

void TfrmEmpresaValeTransporteCad::dbcboMeioTranspChange()
{
    mostraOutroMeio();
    // With "Outros" the user goes straight on to the description. With another choice the method
    // continues and clears the text, so that a hidden field does not keep a description that no
    // longer applies.
    if (dbedtOutroMeio->isVisible()) {
        dbedtOutroMeio->setFocus();
        return;
    }
    if (tab.state() != vcl::DataSetState::Browse && !tab.fieldByName(c("OUT_MEIOTRANSP")).isNull())
        tab.fieldByName(c("OUT_MEIOTRANSP")).clear();
}

void TfrmEmpresaValeTransporteCad::cbeCidadeExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    // During inclusion a short code is padded to seven digits before the lookup, so "12345"
    // becomes "0012345". Otherwise it is searched as typed.
    QString digitado = TiraMask(cbeCidade->fieldText()).trimmed();
    if (!digitado.isEmpty() && emInclusao()) {
        digitado = Strzero(digitado, 7);
        cbeCidade->setFieldText(digitado);
    }
    vcl::Field& id = tab.fieldByName(c("ID_CIDADE"));
    QLineEdit nome, uf;
    // On success the lookup has already written ID_CIDADE through id. An empty or unknown code
    // falls to the lines below, which clear code, description and id together; bbtnOkClick then
    // finds the city missing.
    if (!digitado.isEmpty()
        && ConsultaCidade({cbeCidade, &nome, &uf, &id}, {c("CODIGO"), c("NOME"), c("UF"), c("ID")}, false, 1, 2,
                          nullptr, &CadastroAuxiliarCidade)) {
        edtCidade->setText(nome.text() + c(" - ") + uf.text());
        return;
    }
    cbeCidade->setFieldText(QString());
    edtCidade->clear();
    id.clear();
}

void TfrmEmpresaValeTransporteCad::medtNumeroInscricaoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    QString numero = ApenasNumerosStr(TiraMask(medtNumeroInscricao->fieldText()));
    const QString tipo = rxcmbTipoInscricao->value();
    // A C.P.F. needs at least 9 digits and the other type at least 12. Eight digits for a C.P.F.
    // are sent back here, while nine go on to SaidaDocumento. An empty number is allowed.
    const int minimo = tipo == QLatin1String("1") ? 9 : 12;
    if (!numero.isEmpty() && numero.size() < minimo) {
        MsgInformacao(c("Informe, no mínimo, %1 dígitos para o %2.").arg(minimo).arg(lblNumeroInscricao->text()), this);
        medtNumeroInscricao->setFocus();
        return;
    }
    if (!numero.isEmpty()) {
        if (!SaidaDocumento(tipo, numero, this)) {
            medtNumeroInscricao->setFocus();
            return;
        }
        // Recorded with its type, so the same digits under another type do not count as accepted.
        m_documento.Aceita(tipo, numero);
    }
    // An empty number is stored as null, not as an empty text.
    tab.fieldByName(c("NUM_DOC")).setValue(numero.isEmpty() ? QVariant() : QVariant(numero));
}

bool TfrmEmpresaValeTransporteCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The check of a new code runs only when there is one, so a missing code is reported once.
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Código."), -1, dbedtCodigo);
    else
        ChecaCodigoNovo(erros, c("Código."), -1, dbedtCodigo, c("CODIGO"), 4, true);
    if (dbedtNome->text().isEmpty())
        SetaErroBotaoOk(erros, c("Nome."), -1, dbedtNome);
    // The text alone is not enough: the id shows that the lookup found the city.
    if (TiraMask(cbeCidade->fieldText()).trimmed().isEmpty() || tab.fieldByName(c("ID_CIDADE")).isNull())
        SetaErroBotaoOk(erros, c("Cód.Cidade."), -1, cbeCidade);
    if (rxcmbTipoInscricao->currentIndex() < 0)
        SetaErroBotaoOk(erros, c("Tipo Doc."), -1, rxcmbTipoInscricao);
    else {
        // Reduced to digits in the same way as in the exit handler, so that the comparison with
        // the accepted number does not depend on the mask.
        const QString numero = ApenasNumerosStr(TiraMask(medtNumeroInscricao->fieldText()));
        // A number typed is one the user let through when leaving it.
        if (!numero.isEmpty() && !m_documento.Valido(rxcmbTipoInscricao->value(), numero))
            SetaErroBotaoOk(erros, lblNumeroInscricao->text(), -1, medtNumeroInscricao);
    }
    if (dbcboMeioTransp->currentIndex() < 0)
        SetaErroBotaoOk(erros, c("Meio Transporte"), -1, dbcboMeioTransp);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    const bool salvo = Grava();
    // After a save during inclusion the form stays ready for the next operator. The city and
    // document boxes are not bound to tab, so they are emptied by hand, and the accepted number is
    // forgotten with them. Mask, label and free text field are then set again from the combos'
    // current values.
    if (salvo && emInclusao()) {
        cbeCidade->setFieldText(QString());
        edtCidade->clear();
        medtNumeroInscricao->setFieldText(QString());
        m_documento.Limpa();
        aplicaTipo();
        mostraOutroMeio();
        dbedtCodigo->setFocus();
    }
    return salvo;
}
