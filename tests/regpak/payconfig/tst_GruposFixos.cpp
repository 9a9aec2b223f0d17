// Fixed-event groups: the group with its items saved in one apply, the item rules of the dialog,
// a failed save that keeps what was typed, and the list with its report, against a real database.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include "EventosTeste.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "forms/UnitGradeDetalhe.h"
#include "payconfig/UnitGruposFixosCad.h"
#include "payconfig/UnitGruposFixosCon.h"
#include "support/ImprimeQt.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class GruposFixos : public testsupport::EventosTeste {
protected:
    // Leaves the form ready for items: the code and description are typed and the description's
    // exit handler has run, so the test can go straight to the add button.
    TfrmGruposFixosCad* novoGrupo(const char* codigo, const char* descricao)
    {
        auto* f = abre<TfrmGruposFixosCad>(u("TfrmGruposFixosCad"));
        EXPECT_NE(f, nullptr);
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        digita(f->dbedtDescricao, u(descricao));
        // The handler is called directly, with the items grid as the control the focus goes to.
        f->dbedtDescricaoExit(f->dbgItens->grade);
        return f;
    }
    // Runs action, which opens the item dialog, and drive on it; the dialog is closed afterwards.
    void item(const std::function<void()>& action, const std::function<void(TfrmGruposFixoItemCadDlgAux*)>& drive)
    {
        // While action is blocked in the modal dialog, this function runs on it. A failed cast
        // ends only this function, not the test that called it.
        comModal(action, [&](QWidget* w) {
            auto* d = qobject_cast<TfrmGruposFixoItemCadDlgAux*>(w);
            ASSERT_NE(d, nullptr);
            drive(d);
            // An accepted or cancelled dialog is already hidden; done(0) is for one that drive
            // left open, whose modal loop would otherwise keep action from returning.
            if (d->isVisible())
                d->done(0);
        });
    }
    // Types the event and its validity into the dialog as the user does.
    static void preenche(TfrmGruposFixoItemCadDlgAux* d, const char* evento, const char* inicio, const char* fim)
    {
        digita(d->cbeCodigo, u(evento));
        // The event's exit handler runs before the dates are typed, in the order a user would
        // leave the fields.
        d->cbeCodigoExit(d->dbdtInicio);
        digita(d->dbdtInicio, u(inicio));
        d->dbdtInicioExit(d->dbdtFim);
        // An empty fim leaves the field alone, which gives an open period, stored with DATA_FINAL
        // null.
        if (*fim)
            digita(d->dbdtFim, u(fim));
    }
    // Adds one item through the dialog; returns the messages it gave.
    QStringList adiciona(TfrmGruposFixosCad* f, const char* evento, const char* inicio, const char* fim)
    {
        // Cleared first so that the list returned belongs to this item alone; an empty list means
        // that the item was taken without a word.
        mensagens().limpar();
        item([&] { f->dbgItens->bbtnAdicionar->click(); },
             [&](TfrmGruposFixoItemCadDlgAux* d) {
                 EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Inclusão"));
                 preenche(d, evento, inicio, fim);
                 d->bbtnOkClick();
                 // A refused item leaves the dialog open. It is then cancelled with Yes as the
                 // answer, and the text of that question ends up in the list returned, after the
                 // refusal itself.
                 if (d->isVisible()) {
                     mensagens().responder(mbYes);
                     d->bbtnCancelaClick();
                 }
             });
        return mensagens().textos();
    }
    // Inserts a group without the form. The id comes from the generator and is read back by code,
    // so a test must not use the same code twice. The description is derived from the code: 0002
    // gives GRUPO 0002.
    qint64 grupo(const char* codigo)
    {
        executa(u("insert into FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) values (gen_id(GEN_FP_GRUPOS_FIXOS, 1), :C, "
                  "'GRUPO ' || :C)"),
                {{u("C"), u(codigo)}});
        return valor(u("select ID from FP_GRUPOS_FIXOS where CODIGO = :C"), {{u("C"), u(codigo)}}).toLongLong();
    }
    // Inserts an item past the dialog and its rules, so it can store what the dialog refuses, such
    // as a null zera. No DATA_FINAL is given, so the period is open. The fixed choices are what
    // the tests look for later: '0' for the vacation month and '2' for leave come back as radio
    // indexes 0 and 2, and the report puts them into words.
    void itemDireto(qint64 grupo, qint64 evento, const char* inicio, const QVariant& zera)
    {
        executa(u("insert into FP_GRUPOS_FIXOS_ITENS (ID, ID_GRUPO_FIXOS, ID_EVENTO, DATA_INICIAL, REFERENCIA, VALOR, "
                  "ZERA_LANCAMENTO, JANEIRO, CALC_MENSAL_ADMISSAO, CALC_MENSAL_MESFERIAS, CALC_MENSAL_AFASTAMENTO, "
                  "CALC_ADIANTAMENTO, CALC_RESCISAO, CALC_13, TIPO_CALC_13_SALARIO, TIPO_CALC_13_INDENIZADO, "
                  "TIPO_CALC_FERIAS, TIPO_CALC_FERIAS_RESCISAO, TIPO_CALC_AVISO_INDENIZADO) values "
                  "(gen_id(GEN_FP_GRUPOS_FIXOS_ITENS_ID, 1), :G, :E, :D, 10, 150.5, :Z, 'S', '1', '0', '2', 'S', "
                  "'1', '2', '1', '2', '0', '1', '2')"),
                {{u("G"), grupo}, {u("E"), evento}, {u("D"), QDate::fromString(u(inicio), u("dd/MM/yyyy"))},
                 {u("Z"), zera}});
    }
};

