// The report engine laid out as the users read the pages: the city list, groups with totals,
// kept-together groups, reprinted headers, master-detail, labels and dot-matrix forms.
#include <gtest/gtest.h>

#include "support/ImprimeQt.h"
#include "core/Currency.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "report/ReportText.h"
#include "support/ReportText.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>

#include <sys/stat.h>

using namespace vcl;
using testsupport::cityReportTemplate;
using testsupport::pdfText;

namespace {

std::shared_ptr<ReportTable> cities(int count)
{
    auto t = std::make_shared<ReportTable>(QStringList{"ID", "CODIGO", "NOME", "UF", "ID_UF"});
    t->append({1, "3550308", "SAO PAULO", "SP", 35});
    t->append({2, "3304557", "RIO DE JANEIRO", "RJ", 33});
    t->append({3, "3106200", "BELO HORIZONTE", "MG", 31});
    for (int i = 4; i <= count; ++i)
        t->append({i, QString("41%1").arg(i, 5, 10, QChar('0')), QString("CIDADE %1").arg(i, 3, 10, QChar('0')), "PR", 41});
    return t;
}

std::vector<const PreparedObject*> named(const PreparedReport& r, const QString& name)
{
    std::vector<const PreparedObject*> out;
    for (const PreparedPage& p : r.pages)
        for (const PreparedObject* o : p.findAll(name)) out.push_back(o);
    return out;
}

QStringList textsOf(const PreparedReport& r, const QString& name)
{
    QStringList out;
    for (const PreparedObject* o : named(r, name)) out << o->text;
    return out;
}

int pageOf(const PreparedReport& r, const QString& text)
{
    for (int i = 0; i < r.pageCount(); ++i)
        if (r.pages[size_t(i)].texts().contains(text)) return i;
    return -1;
}

TEST(CityReport, TwoPagesWithTitleDatePageNumbersAndMaskedCodes)
{
    Report report;
    ASSERT_TRUE(report.loadTemplate(cityReportTemplate())) << report.errorString().toStdString();
    report.setDataSource("frxDBDataset", cities(70));
    const PreparedReport& r = report.prepare();

    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("; ").toStdString();
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    for (int page = 0; page < 2; ++page) {
        const QStringList texts = r.pages[size_t(page)].texts();
        EXPECT_TRUE(texts.contains("CADASTRO DE CIDADES"));
        EXPECT_TRUE(texts.contains(today));
        EXPECT_TRUE(texts.contains(QString("%1 de 2").arg(page + 1)));
        // the column heads stand over a dashed rule, above the first city of the page
        const PreparedPage& p = r.pages[size_t(page)];
        const auto rule = std::find_if(p.objects.begin(), p.objects.end(), [](const PreparedObject& o) {
            return o.kind == PreparedObject::Kind::Line && o.lineStyle == ReportLineStyle::Dash;
        });
        ASSERT_NE(rule, p.objects.end());
        const auto head = std::find_if(p.objects.begin(), p.objects.end(), [](const PreparedObject& o) { return o.text == "CODIGO"; });
        ASSERT_NE(head, p.objects.end());
        EXPECT_LT(head->rect.top(), rule->rect.top());
        EXPECT_LT(rule->rect.top(), p.findAll("MemoCodigo").front()->rect.top());
    }
    const QStringList codes = textsOf(r, "MemoCodigo");
    ASSERT_EQ(codes.size(), 70);
    EXPECT_EQ(codes[0], "35-50308");
    EXPECT_EQ(codes[1], "33-04557");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("cidades.pdf");
    ASSERT_TRUE(testsupport::escrevePdf(r, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("CADASTRO DE CIDADES"));
    EXPECT_TRUE(text.contains("1 de 2"));
    EXPECT_TRUE(text.contains("2 de 2"));
    EXPECT_TRUE(text.contains(today));
    EXPECT_TRUE(text.contains(QRegularExpression("CODIGO\\s+NOME\\s+UF")));
    EXPECT_TRUE(text.contains(QRegularExpression("35-50308\\s+SAO PAULO\\s+SP")));
    EXPECT_TRUE(text.contains(QRegularExpression("41-00070\\s+CIDADE 070\\s+PR")));
}

TEST(CityReport, RowsPrintInTheOrderChosen)
{
    // the form's ORDER BY decides; the template must keep that order across pages
    struct Case { const char* order; std::function<bool(const QVariantList&, const QVariantList&)> less; };
    const std::vector<Case> cases = {
        {"Código", [](auto& a, auto& b) { return a[1].toString() < b[1].toString(); }},
        {"Nome", [](auto& a, auto& b) { return a[2].toString() < b[2].toString(); }},
        {"UF+Nome", [](auto& a, auto& b) { return std::pair(a[3].toString(), a[2].toString()) < std::pair(b[3].toString(), b[2].toString()); }},
    };
    for (const Case& c : cases) {
        auto table = cities(65);
        std::stable_sort(table->rows().begin(), table->rows().end(), c.less);
        Report report;
        ASSERT_TRUE(report.loadTemplate(cityReportTemplate()));
        report.setDataSource("frxDBDataset", table);
        const QStringList names = textsOf(report.prepare(), "MemoNome");
        QStringList expected;
        for (const QVariantList& row : table->rows()) expected << row[2].toString();
        EXPECT_EQ(names, expected) << c.order;
    }
}

const char* kGroupTemplate = R"json({
  "name": "Grupos", "font": {"family": "Courier New", "size": 8},
  "pages": [{"paper": [210, 100], "margins": [10, 10, 10, 10], "bands": [
    {"type": "pageHeader", "height": 6, "objects": [{"name": "Pag", "rect": [150, 0, 40, 5], "text": "Pág. : [FORMAT(PAGE#, '0000')]"}]},
    {"type": "data", "name": "MasterData1", "dataset": "Eventos", "height": 5,
     "objects": [{"name": "Linha", "rect": [0, 0, 100, 5], "text": "[NOME]"}],
     "groups": [{"name": "GroupHeaderDepto", "condition": "", "keepTogether": false, "reprintOnNewPage": true,
        "header": {"height": 5, "objects": [{"name": "Cab", "rect": [0, 0, 100, 5], "text": "Departamento: [DEPTO]"}]},
        "footer": {"height": 5, "objects": [{"name": "Tot", "rect": [0, 0, 100, 5], "text": "Total [DEPTO]: [FORMAT(SUM(VALOR), '###,###,##0.00')] em [COUNT()]"}]}}]},
    {"type": "reportSummary", "height": 5, "objects": [{"name": "Geral", "rect": [0, 0, 100, 5], "text": "TOTAL GERAL : [SUM(VALOR)]", "format": "%2.2n"}]}
  ]}]})json";

