// The lines of the DIRF 2011 file built from rows written here as the layout describes them: the
// header, the contact, each kind of declarant and the value records of a beneficiary under each
// revenue code, with the conditions that leave a record out.
#include "dirf/UnitArquivoDIRF2011.h"

#include "base/UnitArquivoExportacao.h"
#include "core/Currency.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The raw Currency has four decimals: 1234 cents become raw 123400, which is 12.34.
QVariant reais(int64_t centavos) { return QVariant::fromValue(vcl::Currency::fromRaw(centavos * 100)); }

// Every month row gets all these columns as zero, so a record without values in a test is left out
// because of its zeros and not because its column is absent.
const char* const Colunas[] = {"RENDTRIB", "PREVOFICIAL", "FAPI_PREVPRIVADA", "DEPENDENTES", "PENSAO_ALIMENTICIA", "IRRF",
                               "DIARIAS_AJUDA_CUSTO", "IND_RESC_CONTRATO_TRABALHO", "ABONO_PECUNIARIO",
                               "PENSAO_APOS_REF_MOLESTIA_GRAVE", "PARC_ISENTA_APOS_MAIORES_65ANOS",
                               "LUCROS_DIV_PAGOS_APARTIR_1996", "VR_PG_SOCIO_ME_EPP", "REND_ISENTOS_OUTROS",
                               "INF_COMPLEMENTARES"};

// Thirteen months of zeros, with the values given as {month, column, cents}.
struct Valor {
    // From 1 to 13, 13 being the thirteenth salary. The value goes to index mes - 1, so a number
    // outside that range would write outside the rows.
    int mes;
    const char* coluna;
    int64_t centavos;
};
std::vector<QVariantMap> meses(std::initializer_list<Valor> valores = {})
{
    std::vector<QVariantMap> r;
    for (int m = 1; m <= 13; ++m) {
        QVariantMap l{{QStringLiteral("MESES"), m}};
        for (const char* c : Colunas)
            l.insert(QString::fromLatin1(c), reais(0));
        r.push_back(l);
    }
    // Values are put in after the zeros; if a month and column come twice, the last one counts,
    // since insert replaces and doesn't add.
    for (const Valor& v : valores)
        r[v.mes - 1].insert(QString::fromLatin1(v.coluna), reais(v.centavos));
    return r;
}

// Besides going into BPFDEC, the CPF and the name identify the person in the error messages, as in
// "Beneficiário 11144477734 - ANA".
QVariantMap beneficiario(const char* cpf, const char* nome)
{
    return {{QStringLiteral("DOC_FUNC"), s(cpf)}, {QStringLiteral("NOME_FUNC"), s(nome)}};
}

// DECPJ gets a CNPJ of 14 digits and any other kind a CPF of 11, because the document must suit
// the record that the kind leads to.
QVariantMap declarante(const char* tipo)
{
    // The name has two blanks between its first words. The record expects one, while the error
    // messages show the name as it stands in the row. The eight blanks of DATA_EVENTO must not
    // reach the line either.
    return {{QStringLiteral("ID_EMPRESA"), 1},
            {QStringLiteral("NOME_EMPRESA"), s("EMPRESA  EXEMPLO LTDA")},
            {QStringLiteral("NUM_DOC_EMPRESA"), s(QByteArray(tipo) == "DECPJ" ? "12345678000195" : "12345678909")},
            {QStringLiteral("IDENTIFICADOR_REGISTRO"), s(tipo)},
            {QStringLiteral("IDENTIFICADOR_SITUACAO"), s("N")},
            {QStringLiteral("DATA_EVENTO"), s("        ")},
            {QStringLiteral("NUM_DOC_RESP"), s("77788899941")}};
}

// The record expects 11 for the area code "011 " and 32145678 for "3214 5678". COD_RESP isn't in
// the RESPO line; it serves the error messages, as in "Responsável 0002".
const QVariantMap Responsavel{{QStringLiteral("COD_RESP"), s("0002")},     {QStringLiteral("NOM_RESP"), s("JOSÉ  CONTATO")},
                              {QStringLiteral("TIPO_DOC"), s("1")},        {QStringLiteral("NUM_DOC"), s("12345678909")},
                              {QStringLiteral("DDD"), s("011 ")},          {QStringLiteral("TELEFONE"), s("3214 5678")},
                              {QStringLiteral("RAMAL"), s("12")},          {QStringLiteral("FAX"), s("32145679")},
                              {QStringLiteral("E_MAIL"), s("jose@exemplo.com.br")}};

