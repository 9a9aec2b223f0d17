/*
 * Collects the options of a company's yearly withholding declaration, checks them and writes the
 * declaration as a text file. The OK button drives the run: bbtnOkRelClick stores the description,
 * validates the fields, reads the beneficiaries of two revenue codes and the declarants into
 * members, then hands over to GeraDIRFEmpresa, which relies on those members and reads the contact
 * and the monthly values itself. The run reads through read-only transactions; the description is
 * written in a transaction of its own. Two change handlers keep the receipt and the situation
 * fields in step with the kind of declaration and the year.
 */
#include "dirf/UnitIntegracaoDIRF2011.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "dirf/UnitArquivoDIRF.h"
#include "dirf/UnitArquivoDIRF2011.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoDIRF2011, "D.I.R.F. 2011", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The last calendar year the DIRF 2011 layout serves: 2010 as a normal declaration, 2011 in the
// special situations the form asks for; a later year's DIRF has a layout of its own.
constexpr int UltimoAno = 2011;

// The module under which the description of other exempt income is kept.
constexpr int ModuloDescricaoDirf = 1;

// Both the list item and the value it is compared with: the receipt rules and the option passed to
// the file test the chosen text, so the two must stay the same string.
const QString Retificadora = QStringLiteral("S -  Retificadora");

}  // namespace

// Builds the fields from top to bottom, then connects the signals and runs both change handlers
// once. The base supplies the year field, the two groups of responsible persons and the body
// layout the rest is added to.
TfrmIntegracaoDIRF2011::TfrmIntegracaoDIRF2011(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("DIRF.txt"), parent)
{
    setWindowTitle(s("D.I.R.F. 2011"));
    lblTituloRelatorio->setText(s("DIRF 2011"));
    dtRef = AnoDeUmaEmpresa(s("Retenção"), s("Retenção|Infome a retenção."));

    auto* corpo = new QWidget(this);
    auto* grade = new QVBoxLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    // The validation in bbtnOkRelClick reads index -1 as "not chosen", so these lists have to be
    // able to stand without a selection.
    const auto combo = [](QWidget* pai, const char* nome, const QStringList& itens, const char* dica) {
        return ListaSemEscolha(pai, nome, itens, s(dica));
    };

    GroupBoxNatDecl = comNome(new QGroupBox(s("  Natureza do declarante "), corpo), "GroupBoxNatDecl");
    {
        TMontador m(GroupBoxNatDecl, nullptr);
        ComboBoxNatDecl = combo(GroupBoxNatDecl, "ComboBoxNatDecl",
                                {s("0 - Pessoa jurídica de direito privado."),
                                 s("1 - Órgãos, autarquias e fundações da administração pública federal."),
                                 s("2 - Órgãos, autarquias e fundações da administração pública estadual, municipal ou do "
                                   "distrito federal."),
                                 s("3 - Empresa pública ou sociedade de economia mista federal."),
                                 s("4 - Empresa pública ou sociedade de economia mista estadual, municipal ou do distrito "
                                   "federal."),
                                 s("8 - Entidade com alteração de natureza jurídica (uso restrito)")},
                                "Natureza do declarante|Informe a natureza do declarante.");
        // Sizes the list for about 60 characters instead of for its longest item, which would
        // otherwise widen the whole window.
        ComboBoxNatDecl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ComboBoxNatDecl->setMinimumContentsLength(60);
        m.poe(QString(), ComboBoxNatDecl);
        m.fim();
    }
    grade->addWidget(GroupBoxNatDecl);

    auto* opcoes = new QWidget(corpo);
    {
        TMontador m(opcoes, nullptr);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        CBIdentificadorRetificadora =
            combo(opcoes, "CBIdentificadorRetificadora", {Retificadora, s("N -  Original")},
                  "Identificador Retificação .|Indique se é retificação de declaração.");
        m.poe(s("Retificadora"), CBIdentificadorRetificadora);
        EditNumeroRecibo = Largura(comNome(new vcl::MaskEdit(opcoes), "EditNumeroRecibo"), 120);
        EditNumeroRecibo->setMaxLength(12);
        Dica(EditNumeroRecibo, s("Número do recibo.|Informe o número do recibo. "));
        m.poe(s(" Número do recibo "), EditNumeroRecibo);
        m.quebra();
        // The order of the items matters: GeraDIRFEmpresa takes position 0 as the closing of an
        // estate. The blank third item is a real choice, at index 2, so a 2011 declaration in
        // neither situation still passes the check that asks for one.
        ComboBoxSitDecl = combo(opcoes, "ComboBoxSitDecl",
                                {s("1 - Encerramento de espólio."), s("2 - Saída definitiva do Brasil."), QString()},
                                "Situação da declaração|Informe a situação da declaração.");
        m.poe(s("  Situação da Declaração   "), ComboBoxSitDecl);
        // Filiais() tests the position and not the text, so "SIM" has to stay first.
        ComboBoxFilial = combo(opcoes, "ComboBoxFilial", {s("1 -  SIM"), s("2 -  NÃO")}, "Filial|Deseja integrar filiais?");
        m.poe(s("Filial"), ComboBoxFilial);
        m.fim();
    }
    grade->addWidget(opcoes);
    layoutCorpo()->addWidget(corpo);

    // Both groups are created here, and habilitaResponsaveis shows one or the other according to
    // whether a company or a list is selected.
    CriaContatoDirfRais(s("  Responsável pelo contato DIRF/RAIS "));
    CriaResponsaveis(s(" Responsável pela  Integrações"));

    GroupBoxDescricao = comNome(new QGroupBox(s("  Descrição Outros Rendimentos  "), this), "GroupBoxDescricao");
    {
        TMontador m(GroupBoxDescricao, nullptr);
        EditDescricaoOutRendimentos = comNome(new vcl::MaskEdit(GroupBoxDescricao), "EditDescricaoOutRendimentos");
        EditDescricaoOutRendimentos->setMaxLength(60);
        EditDescricaoOutRendimentos->setUpperCase(true);
        Dica(EditDescricaoOutRendimentos, s("Descrição Outros Rendimentos|Informe a descrição de outros rendimentos."));
        m.poe(QString(), EditDescricaoOutRendimentos);
        m.fim();
    }
    layoutCorpo()->addWidget(GroupBoxDescricao);
    LblMensagem = comNome(new QLabel(this), "LblMensagem");
    layoutCorpo()->addWidget(LblMensagem);
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();

    connect(CBIdentificadorRetificadora, &QComboBox::currentIndexChanged, this, [this] { CBIdentificadorRetificadoraChange(); });
    connect(dtRef, &QDateEdit::dateChanged, this, [this] { dtRefChange(); });
    // The description is stored on leaving the field, but only after an edit, so passing through
    // it does not write to the database.
    connect(EditDescricaoOutRendimentos, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget*) {
                if (EditDescricaoOutRendimentos->isModified())
                    salvaDescricao();
            }));
    // The signals were connected after the fields got their first values, so the handlers are
    // called by hand to set the enabled state the form opens with.
    CBIdentificadorRetificadoraChange();
    dtRefChange();
}