std::shared_ptr<ReportTable> eventos(const std::vector<std::pair<QString, int>>& groups)
{
    auto t = std::make_shared<ReportTable>(QStringList{"DEPTO", "NOME", "VALOR"});
    for (const auto& [depto, count] : groups)
        for (int i = 1; i <= count; ++i)
            t->append({depto, QString("%1-%2").arg(depto).arg(i), QVariant::fromValue(*Currency::parse(QString("%1.25").arg(i * 100)))});
    return t;
}

TEST(GroupReport, SumsPerGroupAndGrandTotalWithTheConditionSetByCode)
{
    Report report;
    ASSERT_TRUE(report.loadTemplateData(kGroupTemplate)) << report.errorString().toStdString();
    report.setDataSource("Eventos", eventos({{"ADM", 2}, {"PRD", 3}}));
    ASSERT_TRUE(report.setGroupCondition("GroupHeaderDepto", "DEPTO"));
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join("; ").toStdString();
    // ADM: 100,25 + 200,25; PRD: 100,25 + 200,25 + 300,25
    EXPECT_EQ(textsOf(r, "Tot"), (QStringList{"Total ADM: 300,50 em 2", "Total PRD: 600,75 em 3"}));
    EXPECT_EQ(textsOf(r, "Cab"), (QStringList{"Departamento: ADM", "Departamento: PRD"}));
    EXPECT_EQ(textsOf(r, "Geral"), QStringList{"TOTAL GERAL : 901,25"});

    // without a condition the group is one: a single header and footer over every row
    Report single;
    ASSERT_TRUE(single.loadTemplateData(kGroupTemplate));
    single.setDataSource("Eventos", eventos({{"ADM", 2}, {"PRD", 3}}));
    EXPECT_EQ(textsOf(single.prepare(), "Tot"), QStringList{"Total PRD: 901,25 em 5"});
}

TEST(GroupReport, KeptTogetherGroupMovesToTheNextPageWhole)
{
    // 80 mm of content less a 6 mm page header: 14 bands of 5 mm per page
    Report report;
    ASSERT_TRUE(report.loadTemplateData(kGroupTemplate));
    report.setGroupCondition("GroupHeaderDepto", "DEPTO");
    report.findGroup("GroupHeaderDepto")->keepTogether = true;
    report.findGroup("GroupHeaderDepto")->reprintOnNewPage = false;
    report.setDataSource("Eventos", eventos({{"ADM", 6}, {"PRD", 5}, {"VND", 30}}));
    const PreparedReport& r = report.prepare();
    EXPECT_EQ(pageOf(r, "Departamento: ADM"), 0);
    EXPECT_EQ(pageOf(r, "Total ADM: 2.101,50 em 6"), 0);
    // PRD (7 bands) no longer fits under ADM (8 bands): all of it is on page 2
    EXPECT_EQ(pageOf(r, "Departamento: PRD"), 1);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(pageOf(r, QString("PRD-%1").arg(i)), 1) << i;
    EXPECT_EQ(pageOf(r, "Total PRD: 1.501,25 em 5"), 1);
    // a group taller than a page starts on a page of its own and flows on
    EXPECT_EQ(pageOf(r, "Departamento: VND"), 2);
    EXPECT_EQ(pageOf(r, "VND-30"), 4);
    EXPECT_EQ(textsOf(r, "Geral"), QStringList{"TOTAL GERAL : 50.110,25"});
    EXPECT_EQ(textsOf(r, "Pag").last(), "Pág. : 0005");
    EXPECT_EQ(r.pageCount(), 5);
}

TEST(GroupReport, HeaderIsReprintedOnEachPage)
{
    Report report;
    ASSERT_TRUE(report.loadTemplateData(kGroupTemplate));
    report.setGroupCondition("GroupHeaderDepto", "DEPTO");
    report.setDataSource("Eventos", eventos({{"VND", 30}}));
    const PreparedReport& r = report.prepare();
    ASSERT_EQ(r.pageCount(), 3);
    for (const PreparedPage& p : r.pages) {
        // first thing under the page header
        const QStringList texts = p.texts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[1], "Departamento: VND");
    }
}

TEST(MasterDetail, DetailIsQueriedAgainForEachMasterRow)
{
    const char* tpl = R"json({"name": "Log", "pages": [{"bands": [
      {"type": "data", "name": "Empresas", "dataset": "Empresas", "height": 5,
       "objects": [{"name": "Emp", "rect": [0, 0, 100, 5], "text": "[CODIGO] - [NOME]"}],
       "details": [{"type": "data", "name": "Funcs", "dataset": "Funcionarios", "height": 4,
          "objects": [{"name": "Func", "rect": [5, 0, 100, 4], "text": "[Funcionarios.NOME] ([LINE#])"}],
          "footer": {"height": 4, "objects": [{"name": "Qtd", "rect": [5, 0, 100, 4], "text": "[COUNT()] funcionários"}]}}]}
    ]}]})json";
    Report report;
    ASSERT_TRUE(report.loadTemplateData(tpl)) << report.errorString().toStdString();
    auto empresas = std::make_shared<ReportTable>(QStringList{"ID", "CODIGO", "NOME"},
        std::vector<QVariantList>{{10, "0001", "ALFA"}, {20, "0002", "BETA"}, {30, "0003", "GAMA"}});
    report.setDataSource("Empresas", empresas);
    QList<qint64> asked;
    report.setDetailQuery("Funcionarios", [&](const ReportRow& master) {
        const qint64 id = master.value("ID").toLongLong();
        asked << id;
        auto t = std::make_shared<ReportTable>(QStringList{"ID_EMPRESA", "NOME"});
        for (int i = 1; i <= id / 10; ++i) t->append({id, QString("F%1.%2").arg(id).arg(i)});
        if (id == 20) t->clear();  // a company without employees prints no detail
        return t;
    });
    const PreparedReport& r = report.prepare();
    EXPECT_EQ(asked, (QList<qint64>{10, 20, 30}));
    EXPECT_EQ(r.pages[0].texts(), (QStringList{"0001 - ALFA", "F10.1 (1)", "1 funcionários", "0002 - BETA",
                                               "0003 - GAMA", "F30.1 (1)", "F30.2 (2)", "F30.3 (3)", "3 funcionários"}));
}