// The declaration of calendar 2010, with nothing else set.
const TOpcoesDIRF2011 Calendario2010{.ano = 2010, .recibo = {}, .descricao = {}};

// The file of one declarant with the beneficiaries given, each with its months.
QStringList arquivo(const QVariantMap& d, const std::vector<std::pair<QVariantMap, std::vector<QVariantMap>>>& b0561,
                    const std::vector<std::pair<QVariantMap, std::vector<QVariantMap>>>& b0588,
                    TOpcoesDIRF2011 opcoes = {})
{
    // A year of 0 and a negative nature count as not set, so a test can pass options with only the
    // fields it cares about.
    if (opcoes.ano == 0)
        opcoes.ano = 2010;
    if (opcoes.natureza < 0)
        opcoes.natureza = 0;
    std::vector<QVariantMap> l0561, l0588;
    // Both revenue codes share one map keyed by CPF, so a person given in both lists would have
    // the months of the 0588 entry in both sections.
    std::map<QString, std::vector<QVariantMap>> valores;
    for (const auto& [b, m] : b0561) {
        l0561.push_back(b);
        valores[b.value(QStringLiteral("DOC_FUNC")).toString()] = m;
    }
    for (const auto& [b, m] : b0588) {
        l0588.push_back(b);
        valores[b.value(QStringLiteral("DOC_FUNC")).toString()] = m;
    }
    QStringList linhas;
    int avancos = 0;
    // The values callback gets the declarant too but needs only the CPF. at() throws for a CPF
    // that isn't in the map, so asking for someone who wasn't given can't pass unseen.
    MontaArquivoDIRF2011(
        opcoes, Responsavel, {d}, l0561, l0588,
        [&](const QVariantMap&, const QVariantMap& b) { return valores.at(b.value(QStringLiteral("DOC_FUNC")).toString()); },
        [&](const QVariantMap&) { ++avancos; }, linhas);
    // Progress advances once per beneficiary walked, and the 0588 list is walked only for a DECPJ.
    // With one person in each list that is 2 steps for a DECPJ and 1 for a DECPF.
    EXPECT_EQ(avancos, int(b0561.size() + (d.value(QStringLiteral("IDENTIFICADOR_REGISTRO")) == s("DECPJ") ? b0588.size() : 0)));
    return linhas;
}

// The lines of a record kind.
QStringList registros(const QStringList& linhas, const char* id)
{
    // The bar after the identifier makes the match cover all of it. It has to be escaped: a plain
    // bar would offer an empty alternative and let every line through.
    return linhas.filter(QRegularExpression(QStringLiteral("^") + QString::fromLatin1(id) + QStringLiteral("\\|")));
}

// The bars stand only between the zeros, so zeros(3) is 0|0|0 and the caller adds those at the
// ends. With zeros(12) and one more value a record has its thirteen.
QString zeros(int n) { return QStringList(n, QStringLiteral("0")).join(u'|'); }

TEST(ArquivoDirf2011Test, theHeaderTheContactAndTheClosingOfAnOriginalAndARectification)
{
    const QStringList original = arquivo(declarante("DECPJ"), {}, {});
    // The three lines read by index below must exist, or the test ends here.
    ASSERT_GE(original.size(), 3);
    // an original has no receipt, and no field is padded
    EXPECT_EQ(original[0], s("Dirf|2011|2010|N||6E0E0AF|"));
    EXPECT_EQ(original[1], s("RESPO|12345678909|JOSE CONTATO|11|32145678|12|32145679|jose@exemplo.com.br|"));
    // the name as the layout takes it: one blank between words
    EXPECT_EQ(original[2], s("DECPJ|12345678000195|EMPRESA EXEMPLO LTDA|0|77788899941|N|N|N|N|N|N||"));
    // The closing line is looked for at the end rather than at an index, as its place depends on
    // how many records come before it.
    EXPECT_EQ(original.last(), s("FIMDirf|"));
    // no beneficiary: no revenue code
    EXPECT_TRUE(registros(original, "IDREC").isEmpty());

    TOpcoesDIRF2011 retificadora;
    // Only the second year of the header follows this option: 2010 gives 2011|2010 and 2011 gives
    // 2011|2011.
    retificadora.ano = 2011;
    retificadora.retificadora = true;
    retificadora.recibo = s("  12345 ");
    retificadora.natureza = 5;
    const QStringList r = arquivo(declarante("DECPJ"), {}, {}, retificadora);
    // The receipt is trimmed and then set to the right in 12 places: seven blanks and 12345.
    EXPECT_EQ(r[0], s("Dirf|2011|2011|S|       12345|6E0E0AF|"));
    // the sixth nature is coded 8
    EXPECT_EQ(registros(r, "DECPJ"), QStringList{s("DECPJ|12345678000195|EMPRESA EXEMPLO LTDA|8|77788899941|N|N|N|N|N|N||")});
}

