// A December whose payments meet, every one calculated by the engine and stored: the 13th's two
// instalments, a vacation enjoyed in the month and a termination on its last day. The register the
// clerk prints and the month's GPS read each payment once.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/FormNaTela.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QDateEdit>
#include <QRegularExpression>
#include <QTest>

#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"
#include "report/ReportFormat.h"

using namespace testsupport;

namespace {

// One December, with ANA's figures by hand from 2026's tables: the vacation's 20 days 2.000,00 and
// its third 666,67, INSS 215,69 on 2.666,67; the balance of her 10 other days (worked notice 0061 or
// balance 0060) 1.000,00 whose INSS is the month's 3.666,67's less the vacation's, 112,91; the 13th
// 3.000,00 with its INSS of 248,60 on the second instalment alone, and with the indemnified notice's
// twelfth (250,00) 30,00 more on the termination (278,60 on 3.250,00); BRUNO's 2.200,00, INSS
// 173,68 on the month and on the 13th each. The employer pays 20 % and the RAT of 3 % on the
// whole remuneration of the competence: the month and the termination's (ANA's 3.666,67, with the
// indemnified twelfth 3.916,67, and BRUNO's 2.200,00) on December's GPS, the instalments'
// 5.200,00 on the 13th's.
struct CasoDeDezembro {
    const char* nome;
    bool avisoTrabalhado, feriasCom13;
    const char* saldo;       // the line of the 10 days besides the vacation
    const char* inss13;      // ANA's INSS on the 13th in the termination, nullptr: none
    const char* decimo;      // the 13th's line of ANA's income statement
    const char* gpsMes;      // field 6 of December's GPS
    const char* segurados;   // the insured's INSS of December's register
};

void PrintTo(const CasoDeDezembro& c, std::ostream* s)
{
    *s << c.nome;
}

class PapeisDeDezembro : public RelatorioTest, public testing::WithParamInterface<CasoDeDezembro> {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        dezembro = dezembroCalculado(db(), GetParam().avisoTrabalhado, GetParam().feriasCom13);
        ASSERT_EQ(dezembro.erros, QStringList());
    }

    // The 13th salary's kind ticked in the monthly one's place.
    static void decimoTerceiro(QWidget* mensal, QWidget* decimo)
    {
        alterna(mensal);
        alterna(decimo);
    }
    // The register of the month of 2026 (December unless told) of company 0001, of the monthly kind
    // (which takes the month's terminations with it) or the 13th salary's.
    QString registro(bool decimo = false, const QDate& mes = QDate(2026, 12, 15))
    {
        auto* f = abreComEmpresa0001<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
        if (!f)
            return QString();
        f->dtMesRef->setDate(mes);
        if (decimo)
            decimoTerceiro(f->cbMensal, f->cb13Sal);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        f->close();
        return texto;
    }
    // December's GPS (or its 13th salary's), one guide for the company: field 6 of each copy.
    QStringList gps(bool decimo = false)
    {
        auto* f = abreNaEmpresa<TfrmGuiaGPSFolha>("TfrmGuiaGPSFolha", QDate(2026, 12, 15));
        if (!f)
            return {};
        escolhe(f->cbSeparaCCusto, QString::fromUtf8("1 -  Não separar"));
        escolhe(f->ComboBoxVencGuia, QString::fromUtf8("1 -  SIM"));
        if (decimo)
            decimoTerceiro(f->cbMensal, f->cb13Sal);
        imprime(f);
        EXPECT_TRUE(semMensagens());
        f->close();
        return campo("VALOR DO INSS");
    }

