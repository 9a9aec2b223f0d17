/*
 * Edits one row of GE_RESPONSAVEIS: the constructor builds the controls, binds them to tab and
 * wires the handlers that run as the user leaves a field. FormShow then fills what the binding
 * does not: the street types, the city, and the mask and label that follow the document type. The
 * exit handlers pad codes with zeros, look them up and write the outcome back to tab. The document
 * number takes a path of its own: m_documento is given each number that was let through, on load
 * or on leaving the field, and bbtnOkClick asks it before handing the save to the base class.
 */
#include "companies/UnitSocContRespCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

// Registered so that the quick-add hub can create it by name.
FOLHA_REGISTRA_CLASSE(TfrmSocContRespCad, "Cadastro de Sócios, Contadores e Responsáveis", Empresas);

namespace {
// The literals hold accented letters in UTF-8; fromUtf8 keeps them whole whatever the system's
// code page.
QString c(const char* texto) { return QString::fromUtf8(texto); }

// Every column bound to a control below has to be in this list, and so does id_municipio, which
// the city handlers read and write by name. The list form passes the same columns to SetCadastro,
// so a column added here is needed there too. There is no where clause: the key goes apart,
// through GetKeyParams.
const QString SqlResponsavel = c(
    "select codigo, nome, qualificacao, qualificacao_contador, tipo_doc, num_doc, rg, rg_estemis, crc, contato, "
    "endereco, numero, complemento, bairro, cep, id_municipio, ddd, telefone, ramal, fax, e_mail, aut_caged, socio, "
    "contador, responsavel, id_logradouro, data_nascimento from ge_responsaveis");

}  // namespace

