#include "support/ReportText.h"
#include "CaminhosDaBuild.h"

#include "report/ReportRenderer.h"

#include <QFile>

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace testsupport {

bool escrevePdf(const vcl::PreparedReport& r, const QString& pdf)
{
    QFile f(pdf);
    const QByteArray bytes = vcl::reportPdf(r);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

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

PaginasPdf::PaginasPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QXmlStreamReader xml(p.readAllStandardOutput());
    int pagina = -1;
    auto caixa = [&] {
        const QXmlStreamAttributes a = xml.attributes();
        const auto v = [&](const char* nome) { return a.value(QLatin1String(nome)).toDouble(); };
        return QRectF(QPointF(v("xMin"), v("yMin")), QPointF(v("xMax"), v("yMax")));
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++pagina;
        } else if (xml.name() == QLatin1String("line")) {
            m_linhas.push_back(LinhaPdf{pagina, {}, {}});
        } else if (xml.name() == QLatin1String("word") && !m_linhas.empty()) {
            const QRectF c = caixa();
            m_linhas.back().caixas << c;
            m_linhas.back().palavras << xml.readElementText();
        }
    }
}

QStringList valoresDoCampo(const PaginasPdf& pdf, const char* rotulo)
{
    const QStringList procuradas = QString::fromUtf8(rotulo).simplified().split(u' ');
    static const QRegularExpression quantia(QStringLiteral(R"(^-?[\d.]*\d,\d\d$)"));
    const auto sobrepoe = [](double a0, double a1, double b0, double b1) { return a0 < b1 && b0 < a1; };
    struct Achado {
        int pagina;
        QRectF rotulo;
        QString valor;
    };
    std::vector<Achado> achados;
    const std::vector<LinhaPdf>& linhas = pdf.linhas();
    for (const LinhaPdf& linha : linhas) {
        for (qsizetype i = 0; i + procuradas.size() <= linha.palavras.size(); ++i) {
            if (linha.palavras.mid(i, procuradas.size()) != procuradas)
                continue;
            QRectF r;
            for (qsizetype k = i; k < i + procuradas.size(); ++k)
                r = r.united(linha.caixas[k]);
            // a label's lines above the one found (the first line of "VALOR DE OUTRAS / ENTIDADES")
            double topo = r.top();
            for (bool subiu = true; subiu;) {
                subiu = false;
                for (const LinhaPdf& acima : linhas)
                    for (const QRectF& c : acima.caixas)
                        if (acima.pagina == linha.pagina && c.top() < topo - 0.1 && c.bottom() >= topo - r.height() / 2
                            && sobrepoe(c.left(), c.right(), r.left(), r.right())) {
                            topo = c.top();
                            subiu = true;
                        }
            }
            const QRectF* ao_lado = nullptr;
            const QRectF* abaixo = nullptr;
            QString valor_ao_lado, valor_abaixo;
            for (const LinhaPdf& outra : linhas) {
                if (outra.pagina != linha.pagina)
                    continue;
                for (qsizetype k = 0; k < outra.palavras.size(); ++k) {
                    const QRectF& c = outra.caixas[k];
                    if (!quantia.match(outra.palavras[k]).hasMatch())
                        continue;
                    if (c.left() >= r.right() - 0.1 && sobrepoe(c.top(), c.bottom(), topo, r.bottom())) {
                        if (!ao_lado || c.left() < ao_lado->left()) {
                            ao_lado = &c;
                            valor_ao_lado = outra.palavras[k];
                        }
                    } else if (c.top() >= r.bottom() - 0.1 && c.top() <= r.bottom() + 1.5 * r.height()
                               && sobrepoe(c.left(), c.right(), r.left(), r.right())) {
                        if (!abaixo || c.top() < abaixo->top()) {
                            abaixo = &c;
                            valor_abaixo = outra.palavras[k];
                        }
                    }
                }
            }
            achados.push_back({linha.pagina, r, ao_lado ? valor_ao_lado : valor_abaixo});
        }
    }
    std::stable_sort(achados.begin(), achados.end(), [](const Achado& a, const Achado& b) {
        if (a.pagina != b.pagina)
            return a.pagina < b.pagina;
        if (std::abs(a.rotulo.top() - b.rotulo.top()) > 1)
            return a.rotulo.top() < b.rotulo.top();
        return a.rotulo.left() < b.rotulo.left();
    });
    QStringList valores;
    for (const Achado& a : achados)
        valores << a.valor;
    return valores;
}

QString textoEm(const PaginasPdf& pdf, int pagina, const QRectF& area)
{
    std::vector<std::pair<QRectF, QString>> dentro;
    for (const LinhaPdf& l : pdf.linhas())
        for (qsizetype k = 0; k < l.palavras.size(); ++k)
            if (l.pagina == pagina && area.contains(l.caixas[k]))
                dentro.emplace_back(l.caixas[k], l.palavras[k]);
    std::sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.top() - b.first.top()) > a.first.height() / 2)
            return a.first.top() < b.first.top();
        return a.first.left() < b.first.left();
    });
    QStringList palavras;
    for (const auto& [caixa, texto] : dentro)
        palavras << texto;
    return palavras.join(u' ');
}

std::pair<int, QRectF> palavra(const PaginasPdf& pdf, const QString& texto)
{
    for (const LinhaPdf& l : pdf.linhas())
        if (const qsizetype k = l.palavras.indexOf(texto); k >= 0)
            return {l.pagina, l.caixas[k]};
    return {-1, QRectF()};
}

QString cityReportTemplate()
{
    return buildpaths::sourceDir(u"/regpak/companies/reports/CidadesCon.json");
}

}  // namespace testsupport
