// Income-statement layouts: the tree of groups, lines and events saved in one apply under the ids
// drawn level by level, the refusals of each level, the copy and the delete of a whole tree, and the
// report.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "EventosTeste.h"
#include "controls/DBControls.h"
#include "forms/UnitGradeDetalhe.h"
#include "payconfig/UnitInformeRendimentoCad.h"
#include "payconfig/UnitInformeRendimentoCon.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class InformeRendimento : public testsupport::EventosTeste {
protected:
    // The code and description are typed but nothing is saved; the layout has no groups until the
    // test adds them.
    TfrmInformeRendimentoCad* novoLayout(const char* codigo, const char* descricao)
    {
        auto* f = abre<TfrmInformeRendimentoCad>(u("TfrmInformeRendimentoCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        digita(f->dbedtDescricao, u(descricao));
        return f;
    }
    // Runs abre, which opens a modal dialog of type Dialogo, and drive on it. It can be nested:
    // drive may call it again for the dialog of the next level. The parameter abre hides the
    // fixture's function of that name here.
    template <class Dialogo>
    void dialogo(const std::function<void()>& abre, const std::function<void(Dialogo*)>& drive)
    {
        comModal(abre, [&](QWidget* w) {
            auto* d = qobject_cast<Dialogo*>(w);
            ASSERT_NE(d, nullptr) << w->metaObject()->className();
            drive(d);
            // A dialog that was accepted is already hidden. One still open is cancelled, with Yes
            // set beforehand for the question this may raise, so that the modal call returns.
            if (d->isVisible()) {
                mensagens().responder(mbYes);
                d->bbtnCancelaClick();
            }
        });
    }
    // Takes the type shared by the group and line dialogs, so both fill in their code and
    // description here. The code's exit is triggered before the description is typed, as when the
    // user moves on.
    static void nivel(TfrmInformeRendimentoNivelDlgAux* d, const char* codigo, const char* descricao)
    {
        digita(d->dbedtCodigo, u(codigo));
        d->dbedtCodigo->triggerExit(d->dbedtDescricao);
        digita(d->dbedtDescricao, u(descricao));
    }
    // A group of lines with the given line codes, each line with the events given.
    void grupo(TfrmInformeRendimentoCad* f, const char* codigo, const std::vector<const char*>& linhas,
               const std::vector<const char*>& eventos = {})
    {
        // Three modal dialogs deep: the group stays open while its lines are added, and each line
        // while its events are. OK therefore runs from the inside out, events before their line
        // and lines before their group.
        dialogo<TfrmInformeRendimentoGrupoCadDlgAux>(
            [&] { f->dbgGrupos->bbtnAdicionar->click(); },
            [&](TfrmInformeRendimentoGrupoCadDlgAux* g) {
                nivel(g, codigo, "GRUPO");
                // Each line gets the full list of events, so two lines and two events make four
                // event rows.
                for (const char* l : linhas)
                    dialogo<TfrmInformeRendimentoLinhaCadDlgAux>(
                        [&] { g->dbgFilhos->bbtnAdicionar->click(); },
                        [&](TfrmInformeRendimentoLinhaCadDlgAux* d) {
                            nivel(d, l, "LINHA");
                            for (const char* e : eventos)
                                dialogo<TfrmInformeRendimentoEventosCadDlgAux>(
                                    [&] { d->dbgFilhos->bbtnAdicionar->click(); },
                                    [&](TfrmInformeRendimentoEventosCadDlgAux* ev) {
                                        digita(ev->edtCodEve, u(e));
                                        // The exit handler takes up the typed event code before OK
                                        // uses it.
                                        ev->edtCodEveExit(ev->bbtnOk);
                                        ev->bbtnOkClick();
                                        mensagens().responder(mbYes);
                                        // The event dialog is left through its cancel after OK.
                                        // The event already taken survives this: the first test
                                        // finds all four stored.
                                        ev->bbtnCancelaClick();
                                    });
                            d->bbtnOkClick();
                        });
                g->bbtnOkClick();
            });
    }
};

// Both groups use the line codes 1 and 2, so a line saved under the wrong group cannot be missed.
TEST_F(InformeRendimento, TwoNewGroupsOfTwoLinesSaveFourLinesUnderTheRightGroups)
{
    insereEvento("0001", "1", "SALARIO");
    insereEvento("0002", "1", "HORAS EXTRAS");
    auto* f = novoLayout("1", "INFORME 2025");
    EXPECT_EQ(f->dbedtCodigo->text(), u("01"));
    // Only the first group has events, which makes the count of event rows below a check on their
    // parents as well.
    grupo(f, "1", {"1", "2"}, {"1", "2"});
    grupo(f, "2", {"1", "2"});
    ASSERT_EQ(f->cdsGrupos->recordCount(), 2);
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // Each pair is group code and line code. If the four lines had all gone to the first group,
    // the text would be 01:01 01:01 01:02 01:02, although the number of lines would still be
    // right.
    EXPECT_EQ(valor(u("select list(GC || ':' || LC, ' ') from (select g.CODIGO as GC, l.CODIGO as LC from "
                      "FP_INFR_GRUPOS g join FP_INFR_LINHA l on l.ID_GRUPO = g.ID order by 1, 2)"))
                  .toString(),
              u("01:01 01:02 02:01 02:02"));
    // The join goes through the layout's drawn id, so both groups must point at the stored layout.
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_GRUPOS g join FP_INFR_LAYOUT y on y.ID = g.ID_LAYOUT "
                      "where y.CODIGO = '01' and g.ID > 0")),
              2);
    // Two lines with two events each under group 01.
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_EVENTOS e join FP_INFR_LINHA l on l.ID = e.ID_LINHA join "
                      "FP_INFR_GRUPOS g on g.ID = l.ID_GRUPO where g.CODIGO = '01'")),
              4);
}

