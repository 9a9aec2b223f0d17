/*
 * Lists the branches of AGENCIAS_VIEW, opens TfrmAgenciasCad to edit them, and prints a report for
 * one bank or for a range of branch codes. Reading goes through the view, while changes are
 * written to GE_AGENCIAS by ID. On the report page both kinds of filter share the same code edits:
 * filtroBanco tells which kind is active, and the caption, mask, padding, lookup and where clause
 * all follow it.
 */
#include "companies/UnitAgenciasCon.h"

#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>

#include "Mensagens.h"
#include "companies/UnitAgenciasCad.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmAgenciasCon, "Cadastro de agências", Empresas);

namespace {
const QString MascaraBanco = QStringLiteral("999;0;_");
const QString MascaraAgencia = QStringLiteral("99999;0;_");
}  // namespace

TfrmAgenciasCon::TfrmAgenciasCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de agências"));
    Datalink.SetSQL(QStringLiteral("SELECT ID,CODIGO, DESCRICAO, BANCO, ID_BANCO, CODDESC_BANCO FROM AGENCIAS_VIEW"));
    Datalink.SetOrdem(QStringLiteral("CODIGO"));
    // The edit form needs ENDERECO and ID_CIDADE, which the list's own select doesn't bring, so it
    // gets a select of its own on the table.
    SetCadastro(QStringLiteral("SELECT ID,CODIGO, ENDERECO, DESCRICAO, ID_BANCO, ID_CIDADE from GE_AGENCIAS"),
                {QStringLiteral("id_banco"), QStringLiteral("codigo")});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_AGENCIAS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID"));

    DefineColunasGrade({{QStringLiteral("CODIGO"), QStringLiteral("Agência"), Qt::AlignCenter},
                        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                        {QStringLiteral("CODDESC_BANCO"), QStringLiteral("Banco")}});

    rbtnCodigo->setText(QStringLiteral("&Agência"));
    rbtnDesc->setText(QStringLiteral("Desc&rição"));
    // Five digits because CODIGO holds the branch number and its check character together: 1234
    // with check character 5 is searched as 12345.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 5,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("DESCRICAO"),
                       .tamanhoDescricao = 30});

    auto* opcoes = new QFormLayout;
    rgFiltro = new vcl::RadioGroup(grpOpcoes);
    rgFiltro->setObjectName(QStringLiteral("rgFiltro"));
    rgFiltro->setTitle(QStringLiteral("Escolha o filtro :"));
    rgFiltro->setItems({QStringLiteral("Banco"), QStringLiteral("Agência")});
    connect(rgFiltro, &vcl::RadioGroup::itemClicked, this, [this](int) { rgFiltroClick(); });
    opcoes->addRow(rgFiltro);

    // Created without a caption: rgFiltroClick gives it one that fits the filter.
    lblCodIni = new QLabel(grpOpcoes);
    lblCodFin = new QLabel(QStringLiteral("Agência final"), grpOpcoes);
    cbCodIni = new vcl::ComboEdit(grpOpcoes);
    cbCodFin = new vcl::ComboEdit(grpOpcoes);
    cbCodIni->setObjectName(QStringLiteral("cbCodIni"));
    cbCodFin->setObjectName(QStringLiteral("cbCodFin"));
    // Both edits share their handlers; the captured pointer tells which of the two is to be padded
    // or filled.
    for (vcl::ComboEdit* edit : {cbCodIni, cbCodFin}) {
        edit->setProperty(TFormPadrao::EnterProprio, true);
        connect(edit, &vcl::MaskEdit::onExit, this, [this, edit](QWidget*) { codigoRelatorioExit(edit); });
        connect(edit, &vcl::ComboEdit::buttonClicked, this, [this, edit] { consultaCodigoRelatorio(edit); });
        // Enter moves to the next control, and leaving the edit in this way also pads its code.
        connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    opcoes->addRow(lblCodIni, cbCodIni);
    opcoes->addRow(lblCodFin, cbCodFin);

    rgOrdem = new vcl::RadioGroup(grpOpcoes);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdem->setTitle(QStringLiteral("Ordem "));
    rgOrdem->setItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    opcoes->addRow(rgOrdem);
    layoutOpcoes()->addLayout(opcoes);

    rgFiltro->setItemIndex(0);
    rgOrdem->setItemIndex(0);
    // Called directly so that captions, masks and visibility fit the first item from the start,
    // without relying on a click.
    rgFiltroClick();
}

