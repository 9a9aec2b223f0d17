#include "support/ReportText.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // the fonts print "fi", "fl" and their kin as one glyph; the tests read the letters
    const struct {
        char16_t ligadura;
        const char* letras;
    } ligaduras[] = {{u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}, {u'\uFB03', "ffi"}, {u'\uFB04', "ffl"}};
    for (const auto& l : ligaduras)
        texto.replace(QChar(l.ligadura), QLatin1String(l.letras));
    return texto;
}

QStringList valoresDoCampo(const QString& texto, const char* rotulo)
{
    QStringList v;
    const QRegularExpression re(QString::fromUtf8(rotulo) + QStringLiteral(R"([ \t]*([\d.]+,\d\d)?)"));
    for (auto it = re.globalMatch(texto); it.hasNext();)
        v << it.next().captured(1);
    return v;
}

QString cityReportTemplate()
{
    return QStringLiteral(FOLHA_SOURCE_DIR "/regpak/companies/reports/CidadesCon.json");
}

}  // namespace testsupport
