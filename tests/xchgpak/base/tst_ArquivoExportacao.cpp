// The toolkit of the statutory writers: fields that keep every record's width, the text cleaning
// of the government layouts, cents without floating point and a file written whole or not at all.
#include "CaminhosDaBuild.h"
#include "base/UnitArquivoExportacao.h"

#include "Frxodexporttxt.h"
#include "helpers/UnitFuncoes.h"
#include "support/DiscoPequeno.h"
#include "support/RegistroEsperado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::RegistroIgual;

namespace {

// Builds an amount from decimal text, so the four decimals of 1234.5678 are exact and no double
// comes in between. The result of parse is dereferenced unchecked: the text must be a valid number
// with a point for the decimals.
vcl::Currency moeda(const char* texto) { return *vcl::Currency::parse(QString::fromLatin1(texto)); }

TEST(CamposFixos, TheEdgeCasesOfTheLayouts)
{
    // PadR keeps the start of a text longer than the field, so the code before the hyphen
    // survives, while PadL adds its blanks on the left. Unlike PadR here, the PadL of a record
    // refuses a longer value, as a test below shows.
    EXPECT_EQ(PadR(QStringLiteral("2 -  FORA PRAZO"), 1), "2");        // a combo's code
    EXPECT_EQ(PadL(QStringLiteral("12345678"), 8), "12345678");
    EXPECT_EQ(PadL(QStringLiteral("0"), 4), "   0");
    // Four blanks are two pairs that do not overlap, and each pair becomes one blank, so two are
    // left. The result is not searched again.
    EXPECT_EQ(SubstStr(QStringLiteral("A    B"), QStringLiteral("  "), QStringLiteral(" ")), "A  B");  // one pass
    EXPECT_EQ(SubstStr(QStringLiteral("(11) 3333 4444"), QStringLiteral(" "), QString()), "(11)33334444");
    const struct {
        const char* lista;
        const char* codigo;
        bool listado;
    } codigos[] = {
        {"115-130", "13", false}, {"115-130", "130", true}, {"115-130-135", "115", true},
        {"115-130-135", " 135", true}, {"115-130", "1", false}, {"115-130", "", false}, {"", "115", false},
    };
    // The list is compared item by item between its hyphens, not as a substring: 13 and 1 both
    // occur inside 115-130 and are still not listed. Blanks around the code are ignored, and an
    // empty code is in no list.
    for (const auto& c : codigos)
        EXPECT_EQ(ProcuraTexto(QString::fromLatin1(c.lista), QString::fromLatin1(c.codigo)), c.listado)
            << c.codigo << " in " << c.lista;
}

TEST(TRegistro, BuildsTheRecordAsItsLayoutTableSays)
{
    // Every call appends one field and returns the record, so the order of the calls is the order
    // of the columns. The widths 2, 6, 10, 2, 8, 8, 8, 2, 2 and 2 add up to the 50 given to the
    // constructor, which texto() requires. PadR cuts the name as typed, accents and double blanks
    // included, while Limpo cleans the text before fitting it. Valor drops the part of a cent and
    // fills with zeros, Inteiro writes 2.5 times 10 as 25, and the null date is filled with the
    // character passed, u'0'.
    const QString r = TRegistro(QStringLiteral("Registro 30"), QStringLiteral("Funcionário 00012"), 50)
                          .Fixo(QStringLiteral("30"))
                          .PadR("Nome", QStringLiteral("SÃO  JOSÉ\tDA SILVA"), 6)
                          .Limpo("Cidade", QStringLiteral("SÃO  JOSÉ"), 10)
                          .Strzero("Dias", 7, 2)
                          .Valor("Salário", moeda("1234.5678"), 8, TArredondamento::Trunca)
                          .Data("Admissão", QDate(2010, 3, 1), QStringLiteral("ddMMyyyy"))
                          .Data("Demissão", QDate(), QStringLiteral("ddMMyyyy"), u'0')
                          .Inteiro("RAT", moeda("2.5"), 10, 2)
                          .Space(2)
                          .Replicate(u'*', 2)
                          .texto();
    // Each entry is the field's first position counted from 1, its length and the text expected
    // there, as a layout table gives them. Each start is the previous start plus the previous
    // length: 3 + 6 = 9, 9 + 10 = 19.
    EXPECT_TRUE(RegistroIgual(r, {{1, 2, "30"},
                                  {3, 6, "SÃO  J"},
                                  {9, 10, "SAO JOSE  "},
                                  {19, 2, "07"},
                                  {21, 8, "00123456"},
                                  {29, 8, "01032010"},
                                  {37, 8, "00000000"},
                                  {45, 2, "25"},
                                  {47, 2, "  "},
                                  {49, 2, "**"}}))
        << r.toStdString();
    // the support names the first field that differs
    const testing::AssertionResult outro = RegistroIgual(r, {{1, 2, "30"}, {3, 6, "SAO JO"}});
    // The first field agrees and the second does not (SÃO  J against SAO JO), so the message must
    // point at position 3 and not just say that the records differ.
    EXPECT_FALSE(outro);
    EXPECT_NE(std::string(outro.message()).find("posição 3"), std::string::npos) << outro.message();
}

TEST(TRegistro, AValueItsFieldCannotHoldStopsNamingRecordFieldAndRow)
{
    // Every lambda adds a single field called CEP to a record of 8 positions, so one check of the
    // record, field and row text serves all the rows, and motivo holds what is particular to each.
    // The rate fails because 2.55 times 10 is 25.5, which has no whole number to write.
    const struct {
        const char* caso;
        std::function<void(TRegistro&)> campo;
        const char* motivo;
    } casos[] = {
        {"longer PadL", [](TRegistro& r) { r.PadL("CEP", QStringLiteral("123456789"), 8); }, "não cabe em 8 posições"},
        {"longer Strzero", [](TRegistro& r) { r.Strzero("CEP", 123456789, 8); }, "não cabe em 8 posições"},
        {"negative Strzero", [](TRegistro& r) { r.Strzero("CEP", -1, 8); }, "valor negativo (-1)"},
        {"negative amount", [](TRegistro& r) { r.Valor("CEP", moeda("-0.01"), 8, TArredondamento::Arredonda); },
         "valor negativo (-0,01)"},
        {"a rate with a decimal more than its field", [](TRegistro& r) { r.Inteiro("CEP", moeda("2.55"), 10, 2); },
         "2,55 vezes 10 não é um número inteiro."},
    };
    for (const auto& c : casos) {
        TRegistro r(QStringLiteral("Registro 14"), QStringLiteral("Funcionário 00012 - MARIA"), 8);
        try {
            // The refusal is expected from the field call itself, before texto() is asked for, so
            // the error can still name the field. ADD_FAILURE does not leave the test, and the
            // remaining rows run even when one value is accepted.
            c.campo(r);
            ADD_FAILURE() << c.caso << ": accepted";
        } catch (const TErroRegistro& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Registro 14, campo CEP (Funcionário 00012 - MARIA)")))
                << e.what();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.what();
        }
    }
    // and a record that came out of another width than its layout's
    TRegistro curto(QStringLiteral("Registro 90"), QStringLiteral("Empresa 0001"), 360);
    // Two characters where the layout has 360. Adding the field is accepted, because more could
    // follow; the total width is checked when the record is asked for with texto().
    curto.Fixo(QStringLiteral("90"));
    EXPECT_THROW(curto.texto(), TErroRegistro);
}

// The contracts the law forbids stop the record naming the dates: no work under 16 but the
// apprentice's from 14 (CF art. 7, XXXIII, as EC 20/1998 wrote it; 14 and 12 before it), no
// apprentice from 24 but the disabled (CLT art. 428; 18 before Lei 11.180/2005), and no birth after
// the admission; without the birth no age can be checked, and the program requires it. The
// apprentice of 14 and the worker of 16 are written. The refusal names the field the file reads
// the contract by: the category, or RAIS's bond.
TEST(TRegistro, AContractTheLawForbidsStopsNamingTheDatesAndTheApprenticeRule)
{
    // The admission most rows share, so the births can be read as ages: someone born on 01/06/1994
    // turns 16 that very day and is accepted, and one born on 02/06/1994 is still 15 and is
    // refused.
    const QDate admissao(2010, 6, 1);
    const TContratoAprendiz empregado = CategoriaAprendiz(QStringLiteral("01"), false);
    const TContratoAprendiz aprendiz = CategoriaAprendiz(QStringLiteral("07"), false);
    const TContratoAprendiz deficiente = CategoriaAprendiz(QStringLiteral("07"), true);
    // The same rule read through another field. The first three values are the ones the refusal
    // quotes: the field to correct, the value it has and the value an apprentice would have there.
    // The contracts above get theirs from the category.
    const TContratoAprendiz vinculo{QStringLiteral("Vínculo"), QStringLiteral("10"), QStringLiteral("55"), false, {}};
    // The limits are those in force on the admission date, so rows stand on both sides of each
    // change. On 15/12/1998 the minimum is 14: a birth on 16/12/1984 makes 13 and is refused, one
    // on 01/01/1983 makes 15 and is written. An apprentice of 18 is refused on 25/09/2005, and one
    // of 20 is accepted the next day.
    const struct {
        const char* caso;
        QDate nascimento;
        QDate admissao;
        TContratoAprendiz contrato;
        const char* motivo;  // empty: written
    } casos[] = {
        {"born after the admission", QDate(2009, 5, 1), QDate(2008, 9, 9), empregado,
         "campo Data de nascimento (Funcionário 00012 - MARIA): nascimento em 01/05/2009 depois da admissão em 09/09/2008; "
         "corrija as datas no cadastro."},
        {"an employee of 13", QDate(1997, 1, 10), admissao, empregado,
         "campo Data de nascimento (Funcionário 00012 - MARIA): admissão em 01/06/2010 aos 13 anos (nascimento em 10/01/1997): "
         "o trabalho é proibido a menores de 16 anos, salvo na condição de aprendiz, a partir dos 14 (CF art. 7º, XXXIII); "
         "corrija as datas no cadastro, ou o campo Categoria (01; o do aprendiz é 07) se o contrato é de aprendizagem."},
        {"an apprentice of 14 whose bond is 10", QDate(1996, 1, 10), admissao, vinculo,
         "admissão em 01/06/2010 aos 14 anos (nascimento em 10/01/1996): o trabalho é proibido a menores de 16 anos, salvo na "
         "condição de aprendiz, a partir dos 14 (CF art. 7º, XXXIII); corrija as datas no cadastro, ou o campo Vínculo (10; o "
         "do aprendiz é 55) se o contrato é de aprendizagem."},
        {"an employee a day short of 16", QDate(1994, 6, 2), admissao, empregado, "aos 15 anos (nascimento em 02/06/1994)"},
        {"an apprentice of 13", QDate(1996, 6, 2), admissao, aprendiz,
         "admissão em 01/06/2010 aos 13 anos (nascimento em 02/06/1996): o aprendiz só pode ser admitido a partir dos 14 anos "
         "(CF art. 7º, XXXIII); corrija as datas no cadastro."},
        {"an apprentice of 24", QDate(1986, 6, 1), admissao, aprendiz,
         "admissão em 01/06/2010 aos 24 anos (nascimento em 01/06/1986): o contrato de aprendizagem é do menor de 24 anos, "
         "salvo a pessoa com deficiência (CLT art. 428); corrija as datas no cadastro, o campo Categoria (07; o do aprendiz é "
         "07) se o contrato não é de aprendizagem, ou a deficiência no cadastro da pessoa."},
        {"an apprentice of 18 before Lei 11.180/2005", QDate(1987, 1, 1), QDate(2005, 9, 25), aprendiz,
         "o contrato de aprendizagem é do menor de 18 anos"},
        {"an employee of 13 before EC 20/1998", QDate(1984, 12, 16), QDate(1998, 12, 15), empregado,
         "o trabalho é proibido a menores de 14 anos, salvo na condição de aprendiz, a partir dos 12"},
        {"no birth date", QDate(), admissao, empregado,
         "campo Data de nascimento (Funcionário 00012 - MARIA): não informada no cadastro; o programa do governo a exige."},
        {"an employee of 16 on his birthday", QDate(1994, 6, 1), admissao, empregado, ""},
        {"an apprentice of 14", QDate(1996, 6, 1), admissao, aprendiz, ""},
        {"an apprentice a day short of 24", QDate(1986, 6, 2), admissao, aprendiz, ""},
        {"a disabled apprentice of 40", QDate(1970, 1, 1), admissao, deficiente, ""},
        {"an apprentice of 20 after Lei 11.180/2005", QDate(1985, 9, 26), QDate(2005, 9, 26), aprendiz, ""},
        {"an employee of 15 before EC 20/1998", QDate(1983, 1, 1), QDate(1998, 12, 15), empregado, ""},
    };
    // Written and refused rows share one loop. Reaching the line after Idade is right only for an
    // empty motivo, and the catch first checks that a reason was expected at all: every text
    // contains the empty one, so the contains check alone would let an unexpected refusal pass.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRegistro r(QStringLiteral("Registro 30"), QStringLiteral("Funcionário 00012 - MARIA"));
        try {
            r.Idade(c.nascimento, c.admissao, c.contrato);
            EXPECT_STREQ(c.motivo, "");
        } catch (const TErroRegistro& e) {
            EXPECT_NE(*c.motivo, '\0') << e.what();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.motivo))) << e.what();
        }
    }
    // an admission after the period declared
    TRegistro r(QStringLiteral("Registro 30"), QStringLiteral("Funcionário 00012 - MARIA"));
    // The last day of the period still belongs to it: an admission on 30/06/2010 is accepted for a
    // period ending that day. The third argument is the wording of the period that goes into the
    // refusal.
    EXPECT_NO_THROW(r.AdmitidoAte(QDate(2010, 6, 30), QDate(2010, 6, 30), QStringLiteral("competência 06/2010")));
    try {
        r.AdmitidoAte(QDate(2027, 3, 1), QDate(2010, 6, 30), QStringLiteral("competência 06/2010"));
        ADD_FAILURE() << "accepted";
    } catch (const TErroRegistro& e) {
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Geração interrompida: Registro 30, campo Data de admissão (Funcionário 00012 - "
                                                  "MARIA): admissão em 01/03/2027, depois da competência 06/2010, que termina em "
                                                  "30/06/2010; corrija a data de admissão no cadastro."));
    }
}

