// The payroll event edit form, driven as a user drives it, against a real database.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "controls/DBControls.h"
#include "payconfig/UnitEventosCad.h"
#include "EventosTeste.h"

namespace {

// Checks the payroll event form by what the screen shows and by what direct queries find in the
// tables after OK. Helpers make combo choices and call the change and exit handlers by hand, and
// lines of composition or incidence are posted into the form's record sets, to be stored when the
// event is saved. A new event carries a negative provisional ID until then, while events inserted
// beforehand have real IDs that those lines can refer to. The index text functions are tested
// apart, without form or database.
QString u(const char* texto) { return QString::fromUtf8(texto); }

class Eventos : public testsupport::EventosTeste {
protected:
    // Chooses an item of a combo as the user does.
    static void escolhe(vcl::DBComboBox* combo, int indice)
    {
        combo->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so it
        // is emitted here.
        emit combo->activated(indice);
    }

    // A new event typed into the form: code, description, class, kind, index.
    void preenche(TfrmEventosCad* f, const char* codigo, const char* descricao, int classe, const char* indice = "1")
    {
        digitaCodigo(f, u(codigo), f->dbedtDescricao);
        digita(f->dbedtDescricao, u(descricao));
        escolhe(f->cboxClasse, classe);
        f->cboxClasseChange();
        escolhe(f->cboxTipo, 3);
        escolhe(f->cboxTpIndice, 0);
        f->cboxTpIndiceChange();
        digita(f->dbEdtIndice, u(indice));
        f->dbEdtIndiceExit(f->cboxCalculoCC);
    }

    // A line of the composition or incidence list of the edited event, as the line dialog posts it.
    static void adicionaLinha(vcl::RecordSet* linhas, qint64 idEvento, qint64 outro, int sinal)
    {
        // The line stays in the record set after post and reaches the table only when OK succeeds.
        // The same fields serve both lists, but for an incidence the saved row has the two events
        // swapped.
        linhas->append();
        linhas->fieldByName(u("ID_EVENTOS")).setValue(idEvento);
        linhas->fieldByName(u("ID_EVENTOS_COMPOSICAO")).setValue(outro);
        linhas->fieldByName(u("SINAL")).setValue(sinal);
        linhas->post();
    }
};

TEST(IndiceEvento, TypedTextIsNormalisedToFourDecimals)
{
    // The surplus decimal is cut, not rounded up: "7,12345" gives "7,1234", not "7,1235". A
    // missing whole part becomes 0, leading zeros and blanks go, and an empty text stays empty
    // instead of turning into zero.
    const std::pair<const char*, const char*> casos[] = {
        {"12,5  ", "12,5000"}, {",25", "0,2500"}, {"1", "1,0000"}, {"0012,3", "12,3000"},
        {"  7,12345", "7,1234"}, {"", ""}, {"0,0", "0,0000"}};
    for (const auto& [digitado, esperado] : casos)
        EXPECT_EQ(NormalizaIndice(u(digitado)), u(esperado)) << digitado;
    EXPECT_EQ(TextoIndice(QVariant::fromValue(vcl::Currency::fromInt(1))), u("1,0000"));
    // The raw value counts ten-thousandths: 15000 / 10000 = 1,5000.
    EXPECT_EQ(TextoIndice(QVariant::fromValue(vcl::Currency::fromRaw(15000))), u("1,5000"));
}

TEST_F(Eventos, NewEventWithCompositionAndIncidenceIsStoredUnderTheDrawnId)
{
    const qint64 salario = insereEvento("0001", "1", "SALARIO");
    const qint64 inss = insereEvento("0900", "2", "INSS");
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    ASSERT_NE(f, nullptr);
    preenche(f, "50", "HORAS EXTRAS", 0, "1,5");
    EXPECT_EQ(f->dbedtCodigo->fieldText(), u("0050"));
    // The lines need an ID before the event has a real one. They are posted under this negative
    // value, and the queries after the save expect them under the positive ID.
    const qint64 provisorio = f->tab.fieldByName(u("ID_EVENTOS")).asInt64();
    EXPECT_LT(provisorio, 0);
    adicionaLinha(f->cdsComposicao, provisorio, salario, 1);
    adicionaLinha(f->cdsIncide, provisorio, inss, 1);

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    const qint64 novo = idEvento("0050");
    EXPECT_GT(novo, 0);
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :E and ID_EVENTOS_COMPOSICAO = :C "
                      "and SINAL = 1"),
                    {{u("E"), novo}, {u("C"), salario}}),
              1);
    // The incidence is a row of the other event's composition.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :E and ID_EVENTOS_COMPOSICAO = :C"),
                    {{u("E"), inss}, {u("C"), novo}}),
              1);
    // The typed "1,5" is 15000 ten-thousandths.
    EXPECT_EQ(valor(u("select INDICE from FP_EVENTOS where ID = :E"), {{u("E"), novo}}).value<vcl::Currency>(),
              vcl::Currency::fromRaw(15000));
    EXPECT_EQ(valor(u("select NUMERADOR from FP_EVENTOS where ID = :E"), {{u("E"), novo}}).toInt(), 0);
    EXPECT_EQ(valor(u("select TIPO_CALCULO_CC from FP_EVENTOS where ID = :E"), {{u("E"), novo}}).toString(), u("0"));
    // Continuous entry: the next new event, code enabled.
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtCodigo->isEnabled());
    EXPECT_TRUE(f->dbedtCodigo->fieldText().isEmpty());
}

