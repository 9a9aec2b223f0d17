// Holidays: the kind rules, the duplicate test, the report and the copy of a year.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "companies/UnitFeriadosCad.h"
#include "companies/UnitFeriadosCon.h"
#include "companies/UnitFeriadosCop.h"
#include "controls/DBControls.h"
#include "support/FormTest.h"

namespace {

// Drives the holiday editor, its list and the copy dialog against a database, then checks the
// messages shown, the state of the controls and the rows left behind. Rows a test needs beforehand
// go in by SQL through feriado, while tipo, estado and cidade act as the user would and then call
// the form's handlers themselves. Shown messages pile up until mensagens().limpar(), so a test
// clears them before it counts the next ones. Row counts over the whole table rely on FP_FERIADOS
// being empty when a test starts.
class Feriados : public testsupport::FormTest {
protected:
    // Nothing in this fixture inserts states, so GE_UF must already hold the SIGLA asked for, here
    // SP and RJ. Looking the id up keeps the tests free of fixed ids.
    qint64 idUf(const char* sigla)
    {
        return valor(QStringLiteral("select ID from GE_UF where SIGLA = :S"), {{"S", QString::fromLatin1(sigla)}})
            .toLongLong();
    }
    // Same lookup for cities by CODIGO: 3550308 is the one the editor shows as SÃO PAULO - SP. The
    // row must exist in GE_CIDADES beforehand.
    qint64 idCidade(const char* codigo)
    {
        return valor(QStringLiteral("select ID from GE_CIDADES where CODIGO = :C"), {{"C", QString::fromLatin1(codigo)}})
            .toLongLong();
    }
    // Writes the row straight to the table, past the editor's kind rules, so the caller must keep
    // it consistent: a uf for kind 2, a cidade for kind 3, neither for kind 1. The date is read as
    // dd/MM/yyyy; other text gives an invalid QDate.
    void feriado(const char* data, int tipo, const char* descricao, const char* uf = nullptr,
                 const char* cidade = nullptr)
    {
        // A null uf or cidade becomes an empty QVariant to stand for SQL NULL, and the id lookup
        // runs only for a pointer that was given.
        executa(QStringLiteral("insert into FP_FERIADOS (DATA, TIPO, DESCRICAO, ID_UF, ID_MUNICIPIO) "
                               "values (:D, :T, :DS, :U, :M)"),
                {{"D", QDate::fromString(QString::fromLatin1(data), QStringLiteral("dd/MM/yyyy"))},
                 {"T", tipo},
                 {"DS", QString::fromLatin1(descricao)},
                 {"U", uf ? QVariant(idUf(uf)) : QVariant()},
                 {"M", cidade ? QVariant(idCidade(cidade)) : QVariant()}});
    }

    // EXPECT_NE rather than ASSERT_NE, because the ASSERT macros return without a value and so
    // cannot be used in a function that returns a pointer.
    TfrmFeriadosCad* novo()
    {
        auto* f = abre<TfrmFeriadosCad>(QStringLiteral("TfrmFeriadosCad"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Kinds count from 1 and combo rows from 0, so kind 3 selects index 2. setCurrentIndex does
    // not emit activated, which Qt keeps for a user's choice, so the signal is emitted by hand and
    // the change handler is called after it.
    static void tipo(TfrmFeriadosCad* f, int t)
    {
        f->cmbboxTipo->setCurrentIndex(t - 1);
        emit f->cmbboxTipo->activated(t - 1);
        f->cmbboxTipoChange();
    }
    // The argument of the exit handler stands for the control that takes the focus; the
    // description is an ordinary target, unlike a Cancel button.
    static void estado(TfrmFeriadosCad* f, const QString& sigla)
    {
        digita(f->cbeEstado, sigla);
        f->cbeEstadoExit(f->dbedtDescFeriado);
    }
    // Leaving the city is also where a repeated municipal holiday is noticed, so this call can add
    // a message by itself.
    static void cidade(TfrmFeriadosCad* f, const QString& codigo)
    {
        digita(f->cbeCodigoMunicipio, codigo);
        f->cbeCodigoMunicipioExit(f->dbedtDescFeriado);
    }
};

// Takes a single record through a refused save and then a good one, so the federal half starts
// with a state and a city really set.
TEST_F(Feriados, KindRulesFederalClearsBothIdsAndStateWithCityIsRefusedAlone)
{
    auto* f = novo();
    digita(f->dbedtData, QStringLiteral("21042024"));
    digita(f->dbedtDescFeriado, QStringLiteral("tiradentes"));
    tipo(f, 2);
    estado(f, QStringLiteral("SP"));
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("ID_UF")).asInt64(), idUf("SP"));
    // With the edit disabled a user could not enter a city here, which is why the leftover id is
    // written into the field directly.
    EXPECT_FALSE(f->cbeCodigoMunicipio->isEnabled());
    // A city left over on a state holiday: only that message, nothing saved.
    f->tab.fieldByName(QStringLiteral("ID_MUNICIPIO")).setValue(idCidade("3550308"));
    f->tab.fieldByName(QStringLiteral("DESCRICAO")).clear();  // an entry that would be collected
    EXPECT_FALSE(f->bbtnOkClick());
    // The description was emptied too, so a check that went on to gather missing fields would show
    // more than this text. One exact message proves the city rule stops the save first.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text,
              QStringLiteral("Feriado do tipo \"Estadual\" não deve ser informado município, verificar."));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FERIADOS")), 0);

