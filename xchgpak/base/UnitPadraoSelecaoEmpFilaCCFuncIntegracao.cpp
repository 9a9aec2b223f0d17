/*
 * Lays out the output-file part shared by the statutory file forms and runs their generation. A
 * derived form adds its person groups in its constructor, calls IniciaGeracao to settle the path
 * and the bar, then hands GeraArquivo a builder that fills the lines. The path lives in
 * edtArquivo, which CriacaoArquivo fills or empties and the writing reads. While TTravaGeracao
 * lives, m_emGeracao makes FormCloseQuery refuse to close and at most record the request in
 * m_fechamentoPedido; VerificaInterrupcao turns that request into an exception that ends the run
 * before anything is written.
 */
#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitFimPedido.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoesEdit.h"
#include "impressao/UnitImpressao.h"
#include "lookups/UnitConsultas.h"

// The order matters: the value is set before the events run, so that the repaint shows it, and the
// end of the program is checked after them, since they may have brought the request. Processing
// events also lets clicks through, so a run holds a TTravaGeracao around these calls.
void GeraProgressBar(QProgressBar* barra, int posicao)
{
    barra->setValue(posicao);
    QApplication::processEvents();
    VerificaFimDoPrograma();
}

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(const QString& nomeArquivo,
                                                                                 QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent), m_nomeArquivo(nomeArquivo)
{
    // a file covers the movement of the month: no kinds, separation or order of printing
    lblDtRef->setText(s("Data de Referência"));
    gbTipoPgto->hide();
    pnlOrdem->hide();

    // One child widget holds the file controls, so that they enter the body's layout as a single
    // block with their own grid.
    auto* arquivo = new QWidget(this);
    {
        TMontador m(arquivo, nullptr);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        edtArquivo = comNome(new QLineEdit(arquivo), "edtArquivo");
        // The path is not typed: it comes from the save dialog, which asks about replacing an
        // existing file. setText still works on a disabled field.
        edtArquivo->setEnabled(false);
        QFont negrito = edtArquivo->font();
        negrito.setBold(true);
        edtArquivo->setFont(negrito);
        bbtnSelecaoDir = comNome(new QPushButton(QStringLiteral("..."), arquivo), "bbtnSelecaoDir");
        bbtnSelecaoDir->setFixedWidth(32);
        bbtnSelecaoDir->setStatusTip(s("Seleção de Diretório | Clique para selecionar o diretório de destino do "
                                       "arquivo de exportação."));
        bbtnSelecaoDir->setToolTip(s("Seleção de Diretório"));
        lblNomeArquivoExportacao = m.rotulo(QStringLiteral("Nome do Arquivo ...."), "lblNomeArquivoExportacao");
        m.poe(lblNomeArquivoExportacao, edtArquivo, 3);
        m.poe(bbtnSelecaoDir, 1);
        m.quebra();
        // The index follows the order of the items: 0 normal, 1 complementary, 2 both. Qt selects
        // the first item added to an empty list, so the form opens on 0.
        ComboBoxTipoFolha = Largura(comNome(new QComboBox(arquivo), "ComboBoxTipoFolha"), 180);
        ComboBoxTipoFolha->addItems({QStringLiteral("1 -  NORMAL"), QStringLiteral("2 -  COMPLEMENTAR"),
                                     QStringLiteral("3 -  AMBAS")});
        Label1 = m.rotulo(QStringLiteral("Tipo de Folha"), "Label1");
        m.poe(Label1, ComboBoxTipoFolha);
        m.fim();
    }
    layoutCorpo()->addWidget(arquivo);

    // One dialog serves the form's whole life, so that it reopens in the folder it was left in
    // while a path is still chosen.
    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setNameFilter(QStringLiteral("Arquivos de texto (*.txt)"));
    // the form asks about an existing file itself
    SaveDialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);

    ConectaBotao(bbtnSelecaoDir, [this] { bbtnSelecaoDirClick(); });
}

