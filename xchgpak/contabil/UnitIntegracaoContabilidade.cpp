/*
 * Writes one accounting text file per chosen company for the month of the reference date. The OK
 * button validates the selection, moves the date to the first of the month and runs either the
 * single or the list routine. Both read the companies' settings in a read-only transaction, note
 * the companies that have none, and call geraEmpresa for each of the others. Results gather in
 * cdsCritica, which feeds the report and must therefore stay filled until the closing question is
 * answered. A lost connection is not noted there but thrown on to the caller.
 */
#include "contabil/UnitIntegracaoContabilidade.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoContabilidade, "Integração Contabilidade", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const SemConfiguracao = "Empresa sem Configuração Contábil";
const char* const SemMovimento = "Nenhum movimento com esta Empresa ";
const char* const Sucesso = "Integração Contábil realizada com sucesso.";

}  // namespace

TfrmIntegracaoContabilidade::TfrmIntegracaoContabilidade(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QString(), parent)
{
    setWindowTitle(s("Integração Contabilidade"));
    lblTituloRelatorio->setText(s("Integração Contabilidade"));
    Dica(dtRef, s("Data de Referência|Informe a Data de Referência. "));
    // the whole month's movement of each company, in files named by its accounting settings
    for (QWidget* w : std::initializer_list<QWidget*>{gbCentroCusto, gbFuncionarios, ComboBoxTipoFolha, Label1,
                                                      lblNomeArquivoExportacao, edtArquivo, bbtnSelecaoDir})
        w->hide();

    auto* grupo = comNome(new QWidget(this), "pnlDiretorio");
    {
        TMontador m(grupo, nullptr);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        cbedtDiretorio = SomenteLeitura(m.codigo("cbedtDiretorio", QString()));
        Dica(cbedtDiretorio, s("Diretório para geração do arquivo|Clique no botão para escolher o destino."));
        m.poe(s("Diretório para geração do arquivo"), cbedtDiretorio, 3);
        m.fim();
    }
    layoutCorpo()->addWidget(grupo);
    // The box starts with the folder kept in the machine's settings, which may be empty;
    // bbtnOkRelClick refuses to run until one is chosen.
    cbedtDiretorio->setText(RegistroMaquina()->value(ChavePastaIntegracoes()).toString());
    connect(cbedtDiretorio, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { cbedtDiretorioButtonClick(); }));
}

void TfrmIntegracaoContabilidade::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
}

void TfrmIntegracaoContabilidade::cbedtDiretorioButtonClick()
{
    const QString escolhida = EscolhePasta(this, s("Diretório para geração do arquivo"), pasta());
    // An empty answer means no folder was picked, and the previous one stays.
    if (!escolhida.isEmpty())
        cbedtDiretorio->setText(QDir::toNativeSeparators(escolhida));
}

// The text may hold native separators, so callers convert it with fromNativeSeparators before
// handing it to QDir.
QString TfrmIntegracaoContabilidade::pasta() const { return cbedtDiretorio->text().trimmed(); }

// The two keys are the column names that RelatorioCritica sorts by and passes to the report; a
// change here must be made there too.
void TfrmIntegracaoContabilidade::critica(const QString& empresa, const QString& descricao)
{
    cdsCritica.push_back({{QStringLiteral("Empresa"), empresa}, {QStringLiteral("Descricao"), descricao}});
}

void TfrmIntegracaoContabilidade::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    // Problems are collected first and shown together, so the missing folder appears beside the
    // faults of the selection.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, false, QString());
    // without a folder the files would land wherever the program runs
    if (pasta().isEmpty())
        SetaErroBotaoOk(erros, s("Diretório."), -1, cbedtDiretorio);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QDate d = dtRef->date();
    // Any day stands for its whole month: 17/05 becomes 01/05, and the box is changed too, so the
    // user sees the date really used.
    const QDate referencia(d.year(), d.month(), 1);
    dtRef->setDate(referencia);
    // Cleared here as well as at the end, because an exception in the last run would have skipped
    // the final clear.
    cdsCritica.clear();
    integracaoGerada = 0;
    if (rbSelecaoFila->isChecked())
        GeraContabilEmpresaFila(referencia);
    else
        GeraContabilEmpresa(referencia);
    // The report is offered inside the two routines above, so the rows are no longer needed once
    // they return.
    cdsCritica.clear();
}

