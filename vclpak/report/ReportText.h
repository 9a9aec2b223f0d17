#pragma once
// Font metrics in millimetres for laying out memos, the same for every output device.

#include "report/ReportTemplate.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QStringList>

namespace vcl {

// The installed face a template's family is drawn in: Arial and Courier New in the faces of their
// metrics, any other family in the one fallback.
QString reportFontFace(const QString& family);
// The QFont of a template font at its point size, in that face.
QFont reportQFont(const ReportFont& font);
double reportLineHeightMm(const ReportFont& font);
double reportTextWidthMm(const ReportFont& font, const QString& text);
// Breaks a text into lines that fit the width (mm); words longer than the width are cut.
QStringList reportWrapText(const ReportFont& font, const QString& text, double widthMm);
// The same on a character grid.
QStringList reportWrapChars(const QString& text, int width);

// A memo's text laid out in its box (mm, inside the padding) so that all of it shows: a figure
// keeps its line, other texts wrap as reportWrapText breaks them when the memo wraps, and what
// still does not fit is set in the largest smaller size that holds it.
struct ReportFittedText {
    ReportFont font;
    QStringList lines;
    QList<bool> continued;  // the line was broken by the wrapping: its paragraph goes on
};
ReportFittedText reportFitText(const ReportFont& font, const QString& text, const QSizeF& boxMm, bool wordWrap);

}  // namespace vcl