// A CNPJ of order 0000 has check digits that add up, but no establishment has that order: every
// file refuses it as a number that does not exist, the DIRF's declarant included.
TEST(DocumentoRecusado, ACnpjOfOrder0000DoesNotExist)
{
    // The fourteen digits read as 11222333, then the order 0000, then the check digits 09. The
    // accepted number below has the same first eight digits and the order 0001, so the order is
    // what separates the two.
    const QString semOrdem = QStringLiteral("11222333000009");
    EXPECT_FALSE(DocumentoValido(TDocumento::Cnpj, semOrdem));
    EXPECT_EQ(DocumentoRecusado(TDocumento::Cnpj, semOrdem),
              QString::fromUtf8("\"11222333000009\" é um CNPJ de ordem 0000, que não existe: os estabelecimentos são numerados a "
                                "partir de 0001 (a matriz); corrija o cadastro."));
    EXPECT_TRUE(DocumentoValido(TDocumento::Cnpj, QStringLiteral("11222333000181")));
    // a CPF's digits in those places are no order
    EXPECT_TRUE(DocumentoValido(TDocumento::Cpf, QStringLiteral("00000000191")));
    // The declarant goes through a call of its own, so both ways into a record are tried with the
    // same number and must give the same reason.
    for (const bool declarante : {false, true}) {
        TRegistro r(QStringLiteral("Registro 1"), QStringLiteral("Empresa 0007"));
        try {
            if (declarante)
                r.Declarante("CNPJ", TDocumento::Cnpj, semOrdem, 14);
            else
                r.Documento("CNPJ", TDocumento::Cnpj, semOrdem, 14);
            ADD_FAILURE() << "accepted";
        } catch (const TErroRegistro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8("CNPJ de ordem 0000, que não existe"))) << e.what();
            // The reason must be the order that does not exist; a text about a branch would send
            // the user to correct the wrong thing.
            EXPECT_FALSE(e.mensagem().contains(QString::fromUtf8("filial"))) << e.what();
        }
    }
}

