// A report template over any bytes, as the report manager imports it for every user: refused with
// its reason, or loaded and then laid out over a few rows, printed as text, as printer bytes and
// onto a small page, without a crash or a hang.
#include "FuzzInput.h"

#include "report/Report.h"
#include "report/ReportRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The layout measures text: the offscreen platform gives it fonts without a display.
void aplicacao()
{
    static int argc = 1;
    static char nome[] = "fuzz_report_template";
    static char* argv[] = {nome, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

void dadosDasBandas(vcl::Report& report, const std::vector<vcl::ReportBand>& bandas)
{
    for (const vcl::ReportBand& b : bandas) {
        if (!b.dataset.isEmpty() && !report.dataSource(b.dataset)) {
            auto t = std::make_shared<vcl::ReportTable>(QStringList{"CODIGO", "NOME", "VALOR"});
            for (int i = 1; i <= 3; ++i)
                t->append({i, QStringLiteral("NOME %1").arg(i), i * 10.5});
            report.setDataSource(b.dataset, t);
        }
        dadosDasBandas(report, b.details);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    aplicacao();
    vcl::ReportTemplate modelo;
    if (!modelo.loadJson(fuzz::bytes(data, size)))
        return 0;
    vcl::Report report(modelo);
    for (const vcl::ReportPage& p : modelo.pages)
        dadosDasBandas(report, p.bands);
    const vcl::PreparedReport& r = report.prepare();
    r.toText();
    r.toPrinterBytes();
    QImage pagina(200, 280, QImage::Format_RGB32);
    for (int i = 0; i < r.pageCount() && i < 3; ++i) {
        QPainter painter(&pagina);
        vcl::paintReportPage(painter, r, i, 1.0);
    }
    return 0;
}