// m_logradourosProvider is built on IBTransactionLograd, which works because the header declares
// the transaction first: members are initialised in the order of their declaration, not in the
// order written here. The street types begin on the form's own database until
// DefineBancoDadosAuxiliar says otherwise.
TfrmSocContRespCad::TfrmSocContRespCad(QWidget* parent)
    : TfrmPadraoCad(parent), IBTransactionLograd(IBTransaction.database()), m_logradourosProvider(IBTransactionLograd)
{
    setWindowTitle(c("Cadastro de Sócios, Contadores e Responsáveis"));
    setProperty("helpContext", 1004);

    auto* principal = new QFormLayout;
    layoutCampos()->addLayout(principal);
    // One builder per block (m, d and k), each with its own layout; the three share tab, so the
    // controls of all the blocks edit the same row.
    TMontador m(pnlCampos, principal, &tab);
    dbedtCodigo = Largura(m.chave("dbedtCodigo", "CODIGO", c("9999;0;_")), 70);
    dbedtNome = m.edit("dbedtNome", "NOME", 50);
    dbedtQualificacao = m.edit("dbedtQualificacao", "QUALIFICACAO", 50);
    dbedtQualificacaoContador = m.edit("dbedtQualificacaoContador", "QUALIFICACAO_CONTADOR", 50);
    dbchkSocio = m.caixa("dbchkSocio", "SOCIO", c("&Socio"));
    dbchkContador = m.caixa("dbchkContador", "CONTADOR", c("Conta&dor"));
    dbchkResponsavel = m.caixa("dbchkResponsavel", "RESPONSAVEL", c("&Responsável"));
    m.poe(c("Código"), dbedtCodigo);
    m.poe(c("Nome"), dbedtNome);
    m.poe(c("Qualificação Sócio/Responsável"), dbedtQualificacao);
    m.poe(c("Qualificação Contador"), dbedtQualificacaoContador);
    auto* papeis = new QHBoxLayout;
    papeis->addWidget(dbchkSocio);
    papeis->addWidget(dbchkContador);
    papeis->addWidget(dbchkResponsavel);
    papeis->addStretch();
    principal->addRow(papeis);

    auto* grpDocumentos = new QGroupBox(c("Docu&mentos"), pnlCampos);
    TMontador d(grpDocumentos, new QFormLayout(grpDocumentos), &tab);
    // The two lists run in step: the label at a position belongs to the value at the same
    // position. Both come from TiposDocumento, so the combo offers the types whose label and mask
    // aplicaTipoDoc later looks up.
    QStringList rotulos, valores;
    for (const TTipoDocumento& t : TiposDocumento()) {
        rotulos << t.rotulo;
        valores << t.valor;
    }
    dbcboTipoDoc = d.combo("dbcboTipoDoc", "TIPO_DOC", rotulos, valores);
    // Only a starting text, and the number edit below gets no mask here: aplicaTipoDoc sets both
    // once the type is known.
    lblNumDoc = d.rotulo(c("C.P.F."));
    dbedtNumDoc = d.edit("dbedtNumDoc", "NUM_DOC", 0);
    dbedtRG = d.edit("dbedtRG", "RG", 20);
    dbcboEstadoEmissor = d.combo("dbcboEstadoEmissor", "RG_ESTEMIS",
                                 {c("AC"), c("AL"), c("AP"), c("AM"), c("BA"), c("CE"), c("DF"), c("ES"), c("GO"),
                                  c("MA"), c("MT"), c("MS"), c("MG"), c("PA"), c("PB"), c("PR"), c("PE"), c("PI"),
                                  c("RJ"), c("RN"), c("RS"), c("RO"), c("RR"), c("SC"), c("SP"), c("SE"), c("TO")},
                                 {});
    dbedtCRC = d.edit("dbedtCRC", "CRC", 20);
    d.poe(c("Tipo Doc."), dbcboTipoDoc);
    d.poe(lblNumDoc, dbedtNumDoc);
    d.poe(c("R.G."), dbedtRG);
    d.poe(c("Estado emissor"), dbcboEstadoEmissor);
    d.poe(c("C.R.C."), dbedtCRC);
    layoutCampos()->addWidget(grpDocumentos);

    auto* grpComplementares = new QGroupBox(c("D&ados complementares"), pnlCampos);
    TMontador k(grpComplementares, new QFormLayout(grpComplementares), &tab);
    dbedtContato = k.edit("dbedtContato", "CONTATO", 50);
    // m_logradouros is still closed at this point; abreLogradouros opens it when the form is
    // shown.
    dbcboLogradouro = k.lista("dbcboLogradouro", "ID_LOGRADOURO", &m_logradouros);
    dbedtEndereco = k.edit("dbedtEndereco", "ENDERECO", 50);
    dbedtNumero = k.edit("dbedtNumero", "NUMERO", 0, c("99999;0;_"));
    dbedtComplemento = k.edit("dbedtComplemento", "COMPLEMENTO", 50);
    dbedtBairro = k.edit("dbedtBairro", "BAIRRO", 50);
    dbedtCEP = k.edit("dbedtCEP", "CEP", 0, c("99999\\-999;0;_"));
    // No column is named for this edit: the user sees the city's code, while the row keeps
    // ID_MUNICIPIO. preencheCidade goes from the id to the code, and the exit and button handlers
    // go from the code to the id.
    cbEdtCidade = Largura(k.codigo("cbEdtCidade", c("99\\-99999;0;_")), 90);
    lblCidade = k.rotulo(QString(), "lblCidade");
    dbedtDDD = k.edit("dbedtDDD", "DDD", 0, c("99;0;_"));
    dbedtTelefone = k.telefone("dbedtTelefone", "TELEFONE");
    dbedtRamal = k.edit("dbedtRamal", "RAMAL", 7);
    dbedtFax = k.telefone("dbedtFax", "FAX");
    dbedtEmail = Minusculas(k.edit("dbedtEmail", "E_MAIL", 50, QString(), false));  // the one text kept in lower case
    dbedtAutCaged = k.edit("dbedtAutCaged", "AUT_CAGED", 7);
    dbdtNascimento = k.data("dbdtNascimento", "DATA_NASCIMENTO");
    k.poe(c("Contato"), dbedtContato);
    k.poe(c("Tipo Logradouro"), dbcboLogradouro);
    k.poe(c("Endereço"), dbedtEndereco);
    k.poe(c("Número"), dbedtNumero);
    k.poe(c("Complemento"), dbedtComplemento);
    k.poe(c("Bairro"), dbedtBairro);
    k.poe(c("CEP"), dbedtCEP);
    auto* linhaCidade = new QHBoxLayout;
    linhaCidade->addWidget(cbEdtCidade);
    linhaCidade->addWidget(lblCidade, 1);
    k.poe(c("Cidade"), linhaCidade);
    k.poe(c("DDD"), dbedtDDD);
    k.poe(c("Telefone"), dbedtTelefone);
    k.poe(c("Ramal"), dbedtRamal);
    k.poe(c("Fax"), dbedtFax);
    k.poe(c("E-mail"), dbedtEmail);
    k.poe(c("Aut. CAGED"), dbedtAutCaged);
    k.poe(c("Data Nascimento"), dbdtNascimento);
    layoutCampos()->addWidget(grpComplementares);

    // The exit handlers receive the widget that gets the focus next, which lets them stand aside
    // when the user is on the way to Cancel.
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodigoExit(p); });
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] { dbedtCodigoButtonClick(); });
    connect(cbEdtCidade, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbEdtCidadeExit(p); });
    connect(cbEdtCidade, &vcl::ComboEdit::buttonClicked, this, [this] { cbEdtCidadeButtonClick(); });
    // activated is emitted for a choice made by the user, not when the program sets the index, so
    // loading a person does not clear the stored number. Leaving the combo runs aplicaTipoDoc
    // alone, which refreshes mask and label and keeps the number.
    connect(dbcboTipoDoc, qOverload<int>(&QComboBox::activated), this, [this] { dbcboTipoDocChange(); });
    connect(dbcboTipoDoc, &vcl::DBComboBox::onExit, this, [this](QWidget*) { aplicaTipoDoc(); });
    connect(dbedtNumDoc, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtNumDocExit(p); });
    connect(dbedtNumero, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtNumeroExit(p); });

    // Opened alone by the host: a new person.
    Datalink.SetSQL(SqlResponsavel);
    Datalink.GetKeyParams() = QStringList{c("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(c("GE_RESPONSAVEIS"));
    DataSetProvider.setKeyFields(c("CODIGO"));
    m_logradourosProvider.setSelectSql(c("select ID, DESCRICAO from GE_LOGRADOURO order by descricao"));
    bFechaAposIncluir = true;
    resize(560, 760);
}

// Moves only the street types to the given database. It has to come before FormShow, which opens
// the list; a later call would leave the list as already read.
void TfrmSocContRespCad::DefineBancoDadosAuxiliar(vcl::Database& banco)
{
    IBTransactionLograd.setDatabase(banco);
}

// A database error ends in a message, and the form goes on opening without the street types, so
// the person's other fields can still be edited. Other exceptions pass through to the caller.
void TfrmSocContRespCad::abreLogradouros()
{
    try {
        m_logradourosProvider.open(m_logradouros);
    } catch (const vcl::DatabaseError&) {
        MsgErro(c("Erro na abertura do arquivo de tipo de logradouro !"), this);
    }
}

// The roles get an explicit 'N' instead of staying null, so a box that is never touched still
// stores a definite answer. The report of the list form picks people by 'S' in these columns.
void TfrmSocContRespCad::tabAfterInsert()
{
    // A new person holds no role until one is ticked.
    for (const char* papel : {"SOCIO", "CONTADOR", "RESPONSAVEL"})
        tab.fieldByName(c(papel)).setValue(c("N"));
}

// The steps after the base class read the current row: the city from its id, then the mask and
// label from its document type, then the stored number as already accepted. dbedtCodigoExit
// repeats them when it switches to an existing person, so a step added here for the loaded row
// probably belongs there too.
void TfrmSocContRespCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    abreLogradouros();
    preencheCidade();
    // The code is the key of the row, so it can be typed only while a person is being added.
    dbedtCodigo->setEnabled(emInclusao());
    aplicaTipoDoc();
    aceitaGuardado();
    // A disabled edit cannot take the focus, so an existing person starts at the name. So does a
    // new one when bCadastroAuxiliar is set.
    if (emInclusao() && !bCadastroAuxiliar)
        dbedtCodigo->setFocus();
    else
        dbedtNome->setFocus();
}