TEST(TextoLimpo, PlainLettersForTheGovernmentLayouts)
{
    // Three cleaners side by side, from the mildest to the strictest. Remove drops accents and
    // turns tabs and line breaks into blanks. CaracteresEspeciais also puts one blank in the place
    // of each character outside its set, so the º of "Nº 5" leaves two blanks before the 5.
    // TextoLimpo also writes upper case, spells the ordinal as O and joins runs of blanks.
    const struct {
        const char* texto;
        const char* remove;
        const char* especiais;
        const char* limpo;
    } casos[] = {
        {"SÃO JOSÉ", "SAO JOSE", "SAO JOSE", "SAO JOSE"},
        {"MARIA\tDA\rSILVA", "MARIA DA SILVA", "MARIA DA SILVA", "MARIA DA SILVA"},
        {"a@b_c.com", "a@b_c.com", "a b c.com", "A B C.COM"},
        {"Conceição", "Conceicao", "Conceicao", "CONCEICAO"},
        {"RUA  DAS   FLORES, Nº 5", "RUA  DAS   FLORES, Nº 5", "RUA  DAS   FLORES, N  5", "RUA DAS FLORES, NO 5"},
        {"D'ÁVILA & FILHOS (ME) - 1/2", "D'AVILA & FILHOS (ME) - 1/2", "D'AVILA & FILHOS (ME) - 1/2",
         "D'AVILA & FILHOS (ME) - 1/2"},
        // ß has no accent to drop (Remove keeps it), yet the layouts spell it SS
        {"ÿ µ ß", "y µ ß", "y    ", "Y SS"},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(Frxodexporttxt::Remove(texto), QString::fromUtf8(c.remove)) << c.texto;
        EXPECT_EQ(CaracteresEspeciais(texto), QString::fromUtf8(c.especiais)) << c.texto;
        EXPECT_EQ(TextoLimpo(texto), QString::fromUtf8(c.limpo)) << c.texto;
    }
}

