// The 13th salary of a year the engine calculated and stored, as the yearly papers declare it: the
// income statement over the layouts an office types for its line of the 13th, the DIRF's month 13
// with the shipped marks and an office's, and the RAIS's advance and final. Each instalment is
// declared once whatever the layout holds: what a later payment took back of an instalment (0231)
// is netted against that instalment, once (Lei 4.749/65 arts. 1-2; Lei 7.713/88 art. 26).
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace testsupport;

namespace {

enum class Quem { Ana, Bruno, Carla };

struct CasoDoAno {
    const char* nome;
    bool avisoTrabalhado, feriasCom13;  // December's shape (dezembroCalculado)
    Quem quem;
    const char* decimo;      // the 13th paid: the line of 0050/0068/0069, of the four, DIRF's month 13
    const char* adiantamento, *mesAdiantamento, *final, *mesFinal;  // the RAIS's
};

void PrintTo(const CasoDoAno& c, std::ostream* s)
{
    *s << c.nome;
}

class DecimoNoAno : public DatabaseTest, public testing::WithParamInterface<CasoDoAno> {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const CasoDoAno& k = GetParam();
        dezembro = dezembroCalculado(db(), k.avisoTrabalhado, k.feriasCom13);
        ASSERT_EQ(dezembro.erros, QStringList()) << dezembro.erros.join(u'\n').toStdString();
        const DesligadaEntreAsParcelas carla = desligadaEntreAsParcelas(db(), dezembro.empresa);
        ASSERT_EQ(carla.erros, QStringList()) << carla.erros.join(u'\n').toStdString();
        pessoa = k.quem == Quem::Ana ? dezembro.ana : k.quem == Quem::Bruno ? dezembro.bruno : carla.carla;
        executaSql(db(), "update GE_PESSOAS set DOCUMENTO = '11144477735' where ID = (select ID_PESSOAS from "
                         "FP_FUNCIONARIO_SADE where ID = :F)",
                   {{"F", pessoa}});
        // the layouts an office types for the line of the 13th: without the first instalment, with
        // it alone, with all four
        const auto eventos = [this](const char* codigos) {
            std::vector<qint64> ids;
            for (const QString& id : valoresSql(db(), QStringLiteral("select ID from FP_EVENTOS where CODIGO in (%1)")
                                                          .arg(QString::fromLatin1(codigos))))
                ids.push_back(id.toLongLong());
            return ids;
        };
        const char* layouts[][2] = {{"01", "'0050', '0068', '0069'"}, {"02", "'0051'"}, {"03", "'0050', '0051', '0068', '0069'"}};
        for (const auto& [codigo, codigos] : layouts)
            insereLayoutInforme(db(), QString::fromLatin1(codigo), QStringLiteral("INFORME ") + QString::fromLatin1(codigo),
                                {{"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA", "01", "Décimo terceiro salário",
                                  eventos(codigos)}});
    }
    // The income statement's line of the 13th of the person under the layout, as the export reads it.
    QString informe(const char* layout)
    {
        const QStringList v = valoresSql(db(), "select cast(VALOREVENTO as varchar(20)) from GET_FILIAL_RENDIMENTOS(:E, 'N', "
                                               "'2026-01-01', '2026-12-31', :L) where ID_FUNC_SADE = :F",
                                         {{"E", QString::number(dezembro.empresa)}, {"L", layout}, {"F", pessoa}});
        return v.isEmpty() ? QStringLiteral("0.00") : v.join(u' ');
    }
    // The DIRF's taxable income of month 13.
    QString dirf()
    {
        return valorSql(db(), "select cast(RENDTRIB as varchar(20)) from DIRF_INTEGRA_VALORES_MENSAIS(2026, '11144477735', "
                              "'N', :E) where MESES = 13",
                        {{"E", dezembro.empresa}})
            .toString();
    }

    DezembroCalculado dezembro;
    qint64 pessoa = 0;
};

TEST_P(DecimoNoAno, eachInstalmentIsDeclaredOnceWhateverTheLayoutHolds)
{
    const CasoDoAno& k = GetParam();
    const QString decimo = QString::fromLatin1(k.decimo);
    EXPECT_EQ(informe("01"), decimo);
    // the first instalment is taken back and paid again in the whole 13th: nothing of its own left
    EXPECT_EQ(informe("02"), QStringLiteral("0.00"));
    EXPECT_EQ(informe("03"), decimo);

    EXPECT_EQ(dirf(), decimo);
    // an office that marks the first instalment for the DIRF too
    executaSql(db(), "insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (4700, 51)");
    EXPECT_EQ(dirf(), decimo);

    EXPECT_EQ(linhasSql(db(), "select cast(PRIMEIRA_PARCELA13SALARIO as varchar(20)), extract(month from "
                              "MES_PRIMEIRA_PARCELA13SALARIO), cast(SEGUNDA_PARCELA13SALARIO as varchar(20)), "
                              "extract(month from MES_SEGUNDA_PARCELA13SALARIO) from "
                              "RAIS_REGISTRO2_FUNC_NTOMADOR_P1('2026-01-01', '2026-12-31', :F)",
                        {{"F", pessoa}}),
              QStringList(QStringLiteral("%1|%2|%3|%4").arg(QString::fromLatin1(k.adiantamento), QString::fromLatin1(k.mesAdiantamento),
                                                            QString::fromLatin1(k.final), QString::fromLatin1(k.mesFinal))));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DecimoNoAno,
    testing::Values(
        // BRUNO at 2.200,00: 1.100,00 on 30/11, the whole on 18/12 less the first (Lei 4.749/65 art. 2)
        CasoDoAno{"bothInstalments", false, false, Quem::Bruno, "2200.00", "1100.00", "11", "1100.00", "12"},
        // ANA at 3.000,00 dismissed on 31/12 after both, her notice indemnified: the 13th of 12/12
        // with the notice's twelfth (250,00), the termination taking back both instalments
        CasoDoAno{"terminationAfterBoth", false, false, Quem::Ana, "3250.00", "1500.00", "11", "1750.00", "12"},
        // ANA's first instalment paid with her vacation on 27/11, her notice worked
        CasoDoAno{"vacationsInstalment", true, true, Quem::Ana, "3000.00", "1500.00", "11", "1500.00", "12"},
        // CARLA at 2.400,00 dismissed on 10/12 after the first, her notice of 30 days indemnified
        // projecting December (CLT art. 487 par. 1): 11/12 and the notice's twelfth, less the first
        CasoDoAno{"terminationBetween", false, false, Quem::Carla, "2400.00", "1200.00", "11", "1200.00", "12"}),
    [](const testing::TestParamInfo<CasoDoAno>& i) { return std::string(i.param.nome); });

}  // namespace
