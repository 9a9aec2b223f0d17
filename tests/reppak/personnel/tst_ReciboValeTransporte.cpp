// The transport-voucher receipt, opened by its registered name over the registry of
// support/ExperienciaExemplo.h with voucher lines of 2 x 3,50 and 2 x 4,00 a day: one person's
// figures in the form, the deduction that never exceeds the vouchers' cost, who is printed in a
// month, the copies, and the selection's order given back.
#include "support/Cadastros.h"
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "Mensagens.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "personnel/UnitRelatorioReciboValeTransporte.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }
// The amount is written with a decimal point, as in "2200.00". The result of parse is dereferenced
// unchecked, so the text must be a valid number.
vcl::Currency reais(const char* t) { return *vcl::Currency::parse(QString::fromLatin1(t)); }

// Every person gets the same two voucher lines, 2 x 3,50 + 2 x 4,00 = 15,00 a day, so 22 days cost
// 330,00. The tests vary the salary and the percentage against that fixed cost.
class ReciboValeTransporte : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
        executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO) VALUES (801, '0801', 'ONIBUS MUNICIPAL')");
        executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO) VALUES (802, '0802', 'METRO')");
        executa("INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (801, '2006-01-01', 3.50)");
        executa("INSERT INTO FP_VT_PRECOS (ID_PERIMETRO, DATA, VALOR) VALUES (802, '2006-01-01', 4.00)");
        for (const auto& [nome, id] : ids.pessoas) {
            for (int perimetro : {801, 802})
                executa("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, QUANTIDADE_DIARIA)"
                        " VALUES (:F, :P, '2006-01-01', 2)",
                        {{"F", id}, {"P", perimetro}});
            // Everybody starts at 6 %; Bruno's 40 % is set after this loop, which would otherwise
            // overwrite it.
            executa("UPDATE FP_FUNCIONARIO_SADE SET VALE_TRANSPORTE = 6 WHERE ID = :F", {{"F", id}});
        }
        // Ana paid 10,00 an hour, 44 hours a week, 5 weeks; Bruno gives 40 % of his 1.000,00
        executa("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 10, ID_TIPO_SALARIO = :T WHERE ID_FUNC_SADE = :F",
                {{"T", idHelp(db(), 5, QStringLiteral("5"))}, {"F", pessoa("ANA SOUZA")}});
        // The hourly pay becomes a monthly base of 10,00 x 44 x 5 = 2.200,00, the salary the form
        // shows for Ana.
        executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F",
                {{"F", pessoa("ANA SOUZA")}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET VALE_TRANSPORTE = 40 WHERE ID = :F", {{"F", pessoa("BRUNO COSTA")}});
    }
    // at() throws on a name the registry lacks, so a misspelt one stops the test and does not end
    // in an UPDATE that touches no row.
    qint64 pessoa(const char* nome) const { return ids.pessoas.at(QString::fromLatin1(nome)); }

    // Chooses the persons after the company and date are set; an empty list chooses nobody. A form
    // that did not open comes back as null, which the callers check with ASSERT_NE.
    TfrmReciboValeTransporte* abreRecibo(QDate data, const QStringList& codigos)
    {
        auto* f = abreNaEmpresa<TfrmReciboValeTransporte>("TfrmReciboValeTransporte", data);
        if (f && !codigos.isEmpty())
            pessoas(f, codigos);
        return f;
    }
    // The five amounts in a fixed order: base salary, percentage, the share it gives, the
    // deduction and what the company pays.
    static QString valores(TfrmReciboValeTransporte* f)
    {
        QStringList v;
        for (vcl::CurrencyEdit* e : {f->CurrencyEditSalBase, f->CurrencyEditVTransp, f->CurrencyEditPorcentSalBase, f->CurrencyEditVrDesc,
                                     f->CurrencyEditEmpresa})
            v << e->value().toBrazilian();
        return v.join(u' ');
    }

    experiencia::Ids ids;
};

TEST_F(ReciboValeTransporte, TheShareIsRoundedOnceHalfToEvenAndTheDeductionNeverExceedsTheCost)
{
    using R = TfrmReciboValeTransporte;
    EXPECT_EQ(R::Parte(reais("2200.00"), reais("6")), reais("132.00"));
    // 1.234,25 x 10 % = 123,425: to the even cent; 1.234,35 x 10 % = 123,435: up to the even cent
    EXPECT_EQ(R::Parte(reais("1234.25"), reais("10")), reais("123.42"));
    // Both halves are needed to pin the rule: rounding half up would give 123,43 for the first,
    // and cutting off would give 123,43 for the second.
    EXPECT_EQ(R::Parte(reais("1234.35"), reais("10")), reais("123.44"));
    // A share below, above and equal to the cost. The deduction is the smaller of the two and the
    // company pays the rest: 330 - 132 = 198, while 400 is cut to 330 and leaves 0.
    const struct {
        const char* parte;
        const char* custo;
        const char* desconto;
        const char* empresa;
    } casos[] = {{"132.00", "330.00", "132.00", "198.00"}, {"400.00", "330.00", "330.00", "0.00"}, {"330.00", "330.00", "330.00", "0.00"}};
    for (const auto& c : casos) {
        // The share is all that is set beforehand; Divide fills in the deduction and the company's
        // part from it and the cost.
        R::Valores v;
        v.parte = reais(c.parte);
        R::Divide(v, reais(c.custo));
        EXPECT_EQ(v.desconto, reais(c.desconto)) << c.parte;
        EXPECT_EQ(v.empresa, reais(c.empresa)) << c.parte;
    }
}