// The one cleaning of every layout that asks for upper case without accents: a name typed as the
// clerk types it comes out as the layouts' own examples write it.
TEST(TextoLimpo, UpperCaseWithoutAccentsOrdinalsOrDoubleBlanks)
{
    // Runs of blanks must be joined after the other characters are dealt with: in "7 * fundos" the
    // asterisk goes and the blanks on its two sides have to become one. A letter with a known
    // spelling becomes two (Æ gives AE), while Œ has none here and is lost, which turns Œuvre into
    // UVRE.
    const struct {
        const char* caso;
        const char* texto;
        const char* limpo;
    } casos[] = {
        {"a name as typed", "João  da Conceição nº 5", "JOAO DA CONCEICAO NO 5"},
        {"accents of every kind", "ÁÀÂÃÄ éêè íï óôõö úüù", "AAAAA EEE II OOOO UUU"},
        {"the cedilla", "Açúcar e Ção", "ACUCAR E CAO"},
        {"the masculine ordinal", "1º andar", "1O ANDAR"},
        {"the feminine ordinal", "2ª Vara Cível", "2A VARA CIVEL"},
        {"the degree sign typed for the ordinal", "N° 10", "NO 10"},
        {"lower case", "comercio exemplo ltda", "COMERCIO EXEMPLO LTDA"},
        {"double and triple blanks", "RUA  DAS   FLORES", "RUA DAS FLORES"},
        {"blanks at either end", "   MARIA   ", "MARIA"},
        {"a tab and line breaks", "MARIA\tDA\r\nSILVA", "MARIA DA SILVA"},
        {"characters outside the set leave no trace", "R. X; nº 7 * fundos # 2 @ 3", "R. X NO 7 FUNDOS 2 3"},
        {"the punctuation the layouts take", "D'ÁVILA & FILHOS (ME) - 1/2, S.A.", "D'AVILA & FILHOS (ME) - 1/2, S.A."},
        {"Æ, Ø and ß spelled in plain letters", "Ærø Straße, Søren Æbelø", "AERO STRASSE, SOREN AEBELO"},
        {"letters without a plain form", "Œuvre µ", "UVRE"},
        {"nothing", "", ""},
        {"blanks only", "   ", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoLimpo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo)) << c.caso;
}