    // ANA's block of the register: from her header to the next person's.
    static QString blocoDeAna(const QString& texto)
    {
        const qsizetype inicio = texto.indexOf(QStringLiteral("00001-ANA"));
        return inicio < 0 ? QString() : texto.mid(inicio, texto.indexOf(QStringLiteral("00002-BRUNO"), inicio) - inicio);
    }
    // How many times a line "code description [ref] value" prints, whatever the spacing.
    static qsizetype vezes(const QString& texto, const QString& linha)
    {
        QString padrao;
        for (const QString& palavra : linha.split(u' ', Qt::SkipEmptyParts))
            padrao += (padrao.isEmpty() ? QString() : QStringLiteral("\\s+")) + QRegularExpression::escape(palavra);
        qsizetype n = 0;
        for (auto it = QRegularExpression(padrao + QStringLiteral("(?![\\d,.])")).globalMatch(texto); it.hasNext(); it.next())
            ++n;
        return n;
    }
    // The figure after a caption of the INSS summary.
    static vcl::Currency figura(const QString& texto, const char* rotulo)
    {
        const QRegularExpression re(QString::fromUtf8(rotulo) + QStringLiteral(R"(\s*:\s+([\d.]+,\d\d))"));
        return vcl::CurrencyEdit::parseBrazilian(re.match(texto).captured(1)).value_or(vcl::Currency::fromInt(-1));
    }
    static QString reais(vcl::Currency c) { return vcl::formatFloat(QStringLiteral("#,##0.00"), c); }

    testsupport::DezembroCalculado dezembro;
};

