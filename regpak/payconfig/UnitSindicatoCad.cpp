/*
 * Edits the unions of one kind, fixed when the form is created. A union is found by code and kind
 * together, so the kind goes into each lookup, into its filter and into each new record, though no
 * control shows it. The city is stored as an id, while its code and name sit in controls outside
 * the dataset that are refilled on loading and resolved again when the code is left. The document
 * number is checked on leaving its field, but the user may keep a number that fails the check.
 */
#include "payconfig/UnitSindicatoCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Only a literal of the program becomes a lookup's filter.
TTextoSQL filtroTipo(const QString& tipo) { return tipo == QLatin1String("E") ? TTextoSQL("tipo='E'") : TTextoSQL("tipo='F'"); }
}  // namespace

// Of the city only the id is read here; PreencheCidade finds its code and name.
QString TfrmSindicatoCad::SqlPadrao()
{
    return s("select id id_sindicatos, codigo, nome, tipo, endereco, numero, complemento, bairro, id_munic, cep, ddd, "
             "telefone, num_doc, cod_entidade from fp_sindicatos");
}

TfrmSindicatoCad::TfrmSindicatoCad(const QString& tipo, QWidget* parent) : TfrmPadraoCadCodigo(parent), m_tipo(tipo)
{
    DefineCodigo(s("CODIGO"), 3, QString(), s("Código"));
    dbedtCodigo->setFixedWidth(60);
    regra.exigeCodigo = true;
    regra.recusaZero = true;
    // The kind completes the code as key, in the same order as the codigo and tipo parameters set
    // below.
    regra.outrasChaves = {tipo};

    TMontador m(pnlCampos, registro(), &tab);
    auto edit = [&m](const char* nome, const char* campo, int tamanho, const char* mascara = nullptr) {
        return m.edit(nome, campo, tamanho, mascara ? s(mascara) : QString());
    };
    // For number fields kept as text: the pattern accepts digits or nothing. The validator belongs
    // to the edit and is destroyed with it.
    auto digitos = [](vcl::DBEdit* e, int largura) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        e->setFixedWidth(largura);
    };
    dbedtNome = edit("dbedtNome", "NOME", 80);
    registro()->addRow(s("Nome"), dbedtNome);
    edicaoDescricao = dbedtNome;
    dbedtEndereco = edit("dbedtEndereco", "ENDERECO", 50);
    registro()->addRow(s("Endereço "), dbedtEndereco);
    auto* linhaNumero = new QHBoxLayout;
    dbedtNumero = edit("dbedtNumero", "NUMERO", 6);
    digitos(dbedtNumero, 70);
    dbedtComplemento = edit("dbedtComplemento", "COMPLEMENTO", 20);
    linhaNumero->addWidget(dbedtNumero);
    linhaNumero->addWidget(new QLabel(s("Complemento "), pnlCampos));
    linhaNumero->addWidget(dbedtComplemento, 1);
    registro()->addRow(s("Número "), linhaNumero);
    dbedtBairro = edit("dbedtBairro", "BAIRRO", 30);
    registro()->addRow(s("Bairro "), dbedtBairro);
    dbedtCEP = edit("dbedtCEP", "CEP", 0, "99999\\-999;0;_");
    dbedtCEP->setFixedWidth(90);
    registro()->addRow(s("CEP "), dbedtCEP);

    // Not bound to a field: the record keeps ID_MUNIC, and this edit shows the seven-digit code
    // that belongs to it.
    cbeCodigoCidade = Largura(m.codigo("cbeCodigoCidade", s("99\\-99999;0;_")), 100);
    edtCidade = m.rotulo(QString(), "edtCidade");
    auto* linhaCidade = new QHBoxLayout;
    linhaCidade->addWidget(cbeCodigoCidade);
    linhaCidade->addWidget(edtCidade, 1);
    registro()->addRow(s("Cód. Cidade "), linhaCidade);

    dbedtNumDoc = edit("dbedtNumDoc", "NUM_DOC", 0, "99\\.999\\.999\\/9999\\-99;0;_");
    dbedtNumDoc->setFixedWidth(150);
    registro()->addRow(s("C.N.P.J. "), dbedtNumDoc);
    dbedtCodEntidade = edit("dbedtCodEntidade", "COD_ENTIDADE", 12);
    dbedtCodEntidade->setFixedWidth(130);
    registro()->addRow(s("Código Entidade Sindical"), dbedtCodEntidade);
    auto* linhaFone = new QHBoxLayout;
    dbedtDDD = edit("dbedtDDD", "DDD", 0, "99;0;_");
    digitos(dbedtDDD, 45);
    dbedtTelefone = m.telefone("dbedtTelefone", "TELEFONE");
    linhaFone->addWidget(dbedtDDD);
    linhaFone->addWidget(new QLabel(s("Telefone "), pnlCampos));
    linhaFone->addWidget(dbedtTelefone);
    linhaFone->addStretch();
    registro()->addRow(s("DDD "), linhaFone);

    connect(cbeCodigoCidade, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { cbeCodigoCidadeExit(p); }));
    connect(cbeCodigoCidade, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { cbeCodigoCidadeButtonClick(); }));
    connect(dbedtNumDoc, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtNumDocExit(p); }));

    // Opened alone by the host: a new union of the form's kind.
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("codigo"), s("tipo")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_SINDICATOS"));
    DataSetProvider.setKeyFields(s("ID_SINDICATOS"));
}