// Both controls are emptied first, so that a person without a city does not show the city of the
// one loaded before.
void TfrmSocContRespCad::preencheCidade()
{
    cbEdtCidade->setFieldText(QString());
    lblCidade->clear();
    const vcl::Field* f = tab.findField(c("ID_MUNICIPIO"));
    if (!f || f->isNull())
        return;
    // These edits are never shown; they are slots for the lookup. Controls and column names pair
    // up by position: id with ID, cbEdtCidade with CODIGO, nome with NOME, uf with UF. Here the id
    // leads the list, while in cbEdtCidadeExit the typed code does.
    QLineEdit id(f->asString()), nome, uf;
    if (ConsultaCidade({&id, cbEdtCidade, &nome, &uf}, {c("ID"), c("CODIGO"), c("NOME"), c("UF")}, false, 3, 3,
                       nullptr, nullptr))
        lblCidade->setText(nome.text() + c(" - ") + uf.text());
}

// Empty when no type is chosen or the value is not a known one; bbtnOkClick reads the empty label
// as a missing document type.
QString TfrmSocContRespCad::rotuloDocumento() const
{
    const TTipoDocumento* tipo = TipoDocumento(dbcboTipoDoc->value());
    return tipo ? tipo->rotulo : QString();
}

// Fits the number's mask, its label and the date of birth to the chosen type. With an unknown or
// blank type it changes nothing, so the settings of the previous type remain.
void TfrmSocContRespCad::aplicaTipoDoc()
{
    const TTipoDocumento* tipo = TipoDocumento(dbcboTipoDoc->value());
    if (!tipo)
        return;
    dbedtNumDoc->setEditMask(tipo->mascara);
    lblNumDoc->setText(tipo->rotulo);
    // Type "1" is the CPF, the one type that goes with a date of birth. For another type the date
    // is cleared and its edit disabled; in Browse the row is not being changed, so the stored date
    // is left there.
    const bool cpf = tipo->valor == c("1");
    if (!cpf && tab.state() != vcl::DataSetState::Browse && !tab.fieldByName(c("DATA_NASCIMENTO")).isNull())
        tab.fieldByName(c("DATA_NASCIMENTO")).clear();
    dbdtNascimento->setEnabled(cpf);
}

