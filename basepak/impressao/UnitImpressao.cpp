#include "impressao/UnitImpressao.h"

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitGravacaoSegura.h"
#include "PastaPrivada.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>
#include <QToolBar>

#include <memory>

namespace {

QString& outputFile()
{
    static QString path;
    return path;
}

QString& lastOutput()
{
    static QString path;
    return path;
}

const QString kSemDados = QStringLiteral("Não há dados compatíveis com a opção informada !");

bool hasDataBands(const vcl::ReportTemplate& t)
{
    for (const vcl::ReportPage& p : t.pages)
        for (const vcl::ReportBand& b : p.bands)
            if (b.type == vcl::ReportBandType::Data && !b.dataset.isEmpty())
                return true;
    return false;
}

bool headless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") || !ReportOutputFile().isEmpty();
}

// The template's name, which an imported template sets: a name, never a way into other folders.
QString nomeBase(const vcl::PreparedReport& r)
{
    QString base = r.name.isEmpty() ? QStringLiteral("relatorio") : r.name;
    base.replace(u'/', u'_').replace(u'\\', u'_');
    return base.startsWith(u'.') ? u'_' + base : base;
}

QString extensao(const vcl::PreparedReport& r) { return r.isDotMatrix() ? QStringLiteral(".txt") : QStringLiteral(".pdf"); }

QString fileName(const vcl::PreparedReport& r) { return nomeBase(r) + extensao(r); }

// The file a report goes to when nobody sees a window, or empty: a new file of a unique name in
// the program's private folder then (a fixed name in the shared temporary folder could be a link
// another user planted).
QString targetFile(const vcl::PreparedReport& r)
{
    QString path = ReportOutputFile();
    if (path.isEmpty())
        return {};
    if (path.endsWith('/') || QFileInfo(path).isDir()) {
        QDir().mkpath(path);
        return QDir(path).filePath(fileName(r));
    }
    return path;
}

// A long preparation, or the writing of a long file, shows how far it has got, with a button to
// cancel it: from a few dozen pages or a few thousand rows on, or after a second, and only where
// the clerk has the screen.
class Andamento {
public:
    // texto: what is being done, with %1 for the pages done and %2 for the pages in all
    explicit Andamento(QString texto) : m_texto(std::move(texto)) {}

    bool operator()(int paginas, int linhas, int total = 0)
    {
        if (!cabe())
            return true;
        if (!m_janela) {
            if (paginas < 20 && linhas < 2000 && m_tempo.elapsed() < 1000)
                return true;
            m_janela = std::make_unique<QProgressDialog>(QString(), QStringLiteral("&Cancelar"), 0, 0);
            m_janela->setObjectName(QStringLiteral("AndamentoRelatorio"));
            m_janela->setWindowTitle(ApplicationTitle());
            m_janela->setWindowModality(Qt::ApplicationModal);
            m_janela->setMinimumDuration(0);
            m_janela->show();
        }
        if (total > 0 && m_janela->maximum() != total)
            m_janela->setRange(0, total);
        if (total > 0)
            m_janela->setValue(paginas);
        m_janela->setLabelText(total > 0 ? m_texto.arg(paginas).arg(total) : m_texto.arg(paginas));
        QCoreApplication::processEvents();
        return !m_janela->wasCanceled();
    }

    static bool cabe()
    {
        return qobject_cast<QApplication*>(QCoreApplication::instance())
            && QThread::currentThread() == QCoreApplication::instance()->thread();
    }

private:
    QString m_texto;
    QElapsedTimer m_tempo = [] { QElapsedTimer t; t.start(); return t; }();
    std::unique_ptr<QProgressDialog> m_janela;
};

// The bytes of a report's file, every copy of the whole report one after the other, as the printer
// would give them. *cancelado tells whether the clerk cancelled the writing from its progress window.
QByteArray bytesRelatorio(const vcl::PreparedReport& r, const QString& path, int copias = 1, bool* cancelado = nullptr)
{
    if (cancelado) *cancelado = false;
    copias = qMax(1, copias);
    const auto repete = [copias](const QByteArray& uma) { return uma.repeated(copias); };
    const bool pdf = r.isDotMatrix() ? path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
                                     : !path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    if (!pdf)
        return repete(r.isDotMatrix() ? vcl::reportRaw(r) : vcl::reportText(r));
    Andamento andamento(QStringLiteral("Gravando o PDF: página %1 de %2..."));
    bool seguiu = true;
    QByteArray bytes = vcl::reportPdf(r, copias, [&](int feitas, int total) { return seguiu = andamento(feitas, 0, total); });
    if (cancelado) *cancelado = !seguiu;
    return bytes;
}

QString naPastaDeDocumentos(const QString& nome) { return QDir(PastaDeExportacao()).filePath(nome); }

