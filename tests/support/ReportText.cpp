#include "support/ReportText.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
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
