// The system-event configuration: the tree, its two dialogs and the configuration report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "controls/DBControls.h"
#include "payconfig/UnitEventos.h"
#include "payconfig/UnitEventosCad.h"
#include "payconfig/UnitEventosConfigCadDlgAux.h"
#include "payconfig/UnitEventosConfigConDlgAux.h"
#include "payconfig/UnitRelConfigParamEventos.h"
#include "support/FormTest.h"

namespace {

// Tests how payroll events are tied to the system events of the configuration tree, with the rows
// of FP_EVENTOS_SISTEMA_CONFIG as the proof. A unique system event such as 50 opens the
// association dialog directly and holds one event; a grouping one such as 4600 opens a list, which
// opens that same dialog to add more. Each step picks a tree node through escolhe, works the modal
// dialog in a callback, and then checks the node's second column and the table. The remaining
// tests print the configuration report and register a missing event from within the association
// dialog.
QString u(const char* texto) { return QString::fromUtf8(texto); }

class EventosSistema : public testsupport::FormTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the inserts below already need the database.
        FormTest::SetUp();
        // Only the first pair spells out its type; the bare braces after it take theirs from it.
        for (const auto& [codigo, descricao] : {std::pair{"0001", "SALARIO"}, {"0002", "HORAS EXTRAS"}, {"0003", "COMISSOES"}})
            executa(u("insert into FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE) values (:C, :D, '1', 'V', 'I')"),
                    {{u("C"), u(codigo)}, {u("D"), u(descricao)}});
    }
    qint64 id(const char* codigo)
    {
        return valor(u("select ID from FP_EVENTOS where CODIGO = :C"), {{u("C"), u(codigo)}}).toLongLong();
    }
    // Counts stored rows, so it sees a change only after the dialogs have saved it.
    int associacoes(qint64 sistema)
    {
        return conta(u("select count(*) from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S"), {{u("S"), sistema}});
    }
    // Types the event's code into the association dialog and presses OK.
    static void associa(TfrmEventosConfigCadDlgAux* d, const char* codigo)
    {
        digita(d->cbEdtCodigo, u(codigo));
        // Leaving the field looks the code up, so it has to come before OK. Short codes are filled
        // up: "1" becomes 0001.
        d->cbEdtCodigoExit(d->bbtnOk);
        d->bbtnOkClick();
    }
    // Chooses the system event in the tree; drive runs on the dialog it opens.
    void escolhe(TfrmEventos* f, qint64 sistema, const std::function<void(QWidget*)>& drive)
    {
        QTreeWidgetItem* no = f->NoDoSistema(sistema);
        // Stops before a missing node reaches EscolheEvento, and prints the number of the system
        // event that was not found.
        ASSERT_NE(no, nullptr) << sistema;
        comModal([&] { f->EscolheEvento(no); }, drive);
    }
};

// A unique system event holds one event, and that event may not stand for a second unique one.
// 0001 is taken by 50, so 900 refuses it; giving 50 another event replaces the row and does not
// add one.
TEST_F(EventosSistema, AnEventStandsForOneUniqueSystemEventOnly)
{
    auto* f = abre<TfrmEventos>(u("TfrmEventos"));
    ASSERT_NE(f, nullptr);
    // With no event associated the column shows only the bar and blanks.
    EXPECT_EQ(f->NoDoSistema(50)->text(1), u("|  "));
    escolhe(f, 50, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblEventoSistema->text(), u("SALÁRIO MENSAL"));
        associa(d, "1");
    });
    EXPECT_EQ(f->NoDoSistema(50)->text(1), u("| 0001 - SALARIO"));
    EXPECT_EQ(valor(u("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 50")).toLongLong(), id("0001"));

    // The same event for another unique system event is refused, and nothing is written.
    escolhe(f, 900, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w);
        associa(d, "1");
        EXPECT_TRUE(d->isVisible());
        // Cancelling a dialog with a typed code may ask for confirmation, so the answer is set
        // before the call.
        mensagens().responder(mbYes);
        d->bbtnCancelaClick();
    });
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Evento já associado."));
    EXPECT_EQ(associacoes(900), 0);
    EXPECT_EQ(f->NoDoSistema(900)->text(1), u("|  "));

    // Changing the unique association replaces its event.
    escolhe(f, 50, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w);
        // Opened again, the dialog starts from the association already stored.
        EXPECT_EQ(d->cbEdtCodigo->fieldText(), u("0001"));
        associa(d, "2");
    });
    // Still one row, now with 0002 in place of 0001.
    EXPECT_EQ(associacoes(50), 1);
    EXPECT_EQ(valor(u("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 50")).toLongLong(), id("0002"));
}