// An empty result means the file was written; other results are the text shown to the user. The
// checks run from cheap to costly: name, repeated path, reading, and only then the disk, so a
// company without movement creates neither folder nor file.
QString TfrmIntegracaoContabilidade::geraEmpresa(const TEmpresaContabil& empresa, QDate referencia, QStringList& gerados)
{
    const QString nome = NomeArquivoContabil(empresa);
    if (nome.isEmpty())
        return s("Código e ano da empresa na contabilidade devem ter só dígitos (\"%1\", \"%2\").")
            .arg(empresa.CodEmpCtb, empresa.AnoEmpCtb);
    const QString caminho = QDir(QDir::fromNativeSeparators(pasta())).filePath(nome);
    // one file per company: a second company of the same code and year would replace the first's
    if (gerados.contains(caminho, Qt::CaseInsensitive))
        return s("Arquivo %1 já gerado para outra empresa nesta integração.").arg(nome);
    QStringList linhas;
    try {
        // The transaction lives only inside this block, so it is over before the file is written.
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        linhas = MontaArquivoContabil(tr, empresa, referencia);
    } catch (const TErroRegistro& e) {
        return e.mensagem();
    } catch (const vcl::ConnectionLostError&) {
        // Caught ahead of the general database error, which would otherwise note it against this
        // company and go on to fail in the same way for the next ones.
        throw;  // the offer to reconnect, once for the run
    } catch (const vcl::DatabaseError& e) {
        return s("Erro ao ler o movimento: ") + e.message();
    }
    if (linhas.isEmpty())
        return s(SemMovimento);
    try {
        // mkpath also succeeds when the folder already exists, so this is a failure only if it
        // cannot be made.
        if (!QDir().mkpath(QDir::fromNativeSeparators(pasta())))
            return s("Não foi possível criar o diretório %1.").arg(pasta());
        GravaArquivo(caminho, linhas, TFimLinha::EntreLinhas);
    } catch (const TErroGravacaoArquivo& e) {
        return e.mensagem();
    }
    // Added only after a successful write, so a company that failed does not block another one
    // with the same file name.
    gerados << caminho;
    return {};
}

// Compares by company id: a chosen company whose id is not among the settings read gets a row of
// its own. The settings list must have been read successfully, or every company would be reported
// as lacking them.
void TfrmIntegracaoContabilidade::criticaSemConfiguracao(const std::vector<TEmpresaContabil>& configuradas)
{
    for (const QVariantMap& e : EmpresasClientDataSet) {
        const qint64 id = e.value(QStringLiteral("ID_EMPRESA")).toLongLong();
        if (std::none_of(configuradas.begin(), configuradas.end(), [id](const TEmpresaContabil& c) { return c.IdEmpresa == id; }))
            critica(e.value(QStringLiteral("COD_EMPRESA")).toString() + QStringLiteral(" - ") +
                        e.value(QStringLiteral("NOME_EMPRESA")).toString(),
                    s(SemConfiguracao));
    }
}

void TfrmIntegracaoContabilidade::GeraContabilEmpresa(QDate referencia)
{
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Selecione uma empresa válida."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    {
        // The inner block ends the lock before the closing question is put to the user.
        TTravaGeracao trava(*this);
        std::vector<TEmpresaContabil> empresas;
        try {
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            tr.setReadOnly(true);
            empresas = LeEmpresasContabil(tr, Ids(EmpresasClientDataSet, QStringLiteral("ID_EMPRESA")));
        } catch (const vcl::ConnectionLostError&) {
            throw;
        } catch (const vcl::DatabaseError& e) {
            critica(EmpresasClientDataSet.front().value(QStringLiteral("COD_EMPRESA")).toString(),
                    s("Erro ao ler a configuração contábil: ") + e.message());
        }
        // bbtnOkRelClick emptied the outcome before the run, so a row here can only come from the
        // failed read above, and nothing is generated after it.
        if (cdsCritica.empty()) {
            criticaSemConfiguracao(empresas);
            QStringList gerados;
            for (const TEmpresaContabil& e : empresas) {
                const QString falha = geraEmpresa(e, referencia, gerados);
                if (!falha.isEmpty())
                    critica(e.Empresa, falha);
            }
        }
    }
    // This routine records failures only, so an empty outcome means the file was written. The list
    // routine also records successes and cannot use this test.
    if (cdsCritica.empty())
        perguntaAbrePasta(s("Integração realizada com sucesso.\nArquivo gerado em : ") + pasta() + u'\n' +
                          s("Deseja abrir o caminho do arquivo ?"));
    else
        perguntaRelatorio(s("Término da Integração. Erro na criação de arquivo. \nDeseja visualizar o erro?"));
}

