// The RAIS records of the employees, built from the sample registry and movement of the year 2010
// through their procedures: who is declared where, every field at its position and width under
// an establishment and under a service taker, the rules of the Part's edge cases, and values
// their fields cannot hold refused naming the employee and the field.
#include "RaisTeste.h"

#include "support/Cadastros.h"
#include "calculo/UnitDireitosDoTipo.h"
#include "support/RegistroEsperado.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::exemplo;
using namespace raisteste;

namespace {

class EmpregadosRaisTest : public RaisExemploTest {
protected:
    void SetUp() override
    {
        RaisExemploTest::SetUp();
        insereEmpregadosRaisExemplo(db(), ids);
    }
    QVariantMap obra() { return tomadores(empresa()).at(0); }
    std::vector<QVariantMap> funcionarios(const QVariantMap& registro1)
    {
        vcl::Transaction tr(db());
        return SelecionaFuncionarios(tr, registro1);
    }
    static QStringList nomes(const std::vector<QVariantMap>& linhas)
    {
        QStringList r;
        for (const QVariantMap& l : linhas)
            r << l.value(QStringLiteral("NOMEEMPREGADO")).toString();
        return r;
    }
    // The establishment's record 1 and the records 2 of its employees, read as the worker reads them.
    QStringList registros(const QVariantMap& registro1)
    {
        TArquivoRais arquivo(Movimento);
        if (registro1.contains(QStringLiteral("CC_NUM_DOC"))) {
            arquivo.registroTipo01NTOMADOR(empresa(), false);
            arquivo.registroTipo01TOMADOR(registro1, false);
        } else {
            arquivo.registroTipo01NTOMADOR(registro1, false);
        }
        vcl::Transaction tr(db());
        for (const QVariantMap& f : SelecionaFuncionarios(tr, registro1))
            arquivo.registroTipo02(f, DetalhesFuncionario(tr, f));
        return arquivo.Linhas();
    }
    // Ana's row and details, for the cases that change one value of them.
    std::pair<QVariantMap, TDetalhesRais> ana()
    {
        vcl::Transaction tr(db());
        const QVariantMap f = SelecionaFuncionarios(tr, empresa()).at(0);
        return {f, DetalhesFuncionario(tr, f)};
    }
    // The employee's record under the establishment's record 1.
    QString registro2(const QVariantMap& f, const TDetalhesRais& d)
    {
        TArquivoRais arquivo(Movimento);
        arquivo.registroTipo01NTOMADOR(empresa(), false);
        arquivo.registroTipo02(f, d);
        return arquivo.Linhas().at(1);
    }
};

TEST_F(EmpregadosRaisTest, eachEmployeeIsDeclaredOnceWhereHisRegistryPutsHim)
{
    // a partner, someone dismissed before the year, someone admitted after it: none declared;
    // someone dismissed on the year's first day is
    const struct {
        const char* codigo;
        const char* nome;
        QDate admissao;
        QDate desligamento;
    } outros[] = {{"00006", "SAIU EM 2009", QDate(2005, 1, 3), QDate(2009, 12, 31)},
                  {"00007", "ENTROU EM 2011", QDate(2011, 1, 3), QDate()},
                  {"00008", "SAIU EM 1 DE JANEIRO", QDate(2005, 1, 3), QDate(2010, 1, 1)}};
    for (const auto& o : outros) {
        NovoFuncionario n;
        n.idEmpresa = ids.movimento.empresa;
        n.codigo = QString::fromLatin1(o.codigo);
        n.nomeRed = QString::fromLatin1(o.nome);
        n.admissao = o.admissao;
        const qint64 id = insereFuncionario(db(), n);
        executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :F"),
                   {{QStringLiteral("D"), o.desligamento.isValid() ? QVariant(o.desligamento) : QVariant()},
                    {QStringLiteral("F"), id}});
    }
    EXPECT_EQ(nomes(funcionarios(empresa())),
              (QStringList{"ANA  PAULA DA SILVA", "BRUNO COSTA", "SAIU EM 1 DE JANEIRO"}));
    const QVariantMap tomador = obra();
    EXPECT_EQ(nomes(funcionarios(tomador)), QStringList{"CARLA DIAS"});
    // declared under the CNPJ her work is linked to
    EXPECT_EQ(funcionarios(tomador).at(0).value(QStringLiteral("INSCEMPRESA")).toString(), CnpjEmpresa);
    EXPECT_TRUE(funcionarios(segunda()).empty());
}

