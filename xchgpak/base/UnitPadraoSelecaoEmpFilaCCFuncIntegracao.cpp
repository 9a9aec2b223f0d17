#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

void GeraProgressBar(QProgressBar* barra, int posicao)
{
    barra->setValue(posicao);
    QApplication::processEvents();
}

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QStringList ColunasResponsavel{QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("id")};

}  // namespace

TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(const QString& nomeArquivo,
                                                                                 QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent), m_nomeArquivo(nomeArquivo)
{
    // a file covers the movement of the month: no kinds, separation or order of printing
    lblDtRef->setText(s("Data de Referência"));
    gbTipoPgto->hide();
    pnlOrdem->hide();

    auto* arquivo = new QWidget(this);
    {
        TMontador m(arquivo, nullptr);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        edtArquivo = comNome(new QLineEdit(arquivo), "edtArquivo");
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
        ComboBoxTipoFolha = Largura(comNome(new QComboBox(arquivo), "ComboBoxTipoFolha"), 180);
        ComboBoxTipoFolha->addItems({QStringLiteral("1 -  NORMAL"), QStringLiteral("2 -  COMPLEMENTAR"),
                                     QStringLiteral("3 -  AMBAS")});
        Label1 = m.rotulo(QStringLiteral("Tipo de Folha"), "Label1");
        m.poe(Label1, ComboBoxTipoFolha);
        m.fim();
    }
    layoutCorpo()->addWidget(arquivo);

    SaveDialog = new QFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
    // the form asks about an existing file itself
    SaveDialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);

    ConectaBotao(bbtnSelecaoDir, [this] { bbtnSelecaoDirClick(); });
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::CriaResponsaveis(const QString& titulo)
{
    gpbResponsaveis = comNome(new QGroupBox(titulo, this), "gpbResponsaveis");
    {
        TMontador m(gpbResponsaveis, nullptr);
        cbResponsaveisIntegracoes =
            Largura(m.codigo("cbResponsaveisIntegracoes", QStringLiteral("9999;0;_"), &edtResponsaveisDescricaoIntegracoes,
                             "edtResponsaveisDescricaoIntegracoes"),
                    70);
        Dica(cbResponsaveisIntegracoes, s("Código Responsável Integrações|Informe o código do responsável pelas "
                                          "integrações. F2 - Consulta."));
        cbResponsaveisIntegracoes->setMaxLength(4);
        edtResponsaveisDescricaoIntegracoes->setEnabled(false);
        edtResponsaveisIdIntegracoes = m.descricao("edtResponsaveisIdIntegracoes");
        edtResponsaveisIdIntegracoes->hide();
        m.poeCodigo(QString(), cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes);
        m.fim();
    }
    layoutCorpo()->addWidget(gpbResponsaveis);
    connect(cbResponsaveisIntegracoes, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { cbResponsaveisIntegracoesButtonClick(); }));
    connect(cbResponsaveisIntegracoes, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { cbResponsaveisIntegracoesExit(proximo); }));
    for (QRadioButton* rb : {rbSelecaoEmpresa, rbSelecaoFila})
        connect(rb, &QRadioButton::toggled, this, [this] { habilitaResponsaveis(); });
    habilitaResponsaveis();
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    habilitaResponsaveis();
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::habilitaResponsaveis()
{
    if (!gpbResponsaveis)
        return;
    // a single company always uses its configured person; a list needs the user to name one
    const bool fila = rbSelecaoFila->isChecked();
    gpbResponsaveis->setEnabled(fila);
    cbResponsaveisIntegracoes->setEnabled(fila);
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::odTreeComboBoxEmpresasFilasChange();
    SelecionaResponsavelIntegracao();
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::SelecionaResponsavelIntegracao()
{
    if (!gpbResponsaveis)
        return;
    cbResponsaveisIntegracoes->setFieldText(QString());
    edtResponsaveisDescricaoIntegracoes->clear();
    edtResponsaveisIdIntegracoes->clear();
    if (!rbSelecaoEmpresa->isChecked() || EmpresasClientDataSet.empty())
        return;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select distinct GE_EMPRESAS_FOLHA.ID_RESP_INTEGRACOES, GE_RESPONSAVEIS.CODIGO as COD_RESP,"
                                    " GE_RESPONSAVEIS.NOME as NOM_RESP from GE_EMPRESAS_FOLHA"
                                    " inner join GE_RESPONSAVEIS on GE_RESPONSAVEIS.ID = GE_EMPRESAS_FOLHA.ID_RESP_INTEGRACOES"
                                    " where GE_EMPRESAS_FOLHA.ID_EMPRESA = :id_empresa"));
    q.setParam(QStringLiteral("id_empresa"), EmpresasClientDataSet.front().value(QStringLiteral("ID_EMPRESA")));
    q.open();
    if (!q.next())
        return;  // no person configured for the company
    cbResponsaveisIntegracoes->setFieldText(q.asString(QStringLiteral("COD_RESP")));
    edtResponsaveisDescricaoIntegracoes->setText(q.asString(QStringLiteral("NOM_RESP")));
    edtResponsaveisIdIntegracoes->setText(q.asString(QStringLiteral("ID_RESP_INTEGRACOES")));
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::cbResponsaveisIntegracoesButtonClick()
{
    ConsultaSocContResp({cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes, edtResponsaveisIdIntegracoes},
                        ColunasResponsavel, false, 3, pvConsulta, nullptr, nullptr);
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::cbResponsaveisIntegracoesExit(QWidget* proximo)
{
    if (proximo == bbtnCancelRel)
        return;
    if (cbResponsaveisIntegracoes->isEnabled())
        cbResponsaveisIntegracoes->setFieldText(Str0Mask(cbResponsaveisIntegracoes));
    if (!ConsultaSocContResp({cbResponsaveisIntegracoes, edtResponsaveisDescricaoIntegracoes, edtResponsaveisIdIntegracoes},
                             ColunasResponsavel, false, 5, pvVerificaOuConsulta, nullptr, nullptr)) {
        cbResponsaveisIntegracoes->setFieldText(QString());
        edtResponsaveisDescricaoIntegracoes->clear();
        edtResponsaveisIdIntegracoes->clear();
    }
}

void TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnSelecaoDirClick()
{
    if (!odTreeComboBoxEmpresasFilas->temEscolha()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    CriacaoArquivo(m_nomeArquivo);
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::CriacaoArquivo(const QString& nomeArquivo)
{
    SaveDialog->selectFile(nomeArquivo);
    if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) {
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
    if (QFileInfo(edtArquivo->text()).fileName() == nomeArquivo)
        return true;
    MessageBox(s("Nome de arquivo inválido."), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK, this);
    return false;
}

bool TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::GeraArquivo(const std::function<void(QStringList&)>& constroi,
                                                          TFimLinha fim)
{
    // Disabled while it runs, each control back as it was afterwards, whatever the outcome.
    struct Travados {
        std::vector<std::pair<QWidget*, bool>> estados;
        bool& emGeracao;
        ~Travados()
        {
            for (auto& [w, habilitado] : estados)
                w->setEnabled(habilitado);
            emGeracao = false;
        }
    } travados{{}, m_emGeracao};
    for (QWidget* w : std::initializer_list<QWidget*>{bbtnOkRel, bbtnCancelRel, edtArquivo, bbtnSelecaoDir}) {
        travados.estados.emplace_back(w, w->isEnabled());
        w->setEnabled(false);
    }
    m_emGeracao = true;
    try {
        QStringList linhas;
        constroi(linhas);
        GravaArquivo(edtArquivo->text(), linhas, fim);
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
    // a half-built file has nowhere to go: the run ends first
    return !m_emGeracao && TfrmPadraoSelecaoEmpFilaCCFunc::FormCloseQuery();
}
