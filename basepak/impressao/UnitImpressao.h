#pragma once
// Output of the system's reports: preview with print and export, printing (a dot-matrix twin
// goes raw to its queue when the user's printer is a dot-matrix one), and, where nobody can
// see a window, a PDF or text file named by the caller instead.

#include <QString>

class QWidget;

namespace vcl {
class PreparedReport;
class Report;
}

// Loads a form's template (a file or ":/reports/..."); false, after saying why, when it cannot.
bool CarregaModelo(vcl::Report& report, const QString& modelo, QWidget* parent);

// Prepares and outputs a report: with bPreview the preview window (print, PDF and text export),
// else straight to the printer (its dialog first). When `matricial` is given and the user's
// setting "impressora matricial" is on, the dot-matrix twin is output instead. A report whose
// data bands print no row shows "Não há dados compatíveis com a opção informada !".
// Returns false when nothing was output.
bool ProcessarImpressao(vcl::Report& report, vcl::Report* matricial = nullptr, bool bPreview = true);
// Always the preview window (or the output file where nobody sees a window).
bool ProcessPreview(vcl::Report& report, vcl::Report* matricial = nullptr, bool bModal = true);

// Where reports go when nobody sees a window: a file (".pdf", ".txt" text export; dot-matrix
// reports are written as the printer's bytes) or a folder (file named after the report). The
// file holds each of the report's copies, as the printer would print them. Empty: the environment variable FOLHA_REPORT_OUTPUT, and on the offscreen platform the temp folder.
void SetReportOutputFile(const QString& path);
QString ReportOutputFile();
// The file the last report went to ("" when it went to a window or a printer).
QString LastReportOutputFile();
// The folder the preview's "Exportar PDF" and "Exportar texto" propose the file in: the user's
// documents folder, or the home where there is none.
QString PastaDeExportacao();

// The user's setting "impressora matricial" and the raw queue of that printer ("" the default).
bool ImpressoraMatricial();
void SetImpressoraMatricial(bool matricial);
QString FilaImpressoraMatricial();
void SetFilaImpressoraMatricial(const QString& fila);

// The user's setting "ModoDesenvolvedor", for whoever maintains the templates: report-manager forms
// offer to save the template and the data of a print, and reports write their statements, into
// PastaDesenvolvedor() (the user's data folder). Off, nothing is written there.
bool ModoDesenvolvedor();
void SetModoDesenvolvedor(bool ligado);
QString PastaDesenvolvedor();
// Writes the file into that folder, in developer mode only. A failure is only logged: it never
// stops a print. True when written.
bool GravaArquivoDesenvolvedor(const QString& nome, const QByteArray& conteudo);
// The template and everything the report was handed (data sources' rows, variables), as
// "<nome>.json" and "<nome>-dados.json".
bool GravaRelatorioDesenvolvedor(const vcl::Report& report, const QByteArray& modelo, const QString& nome);

// Writes a prepared report to a file by its extension (".pdf", ".txt"; dot-matrix: printer bytes).
bool GravaRelatorio(const vcl::PreparedReport& report, const QString& path, QString* erro = nullptr);