TEST(EmailLimpo, KeepsTheAddressWithoutAccentsOrBlanks)
{
    // An address cannot go through TextoLimpo, which would put it in upper case and lose the
    // underscore and the @. Here the case and those characters stay; accents, outer blanks and
    // line breaks go.
    const struct {
        const char* texto;
        const char* limpo;
    } casos[] = {
        {"rh@exemplo.com.br", "rh@exemplo.com.br"},
        {"  Joao_Silva@Exemplo.com ", "Joao_Silva@Exemplo.com"},
        {"conceição@empresa.com.br", "conceicao@empresa.com.br"},
        {"rh@exemplo.com\r\n", "rh@exemplo.com"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmailLimpo(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpo)) << c.texto;
}

TEST(LinhaDelimitada, JoinsTheFieldsAndDropsABarInsideAValue)
{
    // The number of bars is the number of fields less one, so a closing bar is asked for with an
    // empty last field. A bar inside a value is removed without a blank in its place: the two
    // blanks left in PADARIA  CONFEITARIA are those that stood around it. A carriage return and a
    // line feed become one blank each.
    const struct {
        QStringList campos;
        const char* linha;
    } casos[] = {
        {{"K150", "11222333000181", "01032010", "0001", "SALARIO"}, "K150|11222333000181|01032010|0001|SALARIO"},
        {{"K050", "", "01032010"}, "K050||01032010"},                      // an empty value keeps its place
        {{"0000", "PADARIA | CONFEITARIA", "|"}, "0000|PADARIA  CONFEITARIA|"},  // a bar would be a field more
        {{"Dirf", "2011", ""}, "Dirf|2011|"},                              // a layout closing each line with a bar
        {{"9999"}, "9999"},
        {{"K050", "JOÃO\r\nDA SILVA", "x\ty"}, "K050|JOÃO  DA SILVA|x y"},  // a line break would end the record
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinhaDelimitada(c.campos), QString::fromUtf8(c.linha)) << c.linha;
}

TEST(Centavos, ThroughTheCurrencyTruncatedOrRounded)
{
    // The result is a whole number of cents: 11 % of 1000.00 is 110.00, written 11000.
    EXPECT_EQ(CentavosPercentual(moeda("1000.00"), moeda("11"), TArredondamento::Trunca), 11000);
    // 11 % of 0.05 is 0.0055, a little over half a cent: nothing when truncated and one cent when
    // rounded, as the next line expects.
    EXPECT_EQ(CentavosPercentual(moeda("0.05"), moeda("11"), TArredondamento::Trunca), 0);
    EXPECT_EQ(CentavosPercentual(moeda("0.05"), moeda("11"), TArredondamento::Arredonda), 1);
    // 0.0999 x 10 % is 0.00999: four decimals would make it a cent before the truncation
    EXPECT_EQ(CentavosPercentual(moeda("0.0999"), moeda("10"), TArredondamento::Trunca), 0);
    // The exact answer is 9223372036854775.80 cents. That is above 9007199254740992 (2 to the
    // 53rd), from where a double can no longer hold every whole number, so a calculation through
    // floating point could miss the last digit.
    EXPECT_EQ(CentavosPercentual(moeda("92233720368547.7580"), moeda("100"), TArredondamento::Trunca),
              9223372036854775);
    EXPECT_EQ(Centavos(moeda("1234.5678"), TArredondamento::Trunca), 123456);
    EXPECT_EQ(Centavos(moeda("1234.5678"), TArredondamento::Arredonda), 123457);
    // An exact half goes away from zero on both sides: 123456.5 cents become 123457, and minus
    // half a cent, below, becomes -1.
    EXPECT_EQ(Centavos(moeda("1234.5650"), TArredondamento::Arredonda), 123457);
    EXPECT_EQ(Centavos(moeda("-0.0050"), TArredondamento::Arredonda), -1);
}

QByteArray conteudo(const QString& caminho)
{
    // A file that cannot be opened reads as "(none)", so it is not mistaken for an empty one,
    // which some of the cases expect.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

TEST(GravaArquivo, TheThreeEndingsInIso88591)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("SEFIP.RE"));
    const QStringList um{QStringLiteral("JOSÉ")};
    const QStringList tres{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // For n lines the three endings write n - 1, n and n + 1 line breaks. No lines at all give a
    // file of no bytes in the two endings tried. The É has to come out as the single byte C9, its
    // code in ISO 8859-1; UTF-8 would take two bytes and shift the columns after it.
    const struct {
        QStringList linhas;
        TFimLinha fim;
        QByteArray bytes;
    } casos[] = {
        {{}, TFimLinha::EntreLinhas, ""},
        {um, TFimLinha::EntreLinhas, "JOS\xC9"},
        {tres, TFimLinha::EntreLinhas, "A\r\nB\r\nC"},
        {{}, TFimLinha::AposCadaLinha, ""},
        {um, TFimLinha::AposCadaLinha, "JOS\xC9\r\n"},
        {tres, TFimLinha::AposCadaLinha, "A\r\nB\r\nC\r\n"},
        {um, TFimLinha::LinhaVaziaNoFim, "JOS\xC9\r\n\r\n"},
        {tres, TFimLinha::LinhaVaziaNoFim, "A\r\nB\r\nC\r\n\r\n"},
    };
    // All the cases write to the same path, so from the second on each one also replaces a file,
    // sometimes a longer one, and no byte of the previous content may be left.
    for (const auto& c : casos) {
        GravaArquivo(caminho, c.linhas, c.fim);
        EXPECT_EQ(conteudo(caminho), c.bytes) << c.linhas.join(u'|').toStdString() << " " << int(c.fim);
    }
    // After eight writes the folder lists the final name alone, with no working file beside it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("SEFIP.RE")});
}

unsigned modo(const QString& caminho)
{
    // The mask 07777 drops the file type and keeps the permissions with the set-id and sticky
    // bits, so the result compares directly with an octal mode. Zero stands for a path that stat
    // cannot read.
    struct stat st {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Another user of the machine planted, in a folder both may write to, a link at the name of the
// file: to this user's private file, or to a name where a new file would appear. Neither is written.
TEST(GravaArquivo, ALinkAtTheNameIsRefusedAndWhatItPointsToIsLeftAsItWas)
{
    QTemporaryDir compartilhada, privada;
    const QString segredo = privada.filePath(QStringLiteral("victim.conf"));
    {
        // The private file gets known content and mode 0600, both compared at the end to show that
        // neither was touched through the link.
        QFile f(segredo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("senha=123\n");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    const QString caminho = compartilhada.filePath(QStringLiteral("SEFIP.RE"));
    // The first target exists and the second does not. The second matters because opening a
    // dangling link for writing would create the file it points to.
    for (const QString& alvo : {segredo, privada.filePath(QStringLiteral("novo.RE"))}) {
        // Removing by name deletes the link of the previous round and not its target, so the next
        // link can be created at the same name.
        QFile::remove(caminho);
        ASSERT_TRUE(QFile::link(alvo, caminho));
        try {
            GravaArquivo(caminho, {QStringLiteral("00000000000000000000")}, TFimLinha::AposCadaLinha);
            ADD_FAILURE() << "written through the link to " << alvo.toStdString();
        } catch (const TErroGravacaoArquivo& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo %1 é um link simbólico; por segurança ele não é substituído. "
                                                   "Escolha outro nome ou remova o link.")
                                        .arg(caminho));
        }
        // A refusal must leave the link in place too; replacing it with a regular file would be a
        // silent write under that name.
        EXPECT_TRUE(QFileInfo(caminho).isSymLink());
        // Hidden entries are asked for so that a working file with a leading dot would show, and
        // System because Qt lists a link whose target does not exist under that filter.
        EXPECT_EQ(QDir(compartilhada.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("SEFIP.RE")});
    }
    EXPECT_EQ(conteudo(segredo), "senha=123\n");
    EXPECT_EQ(modo(segredo), 0600u);
    // The name the second link pointed to, novo.RE, must not have appeared.
    EXPECT_EQ(QDir(privada.path()).entryList(QDir::Files), QStringList{QStringLiteral("victim.conf")});
}

// A file replaced keeps the permissions its owner gave it.
TEST(GravaArquivo, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("RAIS.txt"));
    GravaArquivo(caminho, {QStringLiteral("anterior")}, TFimLinha::EntreLinhas);
    // 0640 is chosen because a new file would hardly get it by itself: it is neither the 0600 of a
    // private file nor the 0644 that a umask of 022 leaves. Finding it after the second write
    // means it was carried over.
    ASSERT_TRUE(QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    GravaArquivo(caminho, {QStringLiteral("novo")}, TFimLinha::EntreLinhas);
    EXPECT_EQ(conteudo(caminho), "novo");
    EXPECT_EQ(modo(caminho), 0640u);
}

// The mode a replaced file had is kept only when it was the user's own, and never its set-id bits:
// a file another user planted at the name (set-id and writable by all) is replaced by one of the
// user's alone (0600), so that user can neither edit the export nor run it as the one who wrote it.
TEST(GravaArquivo, TheModeOfAFileSomeoneElsePlantedIsNotKept)
{
    // The expected modes should not depend on the umask of whoever runs the tests, so it is fixed
    // here and the previous one is put back after the loop. It belongs to the whole process and
    // would otherwise reach the tests that follow.
    const mode_t mascara = ::umask(022);
    struct Caso {
        const char* nome;
        uid_t dono;  // 0: the user writing (root here); 65534: nobody
        unsigned antes, depois;
    } casos[] = {
        {"own private file", 0, 0600, 0600},
        {"own file readable by the group", 0, 0640, 0640},
        {"own file with set-id bits", 0, 06755, 0755},
        {"another user's set-id file writable by all", 65534, 06777, 0600},
        {"another user's private file", 65534, 0600, 0600},
    };
    for (const Caso& c : casos) {
        if (c.dono != ::geteuid() && ::geteuid() != 0)
            continue;  // only root can plant a file as another user
        QTemporaryDir compartilhada;
        const QString caminho = compartilhada.filePath(QStringLiteral("SEFIP.RE"));
        {
            // The inner block closes the file, and so writes its content out, before the owner and
            // the mode are changed.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("plantado\r\n");
        }
        const QByteArray nativo = QFile::encodeName(caminho);
        // The owner is changed before the mode: on Linux, chown clears the set-id bits of an
        // executable file, so in the other order the rows with 06755 and 06777 would start without
        // the bits they are about.
        ASSERT_EQ(::chown(nativo.constData(), c.dono == 0 ? ::geteuid() : c.dono, c.dono == 0 ? ::getegid() : c.dono), 0);
        ASSERT_EQ(::chmod(nativo.constData(), c.antes), 0);
        GravaArquivo(caminho, {QStringLiteral("00000000000000000000")}, TFimLinha::AposCadaLinha);
        struct stat st {};
        ASSERT_EQ(::stat(nativo.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.depois) << c.nome;
        // The owner must be the user writing, even where the planted file belonged to another.
        // Rewriting that file in place would have kept its owner, so this shows that a new file
        // took its name.
        EXPECT_EQ(st.st_uid, ::geteuid()) << c.nome;
        EXPECT_EQ(conteudo(caminho), "00000000000000000000\r\n") << c.nome;
    }
    ::umask(mascara);
}

TEST(GravaArquivo, AWriteFailingHalfWayLeavesTheOldFileAsItWas)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("RAIS.txt"));
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("arquivo anterior\r\n");
    }
    // 200 lines of 550 characters and two of line end are 110400 bytes, well past the 16384
    // allowed below, so the limit is met after part of the data has gone out.
    const QStringList linhas(200, QString(550, u'9'));  // 110 kB
    // In a child process whose files may not grow beyond 16 kB: the write fails in the middle.
    const pid_t filho = fork();
    // The limit is set in a child because it holds for the whole process and, with the hard limit
    // lowered too, an ordinary user could not raise it again for the other tests.
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // Going past the limit sends SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write return an error, and that error is what GravaArquivo has to report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limite);
        try {
            GravaArquivo(caminho, linhas, TFimLinha::AposCadaLinha);
        } catch (const TErroGravacaoArquivo& e) {
            // The child leaves by _exit on both paths. Returning from the test would have it carry
            // on with the remaining tests and destroy its copy of pasta, deleting the folder the
            // parent is about to look at.
            _exit(e.mensagem().startsWith(QStringLiteral("Erro ao gravar o arquivo: ") + caminho) ? 0 : 2);
        }
        _exit(1);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(filho, &estado, 0), filho);
    // A child ended by a signal has no exit code to read: an exception of another type would abort
    // it, and that must count as a failure here.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: the write did not fail; 2: the message names another file";
    EXPECT_EQ(conteudo(caminho), "arquivo anterior\r\n");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("RAIS.txt")});
}