TEST(Labels, ThreeAcrossAndTwoPerSheetLandWhereTheTemplateSays)
{
    const char* labels = R"json({"name": "Etiquetas", "pages": [{"paper": [215.9, 279.4], "margins": [7, 18, 10, 15], "bands": [
      {"type": "data", "dataset": "Pessoas", "height": 76.3, "columns": {"count": 3, "width": 64.0, "gap": 5.5},
       "objects": [{"name": "Nome", "rect": [0, 0, 64, 4], "text": "[NOME]"},
                   {"name": "Salario", "rect": [30, 40, 34, 4], "text": "[SALARIO]", "format": "%2.2n", "align": "right"}]}]}]})json";
    Report report;
    ASSERT_TRUE(report.loadTemplateData(labels)) << report.errorString().toStdString();
    auto pessoas = std::make_shared<ReportTable>(QStringList{"NOME", "SALARIO"});
    for (int i = 1; i <= 10; ++i) pessoas->append({QString("P%1").arg(i), QVariant::fromValue(Currency::fromInt(2200))});
    report.setDataSource("Pessoas", pessoas);
    const PreparedReport& r = report.prepare();
    // (279.4 - 18 - 15) / 76.3: three rows of three labels per sheet
    ASSERT_EQ(r.pageCount(), 2);
    const auto names = named(r, "Nome");
    ASSERT_EQ(names.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(names[size_t(i)]->rect.left(), 7 + (i % 3) * 69.5, 1e-6) << i;
        EXPECT_NEAR(names[size_t(i)]->rect.top(), 18 + (i / 3) * 76.3, 1e-6) << i;
    }
    EXPECT_NEAR(names[9]->rect.left(), 7, 1e-6);
    EXPECT_NEAR(names[9]->rect.top(), 18, 1e-6);
    EXPECT_EQ(textsOf(r, "Salario").first(), "2.200,00");

    const char* guides = R"json({"name": "GPS", "pages": [{"paper": [210, 297], "margins": [10, 10, 10, 10], "bands": [
      {"type": "data", "dataset": "Guias", "height": 138.5,
       "objects": [{"type": "rect", "rect": [0, 0, 190, 130]}, {"name": "Nome", "rect": [2, 2, 100, 4], "text": "[NOME]"}]}]}]})json";
    Report gps;
    ASSERT_TRUE(gps.loadTemplateData(guides));
    gps.setDataSource("Guias", std::make_shared<ReportTable>(QStringList{"NOME"}, std::vector<QVariantList>{{"A"}, {"A"}, {"B"}}));
    const PreparedReport& g = gps.prepare();
    ASSERT_EQ(g.pageCount(), 2);
    const auto guideNames = named(g, "Nome");
    EXPECT_NEAR(guideNames[0]->rect.top(), 12, 1e-6);
    EXPECT_NEAR(guideNames[1]->rect.top(), 12 + 138.5, 1e-6);
    EXPECT_NEAR(guideNames[2]->rect.top(), 12, 1e-6);
}

TEST(DotMatrix, PageIsExactlyTheFormWithControlCodesFirst)
{
    const char* tpl = R"json({"name": "Recibo", "dotMatrix": {"columns": 120, "lines": 36, "init": "\u001bC$"},
      "pages": [{"bands": [
        {"type": "pageHeader", "height": 3, "objects": [
           {"col": 0, "line": 0, "width": 40, "text": "EMPRESA ALFA"},
           {"col": 100, "line": 0, "width": 20, "text": "Folha : [FORMAT(PAGE#, '0000')]", "align": "right"},
           {"type": "line", "col": 0, "line": 2, "width": 120, "style": "double"}]},
        {"type": "data", "dataset": "Eventos", "height": 1, "objects": [
           {"col": 0, "line": 0, "width": 4, "text": "[CODIGO]"},
           {"col": 5, "line": 0, "width": 30, "text": "[DESCRICAO]"},
           {"col": 108, "line": 0, "width": 12, "text": "[VALOR]", "format": "%2.2n", "align": "right"}]},
        {"type": "pageFooter", "height": 1, "objects": [{"col": 0, "line": 0, "width": 30, "text": "Assinatura"}]}
      ]}]})json";
    Report report;
    ASSERT_TRUE(report.loadTemplateData(tpl)) << report.errorString().toStdString();
    auto t = std::make_shared<ReportTable>(QStringList{"CODIGO", "DESCRICAO", "VALOR"});
    for (int i = 1; i <= 40; ++i) t->append({QString("%1").arg(i, 4, 10, QChar('0')), QString::fromUtf8("SALÁRIO %1").arg(i), QVariant::fromValue(Currency::fromInt(1000 * i))});
    report.setDataSource("Eventos", t);
    const PreparedReport& r = report.prepare();
    // 36 lines less 3 of header and 1 of footer: 32 events per form
    ASSERT_EQ(r.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const QStringList lines = r.pageLines(p);
        ASSERT_EQ(lines.size(), 36);
        for (const QString& l : lines) EXPECT_EQ(l.size(), 120);
        EXPECT_TRUE(lines[0].startsWith("EMPRESA ALFA"));
        EXPECT_TRUE(lines[0].endsWith(QString("Folha : 000%1").arg(p + 1)));
        EXPECT_EQ(lines[2], QString(120, '='));
        EXPECT_TRUE(lines[35].startsWith("Assinatura"));
    }
    EXPECT_EQ(r.pageLines(0)[3], QString::fromUtf8("0001 SALÁRIO 1").leftJustified(108) + QString("1.000,00").rightJustified(12));
    const QByteArray bytes = r.toPrinterBytes();
    EXPECT_TRUE(bytes.startsWith("\x1b" "C$"));
    EXPECT_EQ(bytes.size(), 3 + 2 * 36 * 122);
    EXPECT_TRUE(bytes.mid(3 + 3 * 122).startsWith("0001 SALARIO 1"));  // plain ASCII for the printer
}