TEST(ArquivoDirf2011Test, aValueOnlyInTheThirteenthAndTheRecordsOfTheRevenueCodes)
{
    // Ana's amounts fall in different months, which shows that one month with a value is enough
    // for a record to be written with all its thirteen places. The second person has income only.
    const QStringList l = arquivo(declarante("DECPJ"),
                                  {{beneficiario("11144477735", "ANA  MARIA DE SÃO JOSÉ"),
                                    meses({{13, "RENDTRIB", 75000}, {13, "PREVOFICIAL", 6000}, {4, "IRRF", 1234}})}},
                                  {{beneficiario("44455566619", "EDUARDO"), meses({{3, "RENDTRIB", 100000}})}});
    // The order is part of the check: the revenue code, the person, then that person's records,
    // and the closing line once after both codes. Amounts are in cents without a separator, so
    // 75000 stands for 750,00.
    const QStringList esperado{
        s("IDREC|0561|"),
        s("BPFDEC|11144477735|ANA MARIA DE SAO JOSE||"),
        s("RTRT|") + zeros(12) + s("|75000|"),
        s("RTPO|") + zeros(12) + s("|6000|"),
        // a record whose values are all zero is not written (a negative one stops the run, below)
        s("RTIRF|0|0|0|1234|") + zeros(9) + s("|"),
        s("IDREC|0588|"),
        s("BPFDEC|44455566619|EDUARDO||"),
        s("RTRT|0|0|100000|") + zeros(10) + s("|"),
        s("FIMDirf|"),
    };
    // The first three lines, header, contact and declarant, are checked in the test above.
    EXPECT_EQ(l.mid(3), esperado);
}

TEST(ArquivoDirf2011Test, theRecordsThatDependOnTheDeclarantTheTotalsAndTheDescription)
{
    struct Caso {
        const char* nome;
        const char* declarante;
        // An initializer_list only refers to its values. They last as long as casos because the
        // braces there fill this member directly; a Caso returned from a function would refer to
        // values already gone.
        std::initializer_list<Valor> valores;
        const char* descricao;
        QStringList rimog, ril96, rio, inf;
        bool secao0588;
    };
    // RIMOG keeps the thirteen months apart, while RIL96 and RIO carry the year's total: 1000 +
    // 234 = 1234 and 5000 + 3000 = 8000. The medical expenses are also totalled but written as
    // text, 15025 cents as 150,25.
    const Caso casos[] = {
        {"an individual declarant has no illness pension, profits nor 0588", "DECPF",
         {{2, "PENSAO_APOS_REF_MOLESTIA_GRAVE", 50000}, {5, "LUCROS_DIV_PAGOS_APARTIR_1996", 1000}}, "", {}, {}, {}, {}, false},
        {"the illness pension when the year has some", "DECPJ", {{2, "PENSAO_APOS_REF_MOLESTIA_GRAVE", 50000}}, "", {
             s("RIMOG|0|50000|") + zeros(11) + s("|")}, {}, {}, {}, true},
        {"no illness pension in the year: no record", "DECPJ", {{5, "LUCROS_DIV_PAGOS_APARTIR_1996", 1000},
                                                               {7, "LUCROS_DIV_PAGOS_APARTIR_1996", 234}}, "",
         {}, {s("RIL96|1234|")}, {}, {}, true},
        // a bar typed in the description would split its field: it goes as any sign outside the layout's set
        {"the other income with the description, the medical expenses with a comma", "DECPJ",
         {{1, "REND_ISENTOS_OUTROS", 5000}, {6, "REND_ISENTOS_OUTROS", 3000}, {6, "INF_COMPLEMENTARES", 15025}},
         " BOLSA|ESTUDO ", {}, {}, {s("RIO|8000|BOLSA ESTUDO|")},
         {s("INF|11144477735|DESPESAS MEDICO-ODONTO-HOPITALARES R$ 150,25|")}, true},
    };
    for (const Caso& c : casos) {
        TOpcoesDIRF2011 opcoes;
        opcoes.descricao = s(c.descricao);
        opcoes.natureza = 0;
        // The person under 0588 has only zeros, yet the DECPJ cases expect the line IDREC|0588|:
        // the section depends on the declarant and on having someone in the list, not on amounts.
        const QStringList l = arquivo(declarante(c.declarante), {{beneficiario("11144477735", "ANA"), meses(c.valores)}},
                                      {{beneficiario("44455566619", "EDUARDO"), meses()}}, opcoes);
        EXPECT_EQ(registros(l, "RIMOG"), c.rimog) << c.nome;
        EXPECT_EQ(registros(l, "RIL96"), c.ril96) << c.nome;
        // nobody has partners' pay
        EXPECT_TRUE(registros(l, "RIPTS").isEmpty()) << c.nome;
        // the other income of who has some: Eduardo has none
        EXPECT_EQ(registros(l, "RIO"), c.rio) << c.nome;
        // The expected lines name only the first person's CPF, so the second, who has no medical
        // expenses, must add none.
        EXPECT_EQ(registros(l, "INF"), c.inf) << c.nome;
        EXPECT_EQ(registros(l, "IDREC"), (c.secao0588 ? QStringList{s("IDREC|0561|"), s("IDREC|0588|")}
                                                      : QStringList{s("IDREC|0561|")}))
            << c.nome;
    }
    // a DECPF declarant
    const QStringList pf = arquivo(declarante("DECPF"), {}, {});
    // This line is laid out differently from DECPJ: neither the nature nor the responsible's CPF
    // is in it.
    EXPECT_EQ(registros(pf, "DECPF"), QStringList{s("DECPF|12345678909|EMPRESA EXEMPLO LTDA|N|N|N|N||2|")});
}

