// Event groups: events moved between the available list and the group, the group saved with one
// item per event under its drawn id, continuous entry, and the list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "EventosTeste.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "forms/UnitEscolhaEventos.h"
#include "payconfig/UnitGruposEventosCad.h"
#include "payconfig/UnitGruposEventosCon.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

// Each test starts with the same four events, 0001 to 0004, so the counts and code lists expected
// below follow from that set; adding an event to it shifts them.
class GruposEventos : public testsupport::EventosTeste {
protected:
    void SetUp() override
    {
        EventosTeste::SetUp();
        for (const char* c : {"0001", "0002", "0003", "0004"})
            insereEvento(c, "1", "EVENTO");
    }
    // Opens the form when f is null and otherwise goes on typing in the form given. An empty
    // description leaves that field untouched, so a stored code can be typed without overwriting
    // its description.
    TfrmGruposEventosCad* novoGrupo(TfrmGruposEventosCad* f, const char* codigo, const char* descricao)
    {
        if (!f)
            f = abre<TfrmGruposEventosCad>(u("TfrmGruposEventosCad"));
        // A fatal assertion needs a function returning void, hence EXPECT in a helper that returns
        // the form.
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        if (*descricao)
            digita(f->dbedtDescricao, u(descricao));
        return f;
    }
    // Reads by row index instead of stepping through the set, and returns the codes in row order,
    // so the comparisons below check order as well as content.
    static QStringList codigos(vcl::RecordSet& rs, const char* campo)
    {
        QStringList c;
        for (int i = 0; i < rs.recordCount(); ++i)
            c << rs.valueAt(i, rs.fieldIndex(u(campo))).toString();
        return c;
    }
};

TEST_F(GruposEventos, MovingAllEventsIntoANewGroupWritesOneItemPerEventUnderItsNewId)
{
    auto* f = novoGrupo(nullptr, "1", "CESTA");
    // The typed 1 is padded to five digits.
    EXPECT_EQ(f->dbedtCodigo->text(), u("00001"));
    EXPECT_TRUE(f->NovoGrupo());
    EXPECT_EQ(f->escolha->lblDisponiveis->text(), u("Nº de eventos disponíveis: 4"));
    f->escolha->btnIncluirTodos->click();
    EXPECT_EQ(f->cdsDisponiveis.recordCount(), 0);
    EXPECT_EQ(codigos(*f->cdsItens, "CODIGO_EVENTO"), (QStringList{u("0001"), u("0002"), u("0003"), u("0004")}));
    // The label has to follow the move: 4 available and 0 selected become 0 and 4.
    EXPECT_EQ(f->escolha->lblSelecionados->text(), u("Nº de eventos selecionados: 4"));
    // One back, by its row.
    ASSERT_TRUE(f->cdsItens->locate(u("CODIGO_EVENTO"), u("0003")));
    // The button acts on the current row of cdsItens, which is why the row is located first.
    f->escolha->btnExcluir->click();
    EXPECT_EQ(codigos(f->cdsDisponiveis, "CODIGO"), QStringList{u("0003")});

    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The id is known only after the save, so it is read back by code; a null result would convert
    // to 0 and fail the next check.
    const qint64 id = valor(u("select ID from FP_EVENTOS_GRUPOS where CODIGO = '00001'")).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS_ITENS where ID = :G"), {{u("G"), id}}), 3);
    // Three under the new id and three in the whole table together prove that no item was stored
    // under another id.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS_ITENS")), 3);

    // The form goes on with a new group with every event available; typing the stored code edits it,
    // and its available list never shows its members.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->NovoGrupo());
    // All four are offered again although three are stored in group 00001: belonging to one group
    // does not remove an event from the choice for another.
    EXPECT_EQ(f->cdsDisponiveis.recordCount(), 4);
    novoGrupo(f, "1", "");
    EXPECT_FALSE(f->NovoGrupo());
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    EXPECT_EQ(codigos(f->cdsDisponiveis, "CODIGO"), QStringList{u("0003")});
    // Only 0003 is left to move, so the three stored items become four.
    f->escolha->btnIncluirTodos->click();
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS_ITENS where ID = :G"), {{u("G"), id}}), 4);
    // The second OK updated the stored group instead of inserting another with the same code.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS")), 1);
}