// The kind has no control on the form, so the user could not supply it.
void TfrmSindicatoCad::tabAfterInsert()
{
    tab.fieldByName(s("TIPO")).setValue(m_tipo);
}

// The city is read from the current record, so the base method has to run first.
void TfrmSindicatoCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    PreencheCidade();
}

// Looks for the typed code among the unions of this kind and returns whether it exists. When it
// does not, the record is prepared as a new one.
bool TfrmSindicatoCad::ConsultaPropria()
{
    // The lookup takes its keys from controls. This edit is never shown; it just carries the kind
    // as the second key.
    QLineEdit tipo(m_tipo);
    const bool existe = ConsultaSindicatos({dbedtCodigo, &tipo}, {s("CODIGO"), s("TIPO")}, false, 3, pvVerifica,
                                           &Datalink, nullptr, filtroTipo(m_tipo));
    if (!existe)
        CodigoNovo();
    return existe;
}

// Lets the user pick a union of this kind. The form's own Datalink is handed over during an
// insertion; in other states the lookup receives none.
bool TfrmSindicatoCad::ConsultaEscolha()
{
    QLineEdit tipo(m_tipo);
    const bool escolhido = ConsultaSindicatos({dbedtCodigo, &tipo}, {s("CODIGO"), s("TIPO")}, true, 1, pvConsulta,
                                              emInclusao() ? &Datalink : nullptr, nullptr, filtroTipo(m_tipo));
    // An existing union is now being edited, so its code is locked and the city is refreshed.
    if (escolhido && tab.state() == vcl::DataSetState::Edit) {
        dbedtCodigo->setEnabled(false);
        CodigoCarregado();
    }
    return escolhido;
}

// Sets the kind on a record being inserted; one that was loaded keeps the kind it has.
void TfrmSindicatoCad::CodigoNovo()
{
    if (emInclusao())
        tab.fieldByName(s("TIPO")).setValue(m_tipo);
}

// The city controls do not follow the dataset and would still show the previous union's city.
void TfrmSindicatoCad::CodigoCarregado()
{
    PreencheCidade();
    dbedtNome->setFocus();
}

// Empties the controls and leaves ID_MUNIC alone. PreencheCidade relies on this, since it reads
// the id right after; callers that drop the city clear the field themselves.
void TfrmSindicatoCad::LimpaCidade()
{
    cbeCodigoCidade->setFieldText(QString());
    edtCidade->clear();
}