TEST(ReportObjects, MemosChildBandsCrossTablesAndEmptyPagesFollowTheCode)
{
    const char* tpl = R"json({"name": "Varios", "variables": [{"name": "vDADOS", "type": "number", "value": 0}],
      "pages": [
        {"name": "Page1", "bands": [
          {"type": "reportTitle", "height": 10, "objects": [
             {"name": "MemoTitulo", "rect": [0, 0, 190, 5], "text": "titulo", "upperCase": true},
             {"name": "Grade", "type": "crosstab", "rect": [0, 5, 40, 5], "cellWidth": 10, "cellHeight": 4}]},
          {"type": "data", "dataset": "Linhas", "height": 5,
           "objects": [{"name": "Texto", "rect": [0, 0, 30, 5], "text": "[TEXTO]", "stretch": true},
                       {"name": "Abaixo", "rect": [0, 5, 30, 4], "text": "fim [TEXTO]", "stretch": true},
                       {"name": "Fim", "rect": [0, 9, 30, 4], "text": "."}],
           "child": {"name": "ChildDados", "visibleIf": "vDADOS = 1", "height": 4,
                     "objects": [{"name": "Dados", "rect": [0, 0, 50, 4], "text": "dados [TEXTO]"}]}}]},
        {"name": "Page2", "printIfEmpty": false, "bands": [
          {"type": "pageHeader", "height": 5, "objects": [{"name": "Resumo", "rect": [0, 0, 50, 5], "text": "Resumo"}]},
          {"type": "data", "dataset": "Vazio", "height": 5, "objects": [{"rect": [0, 0, 50, 5], "text": "[X]"}]}]}
      ]})json";
    Report report;
    ASSERT_TRUE(report.loadTemplateData(tpl)) << report.errorString().toStdString();
    report.setDataSource("Linhas", std::make_shared<ReportTable>(QStringList{"TEXTO"},
        std::vector<QVariantList>{{"curto"}, {"um texto bem mais longo que a largura da coluna de trinta milímetros"}}));
    report.setDataSource("Vazio", std::make_shared<ReportTable>(QStringList{"X"}));
    report.setMemoText("MemoTitulo", "cadastro de [TEXTO]");
    report.setVariable("vDADOS", "1");
    report.setCrossTab("Grade", {{"", "JAN", "FEV"}, {"EPI", "1", "2"}});
    const PreparedReport& r = report.prepare();
    ASSERT_EQ(r.pageCount(), 1);  // the empty summary page is left out
    EXPECT_EQ(textsOf(r, "MemoTitulo"), QStringList{"CADASTRO DE CURTO"});
    EXPECT_EQ(textsOf(r, "Dados"), (QStringList{"dados curto", "dados um texto bem mais longo que a largura da coluna de trinta milímetros"}));
    EXPECT_EQ(r.pages[0].find("Grade.1.2")->text, "2");
    // the long text stretches its memo and pushes the memo under it down
    const auto texts = named(r, "Texto");
    const auto below = named(r, "Abaixo");
    EXPECT_GT(texts[1]->rect.height(), 5.0);
    EXPECT_NEAR(below[1]->rect.top(), texts[1]->rect.bottom(), 1e-6);
    // and one stretched under it moves down by both
    const auto fim = named(r, "Fim");
    EXPECT_NEAR(fim[1]->rect.top(), below[1]->rect.bottom(), 1e-6);
    EXPECT_NEAR(fim[0]->rect.top(), below[0]->rect.bottom(), 1e-6);

    report.setVariable("vDADOS", 0);
    EXPECT_TRUE(textsOf(report.prepare(), "Dados").isEmpty());
}

TEST(ReportPages, AFramedPageIsBoxedWithinItsMarginsOnEverySheet)
{
    const char* tpl = R"json({"name": "Moldura", "pages": [
        {"name": "Page1", "frame": true, "paper": [210, 297], "margins": [10, 12, 10, 15], "bands": [
          {"type": "data", "dataset": "Linhas", "height": 200, "objects": [{"name": "Linha", "rect": [0, 0, 50, 5], "text": "[X]"}]}]}]})json";
    Report report;
    ASSERT_TRUE(report.loadTemplateData(tpl)) << report.errorString().toStdString();
    report.setDataSource("Linhas", std::make_shared<ReportTable>(QStringList{"X"}, std::vector<QVariantList>{{"a"}, {"b"}}));
    const PreparedReport& r = report.prepare();
    ASSERT_EQ(r.pageCount(), 2);
    for (const PreparedPage& p : r.pages) {
        const PreparedObject* box = p.find("frame");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->kind, PreparedObject::Kind::Rect);
        EXPECT_EQ(box->rect, QRectF(10, 12, 190, 270));
    }
}

// A text longer than its box is set smaller until it fits, whole: the next column's place stays
// blank, a text that fits keeps its size, and the PDF holds every letter.
TEST(ReportPages, ATextLongerThanItsBoxShrinksIntoItWhole)
{
    PreparedReport r;
    r.pages.emplace_back();
    r.pages[0].size = QSizeF(100, 20);
    PreparedObject o;
    o.rect = QRectF(10, 5, 20, 6);
    o.font = ReportFont{"Arial", 12};
    o.text = QString(40, QChar('W'));
    r.pages[0].objects.push_back(o);
    o.rect = QRectF(10, 12, 20, 6);
    o.text = "WW";
    r.pages[0].objects.push_back(o);

    const double pxPerMm = 4;
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintReportPage(p, r, 0, pxPerMm);
    p.end();
    auto inkIn = [&](const QRectF& mm) {
        int ink = 0;
        for (int y = int(mm.top() * pxPerMm); y < int(mm.bottom() * pxPerMm); ++y)
            for (int x = int(mm.left() * pxPerMm); x < int(mm.right() * pxPerMm); ++x)
                ink += qGray(image.pixel(x, y)) < 250;  // a small size draws in greys
        return ink;
    };
    EXPECT_GT(inkIn(QRectF(10, 5, 20, 6)), 0);
    EXPECT_EQ(inkIn(QRectF(31, 5, 60, 6)), 0);
    EXPECT_GT(inkIn(QRectF(10, 12, 20, 6)), 0);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("largo.pdf");
    ASSERT_TRUE(testsupport::escrevePdf(r, pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString(40, QChar('W')))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)WW(\\s|$)"))) << text.toStdString();
}

}  // namespace