// Every kind with every FGTS option and a category of each sort: the RAIS declares the employments
// by the bond typed and, of the partners, only the director whose FGTS the company deposits
// (category 05 and the option), by the bond 80; the self-employed, the domestic worker and the
// intern never.
TEST_F(EmpregadosRaisTest, theKindsTableChoosesWhomTheRaisDeclaresAndTheBond)
{
    const QVariant vinculo10 = valorSql(db(), s("SELECT ID FROM GE_HELP WHERE CHAVE = 107 AND CODIGO = '10'"));
    QStringList esperados;
    int codigo = 100;
    for (const QString& tipo : TiposSADE())
        for (const char* categoria : {"01", "05", "11"})
            for (const bool optante : {true, false}) {
                const QString nome = s("TIPO %1 CAT %2 %3").arg(tipo, QLatin1String(categoria), optante ? s("OPTANTE") : s("SEM FGTS"));
                const qint64 id = insereFuncionario(
                    db(), {.idEmpresa = ids.movimento.empresa, .codigo = QString::number(++codigo).rightJustified(5, u'0'),
                           .tipoSade = tipo, .admissao = QDate(2009, 3, 2), .nomeRed = nome});
                executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET DATA_OPC_FGTS = :O, VINCULO = :V, CATEGORIA_TRABALHADOR = "
                                   "(SELECT ID FROM GE_HELP WHERE CHAVE = 200 AND CODIGO = :C) WHERE ID = :F"),
                           {{QStringLiteral("O"), optante ? QVariant(QDate(2009, 3, 2)) : QVariant()},
                            {QStringLiteral("V"), vinculo10},
                            {QStringLiteral("C"), QLatin1String(categoria)},
                            {QStringLiteral("F"), id}});
                if (tipo == u"0")
                    esperados << nome + s(" 10");
                else if (tipo == u"1" && optante && QLatin1String(categoria) == QLatin1String("05"))
                    esperados << nome + s(" 80");
            }
    QStringList declarados;
    for (const QVariantMap& f : funcionarios(empresa()))
        if (f.value(QStringLiteral("NOMEEMPREGADO")).toString().startsWith(s("TIPO ")))
            declarados << f.value(QStringLiteral("NOMEEMPREGADO")).toString() + u' ' + f.value(QStringLiteral("VINCULO")).toString();
    EXPECT_EQ(declarados.join(u'\n').toStdString(), esperados.join(u'\n').toStdString());
    EXPECT_EQ(esperados.size(), 7);
}

