// The payroll register's group summaries over lines handed to them as the register prints them,
// with the company's FPAS, Simples option and PIS setting in a real database: the INSS summary's
// figures by the Simples option and the rates, each line counted once, the persons active and not
// on leave, a cost centre's FPAS or the company's, the employer share of a department line by
// line, RAT, whole ids and the totals by event.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "payroll/UnitResumoFolha.h"

#include <gtest/gtest.h>

using namespace testsupport;
using vcl::Currency;

namespace {

Currency reais(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

class ResumoFolha : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        // industry (507): 20 % employer, 5.8 % third parties; 2 % SAT and 20 % on partners here
        executaSql(db(), "UPDATE FP_FPAS SET PERC_SAT = 2, PERC_SADE = 20 WHERE ID = 1");
        executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (:E, '2010-01-01', '0', 1)",
                   {{"E", empresa}});
        // the deduction and PIS events (the INSS ones need no row: the register hands their ids)
        executaSql(db(), "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (110, '0110', 'SALÁRIO FAMÍLIA', '1', 'V')");
        executaSql(db(), "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (2100, 110)");
        executaSql(db(), "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (120, '0120', 'PIS', '3', 'V')");
        executaSql(db(), "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (4450, 120)");
        executaSql(db(), "UPDATE GE_EMPRESAS_FOLHA SET PIS_FOLHA = 'S' WHERE ID_EMPRESA = :E", {{"E", empresa}});
    }

    // A fresh print: INSS 101, partners' INSS 102, self-employed INSS 103; the PIS lines sum
    // 1234,5678 whatever the group.
    void inicia(QMap<int, QString> bases = {{900, "101"}, {5400, "102"}, {5450, "103"}})
    {
        tr = std::make_unique<vcl::Transaction>(db());
        r.Inicia(tr.get(), bases, {{empresa, QDate(2010, 3, 31)}}, [this](qint64 e, const TSQLCondicoes& grupo) {
            pisPedido = grupo;
            EXPECT_EQ(e, empresa);
            return reais("1234.5678");
        });
    }

    struct Linha {
        qint64 pessoa;
        const char *evento, *valor, *base;
        const char* tipoSade = "0";
        const char* situacao = "A";
        const char* afastamento = "";
        const char* cCusto = "";
        QString idCentro = {};
        const char* classe = "2";
    };
    void linha(const Linha& l, qint64 idEmpresa = -1)
    {
        r.Resumo({QString::number(idEmpresa < 0 ? empresa : idEmpresa), QString::number(l.pessoa), QString::fromLatin1(l.evento),
                  QStringLiteral("0") + QString::fromLatin1(l.evento), QString::fromLatin1(l.valor), l.idCentro,
                  QString::fromLatin1(l.classe), QString::fromLatin1(l.tipoSade), QString(), QString::fromLatin1(l.cCusto),
                  QStringLiteral("EVENTO ") + QString::fromLatin1(l.evento), QStringLiteral("0,00"), QString::fromLatin1(l.situacao),
                  QString::fromLatin1(l.afastamento), QString::fromLatin1(l.base), QStringLiteral("V")});
    }
    QString grupoEmpresa() const { return QString::number(empresa) + u'|'; }
    const TResumoINSS& daEmpresa()
    {
        r.ResumoINSS(QStringLiteral("EMPRESA"), QStringLiteral("ID_EMPRESA|"), grupoEmpresa());
        return r.resumoINSS();
    }

    qint64 empresa = -1;
    std::unique_ptr<vcl::Transaction> tr;
    TResumoFolha r;
    TSQLCondicoes pisPedido;
};

