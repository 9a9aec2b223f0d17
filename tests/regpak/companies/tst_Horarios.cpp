// Work schedules: the unbound time edits, the rest day and the list's texts.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "companies/UnitHorariosCad.h"
#include "companies/UnitHorariosCon.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

// Checks the schedule editor, whose times are typed into masked edits not bound to the record, and
// the list that turns stored values into texts. The tests type a time, call the exit handler or
// OK, and compare the edit, the messages and the saved row. Because the time edits and the rest
// day combo are separate from the record, they must be filled when a saved schedule is loaded and
// emptied after a save; both directions are tested.
class Horarios : public testsupport::FormTest {
protected:
    // Types the code and leaves it towards the description. A code that is already saved brings up
    // that schedule for editing instead of a new one.
    TfrmHorariosCad* novo(const QString& codigo)
    {
        auto* f = abre<TfrmHorariosCad>(QStringLiteral("TfrmHorariosCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, codigo, f->dbedtDescricao);
        return f;
    }
};

TEST_F(Horarios, TimeEditsAreCheckedWhenLeft)
{
    struct Caso {
        const char* digitado;
        const char* resultado;  // the edit's digits afterwards
        bool recusado;
    };
    // 2430 becomes 0030 because hour 24 is taken as midnight. 2500 fails on the hour and 1275 on
    // the minutes, and both stay in the edit as typed.
    const std::vector<Caso> casos = {
        {"2430", "0030", false},  // midnight typed as 24
        {"0800", "0800", false},
        {"2500", "2500", true},
        {"1275", "1275", true},
        {"", "", false},          // empty passes the exit
    };
    auto* f = novo(QStringLiteral("0001"));
    for (const auto& c : casos) {
        mensagens().limpar();
        // Empties the edit so that no digits of the previous case remain, which matters most for
        // the case that types nothing.
        f->mskedtEntrada->setFieldText(QString());
        digita(f->mskedtEntrada, QString::fromLatin1(c.digitado));
        f->mskedtHoraExit(f->mskedtEntrada, f->dbedtDescricao);
        QString digitos = f->mskedtEntrada->text();
        // The edit's text includes the mask: 00:30 is reduced to 0030, and an empty edit to an
        // empty string.
        digitos.remove(QLatin1Char(':')).remove(QLatin1Char(' '));
        EXPECT_EQ(digitos, QString::fromLatin1(c.resultado)) << c.digitado;
        if (c.recusado) {
            ASSERT_EQ(mensagens().mostradas().size(), 1u) << c.digitado;
            EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Hora Inválida! "));
            EXPECT_EQ(mensagens().mostradas().front().caption, QStringLiteral("Atenção"));
            // A refused time must keep the focus in its own edit.
            EXPECT_EQ(f->focusWidget(), f->mskedtEntrada) << c.digitado;
        } else {
            EXPECT_TRUE(mensagens().mostradas().empty()) << c.digitado;
        }
    }
    // Leaving towards Cancel checks nothing.
    mensagens().limpar();
    digita(f->mskedtEntrada, QStringLiteral("2500"));
    // 2500 was refused above when leaving towards the description, so the silence here is due to
    // the Cancel button as target.
    f->mskedtHoraExit(f->mskedtEntrada, f->bbtnCancela);
    EXPECT_TRUE(mensagens().mostradas().empty());
}

TEST_F(Horarios, OkReportsEmptyTimesAndTheRestDayThenSavesTheTimes)
{
    auto* f = novo(QStringLiteral("0002"));
    digita(f->dbedtDescricao, QStringLiteral("comercial"));
    // Filling in the entry alone shows that the message names just what is missing: the other
    // three times and the rest day.
    digita(f->mskedtEntrada, QStringLiteral("0800"));
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas().front().text;
    EXPECT_FALSE(texto.contains(QStringLiteral("Entrada.")));
    for (const char* rotulo : {"Intervalo inicial.", "Intervalo final.", "Saída.", "Descanso."})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(rotulo))) << rotulo;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_HORARIOS")), 0);