// Follows one new group from the refusal of an empty one to the stored rows, which must carry the
// drawn group id and not a provisional one.
TEST_F(GruposFixos, NewGroupIsRefusedWithoutItemsThenSavedWithItsItemsUnderItsNewId)
{
    const qint64 salario = insereEvento("0010", "1", "AJUDA DE CUSTO");
    auto* f = novoGrupo("7", "CESTA BASICA");
    // Group codes have four digits here, so 7 becomes 0007.
    EXPECT_EQ(f->dbedtCodigo->text(), u("0007"));
    // The member and its object name differ; a lookup by name has to use this one.
    EXPECT_EQ(f->dbedtCodigo->objectName(), u("dbcboxCodigo"));

    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Adicione pelo menos um evento ao grupo.")});
    // The refusal comes before anything is written, so no group is left without items.
    EXPECT_EQ(conta(u("select count(*) from FP_GRUPOS_FIXOS")), 0);

    // Two periods of one event are allowed here because their starts differ and only the second is
    // open: 2025 is closed on 31/12 and the next begins on 01/01/2026.
    EXPECT_TRUE(adiciona(f, "10", "01012025", "31122025").isEmpty());
    EXPECT_TRUE(adiciona(f, "10", "01012026", "").isEmpty());
    ASSERT_EQ(f->cdsItens->recordCount(), 2);
    EXPECT_EQ(f->cdsItens->fieldByName(u("CODIGO_EVENTO")).asString(), u("0010"));

    mensagens().limpar();
    // A real click on the button, unlike the direct call above, so the link from button to handler
    // is covered too; with no return value to check, the messages tell the outcome.
    QTest::mouseClick(f->bbtnOk, Qt::LeftButton);
    EXPECT_TRUE(semMensagens());
    const qint64 id = valor(u("select ID from FP_GRUPOS_FIXOS where CODIGO = '0007'")).toLongLong();
    EXPECT_GT(id, 0);
    EXPECT_EQ(valor(u("select DESCRICAO from FP_GRUPOS_FIXOS where ID = :G"), {{u("G"), id}}).toString(),
              u("CESTA BASICA"));
    // Both items have to point at the group's drawn id and the event's id, and have positive ids
    // of their own.
    EXPECT_EQ(conta(u("select count(*) from FP_GRUPOS_FIXOS_ITENS where ID_GRUPO_FIXOS = :G and ID_EVENTO = :E "
                      "and ID > 0"),
                    {{u("G"), id}, {u("E"), salario}}),
              2);
    // A new item carries the defaults of a fixed event.
    EXPECT_EQ(valor(u("select ZERA_LANCAMENTO || JANEIRO || DEZEMBRO || CALC_MENSAL_ADMISSAO || CALC_ADIANTAMENTO || "
                      "CALC_13 || TIPO_CALC_FERIAS || CALC_FUNCIONARIO || CALC_ESTAGIARIO from FP_GRUPOS_FIXOS_ITENS "
                      "where DATA_FINAL is null"))
                  .toString(),
              u("NSS0N00SS"));
}

