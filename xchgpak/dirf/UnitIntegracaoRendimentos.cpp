/*
 * Exports the yearly income statements of one company, with its branches when asked, to a text
 * file. bbtnOkRelClick validates the fields, has AberturArquivos load the income rows and the
 * parameter totals into two members, refuses an empty result or shared CPFs, and then calls
 * GeraRendimentos, which builds the lines from those members. The layout code typed by the user is
 * checked against its lookup on leaving the field and selects which income rows are read.
 */
#include "dirf/UnitIntegracaoRendimentos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "dirf/UnitArquivoDIRF.h"
#include "dirf/UnitArquivoRendimentos.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoRendimentos, "Rendimentos", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// Builds the option fields in a two-column grid, with the layout and description groups spanning
// both columns, and connects the layout code last.
TfrmIntegracaoRendimentos::TfrmIntegracaoRendimentos(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("INFORME.TXT"), parent)
{
    setWindowTitle(s("Rendimentos"));
    lblTituloRelatorio->setText(s("Rendimentos"));
    dtRef = AnoDeUmaEmpresa(s("Retenção"), s("Retenção|Informe o ano da declaração."));

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    // "SIM" has to stay first, since Filiais() tests for position 0.
    const QStringList simNao{s("1 -  SIM"), s("2 -  NÃO")};
    ComboBoxFilial = ListaSemEscolha(corpo, "ComboBoxFilial", simNao, s("Filial|Deseja integrar filiais?"));
    grade->addWidget(GrupoDe(corpo, s(" Filial  "), "GroupBoxFilial", ComboBoxFilial), 0, 0);
    ComboBoxAbono = ListaSemEscolha(corpo, "ComboBoxAbono", simNao,
                                    s("Abono Férias|Integrar Abono Férias como Rend.Tributável (S/N)?"));
    grade->addWidget(GrupoDe(corpo, s(" Abono Férias "), "GroupBoxAbono", ComboBoxAbono), 0, 1);
    auto* g = comNome(new QGroupBox(s("  Layout Informe Rendimento   "), corpo), "GroupBoxLayout");
    {
        TMontador m(g, nullptr);
        // The mask takes two digits, the same width to which the code is padded before it is
        // looked up and used.
        dbedtCodigo = Largura(m.codigo("dbedtCodigo", QStringLiteral("99;0;_"), &edtDescLayoutRendimento,
                                       "edtDescLayoutRendimento"),
                              60);
        Dica(dbedtCodigo, s("Código do leiaute|Informe o código do leiaute. F2 - Consulta."));
        m.poeCodigo(s("Código"), dbedtCodigo, edtDescLayoutRendimento, 1);
    }
    grade->addWidget(g, 1, 0, 1, 2);
    EditDescricaoOutRendimentos = comNome(new vcl::MaskEdit(corpo), "EditDescricaoOutRendimentos");
    EditDescricaoOutRendimentos->setMaxLength(60);
    EditDescricaoOutRendimentos->setUpperCase(true);
    grade->addWidget(GrupoDe(corpo, s("  Descrição Outros Rendimentos  "), "GroupBoxDescricao", EditDescricaoOutRendimentos),
                     2, 0, 1, 2);
    layoutCorpo()->addWidget(corpo);
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();

    dtRef->setDate(QDate::currentDate());
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { dbedtCodigoButtonClick(); }));
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* proximo) { dbedtCodigoExit(proximo); }));
}

void TfrmIntegracaoRendimentos::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    // This export works on one company, so the choice of a queue offered by the base is taken away
    // each time the form is shown.
    rbSelecaoFila->hide();
    ProgressBar->hide();
}

int TfrmIntegracaoRendimentos::Ano() const { return dtRef->date().year(); }

bool TfrmIntegracaoRendimentos::Filiais() const { return ComboBoxFilial->currentIndex() == 0; }

// Without the mask characters an untouched field gives an empty string, which the callers treat as
// no layout.
QString TfrmIntegracaoRendimentos::CodigoLayout() const { return TiraMask(dbedtCodigo->fieldText()).trimmed(); }

// The whole calendar year: 2010 gives 1 January 2010 to 31 December 2010.
TPeriodoIniFin TfrmIntegracaoRendimentos::get_Periodo() const { return {QDate(Ano(), 1, 1), QDate(Ano(), 12, 31)}; }

void TfrmIntegracaoRendimentos::dbedtCodigoButtonClick()
{
    ConsultaInfRend({dbedtCodigo, edtDescLayoutRendimento}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvConsulta, nullptr, nullptr);
}