TEST_F(EmpregadosRaisTest, recordTwoOfAnEmployeeOfTheEstablishment)
{
    const QStringList r = registros(empresa());
    ASSERT_EQ(r.size(), 3);
    const QString sindicato = CnpjSindicatoEmpregados;
    EXPECT_TRUE(RegistroIgual(r[1], {
                                        {1, 6, "000002"},
                                        {7, 14, CnpjEmpresa},
                                        {21, 2, "00"},
                                        {23, 1, "2"},
                                        {24, 11, "01206123459"},
                                        {35, 52, "ANA PAULA DA SILVA" + b(34)},
                                        {87, 8, "09071985"},
                                        {95, 2, "10"},
                                        {97, 4, "0000"},
                                        {101, 2, "07"},
                                        {103, 11, "12345678909"},
                                        {114, 8, "01234567"},  // "1234 567" without its blank
                                        {122, 5, "00123"},
                                        {127, 8, "01022008"},
                                        {135, 1, "2"},
                                        {136, 9, "000300000"},
                                        {145, 1, "1"},
                                        {146, 2, "44"},
                                        {148, 6, "411010"},
                                        {154, 2, "10"},
                                        {156, 2, "00"},
                                        {158, 4, "0000"},
                                        // January: salary, overtime and the complement; March: the salary
                                        {162, 108, "000331477" + z(9) + "000300000" + z(81)},
                                        // the March 13th withheld its INSS: no first instalment, so
                                        // the year's 13th is all final, of December's payment
                                        {270, 9, z(9)},
                                        {279, 2, "00"},
                                        {281, 9, "000375000"},
                                        {290, 2, "12"},
                                        {292, 1, "2"},
                                        {293, 1, "2"},
                                        {294, 1, "0"},
                                        {295, 1, "2"},
                                        {296, 9, z(9)},
                                        {305, 1, "2"},
                                        // the leave begun in 2009 counts from 1 January
                                        {306, 10, "1001011101"},
                                        {316, 10, "4003051305"},
                                        {326, 10, "4002080508"},
                                        {336, 3, "024"},  // 10 + 10 + 3 + the fourth leave's day
                                        {339, 8, z(8)},
                                        {347, 38, z(38)},
                                        {385, 14, sindicato},
                                        {399, 8, "00005000"},
                                        {407, 22, z(22)},
                                        {429, 14, sindicato},
                                        {443, 8, "00010000"},
                                        {451, 14, sindicato},
                                        {465, 8, "00003000"},
                                        {473, 14, sindicato},
                                        {487, 8, "00001550"},
                                        {495, 7, z(7)},
                                        {502, 36, "010" + z(33)},  // 10,50 hours in January
                                        {538, 1, "1"},
                                        {539, 12, b(12)},
                                    }));
}

TEST_F(EmpregadosRaisTest, recordTwoOfADismissedEmployeeWithLittleRegistered)
{
    const QStringList r = registros(empresa());
    ASSERT_EQ(r.size(), 3);
    const QString sindicato = CnpjSindicatoEmpregados;
    EXPECT_TRUE(RegistroIgual(r[2], {
                                        {1, 6, "000003"},
                                        {7, 14, CnpjEmpresa},
                                        {21, 2, "00"},
                                        {23, 1, "2"},
                                        {24, 11, PisBruno},
                                        {35, 52, "BRUNO COSTA" + b(41)},
                                        {87, 8, "23111979"},
                                        {95, 2, b(2)},
                                        {97, 4, "0000"},
                                        {101, 2, b(2)},
                                        {103, 11, "11144477735"},
                                        {114, 8, z(8)},
                                        {122, 5, z(5)},
                                        {127, 8, "04052009"},
                                        {135, 1, " "},
                                        {136, 9, "000150000"},  // the salary at the dismissal
                                        {145, 1, "1"},
                                        {146, 2, " 8"},  // 8,50 hours a week
                                        {148, 6, "411010"},
                                        {154, 2, b(2)},
                                        {156, 2, "11"},
                                        {158, 4, "1503"},
                                        {162, 108, z(18) + "000075000" + z(81)},
                                        {270, 22, z(22)},
                                        {292, 1, " "},
                                        {293, 1, "2"},  // no disability registered: none declared
                                        {294, 1, " "},
                                        {295, 1, "2"},
                                        {296, 9, "000150000"},
                                        {305, 1, "1"},
                                        {306, 30, "000000000000000000000000000000"},
                                        {336, 3, "000"},
                                        {339, 8, "00200000"},
                                        {347, 38, z(38)},
                                        {385, 22, z(22)},  // not affiliated: no associative group
                                        {407, 22, z(22)},
                                        {429, 14, sindicato},
                                        {443, 8, "00005000"},
                                        {451, 14, sindicato},
                                        {465, 8, z(8)},
                                        {473, 14, sindicato},
                                        {487, 8, z(8)},
                                        {495, 7, z(7)},
                                        {502, 36, z(36)},
                                        {538, 1, "2"},
                                        {539, 12, b(12)},
                                    }));
}