// For a derived form that names a responsible person; until it is called the group and its three
// shortcuts are null, which the loops over the groups allow for. The shortcuts point into the
// group, which owns the controls.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::CriaResponsaveis(const QString& titulo)
{
    gpbResponsaveis = new TResponsaveisIntegracao(titulo, bbtnCancelRel, this);
    cbResponsaveisIntegracoes = gpbResponsaveis->cbResponsaveisIntegracoes;
    edtResponsaveisDescricaoIntegracoes = gpbResponsaveis->edtResponsaveisDescricaoIntegracoes;
    edtResponsaveisIdIntegracoes = gpbResponsaveis->edtResponsaveisIdIntegracoes;
    layoutCorpo()->addWidget(gpbResponsaveis);
    for (QRadioButton* rb : {rbSelecaoEmpresa, rbSelecaoFila})
        connect(rb, &QRadioButton::toggled, this, [this] { habilitaResponsaveis(); });
    // No button has been toggled yet, so the initial state is set by hand.
    habilitaResponsaveis();
}

// Works as CriaResponsaveis, but with the other kind of person, and a change of mode also reads
// the person again: going to a list empties the contact, coming back to one company restores the
// configured one.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::CriaContatoDirfRais(const QString& titulo)
{
    GroupBoxDirfRais = new TResponsaveisIntegracao(titulo, bbtnCancelRel, this, TTipoResponsavel::ContatoDirfRais);
    // TResponsaveisIntegracao gives its group and controls fixed object names; they are renamed
    // here so that a form with both groups can still tell them apart by name.
    GroupBoxDirfRais->setObjectName(QStringLiteral("GroupBoxDirfRais"));
    cbResponsaveisContatoDirfRais = GroupBoxDirfRais->cbResponsaveisIntegracoes;
    cbResponsaveisContatoDirfRais->setObjectName(QStringLiteral("cbResponsaveisContatoDirfRais"));
    edtResponsaveisDescricaoContatoDirfRais = GroupBoxDirfRais->edtResponsaveisDescricaoIntegracoes;
    edtResponsaveisDescricaoContatoDirfRais->setObjectName(QStringLiteral("edtResponsaveisDescricaoContatoDirfRais"));
    layoutCorpo()->addWidget(GroupBoxDirfRais);
    for (QRadioButton* rb : {rbSelecaoEmpresa, rbSelecaoFila})
        connect(rb, &QRadioButton::toggled, this, [this] {
            habilitaResponsaveis();
            SelecionaResponsavelIntegracao();
        });
    habilitaResponsaveis();
}

// Hiding rbSelecaoFila takes the list mode away from the user, and Label1 goes with its combo.
// Meant for the setup of the form, since nothing here shows these controls again.
QDateEdit* TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::AnoDeUmaEmpresa(const QString& rotulo, const QString& dica)
{
    for (QWidget* w : std::initializer_list<QWidget*>{rbSelecaoFila, gbCentroCusto, gbFuncionarios, ComboBoxTipoFolha, Label1})
        w->hide();
    lblDtRef->setText(rotulo);
    QDateEdit* ano = AnoNoLugarDoMes();
    Dica(ano, dica);
    return ano;
}

QComboBox* TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::ListaSemEscolha(QWidget* pai, const char* nome, const QStringList& itens,
                                                                    const QString& dica)
{
    auto* c = comNome(new QComboBox(pai), nome);
    c->addItems(itens);
    // Must follow addItems: Qt selects the first item when an empty list receives its items, and
    // the validation would then take it for an answer.
    c->setCurrentIndex(-1);
    if (!dica.isEmpty())
        Dica(c, dica);
    return c;
}

QGroupBox* TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::GrupoDe(QWidget* pai, const QString& titulo, const char* nome,
                                                            QWidget* controle)
{
    // Adding the control to the layout makes the group its parent, so whatever parent it was
    // created with no longer owns it.
    auto* g = comNome(new QGroupBox(titulo, pai), nome);
    (new QVBoxLayout(g))->addWidget(controle);
    return g;
}