// A memo holding one 10,000-character word breaks into full lines that each fit the column and
// give the word back whole, for both the page and the dot-matrix layout.
TEST(WordWrap, LongUnbrokenWordBreaksIntoFullLines)
{
    QString word;
    for (int i = 0; i < 10000; ++i) word += QChar('A' + i % 26);
    const ReportFont font{"Courier New", 8};
    const double width = 60;
    const QStringList lines = reportWrapText(font, "INICIO " + word + " FIM", width);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), "INICIO");
    EXPECT_EQ(lines.mid(1).join("").left(word.size()), word);
    EXPECT_TRUE(lines.last().endsWith(" FIM") || lines.last() == "FIM");
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(reportTextWidthMm(font, lines[i]), width) << i;
        if (i + 2 < lines.size()) {  // a full line: one more character would not fit
            EXPECT_GT(reportTextWidthMm(font, lines[i] + lines[i + 1].left(1)), width) << i;
        }
    }

    const QStringList chars = reportWrapChars(word, 80);
    ASSERT_EQ(chars.size(), 125);
    for (const QString& l : chars) EXPECT_EQ(l.size(), 80);
    EXPECT_EQ(chars.join(""), word);
}

// A field the data does not have is named in the report's problems, never printed blank; a template
// file that is not there says so, and so does a parent template that is not the program's own.
TEST(TemplateErrors, MissingFieldIsNamedAndMissingFileHasAMessage)
{
    Report report;
    ASSERT_TRUE(report.loadTemplateData(R"json({"name": "Campos", "pages": [{"bands": [
      {"type": "data", "dataset": "Cidades", "height": 5, "objects": [
        {"rect": [0, 0, 60, 5], "text": "[NOME] [POPULACAO]"},
        {"rect": [60, 0, 60, 5], "text": "[Cidades.AREA]"},
        {"rect": [120, 0, 60, 5], "text": "[Cidades.UF]"}]}]}]})json"));
    report.setDataSource("Cidades", cities(3));
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.messages.contains("nome desconhecido: POPULACAO")) << r.messages.join("; ").toStdString();
    EXPECT_TRUE(r.messages.contains("nome desconhecido: Cidades.AREA")) << r.messages.join("; ").toStdString();
    EXPECT_EQ(r.messages.size(), 2) << r.messages.join("; ").toStdString();

    // a template builds only on one the program carries
    QString erro;
    ReportTemplate filho;
    EXPECT_FALSE(filho.loadJson(R"json({"parent": "/tmp/Outro.json", "name": "Filho"})json", &erro));
    EXPECT_EQ(erro, QString("modelo pai fora dos modelos do programa: /tmp/Outro.json"));
    EXPECT_FALSE(filho.loadJson(R"json({"parent": ":/reports/NaoExiste.json", "name": "Filho"})json", &erro));
    EXPECT_EQ(erro, QString("Modelo de relatório não encontrado: :/reports/NaoExiste.json"));

    QTemporaryDir dir;
    const QString missing = dir.filePath("NaoExiste.json");
    Report semModelo;
    EXPECT_FALSE(semModelo.loadTemplate(missing));
    EXPECT_EQ(semModelo.errorString(), QString("Modelo de relatório não encontrado: %1").arg(missing));
}

namespace {

// A template with one page "P" of one data band "Dados" holding one memo "Memo"; the parts given
// go into the template, the page and the band, and make the memo (its rect and text by default).
QByteArray hostil(const QByteArray& modelo, const QByteArray& pagina, const QByteArray& banda, QByteArray memo)
{
    if (memo.isEmpty())
        memo = "\"rect\": [0, 0, 60, 5], \"text\": \"[NOME]\"";
    return "{\"name\": \"Hostil\"" + modelo + ", \"pages\": [{\"name\": \"P\"" + pagina +
           ", \"bands\": [{\"type\": \"data\", \"name\": \"Dados\", \"dataset\": \"Cidades\", \"height\": 5" + banda +
           ", \"objects\": [{\"name\": \"Memo\", " + memo + "}]}]}]}";
}

const QByteArray kRect = "\"rect\": [0, 0, 60, 5], ";

// The template is refused when loaded, with that reason.
void esperaRecusa(const char* caso, const QByteArray& json, const char* erro)
{
    SCOPED_TRACE(caso);
    ReportTemplate t;
    QString motivo;
    EXPECT_FALSE(t.loadJson(json, &motivo));
    EXPECT_EQ(motivo, QString::fromUtf8(erro));
}

}  // namespace

