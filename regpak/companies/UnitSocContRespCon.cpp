/*
 * Lists the rows of GE_RESPONSAVEIS, opens the edit form on them and prints a report chosen by
 * code range, role and order. The constructor hands the base class the statements, the grid
 * columns and the search settings, and CriaCadastro and PreparaCadastro supply the edit form. For
 * the report, both code edits are padded on leaving and once more on OK, after which
 * bbtnOkRelClick checks the choices and puts the statement together.
 */
#include "companies/UnitSocContRespCon.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitSocContRespCad.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSocContRespCon, "Cadastro de Sócios, Contadores e Responsáveis", Empresas);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmSocContRespCon::TfrmSocContRespCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(c("Cadastro de Sócios, Contadores e Responsáveis"));
    setProperty("helpContext", 1004);
    // The grid reads only these few columns; the full row is read by the statement given to
    // SetCadastro.
    Datalink.SetSQL(c("SELECT ID, CODIGO, NOME, QUALIFICACAO FROM GE_RESPONSAVEIS"));
    Datalink.SetOrdem(c("CODIGO"));
    // The columns match SqlResponsavel in the edit form, whose controls are bound to them by name,
    // so the two lists have to change together.
    SetCadastro(c("select codigo, nome, qualificacao, qualificacao_contador, tipo_doc, num_doc, rg, rg_estemis, crc, "
                  "contato, endereco, numero, complemento, bairro, cep, id_municipio, ddd, telefone, ramal, fax, "
                  "e_mail, aut_caged, socio, contador, responsavel, id_logradouro, data_nascimento "
                  "from ge_responsaveis"),
                {c("codigo")});
    DataSetProvider.setUpdateTable(c("GE_RESPONSAVEIS"));

    DefineColunasGrade({{c("CODIGO"), c("Código"), Qt::AlignCenter},
                        {c("NOME"), c("Nome")},
                        {c("QUALIFICACAO"), c("Qualificação")}});

    rbtnCodigo->setText(c("&Código"));
    rbtnDesc->setText(c("No&me"));
    // Codes are kept as four digits with leading zeros, as the edit form writes them, so the
    // search pads what is typed in the same way.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = c("CODIGO"),
                       .colunaDescricao = c("NOME"),
                       .tamanhoDescricao = 50});

    auto* opcoes = new QFormLayout;
    cbCodIni = new vcl::ComboEdit(grpOpcoes);
    cbCodFin = new vcl::ComboEdit(grpOpcoes);
    cbCodIni->setObjectName(c("cbCodIni"));
    cbCodFin->setObjectName(c("cbCodFin"));
    // Both ends of the range share the same handlers. Each lambda copies the pointer, because the
    // loop variable is gone by the time a signal arrives.
    for (vcl::ComboEdit* edit : {cbCodIni, cbCodFin}) {
        edit->setEditMask(c("9999;0;_"));
        edit->setMaxLength(4);
        // Enter has its own meaning in these edits, given by the returnPressed handler below: on a
        // blank code it opens the lookup, otherwise it moves on to the next control.
        edit->setProperty(TFormPadrao::EnterProprio, true);
        connect(edit, &vcl::MaskEdit::onExit, this, [this, edit](QWidget*) { codigoRelatorioExit(edit); });
        connect(edit, &vcl::ComboEdit::buttonClicked, this, [this, edit] { consultaCodigoRelatorio(edit); });
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] {
            if (edit->fieldText().trimmed().isEmpty())
                consultaCodigoRelatorio(edit);
            else
                focusNextChild();
        });
    }
    opcoes->addRow(c("Código inicial:"), cbCodIni);
    opcoes->addRow(c("Código final:"), cbCodFin);
    rgOrdem = new vcl::RadioGroup(grpOpcoes);
    rgOrdem->setObjectName(c("rgOrdem"));
    rgOrdem->setTitle(c("Ordem"));
    rgOrdem->setItems({c("Código"), c("Nome")});
    rgOrdem->setItemIndex(0);
    opcoes->addRow(rgOrdem);
    auto* imprimir = new QGroupBox(c("Imprimir"), grpOpcoes);
    auto* papeis = new QHBoxLayout(imprimir);
    chkSocio = new QCheckBox(c("Sócio"), imprimir);
    chkContador = new QCheckBox(c("Contador"), imprimir);
    chkResponsavel = new QCheckBox(c("Responsável"), imprimir);
    // With the three roles ticked the report covers whoever holds at least one of them; a person
    // with no role does not appear under any choice.
    for (QCheckBox* k : {chkSocio, chkContador, chkResponsavel}) {
        k->setChecked(true);
        papeis->addWidget(k);
    }
    opcoes->addRow(imprimir);
    layoutOpcoes()->addLayout(opcoes);
}