// An empty path is refused here with its own message, so the dialog that VerificacaoNomeArquivo
// can open is not reached through this way. The bar is touched only after both checks pass. With
// maximo 0 Qt shows a busy bar instead of a percentage.
bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::IniciaGeracao(QProgressBar* barra, int maximo)
{
    if (edtArquivo->text().isEmpty()) {
        MsgErro(s("Informe o caminho do arquivo."), this);
        return false;
    }
    if (!VerificacaoNomeArquivo(m_nomeArquivo))
        return false;
    barra->setRange(0, maximo);
    barra->setValue(0);
    barra->show();
    return true;
}

// The events are processed so that the text appears before the work that follows blocks this
// thread; as they may bring the request to end the program, the check comes last.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::MostraStatus(const QString& texto)
{
    stbCadastro->showMessage(texto);
    QApplication::processEvents();
    VerificaFimDoPrograma();
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // a statutory file is the company's in use, as the clerk's papers are
    escolheEmpresaAtual();
    // Comes last, so that the groups follow the selection mode as the two calls above leave it.
    habilitaResponsaveis();
}

// The groups a form did not create are null and skipped. Both follow the same button: enabled for
// a list, disabled for a single company.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::habilitaResponsaveis()
{
    for (TResponsaveisIntegracao* g : {gpbResponsaveis, GroupBoxDirfRais})
        if (g)
            g->Habilita(rbSelecaoFila->isChecked());
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::odTreeComboBoxEmpresasFilasChange();
    SelecionaResponsavelIntegracao();
}

// The id decides what Seleciona does: with one company of id 57 it receives 57 and looks the
// person up; with a list it receives -1 and only empties the fields.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecionaResponsavelIntegracao()
{
    for (TResponsaveisIntegracao* g : {gpbResponsaveis, GroupBoxDirfRais})
        if (g)
            g->Seleciona(rbSelecaoEmpresa->isChecked() ? get_Empresa() : -1);
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    // Not done for a list: Seleciona(-1) would erase the person the user has just typed.
    if (rbSelecaoEmpresa->isChecked())
        SelecionaResponsavelIntegracao();
}

QString TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::ResponsavelAusente() const
{
    // The emptiness test also protects front() below, which is undefined on an empty container.
    if (!rbSelecaoEmpresa->isChecked() || EmpresasClientDataSet.empty())
        return s(" Responsável pela Integrações .");
    const QVariantMap& e = EmpresasClientDataSet.front();
    // Both values go in one arg call, so that a company name containing a percent mark and a digit
    // is not taken for a placeholder. Code 12 and name PADARIA read "da empresa 12 - PADARIA".
    return s("Responsável pela Integrações da empresa %1 - %2 (Cadastro de Empresas, página Geral, \"Integrações\").")
        .arg(e.value(QStringLiteral("COD_EMPRESA")).toString().trimmed(), e.value(QStringLiteral("NOME_EMPRESA")).toString().trimmed());
}