// Names and the description typed in lower case, with accents, the ordinal sign and two blanks come
// out in the layout's upper case without them; the e-mail address keeps its own case.
TEST(ArquivoDirf2011Test, textAsTypedComesOutInTheLayoutsUpperCase)
{
    QVariantMap responsavel = Responsavel;
    responsavel.insert(QStringLiteral("NOM_RESP"), s("joão  da conceição"));
    responsavel.insert(QStringLiteral("E_MAIL"), s(" João@Exemplo.com.br"));
    QVariantMap d = declarante("DECPF");
    d.insert(QStringLiteral("NOME_EMPRESA"), s("Padaria  São João nº 5 ltda"));
    TOpcoesDIRF2011 opcoes;
    opcoes.ano = 2010;
    opcoes.natureza = 0;
    opcoes.descricao = s("bolsa  de estudo nº 2");
    QStringList linhas;
    // Called directly because arquivo() passes the fixed contact, and here the contact's own name
    // and e-mail are under test.
    MontaArquivoDIRF2011(
        opcoes, responsavel, {d}, {beneficiario("11144477735", "João  da Conceição nº 5")}, {},
        [](const QVariantMap&, const QVariantMap&) { return meses({{1, "REND_ISENTOS_OUTROS", 5000}}); },
        [](const QVariantMap&) {}, linhas);
    // The address loses its leading blank and its accent but keeps the capitals J and E.
    EXPECT_EQ(registros(linhas, "RESPO"),
              QStringList{s("RESPO|12345678909|JOAO DA CONCEICAO|11|32145678|12|32145679|Joao@Exemplo.com.br|")});
    EXPECT_EQ(registros(linhas, "DECPF"), QStringList{s("DECPF|12345678909|PADARIA SAO JOAO NO 5 LTDA|N|N|N|N||2|")});
    EXPECT_EQ(registros(linhas, "BPFDEC"), QStringList{s("BPFDEC|11144477735|JOAO DA CONCEICAO NO 5||")});
    EXPECT_EQ(registros(linhas, "RIO"), QStringList{s("RIO|5000|BOLSA DE ESTUDO NO 2|")});
}

