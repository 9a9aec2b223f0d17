/*
 * Shows the list of income-statement layouts, prints one of them and copies one into a new code.
 * The list window hands its base class the query, the order, the key and the grid columns, and the
 * base gets the edit form through CriaCadastro. The copy command passes the current row's code and
 * description to the modal copy dialog, which runs the copy in the database and closes only on
 * success. Layout codes are two-digit text, so a typed code is padded with zeros before it is
 * compared or sent.
 */
#include "payconfig/UnitInformeRendimentoCon.h"

#include <QGroupBox>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitInformeRendimentoCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmInformeRendimentoCon, "Cadastro de layout Informe de Rendimentos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmInformeRendimentoCon::TfrmInformeRendimentoCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Cadastro de layout Informe de Rendimentos"));
    Datalink.SetSQL(s("SELECT ID, CODIGO, DESCRICAO FROM FP_INFR_LAYOUT"));
    Datalink.SetOrdem(s("CODIGO"));
    SetCadastro(TfrmInformeRendimentoCad::SqlPadrao(), {s("CODIGO")});
    // The database takes the layout's groups, lines and events with it.
    DataSetProvider.setUpdateTable(s("FP_INFR_LAYOUT"));
    DataSetProvider.setKeyFields(s("ID"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter}, {s("DESCRICAO"), s("Descrição")}});
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 2,
                       .colunaCodigo = s("CODIGO"),
                       .colunaDescricao = s("DESCRICAO"),
                       .mascaraCodigo = s("99;0;_")});
    tlbtnCopiar = AdicionaComando(s("&Copiar Layout"), s("tlbtnCopiar"), [this] { mnuCopiarClick(); });
    tlbtnCopiar->setStatusTip(s("Copiar Layout|Copiar Layout do arquivo."));

    auto* opcoes = new QFormLayout;
    layoutOpcoes()->addLayout(opcoes);
    cbeCodigoRel = new vcl::ComboEdit(grpOpcoes);
    cbeCodigoRel->setObjectName(s("cbeCodigoRel"));
    cbeCodigoRel->setEditMask(s("99;0;_"));
    cbeCodigoRel->setFixedWidth(60);
    edtDescricaoRel = new QLineEdit(grpOpcoes);
    edtDescricaoRel->setObjectName(s("edtDescricaoRel"));
    edtDescricaoRel->setReadOnly(true);
    edtDescricaoRel->setFocusPolicy(Qt::NoFocus);
    auto* linha = new QHBoxLayout;
    linha->addWidget(cbeCodigoRel);
    linha->addWidget(edtDescricaoRel, 1);
    opcoes->addRow(s("Código"), linha);
    connect(cbeCodigoRel, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaInfRend({cbeCodigoRel, edtDescricaoRel}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvConsulta, nullptr,
                        nullptr);
    });
    // Pads a typed code when the focus leaves the field, so "5" becomes "05"; an empty field is
    // left alone and bbtnOkRelClick deals with it.
    connect(cbeCodigoRel, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) {
        const QString codigo = TiraMask(cbeCodigoRel->fieldText()).trimmed();
        if (codigo.isEmpty())
            return;
        cbeCodigoRel->setFieldText(Strzero(codigo, 2));
        // The lookup runs only when the focus is moving to the print button. If the code is not
        // found, the focus comes back here.
        if (proximo == bbtnOkRel
            && !ConsultaInfRend({cbeCodigoRel, edtDescricaoRel}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvPreenche,
                                nullptr, nullptr))
            cbeCodigoRel->setFocus();
    });
}

TfrmPadraoCad* TfrmInformeRendimentoCon::CriaCadastro() { return new TfrmInformeRendimentoCad(this); }

// The base class is called only with a current row to edit; otherwise the user gets a message.
void TfrmInformeRendimentoCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty()) {
        MsgInformacao(s("Não há registros para serem alterados !"), this);
        return;
    }
    TfrmPadraoCon::mnuAlterarClick();
}

void TfrmInformeRendimentoCon::mnuCopiarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The dialog works on the texts of the current row as they are now, and the list is reloaded
    // whatever exec() returns, so a cancelled copy reloads too.
    TfrmInformeRendimentoCop copia(tab.fieldByName(s("CODIGO")).asString(), tab.fieldByName(s("DESCRICAO")).asString(),
                                   this);
    copia.exec();
    PostReload();
}

// Each time the report page is shown it starts without a layout, so an earlier choice is not
// printed by accident.
void TfrmInformeRendimentoCon::shtRelatorioShow()
{
    cbeCodigoRel->setFieldText(QString());
    edtDescricaoRel->clear();
}

