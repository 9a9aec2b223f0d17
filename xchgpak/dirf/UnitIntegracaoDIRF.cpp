/*
 * Form that gathers the options of the fixed-width DIRF, validates them and writes the file for
 * one company. The OK button drives it all: it checks the answers and the year, has
 * AberturArquivos load the company, the beneficiaries and who is declared into members, gives the
 * warnings and refusals that depend on those rows, and then calls GeraDIRF. GeraDIRF relies on the
 * members being loaded for the same company and options, and reads the monthly values while the
 * lines are built.
 */
#include "dirf/UnitIntegracaoDIRF.h"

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

#include "AlertaGenerico.h"
#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "dirf/UnitArquivoDIRF.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoDIRF, "D.I.R.F.", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The last calendar year of the fixed-width layout this form writes (its record 1 names the layout
// of 2010); the later DIRFs are delimited.
constexpr int UltimoAno = 2010;

// These texts are both the items of the list and what the choice is compared with later, so they
// are kept in one place: a difference of one space would make a rectification pass for an
// original.
const QString Original = QStringLiteral("O  - Original");
const QString Retificadora = QStringLiteral("R - Retificadora");

}  // namespace

TfrmIntegracaoDIRF::TfrmIntegracaoDIRF(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("DIRF.txt"), parent)
{
    setWindowTitle(s("D.I.R.F."));
    lblTituloRelatorio->setText(s("D.I.R.F."));
    dtRef = AnoDeUmaEmpresa(s("Retenção"), s("Retenção|Informe o ano da declaração."));

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    const auto grupo = [&](const char* titulo, const char* nome, QWidget* controle, int linha, int coluna, int colunas = 1) {
        grade->addWidget(GrupoDe(corpo, s(titulo), nome, controle), linha, coluna, 1, colunas);
    };
    const auto combo = [&](const char* nome, const QStringList& itens, const char* dica) {
        return ListaSemEscolha(corpo, nome, itens, dica ? s(dica) : QString());
    };
    // Shared by the declaration number and the observation, which are thus both limited to 12
    // characters in upper case.
    const auto edit = [&](const char* nome, const char* dica) {
        auto* e = comNome(new vcl::MaskEdit(corpo), nome);
        e->setMaxLength(12);
        e->setUpperCase(true);
        Dica(e, s(dica));
        return e;
    };

    ComBoxTipoDecl = combo("ComBoxTipoDecl", {Original, Retificadora}, "Tipo de Declaração|Informe o tipo de declaração.");
    grupo(" Tipo do Declaração ", "GroupBoxTipoDecl", ComBoxTipoDecl, 0, 0);
    EditUltimaDecl = edit("EditUltimaDecl", "Última Declaração|Informe o número da última declaração.");
    grupo(" Última Declaração ", "GroupBoxUltimaDecl", EditUltimaDecl, 0, 1);
    // The file receives the position of the choice, not its text: the first item is 0 although it
    // reads "1". Reordering the items would change what is written.
    ComboBoxSitDecl = combo("ComboBoxSitDecl",
                            {s("1 - Declaração normal."), s("2 - Extinção."), s("3 - Enderramento de espólio."),
                             s("4 - Saída definitiva do país.")},
                            nullptr);
    grupo(" Situação da Declaração  ", "GroupBoxSitDecl", ComboBoxSitDecl, 0, 2);
    ComboBoxFilial = combo("ComboBoxFilial", {s("1 -  SIM"), s("2 -  NÃO")}, "Filial|Deseja integrar filiais?");
    grupo(" Filial ", "GroupBoxFilial", ComboBoxFilial, 0, 3);
    // Here too the position is what goes to the file, and it equals the number that opens each
    // text. A new item has to keep the two in step.
    ComboBoxNatDecl = combo(
        "ComboBoxNatDecl",
        {s(" 0 - PJ de direito privado, exceto instituição administradora ou intermediadora de fundo ou clube de "
           "investimento."),
         s(" 1 - Órgãos, autarquias e fundações da administração pública federal."),
         s(" 2 - Órgãos, autarquias e fundações da administração pública estadual, municipal ou do distrito federal."),
         s(" 3 - Empresa pública ou sociedade de economia mista federal."),
         s(" 4 - Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito federal."),
         s(" 5 - Instituição administradora ou intermediadora de fundo ou clube de investimento."),
         s(" 6 - Órgão gestor de mão-de-obra do trabalho portuário."),
         s(" 7 - Candidato a cargo político eletivo ou comitê financeiro de partido político."),
         s(" 8 - Entidade com alteração de natureza jurídica (uso restrito)."), s(" 9 - Pessoa Fisica")},
        nullptr);
    // The texts are far wider than the form; the list asks for room for 60 characters instead of
    // its longest item.
    ComboBoxNatDecl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBoxNatDecl->setMinimumContentsLength(60);
    grupo(" Natureza do declarante ", "GroupBoxNatDecl", ComboBoxNatDecl, 1, 0, 4);
    ComboBoxAbono = combo("ComboBoxAbono", {s("1 -  SIM"), s("2 -  NÃO")},
                          "Abono Férias|Integrar Abono Férias como Rend.Tributável (S/N)?");
    grupo(" Abono Férias ", "GroupBoxAbono", ComboBoxAbono, 2, 0);
    EditObserv = edit("EditObserv", "Observação|Informações do declarante.");
    grupo(" Observação ", "GroupBoxObserv", EditObserv, 2, 1);
    layoutCorpo()->addWidget(corpo);
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();
    // the path comes from the save dialog only
    edtArquivo->setReadOnly(true);

    // the year opens on today's, the vacation bonus still to be answered
    dtRef->setDate(QDate::currentDate());
    // Connected after the date is set: otherwise setting it would run dtRefExit, which selects the
    // first answer of the vacation bonus, and the question would no longer be open.
    connect(dtRef, &QDateEdit::dateChanged, this, [this] { dtRefExit(); });
    connect(ComBoxTipoDecl, &QComboBox::currentIndexChanged, this, [this] { ComBoxTipoDeclExit(); });
    // the vacation bonus is asked until the year is touched, as the clerk finds the form
    ComBoxTipoDeclExit();
}