TEST_F(ResumoFolha, theInssSummaryOfACompanyByItsSimplesOptionAndRates)
{
    const struct {
        const char* caso;
        const char* simples;
        const char* terceiros;
        const char* pisFolha;
        const char *outras, *total, *pis;
    } casos[] = {
        {"full", "0", "5.8", "S", "580.00", "4422.00", "1234.56"},
        {"Simples 1", "1", "5.8", "S", "580.00", "1042.00", "1234.56"},
        {"Simples 5", "5", "5.8", "S", "580.00", "4422.00", "1234.56"},
        // a company that never opted pays as one that does not (Lei 8.212/91 art. 22)
        {"no option", nullptr, "5.8", "S", "580.00", "4422.00", "1234.56"},
        {"no PIS on payroll", "0", "5.8", "N", "580.00", "4422.00", "0.00"},
        {"third parties below 1 %", "0", "0.5", "S", "0.00", "3842.00", "1234.56"},
    };
    for (const auto& c : casos) {
        executaSql(db(), "UPDATE GE_EMPRESAS_SIMPLES SET SIMPLES = :S WHERE ID_EMPRESA = :E",
                   {{"S", c.simples ? QVariant(QString::fromLatin1(c.simples)) : QVariant()}, {"E", empresa}});
        executaSql(db(), "UPDATE FP_FPAS SET PERC_TERC = :T WHERE ID = 1", {{"T", QString::fromLatin1(c.terceiros)}});
        executaSql(db(), "UPDATE GE_EMPRESAS_FOLHA SET PIS_FOLHA = :P WHERE ID_EMPRESA = :E",
                   {{"P", QString::fromLatin1(c.pisFolha)}, {"E", empresa}});
        inicia();
        // employees' bases 10.000,00, the partner's 3.000,00; insured 770,00 + 330,00; deductions 58,00
        linha({1, "101", "500,00", "6000,00"});
        linha({2, "101", "270,00", "4000,00"});
        linha({3, "102", "330,00", "3000,00", "1"});
        linha({1, "110", "58,00", "", "0", "A", "", "", {}, "1"});
        const TResumoINSS& i = daEmpresa();
        EXPECT_EQ(i.segurados, reais("1100")) << c.caso;
        EXPECT_EQ(i.deducaoINSS, reais("58")) << c.caso;
        EXPECT_EQ(i.proLabore, reais("3000")) << c.caso;
        EXPECT_EQ(i.parteEmpresa, reais("2800")) << c.caso;
        EXPECT_EQ(i.outrasEntidades, reais(c.outras)) << c.caso;
        EXPECT_EQ(i.totalRecolher, reais(c.total)) << c.caso;
        EXPECT_EQ(i.pis, reais(c.pis)) << c.caso;
        EXPECT_EQ(i.codFPAS, QStringLiteral("507")) << c.caso;
        EXPECT_EQ(i.totalVinculos, 3) << c.caso;
    }
}

TEST_F(ResumoFolha, theEmployersShareIsCutToCentsNotRounded)
{
    // 6.172,839 at 20 % is 1.234,5678
    executaSql(db(), "UPDATE FP_FPAS SET PERC_SAT = 0, PERC_SADE = 0 WHERE ID = 1");
    inicia();
    linha({1, "101", "0", "6172,839"});
    EXPECT_EQ(daEmpresa().parteEmpresa, reais("1234.56"));
}

TEST_F(ResumoFolha, aLineCountsOnceWhateverTheSystemEventsItsEventIsConfiguredFor)
{
    // the INSS event also stands for INSS on vacation
    inicia({{900, "101"}, {3100, "101"}, {5400, "102"}});
    linha({1, "101", "770,00", "10000,00"});
    const TResumoINSS& i = daEmpresa();
    EXPECT_EQ(i.segurados, reais("770"));
    EXPECT_EQ(i.parteEmpresa, reais("2200"));
    EXPECT_EQ(i.outrasEntidades, reais("580"));
}

