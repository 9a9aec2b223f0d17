// The five average slots of the event form: checks while typing, and the save that creates the
// missing average events, gives them their incidence and writes the links.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QTest>

#include "controls/DBControls.h"
#include "payconfig/UnitEventosCad.h"
#include "EventosTeste.h"

namespace {

// Tests the average slots of the event form from typing to the stored links. A slot holds a code
// and a description; leaving the code runs its checks, and saving the form creates the events that
// do not exist yet and writes one FP_EVENTOS_MEDIAS row per filled slot. The tests type through
// slot, save with bbtnOkClick, and read the result back with link or direct queries. The refusals
// are checked first while typing and then at the save, and one test lets a single average fail
// while the rest is stored.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// The values serve both as slot numbers and as the TP_MEDIA stored with the link, so they must not
// be renumbered. The medias array starts at 0: FeriasRescisao, 4, is medias[3].
enum Tipo { Ferias = 1, DecimoTerceiro = 2, AvisoIndenizado = 3, FeriasRescisao = 4, DecimoTerceiroIndenizado = 5 };

class EventosMedias : public testsupport::EventosTeste {
protected:
    // Opens the form on an existing event.
    TfrmEventosCad* abreEvento(const char* codigo)
    {
        auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
        return f;
    }
    // Types a code into a slot and leaves it, as Tab does.
    static void slot(TfrmEventosCad* f, int k, const char* codigo, const char* descricao = nullptr)
    {
        // k is the slot number from 1 to 5, which also goes to mediaExit unchanged; only the array
        // access subtracts one.
        auto& s = f->medias[size_t(k - 1)];
        digita(s.codigo, u(codigo));
        f->mediaExit(k, s.descricao);
        // Without a description the field keeps whatever the form put there, as when the code
        // belongs to an existing event.
        if (descricao)
            digita(s.descricao, u(descricao));
    }
    // Gives the code linked to the event in slot k, or an empty text when that slot has no link.
    // TP_MEDIA holds text, so the number is bound as a string.
    QString link(qint64 evento, int k)
    {
        return valor(u("select e.CODIGO from FP_EVENTOS_MEDIAS m join FP_EVENTOS e on e.ID = m.ID_EVENTOS_MEDIA "
                       "where m.ID_EVENTO = :E and m.TP_MEDIA = :T"),
                     {{u("E"), evento}, {u("T"), QString::number(k)}})
            .toString();
    }
};

// Code 11 does not exist, so saving 0010 has three effects: event 0011 is created, it is linked to
// slot 1, and it becomes a component of 0100, the event set for system event 2500.
TEST_F(EventosMedias, ANewAverageCodeCreatesTheEventLinksItAndEntersTheBaseOfItsSystemEvent)
{
    const qint64 horas = insereEvento("0010", "1", "HORAS EXTRAS", "H");
    const qint64 ferias = insereEvento("0100", "1", "FERIAS", "H");
    // System event 2500 (vacation pay) collects the vacation averages ('1' in its TP_MEDIA).
    executa(u("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (2500, :E)"), {{u("E"), ferias}});
    auto* f = abreEvento("10");
    slot(f, Ferias, "11");
    // An unknown code leaves the description open for typing, since the new event will need one.
    EXPECT_FALSE(f->medias[0].descricao->isReadOnly());
    digita(f->medias[0].descricao, u("MEDIA HORAS FERIAS"));
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));

    const qint64 media = idEvento("0011");
    ASSERT_GT(media, 0);
    // The four columns joined read class '1', index type 'I', type 'H' and proportional 'S'.
    EXPECT_EQ(valor(u("select CLASSE || TIPOINDICE || TIPO || PROPORCIONAL from FP_EVENTOS where ID = :M"),
                    {{u("M"), media}}).toString(),
              u("1IHS"));
    EXPECT_EQ(valor(u("select DESCRICAO from FP_EVENTOS where ID = :M"), {{u("M"), media}}).toString(),
              u("MEDIA HORAS FERIAS"));
    EXPECT_EQ(link(horas, Ferias), u("0011"));
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :F and ID_EVENTOS_COMPOSICAO = :M "
                      "and SINAL = 1"),
                    {{u("F"), ferias}, {u("M"), media}}),
              1);
}

