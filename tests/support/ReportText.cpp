#include "support/ReportText.h"

#include <QProcess>

namespace testsupport {

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString cityReportTemplate()
{
    return QStringLiteral(FOLHA_SOURCE_DIR "/regpak/companies/reports/CidadesCon.json");
}

}  // namespace testsupport