TEST_F(ResumoFolha, activePersonsAreThoseNotOnLeaveAndDismissedOnesOnLeaveTakeNoneAway)
{
    inicia();
    linha({1, "101", "10,00", "100"});                            // active
    linha({2, "101", "10,00", "100", "0", "A", "16/03/2010"});    // active, on leave
    linha({3, "101", "10,00", "100", "0", "D", "10/03/2010"});    // dismissed while on leave
    linha({4, "101", "10,00", "100", "0", "D"});                  // dismissed
    linha({1, "102", "10,00", "100"});                            // a second line of the first
    const TResumoINSS& i = daEmpresa();
    EXPECT_EQ(i.totalVinculos, 1);
    EXPECT_EQ(i.totalDesligados, 2);
    EXPECT_EQ(i.totalAfastados, 2);
}

TEST_F(ResumoFolha, aCostCentreTakesItsOwnFpasOrTheCompanysAndADepartmentEachLinesOwn)
{
    // banking (736: 22,5 %, third parties 2,7 %) in production; administration has none; RAT x FAP
    // is the company's for both (its FPAS's 2 % here, Decreto 3.048/99 art. 202-A)
    const qint64 producao = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUÇÃO"));
    const qint64 administracao = insereCentroCusto(db(), empresa, QStringLiteral("0010000002"), QStringLiteral("ADMINISTRAÇÃO"));
    executaSql(db(), "UPDATE FP_CENTRO_CUSTO SET ID_FPAS = 5 WHERE ID = :C", {{"C", producao}});
    inicia();
    linha({1, "101", "0", "10000,00", "0", "A", "", "0010000001", QString::number(producao)});
    linha({2, "101", "0", "5000,00", "0", "A", "", "0010000002", QString::number(administracao)});
    const struct {
        const char *banda, *campos;
        QString valores;
        const char *fpas, *empresa, *outras;
    } casos[] = {
        {"C_CUSTO", "ID_EMPRESA|ID_CENTRO_CUSTO|", grupoEmpresa() + QString::number(producao) + u'|', "736", "2450.00", "270.00"},
        {"C_CUSTO", "ID_EMPRESA|ID_CENTRO_CUSTO|", grupoEmpresa() + QString::number(administracao) + u'|', "507", "1100.00", "290.00"},
        // a class within a section without its own FPAS takes the company's too
        {"CLASSE", "ID_EMPRESA|ID_CENTRO_CUSTO|TIPO_SADE|", grupoEmpresa() + QString::number(administracao) + "|0|", "507", "1100.00",
         "290.00"},
        // 10.000,00 at 22,5 % + 2 % and 5.000,00 at 20 % + 2 %; third parties 2,7 % and 5,8 %, each
        // line at its cost centre's FPAS
        {"DEPARTAMENTO", "ID_EMPRESA|DEPARTAMENTO|", grupoEmpresa() + "001|", "0", "3550.00", "560.00"},
        {"SETOR", "ID_EMPRESA|DEPARTAMENTO|SETOR|", grupoEmpresa() + "001|001000|", "0", "3550.00", "560.00"},
    };
    for (const auto& c : casos) {
        r.ResumoINSS(QString::fromLatin1(c.banda), QString::fromLatin1(c.campos), c.valores);
        EXPECT_EQ(r.resumoINSS().codFPAS, QString::fromLatin1(c.fpas)) << c.banda << " " << c.valores.toStdString();
        EXPECT_EQ(r.resumoINSS().parteEmpresa, reais(c.empresa)) << c.banda << " " << c.valores.toStdString();
        EXPECT_EQ(r.resumoINSS().outrasEntidades, reais(c.outras)) << c.banda << " " << c.valores.toStdString();
    }
    // a section's PIS is its own cost centre's
    r.ResumoINSS(QStringLiteral("C_CUSTO"), QStringLiteral("ID_EMPRESA|ID_CENTRO_CUSTO|"), grupoEmpresa() + QString::number(producao) + u'|');
    EXPECT_TRUE(pisPedido.texto().contains(QStringLiteral("id_centro_custo = :PIS_CENTRO"))) << pisPedido.texto().toStdString();
    EXPECT_EQ(pisPedido.parametros().value(QStringLiteral("PIS_CENTRO")).toLongLong(), producao);
}