// The list is the parent, so Qt deletes the edit form along with it at the latest.
TfrmPadraoCad* TfrmSocContRespCon::CriaCadastro() { return new TfrmSocContRespCad(this); }

// The edit form reads its street types through a transaction of its own, which has to be put on
// the list's database before the form is shown.
void TfrmSocContRespCon::PreparaCadastro(TfrmPadraoCad* cadastro)
{
    if (auto* f = dynamic_cast<TfrmSocContRespCad*>(cadastro))
        f->DefineBancoDadosAuxiliar(IBTransaction.database());
}

// The range is emptied each time the page is shown; the order and the ticked roles stay as the
// user left them.
void TfrmSocContRespCon::shtRelatorioShow()
{
    cbCodIni->setFieldText(QString());
    cbCodFin->setFieldText(QString());
}

// The limits are compared as text, so they need their zeros: "7" would sort after "0010", while
// "0007" sorts before it. A blank limit stays blank and is not turned into "0000".
void TfrmSocContRespCon::codigoRelatorioExit(vcl::ComboEdit* edit)
{
    const QString digitos = TiraMask(edit->fieldText()).trimmed();
    if (!digitos.isEmpty())
        edit->setFieldText(Strzero(digitos, 4));
}

void TfrmSocContRespCon::consultaCodigoRelatorio(vcl::ComboEdit* edit)
{
    ConsultaSocContResp({edit}, {c("CODIGO")}, false, 1, 0, nullptr, nullptr);
}

void TfrmSocContRespCon::bbtnOkRelClick()
{
    // Padded again here, so the result does not depend on the edits having been left before OK.
    codigoRelatorioExit(cbCodIni);
    codigoRelatorioExit(cbCodFin);
    const QString inicial = TiraMask(cbCodIni->fieldText()).trimmed();
    const QString final_ = TiraMask(cbCodFin->fieldText()).trimmed();
    // A start without an end is refused, while an end without a start is accepted and means
    // everything up to that code.
    if (!inicial.isEmpty() && final_.isEmpty()) {
        MsgInformacao(c("Favor informar o parâmetro final para consulta !"), this);
        cbCodFin->setFocus();
        return;
    }
    // A blank code converts to 0: two blanks compare equal and pass, and so does a blank start
    // with any end.
    if (final_.toLongLong() < inicial.toLongLong()) {
        MsgInformacao(c("Código final deve ser maior ou igual ao inicial !"), this);
        cbCodFin->setFocus();
        return;
    }
    // Only which roles are asked for shapes the statement; the codes are bound values.
    QStringList papeis;
    if (chkSocio->isChecked())
        papeis << c("socio = 'S'");
    if (chkContador->isChecked())
        papeis << c("contador = 'S'");
    if (chkResponsavel->isChecked())
        papeis << c("responsavel = 'S'");
    if (papeis.isEmpty()) {
        MsgInformacao(c("Informar pelo menos uma das opcções de Sócio, Contador ou Responsável."), this);
        return;
    }

    // The parentheses matter: "and" binds tighter than "or", so without them the code range would
    // limit only the last role. With Sócio and Contador ticked the condition is (socio = 'S' or
    // contador = 'S'), and the range is added after it.
    QString sql = c("select * from responsaveis_view where (") + papeis.join(c(" or ")) + c(")");
    QVariantMap params;
    // With both codes blank no range is added and the parameters stay empty.
    if (!inicial.isEmpty() || !final_.isEmpty()) {
        sql += c(" and codigo between :INICIAL and :FINAL");
        params.insert(c("INICIAL"), inicial);
        params.insert(c("FINAL"), final_);
    }
    // Index 1 is the name; any other index, including none selected, orders by code.
    sql += rgOrdem->itemIndex() == 1 ? c(" order by nome") : c(" order by codigo");
    ImprimeRelatorio(c(":/reports/SocContRespCon.json"), sql, params);
}