// Pads the code and verifies it against the lookup: "3" becomes "03", and a code that is not found
// clears both the code and its description.
void TfrmIntegracaoRendimentos::dbedtCodigoExit(QWidget* proximo)
{
    // Leaving for the cancel button skips the check, so a wrong code does not stand in the way of
    // closing. An empty field is left for bbtnOkRelClick to refuse.
    if (proximo == bbtnCancelRel || CodigoLayout().isEmpty())
        return;
    dbedtCodigo->setFieldText(Strzero(CodigoLayout(), 2));
    if (!ConsultaInfRend({dbedtCodigo, edtDescLayoutRendimento}, {s("CODIGO"), s("DESCRICAO")}, false, 1, pvVerifica,
                         nullptr, nullptr)) {
        dbedtCodigo->setFieldText(QString());
        edtDescLayoutRendimento->clear();
    }
}

// Missing fields are shown together, and nothing is read until they are filled in. The lists are
// loaded before the CPF check, so a company without movement gets that plainer message first.
void TfrmIntegracaoRendimentos::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    ProgressBar->hide();
    const int ano = Ano();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (ano < 2003)
        SetaErroBotaoOk(erros, s("Retenção."), -1, dtRef);
    if (EditDescricaoOutRendimentos->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Descrição Outros Rendimentos."), -1, EditDescricaoOutRendimentos);
    if (ComboBoxFilial->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Filial."), -1, ComboBoxFilial);
    if (ano > 2007 && ComboBoxAbono->isEnabled() && ComboBoxAbono->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Abono Férias."), -1, ComboBoxAbono);
    const QString layout = CodigoLayout();
    // "00" counts as no choice, since padding turns a lone zero into it.
    if (layout.isEmpty() || layout == QLatin1String("00"))
        SetaErroBotaoOk(erros, s("Layout Informe Rendimento."), -1, dbedtCodigo);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    TTravaGeracao trava(*this);
    // Clears the status and hides the bar on every way out, exceptions included. The stops below
    // also clear the status before their message, because the guard acts only after the message is
    // closed.
    const auto fim = qScopeGuard([this] {
        stbCadastro->clearMessage();
        ProgressBar->hide();
    });
    AberturArquivos(get_Empresa());
    if (IBQRendimentos.empty()) {
        stbCadastro->clearMessage();
        MsgInformacao(s("Empresa sem movimentação."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    {
        // two persons under one CPF would be one beneficiary: refused until the registry is mended
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        if (const QString recusa = RecusaCpfCompartilhadosDIRF(tr, get_Empresa(), Filiais(), Ano()); !recusa.isEmpty()) {
            stbCadastro->clearMessage();
            MsgErro(recusa, this);
            return;
        }
    }
    GeraRendimentos();
}

// Loads both lists under one read-only transaction, which ends on return, so none is open while
// the messages and the file are dealt with.
void TfrmIntegracaoRendimentos::AberturArquivos(qint64 empresa)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    MostraStatus(s("Aguarde processando..."));
    // Padded again here, so the query gets two digits even if the field's exit handler has not
    // run.
    IBQRendimentos = RendimentosDoAno(tr, empresa, Filiais(), Ano(), Strzero(CodigoLayout(), 2));
    IBQueryParametro = TotaisParametrosDIRF(tr, empresa, Filiais(), Ano());
}

// Expects the lists loaded by AberturArquivos and works from memory, without a transaction of its
// own.
void TfrmIntegracaoRendimentos::GeraRendimentos()
{
    // The number of income rows sets the length of the progress bar; a refusal here ends the run
    // before the file is generated.
    if (!IniciaGeracao(ProgressBar, int(IBQRendimentos.size())))
        return;
    int posicao = 0;
    const QString descricao = EditDescricaoOutRendimentos->text();
    // The lambda borrows posicao and descricao by reference and must finish before this method
    // returns. The builder's callback moves the bar one step at a time.
    const bool gravado = GeraArquivo(
        [&](QStringList& linhas) {
            MontaArquivoRendimentos(IBQRendimentos, IBQueryParametro, descricao,
                                    [&] { GeraProgressBar(ProgressBar, ++posicao); }, linhas);
        },
        TFimLinha::EntreLinhas);
    // The success message depends on GeraArquivo's result; the status is cleared first so that the
    // old text does not stand behind it.
    if (gravado) {
        stbCadastro->clearMessage();
        MsgInformacao(s("Integração terminada com sucesso."), this);
    }
}