TEST_F(GruposFixos, ItemRulesRefuseSameStartAndSecondOpenPeriodAndCheckDatesFirst)
{
    insereEvento("0010", "1", "AJUDA DE CUSTO");
    insereEvento("0020", "1", "GRATIFICACAO");
    auto* f = novoGrupo("1", "GRUPO");
    // The cases below are measured against this item: event 0010 from 01/01/2025 with an open
    // period.
    ASSERT_TRUE(adiciona(f, "10", "01012025", "").isEmpty());

    // The cases share one form and run in order. itens is the running total after the case, not
    // the number added, so moving or inserting a case changes the totals after it.
    struct Caso {
        const char* nome;
        const char* evento;
        const char* inicio;
        const char* fim;
        QStringList mensagens;
        int itens;
    };
    // Refusals keep the total at 1. The closed period of 2024 is taken because it ends on
    // 31/12/2024, the day before the open one starts, and it makes 2. The last case repeats the
    // start and the open end of the first item but for event 0020, which shows that both rules
    // count per event, and makes 3.
    const std::vector<Caso> casos = {
        {"same event, same start", "10", "01012025", "31012025",
         {u("Já existe este código de evento e data cadastrada."), u("Este evento já existe com a data informada.")},
         1},
        {"end before start, checked before anything else", "10", "01062024", "01012024",
         {u("Intervalo de datas inválido. Verifique !")}, 1},
        {"a second open period", "10", "01062024", "",
         {u("Não pode haver mais de uma configuração com \rperíodo em aberto para este evento. Verifique !")}, 1},
        {"a closed period of the same event", "10", "01062024", "31122024", {}, 2},
        {"an open period of another event", "20", "01012025", "", {}, 3},
    };
    for (const Caso& c : casos) {
        // A refused dialog is cancelled inside adiciona, so the next case starts from the form
        // again.
        QStringList dadas = adiciona(f, c.evento, c.inicio, c.fim);
        // The cancel question after a refusal is the test's own way out.
        dadas.removeAll(u("Deseja cancelar operação ?"));
        EXPECT_EQ(dadas, c.mensagens) << c.nome;
        EXPECT_EQ(f->cdsItens->recordCount(), c.itens) << c.nome;
    }
}

// A fixed item's hours reference has the launch's bound: no month has more than 744 hours, so a
// thousand hours of overtime is refused at the field in those words, and 744 itself is taken.
TEST_F(GruposFixos, AnHoursReferenceTakesNoMoreThanAMonthsHours)
{
    // This event is created with "H", the kind whose reference counts hours and so falls under the
    // bound.
    insereEvento("0050", "1", "HORAS EXTRAS 50%", "H");
    auto* f = novoGrupo("1", "HORAS FIXAS");
    // The dot is the thousands separator, so 1.000 is a thousand. The refused value goes first and
    // the limit itself second, on the same form.
    for (const char* digitado : {"1.000", "744"}) {
        SCOPED_TRACE(digitado);
        mensagens().limpar();
        item([&] { f->dbgItens->bbtnAdicionar->click(); },
             [&](TfrmGruposFixoItemCadDlgAux* d) {
                 // The event is filled in before the reference because the limit depends on the
                 // event.
                 preenche(d, "50", "01012025", "");
                 d->dbeReferencia->setFocus();
                 QTest::keyClicks(d->dbeReferencia, u(digitado));
                 // Leaving the field is what sets off the check; typing alone gives no message.
                 tecla(d, Qt::Key_Tab);
                 if (u(digitado) == u("744")) {
                     EXPECT_TRUE(mensagens().textos().isEmpty());
                     d->bbtnOkClick();
                     // Leaves this function only; the accepted dialog is already closed and the
                     // loop goes on.
                     return;
                 }
                 EXPECT_EQ(mensagens().textos(), QStringList{u("Valor maior do que o campo aceita: \"1.000\".\r"
                                                               "Digite no máximo 744 horas; nenhum mês tem mais.")});
                 // The refusal keeps the focus in the field and the typed text as it was, neither
                 // cleared nor cut down to 744, so that it can be corrected.
                 EXPECT_TRUE(d->dbeReferencia->hasFocus());
                 EXPECT_EQ(d->dbeReferencia->text(), u("1.000"));
                 mensagens().responder(mbYes);
                 d->bbtnCancelaClick();
             });
    }
    // One item for two attempts: the cancelled dialog must leave no row behind.
    ASSERT_EQ(f->cdsItens->recordCount(), 1);
    EXPECT_EQ(f->cdsItens->fieldByName(u("REFERENCIA")).asCurrency(), vcl::Currency::fromInt(744));
}

