// The income-statement line built from rows written here as its layout table describes it, and the
// file's lines: one per declared CPF, each line of the layout the sum of its rows.
#include "dirf/UnitArquivoRendimentos.h"

#include "base/UnitArquivoExportacao.h"
#include "support/RegistroEsperado.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QString zeros(int n) { return QString(n, u'0'); }
vcl::Currency reais(qint64 centavos) { return vcl::Currency::fromRaw(centavos * 100); }

const QString Descricao = s("BOLSA DE ESTUDO");

// The line of CPF 11144477735 with Descricao; valores {line, its 15 digits} replace zeros.
std::vector<CampoEsperado> esperado(std::initializer_list<std::pair<int, const char*>> valores)
{
    QString v[7];
    for (QString& x : v)
        x = zeros(15);
    for (const auto& [linha, digitos] : valores)
        v[linha - 1] = s(digitos);
    return {{1, 11, s("11144477735")}, {12, 45, zeros(45)}, {57, 15, v[0]},  {72, 15, v[1]},
            {87, 15, v[2]},             {102, 15, v[3]},     {117, 15, v[4]}, {132, 15, v[5]},
            {147, 60, Descricao.rightJustified(60)},         {207, 15, v[6]}, {222, 200, QString(200, u' ')}};
}

TEST(ArquivoRendimentosTest, aBeneficiarysLineHasEachValueInItsSlotAndTheDescriptionBeforeLineSeven)
{
    TValoresInforme v{};
    EXPECT_TRUE(RegistroIgual(LinhaRendimentos(s("11144477735"), s("ANA"), v, Descricao), esperado({})));
    v[2] = reais(123456);
    EXPECT_TRUE(RegistroIgual(LinhaRendimentos(s("11144477735"), s("ANA"), v, Descricao),
                              esperado({{3, "000000000123456"}})));
    v[0] = reais(300000);
    v[6] = reais(8050);
    EXPECT_TRUE(RegistroIgual(LinhaRendimentos(s("11144477735"), s("ANA"), v, Descricao),
                              esperado({{1, "000000000300000"}, {3, "000000000123456"}, {7, "000000000008050"}})));

    // a CPF of another width would shift every field: the run stops naming the beneficiary
    for (const char* cpf : {"1114447773", "111444777350", ""}) {
        try {
            LinhaRendimentos(s(cpf), s("ANA MARIA"), v, Descricao);
            ADD_FAILURE() << cpf;
        } catch (const TErroRegistro& e) {
            EXPECT_TRUE(e.mensagem().contains(s("ANA MARIA"))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(s("CPF"))) << e.mensagem().toStdString();
        }
    }
    // nor has a negative value a place in a zero-filled field
    v[1] = reais(-1);
    EXPECT_THROW(LinhaRendimentos(s("11144477735"), s("ANA"), v, Descricao), TErroRegistro);
}

QVariantMap rendimento(const char* cpf, const char* linha, qint64 centavos)
{
    return {{QStringLiteral("DOC_FUNC"), s(cpf)},
            {QStringLiteral("NOME_FUNC"), s("NOME")},
            {QStringLiteral("COD_LINHA"), s(linha)},
            {QStringLiteral("VALOREVENTO"), QVariant::fromValue(reais(centavos))}};
}

QVariantMap parametro(const char* cpf, const char* importa)
{
    return {{QStringLiteral("DOC_FUNC"), s(cpf)}, {QStringLiteral("BIMPORTA"), s(importa)}};
}

TEST(ArquivoRendimentosTest, oneLinePerDeclaredCpfWithEveryLineOfTheLayoutSummed)
{
    // rows by CPF (named here by their first digit): 1 on lines 01, 03 (twice: two groups, or two
    // establishments), 07 and 08; 2 not declared; 3 declared with a row of line 02; 4 missing from
    // who is declared; 5 declared without rows
    const std::vector<QVariantMap> rendimentos{
        rendimento("", "01", 75000),           rendimento("11121314180", "01", 300000),
        rendimento("11121314180", "03", 100000), rendimento("11121314180", "03", 23456),
        rendimento("11121314180", "07", 8000), rendimento("11121314180", "08", 9999),
        rendimento("21222324202", "01", 90000), rendimento("31323334335", "02", 500000),
        rendimento("41424344468", "01", 100)};
    const std::vector<QVariantMap> parametros{parametro("", "N"), parametro("11121314180", "S"),
                                              parametro("21222324202", "N"), parametro("31323334335", "S"),
                                              parametro("51525354590", "S")};
    QStringList linhas;
    int avancos = 0;
    MontaArquivoRendimentos(rendimentos, parametros, Descricao, [&] { ++avancos; }, linhas);
    EXPECT_EQ(avancos, int(rendimentos.size()));
    ASSERT_EQ(linhas.size(), 2);
    QStringList porCpf;
    for (const QString& l : linhas) {
        EXPECT_EQ(l.size(), 421);
        QStringList valores{l.left(11)};
        for (int p : {57, 72, 87, 102, 117, 132, 207})
            valores << QString::number(l.mid(p - 1, 15).toLongLong());
        porCpf << valores.join(u'|');
    }
    EXPECT_EQ(porCpf, (QStringList{s("11121314180|300000|0|123456|0|0|0|8000"), s("31323334335|0|500000|0|0|0|0|0")}));
}

}  // namespace