void exportarPdf(const vcl::PreparedReport& r, QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar PDF"),
                                                      naPastaDeDocumentos(fileName(r).replace(".txt", ".pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    bool cancelado = false;
    const QByteArray pdf = bytesRelatorio(r, path, 1, &cancelado);
    QString erro;
    if (!cancelado && !GravaArquivoSeguro(path, pdf, &erro))
        MsgErro(erro, parent);
}

void exportarTexto(const vcl::PreparedReport& r, QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Exportar texto"),
                                                      naPastaDeDocumentos(fileName(r).replace(".pdf", ".txt")),
                                                      QStringLiteral("Texto (*.txt)"));
    QString erro;
    if (!path.isEmpty() && !GravaArquivoSeguro(path, vcl::reportText(r), &erro))
        MsgErro(erro, parent);
}

bool imprimirMatricial(const vcl::PreparedReport& r, int copias)
{
    QByteArray bytes;
    for (int i = 0; i < qMax(1, copias); ++i)
        bytes += r.toPrinterBytes();
    QString erro;
    if (!vcl::sendRawToPrinter(bytes, FilaImpressoraMatricial(), &erro)) {
        MsgErro(QStringLiteral("Não foi possível imprimir: %1").arg(erro));
        return false;
    }
    return true;
}

bool mostraPreview(const vcl::PreparedReport& r, bool modal)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(r.title);
    printer.setCopyCount(r.copies);
    if (r.pageCount() > 0)
        printer.setPageSize(QPageSize(vcl::reportPageSizeMm(r, 0), QPageSize::Millimeter));
    auto* dialog = new QPrintPreviewDialog(&printer);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(r.title);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [&r](QPrinter* p) { vcl::printReport(r, *p, p->copyCount()); });
    if (QToolBar* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        // each by a key too: the preview is used without the mouse
        const auto acao = [&](const QString& texto, const QKeySequence& tecla, auto&& faz) {
            QAction* a = bar->addAction(texto, dialog, std::forward<decltype(faz)>(faz));
            a->setShortcut(tecla);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(texto, tecla.toString(QKeySequence::NativeText)));
        };
        acao(QStringLiteral("Exportar PDF"), QKeySequence(Qt::CTRL | Qt::Key_E), [&r, dialog] { exportarPdf(r, dialog); });
        acao(QStringLiteral("Exportar texto"), QKeySequence(Qt::CTRL | Qt::Key_T), [&r, dialog] { exportarTexto(r, dialog); });
        if (r.isDotMatrix())
            acao(QStringLiteral("Imprimir na matricial"), QKeySequence(Qt::CTRL | Qt::Key_M),
                 [&r] { imprimirMatricial(r, r.copies); });
    }
    // the prepared pages belong to the report: the preview stays modal while it reads them
    Q_UNUSED(modal);
    dialog->exec();
    return true;
}

// Prepares the report, with the progress window while it runs.
const vcl::PreparedReport& prepara(vcl::Report& report)
{
    if (!Andamento::cabe())
        return report.prepare();
    auto andamento = std::make_shared<Andamento>(QStringLiteral("Preparando o relatório: %1 página(s)..."));
    report.setProgress([andamento](int paginas, int linhas) { return (*andamento)(paginas, linhas); });
    const vcl::PreparedReport& r = report.prepare();
    report.setProgress({});
    return r;
}

enum class Saida { Preview, Impressora };

bool processa(vcl::Report& report, vcl::Report* matricial, Saida saida, bool modal)
{
    vcl::Report& escolhido = (matricial && ImpressoraMatricial()) ? *matricial : report;
    const vcl::PreparedReport& r = prepara(escolhido);
    lastOutput().clear();
    if (r.cancelled)
        return false;
    if (!r.stopped.isEmpty()) {  // a template that multiplies into more than anyone prints
        MsgErro(QStringLiteral("%1.").arg(r.stopped));
        return false;
    }
    if (!r.messages.isEmpty()) {  // a name the data lacks would print as a blank column
        MsgErro(QStringLiteral("O modelo do relatório \"%1\" tem erros:\n%2").arg(escolhido.name(), r.messages.join('\n')));
        return false;
    }
    if (hasDataBands(escolhido.reportTemplate()) && r.dataRows == 0) {
        MsgInformacao(kSemDados);
        return false;
    }
    if (headless()) {
        QString path = targetFile(r);
        bool cancelado = false;
        const QByteArray bytes = bytesRelatorio(r, path.isEmpty() ? fileName(r) : path, r.copies, &cancelado);
        if (cancelado)
            return false;  // no file, and nothing to say
        QString erro;
        if (path.isEmpty())
            path = GravaArquivoTemporario(nomeBase(r) + QStringLiteral("-XXXXXX") + extensao(r), bytes, &erro);
        else if (!GravaArquivoSeguro(path, bytes, &erro))
            path.clear();
        if (path.isEmpty()) {
            MsgErro(erro);
            return false;
        }
        lastOutput() = path;
        return true;
    }
    if (saida == Saida::Preview)
        return mostraPreview(r, modal);
    if (r.isDotMatrix())
        return imprimirMatricial(r, r.copies);
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(r.copies);
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return vcl::printReport(r, printer, printer.copyCount());
}

}  // namespace