// The base prepares the form first; the stored description is then loaded over whatever the field
// held.
void TfrmIntegracaoDIRF2011::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    EditDescricaoOutRendimentos->setText(RetornaDescricao());
    // Text put there by the program is not an edit: with the flag cleared, leaving the field
    // untouched does not save it again.
    EditDescricaoOutRendimentos->setModified(false);
    SelecionaResponsavelIntegracao();
    ProgressBar->hide();
}

// Switches the two groups in opposite directions, so one is hidden while the other may show.
// bbtnOkRelClick later demands a person just from the group that is visible, and ResponsavelDIRF
// gets the same radio button as its guide.
void TfrmIntegracaoDIRF2011::habilitaResponsaveis()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::habilitaResponsaveis();
    // a single company declares with its DIRF contact, a list with the person of the integrations
    const bool empresa = rbSelecaoEmpresa->isChecked();
    // The null tests let this run while a group has not been created.
    if (GroupBoxDirfRais)
        GroupBoxDirfRais->setVisible(empresa);
    if (gpbResponsaveis)
        gpbResponsaveis->setVisible(!empresa);
}

int TfrmIntegracaoDIRF2011::Ano() const { return dtRef->date().year(); }

// No choice (-1) also gives false here; bbtnOkRelClick refuses that state before the value is used
// for the beneficiaries.
bool TfrmIntegracaoDIRF2011::Filiais() const { return ComboBoxFilial->currentIndex() == 0; }

// With no choice the current text is empty and the receipt stays disabled. A number typed earlier
// is left in the field, and GeraDIRFEmpresa drops it for an original.
void TfrmIntegracaoDIRF2011::CBIdentificadorRetificadoraChange()
{
    EditNumeroRecibo->setEnabled(CBIdentificadorRetificadora->currentText() == Retificadora);
}

void TfrmIntegracaoDIRF2011::dtRefChange()
{
    // the situation of the declaration exists from the year 2011 on the layout's terms
    const bool situacao = Ano() == 2011;
    // Going from 2011 to 2010 clears the choice, so a situation left over from 2011 cannot reach
    // the file. Coming back to 2011 leaves the list at -1, and the user has to choose again.
    if (!situacao)
        ComboBoxSitDecl->setCurrentIndex(-1);
    ComboBoxSitDecl->setEnabled(situacao);
}