    mensagens().limpar();
    digita(f->mskedtIntervaloIni, QStringLiteral("1200"));
    digita(f->mskedtIntervaloFim, QStringLiteral("1300"));
    digita(f->mskedtSaida, QStringLiteral("0700"));  // before the entry: saved as typed
    f->cbboxDescanso->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is sent by hand as if the user had
    // picked the row.
    emit f->cbboxDescanso->activated(0);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The combo row counts from 0 and the stored day from 1, so row 0 is saved as 1.
    EXPECT_EQ(valor(QStringLiteral("select DIA_DESC from FP_HORARIOS where CODIGO = '0002'")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select ENTRADA from FP_HORARIOS where CODIGO = '0002'")).toTime(), QTime(8, 0));
    EXPECT_EQ(valor(QStringLiteral("select SAIDA from FP_HORARIOS where CODIGO = '0002'")).toTime(), QTime(7, 0));
    // Ready for the next schedule.
    EXPECT_TRUE(f->emInclusao());
    // A new record does not empty unbound edits by itself, so the form has to clear the times and
    // the rest day after saving.
    EXPECT_TRUE(TfrmHorariosCad::HoraVazia(f->mskedtEntrada->text()));
    EXPECT_EQ(f->cbboxDescanso->currentIndex(), -1);
    EXPECT_EQ(f->focusWidget(), f->dbedtCodigo);
}

TEST_F(Horarios, ExistingScheduleTypedIntoANewRecordFillsItsTimes)
{
    // The rest day X is not a valid choice, while the four times are, so the load can be checked
    // for both.
    executa(QStringLiteral("insert into FP_HORARIOS (CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, "
                           "SAIDA, DIA_DESC) values ('0010', 'NOTURNO', '22:00', '02:00', '03:00', '06:00', 'X')"));
    // The code is typed as 10 and must find 0010.
    auto* f = novo(QStringLiteral("10"));
    // The insert has turned into an edit of the saved row, and the code is locked along with it.
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(f->mskedtEntrada->text(), QStringLiteral("22:00"));
    EXPECT_EQ(f->mskedtSaida->text(), QStringLiteral("06:00"));
    // The invalid stored rest day must be chosen again.
    EXPECT_EQ(f->cbboxDescanso->currentIndex(), -1);
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas().front().text;
    EXPECT_TRUE(texto.contains(QStringLiteral("Descanso."))) << qPrintable(texto);
    // The times loaded from the row count as filled in, so the rest day is what OK still asks for.
    EXPECT_FALSE(texto.contains(QStringLiteral("Entrada."))) << qPrintable(texto);
}

TEST_F(Horarios, ListAndReportShowTheTextsOfTheGrid)
{
    executa(QStringLiteral("insert into FP_HORARIOS (CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, "
                           "SAIDA, DIA_DESC) values ('0001', 'COMERCIAL', '08:00', '12:00', '13:00', '17:00', '3')"));
    // An incomplete row: no interval times, and a rest day of 0, outside the valid days.
    executa(QStringLiteral("insert into FP_HORARIOS (CODIGO, DESCRICAO, ENTRADA, SAIDA, DIA_DESC) "
                           "values ('0002', 'ANTIGO', '07:00', '16:00', '0')"));
    auto* lista = abre<TfrmHorariosCon>(QStringLiteral("TfrmHorariosCon"));
    ASSERT_EQ(lista->tab.recordCount(), 2);
    lista->tab.first();
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("HORA_ENTRADA")).asString(), QStringLiteral("08:00"));
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("INTERVALO")).asString(), QStringLiteral("12:00 - 13:00"));
    // The stored digit 3 is shown with its weekday, Tuesday, counting from Sunday as 1.
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("DESCANSO")).asString(), QStringLiteral("3 - Terça-Feira"));
    lista->tab.next();
    // A stored day without a weekday gets a fixed text, so the row still appears in the list and
    // the report.
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("DESCANSO")).asString(), QStringLiteral("Vazio ou Inválido..."));

    const QString texto = imprime(lista, QStringLiteral("horarios"));
    EXPECT_TRUE(semMensagens());
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE HORÁRIOS")));
    EXPECT_TRUE(texto.contains(QStringLiteral("12:00 - 13:00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("3 - Terça-Feira")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Vazio ou Inválido...")));
    // Schedule 0001 must be printed before 0002, although ANTIGO comes first by description.
    EXPECT_LT(texto.indexOf(QStringLiteral("COMERCIAL")), texto.indexOf(QStringLiteral("ANTIGO")));

    // A range without schedules.
    faixa(lista, QStringLiteral("50"), QStringLiteral("60"));
    // The button's handler is called directly because nothing is to be printed: the codes 0001 and
    // 0002 both lie below the range 50 to 60.
    lista->bbtnOkRelClick();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Não há dados compatíveis com a opção informada !"));
}

}  // namespace