    // Federal after a state and a city leaves both ids empty and saves.
    mensagens().limpar();
    // The description was cleared above and has to be typed again before the record can be saved.
    digita(f->dbedtDescFeriado, QStringLiteral("tiradentes"));
    // Choosing kind 1 must itself empty ID_UF and ID_MUNICIPIO; the test does not touch either
    // field after this.
    tipo(f, 1);
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("ID_UF")).isNull());
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("ID_MUNICIPIO")).isNull());
    EXPECT_FALSE(f->cbeEstado->isEnabled());
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The text was typed in lower case, so this also checks that it is stored as TIRADENTES.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FERIADOS where TIPO = 1 and ID_UF is null and "
                                   "ID_MUNICIPIO is null and DESCRICAO = 'TIRADENTES'")),
              1);
    EXPECT_TRUE(f->emInclusao());  // next holiday
    // Index -1 means no kind is chosen, so the next holiday does not inherit the federal one.
    EXPECT_EQ(f->cmbboxTipo->currentIndex(), -1);
}

// Builds up one record step by step: empty, then municipal without a city, then municipal with
// both a city and a state.
TEST_F(Feriados, MunicipalWithStateIsRefusedAndMissingFieldsAreListed)
{
    auto* f = novo();
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    // The three labels must all be in the single message counted above, not in one message each.
    for (const char* rotulo : {"Data.", "Descrição.", "Tipo."})
        EXPECT_TRUE(mensagens().mostradas().front().text.contains(QString::fromUtf8(rotulo))) << rotulo;
    mensagens().limpar();
    digita(f->dbedtData, QStringLiteral("25012024"));
    digita(f->dbedtDescFeriado, QStringLiteral("aniversario"));
    tipo(f, 3);
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    // Kind 3 makes the city required; date, description and kind are already filled in.
    EXPECT_TRUE(mensagens().mostradas().front().text.contains(QStringLiteral("Município.")));
    mensagens().limpar();
    cidade(f, QStringLiteral("3550308"));
    EXPECT_EQ(f->lblNomeMunicipio->text(), QStringLiteral("SÃO PAULO - SP"));
    // Mirror of the state rule: the state id is put in the field by hand beside a valid city.
    f->tab.fieldByName(QStringLiteral("ID_UF")).setValue(idUf("SP"));
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text,
              QStringLiteral("Feriado do tipo \"3-Municipal\" não deve ser informado estado, verificar."));
}