bool CarregaModelo(vcl::Report& report, const QString& modelo, QWidget* parent)
{
    if (report.loadTemplate(modelo))
        return true;
    MsgErro(report.errorString(), parent);
    return false;
}

bool ProcessarImpressao(vcl::Report& report, vcl::Report* matricial, bool bPreview)
{
    return processa(report, matricial, bPreview ? Saida::Preview : Saida::Impressora, true);
}

bool ProcessPreview(vcl::Report& report, vcl::Report* matricial, bool bModal)
{
    return processa(report, matricial, Saida::Preview, bModal);
}

void SetReportOutputFile(const QString& path) { outputFile() = path; }

QString ReportOutputFile()
{
    if (!outputFile().isEmpty())
        return outputFile();
    return qEnvironmentVariable("FOLHA_REPORT_OUTPUT");
}

QString LastReportOutputFile() { return lastOutput(); }

QString PastaDeExportacao()
{
    // The documents folder is named even where it was never made, and the dialog sent to a folder
    // that does not exist opens in the one the program was started from.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
        return documentos;
    return QDir::homePath();
}

bool ImpressoraMatricial()
{
    return RegistroUsuario()->value(QStringLiteral("Impressao/ImpressoraMatricial"), false).toBool();
}

void SetImpressoraMatricial(bool matricial)
{
    RegistroUsuario()->setValue(QStringLiteral("Impressao/ImpressoraMatricial"), matricial);
}

QString FilaImpressoraMatricial()
{
    return RegistroUsuario()->value(QStringLiteral("Impressao/FilaMatricial")).toString();
}

void SetFilaImpressoraMatricial(const QString& fila)
{
    RegistroUsuario()->setValue(QStringLiteral("Impressao/FilaMatricial"), fila);
}

bool ModoDesenvolvedor() { return RegistroUsuario()->value(QStringLiteral("Impressao/ModoDesenvolvedor"), false).toBool(); }

void SetModoDesenvolvedor(bool ligado) { RegistroUsuario()->setValue(QStringLiteral("Impressao/ModoDesenvolvedor"), ligado); }

QString PastaDesenvolvedor()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir + QStringLiteral("/Folha/Desenvolvedor");
}

bool GravaArquivoDesenvolvedor(const QString& nome, const QByteArray& conteudo)
{
    if (!ModoDesenvolvedor())
        return false;
    const QString pasta = PastaDesenvolvedor();
    QString erro;
    if (!CriaPastasSoDoUsuario(pasta) || !GravaArquivoSeguro(QDir(pasta).filePath(nome), conteudo, &erro)) {
        qWarning("Modo desenvolvedor: %s não gravado em %s (%s)", qPrintable(nome), qPrintable(pasta), qPrintable(erro));
        return false;
    }
    return true;
}

namespace {
QJsonValue valorJson(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QJsonValue::Null;
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return v.toDateTime().toString(Qt::ISODate);
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return QJsonValue::fromVariant(v);
    default:
        return v.toString();  // money keeps its four decimals as text
    }
}
}  // namespace

bool GravaRelatorioDesenvolvedor(const vcl::Report& report, const QByteArray& modelo, const QString& nome)
{
    if (!ModoDesenvolvedor())
        return false;
    QJsonObject dados, variaveis, fontes;
    for (const QString& v : report.variableNames())
        variaveis.insert(v, valorJson(report.variable(v)));
    for (const QString& n : report.dataSourceNames()) {
        const vcl::ReportDataSourcePtr fonte = report.dataSource(n);
        const QStringList colunas = fonte->columns();
        QJsonArray linhas;
        for (int r = 0; r < fonte->rowCount(); ++r) {
            QJsonObject linha;
            for (int c = 0; c < colunas.size(); ++c)
                linha.insert(colunas[c], valorJson(fonte->value(r, c)));
            linhas.append(linha);
        }
        fontes.insert(n, linhas);
    }
    dados.insert(QStringLiteral("variaveis"), variaveis);
    dados.insert(QStringLiteral("dados"), fontes);
    const bool ok = GravaArquivoDesenvolvedor(nome + QStringLiteral(".json"), modelo);
    return GravaArquivoDesenvolvedor(nome + QStringLiteral("-dados.json"), QJsonDocument(dados).toJson()) && ok;
}

bool GravaRelatorio(const vcl::PreparedReport& r, const QString& path, QString* erro)
{
    return GravaArquivoSeguro(path, bytesRelatorio(r, path), erro);
}