// The key is the module alone, so the text is shared by the companies and not kept for each.
// Without a row the result is an empty string.
QString TfrmIntegracaoDIRF2011::RetornaDescricao()
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral(" Select id_modulo,         descricao   from fp_descricao "
                                    " where fp_descricao.id_modulo = :id_modulo "));
    q.setParam(QStringLiteral("id_modulo"), ModuloDescricaoDirf);
    q.open();
    return q.next() ? q.asString(QStringLiteral("DESCRICAO")) : QString();
}

bool TfrmIntegracaoDIRF2011::salvaDescricao()
{
    // said in the clerk's words, the text kept to be mended
    if (const QString recusa = CaractereRecusado(s("Descrição Outros Rendimentos"), EditDescricaoOutRendimentos->text());
        !recusa.isEmpty()) {
        MsgErro(recusa, this);
        EditDescricaoOutRendimentos->setFocus();
        return false;
    }
    // its own short transaction, committed: the text is there for the next opening whatever the
    // rest of the run does
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    // Matching on ID_MODULO replaces the row already there or creates the first one, so saving
    // twice in a row does not add a second description.
    vcl::Query q(tr, QStringLiteral("update or insert into FP_DESCRICAO (ID_MODULO, DESCRICAO) values (:ID_MODULO, :DESCRICAO)"
                                    " matching (ID_MODULO)"));
    q.setParam(QStringLiteral("ID_MODULO"), ModuloDescricaoDirf);
    q.setParam(QStringLiteral("DESCRICAO"), EditDescricaoOutRendimentos->text());
    q.execute();
    tr.commit();
    // Cleared after the commit, so a failed save leaves the text marked as edited and the next
    // exit from the field tries again.
    EditDescricaoOutRendimentos->setModified(false);
    return true;
}

void TfrmIntegracaoDIRF2011::encerra()
{
    stbCadastro->clearMessage();
    ProgressBar->hide();
}