// 0011 is already an average of 0012, and 0013 has an average of its own, 0014. Each is therefore
// unusable in a slot of 0010, for a different reason.
TEST_F(EventosMedias, SlotConflictsAreRefusedWhileTyping)
{
    insereEvento("0010", "1", "HORAS EXTRAS", "H");
    insereEvento("0011", "1", "MEDIA DE OUTRO", "H");
    const qint64 outro = insereEvento("0012", "1", "COMISSOES", "H");
    executa(u("insert into FP_EVENTOS_MEDIAS values (:O, (select ID from FP_EVENTOS where CODIGO = '0011'), '1')"),
            {{u("O"), outro}});
    insereEvento("0013", "1", "COM MEDIAS", "H");
    insereEvento("0014", "1", "MEDIA DO 0013", "H");
    executa(u("insert into FP_EVENTOS_MEDIAS values ((select ID from FP_EVENTOS where CODIGO = '0013'), "
              "(select ID from FP_EVENTOS where CODIGO = '0014'), '2')"));
    auto* f = abreEvento("10");
    mensagens().limpar();

    slot(f, Ferias, "20", "NOVA");
    // 20 belongs to no event and was accepted in slot 1, so the clash is only with the other slot
    // of this form.
    slot(f, DecimoTerceiro, "20");
    ASSERT_EQ(mensagens().textos(), QStringList{u("Código já foi informado como média.")});
    // Emptied by the test, so that the repeated code does not get in the way of the later steps.
    f->medias[DecimoTerceiro - 1].codigo->clear();

    mensagens().limpar();
    slot(f, AvisoIndenizado, "11");
    ASSERT_EQ(mensagens().textos(), QStringList{u("Média já utilizada em outro evento!!!")});
    EXPECT_TRUE(f->medias[AvisoIndenizado - 1].codigo->fieldText().isEmpty());

    mensagens().limpar();
    // 0013 owns averages, which marks it as a monthly event and rules it out as the average of
    // another.
    slot(f, FeriasRescisao, "13");
    ASSERT_EQ(mensagens().textos(),
              QStringList{u("Esse evento não pode ser usado como média\r pois é de utilização mensal.")});
    EXPECT_TRUE(f->medias[FeriasRescisao - 1].codigo->fieldText().isEmpty());

    mensagens().limpar();
    slot(f, DecimoTerceiroIndenizado, "10");
    ASSERT_EQ(mensagens().textos(), QStringList{u("Mesmo código do evento principal.")});
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);

    // A code with no description stops the save.
    f->medias[DecimoTerceiroIndenizado - 1].codigo->clear();
    f->mediaExit(DecimoTerceiroIndenizado, nullptr);
    // Slot 1 still holds code 20 from the first step, so removing its description leaves a code
    // without a name and the save returns false.
    f->medias[Ferias - 1].descricao->clear();
    mensagens().limpar();
    EXPECT_FALSE(f->bbtnOkClick());
    EXPECT_EQ(mensagens().textos(), QStringList{u("A média de Férias deve ter uma descrição")});
}

// Removing a link never deletes the event behind it. The first save drops slot 1 and keeps slot 2;
// the second changes the class and drops what was left.
TEST_F(EventosMedias, ClearingASlotOrSwitchingToDeductionRemovesTheLinksButKeepsTheEvents)
{
    const qint64 a = insereEvento("0010", "1", "HORAS EXTRAS", "H");
    const qint64 m1 = insereEvento("0011", "1", "MEDIA FERIAS", "H");
    const qint64 m2 = insereEvento("0012", "1", "MEDIA 13", "H");
    executa(u("insert into FP_EVENTOS_MEDIAS values (:A, :M, '1')"), {{u("A"), a}, {u("M"), m1}});
    executa(u("insert into FP_EVENTOS_MEDIAS values (:A, :M, '2')"), {{u("A"), a}, {u("M"), m2}});

    auto* f = abreEvento("10");
    EXPECT_EQ(f->medias[Ferias - 1].codigo->fieldText(), u("0011"));
    EXPECT_EQ(f->medias[DecimoTerceiro - 1].descricao->text(), u("MEDIA 13"));
    f->medias[Ferias - 1].codigo->clear();
    f->mediaExit(Ferias, nullptr);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_TRUE(link(a, Ferias).isEmpty());
    EXPECT_EQ(link(a, DecimoTerceiro), u("0012"));
    // 0011 has lost its link but is still registered.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS where CODIGO = '0011'")), 1);

    auto* g = abreEvento("10");
    g->cboxClasse->setCurrentIndex(1);
    emit g->cboxClasse->activated(1);
    // The combo is set by code, so the signal and the handler are both triggered by hand. The
    // change to a deduction disables the group and empties the slots at once, before the save.
    g->cboxClasseChange();
    EXPECT_FALSE(g->grpMedias->isEnabled());
    EXPECT_TRUE(g->medias[DecimoTerceiro - 1].codigo->fieldText().isEmpty());
    ASSERT_TRUE(g->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_MEDIAS where ID_EVENTO = :A"), {{u("A"), a}}), 0);
}

TEST_F(EventosMedias, AnAverageThatCannotBeSavedIsReportedAndTheEventStaysSaved)
{
    const qint64 a = insereEvento("0010", "1", "HORAS EXTRAS", "H");
    insereEvento("0012", "1", "MEDIA 13", "H");
    auto* f = abreEvento("10");
    // A description the database cannot hold makes the Férias average fail.
    slot(f, Ferias, "11");
    digita(f->medias[Ferias - 1].descricao, u("MEDIA"));
    // The euro sign is sent as the text of a key event, so it enters through the field's own key
    // handling like a typed character.
    QTest::sendKeyEvent(QTest::Click, f->medias[Ferias - 1].descricao, Qt::Key_unknown, QString(QChar(0x20AC)),
                        Qt::NoModifier);
    slot(f, DecimoTerceiro, "12");
    digita(f->dbedtDescricao, u("HORAS EXTRAS 50"));
    // The save still reports success: a failed average costs only its own link, while the new
    // description and the link of slot 2 are stored.
    EXPECT_TRUE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    // Only the start of the text is compared, the part that names the average and its code.
    EXPECT_TRUE(mensagens().mostradas()[0].text.startsWith(u("Não foi possível gravar a média de Férias (0011)")))
        << qPrintable(mensagens().mostradas()[0].text);
    EXPECT_EQ(valor(u("select DESCRICAO from FP_EVENTOS where ID = :A"), {{u("A"), a}}).toString(), u("HORAS EXTRAS 50"));
    EXPECT_EQ(link(a, DecimoTerceiro), u("0012"));
    EXPECT_TRUE(link(a, Ferias).isEmpty());
}

}  // namespace