// A template is imported by one user and printed by all: one that would crash or hang every print
// of its report is refused when loaded, naming the field.
TEST(TemplateErrors, WhatWouldTakeThePrintingDownIsRefusedNamingTheField)
{
    const QByteArray fundo = QByteArray(100000, '(') + "1" + QByteArray(100000, ')');
    const QByteArray soma = "1" + QByteArray("+1").repeated(5000);
    const struct {
        const char* caso;
        QByteArray json;
        const char* erro;
    } casos[] = {
        {"margins", hostil("", ", \"margins\": [-1e9, -1e9, -1e9, -1e9]", "", ""),
         "página P: \"margins\" fora dos limites (0 a 1000): -1000000000"},
        {"margins_leaving_no_room", hostil("", ", \"margins\": [150, 10, 150, 10]", "", ""),
         "página P: \"margins\" não deixam espaço no papel"},
        {"rowCount", hostil("", "", ", \"rowCount\": 2147483647", ""),
         "banda Dados: \"rowCount\" fora dos limites (-1 a 1000): 2147483647"},
        {"dot_matrix_columns", "{\"name\": \"M\", \"dotMatrix\": {\"columns\": 2e9}, \"pages\": [{\"bands\": []}]}",
         "dotMatrix: \"columns\" fora dos limites (1 a 500): 2000000000"},
        {"copies", hostil(", \"copies\": 2000000000", "", "", ""), "modelo: \"copies\" fora dos limites (1 a 100): 2000000000"},
        {"rect", hostil("", "", "", "\"rect\": [0, 1e300, 60, 5]"), "Dados: objeto Memo: \"rect\" fora dos limites (-5000 a 5000): 1e+300"},
        {"font", hostil(", \"font\": {\"size\": 1e9}", "", "", ""), "fonte: \"size\" fora dos limites (1 a 500): 1000000000"},
        {"nested_text", hostil("", "", "", kRect + "\"text\": \"[" + fundo + "]\""),
         "Dados: objeto Memo: \"text\" tem uma expressão aninhada em mais de 100 níveis"},
        {"long_sum", hostil("", "", "", kRect + "\"visibleIf\": \"" + soma + " > 0\""),
         "Dados: objeto Memo: \"visibleIf\" tem uma expressão aninhada em mais de 100 níveis"},
        {"group_condition",
         hostil("", "", ", \"groups\": [{\"name\": \"G\", \"condition\": \"" + QByteArray("not ").repeated(20000) + "1\"}]", ""),
         "grupo G: \"condition\" tem uma expressão aninhada em mais de 100 níveis"},
    };
    for (const auto& c : casos)
        esperaRecusa(c.caso, c.json, c.erro);
    // up to the bound an expression prints
    Report report;
    ASSERT_TRUE(report.loadTemplateData(hostil("", "", "", kRect + "\"text\": \"[" + QByteArray(90, '(') + "NOME" +
                                                                QByteArray(90, ')') + "] [" +
                                                                QByteArray("1").append(QByteArray("+1").repeated(98)) + "]\"")))
        << report.errorString().toStdString();
    report.setDataSource("Cidades", cities(3));
    EXPECT_EQ(textsOf(report.prepare(), "Memo"), (QStringList{"SAO PAULO 99", "RIO DE JANEIRO 99", "BELO HORIZONTE 99"}));
}

namespace {

// A page of one band of one row; the band holds a memo and, for each name given, a subreport
// object laying that page out. A page named in `subpaginas` is marked as a subreport.
QByteArray paginaComSubrelatorios(const QByteArray& nome, const QList<QByteArray>& chama, bool subpagina, const char* banda = "data")
{
    QByteArray objetos = "{\"name\": \"Memo" + nome + "\", \"rect\": [0, 0, 40, 5], \"text\": \"" + nome + "\"}";
    for (const QByteArray& outra : chama)
        objetos += ", {\"type\": \"subreport\", \"name\": \"Sub" + outra + "\", \"rect\": [0, 5, 100, 5], \"page\": \"" + outra + "\"}";
    const QByteArray linhas = QByteArray(banda) == "data" ? ", \"rowCount\": 1" : "";
    return "{\"name\": \"" + nome + "\"" + (subpagina ? ", \"subreport\": true" : "") + ", \"bands\": [{\"type\": \"" + banda +
           "\", \"height\": 10" + linhas + ", \"objects\": [" + objetos + "]}]}";
}

QByteArray modeloDePaginas(const QList<QByteArray>& paginas)
{
    QByteArray json = "{\"name\": \"Sub\", \"pages\": [";
    for (qsizetype i = 0; i < paginas.size(); ++i)
        json += (i ? ", " : "") + paginas[i];
    return json + "]}";
}

// Principal calls S1, S1 calls S2 ... down to S<n>.
QByteArray cadeiaDeSubrelatorios(int n)
{
    QList<QByteArray> paginas{paginaComSubrelatorios("Principal", {"S1"}, false)};
    for (int i = 1; i <= n; ++i)
        paginas << paginaComSubrelatorios("S" + QByteArray::number(i), i < n ? QList<QByteArray>{"S" + QByteArray::number(i + 1)} : QList<QByteArray>{}, true);
    return modeloDePaginas(paginas);
}

}  // namespace

