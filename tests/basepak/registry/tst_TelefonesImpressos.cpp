// Every template the packages carry prints a telephone the one way: the area code in parentheses,
// the number of 8 or 9 digits with the hyphen before the last four. A mobile's 987654321 stored
// with the area code "011" prints "(11) 98765-4321" wherever a template prints a phone or a fax.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

#include <functional>
#include <map>

#include "CaminhosDaBuild.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportExpression.h"

namespace {

const bool pacotes = [] {
    for (const char* pacote : {"regpak", "calcpak", "reppak", "xchgpak"})
        QLibrary(buildpaths::binDir(u"/lib%1.so").arg(QLatin1String(pacote))).load();
    return true;
}();

// Each text object of a band, of its children, groups and details.
void textos(const vcl::ReportBand& b, const std::function<void(const QString&)>& f)
{
    for (const vcl::ReportObject& o : b.objects)
        f(o.text);
    for (const auto* lista : {&b.child, &b.header, &b.footer, &b.details})
        for (const vcl::ReportBand& c : *lista)
            textos(c, f);
    for (const vcl::ReportGroup& g : b.groups)
        for (const auto* lista : {&g.header, &g.footer})
            for (const vcl::ReportBand& c : *lista)
                textos(c, f);
}

// A phone column read in an expression, with the dataset it is read from ("" for the band's own).
const QRegularExpression colunaFone(QStringLiteral("\\b(?:(\\w+)\\.)?(TELEFONE|FAX)\\b(?!\\s*\\()"),
                                    QRegularExpression::CaseInsensitiveOption);

// A name an expression reads, a dataset's prefix aside.
const QRegularExpression nomeLido(QStringLiteral("\\b(?:\\w+\\.)?([A-Za-z_]\\w*)\\b(?!\\s*\\()"));

// What the program fills in itself before printing (the box of a guide left for the clerk, the
// columns its code already wrote in the printed form), with the phone as that code prints it.
const std::map<QString, QString> preparados = {
    {QStringLiteral("RelatorioDCTnoPIS.json"), QStringLiteral("the phone columns the form computes")},
    {QStringLiteral("DCTnoPISRel.json"), QStringLiteral("the phone the statement computes")},
};

TEST(TelefonesImpressos, EveryTemplatePrintsANineDigitPhoneWhole)
{
    int impressos = 0;
    QDirIterator it(QStringLiteral(":/reports"), {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        vcl::Report modelo;
        ASSERT_TRUE(modelo.loadTemplate(arquivo)) << arquivo.toStdString() << ": " << modelo.errorString().toStdString();
        // a variable of the template is the program's to fill (the typed guides' telephone, through
        // their own tests); a column is printed by the template itself
        QStringList variaveis;
        for (const vcl::ReportVariable& v : modelo.reportTemplate().variables)
            variaveis << v.name.toUpper();
        const auto leColuna = [&](const QString& fonte) {
            for (auto it = colunaFone.globalMatch(fonte); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (!m.captured(1).isEmpty() || !variaveis.contains(m.captured(2).toUpper()))
                    return true;
            }
            return false;
        };
        QStringList comFone;
        for (const vcl::ReportPage& p : modelo.reportTemplate().pages)
            for (const vcl::ReportBand& b : p.bands)
                textos(b, [&](const QString& texto) {
                    for (const vcl::ReportTextPart& parte : vcl::parseReportText(texto))
                        if (parte.expr && leColuna(parte.source)) {
                            comFone << texto;
                            break;
                        }
                });
        if (comFone.isEmpty() || preparados.count(QFileInfo(arquivo).fileName()))
            continue;
        for (const QString& texto : comFone) {
            // the text alone in a band over one row of the dataset it reads
            const QString conjunto = colunaFone.match(texto).captured(1).isEmpty() ? QStringLiteral("Linhas")
                                                                                    : colunaFone.match(texto).captured(1);
            vcl::Report r;
            vcl::ReportTemplate t;
            t.name = QStringLiteral("Fone");
            vcl::ReportPage pagina;
            vcl::ReportBand banda;
            banda.type = vcl::ReportBandType::Data;
            banda.dataset = conjunto;
            banda.height = 5;
            vcl::ReportObject o;
            o.width = 190;
            o.height = 5;
            o.text = texto;
            banda.objects.push_back(o);
            pagina.bands.push_back(banda);
            t.pages.push_back(pagina);
            r.setTemplate(t);
            // the other names the text reads (the name, the address of a guide) are there, empty
            QStringList colunas{QStringLiteral("DDD"), QStringLiteral("TELEFONE"), QStringLiteral("FAX")};
            QVariantList valores{QStringLiteral("011 "), QStringLiteral("987654321"), QStringLiteral("987654321")};
            for (auto it = nomeLido.globalMatch(texto); it.hasNext();) {
                const QString nome = it.next().captured(1).toUpper();
                if (!colunas.contains(nome)) {
                    colunas << nome;
                    valores << QString();
                }
            }
            r.setDataSource(conjunto, std::make_shared<vcl::ReportTable>(colunas, std::vector<QVariantList>{valores}));
            const vcl::PreparedReport& impresso = r.prepare();
            ASSERT_FALSE(impresso.pages.empty()) << arquivo.toStdString();
            const QString linha = impresso.pages.front().texts().join(u' ');
            EXPECT_TRUE(linha.contains(QStringLiteral("98765-4321"))) << arquivo.toStdString() << ": " << texto.toStdString()
                                                                      << " printed \"" << linha.toStdString() << '"';
            EXPECT_FALSE(linha.contains(QStringLiteral("9876-5432"))) << arquivo.toStdString() << ": " << linha.toStdString();
            if (texto.contains(QStringLiteral("DDD"))) {
                EXPECT_TRUE(linha.contains(QStringLiteral("(11) 98765-4321"))) << arquivo.toStdString() << ": " << linha.toStdString();
            }
            ++impressos;
        }
    }
    // the company, employee and union lists, the operators and contacts, the GPS and DARF guides
    EXPECT_GE(impressos, 13);
}

}  // namespace