// Gives m_documento the number the row came with, so that OK measures it against what was already
// stored. A new record has no such number and is skipped. Type and number go together, since the
// same digits under another type are another document.
void TfrmSocContRespCad::aceitaGuardado()
{
    if (tab.isActive() && !registroNovo())
        m_documento.Aceita(tab.fieldByName(c("TIPO_DOC")).asString(), tab.fieldByName(c("NUM_DOC")).asString());
}

// The number is cleared before the new mask is set, so the mask of the new type does not meet
// digits typed for the former one.
void TfrmSocContRespCad::dbcboTipoDocChange()
{
    if (tab.state() != vcl::DataSetState::Browse)
        tab.fieldByName(c("NUM_DOC")).clear();
    aplicaTipoDoc();
}

// Pads the typed code, refuses zero and, for a new record, looks the code up. Nothing happens in
// Browse or on the way to Cancel, so giving up is not held back by a message.
void TfrmSocContRespCad::dbedtCodigoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    // Mask characters and blanks go first, then the code is padded to four digits: "12" becomes
    // "0012". "0" and "00" both become "0000", which the test below refuses.
    const QString digitado = TiraMask(dbedtCodigo->fieldText()).remove(u' ');
    if (emInclusao() && !digitado.isEmpty())
        tab.fieldByName(c("CODIGO")).setText(Strzero(digitado, 4));
    if (!digitado.isEmpty() && Strzero(digitado, 4) == c("0000")) {
        MsgAviso(c("Código inválido!"), this);
        dbedtCodigo->setFocus();
        return;
    }
    if (!emInclusao())
        return;
    // An existing person typed into a new record turns the form into the edit of that person.
    if (!digitado.isEmpty()
        && ConsultaSocContResp({dbedtCodigo}, {c("CODIGO")}, false, 3, 2, &Datalink, nullptr)
        && tab.state() == vcl::DataSetState::Edit) {
        // The form was set up for a new person, so the steps FormShow takes for a stored one are
        // made up for here: the key is locked, and the city, the mask and the accepted number
        // follow the loaded row.
        dbedtCodigo->setEnabled(false);
        preencheCidade();
        aplicaTipoDoc();
        aceitaGuardado();
        dbedtNome->setFocus();
        return;
    }
    // The edit is read again instead of using digitado, because the lookup was handed this edit
    // and can have changed it.
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        RecusaCodigo(dbedtCodigo, QString(), this);
}