// A subreport is laid out inside the band that holds it: one that reaches its own page again, by
// itself or through others, would lay itself out until the stack ran out and take every print of
// its report down. It is refused when the template is loaded, naming the page.
TEST(TemplateErrors, ASubreportThatReachesItsOwnPageIsRefusedNamingIt)
{
    const struct {
        const char* caso;
        QByteArray json;
        const char* erro;
    } casos[] = {
        {"itself", modeloDePaginas({paginaComSubrelatorios("Principal", {"S"}, false), paginaComSubrelatorios("S", {"S"}, true)}),
         "sub-relatório S chama a si mesmo"},
        {"itself_in_another_case", modeloDePaginas({paginaComSubrelatorios("Principal", {"S"}, false), paginaComSubrelatorios("S", {"s"}, true)}),
         "sub-relatório S chama a si mesmo"},
        {"two_naming_each_other",
         modeloDePaginas({paginaComSubrelatorios("Principal", {"A"}, false), paginaComSubrelatorios("A", {"B"}, true),
                          paginaComSubrelatorios("B", {"A"}, true)}),
         "sub-relatório A chama a si mesmo"},
        {"a_page_naming_itself_from_its_summary",
         modeloDePaginas({paginaComSubrelatorios("Principal", {"Principal"}, false, "reportSummary")}),
         "sub-relatório Principal chama a si mesmo"},
        {"a_loop_no_page_prints", modeloDePaginas({paginaComSubrelatorios("Principal", {}, false), paginaComSubrelatorios("A", {"B"}, true),
                                                   paginaComSubrelatorios("B", {"C"}, true), paginaComSubrelatorios("C", {"A"}, true)}),
         "sub-relatório A chama a si mesmo"},
        {"nine_levels_deep", cadeiaDeSubrelatorios(9), "sub-relatório S9: sub-relatórios aninhados em mais de 8 níveis"},
        {"two_thousand_levels_deep", cadeiaDeSubrelatorios(2000), "sub-relatório S9: sub-relatórios aninhados em mais de 8 níveis"},
        // a subreport naming no page would find an unnamed page, its own
        {"a_subreport_naming_no_page",
         R"({"name": "Sub", "pages": [{"bands": [{"type": "data", "rowCount": 1, "height": 10,
             "objects": [{"type": "subreport", "name": "Sub", "rect": [0, 0, 100, 10]}]}]}]})",
         "página sem nome: sub-relatório sem \"page\""},
        {"an_unnamed_subreport_page",
         R"({"name": "Sub", "pages": [{"name": "P", "bands": []}, {"subreport": true, "bands": []}]})",
         "página sem nome: é um sub-relatório que nenhum objeto pode chamar"},
        // letters that fold onto others: the Kelvin sign onto k, the Ohm sign onto omega
        {"the_kelvin_sign", modeloDePaginas({paginaComSubrelatorios("k", {"\u212a"}, false)}), "sub-relatório k chama a si mesmo"},
        {"the_ohm_sign", modeloDePaginas({paginaComSubrelatorios("\u03c9", {"\u2126"}, false)}), "sub-relatório \u03c9 chama a si mesmo"},
    };
    for (const auto& c : casos)
        esperaRecusa(c.caso, c.json, c.erro);
    // a page laid out twice by two subreports of one band, and eight levels deep, print
    Report report;
    ASSERT_TRUE(report.loadTemplateData(modeloDePaginas({paginaComSubrelatorios("Principal", {"A", "A", "B"}, false),
                                                         paginaComSubrelatorios("A", {"B"}, true), paginaComSubrelatorios("B", {}, true)})))
        << report.errorString().toStdString();
    QStringList textos = report.prepare().pages.front().texts();
    textos.sort();
    EXPECT_EQ(textos, (QStringList{"A", "A", "B", "B", "B", "Principal"}));
    ASSERT_TRUE(report.loadTemplateData(cadeiaDeSubrelatorios(8))) << report.errorString().toStdString();
    EXPECT_EQ(report.prepare().pages.front().texts(), (QStringList{"Principal", "S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8"}));
}

// Whatever a template's check let through, the printing itself lays a subreport out no deeper than
// the bound: a loop made after loading (a script may rename what a subreport calls) is an error of
// the print, never a crash.
TEST(TemplateErrors, ASubreportLoopMadeAfterLoadingStopsThePrintWithItsReason)
{
    Report report;
    ASSERT_TRUE(report.loadTemplateData(modeloDePaginas({paginaComSubrelatorios("Principal", {"S"}, false), paginaComSubrelatorios("S", {}, true)})))
        << report.errorString().toStdString();
    ReportObject* sub = report.findObject("SubS");
    ASSERT_NE(sub, nullptr);
    sub->subreport = "principal";
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.messages.contains("sub-relatório principal chama a si mesmo")) << r.messages.join('|').toStdString();
}

namespace {

// A data band "Dados" of one row with n bands nested below it, each the "child" (or the only
// "details" band) of the one above, named B1 to Bn and printing its name.
QByteArray bandasAninhadas(int n, const char* como)
{
    QByteArray bandas;
    for (int i = n; i >= 1; --i) {
        const QByteArray nome = "B" + QByteArray::number(i);
        const QByteArray abaixo = bandas.isEmpty() ? QByteArray()
                                  : QByteArray(como) == "child" ? ", \"child\": " + bandas
                                                               : ", \"details\": [" + bandas + "]";
        bandas = "{\"name\": \"" + nome + "\", \"height\": 5, \"rowCount\": 1, \"objects\": [{\"name\": \"M" + nome +
                 "\", \"rect\": [0, 0, 40, 5], \"text\": \"" + nome + "\"}]" + abaixo + "}";
    }
    const QByteArray abaixo = QByteArray(como) == "child" ? ", \"child\": " + bandas : ", \"details\": [" + bandas + "]";
    return "{\"name\": \"Bandas\", \"pages\": [{\"name\": \"P\", \"bands\": [{\"type\": \"data\", \"name\": \"Dados\", "
           "\"height\": 5, \"rowCount\": 1" + abaixo + "}]}]}";
}

}  // namespace

// Loading and printing walk the bands inside bands by recursion: a chain of a few hundred took the
// stack of every user's print. Past the bound the template is refused naming the first band too
// deep, whichever way they nest; up to it, every band prints.
TEST(TemplateErrors, BandsNestedPastTheBoundAreRefusedNamingTheBand)
{
    const struct {
        const char* caso;
        QByteArray json;
        const char* erro;
    } casos[] = {
        {"children_one_level_past", bandasAninhadas(32, "child"), "banda B32: bandas aninhadas em mais de 32 níveis"},
        {"nine_hundred_children", bandasAninhadas(900, "child"), "banda B32: bandas aninhadas em mais de 32 níveis"},
        {"details_one_level_past", bandasAninhadas(32, "details"), "banda B32: bandas aninhadas em mais de 32 níveis"},
        {"four_hundred_details", bandasAninhadas(400, "details"), "banda B32: bandas aninhadas em mais de 32 níveis"},
    };
    for (const auto& c : casos)
        esperaRecusa(c.caso, c.json, c.erro);
    QStringList nomes;
    for (int i = 1; i <= 31; ++i)
        nomes << QStringLiteral("B%1").arg(i);
    for (const char* como : {"child", "details"}) {
        SCOPED_TRACE(como);
        Report report;
        ASSERT_TRUE(report.loadTemplateData(bandasAninhadas(31, como))) << report.errorString().toStdString();
        QStringList textos = report.prepare().pages.front().texts();
        textos.sort();
        QStringList esperados = nomes;
        esperados.sort();
        EXPECT_EQ(textos, esperados);
    }
}

namespace {

// A data band of n empty rows, its details inside it.
QByteArray linhas(int n, const QByteArray& extra, const QByteArray& detalhes = {})
{
    return "{\"type\": \"data\", \"rowCount\": " + QByteArray::number(n) + extra +
           (detalhes.isEmpty() ? QByteArray() : ", \"details\": [" + detalhes + "]") + "}";
}

QByteArray memos(int n)
{
    QByteArray objetos;
    for (int i = 0; i < n; ++i)
        objetos += (i ? ", " : "") + QByteArray("{\"rect\": [0, 0, 10, 1], \"text\": \"X\"}");
    return objetos;
}

}  // namespace

