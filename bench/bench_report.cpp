// The report engine on a list of 1,000 detail rows over about 20 pages: preparing the pages
// (two passes for "[PAGE#] de [TOTALPAGES#]") and writing them as PDF.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include "core/Currency.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "report/ReportText.h"

#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

const char* kTemplate = R"json({
  "name": "Bench", "font": {"family": "Courier New", "size": 8},
  "pages": [{"paper": [210, 297], "margins": [10, 10, 10, 10], "bands": [
    {"type": "pageHeader", "height": 15, "objects": [
      {"rect": [0, 0, 40, 5], "text": "[DATE]"},
      {"rect": [45, 0, 100, 5], "text": "FOLHA DE PAGAMENTO MENSAL", "align": "center", "font": {"bold": true}},
      {"rect": [150, 0, 40, 5], "text": "[PAGE#] de [TOTALPAGES#]", "align": "right"},
      {"type": "line", "rect": [0, 13, 190, 0], "style": "dash"}]},
    {"type": "data", "dataset": "Linhas", "height": 4.5, "objects": [
      {"rect": [0, 0, 20, 4.5], "text": "[CODIGO]", "mask": "99\\-99999;0;_"},
      {"rect": [25, 0, 100, 4.5], "text": "[NOME]"},
      {"rect": [150, 0, 40, 4.5], "text": "[VALOR]", "format": "###,###,##0.00", "align": "right"}],
     "groups": [{"name": "GroupHeaderCC", "condition": "COPY(CC, 1, 3)",
        "header": {"height": 5, "objects": [{"rect": [0, 0, 100, 5], "text": "Departamento [COPY(CC, 1, 3)]"}]},
        "footer": {"height": 5, "objects": [{"rect": [100, 0, 90, 5], "text": "Total: [FORMAT(SUM(VALOR), '%2.2n')]", "align": "right"}]}}]},
    {"type": "reportSummary", "height": 5, "objects": [{"rect": [0, 0, 190, 5], "text": "TOTAL GERAL : [FORMAT(SUM(VALOR), '%2.2n')]"}]}
  ]}]})json";

// 1,000 rows over about 20 pages; two pages in the test command's run.
const int Linhas = int(tamanho(1000, 80));

std::shared_ptr<vcl::ReportTable> rows()
{
    auto t = std::make_shared<vcl::ReportTable>(QStringList{"CODIGO", "NOME", "CC", "VALOR"});
    for (int i = 0; i < Linhas; ++i)
        t->append({QString("%1").arg(i, 7, 10, QChar('0')), QString("FUNCIONARIO %1").arg(i),
                   QString("%1").arg(i / 100, 3, 10, QChar('0')),
                   QVariant::fromValue(vcl::Currency::fromScaled(123456 + i, 2))});
    return t;
}

void BM_PrepareReport(benchmark::State& state)
{
    vcl::Report report;
    report.loadTemplateData(kTemplate);
    report.setDataSource("Linhas", rows());
    for (auto _ : state) {
        const vcl::PreparedReport& r = report.prepare();
        benchmark::DoNotOptimize(r.pageCount());
    }
    state.counters["pages"] = report.prepared().pageCount();
    if (report.prepared().pageCount() < 2)
        state.SkipWithError("the rows did not fill the pages");
}
BENCHMARK(BM_PrepareReport)->Unit(benchmark::kMillisecond);

void BM_PrepareAndWritePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    vcl::Report report;
    report.loadTemplateData(kTemplate);
    report.setDataSource("Linhas", rows());
    for (auto _ : state) {
        const vcl::PreparedReport& r = report.prepare();
        QFile pdf(dir.filePath("bench.pdf"));
        if (!pdf.open(QIODevice::WriteOnly) || pdf.write(vcl::reportPdf(r)) <= 0)
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = report.prepared().pageCount();
}
BENCHMARK(BM_PrepareAndWritePdf)->Unit(benchmark::kMillisecond);

// A memo holding one unbroken word (a pasted hash, a long code) broken over a 60 mm column.
void BM_WrapUnbrokenWord(benchmark::State& state)
{
    const QString word(qsizetype(state.range(0)), QChar('X'));
    const vcl::ReportFont font{"Courier New", 8};
    for (auto _ : state)
        if (vcl::reportWrapText(font, word, 60).size() < 2) {
            state.SkipWithError("the word was not broken");
            break;
        }
}
BENCHMARK(BM_WrapUnbrokenWord)->Apply(argumentos<1000, 1000, 2000, 10000>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for measuring and painting
    return runBenchmarks(argc, argv);
}