// This and cbResponsaveisIntegracoesExit use the group without testing it, so they belong to forms
// that called CriaResponsaveis.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::cbResponsaveisIntegracoesButtonClick() { gpbResponsaveis->ButtonClick(); }

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::cbResponsaveisIntegracoesExit(QWidget* proximo)
{
    gpbResponsaveis->Exit(proximo);
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnSelecaoDirClick()
{
    if (!odTreeComboBoxEmpresasFilas->temEscolha()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    // The result is not needed: edtArquivo holds the path, or is empty when the dialog was
    // cancelled.
    CriacaoArquivo(m_nomeArquivo);
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::CriacaoArquivo(const QString& nomeArquivo)
{
    // the folder of the file chosen before, else the one every export of the program proposes
    if (edtArquivo->text().isEmpty())
        SaveDialog->setDirectory(PastaDeExportacao());
    // The layout's name is only proposed and the user can change it in the dialog;
    // VerificacaoNomeArquivo compares it before a run.
    SaveDialog->selectFile(nomeArquivo);
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) {
        // Cancelling also drops a path chosen earlier, so after a false there is no path to write
        // to.
        edtArquivo->clear();
        return false;
    }
    const QString caminho = SaveDialog->selectedFiles().constFirst();
    // Only the answer is taken here: the old file stays whole until a new one replaces it, and
    // No leaves no path behind for a later run to overwrite.
    if (!ConfirmaSubstituicao(caminho, this)) {
        edtArquivo->clear();
        return false;
    }
    edtArquivo->setText(caminho);
    return true;
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::VerificacaoNomeArquivo(const QString& nomeArquivo)
{
    // a file just chosen passes the same check as one chosen before
    if (edtArquivo->text().isEmpty() && !CriacaoArquivo(nomeArquivo))
        return false;
    // Only the last part of the path is compared, exactly: with "SEFIP.RE" required,
    // "/envio/SEFIP.RE" passes and "/envio/sefip.re" does not. A refused path stays in the field,
    // so the next attempt is refused too until another file is chosen.
    if (QFileInfo(edtArquivo->text()).fileName() == nomeArquivo)
        return true;
    MessageBox(s("Nome de arquivo inválido."), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
    return false;
}

// Locks may nest, so each keeps the flag it found. When a form holds one and GeraArquivo takes
// another, the outer keeps false and the inner true; the inner's end leaves the form still
// generating. The lock must not outlive the form it refers to.
TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::TTravaGeracao::TTravaGeracao(TfrmPadraoSelecaoEmpFilaCCFuncIntegracao& form)
    : m_form(form), m_emGeracao(form.m_emGeracao)
{
    for (QWidget* w : std::initializer_list<QWidget*>{form.bbtnOkRel, form.bbtnCancelRel, form.edtArquivo, form.bbtnSelecaoDir}) {
        // The state is recorded before disabling. edtArquivo is normally disabled already, and an
        // inner lock finds the four controls disabled, so neither case enables anything too early.
        m_estados.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    form.m_emGeracao = true;
}

TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::TTravaGeracao::~TTravaGeracao()
{
    for (auto& [w, habilitado] : m_estados)
        w->setEnabled(habilitado);
    // Goes back before close(), because FormCloseQuery refuses while it is set. Only the outermost
    // lock, the one that found false, honours the recorded request, and clears it first so that it
    // is not acted on twice.
    m_form.m_emGeracao = m_emGeracao;
    if (!m_emGeracao && m_form.m_fechamentoPedido) {
        m_form.m_fechamentoPedido = false;
        m_form.close();
    }
}

// This only reads the requests and processes no events. A long builder also needs GeraProgressBar
// or MostraStatus, whose event processing lets the user's closing reach FormCloseQuery.
void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::VerificaInterrupcao() const
{
    if (m_fechamentoPedido)
        throw TGeracaoInterrompida();
    VerificaFimDoPrograma();
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::GeraArquivo(const std::function<void(QStringList&)>& constroi,
                                                          TFimLinha fim)
{
    // Taken outside the try, so that it still holds while the messages below are shown; the
    // controls come back, and a window asked to close closes, after the answer. An exception not
    // caught here releases it too.
    TTravaGeracao trava(*this);
    try {
        QStringList linhas;
        // A caller that already held a lock while reading may have received a closing request
        // before the builder starts.
        VerificaInterrupcao();
        constroi(linhas);
        // Catches a request that came after the builder's last check; beyond this point the file
        // is written.
        VerificaInterrupcao();
        GravaArquivo(edtArquivo->text(), linhas, fim);
    } catch (const TFimDoProgramaPedido&) {
        // the program is ending: the previous file stays, and nobody is there to be told
        return false;
    } catch (const TGeracaoInterrompida&) {
        // a part of the declaration is no declaration: nothing is written
        MsgInformacao(s("Geração interrompida: o arquivo não foi gravado."), this);
        return false;
    } catch (const TErroRegistro& e) {
        MsgErro(e.mensagem(), this);
        return false;
    } catch (const TErroGravacaoArquivo& e) {
        MsgErro(e.mensagem(), this);
        return false;
    }
    return true;
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormCloseQuery()
{
    // a half-built file has nowhere to go: the run ends first, or, on a form that stops on
    // closing, stops at its next check and the window closes after it
    if (m_emGeracao) {
        // When neither condition holds the request is dropped, and the window stays open after the
        // run until the user closes it again.
        m_fechamentoPedido = InterrompeAoFechar() || FimDoProgramaPedido();
        return false;
    }
    return TfrmPadraoSelecaoEmpFilaCCFunc::FormCloseQuery();
}
