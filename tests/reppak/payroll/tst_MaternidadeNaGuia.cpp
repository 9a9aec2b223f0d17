// The maternity pay and the family allowance the company pays and deducts from its contributions
// (Lei 8.213/91 arts. 68 par. 1 and 72 par. 1), by the plan's events as they ship, calculated by the engine and stored: the register's INSS
// summary and the month's GPS deduct what SEFIP declares, from one list of the deductions.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QRegularExpression>

#include "calculo/UnitArredondamento.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"
#include "report/ReportFormat.h"

using namespace testsupport;

namespace {

class MaternidadeNaGuia : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        setembro = maternidadeCalculada(db());
        ASSERT_EQ(setembro.erros, QStringList());
    }
    static vcl::Currency figura(const QString& texto, const char* rotulo)
    {
        const QRegularExpression re(QString::fromUtf8(rotulo) + QStringLiteral(R"(\s*:\s+([\d.]+,\d\d))"));
        return vcl::CurrencyEdit::parseBrazilian(re.match(texto).captured(1)).value_or(vcl::Currency::fromInt(-1));
    }
    static QString reais(vcl::Currency c) { return vcl::formatFloat(QStringLiteral("#,##0.00"), c); }
    vcl::Currency soma(const char* sql)
    {
        return vcl::Currency::parse(valorSql(db(), QString::fromLatin1(sql)).toString()).value_or(vcl::Currency::fromInt(-1));
    }

    MaternidadeCalculada setembro;
};

TEST_F(MaternidadeNaGuia, theGpsAndTheRegisterDeductWhatSefipDeclares)
{
    // what the company paid for social security by the plan's events, and SEFIP's field of each
    // (Lei 8.213/91 arts. 68 par. 1 and 72 par. 1): ANA's maternity pay, the whole month, and
    // CARLA's family allowance, one quota
    struct Deducao {
        const char* codigo;
        int sistema;
        const char* valor;
    };
    const Deducao deducoes[] = {{"0018", 6950, "5400.00"}, {"0020", 2050, "67.54"}};
    vcl::Currency deduzido;
    for (const Deducao& d : deducoes) {
        SCOPED_TRACE(d.codigo);
        EXPECT_EQ(valoresSql(db(), "select cast(sum(E.VALOR) as varchar(20)) from FP_MOVIMENTO_EVENTOS E join FP_EVENTOS V "
                                   "on V.ID = E.ID_EVENTO where V.CODIGO = :C",
                             {{"C", QString::fromLatin1(d.codigo)}}),
                  QStringList(QString::fromLatin1(d.valor)));
        EXPECT_EQ(valoresSql(db(), "select cast(VALOR as varchar(20)) from BUSCA_EVENTOS_SALFAMILIA_MATER(:S, '2026-09-01', "
                                   "'2026-09-30', 1090, '115')",
                             {{"S", d.sistema}}),
                  QStringList(QString::fromLatin1(d.valor)));
        deduzido += *vcl::Currency::parse(QString::fromLatin1(d.valor));
    }

    auto* registro = abreComEmpresa0001<TfrmRelatorioFolha>(QStringLiteral("TfrmRelatorioFolha"));
    ASSERT_NE(registro, nullptr);
    registro->dtMesRef->setDate(QDate(2026, 9, 15));
    const QString texto = imprime(registro);
    EXPECT_TRUE(semMensagens());
    registro->close();
    EXPECT_EQ(figura(texto, "Deducao\\s+INSS"), deduzido) << texto.toStdString();

    auto* f = abreNaEmpresa<TfrmGuiaGPSFolha>("TfrmGuiaGPSFolha", QDate(2026, 9, 15));
    ASSERT_NE(f, nullptr);
    escolhe(f->cbSeparaCCusto, QString::fromUtf8("1 -  Não separar"));
    escolhe(f->ComboBoxVencGuia, QString::fromUtf8("1 -  SIM"));
    imprime(f);
    EXPECT_TRUE(semMensagens());
    f->close();
    // the insured's INSS withheld, the employer's 20 % and the RAT of 3 % on the competence's
    // remuneration, less the maternity pay and the family allowance
    const vcl::Currency segurados = soma("select cast(sum(E.VALOR) as varchar(20)) from FP_MOVIMENTO_EVENTOS E "
                                         "join FP_EVENTOS_SISTEMA_CONFIG C on C.IDEVENTO = E.ID_EVENTO and C.IDEVENTOSISTEMA = 900");
    const vcl::Currency base = soma("select cast(sum(E.VALOR_BASE) as varchar(20)) from FP_MOVIMENTO_EVENTOS E "
                                    "join FP_EVENTOS_SISTEMA_CONFIG C on C.IDEVENTO = E.ID_EVENTO and C.IDEVENTOSISTEMA = 900");
    const vcl::Currency devido = segurados + (TValorExato(base) * 23 / 100).Arredonda(2) - deduzido;
    EXPECT_EQ(campo("VALOR DO INSS"), QStringList({reais(devido), reais(devido)}));
    EXPECT_EQ(reais(devido), reais(figura(texto, "Total\\s+a\\s+Recolher") - figura(texto, "Outras\\s+Entidades")));
}

}  // namespace