TEST_F(EmpregadosRaisTest, recordTwoUnderAServiceTakerTakesItsInscriptionPrefixAndTheSharedSequence)
{
    const QStringList r = registros(obra());
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[2].left(23), "000003" + CnpjEmpresa + "012");
    EXPECT_EQ(r[2].mid(34, 52), "CARLA DIAS" + b(42));
    EXPECT_EQ(r[2].mid(135, 18), "000180000" "1" "44" "411010");
    EXPECT_EQ(r[2].mid(161, 27), z(18) + "000090000");
    // her open leave: its return none, and the days to the year's end
    EXPECT_EQ(r[2].mid(305, 33), "4016030000" + z(20) + "291");
    EXPECT_EQ(r[2].size(), 550);
}

// A service taker identified by a CNPJ is no establishment of the file: its workers are the
// employer's own, under its inscription and prefix "00", and no record 1 names the taker (its
// CNPJ has no place in the 12 positions of a linked CEI).
TEST_F(EmpregadosRaisTest, theWorkersOfATakerIdentifiedByACnpjAreTheEstablishments)
{
    executaSql(db(), s("UPDATE FP_CENTRO_CUSTO SET TIPO_DOC = '3', NUM_DOC = '55666777000181' WHERE ID = :C"),
               {{QStringLiteral("C"), ids.obra}});
    EXPECT_TRUE(tomadores(empresa()).empty());
    const QStringList r = registros(empresa());
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].mid(280, 14), "00" + z(12));
    EXPECT_EQ(r[3].left(23), "000004" + CnpjEmpresa + "002");
    EXPECT_EQ(r[3].mid(34, 52), "CARLA DIAS" + b(42));
    EXPECT_EQ(r[3].size(), 550);
}

// The 13th salary a termination pays is the final 13th salary (positions 281 to 291: value and
// month of payment, the month of the dismissal), not the month's remuneration: Bruno's March
// keeps its salary alone.
TEST_F(EmpregadosRaisTest, theThirteenthOfATerminationIsTheFinalThirteenthInTheDismissalsMonth)
{
    Ids& m = ids.movimento;
    const QDate marco(2010, 3, 1);
    insereLinhaExemplo(db(), m, {P::Bruno, 1095, C::Administracao, 3950, SemValor, reais(75000), SemValor}, marco);
    insereLinhaExemplo(db(), m, {P::Bruno, 1095, C::Administracao, 4000, SemValor, reais(12500), SemValor}, marco);
    // the office counts the termination's 13th as RAIS remuneration too
    executaSql(db(), s("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (4600, :E)"),
               {{QStringLiteral("E"), m.eventos.at(3950)}});
    const QString bruno = registros(empresa()).at(2);
    ASSERT_EQ(bruno.mid(34, 11), "BRUNO COSTA");
    EXPECT_EQ(bruno.size(), 550);
    EXPECT_EQ(bruno.mid(155, 6), "111503");
    EXPECT_EQ(bruno.mid(161, 108), z(18) + "000075000" + z(81));  // March: 750,00 of salary alone
    EXPECT_EQ(bruno.mid(269, 11), z(11));                         // no advance
    EXPECT_EQ(bruno.mid(280, 11), "000087500" "03");              // 750,00 + 125,00, in March
}

TEST_F(EmpregadosRaisTest, theTerminationOnlyWithinTheYear)
{
    const struct {
        QDate desligamento;
        const char* causa;
        const char* campos;  // positions 156 to 161
    } casos[] = {{QDate(2010, 3, 15), "11", "111503"},
                 {QDate(2011, 2, 10), "11", "000000"},  // dismissed in another year
                 {QDate(2010, 12, 31), nullptr, "003112"}};
    auto [f, d] = ana();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campos);
        f[QStringLiteral("DATA_DESLIGAMENTO")] = c.desligamento;
        f[QStringLiteral("RAISTIPODESLIGAMENTO")] = c.causa ? QVariant(QString::fromLatin1(c.causa) + "   ") : QVariant();
        EXPECT_EQ(registro2(f, d).mid(155, 6), QString::fromLatin1(c.campos));
    }
}