TEST(GravaArquivo, AFullDiskIsSaidWithTheFolderItsFreeSpaceAndTheFilesSize)
{
    // a disk of 64 kB of its own, holding a file of the statutory writers already
    const testsupport::DiscoPequeno disco;
    // The test needs a file system it can really fill, so without the mount there is nothing to
    // check and it is skipped, not passed.
    if (!disco.montado())
        GTEST_SKIP() << "mounting a small disk needs the administrator";
    const QString caminho = QDir(disco.pasta()).filePath(QStringLiteral("SEFIP.RE"));
    GravaArquivo(caminho, {QStringLiteral("anterior")}, TFimLinha::EntreLinhas);
    // 200 lines of 359 characters are 71800 bytes, and the 199 breaks between them add 398. The
    // total of 72198 is more than the whole disk of 65536 and, divided by 1024, gives the 70,5 KB
    // expected in the message.
    const QStringList linhas(200, QString(358, u'9') + u'*');  // 72,198 bytes with the line ends
    try {
        GravaArquivo(caminho, linhas, TFimLinha::EntreLinhas);
        ADD_FAILURE() << "written";
    } catch (const TErroGravacaoArquivo& e) {
        const QString esperado = QStringLiteral("Erro ao gravar o arquivo: %1\nNão há espaço livre no disco da pasta %2 (livre: ")
                                     .arg(caminho, disco.pasta());
        // The message is compared in pieces because the free space between them depends on what
        // the file system keeps for itself. The path, the folder and the size needed are exact;
        // the free space is held to a pattern, a number other than zero with one decimal, in KB.
        EXPECT_TRUE(e.mensagem().startsWith(esperado)) << e.what();
        EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("; o arquivo precisa de 70,5 KB). Libere espaço ou escolha outra pasta.")))
            << e.what();
        // the space the disk has once the run's own partial file is gone, not the nothing it left
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("(livre: 0 bytes;"))) << e.what();
        EXPECT_TRUE(e.mensagem().contains(QRegularExpression(QStringLiteral("\\(livre: [1-9][0-9]*,[0-9] KB;")))) << e.what();
    }
    // the previous file whole, and no piece of the new one
    EXPECT_EQ(conteudo(caminho), "anterior");
    // Hidden files are listed too, so a partial file with a leading dot would be noticed.
    EXPECT_EQ(QDir(disco.pasta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("SEFIP.RE")});
}