void TfrmSindicatoCad::PreencheCidade()
{
    // Cleared before the tests below, so a union without a city does not show that of the one
    // before.
    LimpaCidade();
    const vcl::Field* f = tab.isActive() ? tab.findField(s("ID_MUNIC")) : nullptr;
    if (!f || f->isNull())
        return;
    // The temporary edits carry the id into the lookup and bring name and state back; the code
    // goes straight to the visible edit.
    QLineEdit id(f->asString()), nome, uf;
    if (ConsultaCidade({&id, cbeCodigoCidade, &nome, &uf}, {s("ID"), s("CODIGO"), s("NOME"), s("UF")}, false, 3,
                       pvPreenche, nullptr, nullptr))
        edtCidade->setText(nome.text() + s(" - ") + uf.text());
}

// Resolves the typed city code into ID_MUNIC. An empty or unknown code leaves the record without a
// city.
void TfrmSindicatoCad::cbeCodigoCidadeExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive || proximo == bbtnCancela)
        return;
    const QString digitado = TiraMask(cbeCodigoCidade->fieldText()).trimmed();
    vcl::Field& id = tab.fieldByName(s("ID_MUNIC"));
    if (digitado.isEmpty()) {
        LimpaCidade();
        // Skipped when the field is already null, so passing through an empty edit does not change
        // the record.
        if (!id.isNull())
            id.clear();
        return;
    }
    // Filled with zeros to the mask's seven digits before the lookup compares it, so "12345"
    // becomes "0012345".
    cbeCodigoCidade->setFieldText(Strzero(digitado, 7));
    QLineEdit nome, uf;
    // The id field stands among the controls, so a match writes ID_MUNIC directly. The auxiliary
    // city form is offered here, for a typed code, and not by the button.
    if (ConsultaCidade({cbeCodigoCidade, &nome, &uf, &id}, {s("CODIGO"), s("NOME"), s("UF"), s("ID")}, false, 1,
                       pvVerifica, nullptr, &CadastroAuxiliarCidade)) {
        edtCidade->setText(nome.text() + s(" - ") + uf.text());
        return;
    }
    // Both are needed: with the id left in place, the record would keep the old city while the
    // form shows none.
    LimpaCidade();
    id.clear();
}

void TfrmSindicatoCad::cbeCodigoCidadeButtonClick()
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive)
        return;
    QLineEdit nome, uf;
    // Without a choice, neither the name nor the focus is changed here. After one, the focus moves
    // on to the next field, the C.N.P.J.
    if (ConsultaCidade({cbeCodigoCidade, &nome, &uf, &tab.fieldByName(s("ID_MUNIC"))},
                       {s("CODIGO"), s("NOME"), s("UF"), s("ID")}, false, 1, pvConsulta, nullptr, nullptr)) {
        edtCidade->setText(nome.text() + s(" - ") + uf.text());
        dbedtNumDoc->setFocus();
    }
}

void TfrmSindicatoCad::dbedtNumDocExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || tab.state() == vcl::DataSetState::Inactive || proximo == bbtnCancela)
        return;
    // A partly filled mask leaves blanks among the digits; they are removed so that the length
    // counts digits alone.
    const QString numero = TiraMask(dbedtNumDoc->fieldText()).remove(QLatin1Char(' '));
    // The number is optional, so an empty one raises no message.
    if (numero.isEmpty())
        return;
    // A CNPJ has 14 digits, the last two being check digits calculated from the first 12. With 11
    // there is nothing to calculate from; 12 or 13 go on to the check below.
    if (numero.size() < 12) {
        MsgInformacao(s("Informe no mínimo 12 digitos para o CNPJ."), this);
        dbedtNumDoc->setFocus();
        return;
    }
    // A number the check digits refuse may still be kept: the user decides.
    QString provavel;
    // The question appears when the check fails, together with the probable number filled in by
    // the calculation. "Yes" returns to the field; any other answer leaves the number as typed.
    if (!CalculaCnpjCpf(numero, provavel)
        && MessageBox(s("Número do documento inválido !\r") + LinhaProvavel(numero, provavel) + s("\rDeseja corrigir ?"),
                      ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
               == mbYes)
        dbedtNumDoc->setFocus();
}

// The name is the one field demanded here; the code is covered by the rules set in the
// constructor.
void TfrmSindicatoCad::ChecaCampos(TErrosBotaoOk& erros)
{
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Nome."), paginaRegistro, dbedtNome);
}