// The register of December (the month with its termination) prints ANA once: the vacation's days
// and amounts her termination carries, the 10 other days, the 13th and its take-back, each once,
// and the 13th's INSS of the instalment on the 13th's register alone; the vacation's instalment of
// the 13th on one paper. December's GPS and the 13th's are what each register's INSS summary says
// is to be paid, less the other entities the guide prints apart, the law's figures.
TEST_P(PapeisDeDezembro, eachPaymentPrintsOnceOnTheRegisterAndTheGps)
{
    const CasoDeDezembro& k = GetParam();
    const QString mensal = registro();
    GuardaCopia(pdf(), QStringLiteral("dezembro-registro-%1.pdf").arg(QLatin1String(k.nome)));
    EXPECT_EQ(mensal.count(QStringLiteral("00001-ANA")), 1) << mensal.toStdString();
    const QString ana = blocoDeAna(mensal);
    const QStringList umaVez{QStringLiteral("0040 FÉRIAS 20,00 2.000,00"), QStringLiteral("0041 1/3 DE FÉRIAS 666,67"),
                             QStringLiteral("0202 INSS S/ FÉRIAS 9,00 215,69"), QStringLiteral("0200 INSS 12,00 112,91"),
                             QString::fromUtf8(k.saldo), QStringLiteral("0068 13º SALÁRIO NA RESCISÃO 12,00 3.000,00"),
                             QStringLiteral("0231 DESC. PARCELAS PAGAS DO 13º 3.000,00")};
    for (const QString& linha : umaVez)
        EXPECT_EQ(vezes(ana, linha), 1) << linha.toStdString() << "\n" << ana.toStdString();
    // December's days: the vacation's 20 and the 10 others, no month beside the termination
    EXPECT_EQ(vezes(ana, QStringLiteral("0001 SALÁRIO MENSAL")), 0);
    EXPECT_EQ(vezes(ana, QStringLiteral("0061 AVISO PRÉVIO TRABALHADO 30,00")), 0);
    EXPECT_EQ(vezes(ana, QStringLiteral("0201 INSS S/ 13º SALÁRIO 12,00 ") + QString::fromUtf8(k.inss13 ? k.inss13 : "248,60")),
              k.inss13 ? 1 : 0)
        << ana.toStdString();
    EXPECT_EQ(figura(mensal, "Segurados"), *vcl::Currency::parse(QString::fromUtf8(k.segurados).remove(u'.')));

    const QString decimo = registro(true);
    const QString anaNoDecimo = blocoDeAna(decimo);
    EXPECT_EQ(vezes(anaNoDecimo, QStringLiteral("0050 13º SALÁRIO 12,00 3.000,00")), 1) << decimo.toStdString();
    EXPECT_EQ(vezes(anaNoDecimo, QStringLiteral("0201 INSS S/ 13º SALÁRIO 12,00 248,60")), 1);
    EXPECT_EQ(vezes(anaNoDecimo, QStringLiteral("0231 DESC. PARCELAS PAGAS DO 13º 1.500,00")), 1);
    EXPECT_EQ(figura(decimo, "Segurados"), *vcl::Currency::parse(QStringLiteral("422.28")));
    // the first instalment of 1.500,00 on one paper: November's, or the vacation's in December
    const QString novembro = registro(true, QDate(2026, 11, 15));
    EXPECT_EQ(vezes(blocoDeAna(novembro), QStringLiteral("0051 1ª PARCELA DO 13º SALÁRIO 6,00 1.500,00"))
                  + vezes(ana, QStringLiteral("0051 1ª PARCELA DO 13º SALÁRIO 6,00 1.500,00")),
              1)
        << novembro.toStdString();

    const QStringList guia = gps();
    GuardaCopia(pdf(), QStringLiteral("dezembro-gps-%1.pdf").arg(QLatin1String(k.nome)));
    EXPECT_EQ(guia, QStringList({QString::fromUtf8(k.gpsMes), QString::fromUtf8(k.gpsMes)}));
    EXPECT_EQ(guia.value(0), reais(figura(mensal, "Total\\s+a\\s+Recolher") - figura(mensal, "Outras\\s+Entidades")));
    // 422,28 + 20 % x 5.200,00 + 3 % x 5.200,00 = 422,28 + 1.040,00 + 156,00
    const QStringList guia13 = gps(true);
    EXPECT_EQ(guia13, QStringList({"1.618,28", "1.618,28"}));
    EXPECT_EQ(guia13.value(0), reais(figura(decimo, "Total\\s+a\\s+Recolher") - figura(decimo, "Outras\\s+Entidades")));

    // the income statement's line of the 13th, as the income statements' export reads it
    const QList<qint64> eventos = [&] {
        QList<qint64> l;
        for (const QString& id : valoresSql(db(), QStringLiteral("select ID from FP_EVENTOS where CODIGO in ('0050', '0051', "
                                                                 "'0068', '0069')")))
            l << id.toLongLong();
        return l;
    }();
    insereLayoutInforme(db(), QStringLiteral("01"), QStringLiteral("INFORME"),
                        {{"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA", "01", "Décimo terceiro salário",
                          std::vector<qint64>(eventos.begin(), eventos.end())}});
    EXPECT_EQ(valoresSql(db(), QStringLiteral("select NOME_FUNC || ' ' || replace(cast(VALOREVENTO as varchar(20)), '.', ',') "
                                              "from GET_FILIAL_RENDIMENTOS(:E, 'N', '2026-01-01', '2026-12-31', '01') "
                                              "order by NOME_FUNC"),
                         {{"E", QString::number(dezembro.empresa)}}),
              QStringList({QStringLiteral("ANA ") + QString::fromUtf8(k.decimo).remove(u'.'), QStringLiteral("BRUNO 2200,00")}));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PapeisDeDezembro,
    testing::Values(
        // 532,28 + 20 % x 6.116,67 + 3 % x 6.116,67 = 532,28 + 1.223,33 + 183,50
        CasoDeDezembro{"avisoIndenizado", false, false, "0060 SALDO DE SALÁRIO 10,00 1.000,00", "30,00", "3.250,00", "1.939,11",
                       "532,28"},
        // 502,28 + 20 % x 5.866,67 + 3 % x 5.866,67 = 502,28 + 1.173,33 + 176,00
        CasoDeDezembro{"avisoTrabalhadoFeriasCom13", true, true, "0061 AVISO PRÉVIO TRABALHADO 10,00 1.000,00", nullptr,
                       "3.000,00", "1.851,61", "502,28"}),
    [](const testing::TestParamInfo<CasoDeDezembro>& i) { return std::string(i.param.nome); });

}  // namespace
