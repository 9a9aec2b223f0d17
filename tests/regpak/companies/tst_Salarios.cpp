// The salary table of the job titles, driven as a user drives it: the edit form, the automatic
// adjustment (in fixed point, all or nothing) and the report by job title.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "companies/UnitSalariosCad.h"
#include "companies/UnitSalariosCon.h"
#include "companies/UnitSalariosReajuste.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "support/FormTest.h"

namespace {

class Salarios : public testsupport::FormTest {
protected:
    void cargo(const QString& codigo, const QString& nome)
    {
        executa(QStringLiteral("insert into FP_CARGOS (CODIGO, NOME, CBO) select :C, :N, ID from FP_CBO "
                               "where CODIGO = '252105'"),
                {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}});
    }
    void salario(const QString& codigo, const QString& data, const QString& valor)
    {
        executa(QStringLiteral("insert into FP_SALARIOS (ID_CARGO, DATA, VALOR) select ID, CAST(:D AS DATE), "
                               "CAST(:V AS NUMERIC(18,2)) from FP_CARGOS where CODIGO = :C"),
                {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), data}, {QStringLiteral("V"), valor}});
    }
    // "valor percentual" of the job title's salary at the date; "" when it has none there.
    QString em(const QString& codigo, const QString& data)
    {
        return valor(QStringLiteral("select VALOR || ' ' || PERCENTUAL from SALARIOS_VIEW where CODIGO = :C "
                                    "and DATA = CAST(:D AS DATE)"),
                     {{QStringLiteral("C"), codigo}, {QStringLiteral("D"), data}})
            .toString();
    }

    // The adjustment as the user runs it from the list: range, date, percentage, rounding, OK.
    void reajusta(const QString& ini, const QString& fim, const QString& data, const QString& percentual,
                  int arredondamento, const std::function<void(TfrmSalariosReajuste*)>& depois = {})
    {
        auto* lista = abre<TfrmSalariosCon>(QStringLiteral("TfrmSalariosCon"));
        ASSERT_NE(lista, nullptr);
        comModal([&] { lista->mnuReajusteClick(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmSalariosReajuste*>(w);
                     ASSERT_NE(d, nullptr);
                     d->edtCargoIni->setText(ini);
                     d->edtCargoFin->setText(fim);
                     d->dtedtDataReferencia->setFieldText(data);
                     d->edtPercentual->setText(percentual);
                     d->cboxArredondamento->setCurrentIndex(arredondamento - 1);
                     d->bbtnOkClick();
                     if (depois)
                         depois(d);
                     if (d->isVisible())
                         d->reject();
                 });
        lista->close();
    }
};

TEST_F(Salarios, AdjustmentReplacesTheRowAtTheDateThenAppendsAMonthLater)
{
    cargo(QStringLiteral("0001"), QStringLiteral("ANALISTA"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-06-01"), QStringLiteral("1050.00"));

    reajusta(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("01062024"), QStringLiteral("10"), 1);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Confirma o reajuste de 10,000000 % ?")});
    // 10 % on the salary before the date (1000.00), replacing the row at the date
    EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-06-01")), QStringLiteral("1100.00 10.00"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_SALARIOS")), 2);

    reajusta(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("01072024"), QStringLiteral("10"), 1);
    EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-07-01")), QStringLiteral("1210.00 10.00"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_SALARIOS")), 3);
}