// Runs from the cheapest check to the dearest: fields, year, responsible person and path come
// before the database reads. A failed check returns at once, leaving the file as it was. Once a
// status text has been shown, the stops below also call encerra, or the text would stay on the
// window.
void TfrmIntegracaoDIRF2011::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    // Saved before the other checks, so the description is kept even when a missing field stops
    // the run. A refused character ends the run here, with its message already shown.
    if (!salvaDescricao())
        return;

    const int ano = Ano();
    // Missing fields are gathered first and shown together, each with the control it belongs to,
    // instead of one message per attempt.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (!odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, rbSelecaoFila->isChecked() ? s("Fila.") : s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    // The lower bound of the year: 2009 is refused here, 2010 goes on.
    if (ano < 2010)
        SetaErroBotaoOk(erros, s("Retenção maior que 2009 ."), -1, dtRef);
    if (ComboBoxFilial->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Filial."), -1, ComboBoxFilial);
    if (CBIdentificadorRetificadora->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Retificadora ."), -1, CBIdentificadorRetificadora);
    if (CBIdentificadorRetificadora->currentText() == Retificadora && EditNumeroRecibo->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, s("Número do Recibo."), -1, EditNumeroRecibo);
    // Asked for just in 2011, the year for which dtRefChange enables the list; in 2010 the index
    // is -1 and that is accepted.
    if (ComboBoxSitDecl->currentIndex() < 0 && ano == 2011)
        SetaErroBotaoOk(erros, s("Situação da Declaração."), -1, ComboBoxSitDecl);
    if (ComboBoxNatDecl->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Natureza do declarante."), -1, ComboBoxNatDecl);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // the DIRF ended with the calendar year 2024: a later year has nothing to declare in it
    if (AnoSemDIRF(ano)) {
        MsgAviso(DirfEncerrada(ano), this);
        dtRef->setFocus();
        return;
    }
    // Comes after the test for the end of the DIRF so that each year gets the fitting message:
    // 2025 has already stopped above, while 2012 reaches this point and is refused as later than
    // UltimoAno.
    if (AnoForaDoLeiauteDIRF(ano, UltimoAno)) {
        MsgAviso(LeiauteDIRFNaoGravado(s("o leiaute da DIRF 2011"), ano, UltimoAno), this);
        dtRef->setFocus();
        return;
    }
    // The mask is removed before the test, since a field holding nothing but mask characters would
    // otherwise look filled in.
    const auto vazio = [](const vcl::ComboEdit* c) { return TiraMask(c->fieldText()).trimmed().isEmpty(); };
    // isVisibleTo asks whether the group was hidden by habilitaResponsaveis, so the person of the
    // group not in use is not demanded.
    if (GroupBoxDirfRais->isVisibleTo(this) && vazio(cbResponsaveisContatoDirfRais)) {
        MsgErro(s("Informe no cadastro da empresa o responsável pela Integração DIRF."), this);
        return;
    }
    if (gpbResponsaveis->isVisibleTo(this) && vazio(cbResponsaveisIntegracoes)) {
        MsgErro(s("Informe no cadastro da empresa o responsável pela Integrações."), this);
        return;
    }
    if (edtArquivo->text().isEmpty()) {
        MsgErro(s("Informe o caminho do arquivo."), this);
        return;
    }

    // Who cannot be declared is said before anything is written.
    TTravaGeracao trava(*this);
    const qint64 empresa = get_Empresa();
    std::vector<QVariantMap> rejeitados0561, rejeitados0588;
    {
        // Covers the four reads and ends with this block, so no transaction stays open while the
        // questions below wait for the user.
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        MostraStatus(s("Verificando Funcionários e Sócios. Aguarde..."));
        // The last argument picks the side: true gives those who go into the file, false those
        // left out, whose rows carry the reason in TIPO_MSG.
        IBQBeneficiario0561 = BeneficiariosDIRF(tr, empresa, Filiais(), ano, Receita0561, true);
        rejeitados0561 = BeneficiariosDIRF(tr, empresa, Filiais(), ano, Receita0561, false);
        MostraStatus(s("Verificando Autônomos e estágiarios. Aguarde..."));
        IBQBeneficiario0588 = BeneficiariosDIRF(tr, empresa, Filiais(), ano, Receita0588, true);
        rejeitados0588 = BeneficiariosDIRF(tr, empresa, Filiais(), ano, Receita0588, false);
    }
    // Nobody paid in the year; a company whose every beneficiary is left out still declares
    // itself, after the report of why.
    if (IBQBeneficiario0561.empty() && IBQBeneficiario0588.empty() && rejeitados0561.empty() && rejeitados0588.empty()) {
        MsgErro(s("Não foi possível integrar, empresa sem movimento."), this);
        encerra();
        return;
    }
    // Emptied first, so the rows of an earlier run do not mix with these. The 0561 rows come
    // before the 0588 ones: two rejected in the first and one in the second give three lines.
    CDSCritica.clear();
    for (const auto* rejeitados : {&rejeitados0561, &rejeitados0588})
        for (const QVariantMap& r : *rejeitados)
            CDSCritica.push_back({{QStringLiteral("COD_EMP"), r.value(QStringLiteral("COD_EMP"))},
                                  {QStringLiteral("NOME_EMP"), r.value(QStringLiteral("NOME_EMP"))},
                                  {QStringLiteral("NOME_FUNC"), r.value(QStringLiteral("NOME_FUNC"))},
                                  {QStringLiteral("TIPO_MSG"), r.value(QStringLiteral("TIPO_MSG"))}});
    // Either answer goes on with the run; the question only decides whether the report is opened.
    if (!CDSCritica.empty()
        && MessageBox(s(" Inconsistências na DIRF 2011. Deseja visualizar?"), s("Confirmação !"), TMsgIcone::Pergunta,
                      mbYes | mbNo, mbYes, this)
               == mbYes)
        RelatorioInconsistencias();
    LblMensagem->clear();
    CDSCritica.clear();

    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        // Fills IBQDeclarante_Empresa, which GeraDIRFEmpresa needs; an empty result stops the run
        // here.
        if (!AberturArquivos(tr)) {
            MsgErro(s("Não foi possível integrar, empresa encerrada."), this);
            encerra();
            return;
        }
    }
    {
        // two persons under one CPF would be one beneficiary: refused until the registry is mended
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        // An empty text means there is no objection; otherwise the text is the message to show.
        if (const QString recusa = RecusaCpfCompartilhadosDIRF(tr, empresa, Filiais(), ano); !recusa.isEmpty()) {
            MsgErro(recusa, this);
            encerra();
            return;
        }
    }
    // Asked last, when the checks have passed. Answering no leaves the file as it was.
    if (MessageBox(s("Deseja Integrar?"), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) != mbYes) {
        encerra();
        return;
    }
    GeraDIRFEmpresa();
}

bool TfrmIntegracaoDIRF2011::AberturArquivos(vcl::Transaction& tr)
{
    // The ids come from the selection's data set and not from get_Empresa(), so a list of
    // companies can yield several declarants. The member is replaced on each call.
    IBQDeclarante_Empresa = DeclarantesDIRF(tr, Ids(EmpresasClientDataSet, QStringLiteral("ID_EMPRESA")), Ano());
    return !IBQDeclarante_Empresa.empty();
}

// Needs the beneficiary and declarant members filled beforehand, as bbtnOkRelClick does; it does
// not read them again.
void TfrmIntegracaoDIRF2011::GeraDIRFEmpresa()
{
    stbCadastro->clearMessage();
    TTravaGeracao trava(*this);
    // Runs encerra on every way out, exceptions included, so the returns below need no cleanup of
    // their own.
    const auto fim = qScopeGuard([this] { encerra(); });
    if (edtArquivo->text().isEmpty() || !VerificacaoNomeArquivo(NomeArquivo()))
        return;
    // a company that can no longer be declared: the previous file stays as it was
    if (IBQDeclarante_Empresa.empty()) {
        MsgInformacao(s("Não foi possivel a integração."), this);
        return;
    }
    // Stays open until the file is done, because the monthly values are queried through it while
    // the lines are being built.
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    const qint64 empresa = get_Empresa();
    const QVariantMap responsavel = ResponsavelDIRF(tr, empresa, rbSelecaoEmpresa->isChecked());
    if (responsavel.isEmpty()) {
        MsgErro(rbSelecaoEmpresa->isChecked() ? s("Informe no cadastro da empresa o responsável pela Integração DIRF.")
                                              : s("Informe no cadastro da empresa o responsável pela Integrações."),
                this);
        return;
    }
    TOpcoesDIRF2011 opcoes;
    opcoes.ano = Ano();
    opcoes.retificadora = CBIdentificadorRetificadora->currentText() == Retificadora;
    // the receipt is that of the declaration rectified; an original has none
    opcoes.recibo = opcoes.retificadora ? EditNumeroRecibo->text() : QString();
    // Just the first item sets this; the second, the blank one and no choice (-1, as in 2010)
    // leave it false.
    opcoes.encerramentoEspolio = ComboBoxSitDecl->currentIndex() == 0;
    opcoes.natureza = ComboBoxNatDecl->currentIndex();
    opcoes.descricao = EditDescricaoOutRendimentos->text();
    int posicao = 0;
    // The bar counts both lists: 30 and 5 beneficiaries give a range of 0 to 35. When everyone was
    // left out the range is 0 to 0, which Qt shows as a busy bar.
    ProgressBar->setRange(0, int(IBQBeneficiario0561.size() + IBQBeneficiario0588.size()));
    ProgressBar->setValue(0);
    ProgressBar->show();
    // The lambdas hold references to locals such as tr, opcoes and posicao, so they must not be
    // kept beyond this call.
    const bool gravado = GeraArquivo(
        [&](QStringList& linhas) {
            MontaArquivoDIRF2011(
                opcoes, responsavel, IBQDeclarante_Empresa, IBQBeneficiario0561, IBQBeneficiario0588,
                [&](const QVariantMap& declarante, const QVariantMap& beneficiario) {
                    const QString documento = beneficiario.value(QStringLiteral("DOC_FUNC")).toString();
                    stbCadastro->showMessage(documento + u'-' + beneficiario.value(QStringLiteral("NOME_FUNC")).toString());
                    // Values are fetched for one document at a time, when the builder asks for
                    // them, under the company of the declarant being written.
                    return ValoresMensaisDIRF(tr, opcoes.ano, documento, Filiais(),
                                              declarante.value(QStringLiteral("ID_EMPRESA")).toLongLong());
                },
                [&](const QVariantMap&) { GeraProgressBar(ProgressBar, ++posicao); }, linhas);
        },
        TFimLinha::EntreLinhas);
    // Success is announced only when GeraArquivo reports the file as written.
    if (gravado)
        MsgInformacao(s("Integração terminada com sucesso."), this);
}

// Prints CDSCritica as it stands, so it has to be called before bbtnOkRelClick empties the list.
// If the model cannot be loaded, it returns without a preview.
void TfrmIntegracaoDIRF2011::RelatorioInconsistencias()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/IntegracaoDIRF2011.json"), this))
        return;
    // The report model sees the rows under this source name and these four column names; renaming
    // one here means changing the model too.
    relatorio.setDataSource(QStringLiteral("Criticas"),
                            TabelaRelatorio(CDSCritica, {QStringLiteral("COD_EMP"), QStringLiteral("NOME_EMP"),
                                                         QStringLiteral("NOME_FUNC"), QStringLiteral("TIPO_MSG")}));
    ProcessPreview(relatorio, nullptr, true);
}