// The stored item has no answer for the zeroing choice, which the dialog requires. Altering it is
// refused until the choice is made, and the database changes only with the group's own OK.
TEST_F(GruposFixos, AlteringAnItemWithoutZeroingChoiceListsItAndStoresNothing)
{
    const qint64 g = grupo("0003");
    const qint64 e = insereEvento("0030", "1", "PREMIO");
    itemDireto(g, e, "01/03/2025", QVariant());
    // The second item is complete, so the group has two and the right one has to be picked.
    itemDireto(g, insereEvento("0031", "1", "BONUS"), "01/03/2025", u("S"));

    auto* lista = abre<TfrmGruposFixosCon>(u("TfrmGruposFixosCon"));
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->tab.locate(u("CODIGO"), u("0003")));
    EXPECT_EQ(lista->tab.fieldByName(u("NUM_ITENS")).asInt(), 2);
    comModal([&] { lista->mnuAlterarClick(); },
             [&](QWidget* w) {
                 auto* f = qobject_cast<TfrmGruposFixosCad*>(w);
                 ASSERT_NE(f, nullptr);
                 EXPECT_FALSE(f->dbedtCodigo->isEnabled());
                 EXPECT_FALSE(f->dbedtDescricao->isEnabled());
                 // The alter button opens the current row, so 0030 has to be located first.
                 ASSERT_TRUE(f->cdsItens->locate(u("CODIGO_EVENTO"), u("0030")));
                 item([&] { f->dbgItens->bbtnAlterar->click(); },
                      [&](TfrmGruposFixoItemCadDlgAux* d) {
                          EXPECT_EQ(d->stbCadastro->currentMessage(), u("Modo : Alteração"));
                          EXPECT_EQ(d->cbeCodigo->fieldText(), u("0030"));
                          // The start date cannot be changed in an alteration; the end date can,
                          // and is typed below.
                          EXPECT_FALSE(d->dbdtInicio->isEnabled());
                          EXPECT_EQ(d->rgMesFerias->itemIndex(), 0);
                          EXPECT_EQ(d->rgAfastamento->itemIndex(), 2);
                          digita(d->dbdtFim, u("31122025"));
                          mensagens().limpar();
                          d->bbtnOkClick();
                          // A single message names the missing field; closing the period did not
                          // get past it.
                          ASSERT_EQ(mensagens().mostradas().size(), 1u);
                          EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Zerar valor")))
                              << qPrintable(mensagens().mostradas()[0].text);
                          // Choosing it lets the item go.
                          d->rgZerar->button(1)->click();
                          mensagens().limpar();
                          d->bbtnOkClick();
                          EXPECT_TRUE(semMensagens());
                      });
                 // The item's OK changed just the rows held by the form: the end date is not in
                 // the table yet.
                 EXPECT_EQ(conta(u("select count(*) from FP_GRUPOS_FIXOS_ITENS where DATA_FINAL is not null")), 0);
                 mensagens().limpar();
                 EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
             });
    // Both changes arrive together after the group's OK: N from the radio button and the end date
    // in ISO form. Were either still null, the whole concatenation would be null.
    EXPECT_EQ(valor(u("select ZERA_LANCAMENTO || DATA_FINAL from FP_GRUPOS_FIXOS_ITENS where ID_EVENTO = :E"),
                    {{u("E"), e}})
                  .toString(),
              u("N2025-12-31"));
}