TEST(ArquivoDirf2011Test, twoBeneficiariesWithMedicalExpensesEachCarryTheirOwn)
{
    TOpcoesDIRF2011 opcoes;
    opcoes.natureza = 0;
    // The list for 0561 is empty, so both people are under 0588 and follow each other in one
    // section, where a total carried over would show.
    const QStringList l = arquivo(declarante("DECPJ"), {},
                                  {{beneficiario("44455566619", "EDUARDO"), meses({{2, "INF_COMPLEMENTARES", 10000}})},
                                   {beneficiario("55566677720", "FABIO"),
                                    meses({{3, "INF_COMPLEMENTARES", 5},
                                           {4, "INF_COMPLEMENTARES", 100}})}},
                                  opcoes);
    // The second total is 5 + 100 = 105 cents, written 1,05 with its zero. If the first person's
    // 10000 were still in it, it would read 101,05.
    EXPECT_EQ(registros(l, "INF"), (QStringList{s("INF|44455566619|DESPESAS MEDICO-ODONTO-HOPITALARES R$ 100,00|"),
                                               s("INF|55566677720|DESPESAS MEDICO-ODONTO-HOPITALARES R$ 1,05|")}));
    EXPECT_TRUE(registros(l, "RTPP").isEmpty());
}

TEST(ArquivoDirf2011Test, aContactsNumberLongerThanItsFieldStopsTheRun)
{
    QVariantMap r = Responsavel;
    r.insert(QStringLiteral("TELEFONE"), s("321456789"));
    QStringList linhas;
    // The exception is caught by hand because its text is checked as well: it must name the record
    // and the field.
    try {
        // The callbacks can be null because there is no beneficiary to ask for or to count.
        MontaArquivoDIRF2011(Calendario2010, r, {declarante("DECPJ")}, {}, {}, nullptr, nullptr, linhas);
        FAIL() << "written";
    } catch (const TErroRegistro& e) {
        EXPECT_TRUE(e.mensagem().contains(s("RESPO"))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(s("Telefone"))) << e.mensagem().toStdString();
    }
}

