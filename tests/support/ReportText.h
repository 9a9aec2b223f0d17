#pragma once
// What the report tests read back: the text of a printed PDF and the templates they print.

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vcl {
class PreparedReport;
}

namespace testsupport {

// Writes the report's PDF to the file (the program writes it through its own safe writer).
bool escrevePdf(const vcl::PreparedReport& r, const QString& pdf);

// The PDF's text as pdftotext lays it out (-layout), columns kept in place.
QString pdfText(const QString& pdf);

// A printed PDF's words where they stand: each line's words with their boxes, in points from the
// top left of its page, as pdftotext -bbox-layout reads them.
struct LinhaPdf {
    int pagina = 0;
    QStringList palavras;
    QList<QRectF> caixas;
};
class PaginasPdf {
public:
    explicit PaginasPdf(const QString& pdf);
    const std::vector<LinhaPdf>& linhas() const { return m_linhas; }

private:
    std::vector<LinhaPdf> m_linhas;
};

// The amount printed in the box of each occurrence of a label ("VALOR DO INSS"), in the order
// printed, page by page and top to bottom: the nearest amount beside the label (to its right, on
// its lines, a label of two lines counting from the first), else the one right under it; "" where
// the box is empty. Read by place, so it does not matter which line the text extraction gives it.
QStringList valoresDoCampo(const PaginasPdf& pdf, const char* rotulo);

// The words that lie inside an area of a page (points), line by line and left to right, joined by
// blanks: a column's text however many lines it takes.
QString textoEm(const PaginasPdf& pdf, int pagina, const QRectF& area);
// The box of the first word that reads so, and its page; an empty box when none does.
std::pair<int, QRectF> palavra(const PaginasPdf& pdf, const QString& texto);

// The city list's template, the report most tests print.
QString cityReportTemplate();

}  // namespace testsupport
