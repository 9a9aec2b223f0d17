#include "ponto/UnitLancamentoCartaoPonto.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/PlainFile.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmLancamentoCartaoPonto, "Cartão de Ponto", Arquivos);

namespace {
const QString Confirmacao = QStringLiteral("Confirmação !");
}  // namespace

TfrmLancamentoCartaoPonto::TfrmLancamentoCartaoPonto(QWidget* parent) : TfrmPadraoSelecaoEmpresaFila(parent)
{
    setWindowTitle(QStringLiteral("Cartão de Ponto"));
    lblTituloRelatorio->setText(QStringLiteral("Lançamento de Cartão de Ponto"));
    // one company's persons and events: a list of companies is not offered
    rbSelecaoFila->hide();

    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("grpArquivo"));
    auto* g = new QGridLayout(grupo);
    auto* rotulo = new QLabel(QStringLiteral("Diretório e nome do arquivo para importação..."), grupo);
    FilenameEditCartaoPonto = new QLineEdit(grupo);
    FilenameEditCartaoPonto->setObjectName(QStringLiteral("FilenameEditCartaoPonto"));
    FilenameEditCartaoPonto->setToolTip(QStringLiteral("Informe o caminho e nome do arquivo."));
    FilenameEditCartaoPonto->setMinimumWidth(420);
    rotulo->setBuddy(FilenameEditCartaoPonto);
    btnArquivoCartaoPonto = new QPushButton(QStringLiteral("..."), grupo);
    btnArquivoCartaoPonto->setObjectName(QStringLiteral("btnArquivoCartaoPonto"));
    btnArquivoCartaoPonto->setAutoDefault(false);
    btnArquivoCartaoPonto->setFixedWidth(32);
    btnArquivoCartaoPonto->setToolTip(FilenameEditCartaoPonto->toolTip());
    g->addWidget(rotulo, 0, 0, 1, 2);
    g->addWidget(FilenameEditCartaoPonto, 1, 0);
    g->addWidget(btnArquivoCartaoPonto, 1, 1);
    layoutCorpo()->addWidget(grupo);
    ConectaBotao(btnArquivoCartaoPonto, [this] {
        const QString arquivo = EscolheArquivoLeitura(this, QStringLiteral("Arquivo do cartão de ponto"),
                                                      QStringLiteral("All files (*.txt)"));
        if (!arquivo.isEmpty())
            FilenameEditCartaoPonto->setText(arquivo);
    });
}

bool TfrmLancamentoCartaoPonto::AberturaArquivotexto(QByteArray& conteudo)
{
    // The clock's file may sit in a shared folder: what is not a plain file (a pipe, a device) is
    // refused in words, never waited on nor read without end. 64 MB hold over half a million lines
    // of 115 columns, more than a month of any company.
    constexpr qint64 LimiteCartaoPonto = qint64(64) << 20;
    const QString nome = FilenameEditCartaoPonto->text().trimmed();
    QString recusa;
    const std::optional<QByteArray> lido = vcl::readPlainFile(nome, LimiteCartaoPonto, &recusa);
    if (!lido) {
        const bool existe = QFileInfo::exists(nome);
        MsgAviso(existe ? recusa : QStringLiteral("Arquivo não encontrado."), this);
        FilenameEditCartaoPonto->clear();
        FilenameEditCartaoPonto->setFocus();
        return false;
    }
    conteudo = *lido;
    return true;
}

void TfrmLancamentoCartaoPonto::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (rbSelecaoEmpresa->isChecked() && (ComboEditSelecaoEmpresaFila->fieldText().trimmed().isEmpty() || get_Empresa() < 0))
        SetaErroBotaoOk(erros, QStringLiteral("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (FilenameEditCartaoPonto->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome do arquivo."), -1, FilenameEditCartaoPonto);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    cdsCritica.clear();
    QByteArray conteudo;
    if (!AberturaArquivotexto(conteudo))
        return;
    bbtnOkRel->setEnabled(false);
    bbtnCancelRel->setEnabled(false);
    const auto reabilita = qScopeGuard([this] {
        bbtnOkRel->setEnabled(true);
        bbtnCancelRel->setEnabled(true);
    });
    TLeituraCartaoPonto leitura;
    try {
        leitura = ImportaCartaoPonto(GlobalDataModule.IBGeral, get_Empresa(), conteudo);
    } catch (const TErroGravacaoCartaoPonto& e) {
        // the database refused a launch: the file's transaction is undone, nothing was imported
        ExibeErroGravacao(e.classe, e.erro, this,
                          e.linha > 0 ? QStringLiteral("Nenhum lançamento importado. Linha %1 : ").arg(e.linha)
                                      : QStringLiteral("Nenhum lançamento importado. "));
        return;
    }
    cdsCritica = leitura.criticas;
    if (!cdsCritica.empty()) {
        const QString inconsistencias = cdsCritica.size() == 1 ? QStringLiteral(" Inconsistência.") : QStringLiteral(" Inconsistências.");
        if (MessageBox(QString::number(cdsCritica.size()) + inconsistencias + QStringLiteral(" Deseja visualizar?"), Confirmacao,
                       TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
            == mbYes)
            RelatorioInconsistencias();
    } else {
        MessageBox(QStringLiteral("Integração terminada com sucesso.\n\n") + QString::number(leitura.gravados)
                       + QStringLiteral(" lançamento(s) importado(s)."),
                   ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, this);
    }
}

void TfrmLancamentoCartaoPonto::RelatorioInconsistencias()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/LancamentoCartaoPonto.json"), this))
        return;
    std::vector<QVariantMap> linhas;
    for (const TCriticaCartaoPonto& c : cdsCritica)
        linhas.push_back({{QStringLiteral("NUM_LINHA"), c.linha},
                          {QStringLiteral("CRITICA"), QString(c.critica).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))}});
    relatorio.setDataSource(QStringLiteral("Criticas"), TabelaRelatorio(linhas, {QStringLiteral("NUM_LINHA"), QStringLiteral("CRITICA")}));
    const QVariantMap empresa = EmpresasClientDataSet.empty() ? QVariantMap() : EmpresasClientDataSet.front();
    relatorio.setVariable(QStringLiteral("Empresa"), empresa.value(QStringLiteral("COD_EMPRESA")).toString() + u'-'
                                                         + empresa.value(QStringLiteral("NOME_EMPRESA")).toString());
    ProcessPreview(relatorio, nullptr, true);
}