TEST_F(Salarios, AdjustmentSkipsSmallAndMissingSalariesAndRoundsAsChosen)
{
    struct Caso {
        const char* nome;
        const char* antes;       // salary on 01.01.2024 ("" none)
        const char* naData;      // salary already on 01.06.2024 ("" none)
        const char* percentual;
        int arredondamento;
        const char* depois;      // at 01.06.2024 afterwards ("" none)
    };
    const std::vector<Caso> casos{
        {"below 10.00 is left alone", "9.99", "", "10", 1, ""},
        {"10.00 is adjusted", "10.00", "", "10", 1, "11.00 10.00"},
        {"nothing before the date: skipped, even with a row on it", "", "500.00", "10", 1, "500.00 0.00"},
        {"without rounding the rest is cut", "1000.05", "", "10", 1, "1100.05 10.00"},
        {"to cents", "1000.05", "", "10", 2, "1100.06 10.00"},
        {"to units", "1000.05", "", "10", 3, "1100.00 10.00"},
        {"six decimals of percentage", "1000.00", "", "10,123456", 2, "1101.23 10.12"},
        {"large salary in fixed point", "123456789012.34", "", "3", 2, "127160492682.71 3.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("delete from FP_SALARIOS"));
        executa(QStringLiteral("delete from FP_CARGOS"));
        cargo(QStringLiteral("0005"), QStringLiteral("CAIXA"));
        if (*c.antes)
            salario(QStringLiteral("0005"), QStringLiteral("2024-01-01"), QString::fromLatin1(c.antes));
        if (*c.naData)
            salario(QStringLiteral("0005"), QStringLiteral("2024-06-01"), QString::fromLatin1(c.naData));
        ReajustaSalarios(GlobalDataModule.IBGeral, QStringLiteral("0000"), QStringLiteral("9999"), QDate(2024, 6, 1),
                         PercentualReajuste(QString::fromLatin1(c.percentual)).value(), c.arredondamento);
        EXPECT_EQ(em(QStringLiteral("0005"), QStringLiteral("2024-06-01")), QString::fromLatin1(c.depois));
    }
}

// The percentage as the user types it: read in the Brazilian way, shown in the question, refused
// when it is not a number, leaves no salary (-100 % or less) or gives a salary beyond the largest
// one; a refusal keeps the dialog open and changes nothing.
TEST_F(Salarios, AdjustmentReadsThePercentageAsTypedAndRefusesWhatNoSalaryCanTake)
{
    struct Caso {
        const char* nome;
        const char* percentual;
        const char* mensagem;  // the one box shown
        const char* primeiro;  // job title 0001 (1.000,00) at 01.06.2024 afterwards ("" none)
    };
    const QString acima = QStringLiteral("O reajuste levaria o salário do cargo 0002 a 1.000.000.000.000,00, acima do "
                                         "maior salário aceito (999.999.999.999,99). Nenhum salário foi alterado.");
    const std::vector<Caso> casos{
        {"thousands point and decimal comma", "1.000,50", "Confirma o reajuste de 1.000,500000 % ?", "11005.00 1000.50"},
        {"sign and percent sign", "-2,5 %", "Confirma o reajuste de -2,500000 % ?", "975.00 -2.50"},
        {"six decimals after a sign, none cut; the row's two said", "-2,499999",
         "O percentual -2,499999 % será guardado como -2,50 %, pois o salário guarda o percentual com duas casas decimais.\n"
         "Confirma o reajuste de -2,499999 % ?", "975.00 -2.50"},
        {"a raise the row keeps rounded up, said", "0,005",
         "O percentual 0,005000 % será guardado como 0,01 %, pois o salário guarda o percentual com duas casas decimais.\n"
         "Confirma o reajuste de 0,005000 % ?", "1000.05 0.01"},
        {"a cut leaving almost no salary names it", "-99,994",
         "O percentual -99,994000 % será guardado como -99,99 %, pois o salário guarda o percentual com duas casas decimais.\n"
         "O salário do cargo 0001 passaria a 0,06.\nConfirma o reajuste de -99,994000 % ?", "0.06 -99.99"},
        {"a cut leaving ten reais is asked as any other", "-99", "Confirma o reajuste de -99,000000 % ?", "10.00 -99.00"},
        {"not a number", "abc", "Percentual inválido, favor verificar !", ""},
        {"a point is not the decimal separator", "10.5", "Percentual inválido, favor verificar !", ""},
        {"beyond what the stored percentage holds", "99999999", "Percentual inválido, favor verificar !", ""},
        {"minus one hundred leaves no salary", "-100", "O percentual deve ser maior que -100 %, favor verificar !", ""},
        {"below minus one hundred", "-150,5", "O percentual deve ser maior que -100 %, favor verificar !", ""},
        {"a raise the row's two decimals would keep as none", "0,001",
         "O percentual 0,001000 % seria guardado como 0,00 %, pois o salário guarda o percentual com duas casas decimais; "
         "favor verificar !", ""},
        {"a raise the row's two decimals would keep as leaving no salary", "-99,9999",
         "O percentual -99,999900 % seria guardado como -100,00 %, pois o salário guarda o percentual com duas casas "
         "decimais; favor verificar !", ""},
        {"a salary beyond the largest one", "100", nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("delete from FP_SALARIOS"));
        executa(QStringLiteral("delete from FP_CARGOS"));
        cargo(QStringLiteral("0001"), QStringLiteral("PRIMEIRO"));
        cargo(QStringLiteral("0002"), QStringLiteral("SEGUNDO"));
        salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
        salario(QStringLiteral("0002"), QStringLiteral("2024-01-01"), QStringLiteral("500000000000.00"));
        mensagens().limpar();
        bool aberto = false;
        // Without a message of its own, the case runs over both: the second one's salary goes beyond.
        reajusta(QStringLiteral("0001"), c.mensagem ? QStringLiteral("0001") : QStringLiteral("0002"), QStringLiteral("01062024"),
                 QString::fromUtf8(c.percentual), 1, [&](TfrmSalariosReajuste* d) { aberto = d->isVisible(); });
        const QStringList esperadas = c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)}
                                                 : QStringList{QStringLiteral("Confirma o reajuste de 100,000000 % ?"), acima};
        EXPECT_EQ(mensagens().textos(), esperadas);
        EXPECT_EQ(aberto, !*c.primeiro);
        EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-06-01")), QString::fromLatin1(c.primeiro));
        EXPECT_EQ(em(QStringLiteral("0002"), QStringLiteral("2024-06-01")), QString());
    }
}