// Without a code the lookup window opens first, and leaving it without a choice ends the command
// with nothing printed.
void TfrmInformeRendimentoCon::bbtnOkRelClick()
{
    if (TiraMask(cbeCodigoRel->fieldText()).trimmed().isEmpty()
        && !ConsultaInfRend({cbeCodigoRel, edtDescricaoRel}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvConsulta,
                            nullptr, nullptr))
        return;
    // The field is read again after the lookup, which may just have filled it, and padded here as
    // well, so the filter does not depend on the exit handler having run.
    const QString codigo = Strzero(TiraMask(cbeCodigoRel->fieldText()).trimmed(), 2);
    // The order of the query keeps the rows of one group together, and within it those of one
    // line.
    ImprimeRelatorio(s(":/reports/InformeRendimentoCon.json"),
                     s("select * from LAYOUT_INFREND_VIEW WHERE CODIGO_LAYOUT =:PCODLAYOUT "
                       "order by CODIGO_GRUPO, CODIGO_LINHA, CODIGO_EVENTO"),
                     {{s("PCODLAYOUT"), codigo}});
}

// ---- the copy ----

TfrmInformeRendimentoCop::TfrmInformeRendimentoCop(const QString& codigo, const QString& descricao, QWidget* parent)
    : TFormPadrao(parent), m_origem(codigo)
{
    setWindowTitle(s("Cópia Informe Rendimentos"));
    auto* root = new QVBoxLayout(this);
    lblOrigem = new QLabel(codigo + s(" - ") + descricao, this);
    lblOrigem->setObjectName(s("lblOrigem"));
    root->addWidget(lblOrigem);
    auto* f = new QFormLayout;
    edtCodigo = new vcl::MaskEdit(this);
    edtCodigo->setObjectName(s("edtCodigo"));
    edtCodigo->setMaxLength(2);
    // The pattern also accepts an empty text, so a missing code is caught in bbtnOkClick and not
    // by the validator.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d*")), edtCodigo));
    edtCodigo->setFixedWidth(60);
    edtDescricao = new vcl::MaskEdit(this);
    edtDescricao->setObjectName(s("edtDescricao"));
    edtDescricao->setMaxLength(50);
    edtDescricao->setUpperCase(true);
    f->addRow(s("Código :"), edtCodigo);
    f->addRow(s("Descrição:"), edtDescricao);
    root->addLayout(f);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela);
    bbtnCancela->setText(s("&Cancela"));
    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { reject(); });
    connect(edtCodigo, &vcl::MaskEdit::onExit, this,
            [this](QWidget*) { edtCodigo->setText(Strzero(edtCodigo->text().trimmed(), 2)); });
    setFixedSize(380, 170);
}

// Both missing fields are reported together; the checks on the code's value come after that, one
// message at a time.
void TfrmInformeRendimentoCop::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const QString codigo = edtCodigo->text().trimmed();
    if (codigo.isEmpty())
        SetaErroBotaoOk(erros, s("Código."), -1, edtCodigo);
    if (edtDescricao->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição"), -1, edtDescricao);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // Padding comes before the two comparisons because m_origem is in the two-digit form: with
    // origin "01", a typed "1" must become "01" to be recognised as the same layout.
    const QString destino = Strzero(codigo, 2);
    if (destino == QLatin1String("00")) {
        MsgInformacao(s("Código Destino inválido!"), this);
        edtCodigo->setFocus();
        return;
    }
    if (destino == m_origem) {
        MsgInformacao(s("Os Códigos Origem/Destino, não podem ser iguais, verificar !"), this);
        edtCodigo->setFocus();
        return;
    }
    // The button stays off while the procedure runs, so a second click cannot start another copy.
    bbtnOk->setEnabled(false);
    // One stored procedure call does the whole copy. The second query looks up the destination
    // code and goes with the message about a layout that already exists.
    const bool copiado = ExecutaCopia(
        GlobalDataModule.IBGeral, s("execute procedure COPIAR_INFORME_RENDIMENTO(:CODORI, :CODIGODES, :DESCRICAODES)"),
        {{s("CODORI"), m_origem}, {s("CODIGODES"), destino}, {s("DESCRICAODES"), edtDescricao->text().trimmed()}},
        s("select get_id_layout.id from get_id_layout(:codigodes)"), {{s("codigodes"), destino}},
        s("Layout já existente na tabela!!!"), this);
    bbtnOk->setEnabled(true);
    // After a failed copy the dialog stays open with what was typed, so the user can correct it
    // and try again.
    if (copiado)
        accept();
}