// No Datalink is passed, so choosing a person here only deals with the code; turning the form into
// that person's edit is left to dbedtCodigoExit.
void TfrmSocContRespCad::dbedtCodigoButtonClick()
{
    if (!ConsultaSocContResp({dbedtCodigo}, {c("CODIGO")}, true, 1, 0, nullptr, nullptr))
        dbedtCodigo->setFocus();
}

// Keeps the shown code, the shown name and ID_MUNICIPIO in agreement: a city that is found fills
// all of them, and a blank or unknown code empties all of them. Without the last step the row
// would keep the id of the former city under a blank edit.
void TfrmSocContRespCad::cbEdtCidadeExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString digitado = TiraMask(cbEdtCidade->fieldText()).trimmed();
    vcl::Field& id = tab.fieldByName(c("ID_MUNICIPIO"));
    // City codes have seven digits, as in the edit's mask: "12345" is looked up as "0012345".
    if (!digitado.isEmpty())
        cbEdtCidade->setFieldText(Strzero(digitado, 7));
    QLineEdit nome, uf;
    // The field id stands in the list beside the edits, so the lookup writes ID_MUNICIPIO straight
    // into the row. This is the one call that also hands over CadastroAuxiliarCidade.
    if (!digitado.isEmpty()
        && ConsultaCidade({cbEdtCidade, &nome, &uf, &id}, {c("CODIGO"), c("NOME"), c("UF"), c("ID")}, false, 1, 2,
                          nullptr, &CadastroAuxiliarCidade)) {
        lblCidade->setText(nome.text() + c(" - ") + uf.text());
        return;
    }
    cbEdtCidade->setFieldText(QString());
    lblCidade->clear();
    id.clear();
}

// Unlike the exit handler, a false result clears nothing here: the label keeps its text.
void TfrmSocContRespCad::cbEdtCidadeButtonClick()
{
    QLineEdit nome, uf;
    if (ConsultaCidade({cbEdtCidade, &nome, &uf, tab.findField(c("ID_MUNICIPIO"))},
                       {c("CODIGO"), c("NOME"), c("UF"), c("ID")}, false, 1, 0, nullptr, nullptr))
        lblCidade->setText(nome.text() + c(" - ") + uf.text());
}

