#pragma once
// What the report tests read back: the text of a printed PDF and the templates they print.

#include <QString>
#include <QStringList>

namespace testsupport {

// The PDF's text as pdftotext lays it out (-layout), columns kept in place.
QString pdfText(const QString& pdf);

// The amount printed beside each occurrence of a box's label ("VALOR DO INSS"), in the order
// printed; "" where the box is empty.
QStringList valoresDoCampo(const QString& texto, const char* rotulo);

// The city list's template, the report most tests print.
QString cityReportTemplate();

}  // namespace testsupport