TEST_F(ResumoFolha, ratIsEachEmployeesBasesAtTheirOwnAdditionalRate)
{
    const qint64 ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
    const qint64 bruno = insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"));
    const qint64 vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
    executaSql(db(), "INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, '2010-01-01', 6)", {{"O", vinteCinco}});
    executaSql(db(), "INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, '2009-01-01')",
               {{"F", ana}, {"O", vinteCinco}});
    inicia();
    linha({ana, "101", "0", "3000,55"});
    linha({bruno, "101", "0", "5000,00"});
    linha({ana, "102", "0", "1000,00", "1"});  // not an employee's base
    // 3.000,55 x 6 % = 180,033
    EXPECT_EQ(daEmpresa().rat, reais("180.033"));
}

// The special retirement's additional is on the company's employees only (Decreto 3.048/99 art.
// 64): not on the partner, the self-employed, the domestic worker or the intern, whatever base
// their lines carry.
TEST_F(ResumoFolha, theSpecialRetirementsAdditionalIsOnTheEmployeesKindOnly)
{
    const qint64 ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
    const qint64 vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
    executaSql(db(), "INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, '2010-01-01', 6)", {{"O", vinteCinco}});
    executaSql(db(), "INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, '2009-01-01')",
               {{"F", ana}, {"O", vinteCinco}});
    for (const auto& [tipo, rat] : {std::pair{"0", "180.033"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}}) {
        SCOPED_TRACE(tipo);
        inicia();
        linha({ana, "101", "0", "3000,55", tipo});
        EXPECT_EQ(daEmpresa().rat, reais(rat));
    }
}

TEST_F(ResumoFolha, aCompanyIdOfMoreThanSevenDigitsFindsItsOwnOption)
{
    executaSql(db(), "INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (12345678, '0002', 'GRANDE', 'GRANDE')");
    executaSql(db(), "INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (1234567, '0003', 'OUTRA', 'OUTRA')");
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (12345678, '2010-01-01', '1', 1)");
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (1234567, '2010-01-01', '0', 1)");
    tr = std::make_unique<vcl::Transaction>(db());
    r.Inicia(tr.get(), {{900, "101"}}, {{12345678, QDate(2010, 3, 31)}, {1234567, QDate(2010, 3, 31)}}, {});
    linha({1, "101", "100,00", "1000,00"}, 12345678);
    r.ResumoINSS(QStringLiteral("EMPRESA"), QStringLiteral("ID_EMPRESA|"), QStringLiteral("12345678|"));
    EXPECT_EQ(r.resumoINSS().simples, QStringLiteral("1"));
    EXPECT_EQ(r.resumoINSS().totalRecolher, reais("100"));
}

TEST_F(ResumoFolha, totalsByEventOfAGroupAndOfEverythingCollected)
{
    inicia();
    linha({1, "101", "100,00", "1000", "0", "A", "", "0010000001", "7", "2"});
    linha({2, "101", "50,00", "500", "0", "A", "", "0020000001", "8", "2"});
    linha({1, "050", "1000,00", "", "0", "A", "", "0010000001", "7", "1"});
    linha({2, "050", "500,00", "", "0", "A", "", "0020000001", "8", "1"});
    r.Totaliza(QStringLiteral("VP"), QStringLiteral("ID_EMPRESA|ID_CENTRO_CUSTO|"), grupoEmpresa() + "7|");
    ASSERT_EQ(r.totais().size(), 1u);
    EXPECT_EQ(r.totais()[0].codDescEvento, QStringLiteral("0050-EVENTO 050"));
    EXPECT_EQ(r.totais()[0].valor, reais("1000"));
    r.Totaliza(QStringLiteral("DP"), QStringLiteral("ID_EMPRESA|ID_CENTRO_CUSTO|"), grupoEmpresa() + "8|");
    ASSERT_EQ(r.totaisDescontos().size(), 1u);
    EXPECT_EQ(r.totaisDescontos()[0].valor, reais("50"));
    // after both groups, everything: by code, each event once
    r.Totaliza(QStringLiteral("VD"), QString(), QString());
    ASSERT_EQ(r.totais().size(), 2u);
    EXPECT_EQ(r.totais()[0].codEvento, QStringLiteral("0050"));
    EXPECT_EQ(r.totais()[0].valor, reais("1500"));
    EXPECT_EQ(r.totais()[1].valor, reais("150"));
    // a description with no complete pair takes nothing
    r.Totaliza(QStringLiteral("VDP"), QStringLiteral("ID_EMPRESA|"), QString());
    EXPECT_TRUE(r.totais().empty());
}