TEST(GravaArquivo, TheSystemsReasonIsSaidInPortuguese)
{
    QTemporaryDir pasta;
    // The folder sem-pasta is not created here, and GravaArquivo is expected not to create it
    // either but to fail on opening it, with the system's reason in Portuguese in brackets.
    const QString caminho = pasta.filePath(QStringLiteral("sem-pasta/SEFIP.RE"));
    try {
        GravaArquivo(caminho, {QStringLiteral("linha")}, TFimLinha::EntreLinhas);
        ADD_FAILURE() << "written";
    } catch (const TErroGravacaoArquivo& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao gravar o arquivo: %1\nNão foi possível abrir a pasta (arquivo ou pasta "
                                               "inexistente).")
                                    .arg(caminho));
    }
}

TEST(GravaArquivo, ACharacterOutsideIso88591IsRefusedAndNothingWritten)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("DIRF.txt"));
    GravaArquivo(caminho, {QStringLiteral("anterior")}, TFimLinha::EntreLinhas);
    try {
        // The euro sign has no code in ISO 8859-1. The first line could be written and the second
        // could not, so the previous content survives only if no line replaces the file before all
        // of them are converted. The message counts lines from 1, which makes this one "linha 2".
        GravaArquivo(caminho, {QStringLiteral("A"), QStringLiteral("VALOR EM €")}, TFimLinha::EntreLinhas);
        ADD_FAILURE() << "written";
    } catch (const TErroGravacaoArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("linha 2"))) << e.what();
    }
    EXPECT_EQ(conteudo(caminho), "anterior");
}

