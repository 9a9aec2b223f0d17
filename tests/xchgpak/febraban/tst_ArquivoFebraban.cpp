// The bank file's records as its layout rows build them: each field from its content code, aligned
// and filled as the row says, the counters of the batch and of the file, and the layouts refused
// before a line is built when their fields overlap or their records end at different columns.
#include "febraban/UnitArquivoFebraban.h"

#include <gtest/gtest.h>

#include "support/MovimentoExemplo.h"

namespace {

using testsupport::exemplo::reais;

QString s(const char* t) { return QString::fromUtf8(t); }

TCampoFebraban campo(int tipo, int posicao, int tamanho, int conteudo, const char* valor = "", const char* alinhamento = "E",
                     std::optional<QChar> preenchimento = QChar(u' '), bool semPonto = false)
{
    TCampoFebraban c;
    c.tipo = tipo;
    c.segmento = tipo == Detalhe ? QStringLiteral("A") : QString();
    c.posicao = posicao;
    c.tamanho = tamanho;
    c.conteudo = conteudo;
    c.valor = s(valor);
    c.alinhamento = s(alinhamento);
    c.preenchimento = preenchimento;
    c.semPonto = semPonto;
    c.descricao = QStringLiteral("Conteudo novo");
    return c;
}

TLayoutFebraban layout(std::vector<TCampoFebraban> campos)
{
    TLayoutFebraban l;
    l.id = 9;
    l.codigo = QStringLiteral("0099");
    l.codBanco = QStringLiteral("237");
    l.campos = std::move(campos);
    return l;
}

QVariantMap favorecido(vcl::Currency valor, const char* tipoConta = "C")
{
    return {{"CODIGO", "00012"},
            {"NOME_RED", s("JOÃO DA SILVA")},
            {"BANCO_CODIGO", "237"},
            {"AGENCIA_CODIGO", "1234X"},
            {"CONTA_PAGAMENTO", "12.345-6/7"},
            {"DIGITO_CONTA", "8Y"},
            {"TIPO_CONTA_PAGAMENTO", s(tipoConta)},
            {"VALOR", QVariant::fromValue(valor)}};
}

const QVariantMap Empresa{{"NOME_RED", s("Empresa  Açúcar nº 5")}, {"TIPO_DOC", "3"},  {"NUM_DOC", "12345678000199"},
                          {"ABREVIATURA", "R "},            {"ENDERECO", " DAS FLORES "}, {"NUMERO", " 100 "},
                          {"CEP", "01310100"},              {"AGENCIA_CODIGO", "0456"},    {"DIGITO_CONTA", "5"},
                          {"NUMERO_CONTA", " 98765 "},      {"CIDADE", s("são  paulo")},  {"UF", "sp"}};

// The detail line of one field at column 1 (or after a two-column field when depois).
QString detalhe(const TCampoFebraban& c, const QVariantMap& fav)
{
    const TLayoutFebraban l = layout({c});
    TArquivoFebraban a(l, Empresa, 1, QDate(2010, 4, 5), QDateTime(QDate(2010, 4, 1), QTime(14, 5, 9)));
    a.Registro(Detalhe, fav);
    return a.Linhas().value(0);
}

TEST(ArquivoFebraban, eachFieldTakesItsContentAlignedAndFilledAsItsRowSays)
{
    const struct {
        const char* nome;
        TCampoFebraban campo;
        vcl::Currency valor;
        const char* esperado;
    } casos[] = {
        {"constant left, star fill", campo(3, 1, 6, 0, "AB", "E", u'*'), reais(100), "AB****"},
        {"constant right, zero fill", campo(3, 1, 6, 0, "42", "D", u'0'), reais(100), "000042"},
        {"other alignment: blanks on the right", campo(3, 1, 6, 0, "42", "X", std::nullopt), reais(100), "42    "},
        {"a longer text is cut on the left alignment", campo(3, 1, 4, 0, "ABCDEF"), reais(100), "ABCD"},
        {"without points whatever the content", campo(3, 1, 6, 0, "1.2,3", "D", u'0', true), reais(100), "000123"},
        {"net pay without point", campo(3, 1, 15, 37, "", "D", u'0', true), reais(123450), "000000000123450"},
        {"net pay with a point, never the locale's comma", campo(3, 1, 15, 37, "", "D", u'0'), reais(123450),
         "000000001234.50"},
        {"a gap before the field is blank", campo(3, 4, 3, 0, "X", "E", u'-'), reais(100), "   X--"},
        {"employee code", campo(3, 1, 7, 29, "", "D", u'0'), reais(100), "0000012"},
        {"branch number", campo(3, 1, 5, 31, "", "D", u'0'), reais(100), "01234"},
        {"branch check digit", campo(3, 1, 1, 32), reais(100), "X"},
        {"account without separators", campo(3, 1, 10, 33, "", "D", u'0'), reais(100), "0001234567"},
        {"account check digit", campo(3, 1, 1, 34), reais(100), "8"},
        {"branch and account check digit", campo(3, 1, 1, 35), reais(100), "Y"},
        {"name without accents", campo(3, 1, 15, 36), reais(100), "JOAO DA SILVA  "},
        {"credit date", campo(3, 1, 8, 26), reais(100), "05042010"},
        {"today and now", campo(3, 1, 8, 27), reais(100), "01042010"},
        {"time", campo(3, 1, 6, 28), reais(100), "140509"},
        {"file sequence: its zeros give way to a narrower field", campo(3, 1, 6, 25, "", "D", u'0'), reais(100),
         "000001"},
        {"company document kind for a CNPJ", campo(3, 1, 1, 2), reais(100), "2"},
        {"company street without number", campo(3, 1, 16, 5), reais(100), "R DAS FLORES    "},
        {"company street with number", campo(3, 1, 16, 7), reais(100), "R DAS FLORES 100"},
        {"company CEP halves", campo(3, 1, 5, 12), reais(100), "01310"},
        {"company CEP suffix", campo(3, 1, 3, 13), reais(100), "100"},
        {"company branch without check digit", campo(3, 1, 4, 17), reais(100), "0456"},
        {"company branch check digit: blank", campo(3, 1, 1, 18), reais(100), " "},
        {"company account trimmed", campo(3, 1, 6, 20, "", "D", u'0'), reais(100), "098765"},
        {"one check digit is first and last", campo(3, 1, 1, 22), reais(100), "5"},
        {"a code this program does not know", campo(3, 1, 16, 45), reais(100), "'Conteudo novo' "},
        // text as typed goes in the layout's upper case, without accents, ordinal sign or two blanks
        {"company name as typed", campo(3, 1, 20, 1), reais(100), "EMPRESA ACUCAR NO 5 "},
        {"company city as typed", campo(3, 1, 10, 10), reais(100), "SAO PAULO "},
        {"company state as typed", campo(3, 1, 2, 11), reais(100), "SP"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(detalhe(c.campo, favorecido(c.valor)), s(c.esperado)) << c.nome;
    QVariantMap digitado = favorecido(reais(100));
    digitado.insert(QStringLiteral("NOME_RED"), s("João  da Conceição nº 5"));
    EXPECT_EQ(detalhe(campo(3, 1, 30, 36), digitado), s("JOAO DA CONCEICAO NO 5        "));
}

TEST(ArquivoFebraban, theBradescoAccountReasonFollowsTheAccountType)
{
    const struct {
        const char* tipo;
        const char* razao;
    } casos[] = {{"C", "07050"}, {"S", "07380"}, {"P", "10510"}, {"", "00000"}, {"X", "00000"}};
    for (const auto& c : casos)
        EXPECT_EQ(detalhe(campo(3, 1, 5, 38), favorecido(reais(100), c.tipo)), s(c.razao)) << c.tipo;
}

TEST(ArquivoFebraban, aValueItsFieldCannotHoldStopsTheFileNamingFieldAndPerson)
{
    const TLayoutFebraban l = layout({campo(3, 1, 6, 37, "", "E", u' ', true)});
    TArquivoFebraban a(l, Empresa, 1, QDate(2010, 4, 5), QDateTime::currentDateTime());
    try {
        a.Registro(Detalhe, favorecido(reais(1234500)));
        FAIL() << "12345,00 in six digits";
    } catch (const TErroRegistro& e) {
        EXPECT_TRUE(e.mensagem().contains(s("Registro 3 segmento A, campo 1 (Funcionário 00012 - JOÃO DA SILVA)")))
            << e.mensagem().toStdString();
    }
    EXPECT_TRUE(a.Linhas().isEmpty());
}

// Each kind carries its kind and the counters; the values come from two details.
TEST(ArquivoFebraban, countersCountTheRecordTheyAreInAndTheFileTrailerEveryLine)
{
    std::vector<TCampoFebraban> campos;
    for (int tipo = 1; tipo <= 5; ++tipo) {
        campos.push_back(campo(tipo, 1, 1, 0, QByteArray::number(tipo).constData()));
        campos.push_back(campo(tipo, 2, 2, 39, "", "D", u'0'));
        campos.push_back(campo(tipo, 4, 2, 40, "", "D", u'0'));
        campos.push_back(campo(tipo, 6, 8, 41, "", "D", u'0', true));
        campos.push_back(campo(tipo, 14, 2, 42, "", "D", u'0'));
        campos.push_back(campo(tipo, 16, 2, 43, "", "D", u'0'));
        campos.push_back(campo(tipo, 18, 2, 44, "", "D", u'0'));
    }
    auto gera = [](const TLayoutFebraban& l) {
        TArquivoFebraban a(l, Empresa, 1, QDate(2010, 4, 5), QDateTime::currentDateTime());
        for (int tipo : {1, 2})
            a.Registro(tipo);
        a.Registro(Detalhe, favorecido(reais(135044)));
        a.Registro(Detalhe, favorecido(reais(89000)));
        for (int tipo : {4, 5})
            a.Registro(tipo);
        EXPECT_EQ(a.Detalhes(), 2);
        return a.Linhas();
    };
    //                     kind, in batch, batch records, total, coins, batches, file records
    EXPECT_EQ(gera(layout(campos)), (QStringList{"1000000000000000001",  // the file header counts itself
                                                 "2000100000000000102",  // the batch header counts in its batch
                                                 "3010200135044000103",
                                                 "3020300224044000104",
                                                 "4020400224044000105",  // the batch's records, header and trailer too
                                                 "5020400224044000106"}));

    // a kind without rows writes nothing and counts nothing
    std::erase_if(campos, [](const TCampoFebraban& c) { return c.tipo == TrailerLote; });
    const QStringList semTrailer = gera(layout(campos));
    ASSERT_EQ(semTrailer.size(), 5);
    EXPECT_EQ(semTrailer.last(), "5020300224044000105");
}

TEST(ArquivoFebraban, aLayoutWhoseFieldsOverlapOrWhoseRecordsEndApartIsRefused)
{
    const struct {
        const char* nome;
        std::vector<TCampoFebraban> campos;
        const char* mensagem;
    } casos[] = {
        {"overlap",
         {campo(1, 1, 5, 0), campo(1, 6, 5, 0), campo(3, 1, 4, 0), campo(3, 4, 7, 0)},
         "Layout 0099, registro 3 (segmento A): o campo da posição 4 sobrepõe o anterior, que vai da posição 1 à 4."},
        {"a record shorter than the others",
         {campo(1, 1, 10, 0), campo(2, 1, 10, 0), campo(5, 1, 8, 0)},
         "Layout 0099, registro 5: o registro termina na posição 8, e os demais na 10."},
        {"no fill for a right-aligned field",
         {campo(2, 1, 10, 0, "", "D", std::nullopt)},
         "Layout 0099, registro 2: o campo da posição 1 não tem caractere de preenchimento."},
        {"no width", {campo(4, 1, 0, 0)}, "Layout 0099, registro 4: o campo da posição 1 tem tamanho 0."},
    };
    for (const auto& c : casos) {
        try {
            ConfereLayoutFebraban(layout(c.campos));
            ADD_FAILURE() << c.nome << ": accepted";
        } catch (const TErroRegistro& e) {
            EXPECT_EQ(e.mensagem(), s(c.mensagem)) << c.nome;
        }
    }
    EXPECT_NO_THROW(ConfereLayoutFebraban(layout({campo(1, 1, 5, 0), campo(1, 8, 3, 0), campo(3, 1, 10, 0)})));
}

// The bound of a payment comes from the company's payroll, not from the file's own amounts: one
// payee of a trillion alone in the file is refused beyond a thousand times the company's salaries;
// 45.000,00 beside 350,00 goes without a word when the payee's salary pays it, and is named to
// confirm when it is above ten times his salary (without one, the company's highest).
TEST(ArquivoFebraban, thePaymentsBoundComesFromTheCompanysSalaries)
{
    const auto valor = [](const char* v) { return *vcl::Currency::parse(QString::fromLatin1(v)); };
    const TSalariosEmpresaFebraban umaPessoa{valor("3000.00"), valor("3000.00"), vcl::Currency()};
    EXPECT_THROW(ConfereLimitePagamentos({{QStringLiteral("00001 - ANA"), valor("1000000000000.00"), valor("3000.00")}}, umaPessoa),
                 TErroRegistro);
    const TSalariosEmpresaFebraban folha{valor("45000.00"), valor("45350.00"), valor("350.00")};
    EXPECT_EQ(ConfereLimitePagamentos({{QStringLiteral("00001 - ANA"), valor("45000.00"), valor("45000.00")},
                                       {QStringLiteral("00002 - BIA"), valor("350.00"), valor("350.00")}},
                                      folha),
              QStringList());
    EXPECT_EQ(ConfereLimitePagamentos({{QStringLiteral("00001 - ANA"), valor("45000.00"), valor("3000.00")},
                                       {QStringLiteral("00002 - BIA"), valor("350.00"), vcl::Currency()},
                                       {QStringLiteral("00003 - CAIO"), valor("450001.00"), vcl::Currency()}},
                                      folha),
              (QStringList{QString::fromUtf8("Funcionário 00001 - ANA: 45.000,00 (salário 3.000,00; limite 30.000,00)"),
                           QString::fromUtf8("Funcionário 00003 - CAIO: 450.001,00 (sem salário; o maior da empresa 45.000,00; "
                                             "limite 450.000,00)")}));
}

}  // namespace