TEST_F(Eventos, RecursiveCompositionIsRefusedAndTheFormStaysEditable)
{
    const qint64 a = insereEvento("0001", "1", "A");
    const qint64 b = insereEvento("0002", "1", "B");
    executa(u("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:B, :A, 1)"),
            {{u("A"), a}, {u("B"), b}});
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    // "1" stands for the stored code "0001", so the form opens that event for editing instead of
    // starting a new one.
    digitaCodigo(f, u("1"), f->dbedtDescricao);
    ASSERT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_FALSE(f->dbedtCodigo->isEnabled());
    // B already takes A into its base: A cannot take B into its own.
    adicionaLinha(f->cdsComposicao, a, b, 1);

    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas()[0].text;
    EXPECT_TRUE(texto.startsWith(u("Tentativa de inserção de Evento Recursivo (Loop):\r"))) << qPrintable(texto);
    // The message names the stored line that closes the loop: B's row already holds A as a
    // component.
    EXPECT_TRUE(texto.endsWith(u("0001 já compõe a base de 0002"))) << qPrintable(texto);
    // The refusal leaves nothing of A's composition in the table, while the offending line remains
    // in the form's record set, where the user can remove it.
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS_COMPOSICAO where ID_EVENTOS = :A"), {{u("A"), a}}), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_EQ(f->cdsComposicao->recordCount(), 1);

    // Corrected, it saves.
    f->cdsComposicao->first();
    f->cdsComposicao->remove();
    mensagens().limpar();
    EXPECT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
}

TEST_F(Eventos, ClassOthersStoresNoProportionAndNoReference)
{
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    // Position 2 of the class combo, stored as '3'.
    preenche(f, "0300", "BASE INFORMATIVA", 2);
    EXPECT_EQ(f->rgReferencia->itemIndex(), 1);
    EXPECT_FALSE(f->rgReferencia->isEnabled());
    EXPECT_FALSE(f->grpMedias->isEnabled());
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // Three columns in one string: not proportional, reference not printed, class 3.
    EXPECT_EQ(valor(u("select PROPORCIONAL || EMITE_REFER || CLASSE from FP_EVENTOS where CODIGO = '0300'")).toString(),
              u("NN3"));
    // The next event starts with both choices at "Sim" and Referência free again.
    EXPECT_EQ(f->rgProporcional->itemIndex(), 0);
    EXPECT_TRUE(f->rgReferencia->isEnabled());
}

TEST_F(Eventos, MissingFieldsAreListedTogether)
{
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    // Only the code is typed, so every label checked below belongs to an empty field and "Código."
    // must be absent.
    digitaCodigo(f, u("10"), f->dbedtDescricao);
    EXPECT_FALSE(f->bbtnOkClick());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString texto = mensagens().mostradas()[0].text;
    for (const char* rotulo : {"Descrição.", "Classe.", "Tipo.", "Tipo de índice."})
        EXPECT_TRUE(texto.contains(u(rotulo))) << rotulo;
    EXPECT_FALSE(texto.contains(u("Código.")));
    EXPECT_EQ(conta(u("select count(*) from FP_EVENTOS")), 0);
}

TEST_F(Eventos, CodeZeroIsInvalidAndAnExistingCodeOpensThatEvent)
{
    insereEvento("0007", "1", "ADICIONAL");
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    digitaCodigo(f, u("0"), f->dbedtDescricao);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Código inválido!"));
    EXPECT_TRUE(f->emInclusao());

    // The refused zero left the form in insertion, so another code can be typed into the same
    // form.
    digitaCodigo(f, u("7"), f->dbedtDescricao);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Edit);
    EXPECT_TRUE(f->eventoExistente());
    EXPECT_EQ(f->dbedtDescricao->text(), u("ADICIONAL"));
    // insereEvento stores the index as 1; the form shows it with four decimals.
    EXPECT_EQ(f->dbEdtIndice->text(), u("1,0000"));
}

TEST_F(Eventos, RaisAndDirfBoxesLeaveExactlyTheirAssociations)
{
    insereEvento("0001", "1", "SALARIO");
    auto* f = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    digitaCodigo(f, u("1"), f->dbedtDescricao);
    f->chkDirf->setChecked(true);
    f->chkRais->setChecked(true);
    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The inner query sorts the system events so that the joined text has a predictable order to
    // compare with.
    const QString sql = u("select list(IDEVENTOSISTEMA) from (select IDEVENTOSISTEMA from FP_EVENTOS_SISTEMA_CONFIG "
                          "where IDEVENTO = :E order by 1)");
    EXPECT_EQ(valor(sql, {{u("E"), idEvento("0001")}}).toString(), u("4600,4650"));

    // A second form, so the boxes show what was read back from the table and not what the first
    // one still held.
    auto* g = abre<TfrmEventosCad>(u("TfrmEventosCad"));
    digitaCodigo(g, u("1"), g->dbedtDescricao);
    EXPECT_TRUE(g->chkDirf->isChecked());
    EXPECT_TRUE(g->chkRais->isChecked());
    EXPECT_FALSE(g->chkDirf13->isChecked());
    g->chkDirf->setChecked(false);
    g->chkDirf13->setChecked(true);
    ASSERT_TRUE(g->bbtnOkClick());
    // 4600 stays with the RAIS box, 4650 goes when DIRF is unticked and 4700 comes with the
    // 13th-salary DIRF box. Comparing the whole list also catches an association left over from
    // the first save.
    EXPECT_EQ(valor(sql, {{u("E"), idEvento("0001")}}).toString(), u("4600,4700"));
}

}  // namespace