// The same duplicate rule is tested at two moments: when a control is left, and at OK for a change
// made after that.
TEST_F(Feriados, DuplicatesAreRefusedOnLeavingAndAgainAtOk)
{
    feriado("25/01/2024", 3, "ANIVERSARIO SP", nullptr, "3550308");
    feriado("01/05/2024", 1, "TRABALHO");
    // Same day, another city: accepted.
    auto* f = novo();
    digita(f->dbedtData, QStringLiteral("25012024"));
    digita(f->dbedtDescFeriado, QStringLiteral("outra cidade"));
    tipo(f, 3);
    cidade(f, QStringLiteral("3304557"));
    EXPECT_TRUE(semMensagens());
    // The save succeeds and leaves the form on a new record, so the next holiday is typed without
    // reopening it.
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));

    // Same city and day: refused on leaving the city.
    digita(f->dbedtData, QStringLiteral("25012024"));
    digita(f->dbedtDescFeriado, QStringLiteral("repetido"));
    tipo(f, 3);
    cidade(f, QStringLiteral("3550308"));
    // OK has not been clicked for this record; the message comes from the exit handler called in
    // cidade.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Feriado já existente, verificar !"));

    // The date changed last, after the checks on leaving: OK tests again.
    mensagens().limpar();
    // Drops the refused record and starts a fresh one, with no kind chosen, as the form stands
    // after a save.
    f->tab.cancel();
    f->tab.append();
    f->cmbboxTipo->setCurrentIndex(-1);
    digita(f->dbedtData, QStringLiteral("02052024"));
    digita(f->dbedtDescFeriado, QStringLiteral("trabalho"));
    tipo(f, 1);
    // 02/05/2024 has no holiday yet, so the check on leaving the kind passes in silence.
    f->cmbboxTipoExit(f->dbedtDescFeriado);
    EXPECT_TRUE(semMensagens());
    // No exit handler is called after this change to 01/05/2024, where TRABALHO already is, which
    // leaves the test at OK to catch it.
    digita(f->dbedtData, QStringLiteral("01052024"));
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Feriado já existente, verificar !"));
    // The one row is TRABALHO, inserted at the start.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FERIADOS where DATA = '2024-05-01'")), 1);
}

TEST_F(Feriados, AnEditedHolidayChangesOnlyItsDescription)
{
    feriado("25/01/2024", 3, "ANIVERSARIO", nullptr, "3550308");
    auto* lista = abre<TfrmFeriadosCon>(QStringLiteral("TfrmFeriadosCon"));
    ASSERT_EQ(lista->tab.recordCount(), 1);
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("municipioEstado")).asString(), QStringLiteral("SÃO PAULO - SP"));
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("TIPO_TEXTO")).asString(), QStringLiteral("3 - Municipal"));
    // The first lambda opens the editor and the second receives it as a widget. The checks sit in
    // the second because a modal call does not return until the dialog closes.
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmFeriadosCad*>(w);
                 ASSERT_NE(f, nullptr);
                 // Date, kind and city are locked when editing, which leaves the description open
                 // to change.
                 EXPECT_FALSE(f->dbedtData->isEnabled());
                 EXPECT_FALSE(f->cmbboxTipo->isEnabled());
                 EXPECT_FALSE(f->cbeCodigoMunicipio->isEnabled());
                 EXPECT_EQ(f->cbeCodigoMunicipio->fieldText(), QStringLiteral("3550308"));
                 digita(f->dbedtDescFeriado, QStringLiteral("aniversario da cidade"));
                 EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
             });
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO from FP_FERIADOS")).toString(), QStringLiteral("ANIVERSARIO DA CIDADE"));
}

