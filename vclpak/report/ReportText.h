#pragma once
// Font metrics in millimetres for laying out memos, the same for every output device.

#include "report/ReportTemplate.h"

#include <QFont>
#include <QStringList>

namespace vcl {

// The QFont of a template font at its point size (monospace families map to the installed one).
QFont reportQFont(const ReportFont& font);
double reportLineHeightMm(const ReportFont& font);
double reportTextWidthMm(const ReportFont& font, const QString& text);
// Breaks a text into lines that fit the width (mm); words longer than the width are cut.
QStringList reportWrapText(const ReportFont& font, const QString& text, double widthMm);
// The same on a character grid.
QStringList reportWrapChars(const QString& text, int width);

}  // namespace vcl