// Each level refuses to close without its children, except a group marked as complementary, which
// takes no lines.
TEST_F(InformeRendimento, AGroupOfLinesNeedsALineAComplementaryOneDoesNotAndALayoutNeedsAGroup)
{
    auto* f = novoLayout("2", "INFORME");
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Favor adicionar um grupo.")});

    dialogo<TfrmInformeRendimentoGrupoCadDlgAux>([&] { f->dbgGrupos->bbtnAdicionar->click(); },
                                                 [&](TfrmInformeRendimentoGrupoCadDlgAux* g) {
                                                     nivel(g, "3", "SEM LINHAS");
                                                     mensagens().limpar();
                                                     // The first OK is refused and leaves the dialog
                                                     // open, so the same group can be changed and tried
                                                     // again.
                                                     g->bbtnOkClick();
                                                     EXPECT_EQ(mensagens().textos(),
                                                               QStringList{u("Adicionar Linha Rendimento.")});
                                                     EXPECT_TRUE(g->dbgFilhos->isEnabled());
                                                     // The first button marks the group as complementary,
                                                     // stored as S; the grid of lines is switched off
                                                     // with it.
                                                     g->rgInfComplementar->button(0)->click();
                                                     EXPECT_FALSE(g->dbgFilhos->isEnabled());
                                                     mensagens().limpar();
                                                     g->bbtnOkClick();
                                                     EXPECT_TRUE(semMensagens());
                                                 });
    ASSERT_EQ(f->cdsGrupos->recordCount(), 1);
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // Code 03 followed by the mark S.
    EXPECT_EQ(valor(u("select CODIGO || INF_COMPLEMENTAR from FP_INFR_GRUPOS")).toString(), u("03S"));
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_LINHA")), 0);
}

TEST_F(InformeRendimento, CopyRefusesAnExistingCodeAndDeleteTakesTheWholeTree)
{
    insereEvento("0001", "1", "SALARIO");
    auto* f = novoLayout("1", "ORIGEM");
    grupo(f, "1", {"1"}, {"1"});
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // A layout with no groups, there just to occupy code 05; it adds nothing to the group and
    // event counts checked after the delete.
    executa(u("insert into FP_INFR_LAYOUT (ID, CODIGO, DESCRICAO) values (gen_id(GEN_INFORME_REND_ID, 1), '05', 'OUTRO')"));

    auto* lista = abre<TfrmInformeRendimentoCon>(u("TfrmInformeRendimentoCon"));
    ASSERT_TRUE(lista->tab.locate(u("CODIGO"), u("01")));
    // Tries one copy of layout 01 to the code destino and compares the messages exactly. The
    // current row of the list is the source, as the label confirms.
    auto copia = [&](const char* destino, const QStringList& esperadas) {
        comModal([&] { lista->mnuCopiarClick(); },
                 [&](QWidget* w) {
                     auto* c = qobject_cast<TfrmInformeRendimentoCop*>(w);
                     ASSERT_NE(c, nullptr);
                     EXPECT_EQ(c->lblOrigem->text(), u("01 - ORIGEM"));
                     digita(c->edtCodigo, u(destino));
                     c->edtCodigo->triggerExit(c->edtDescricao);
                     digita(c->edtDescricao, u("COPIA"));
                     mensagens().limpar();
                     c->bbtnOkClick();
                     EXPECT_EQ(mensagens().textos(), esperadas);
                     // A refused copy leaves its dialog open, and mnuCopiarClick returns only once
                     // it is closed.
                     if (c->isVisible())
                         c->reject();
                 });
    };
    // The typed 5 matches the stored 05, so it is compared after padding.
    copia("5", {u("Layout já existente na tabela!!!")});
    copia("1", {u("Os Códigos Origem/Destino, não podem ser iguais, verificar !")});
    copia("7", {u("Processo efetuado com sucesso !!!")});
    // One row that carries both the new layout code and the event code shows that the copy reached
    // the lowest level of the tree.
    EXPECT_EQ(conta(u("select count(*) from LAYOUT_INFREND_VIEW where CODIGO_LAYOUT = '07' and CODIGO_EVENTO = '0001'")),
              1);

    // The list is read again after the copy, and the row is located again because the delete acts
    // on the current one.
    lista->Reload();
    ASSERT_TRUE(lista->tab.locate(u("CODIGO"), u("01")));
    // The answer must be waiting before the delete asks for confirmation.
    mensagens().responder(mbYes);
    lista->mnuExcluirClick();
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_LAYOUT where CODIGO = '01'")), 0);
    // The one group left, and the one event below, belong to copy 07: the delete took the
    // original's whole tree and left the copy's rows alone.
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_GRUPOS")), 1);
    EXPECT_EQ(conta(u("select count(*) from FP_INFR_EVENTOS")), 1);

    lista->PageControl->setCurrentWidget(lista->shtRelatorio);
    // The copy is printed after its source is gone, so the group, line and event in the report
    // come from rows of its own.
    lista->cbeCodigoRel->setFieldText(u("07"));
    const QString texto = imprime(lista, u("leiaute"));
    EXPECT_TRUE(texto.contains(u("LEIAUTE INFORME DE RENDIMENTOS"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("GRUPO : 01 - GRUPO"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("LINHA : 01 - LINHA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("0001 SALARIO"))) << qPrintable(texto);
}

}  // namespace