TEST_F(EmpregadosRaisTest, theThirteenthSalaryInstalmentsAndTheirMonths)
{
    const struct {
        vcl::Currency valor;
        QDate mes;
        const char* campos;  // positions 270 to 280
    } casos[] = {{reais(0), QDate(2010, 11, 1), "00000000000"},
                 {reais(150000), QDate(2010, 11, 1), "00015000011"},
                 {vcl::Currency::fromRaw(5000), QDate(2010, 11, 1), "00000005000"},  // 0,50: under one real
                 {reais(150000), QDate(), "00015000000"}};
    auto [f, d] = ana();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campos);
        d.movimento[QStringLiteral("PRIMEIRA_PARCELA13SALARIO")] = QVariant::fromValue(c.valor);
        d.movimento[QStringLiteral("MES_PRIMEIRA_PARCELA13SALARIO")] = c.mes.isValid() ? QVariant(c.mes) : QVariant();
        EXPECT_EQ(registro2(f, d).mid(269, 11), QString::fromLatin1(c.campos));
    }
}

TEST_F(EmpregadosRaisTest, valuesAsTheFieldsTakeThem)
{
    const struct {
        const char* caso;
        std::function<void(QVariantMap&, TDetalhesRais&)> muda;
        int posicao;
        QString texto;
    } casos[] = {
        {"cents truncated", [](QVariantMap&, TDetalhesRais& d) {
             d.movimento[QStringLiteral("MES01_4600")] = QVariant::fromValue(vcl::Currency::fromRaw(12345670));
         }, 162, "000123456"},
        {"a whole journey", [](QVariantMap& f, TDetalhesRais&) {
             f[QStringLiteral("JORNADA_SEMANAL")] = QVariant::fromValue(vcl::Currency::fromRaw(440000));
         }, 146, "44"},
        {"hours by their whole part", [](QVariantMap&, TDetalhesRais& d) {
             d.movimento[QStringLiteral("REFERENCIA12_1400")] = QVariant::fromValue(vcl::Currency::fromRaw(9999900));
         }, 535, "999"},
        {"a disability", [](QVariantMap& f, TDetalhesRais&) { f[QStringLiteral("DEFICIENCIA")] = QStringLiteral("3    "); },
         293, "13"},
        {"an empty affiliation is none", [](QVariantMap& f, TDetalhesRais&) {
             f[QStringLiteral("FUNCIONARIO_FILIADA_SINDICATO")] = QVariant();
         }, 385, z(22)},
        {"no movement nor leave rows: leaves", [](QVariantMap&, TDetalhesRais& d) {
             d.movimento.clear();
             d.afastamentos.clear();
         }, 306, z(41)},
        {"a name as typed: upper case without accents, ordinal sign or two blanks", [](QVariantMap& f, TDetalhesRais&) {
             f[QStringLiteral("NOMEEMPREGADO")] = s("João  da Conceição nº 5");
         }, 35, "JOAO DA CONCEICAO NO 5" + b(30)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto [f, d] = ana();
        c.muda(f, d);
        const QString r = registro2(f, d);
        EXPECT_EQ(r.size(), 550);
        EXPECT_EQ(r.mid(c.posicao - 1, c.texto.size()), c.texto);
    }
    auto [f, d] = ana();
    f[QStringLiteral("DATA_ADMISSAO")] = QVariant();
    EXPECT_EQ(registro2(f, d).mid(126, 8), b(8));
    // no birth date: the program requires it, and no age could be checked
    f[QStringLiteral("DATA_NASCIMENTO")] = QVariant();
    EXPECT_THROW(registro2(f, d), TErroRegistro);
    f = ana().first;
    f[QStringLiteral("DATA_ADMISSAO")] = QVariant();
    // no contract row: no salary to declare, refused naming the field
    d = {};
    try {
        registro2(f, d);
        ADD_FAILURE() << "written without a contract salary";
    } catch (const TErroRegistro& e) {
        EXPECT_EQ(e.mensagem(), s("Geração interrompida: Registro 2, campo SALARIOCONTRATUAL (Funcionário 00001 - ANA  PAULA DA "
                                  "SILVA): salário contratual de 0,00; informe o salário no cadastro do funcionário."));
    }
}

TEST_F(EmpregadosRaisTest, aValueItsFieldCannotHoldStopsTheRunNamingEmployeeAndField)
{
    const struct {
        const char* coluna;
        vcl::Currency valor;
        const char* mensagem;
    } casos[] = {
        {"REFERENCIA03_1400", reais(100000), "campo REFERENCIA03_1400 (Funcionário 00001 - ANA  PAULA DA SILVA): \"1000\" não cabe em 3 posições."},
        {"SALARIOCONTRATUAL", reais(1000000000),
         "campo SALARIOCONTRATUAL (Funcionário 00001 - ANA  PAULA DA SILVA): \"1000000000\" não cabe em 9 posições."},
        {"MES_1350", reais(100000000), "campo MES_1350 (Funcionário 00001 - ANA  PAULA DA SILVA): \"100000000\" não cabe em 8 posições."},
        // a month is named as the clerk knows it, not by the procedure's column
        {"MES06_4600", reais(-15000),
         "campo Remuneração de junho (Funcionário 00001 - ANA  PAULA DA SILVA): valor negativo (-150,00) em campo preenchido com "
         "zeros."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        auto [f, d] = ana();
        QVariantMap& detalhe = QByteArray(c.coluna).startsWith("SALARIO") ? d.contrato : d.movimento;
        detalhe[QString::fromLatin1(c.coluna)] = QVariant::fromValue(c.valor);
        TArquivoRais arquivo(Movimento);
        arquivo.registroTipo01NTOMADOR(empresa(), false);
        EXPECT_EQ(recusa([&] { arquivo.registroTipo02(f, d); }), s("Geração interrompida: Registro 2, ") + s(c.mensagem));
        EXPECT_EQ(arquivo.Linhas().size(), 1);
    }
    // the largest salary the field holds goes through
    auto [f, d] = ana();
    d.contrato[QStringLiteral("SALARIOCONTRATUAL")] = QVariant::fromValue(reais(999999999));
    EXPECT_EQ(registro2(f, d).mid(135, 9), "999999999");
}

// A PIS, CPF or union CNPJ whose check digits are wrong would have the whole declaration refused.
TEST_F(EmpregadosRaisTest, aWrongCheckDigitStopsTheRunNamingEmployeeAndField)
{
    const struct {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"PIS", "1206123456", "campo PIS (Funcionário 00001 - ANA  PAULA DA SILVA): \"1206123456\" tem dígitos verificadores errados; "
                              "corrija o cadastro."},
        {"DOCUMENTO", "12345678900", "campo CPF (Funcionário 00001 - ANA  PAULA DA SILVA): \"12345678900\" tem dígitos verificadores "
                                     "errados; corrija o cadastro."},
        {"NUM_DOC_SINDICATO", "99888777000166",
         "campo NUM_DOC_SINDICATO (Funcionário 00001 - ANA  PAULA DA SILVA): \"99888777000166\" tem dígitos verificadores errados; "
         "corrija o cadastro."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        auto [f, d] = ana();
        QVariantMap& linha = QByteArray(c.coluna) == "NUM_DOC_SINDICATO" ? d.contrato : f;
        linha[QString::fromLatin1(c.coluna)] = QString::fromLatin1(c.valor);
        TArquivoRais arquivo(Movimento);
        arquivo.registroTipo01NTOMADOR(empresa(), false);
        EXPECT_EQ(recusa([&] { arquivo.registroTipo02(f, d); }), s("Geração interrompida: Registro 2, ") + s(c.mensagem));
        EXPECT_EQ(arquivo.Linhas().size(), 1);
    }
}

}  // namespace
