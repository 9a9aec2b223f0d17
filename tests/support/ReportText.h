#pragma once
// What the report tests read back: the text of a printed PDF and the templates they print.

#include <QString>

namespace testsupport {

// The PDF's text as pdftotext lays it out (-layout), columns kept in place.
QString pdfText(const QString& pdf);

// The city list's template, the report most tests print.
QString cityReportTemplate();

}  // namespace testsupport