void TfrmIntegracaoContabilidade::GeraContabilEmpresaFila(QDate referencia)
{
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Primeiro selecione uma fila de empresas."), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }
    {
        TTravaGeracao trava(*this);
        std::vector<TEmpresaContabil> empresas;
        // A flag is needed because the outcome alone does not tell a failed read from companies
        // that were merely refused.
        bool lidas = true;
        try {
            vcl::Transaction tr(GlobalDataModule.IBGeral);
            tr.setReadOnly(true);
            empresas = LeEmpresasContabil(tr, Ids(EmpresasClientDataSet, QStringLiteral("ID_EMPRESA")));
        } catch (const vcl::ConnectionLostError&) {
            throw;
        } catch (const vcl::DatabaseError& e) {
            lidas = false;
            // One failed read affects the whole list, so each chosen company gets a row with the
            // same reason.
            for (const QVariantMap& c : EmpresasClientDataSet)
                critica(c.value(QStringLiteral("COD_EMPRESA")).toString() + QStringLiteral(" - ") +
                            c.value(QStringLiteral("NOME_EMPRESA")).toString(),
                        s("Erro ao ler a configuração contábil: ") + e.message());
        }
        if (lidas) {
            criticaSemConfiguracao(empresas);
            QStringList gerados;
            for (const TEmpresaContabil& e : empresas) {
                const QString falha = geraEmpresa(e, referencia, gerados);
                if (falha.isEmpty()) {
                    ++integracaoGerada;
                    // Successes are listed too, so that the report of a partly failed run shows
                    // what became of each company.
                    critica(e.Empresa, s(Sucesso));
                } else {
                    critica(e.Empresa, falha);
                }
            }
        }
    }
    // Success is judged by count, as the outcome also holds the good rows. With three companies
    // chosen, two written and one without settings, the count is 2 against 3, and the three rows
    // lead to the plural question; a list of one failed company leads to the singular one.
    if (integracaoGerada == int(EmpresasClientDataSet.size()))
        perguntaAbrePasta(s("Integração realizada com sucesso.\nArquivos gerados em : ") + pasta() + u'\n' +
                          s("Deseja abrir o caminho do arquivo ?"));
    else if (cdsCritica.size() > 1)
        perguntaRelatorio(s("Término da Integração. Erro na criação de arquivos.\nDeseja visualizar o erro?"));
    else if (cdsCritica.size() == 1)
        perguntaRelatorio(s("Término da Integração. Erro ao criar de arquivo. \nDeseja visualizar o erro?"));
}

void TfrmIntegracaoContabilidade::perguntaAbrePasta(const QString& texto)
{
    if (MessageBox(texto, ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) == mbYes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(pasta())));
}

void TfrmIntegracaoContabilidade::perguntaRelatorio(const QString& texto)
{
    if (MessageBox(texto, s("Erro"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this) == mbYes)
        RelatorioCritica();
}

void TfrmIntegracaoContabilidade::RelatorioCritica()
{
    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/IntegracaoContabilidade.json"), this))
        return;
    // the outcome is listed by company, each company's rows in the order they were found
    std::vector<QVariantMap> linhas = cdsCritica;
    // The comparison is of text, not numbers, so "10 - X" comes before "9 - Y". A copy is sorted,
    // which leaves cdsCritica in the order of the run.
    std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("Empresa")).toString() < b.value(QStringLiteral("Empresa")).toString();
    });
    relatorio.setDataSource(QStringLiteral("Critica"),
                            TabelaRelatorio(linhas, {QStringLiteral("Empresa"), QStringLiteral("Descricao")}));
    ProcessPreview(relatorio, nullptr, true);
}