// Checks the number by its type and either sends the user back to it or stores it without its
// mask. A blank number is passed over here and left to the check in bbtnOkClick.
void TfrmSocContRespCad::dbedtNumDocExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    QString numero = TiraMask(dbedtNumDoc->fieldText()).trimmed();
    if (numero.isEmpty())
        return;
    const QString tipo = dbcboTipoDoc->value();
    QString provavel;
    // Answers true when the user wants to correct the number. provavel is captured by reference,
    // so the text shows what the calculation just before the call put there; && in the conditions
    // below keeps that order.
    auto pergunta = [&](const QString& primeira) {
        return MessageBox(primeira + c("\rProvável: ") + provavel + c("\rDeseja corrigir ?"), ApplicationTitle(),
                          TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               == mbYes;
    };
    // Type "2" is the CEI, and a blank type is treated the same way. The number is cut or padded
    // to 12 digits ("123456789" becomes "000123456789") and written to the row before the check,
    // so the padded form is what the user comes back to.
    if (tipo == c("2") || tipo.isEmpty()) {
        numero = Strzero(numero.left(12), 12);
        tab.fieldByName(c("NUM_DOC")).setValue(numero);
        if (!CalculaCEI(numero, provavel) && pergunta(c("Número do C.E.I. inválido !"))) {
            dbedtNumDoc->setFocus();
            return;
        }
    } else {
        // Too few digits are refused outright, without the question: a number this short is not
        // offered a probable correction. The same goes for type "3", the CNPJ, below.
        if (tipo == c("1") && numero.size() < 9) {
            MsgInformacao(c("A quantidade de dígitos do CPF deve ser superior a 9"), this);
            dbedtNumDoc->setFocus();
            return;
        }
        if (tipo == c("3") && numero.size() < 12) {
            MsgInformacao(c("A quantidade de dígitos do CNPJ deve ser superior a 12"), this);
            dbedtNumDoc->setFocus();
            return;
        }
        if (!CalculaCnpjCpf(numero, provavel) && pergunta(c("Número do documento inválido !"))) {
            dbedtNumDoc->setFocus();
            return;
        }
    }
    // Reached when the check passed or the user chose to keep the number as it is. Remembering the
    // pair lets bbtnOkClick take a number the user has insisted on.
    m_documento.Aceita(tipo, numero);
    tab.fieldByName(c("NUM_DOC")).setValue(numero);
}

void TfrmSocContRespCad::dbedtNumeroExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    // A blank number is left blank and not turned into zeros; only a typed one goes through
    // Str0Mask.
    if (!TiraMask(dbedtNumero->fieldText()).trimmed().isEmpty())
        tab.fieldByName(c("NUMERO")).setValue(Str0Mask(dbedtNumero, true));
}

// Gathers all the errors, each with the control it belongs to, and shows them together; false
// means nothing was saved. The base class is called only when the list is empty.
bool TfrmSocContRespCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Código."), -1, dbedtCodigo);
    else
        ChecaCodigoNovo(erros, c("Código."), -1, dbedtCodigo, c("CODIGO"), 4, true);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, c("Nome."), -1, dbedtNome);
    // The number is judged only under a known type. Without one, the missing type alone is
    // reported, as there is no rule to hold the number against.
    const QString rotulo = rotuloDocumento();
    if (rotulo.isEmpty())
        SetaErroBotaoOk(erros, c("Tipo de documento."), -1, dbcboTipoDoc);
    else if (!m_documento.Valido(dbcboTipoDoc->value(), TiraMask(dbedtNumDoc->fieldText()).trimmed()))
        SetaErroBotaoOk(erros, rotulo, -1, dbedtNumDoc);
    // A blank date of birth is accepted, and a disabled edit is not checked, since aplicaTipoDoc
    // disables it for the types that have no such date.
    if (dbdtNascimento->isEnabled() && !dbdtNascimento->isEmptyDate() && !dbdtNascimento->isValidDate())
        SetaErroBotaoOk(erros, c("Data nascimento."), -1, dbdtNascimento);
    if (CepIncompleto(dbedtCEP))
        SetaErroBotaoOk(erros, QStringLiteral("CEP (8 dígitos)."), -1, dbedtCEP);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    return TfrmPadraoCad::bbtnOkClick();
}