TEST_F(GruposFixos, AFailedSaveShowsTheErrorAndKeepsTheGroupWithItsItems)
{
    const qint64 e = insereEvento("0010", "1", "AJUDA DE CUSTO");
    auto* f = novoGrupo("5", "VALE");
    ASSERT_TRUE(adiciona(f, "10", "01012025", "").isEmpty());
    // Someone deletes the event meanwhile: the item can no longer be written.
    executa(u("delete from FP_EVENTOS where ID = :E"), {{u("E"), e}});
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    // The error icon tells a failure reported by the database from a refusal by the form's own
    // rules.
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    EXPECT_TRUE(f->isVisible());
    // The row stays in the form after the failed write, with the description, so nothing has to be
    // typed again.
    EXPECT_EQ(f->cdsItens->recordCount(), 1);
    EXPECT_EQ(f->dbedtDescricao->text(), u("VALE"));
    // The group's row is undone together with its item; a group stored alone would stay without
    // items and make the retry clash with its own code.
    EXPECT_EQ(conta(u("select count(*) from FP_GRUPOS_FIXOS")), 0);

    // With the event back under the same id the same form saves.
    executa(u("insert into FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, PROPORCIONAL, "
              "EMITE_REFER) values (:E, '0010', 'AJUDA DE CUSTO', '1', 'V', 'I', 1, 'S', 'S')"),
            {{u("E"), e}});
    mensagens().limpar();
    // The retry works only if the failed save left the group and its item marked as pending; had
    // they been taken for saved, the count below would be 0.
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta(u("select count(*) from FP_GRUPOS_FIXOS_ITENS")), 1);
}

TEST_F(GruposFixos, ReportPrintsTheGroupsOfTheRangeWithOrWithoutTheirItems)
{
    const qint64 a = grupo("0001");
    // This group gets no items, so it shows whether the report still prints an empty group.
    grupo("0002");
    const qint64 c = grupo("0009");
    itemDireto(a, insereEvento("0030", "1", "PREMIO"), "01/03/2025", u("S"));
    itemDireto(c, insereEvento("0040", "1", "QUINQUENIO"), "01/04/2025", u("N"));
    auto* f = abre<TfrmGruposFixosCon>(u("TfrmGruposFixosCon"));
    f->PageControl->setCurrentWidget(f->shtRelatorio);

    // The bounds are checked before the report runs: first an end below the start, then a start
    // without an end.
    faixa(f, u("0009"), u("0001"));
    mensagens().limpar();
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Valor final não pode ser menor do que o inicial !")});
    faixa(f, u("0"), QString());
    mensagens().limpar();
    f->bbtnOkRelClick();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Favor informar o parâmetro final para consulta !")});

    // The range takes in 0001 and 0002 and leaves out 0009, so the item of 0009, QUINQUENIO, must
    // be missing.
    faixa(f, u("0001"), u("0002"));
    const QString comItens = imprime(f, u("itens"));
    EXPECT_TRUE(comItens.contains(u("FIXOS EMPRESA"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("GRUPO 0002"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("0030 - PREMIO"))) << qPrintable(comItens);
    // The stored choices appear as words: admission '1' and vacation on termination '1' are
    // Integral, leave '2' is Proporcional and paid notice '2' is Média.
    EXPECT_TRUE(comItens.contains(u("Admissão: Integral"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("Com afastamento: Proporcional"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("Férias Rescisão: Integral"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("Aviso Indenizado: Média"))) << qPrintable(comItens);
    EXPECT_TRUE(comItens.contains(u("Zerar valor: Sim"))) << qPrintable(comItens);
    EXPECT_FALSE(comItens.contains(u("QUINQUENIO"))) << qPrintable(comItens);

    // The second choice prints the groups without their items.
    f->rgImprimir->setItemIndex(1);
    // With both bounds empty there is no limit, so 0009 appears, while PREMIO from 0001 must not.
    faixa(f, QString(), QString());
    const QString grupos = imprime(f, u("grupos"));
    EXPECT_TRUE(grupos.contains(u("GRUPO 0009"))) << qPrintable(grupos);
    EXPECT_FALSE(grupos.contains(u("PREMIO"))) << qPrintable(grupos);
}

}  // namespace