TEST_F(Feriados, ReportListsOnlyTheChosenKindsStateAndPeriod)
{
    feriado("25/01/2024", 2, "ESTADUAL SP", "SP");
    feriado("09/07/2024", 2, "REVOLUCAO SP", "SP");
    feriado("20/11/2024", 2, "ESTADUAL RJ", "RJ");
    feriado("01/01/2024", 1, "ANO NOVO");
    feriado("20/01/2024", 3, "SAO SEBASTIAO", nullptr, "3304557");
    auto* lista = abre<TfrmFeriadosCon>(QStringLiteral("TfrmFeriadosCon"));
    lista->PageControl->setCurrentWidget(lista->shtRelatorio);

    QString texto = imprime(lista, QStringLiteral("todos"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTRO DE FERIADOS")));
    for (const char* d : {"ESTADUAL SP", "ESTADUAL RJ", "ANO NOVO", "SAO SEBASTIAO"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(d))) << d;
    // ANO NOVO was inserted after ESTADUAL SP, so a report in insertion order would fail here.
    EXPECT_LT(texto.indexOf(QStringLiteral("ANO NOVO")), texto.indexOf(QStringLiteral("ESTADUAL SP")));

    // The two unticked kinds drop ANO NOVO and SAO SEBASTIAO, and the state choice drops ESTADUAL
    // RJ, leaving the two SP rows. These filters stay set for the prints that follow.
    lista->chkFederal->setChecked(false);
    lista->chkMunicipal->setChecked(false);
    lista->cboxUF->setCurrentText(QStringLiteral("SP"));
    texto = imprime(lista, QStringLiteral("sp"));
    EXPECT_TRUE(texto.contains(QStringLiteral("ESTADUAL SP")));
    EXPECT_TRUE(texto.contains(QStringLiteral("REVOLUCAO SP")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ESTADUAL RJ")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANO NOVO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SAO SEBASTIAO")));

    // A start date alone lists that one day.
    lista->medtDataIni->setDate(QDate(2024, 7, 9));
    texto = imprime(lista, QStringLiteral("dia"));
    EXPECT_TRUE(texto.contains(QStringLiteral("REVOLUCAO SP")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ESTADUAL SP")));

    // Start after end; then a period without holidays.
    lista->medtDataFim->setDate(QDate(2024, 1, 1));
    // The start is still 09/07/2024, later than the new end of 01/01/2024, so the print stops with
    // a message and yields no text.
    EXPECT_TRUE(imprime(lista, QStringLiteral("invertido")).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Data final não pode ser menor do que a inicial !"));
    mensagens().limpar();
    // March 2024 is a valid period but none of the five holidays falls in it.
    lista->medtDataIni->setDate(QDate(2024, 3, 1));
    lista->medtDataFim->setDate(QDate(2024, 3, 31));
    EXPECT_TRUE(imprime(lista, QStringLiteral("vazio")).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Não há dados compatíveis com a opção informada!"));
    EXPECT_EQ(mensagens().mostradas().front().caption, QStringLiteral("Atenção"));
}

TEST_F(Feriados, CopyRefusesEqualYearsSaysNoDataAndCopiesOnlyTheChosenKinds)
{
    feriado("01/01/2023", 1, "ANO NOVO");
    feriado("25/01/2023", 2, "ESTADUAL SP", "SP");
    feriado("20/01/2023", 3, "SAO SEBASTIAO", nullptr, "3304557");
    auto* lista = abre<TfrmFeriadosCon>(QStringLiteral("TfrmFeriadosCon"));
    comModal([&] { lista->mnuCopiarFeriadoClick(); },
             [&](QWidget* w) {
                 auto* c = qobject_cast<TfrmFeriadosCop*>(w);
                 ASSERT_NE(c, nullptr);
                 EXPECT_FALSE(c->dtpAnoOrigem->isEnabled());
                 // The source year is filled in from the list, whose rows are all from 2023, and
                 // the user cannot change it.
                 EXPECT_EQ(c->dtpAnoOrigem->date().year(), 2023);
                 // The destination is a full date but only its year counts: 1 June 2023 is still
                 // refused as equal to 2023.
                 c->dtpAnoDestino->setDate(QDate(2023, 6, 1));
                 c->chkFederal->setChecked(true);
                 c->bbtnOkClick();
                 ASSERT_EQ(mensagens().mostradas().size(), 1u);
                 EXPECT_EQ(mensagens().mostradas().front().text,
                           QStringLiteral("Os anos Origem/Destino do período, não podem ser iguais, verificar !"));
                 mensagens().limpar();
                 c->dtpAnoDestino->setDate(QDate(2024, 1, 1));
                 c->chkFederal->setChecked(false);
                 c->bbtnOkClick();
                 EXPECT_EQ(mensagens().textos(),
                           QStringList{QStringLiteral("Informar um ou mais tipo(s) de feriado para ser copiado !")});
                 mensagens().limpar();
                 // Removes the federal row while the other kinds keep theirs, so ticking federal
                 // alone finds nothing to copy.
                 executa(QStringLiteral("delete from FP_FERIADOS where TIPO = 1"));
                 c->chkFederal->setChecked(true);
                 c->bbtnOkClick();
                 EXPECT_EQ(mensagens().textos(),
                           QStringList{QStringLiteral("Não há dados compatíveis com a opção informada !")});
                 // Finding no data must leave the dialog open and usable, since the same window is
                 // used for the next try.
                 EXPECT_TRUE(c->isVisible());
                 EXPECT_TRUE(c->bbtnOk->isEnabled());
                 mensagens().limpar();
                 // Federal stays ticked without rows, state adds one row and municipal stays
                 // unticked, so a single holiday can be copied.
                 c->chkEstadual->setChecked(true);
                 c->bbtnOkClick();
                 EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Processo efetuado com sucesso !!!")});
             });
    // 25/01/2023 must arrive as 25/01/2024 with its state id kept.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FERIADOS where DATA = '2024-01-25' and TIPO = 2 and "
                                   "ID_UF is not null")),
              1);
    // A total of one for 2024 shows that the municipal SAO SEBASTIAO was left behind.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FERIADOS where extract(year from DATA) = 2024")), 1);
}

}  // namespace