TEST_F(EventosSistema, GroupingSystemEventsTakeAnEventOncePerGroup)
{
    // 0001 already stands for the unique system event 50, which must not keep it out of the groups
    // below.
    executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (50, :E)"), {{u("E"), id("0001")}});
    auto* f = abre<TfrmEventos>(u("TfrmEventos"));
    escolhe(f, 4600, [&](QWidget* w) {
        auto* lista = qobject_cast<TfrmEventosConfigConDlgAux*>(w);
        ASSERT_NE(lista, nullptr);
        // A second modal dialog opens on top of the list, so a second comModal runs inside the
        // callback of the first.
        comModal([&] { lista->bbtnAdicionarClick(); },
                 [&](QWidget* w2) {
                     auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w2);
                     ASSERT_NE(d, nullptr);
                     associa(d, "1");
                     // In a group, OK stores the event and leaves the dialog ready for the next
                     // code, so one opening can add several.
                     associa(d, "3");
                     // The same event twice in one list: refused, the dialog stays for another.
                     associa(d, "1");
                     EXPECT_TRUE(d->isVisible());
                     mensagens().responder(mbYes);
                     d->bbtnCancelaClick();
                 });
        // Three codes were entered but the repeated 0001 was refused, so the list holds 0001 and
        // 0003.
        EXPECT_EQ(lista->cds.recordCount(), 2);
        // The list has an OK of its own, pressed after the inner dialog has closed; the table is
        // checked only after that.
        lista->bbtnOkClick();
    });
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Esta configuração de evento já está cadastrada."));
    EXPECT_EQ(associacoes(4600), 2);
    EXPECT_EQ(f->NoDoSistema(4600)->text(1), u("| Configuração possui 2 evento(s) associados"));

    // The same event in another grouping system event is accepted.
    escolhe(f, 4650, [&](QWidget* w) {
        auto* lista = qobject_cast<TfrmEventosConfigConDlgAux*>(w);
        comModal([&] { lista->bbtnAdicionarClick(); },
                 [&](QWidget* w2) {
                     auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w2);
                     associa(d, "1");
                     d->bbtnCancelaClick();
                 });
        lista->bbtnOkClick();
    });
    EXPECT_EQ(associacoes(4650), 1);

    // Every row deleted: the count reads 0.
    escolhe(f, 4600, [&](QWidget* w) {
        auto* lista = qobject_cast<TfrmEventosConfigConDlgAux*>(w);
        ASSERT_EQ(lista->cds.recordCount(), 2);
        // Each deletion asks its own question, so an answer is set before each of the two calls.
        mensagens().responder(mbYes);
        lista->bbtnExcluirClick();
        mensagens().responder(mbYes);
        lista->bbtnExcluirClick();
        lista->bbtnOkClick();
    });
    EXPECT_EQ(associacoes(4600), 0);
    // An emptied group shows a count of 0, unlike a unique system event without an event, which
    // shows only the bar.
    EXPECT_EQ(f->NoDoSistema(4600)->text(1), u("| Configuração possui 0 evento(s) associados"));
}

// The family allowance's event, which stands for 1000, goes into the deductions the guide takes
// (2050) as well, as the maternity pay's goes into its own: no "Evento já associado".
TEST_F(EventosSistema, TheFamilyAllowanceGoesIntoItsDeductionsToo)
{
    executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1000, :E)"), {{u("E"), id("0001")}});
    auto* f = abre<TfrmEventos>(u("TfrmEventos"));
    ASSERT_NE(f, nullptr);
    escolhe(f, 2050, [&](QWidget* w) {
        auto* lista = qobject_cast<TfrmEventosConfigConDlgAux*>(w);
        ASSERT_NE(lista, nullptr) << "2050 opened no list of events";
        comModal([&] { lista->bbtnAdicionarClick(); },
                 [&](QWidget* w2) {
                     auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w2);
                     ASSERT_NE(d, nullptr);
                     associa(d, "1");
                     d->bbtnCancelaClick();
                 });
        lista->bbtnOkClick();
    });
    // Checks that no message appeared at all, so the event was accepted without a refusal or a
    // warning.
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join(u'|'));
    // The event must now be in both places: the old row for 1000 is kept and the one for 2050 is
    // added. The inner select fixes the order of the joined numbers.
    EXPECT_EQ(valor(u("select list(IDEVENTOSISTEMA, ' ') from (select IDEVENTOSISTEMA from FP_EVENTOS_SISTEMA_CONFIG "
                      "where IDEVENTO = :E order by 1)"),
                    {{u("E"), id("0001")}})
                  .toString(),
              u("1000 2050"));
}