// The hiding comes after the inherited FormShow, so that nothing done there can bring the controls
// back. The choice of a queue is hidden because the run works on a single company.
void TfrmIntegracaoDIRF::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    rbSelecaoFila->hide();
    ProgressBar->hide();
}

int TfrmIntegracaoDIRF::Ano() const { return dtRef->date().year(); }

// No choice (-1) counts as no branches; bbtnOkRelClick demands an answer before this is used.
bool TfrmIntegracaoDIRF::Filiais() const { return ComboBoxFilial->currentIndex() == 0; }

// Any change of date puts the answer back to the first item, even if the clerk had chosen the
// other. Up to 2007 the list is disabled with that item selected.
void TfrmIntegracaoDIRF::dtRefExit()
{
    // the vacation bonus is asked about from the declaration of 2008 on
    ComboBoxAbono->setCurrentIndex(0);
    ComboBoxAbono->setEnabled(Ano() > 2007);
}

void TfrmIntegracaoDIRF::ComBoxTipoDeclExit()
{
    // Cleared at each change of type, so an original cannot carry a number typed for a
    // rectification.
    EditUltimaDecl->clear();
    EditUltimaDecl->setEnabled(ComBoxTipoDecl->currentText() == Retificadora);
}

// Checks go from cheap to costly: the answers, then the year, then what needs the database. Each
// refusal returns before GeraDIRF, so no file is begun.
void TfrmIntegracaoDIRF::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    const int ano = Ano();
    // The errors are gathered and shown together, each with the control it belongs to, instead of
    // stopping at the first.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (ano < 2004)
        SetaErroBotaoOk(erros, s("Retenção."), -1, dtRef);
    if (ComboBoxFilial->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Filial."), -1, ComboBoxFilial);
    if (ComBoxTipoDecl->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Tipo do Declaração."), -1, ComBoxTipoDecl);
    if (ComboBoxSitDecl->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Situação da Declaração."), -1, ComboBoxSitDecl);
    // On a form just opened the list is enabled and without a choice, so a year after 2007 left
    // untouched is stopped here.
    if (ano > 2007 && ComboBoxAbono->isEnabled() && ComboBoxAbono->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Abono Férias."), -1, ComboBoxAbono);
    if (ComboBoxNatDecl->currentIndex() < 0)
        SetaErroBotaoOk(erros, s(" Natureza do declarante."), -1, ComboBoxNatDecl);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // the DIRF ended with the calendar year 2024: a later year has nothing to declare in it
    if (AnoSemDIRF(ano)) {
        MsgAviso(DirfEncerrada(ano), this);
        dtRef->setFocus();
        return;
    }
    // Comes after the test for the end of the DIRF because a year past 2024 is also past UltimoAno
    // and would get the wrong message. 2012, for example, still had a DIRF, but not in this
    // layout.
    if (AnoForaDoLeiauteDIRF(ano, UltimoAno)) {
        MsgAviso(LeiauteDIRFNaoGravado(s("o leiaute de tamanho fixo da DIRF"), ano, UltimoAno), this);
        dtRef->setFocus();
        return;
    }

    // Holds until the method is left, by return or exception. Being declared before fim, it is
    // released after the status bar and the progress bar are restored.
    TTravaGeracao trava(*this);
    const auto fim = qScopeGuard([this] {
        stbCadastro->clearMessage();
        ProgressBar->hide();
    });
    const qint64 empresa = get_Empresa();
    // Must precede the tests below, which look at the members it fills.
    AberturArquivos(empresa);
    if (IBQDirfReg02.empty()) {
        stbCadastro->clearMessage();
        MsgInformacao(s("Empresa sem movimentação."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    // Persons left out for want of a CPF are listed by code and name as a warning; the run goes on
    // without them.
    QStringList semCpf;
    for (const QVariantMap& p : IBQueryParametro)
        if (p.value(QStringLiteral("DOC_FUNC")).toString().trimmed().isEmpty()
            && p.value(QStringLiteral("BIMPORTA")).toString() == QLatin1String("N"))
            semCpf << p.value(QStringLiteral("CODIGO")).toString() + u'-' + p.value(QStringLiteral("NOME_FUNC")).toString();
    if (!semCpf.isEmpty())
        AlertaGenerico(semCpf.size() == 1 ? s("Não foi possível integrar funcionario com CPF zerado.\nVeja a relação abaixo:")
                                          : s("Não foi possível integrar os funcionarios com CPF zerado\nVeja a relação abaixo:"),
                       semCpf, this);
    {
        // two persons under one CPF would be one beneficiary: refused until the registry is mended
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        // A transaction of its own, ended with the block before GeraDIRF opens another.
        tr.setReadOnly(true);
        if (const QString recusa = RecusaCpfCompartilhadosDIRF(tr, empresa, Filiais(), Ano()); !recusa.isEmpty()) {
            stbCadastro->clearMessage();
            MsgErro(recusa, this);
            return;
        }
    }
    GeraDIRF(empresa);
}

// The three readings share one read-only transaction, which ends on return; the rows stay in the
// members. The status messages are cleared by the caller.
void TfrmIntegracaoDIRF::AberturArquivos(qint64 empresa)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    MostraStatus(s("Integrando registro tipo 01. Aguarde..."));
    IBQDirfReg01 = EmpresaDIRF(tr, empresa);
    MostraStatus(s("Integrando registro tipo 02. Aguarde..."));
    IBQDirfReg02 = BeneficiariosFiliaisDIRF(tr, empresa, Filiais(), Ano());
    IBQueryParametro = TotaisParametrosDIRF(tr, empresa, Filiais(), Ano());
}

void TfrmIntegracaoDIRF::GeraDIRF(qint64 empresa)
{
    if (!IniciaGeracao(ProgressBar, int(1 + IBQDirfReg02.size())))
        return;
    // The options are copied from the controls once, before the lines are built, so the records
    // agree on them.
    TOpcoesDIRF opcoes;
    opcoes.ano = Ano();
    opcoes.retificadora = ComBoxTipoDecl->currentText() == Retificadora;
    opcoes.ultimaDeclaracao = EditUltimaDecl->text();
    opcoes.situacao = ComboBoxSitDecl->currentIndex();
    opcoes.natureza = ComboBoxNatDecl->currentIndex();
    // Must outlive the call of GeraArquivo, during which the monthly values are read through it.
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    int posicao = 0;
    const bool gravado = GeraArquivo(
        [&](QStringList& linhas) {
            MontaArquivoDIRF(
                opcoes, IBQDirfReg01, IBQDirfReg02, IBQueryParametro,
                [&](const QVariantMap& b) {
                    // Runs when a beneficiary's months are asked for, so they are not all held in
                    // memory at once. The CPF goes as stored, without trimming.
                    return DadosMensaisDIRF(tr, opcoes.ano, b.value(QStringLiteral("DOC_FUNC")).toString(), Filiais(), empresa);
                },
                [&] { GeraProgressBar(ProgressBar, ++posicao); }, [this] { VerificaInterrupcao(); }, linhas);
        },
        TFimLinha::EntreLinhas);
    // When nothing was written no success is announced.
    if (gravado) {
        stbCadastro->clearMessage();
        MsgInformacao(s("Integração terminada com sucesso."), this);
    }
}