// The list is the parent of the edit form, so Qt destroys the form together with it.
TfrmPadraoCad* TfrmAgenciasCon::CriaCadastro() { return new TfrmAgenciasCad(this); }

// Every index but 1 counts as the bank filter, including the state in which no item is chosen.
bool TfrmAgenciasCon::filtroBanco() const { return rgFiltro->itemIndex() != 1; }

// Keeps the filter chosen last, but empties the codes and returns the focus to the first one.
void TfrmAgenciasCon::shtRelatorioShow()
{
    rgFiltroClick();
}

// Adapts the shared edits to the chosen filter. They are emptied before the mask changes, so that
// a five-digit branch code never ends up under the three-digit bank mask.
void TfrmAgenciasCon::rgFiltroClick()
{
    cbCodIni->setFieldText(QString());
    cbCodFin->setFieldText(QString());
    if (filtroBanco()) {
        lblCodIni->setText(QStringLiteral("Código do banco"));
        cbCodIni->setEditMask(MascaraBanco);
        lblCodFin->hide();
        cbCodFin->hide();
    } else {
        lblCodIni->setText(QStringLiteral("Agência inicial"));
        lblCodFin->setText(QStringLiteral("Agência final"));
        cbCodIni->setEditMask(MascaraAgencia);
        cbCodFin->setEditMask(MascaraAgencia);
        lblCodFin->show();
        cbCodFin->show();
    }
    cbCodIni->setFocus();
}

// Pads to the width of the active filter: "1" becomes "001" for a bank and "00001" for a branch.
// An empty edit stays empty, because the report reads that as no limit.
void TfrmAgenciasCon::codigoRelatorioExit(vcl::ComboEdit* edit)
{
    const QString digitos = TiraMask(edit->fieldText()).trimmed();
    if (!digitos.isEmpty())
        edit->setFieldText(Strzero(digitos, filtroBanco() ? 3 : 5));
}

// The branch list isn't narrowed to a bank here, since the report's range of codes runs across all
// banks.
void TfrmAgenciasCon::consultaCodigoRelatorio(vcl::ComboEdit* edit)
{
    if (filtroBanco())
        ConsultaBancos({edit}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
    else
        ConsultaAgencias({edit}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
}

void TfrmAgenciasCon::bbtnOkRelClick()
{
    // Padded again here, since OK may come before the edit was left. The codes go into the SQL as
    // text, where "123" would not match "00123".
    codigoRelatorioExit(cbCodIni);
    if (!filtroBanco())
        codigoRelatorioExit(cbCodFin);
    const QString inicial = TiraMask(cbCodIni->fieldText()).trimmed();
    const QString final_ = TiraMask(cbCodFin->fieldText()).trimmed();

    QString sql = QStringLiteral("SELECT ID, CODIGO, DESCRICAO, ENDERECO, CIDADE, ID_BANCO, CODBNC, BANCO FROM AGENCIAS_VIEW ");
    QVariantMap params;
    if (filtroBanco()) {
        // Without a bank code no where clause is added, and the report covers every bank.
        if (!inicial.isEmpty()) {
            sql += QStringLiteral(" where codbnc = :CODBNC");
            params.insert(QStringLiteral("CODBNC"), inicial);
        }
    } else {
        // A missing final code first: compared as zero it would read as a final below the initial.
        if (!inicial.isEmpty() && final_.isEmpty()) {
            MsgInformacao(QStringLiteral("Informe o código final !"), this);
            cbCodFin->setFocus();
            return;
        }
        // Compared as numbers, with an empty code as 0. Two empty codes are therefore equal and
        // pass, while 00200 to 00100 is refused.
        if (final_.toLongLong() < inicial.toLongLong()) {
            MsgInformacao(QStringLiteral("Agência final deve ser maior ou igual à inicial !"), this);
            cbCodFin->setFocus();
            return;
        }
        // Both empty means all branches. With only a final code, the initial bound goes in as
        // empty text and the range runs from the start.
        if (!inicial.isEmpty() || !final_.isEmpty()) {
            sql += QStringLiteral(" where CODIGO between :INICIAL and :FINAL");
            params.insert(QStringLiteral("INICIAL"), inicial);
            params.insert(QStringLiteral("FINAL"), final_);
        }
    }
    // Both orders group by bank first, by name or by code; the choice then sorts the branches
    // within each bank in the same way.
    sql += rgOrdem->itemIndex() == 1 ? QStringLiteral(" order by banco, descricao ")
                                     : QStringLiteral(" order by codbnc, codigo ");
    ImprimeRelatorio(QStringLiteral(":/reports/AgenciasCon.json"), sql, params);
}