// A CPF or CNPJ whose check digits are wrong would have the whole declaration refused.
TEST(ArquivoDirf2011Test, aWrongCheckDigitStopsTheRunNamingTheRowAndTheField)
{
    // Only the last digit differs from the right number, which ends in 95.
    QVariantMap errado = declarante("DECPJ");
    errado.insert(QStringLiteral("NUM_DOC_EMPRESA"), s("12345678000196"));
    QVariantMap responsavel = Responsavel;
    responsavel.insert(QStringLiteral("NUM_DOC"), s("12345678900"));
    // Numbers of one repeated digit can satisfy the check digit sums: with twelve zeros both sums
    // are 0 and both digits come out as 0. They therefore need a test of their own, here and for
    // the CPF 11111111111.
    QVariantMap zerado = declarante("DECPJ");
    zerado.insert(QStringLiteral("NUM_DOC_EMPRESA"), s("00000000000000"));
    // This CNPJ has right check digits, so the number itself is not the reason to stop. What
    // counts is TIPO_DOC 3: the field is treated as not given instead of receiving a CNPJ.
    QVariantMap porCnpj = Responsavel;
    porCnpj.insert(QStringLiteral("TIPO_DOC"), s("3"));
    porCnpj.insert(QStringLiteral("NUM_DOC"), s("11222333000181"));
    const struct {
        QVariantMap responsavel, declarante, beneficiario;
        const char* mensagem;
    } casos[] = {
        {Responsavel, declarante("DECPJ"), beneficiario("11144477734", "ANA"),
         "Geração interrompida: BPFDEC, campo CPF (Beneficiário 11144477734 - ANA): \"11144477734\" tem dígitos verificadores "
         "errados; corrija o cadastro."},
        {Responsavel, errado, beneficiario("11144477735", "ANA"),
         "Geração interrompida: DECPJ, campo CNPJ (Declarante EMPRESA  EXEMPLO LTDA): \"12345678000196\" tem dígitos "
         "verificadores errados; corrija o cadastro."},
        {responsavel, declarante("DECPJ"), beneficiario("11144477735", "ANA"),
         "Geração interrompida: RESPO, campo CPF (Responsável 0002 - JOSÉ  CONTATO): \"12345678900\" tem dígitos "
         "verificadores errados; corrija o cadastro."},
        // a number of one repeated digit is said as such, not as a branch's CNPJ; a responsible
        // registered by a CNPJ has no CPF to give
        {Responsavel, zerado, beneficiario("11144477735", "ANA"),
         "Geração interrompida: DECPJ, campo CNPJ (Declarante EMPRESA  EXEMPLO LTDA): \"00000000000000\" é um número de um só "
         "dígito repetido, que não é de ninguém; corrija o cadastro."},
        {Responsavel, declarante("DECPJ"), beneficiario("11111111111", "ANA"),
         "Geração interrompida: BPFDEC, campo CPF (Beneficiário 11111111111 - ANA): \"11111111111\" é um número de um só dígito "
         "repetido, que não é de ninguém; corrija o cadastro."},
        {porCnpj, declarante("DECPJ"), beneficiario("11144477735", "ANA"),
         "Geração interrompida: RESPO, campo CPF (Responsável 0002 - JOSÉ  CONTATO): não informado no cadastro; o programa do "
         "governo o exige."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QStringList linhas;
        try {
            // The months are an empty list because each of these runs has to stop over a document,
            // whatever the values are.
            MontaArquivoDIRF2011(Calendario2010, c.responsavel, {c.declarante}, {c.beneficiario}, {},
                                 [](const QVariantMap&, const QVariantMap&) { return std::vector<QVariantMap>{}; },
                                 [](const QVariantMap&) {}, linhas);
            // ADD_FAILURE notes the failure and goes on, so the remaining cases still run; FAIL
            // would leave the test.
            ADD_FAILURE() << "written";
        } catch (const TErroRegistro& e) {
            // The whole text is compared, since it has to tell the user which row and which field
            // to correct.
            EXPECT_EQ(e.mensagem(), s(c.mensagem));
        }
    }
}

// The DIRF program refuses a negative amount and a branch as declarant: the run stops naming the
// beneficiary and the month, or the branch's CNPJ (Lei 9.779/99, art. 15: the head office declares
// for its establishments), as the fixed-width layout does.
TEST(ArquivoDirf2011Test, aNegativeMonthAndABranchAsDeclarantStopTheRun)
{
    // The digits 0002 before the check digits are the order of the establishment. The check digits
    // 76 are right for this number, so only the order can stop the run.
    QVariantMap filial = declarante("DECPJ");
    filial.insert(QStringLiteral("NUM_DOC_EMPRESA"), s("12345678000276"));
    // the order 0000 is no establishment's: the number does not exist
    QVariantMap semOrdem = declarante("DECPJ");
    // Here too the check digits, 09, are right, so the message must come from the order and not
    // from the digits.
    semOrdem.insert(QStringLiteral("NUM_DOC_EMPRESA"), s("11222333000009"));
    // The two document cases use months of zeros, so no amount can be what stops them. In the
    // other two the negative amount is the only one in the year: -1500000 cents are shown as
    // -15.000,00, and month 13 is named as 13º salário.
    const struct {
        QVariantMap declarante;
        std::vector<QVariantMap> meses;
        const char* mensagem;
    } casos[] = {
        {declarante("DECPJ"), meses({{6, "RENDTRIB", -1500000}}),
         "Geração interrompida: RTRT, campo junho (Beneficiário 11144477735 - ANA): valor negativo (-15.000,00): a declaração só "
         "aceita valores positivos."},
        {declarante("DECPJ"), meses({{13, "IRRF", -100}}),
         "Geração interrompida: RTIRF, campo 13º salário (Beneficiário 11144477735 - ANA): valor negativo (-1,00): a declaração "
         "só aceita valores positivos."},
        {filial, meses(),
         "Geração interrompida: DECPJ, campo CNPJ (Declarante EMPRESA  EXEMPLO LTDA): \"12345678000276\" é o CNPJ de uma filial "
         "(ordem 0002): a DIRF é entregue pela matriz, que declara as filiais com ela (Lei 9.779/99, art. 15); gere o arquivo da "
         "matriz com as filiais."},
        {semOrdem, meses(),
         "Geração interrompida: DECPJ, campo CNPJ (Declarante EMPRESA  EXEMPLO LTDA): \"11222333000009\" é um CNPJ de ordem "
         "0000, que não existe: os estabelecimentos são numerados a partir de 0001 (a matriz); corrija o cadastro."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        QStringList linhas;
        try {
            // The callback gives the months of the current case; it holds c by reference, which is
            // enough because the call ends within the same turn of the loop.
            MontaArquivoDIRF2011(Calendario2010, Responsavel, {c.declarante}, {beneficiario("11144477735", "ANA")}, {},
                                 [&](const QVariantMap&, const QVariantMap&) { return c.meses; }, [](const QVariantMap&) {},
                                 linhas);
            ADD_FAILURE() << "written";
        } catch (const TErroRegistro& e) {
            EXPECT_EQ(e.mensagem(), s(c.mensagem));
        }
    }
}

}  // namespace