// Counts each within its limit may multiply into more than anyone prints: the preparation stops
// at a bound, says which, and keeps no pages, where it ran for minutes and gigabytes.
TEST(ReportBounds, ATemplateThatMultipliesBeyondAnyPrintStopsSayingWhy)
{
    const struct {
        const char* caso;
        QByteArray banda;
        const char* motivo;
    } casos[] = {
        {"three_nested_bands_of_a_thousand_rows",
         linhas(1000, ", \"height\": 0", linhas(1000, ", \"height\": 0", linhas(1000, ", \"height\": 0"))),
         "O relatório passa de 1.000.000 linhas"},
        {"a_page_for_each_of_a_million_rows",
         linhas(1000, ", \"height\": 1", linhas(1000, ", \"height\": 1, \"startNewPage\": true")),
         "O relatório passa de 10.000 páginas"},
        {"thousands_of_objects_on_every_row",
         linhas(1000, ", \"height\": 0, \"objects\": [" + memos(2000) + "]"),
         "O relatório passa de 1.000.000 objetos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Report report;
        ASSERT_TRUE(report.loadTemplateData("{\"name\": \"Multiplica\", \"pages\": [{\"name\": \"P\", \"bands\": [" + c.banda + "]}]}"))
            << report.errorString().toStdString();
        const PreparedReport& r = report.prepare();
        EXPECT_EQ(r.stopped, QString::fromUtf8(c.motivo));
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.pageCount(), 0);
        EXPECT_EQ(r.dataRows, 0);
    }
}

// Whoever prints is told how far the preparation got, and stops it by answering false.
TEST(ReportBounds, APreparationStopsWhenTheProgressSaysSo)
{
    Report report;
    ASSERT_TRUE(report.loadTemplateData("{\"name\": \"Longo\", \"pages\": [{\"name\": \"P\", \"bands\": [" +
                                        linhas(1000, ", \"height\": 5", linhas(1000, ", \"height\": 5")) + "]}]}"));
    int chamadas = 0, paginas = 0;
    report.setProgress([&](int p, int) {
        paginas = p;
        return ++chamadas < 5;
    });
    const PreparedReport& r = report.prepare();
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(chamadas, 5);
    EXPECT_LT(paginas, 100);
    EXPECT_EQ(r.pageCount(), 0);
}

// A picture a template names is read only from a regular file (or the program's own): a named
// pipe or a device there would hold every print of the report for ever.
TEST(ReportBounds, APictureIsReadOnlyFromARegularFile)
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath("logo.png");
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(png));
    const QString fifo = pasta.filePath("logo-fifo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = pasta.filePath("logo-link.png");
    ASSERT_TRUE(QFile::link(fifo, link));
    const struct {
        QString figura;
        QString mensagem;  // empty: printed
    } casos[] = {
        {png, {}},
        {fifo, "figura não é um arquivo comum: " + fifo},
        {link, "figura não é um arquivo comum: " + link},
        {"/dev/zero", "figura não é um arquivo comum: /dev/zero"},
        {pasta.filePath("nenhuma.png"), "figura não encontrada: " + pasta.filePath("nenhuma.png")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.figura.toStdString());
        Report report;
        ASSERT_TRUE(report.loadTemplateData("{\"name\": \"Figura\", \"pages\": [{\"name\": \"P\", \"bands\": [{\"type\": \"reportTitle\", "
                                            "\"height\": 10, \"objects\": [{\"type\": \"picture\", \"name\": \"Logo\", "
                                            "\"rect\": [0, 0, 20, 10], \"picture\": \"" + c.figura.toUtf8() + "\"}]}]}]}"));
        const PreparedReport& r = report.prepare();
        ASSERT_EQ(r.pageCount(), 1);
        const PreparedObject* o = r.pages.front().find("Logo");
        ASSERT_NE(o, nullptr);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(r.messages.isEmpty()) << r.messages.join('|').toStdString();
            EXPECT_EQ(o->image.size(), QSize(8, 4));
        } else {
            EXPECT_EQ(r.messages, QStringList{c.mensagem});
            EXPECT_TRUE(o->image.isNull());
        }
    }
}

// Code may place what it likes: whatever the coordinates, the report prints as text, as printer
// bytes and on a page without a crash, what lies off the page simply left out.
TEST(ReportRendering, AnyCoordinatePrints)
{
    for (const bool matricial : {false, true}) {
        SCOPED_TRACE(matricial ? "dot matrix" : "graphic");
        ReportTemplate t;
        ASSERT_TRUE(t.loadJson(matricial ? R"json({"name": "M", "dotMatrix": {"columns": 40, "lines": 10}, "pages": [{"bands": [
            {"type": "data", "dataset": "Cidades", "height": 1, "objects": [{"name": "Memo", "col": 0, "line": 0, "width": 20, "text": "[NOME]"},
             {"name": "Regua", "type": "line", "col": 0, "line": 0, "width": 40}]}]}]})json"
                                         : R"json({"name": "G", "pages": [{"bands": [
            {"type": "data", "dataset": "Cidades", "height": 5, "objects": [{"name": "Memo", "rect": [0, 0, 60, 5], "text": "[NOME]"},
             {"name": "Regua", "type": "line", "rect": [0, 5, 100, 0]}]}]}]})json"));
        ReportPage& p = t.pages.front();
        p.marginLeft = p.marginTop = p.marginRight = p.marginBottom = -1e9;
        for (ReportObject& o : p.bands.front().objects) {
            o.x = -1e12;
            o.width = 1e15;
            o.height = std::numeric_limits<double>::quiet_NaN();
        }
        Report report(t);
        report.setDataSource("Cidades", cities(3));
        const PreparedReport& r = report.prepare();
        ASSERT_GT(r.pageCount(), 0);
        r.toText();
        r.toPrinterBytes();
        QImage pagina(100, 100, QImage::Format_RGB32);
        QPainter painter(&pagina);
        paintReportPage(painter, r, 0, 1.0);
    }
}