// The last cost centre of the print takes what the cuts of the others left of the company's
// figure; one with an FPAS of its own is no part of the company's and keeps its own cut.
TEST_F(ResumoFolha, theLastCostCentreTakesWhatTheOthersCutsLeftOfTheCompanysFigure)
{
    executaSql(db(), "UPDATE FP_FPAS SET PERC_SADE = 0 WHERE ID = 1");
    qint64 centros[3];
    QByteArray codigos[3];
    std::vector<std::array<QString, 6>> blocos;
    for (int i = 0; i < 3; ++i) {
        const QString codigo = QStringLiteral("00") + QString::number(i + 1) + QStringLiteral("0000001");
        centros[i] = insereCentroCusto(db(), empresa, codigo, QStringLiteral("CENTRO %1").arg(i + 1));
        codigos[i] = codigo.toLatin1();
        TResumoFolha::ValoresGrupo(blocos.emplace_back().data(), QString::number(empresa), codigo, QString::number(centros[i]),
                                   QStringLiteral("0"), QStringLiteral("A"));
    }
    const auto imprime = [&] {
        inicia();
        r.Blocos(blocos);
        // 0,07 of base in each: 0,0154 of employer share and 0,00406 of third parties
        for (int i = 0; i < 3; ++i)
            linha({i + 1, "101", "0", "0,07", "0", "A", "", codigos[i].constData(),
                   QString::number(centros[i])});
        std::vector<std::pair<Currency, Currency>> v;
        for (qint64 c : centros) {
            r.ResumoINSS(QStringLiteral("C_CUSTO"), QStringLiteral("ID_EMPRESA|ID_CENTRO_CUSTO|"), grupoEmpresa() + QString::number(c) + u'|');
            v.push_back({r.resumoINSS().parteEmpresa, r.resumoINSS().outrasEntidades});
        }
        v.push_back({daEmpresa().parteEmpresa, daEmpresa().outrasEntidades});
        return v;
    };
    auto v = imprime();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].first, reais("0.01"));
    EXPECT_EQ(v[1].first, reais("0.01"));
    EXPECT_EQ(v[2].first, reais("0.02"));
    EXPECT_EQ(v[3].first, reais("0.04"));
    EXPECT_EQ(v[2].second, reais("0.01"));
    EXPECT_EQ(v[3].second, reais("0.01"));
    // banking (22,5 %) in the first: the company's figure takes that line at 22,5 % too (0,01715 +
    // 2 x 0,0154 = 0,04795), so its cost centres still add up to it and the last takes what the
    // cuts left
    executaSql(db(), "UPDATE FP_CENTRO_CUSTO SET ID_FPAS = 5 WHERE ID = :C", {{"C", centros[0]}});
    v = imprime();
    EXPECT_EQ(v[0].first, reais("0.01"));
    EXPECT_EQ(v[2].first, reais("0.02"));
    EXPECT_EQ(v[3].first, reais("0.04"));
}

}  // namespace