// A cut names every job title it leaves below 10,00, a cut or a raise every one it leaves below the
// minimum wage in force (R$ 1.412,00 from 01/01/2024, Decreto 11.864/2023; R$ 1.621,00 from
// 01/01/2026), and a raise names the titles it skips for a salary below 10,00. -99,5 % to cents:
// 1.000,00 -> 5,00; 2.000,00 -> 10,00; 3.000,00 -> 15,00; then 10 %: 11,00 and 16,50; 5 % over
// 1.530,00 in 2026: 1.606,50.
TEST_F(Salarios, ACutNamesEveryTitleItLeavesBelowTenOrTheMinimumWageAndARaiseTheTitlesItSkips)
{
    executa(QStringLiteral("insert into FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, PROPORCIONAL, "
                           "EMITE_REFER) values ('0409', 'SALARIO MINIMO', '3', 'V', 'I', 1, 'N', 'N')"));
    executa(QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) "
                           "select 1900, ID from FP_EVENTOS where CODIGO = '0409'"));
    executa(QStringLiteral("insert into FP_VALORES (ID, DATA, ID_EVENTO) select gen_id(GEN_FP_VALORES_ID, 1), '2024-01-01', ID "
                           "from FP_EVENTOS where CODIGO = '0409'"));
    executa(QStringLiteral("insert into FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
                           "select gen_id(GEN_FP_VALORES_FAIXA_ID, 1), ID, '01', 0, 999999999.99, 0, 1412.00 from FP_VALORES"));
    const struct {
        const char *codigo, *valor;
    } cargos[] = {{"0001", "1000.00"}, {"0002", "2000.00"}, {"0003", "3000.00"}, {"0004", "5.00"}};
    for (const auto& c : cargos) {
        cargo(QString::fromLatin1(c.codigo), QStringLiteral("CARGO ") + QString::fromLatin1(c.codigo));
        salario(QString::fromLatin1(c.codigo), QStringLiteral("2024-01-01"), QString::fromLatin1(c.valor));
    }
    reajusta(QStringLiteral("0001"), QStringLiteral("0004"), QStringLiteral("01062024"), QStringLiteral("-99,5"), 2);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QString::fromUtf8("O salário do cargo 0001 passaria a 5,00.\n"
                                            "O salário do cargo 0002 passaria a 10,00, abaixo do salário mínimo de 1.412,00.\n"
                                            "O salário do cargo 0003 passaria a 15,00, abaixo do salário mínimo de 1.412,00.\n"
                                            "Cargos com salário abaixo de 10,00, que o reajuste não altera: 0004.\n"
                                            "Confirma o reajuste de -99,500000 % ?")});
    EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-06-01")), QStringLiteral("5.00 -99.50"));
    EXPECT_EQ(em(QStringLiteral("0004"), QStringLiteral("2024-06-01")), QString());
    mensagens().limpar();
    reajusta(QStringLiteral("0001"), QStringLiteral("0004"), QStringLiteral("01072024"), QStringLiteral("10"), 2);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QString::fromUtf8("O salário do cargo 0002 passaria a 11,00, abaixo do salário mínimo de 1.412,00.\n"
                                            "O salário do cargo 0003 passaria a 16,50, abaixo do salário mínimo de 1.412,00.\n"
                                            "Cargos com salário abaixo de 10,00, que o reajuste não altera: 0001, 0004.\n"
                                            "Confirma o reajuste de 10,000000 % ?")});
    EXPECT_EQ(em(QStringLiteral("0002"), QStringLiteral("2024-07-01")), QStringLiteral("11.00 10.00"));
    EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-07-01")), QString());

    executa(QStringLiteral("insert into FP_VALORES (ID, DATA, ID_EVENTO) select gen_id(GEN_FP_VALORES_ID, 1), '2026-01-01', ID "
                           "from FP_EVENTOS where CODIGO = '0409'"));
    executa(QStringLiteral("insert into FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
                           "select gen_id(GEN_FP_VALORES_FAIXA_ID, 1), ID, '01', 0, 999999999.99, 0, 1621.00 from FP_VALORES "
                           "where DATA = '2026-01-01'"));
    cargo(QStringLiteral("0005"), QStringLiteral("CARGO 0005"));
    salario(QStringLiteral("0005"), QStringLiteral("2025-01-01"), QStringLiteral("1530.00"));
    mensagens().limpar();
    reajusta(QStringLiteral("0005"), QStringLiteral("0005"), QStringLiteral("01012026"), QStringLiteral("5"), 2);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QString::fromUtf8("O salário do cargo 0005 passaria a 1.606,50, abaixo do salário mínimo de 1.621,00.\n"
                                            "Confirma o reajuste de 5,000000 % ?")});
    EXPECT_EQ(em(QStringLiteral("0005"), QStringLiteral("2026-01-01")), QStringLiteral("1606.50 5.00"));
}