TEST_F(ReciboValeTransporte, OnePersonsFiguresShowInTheFormAndTheDeductionTypedIsPrinted)
{
    auto* f = abreRecibo(QDate(2006, 10, 15), {QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    // With one person chosen the deduction can be typed; with several the field is disabled, as a
    // later test checks.
    EXPECT_TRUE(f->CurrencyEditVrDesc->isEnabled());
    EXPECT_EQ(f->edtQtdVias->fieldText(), QStringLiteral("1"));
    digita(f->EditDias, QStringLiteral("22"));
    tecla(f, Qt::Key_Tab);
    // 6 % of 2.200,00 is 132,00, below the cost of 330,00, so all of it is deducted and 198,00 is
    // left to the company.
    EXPECT_EQ(valores(f), QStringLiteral("2.200,00 6,00 132,00 132,00 198,00"));
    // The typed amount replaces the deduction in the print and nothing else: the share stays at
    // 132,00 and the company's part at 198,00.
    digita(f->CurrencyEditVrDesc, QStringLiteral("100,00"));
    tecla(f, Qt::Key_Tab);
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(u("Salário base 2.200,00"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("Parte do salário base 132,00"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("Valor descontado 100,00"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("Custeio da empresa 198,00"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("para 22 dias de trabalho"))) << qPrintable(texto);

    // a share above the vouchers' cost: the employee pays the cost, the company nothing
    f->close();
    auto* g = abreRecibo(QDate(2006, 10, 15), {QStringLiteral("00002")});
    ASSERT_NE(g, nullptr);
    digita(g->EditDias, QStringLiteral("22"));
    tecla(g, Qt::Key_Tab);
    // 40 % of 1.000,00 is 400,00; the share is shown in full, but the deduction stops at the cost
    // of 330,00.
    EXPECT_EQ(valores(g), QStringLiteral("1.000,00 40,00 400,00 330,00 0,00"));
    g->grab().save(pasta.filePath(QStringLiteral("TfrmReciboValeTransporte.png")));
    EXPECT_LE(g->sizeHint().width(), 1024);
    EXPECT_LE(g->sizeHint().height(), 768);
}

// The receipt is of a month, typed as on the calculation screens in one stop of the Tab chain:
// the month, "/" on to its year, and one Tab to the next field.
TEST_F(ReciboValeTransporte, TheMonthIsTypedInOneTabStop)
{
    auto* f = abreRecibo(QDate(2006, 9, 15), {QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dtRef->text(), QStringLiteral("setembro/2006"));
    for (const char* mes : {"10/2006", "out/2006", "outubro/2006"}) {
        SCOPED_TRACE(mes);
        // Put back to September before each spelling, so that October can come only from what is
        // typed in this round.
        f->dtRef->setDate(QDate(2006, 9, 1));
        entraComTab(f->dtRef);
        teclaTexto(f->dtRef, QString::fromLatin1(mes));
        tecla(f, Qt::Key_Tab);
        // One Tab must leave the field altogether, not move from the month to its year.
        EXPECT_NE(QApplication::focusWidget(), f->dtRef);
        EXPECT_EQ(f->dtRef->text(), QStringLiteral("outubro/2006"));
    }
    digita(f->EditDias, QStringLiteral("22"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(valores(f), QStringLiteral("2.200,00 6,00 132,00 132,00 198,00"));
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    // The receipt carries the first day of the month typed.
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: 01/10/2006"))) << qPrintable(texto);
    testsupport::GuardaImagem(f, QStringLiteral("folha-recibo-vt-mes.png"));
}

TEST_F(ReciboValeTransporte, TheMonthsDismissedPrintOnlyWhenAskedInCopiesAndTheSelectionsOrderComesBack)
{
    // Against October: Carla leaves within the month and prints when the dismissed are asked for,
    // Daniel left before it and prints in neither case, and Gloria, admitted on 25 September,
    // prints in both.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-10-10' WHERE ID = :F", {{"F", pessoa("CARLA DIAS")}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-09-20' WHERE ID = :F", {{"F", pessoa("DANIEL MOURA")}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2006-09-25' WHERE ID = :F", {{"F", pessoa("GLORIA NUNES")}});
    // chosen in September, printed for October
    auto* f = abreRecibo(QDate(2006, 9, 15), {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"),
                                              QStringLiteral("00004"), QStringLiteral("00007")});
    ASSERT_NE(f, nullptr);
    // Reads the codes from the form's own selection, in the order in which it stands at the moment
    // of the call.
    const auto ordem = [&] {
        QStringList c;
        for (const QVariantMap& l : f->FuncionariosClientDataSet)
            c << l.value(QStringLiteral("COD_FUNCIONARIO")).toString();
        return c.join(u' ');
    };
    EXPECT_FALSE(f->CurrencyEditVrDesc->isEnabled());
    // Moving the month keeps the selection made in September: Daniel, who no longer prints, is
    // still among the five codes checked after each print.
    f->dtRef->setDate(QDate(2006, 10, 15));
    digita(f->EditDias, QStringLiteral("22"));
    const struct {
        bool demitidos;
        QStringList nomes;
    } casos[] = {
        {false, {QStringLiteral("ANA SOUZA"), QStringLiteral("BRUNO COSTA"), QStringLiteral("GLORIA NUNES")}},
        {true, {QStringLiteral("ANA SOUZA"), QStringLiteral("BRUNO COSTA"), QStringLiteral("CARLA DIAS"), QStringLiteral("GLORIA NUNES")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.demitidos);
        // alterna flips the box, so it is called only when the state differs from the one wanted.
        if (f->checkImprimeDemitido->isChecked() != c.demitidos)
            alterna(f->checkImprimeDemitido);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        // Each name is checked both ways, present when expected and absent when not.
        for (const char* nome : {"ANA SOUZA", "BRUNO COSTA", "CARLA DIAS", "DANIEL MOURA", "GLORIA NUNES"})
            EXPECT_EQ(texto.contains(QStringLiteral("EMPREGADO: ")) && texto.contains(QString::fromLatin1(nome)),
                      c.nomes.contains(QString::fromLatin1(nome)))
                << nome << qPrintable(texto);
        // the base's order: company, cost centre (none first: Carla, Daniel), person
        EXPECT_EQ(ordem(), QStringLiteral("00003 00004 00001 00007 00002"));
    }
    // admitted after the month: never
    f->dtRef->setDate(QDate(2006, 8, 15));
    EXPECT_FALSE(imprime(f).contains(QStringLiteral("GLORIA NUNES")));

    // three copies of two persons, each one's together, by name
    f->close();
    // Bruno is chosen before Ana, so the order by name cannot come from the order of choice.
    f = abreRecibo(QDate(2006, 10, 15), {QStringLiteral("00002"), QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    digita(f->EditDias, QStringLiteral("22"));
    // The field opens at 1 and the digit takes its place, giving 3 copies and not 13.
    QTest::keyClick(f->edtQtdVias, '3');
    const QString copias = imprime(f);
    EXPECT_TRUE(semMensagens());
    QStringList empregados;
    // One line per receipt holds the label; after the blanks are squeezed, section(u' ', 3) drops
    // the first three words and keeps the name.
    for (const QString& l : copias.split(u'\n'))
        if (l.contains(QStringLiteral("EMPREGADO: ")))
            empregados << l.simplified().section(u' ', 3);
    EXPECT_EQ(empregados, (QStringList{QStringLiteral("ANA SOUZA"), QStringLiteral("ANA SOUZA"), QStringLiteral("ANA SOUZA"),
                                       QStringLiteral("BRUNO COSTA"), QStringLiteral("BRUNO COSTA"), QStringLiteral("BRUNO COSTA")}));
    QFile::copy(pdf(), pasta.filePath(QStringLiteral("recibo.pdf")));
}

TEST_F(ReciboValeTransporte, WithoutAPercentageTheReceiptSaysSo)
{
    // Without a WHERE this clears everybody, both the 6 % of the set-up and Bruno's 40 %.
    executa("UPDATE FP_FUNCIONARIO_SADE SET VALE_TRANSPORTE = 0");
    auto* f = abreRecibo(QDate(2006, 10, 15), {QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    // the days first
    EXPECT_TRUE(imprime(f).isEmpty());
    // The percentage is missing as well, but the days are asked for before it is looked at.
    EXPECT_TRUE(ultimaMensagem().contains(u("Nº de Dias."))) << qPrintable(ultimaMensagem());
    digita(f->EditDias, QStringLiteral("22"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(ultimaMensagem(), u("Funcionário/SADE selecionado não tem percentual de desconto no cadastro !"));
    // Two persons without a percentage turn the same refusal into its plural wording.
    pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002")});
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(ultimaMensagem(), u("Funcionário/SADE selecionados não têm percentual de desconto no cadastro !"));
}

}  // namespace