TEST_F(GruposEventos, OkWithoutDescriptionIsRefusedAndSearchFindsTheAvailableEvent)
{
    auto* f = novoGrupo(nullptr, "2", "");
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    // Fatal, because the next line indexes the first message.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Descrição."))) << qPrintable(mensagens().mostradas()[0].text);
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS")), 0);

    f->escolha->edtPesquisa->setFocus();
    // The single digit is enough to bring the current row to 0003, which Enter then moves.
    QTest::keyClicks(f->escolha->edtPesquisa, u("3"));
    EXPECT_EQ(f->cdsDisponiveis.fieldByName(u("CODIGO")).asString(), u("0003"));
    // Enter in the grid moves the current event into the group.
    f->escolha->dbgDisponiveis->setFocus();
    QTest::keyClick(f->escolha->dbgDisponiveis, Qt::Key_Return);
    EXPECT_EQ(codigos(*f->cdsItens, "CODIGO_EVENTO"), QStringList{u("0003")});
}

// A new group is named before its events: Tab from an empty description says so and stays, while
// Shift+Tab goes back to the code without a word (OK asks for the description then).
TEST_F(GruposEventos, AnEmptyDescriptionIsSaidOnTabAndShiftTabGoesBack)
{
    // fica says whether the focus is still in the description after the key; mensagens is the
    // exact list expected, empty for the silent way back.
    const struct {
        Qt::Key tecla;
        bool fica;
        QStringList mensagens;
    } casos[] = {
        {Qt::Key_Tab, true, {u("Preencha o campo Descrição.")}},
        {Qt::Key_Backtab, false, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecla == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        auto* f = abre<TfrmGruposEventosCad>(u("TfrmGruposEventosCad"));
        ASSERT_NE(f, nullptr);
        entraComTab(f->dbedtCodigo);
        teclaTexto(f->dbedtCodigo, u("2"));
        tecla(f, Qt::Key_Tab);
        // Fatal, since the key under test means nothing unless it is pressed in the empty
        // description.
        ASSERT_EQ(QApplication::focusWidget(), f->dbedtDescricao);
        mensagens().limpar();
        tecla(f, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget() == f->dbedtDescricao, c.fica);
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        mensagens().limpar();
        // The answer is set before close() so that a question about the unfinished group does not
        // hold up the next case.
        mensagens().responder(mbYes);
        f->close();
    }
}

TEST_F(GruposEventos, ListCountsTheEventsAndNeitherPrintsNorDeletes)
{
    executa(u("insert into FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) values (7, '00007', 'SINDICAL')"));
    // Codes below 0003 are 0001 and 0002, so the group has two items and two of the four events
    // stay available.
    executa(u("insert into FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) select 7, ID from FP_EVENTOS where CODIGO < '0003'"));
    auto* f = abre<TfrmGruposEventosCon>(u("TfrmGruposEventosCon"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->tab.recordCount(), 1);
    EXPECT_EQ(f->tab.fieldByName(u("NUM_ITENS")).asInt(), 2);
    EXPECT_FALSE(f->tlbtnExcluir->isVisible());
    // The button is hidden, so the handler is called directly; it must leave the group in place as
    // well.
    f->mnuExcluirClick();
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_GRUPOS")), 1);
    // The first function opens the modal form and the second works on it while it is open;
    // reject() at its end lets mnuAlterarClick return.
    comModal([&] { f->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* cad = qobject_cast<TfrmGruposEventosCad*>(w);
                 ASSERT_NE(cad, nullptr);
                 EXPECT_EQ(cad->cdsItens->recordCount(), 2);
                 EXPECT_EQ(cad->cdsDisponiveis.recordCount(), 2);
                 cad->reject();
             });
}

}  // namespace