TEST_F(Salarios, AFailedAdjustmentChangesNothingAndKeepsTheDialogOpen)
{
    cargo(QStringLiteral("0001"), QStringLiteral("PRIMEIRO"));
    cargo(QStringLiteral("0002"), QStringLiteral("SEGUNDO"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
    salario(QStringLiteral("0002"), QStringLiteral("2024-01-01"), QStringLiteral("2000.00"));
    // the second job title's new row is refused by the database
    executa(QStringLiteral("create exception E_TESTE 'recusado'"));
    executa(QStringLiteral("create trigger T_TESTE for FP_SALARIOS before insert as begin "
                           "if (new.VALOR > 2000) then exception E_TESTE; end"));

    bool aberto = false;
    reajusta(QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("01062024"), QStringLiteral("10"), 1,
             [&](TfrmSalariosReajuste* d) { aberto = d->isVisible(); });
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(mensagens().textos().contains(QStringLiteral("Falha no processo de atualização automática de salário !")));
    // the first job title, done before the failure, was rolled back with it
    EXPECT_EQ(em(QStringLiteral("0001"), QStringLiteral("2024-06-01")), QString());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_SALARIOS")), 2);
}

TEST_F(Salarios, ARangeUpsideDownOrABadDateChangesNothing)
{
    cargo(QStringLiteral("0001"), QStringLiteral("PRIMEIRO"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
    reajusta(QStringLiteral("0002"), QStringLiteral("0001"), QStringLiteral("01062024"), QStringLiteral("10"), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_SALARIOS")), 1);

    mensagens().limpar();
    reajusta(QStringLiteral("0001"), QStringLiteral("0001"), QStringLiteral("31022024"), QStringLiteral("10"), 1);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Formato de data inválido, favor verificar !")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_SALARIOS")), 1);
}

TEST_F(Salarios, EditFormRefusesADuplicateDateAZeroValueAndTurnsANegativeOneToZero)
{
    cargo(QStringLiteral("0003"), QStringLiteral("VENDEDOR"));
    salario(QStringLiteral("0003"), QStringLiteral("2024-01-01"), QStringLiteral("1500.00"));
    auto* f = abre<TfrmSalariosCad>(QStringLiteral("TfrmSalariosCad"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->emInclusao());
    digita(f->cbeCodigo, QStringLiteral("3"));
    f->cbeCodigoExit(f->dbdtData);
    EXPECT_EQ(f->cbeCodigo->fieldText(), QStringLiteral("0003"));
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("VENDEDOR"));

    digita(f->dbdtData, QStringLiteral("01012024"));
    f->dbdtDataExit(f->dbcedtValor);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Configuração de salário já existente, verificar !")});

    mensagens().limpar();
    digita(f->dbdtData, QStringLiteral("01022024"));
    f->dbdtDataExit(f->dbcedtValor);
    EXPECT_TRUE(semMensagens());
    digita(f->dbcedtValor, QStringLiteral("-5"));
    f->valorExit(f->dbcedtValor);
    EXPECT_EQ(f->dbcedtValor->value(), vcl::Currency());
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Valor do salário")));

    // A value beyond the largest salary (999.999.999.999,99) is refused the same way.
    mensagens().limpar();
    digita(f->dbcedtValor, QStringLiteral("99999999999999"));
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Valor do salário")));
    EXPECT_EQ(em(QStringLiteral("0003"), QStringLiteral("2024-02-01")), QString());

    mensagens().limpar();
    digita(f->dbcedtValor, QStringLiteral("1650,00"));
    f->valorExit(f->dbcedtValor);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(em(QStringLiteral("0003"), QStringLiteral("2024-02-01")), QStringLiteral("1650.00 0.00"));
    // the next salary starts empty
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->cbeCodigo->fieldText().isEmpty());

    // nothing typed: Cancel closes without a question
    mensagens().limpar();
    f->bbtnCancelaClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
}

// A salary with thousands is shown whole once the value is left, and mending its last cent stores
// the amount the clerk sees.
TEST_F(Salarios, ALargeSalaryIsShownWholeAndStoredAsShown)
{
    cargo(QStringLiteral("0003"), QStringLiteral("VENDEDOR"));
    auto* f = abre<TfrmSalariosCad>(QStringLiteral("TfrmSalariosCad"));
    ASSERT_NE(f, nullptr);
    f->cbeCodigo->setFocus();
    QTest::keyClicks(f->cbeCodigo, QStringLiteral("3"));
    tecla(f, Qt::Key_Tab);
    ASSERT_TRUE(f->dbdtData->hasFocus());
    QTest::keyClicks(f->dbdtData, QStringLiteral("01022024"));
    tecla(f, Qt::Key_Tab);
    ASSERT_TRUE(f->dbcedtValor->hasFocus());
    QTest::keyClicks(f->dbcedtValor, QStringLiteral("1234567890,12"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->dbcedtValor->text(), QStringLiteral("1.234.567.890,12"));

    tecla(f, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(f->dbcedtValor->hasFocus());
    tecla(f, Qt::Key_End);
    tecla(f, Qt::Key_Backspace);
    tecla(f, Qt::Key_3);
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(em(QStringLiteral("0003"), QStringLiteral("2024-02-01")), QStringLiteral("1234567890.13 0.00"));
}

TEST_F(Salarios, ReportGroupsByJobTitleAndTakesAnEndDateWithoutAStart)
{
    cargo(QStringLiteral("0001"), QStringLiteral("ANALISTA"));
    cargo(QStringLiteral("0002"), QStringLiteral("CAIXA"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-06-01"), QStringLiteral("1100.00"));
    salario(QStringLiteral("0002"), QStringLiteral("2024-03-01"), QStringLiteral("1234567.89"));
    auto* lista = abre<TfrmSalariosCon>(QStringLiteral("TfrmSalariosCon"));
    ASSERT_NE(lista, nullptr);
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);

    // a start without an end is refused
    lista->dtedtInicio->setFieldText(QStringLiteral("01012024"));
    lista->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Data final deve ser maior ou igual à inicial !")});

    // an end alone reaches back without limit
    mensagens().limpar();
    lista->dtedtInicio->setFieldText(QString());
    lista->dtedtFim->setFieldText(QStringLiteral("31032024"));
    const QString texto = imprime(lista, QStringLiteral("salarios"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE SALARIOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Pág. : 0001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ANALISTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.000,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234.567,89")));
    EXPECT_FALSE(texto.contains(QStringLiteral("1.100,00")));  // after the end date
    EXPECT_LT(texto.indexOf(QStringLiteral("ANALISTA")), texto.indexOf(QStringLiteral("CAIXA")));
}

TEST_F(Salarios, ListSearchesByPeriodAndByValue)
{
    cargo(QStringLiteral("0001"), QStringLiteral("ANALISTA"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-01-01"), QStringLiteral("1000.00"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-06-01"), QStringLiteral("1100.50"));
    salario(QStringLiteral("0001"), QStringLiteral("2024-09-01"), QStringLiteral("1200.00"));
    auto* lista = abre<TfrmSalariosCon>(QStringLiteral("TfrmSalariosCon"));
    ASSERT_NE(lista, nullptr);
    lista->mnuProcurarClick();
    ASSERT_TRUE(lista->rbtnCodigo->isChecked());

    QTest::mouseClick(lista->rbtnData, Qt::LeftButton);
    ASSERT_TRUE(lista->medtAte->isVisible());
    digita(lista->medtProc, QStringLiteral("01052024"));
    digita(lista->medtAte, QStringLiteral("31122024"));
    lista->medtAte->triggerExit(lista->rxdbgrdConsulta);
    EXPECT_EQ(lista->tab.recordCount(), 2);

    // both boxes emptied: every salary again
    lista->medtProc->setText(QString());
    lista->medtAte->setText(QString());
    lista->medtAte->triggerExit(lista->rxdbgrdConsulta);
    EXPECT_EQ(lista->tab.recordCount(), 3);

    QTest::mouseClick(lista->rbtnDesc, Qt::LeftButton);
    EXPECT_FALSE(lista->medtAte->isVisible());
    digita(lista->medtProc, QStringLiteral("1100,50"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("DATA")).asDate(), QDate(2024, 6, 1));
}

}  // namespace

namespace {
// A salary stored for the job title at the same date after the date was checked (by another user)
// is refused at OK in the date check's words alone, the engine's text behind "Detalhes"; the form
// keeps what was typed and nothing is written over the stored salary.
TEST_F(Salarios, ASalaryStoredAtTheDateMeanwhileIsRefusedInWords)
{
    cargo(QStringLiteral("0003"), QStringLiteral("VENDEDOR"));
    auto* f = abre<TfrmSalariosCad>(QStringLiteral("TfrmSalariosCad"));
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->cbeCodigo, QStringLiteral("3"));
    tecla(f, Qt::Key_Tab);
    QTest::keyClicks(f->focusWidget(), QStringLiteral("01012024"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->dbcedtValor);
    QTest::keyClicks(f->focusWidget(), QStringLiteral("1650,00"));
    salario(QStringLiteral("0003"), QStringLiteral("2024-01-01"), QStringLiteral("1500.00"));
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Configuração de salário já existente, verificar !"));
    EXPECT_TRUE(mensagens().mostradas().front().detalhes.startsWith(QStringLiteral("Exceção : EUniqueKeyViolation")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->cbeCodigo->fieldText(), QStringLiteral("0003"));
    EXPECT_EQ(f->dbcedtValor->value(), vcl::Currency::fromScaled(165000, 2));
    EXPECT_EQ(em(QStringLiteral("0003"), QStringLiteral("2024-01-01")), QStringLiteral("1500.00 0.00"));
}
}  // namespace