// A CEP of a state's capital is of that state and of no other; no CEP is of two states; a CEP of
// other than 8 digits or a state the ranges do not know is left to the other checks.
TEST(CepDaUf, EachCapitalIsOfItsStateAloneAndNoCepOfTwo)
{
    // The 26 states and the Federal District, each with one CEP of its capital. The loops below
    // also use the list as the set of states to ask about.
    const std::pair<const char*, const char*> capitais[] = {
        {"SP", "01310100"}, {"RJ", "20040020"}, {"ES", "29010120"}, {"MG", "30130010"}, {"BA", "40020000"},
        {"SE", "49010000"}, {"PE", "50030230"}, {"AL", "57020000"}, {"PB", "58010000"}, {"RN", "59025000"},
        {"CE", "60060000"}, {"PI", "64000020"}, {"MA", "65010000"}, {"PA", "66010000"}, {"AP", "68900010"},
        {"AM", "69005000"}, {"RR", "69301000"}, {"AC", "69900000"}, {"DF", "70040010"}, {"GO", "74003010"},
        {"RO", "76801000"}, {"TO", "77001000"}, {"MT", "78005000"}, {"MS", "79002000"}, {"PR", "80020310"},
        {"SC", "88010000"}, {"RS", "90010000"}};
    // Every CEP is asked about under all 27 codes, 729 questions in all, and the answer must be
    // yes exactly where the two codes are equal. The string_view makes that a comparison of the
    // letters and not of the pointers.
    for (const auto& [uf, cep] : capitais)
        for (const auto& [outra, x] : capitais)
            EXPECT_EQ(CepDaUf(QString::fromLatin1(cep), QString::fromLatin1(outra)), std::string_view(uf) == outra) << cep << " " << outra;
    // The step is a prime, so the sample of nearly ten thousand numbers does not keep falling on
    // the same final digits. Each is filled with zeros to 8 digits: 1000000 has to be asked as
    // 01000000, since a text of 7 digits is answered yes, as the check after the loop shows for
    // SP. No state at all is allowed, as some numbers may belong to none.
    for (int n = 1000000; n <= 99999999; n += 9973) {
        int estados = 0;
        for (const auto& [uf, x] : capitais)
            estados += CepDaUf(QStringLiteral("%1").arg(n, 8, 10, QChar(u'0')), QString::fromLatin1(uf));
        EXPECT_LE(estados, 1) << n;
    }
    EXPECT_TRUE(CepDaUf(QStringLiteral("8002031"), QStringLiteral("SP")));
    EXPECT_TRUE(CepDaUf(QStringLiteral("80020310"), QString()));
    // This CEP is from PR, so the answer for SP is no. Getting that no also shows that the blanks
    // and the lower case were understood, because a text that is not a CEP or a state it knows
    // would be answered yes.
    EXPECT_FALSE(CepDaUf(QStringLiteral(" 80020310 "), QStringLiteral("sp")));
}

// The CNAE 2.3 subclasses shipped are official, by their 7 digits only; a code of no subclass is not.
TEST(CnaeOficial, TheSubclassesOfTheListByTheirSevenDigits)
{
    QFile lista(buildpaths::sourceDir(u"/db/official/cnae23-subclasses.csv"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    int codigos = 0;
    // The first line is the header, and the piece after the last line break is empty, hence the
    // two exclusions. The code is the first 7 characters of each line.
    for (const QByteArray& linha : lista.readAll().split('\n').mid(1))
        if (!linha.trimmed().isEmpty()) {
            EXPECT_TRUE(CnaeOficial(QString::fromLatin1(linha.left(7)))) << linha.constData();
            ++codigos;
        }
    // The count keeps the loop honest: with an empty or shortened list every check inside it would
    // still pass.
    EXPECT_EQ(codigos, 1332);
    // Seven digits are not enough, since the code has to be in the list. The punctuated form is
    // refused as well, so a caller must take the hyphen and the bar out first.
    EXPECT_FALSE(CnaeOficial(QStringLiteral("1234567")));
    EXPECT_FALSE(CnaeOficial(QStringLiteral("4711-3/02")));
    EXPECT_FALSE(CnaeOficial(QStringLiteral("471130")));
    EXPECT_FALSE(CnaeOficial(QString()));
}

}  // namespace