// System event 50 has one event and 1400 has three, which covers both ways of printing. Only the
// first box is ticked, so text from other groups must be missing.
TEST_F(EventosSistema, ReportPrintsTheTickedGroupsWithTheirEvents)
{
    executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (50, :E)"), {{u("E"), id("0001")}});
    for (const char* c : {"0001", "0002", "0003"})
        executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (1400, :E)"), {{u("E"), id(c)}});
    auto* f = abre<TfrmRelConfigParamEventos>(u("TfrmRelConfigParamEventos"));
    ASSERT_NE(f, nullptr);
    f->caixas[0].caixa->setChecked(true);  // Salario
    const QString saida = testDatabase().folder() + u("/config.txt");
    SetReportOutputFile(saida);
    // Not fatal on purpose of order: the output setting is global, so the line after it has to run
    // and reset it even when the report fails.
    EXPECT_TRUE(f->bbtnOkClick());
    SetReportOutputFile(QString());
    QFile arquivo(saida);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.contains(u("Salario"))) << qPrintable(texto);
    // A single event is printed on the line of its system event.
    EXPECT_TRUE(texto.contains(u("SALÁRIO MENSAL : 0001 SALARIO"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("HORAS EXTRAS"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("0003  COMISSOES"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("INSS"))) << qPrintable(texto);
    // Afterwards every box is clear; TODOS ticks them all.
    EXPECT_FALSE(f->caixas[0].caixa->isChecked());
    f->chkTodos->setChecked(true);
    // The handler is called by hand after the box is set, and it passes the tick on to every other
    // box.
    f->chkTodosClick();
    for (const auto& c : f->caixas)
        EXPECT_TRUE(c.caixa->isChecked());
}

}  // namespace

namespace {

// Leaving the field with an unknown code offers to register it, and a Yes opens the full event
// form on top. Once that form saves, the new event must be filled into the association dialog and
// be ready to associate.
TEST_F(EventosSistema, AMissingEventIsRegisteredFromTheAssociationDialog)
{
    auto* f = abre<TfrmEventos>(u("TfrmEventos"));
    escolhe(f, 750, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmEventosConfigCadDlgAux*>(w);
        digita(d->cbEdtCodigo, u("75"));
        mensagens().responder(mbYes);  // "Evento não cadastrado, deseja cadastrar ?"
        // The question and the event form both run inside this exit call, so the form has to be
        // driven from the callback.
        comModal([&] { d->cbEdtCodigoExit(d->bbtnOk); },
                 [&](QWidget* w2) {
                     auto* cad = qobject_cast<TfrmEventosCad*>(w2);
                     ASSERT_NE(cad, nullptr);
                     // The typed 75 is handed over to the form already filled to four digits.
                     EXPECT_EQ(cad->dbedtCodigo->fieldText(), u("0075"));
                     digita(cad->dbedtDescricao, u("FGTS"));
                     for (auto* combo : {cad->cboxClasse, cad->cboxTipo, cad->cboxTpIndice}) {
                         // Index 2 of the class combo is class '3', the value the query at the end
                         // looks for; the other two combos take their first entry.
                         combo->setCurrentIndex(combo == cad->cboxClasse ? 2 : 0);
                         emit combo->activated(combo->currentIndex());
                     }
                     EXPECT_TRUE(cad->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
                 });
        // The description comes from the event just saved, which shows that the dialog read it
        // again after the form closed.
        EXPECT_EQ(d->edtDescricao->text(), u("FGTS"));
        d->bbtnOkClick();
    });
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS where CODIGO = '0075' and CLASSE = '3'")), 1);
    EXPECT_EQ(valor(u("select e.CODIGO from FP_EVENTOS_SISTEMA_CONFIG c join FP_EVENTOS e on e.ID = c.IDEVENTO "
                      "where c.IDEVENTOSISTEMA = 750")).toString(),
              u("0075"));
}

}  // namespace
