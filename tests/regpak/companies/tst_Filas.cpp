// Company lists: the two-grid editor saves the list and its members in one apply.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "companies/UnitFilasCad.h"
#include "companies/UnitFilasCon.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "support/FormTest.h"

namespace {

// Exercises the list editor, where companies move between tabEmp, those available, and tabFila,
// the members, and then the screen that shows the saved lists. Each test starts from the five
// companies inserted in SetUp and moves them by range, by inversion or one at a time. The expected
// contents are compared as lists of codes, in record order. OK writes the list and its members; a
// new list leaves the editor open for another, while an existing one closes it.
class Filas : public testsupport::FormTest {
protected:
    // Codes 0004 and 0006 are missing on purpose of the ranges: 2 to 5 gives three companies, not
    // four.
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* codigo : {"0001", "0002", "0003", "0005", "0007"})
            executa(QStringLiteral("insert into GE_EMPRESAS (CODIGO, NOME, NOME_RED) values (:C, :N, :N)"),
                    {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                     {QStringLiteral("N"), QStringLiteral("EMPRESA ") + QString::fromLatin1(codigo)}});
    }

    // The exit handler matters as much as the typing: when the name belongs to a saved list,
    // leaving the edit switches the form to that list.
    TfrmFilasCad* novaFila(const QString& nome)
    {
        auto* f = abre<TfrmFilasCad>(QStringLiteral("TfrmFilasCad"));
        EXPECT_NE(f, nullptr);
        digita(f->dbedtNome, nome);
        f->dbedtNomeExit(f->dbgEmpresas);
        return f;
    }

    // Reads by row index instead of stepping with first and next, and trims each value so that
    // padding does not affect the comparison. The order of the rows is kept, so the callers check
    // it too.
    static QStringList codigos(vcl::RecordSet& rs, const QString& campo)
    {
        QStringList c;
        for (int i = 0; i < rs.recordCount(); ++i)
            c << rs.valueAt(i, rs.fieldIndex(campo)).toString().trimmed();
        return c;
    }
    static QStringList membros(TfrmFilasCad* f) { return codigos(*f->tabFila, QStringLiteral("CODIGO_EMPRESA")); }
    static QStringList disponiveis(TfrmFilasCad* f) { return codigos(f->tabEmp, QStringLiteral("CODIGO")); }

    // acao is the row of the radio group: 0 includes the range, 1 excludes it and -1 leaves
    // nothing chosen. The bounds are given as typed, so "2" has to match company 0002.
    void faixa(TfrmFilasCad* f, const QString& ini, const QString& fim, int acao)
    {
        f->edtInicial->setText(ini);
        f->edtFinal->setText(fim);
        f->rgAcao->setItemIndex(acao);
        f->btnGerarClick();
    }
};

TEST_F(Filas, ANewListSavesItsRowAndMembersUnderTheDrawnIdAndStartsTheNext)
{
    auto* f = novaFila(QStringLiteral("grupo sul"));
    EXPECT_EQ(disponiveis(f).size(), 5);
    faixa(f, QStringLiteral("2"), QStringLiteral("5"), 0);
    EXPECT_TRUE(semMensagens());
    // 2 to 5 takes 0002, 0003 and 0005, and the other two stay available; the totals below must
    // follow as 3 and 2.
    EXPECT_EQ(membros(f), (QStringList{"0002", "0003", "0005"}));
    EXPECT_EQ(disponiveis(f), (QStringList{"0001", "0007"}));
    EXPECT_EQ(f->lblTotalFila->text(), QStringLiteral("3"));
    EXPECT_EQ(f->lblTotalEmpresas->text(), QStringLiteral("2"));
    // The range edits are emptied after a range has been applied.
    EXPECT_TRUE(f->edtInicial->text().isEmpty());

    ASSERT_TRUE(f->bbtnOkClick()) << qPrintable(mensagens().textos().join('|'));
    // The name was typed as grupo sul and is looked up in capitals, the way it is stored.
    const qint64 id = valor(QStringLiteral("select ID from GE_FILAS where NOME = 'GRUPO SUL'")).toLongLong();
    EXPECT_GE(id, 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS where ID_FILA = :ID"), {{"ID", id}}), 3);
    // The same total without the filter proves that no member was saved under another id.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS")), 3);
    // The editor stays open on the next new list, every company available, no range option.
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->emInclusao());
    EXPECT_TRUE(f->dbedtNome->isEnabled());
    EXPECT_EQ(disponiveis(f).size(), 5);
    EXPECT_TRUE(membros(f).isEmpty());
    // the next list's name typed first: an empty one is refused in words when left
    QTest::keyClicks(f->dbedtNome, QStringLiteral("GRUPO NORTE"));
    mensagens().limpar();
    // Both bounds are valid, so the missing option is the one thing left to refuse.
    faixa(f, QStringLiteral("1"), QStringLiteral("1"), -1);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join(u'|'));
    EXPECT_EQ(mensagens().mostradas().front().text, QStringLiteral("Favor informar um opção para operação !"));
    EXPECT_TRUE(membros(f).isEmpty());
    EXPECT_TRUE(f->btnGerar->isEnabled());
}

// A list without members is valid: its row is saved and nothing goes to GE_EMPRESAS_FILAS.
TEST_F(Filas, ANewListWithoutMembersSavesOnlyItsRow)
{
    auto* f = novaFila(QStringLiteral("VAZIA"));
    ASSERT_TRUE(f->bbtnOkClick());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_FILAS where NOME = 'VAZIA'")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS")), 0);
}

TEST_F(Filas, RangeChecksAndExcludeOnlyTouchesMembersInTheRange)
{
    auto* f = novaFila(QStringLiteral("FAIXAS"));
    struct Caso {
        const char* ini;
        const char* fim;
        const char* mensagem;
    };
    // An empty start, an empty end and an end below the start must each stop the operation with
    // one message.
    const std::vector<Caso> casos = {
        {"", "5", "Favor informar um valor válido !"},
        {"1", "", "Favor informar um valor válido !"},
        {"5", "2", "Valor final não pode ser menor do que o inicial !"},
    };
    for (const auto& c : casos) {
        mensagens().limpar();
        faixa(f, QString::fromLatin1(c.ini), QString::fromLatin1(c.fim), 0);
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << c.ini << "-" << c.fim;
        EXPECT_EQ(mensagens().mostradas().front().text, QString::fromUtf8(c.mensagem));
    }
    mensagens().limpar();
    // Both bounds are inclusive, so an equal start and end select that one company.
    faixa(f, QStringLiteral("5"), QStringLiteral("5"), 0);  // only 0005
    EXPECT_EQ(membros(f), QStringList{"0005"});
    faixa(f, QStringLiteral("40"), QStringLiteral("60"), 0);  // no company: nothing, no message
    EXPECT_EQ(membros(f), QStringList{"0005"});
    // Adds 0001, 0002 and 0003 beside 0005, so four members stand before the exclusion below.
    faixa(f, QStringLiteral("1"), QStringLiteral("3"), 0);
    faixa(f, QStringLiteral("3"), QStringLiteral("7"), 1);  // excludes 0003 and 0005; 0007 stays available
    EXPECT_EQ(membros(f), (QStringList{"0001", "0002"}));
    EXPECT_EQ(disponiveis(f), (QStringList{"0003", "0005", "0007"}));
    EXPECT_TRUE(semMensagens());
}

TEST_F(Filas, InvertTwiceRestoresBothSidesWithoutWritingAFile)
{
    auto* f = novaFila(QStringLiteral("INVERTE"));
    f->btnInverterClick();  // no members: every company becomes one
    EXPECT_EQ(membros(f).size(), 5);
    EXPECT_TRUE(disponiveis(f).isEmpty());
    // The second inversion empties the members again, so the range that follows starts with all
    // five companies available.
    f->btnInverterClick();
    faixa(f, QStringLiteral("2"), QStringLiteral("3"), 0);
    // Members are now 0002 and 0003, with 0001, 0005 and 0007 available; the next inversion must
    // swap exactly these two lists.
    const QStringList antesMembros = membros(f);
    const QStringList antesDisponiveis = disponiveis(f);
    f->btnInverterClick();
    EXPECT_EQ(membros(f), antesDisponiveis);
    EXPECT_EQ(disponiveis(f), antesMembros);
    f->btnInverterClick();
    EXPECT_EQ(membros(f), antesMembros);
    EXPECT_EQ(disponiveis(f), antesDisponiveis);
    EXPECT_TRUE(semMensagens());
    // The swap must not leave a work file beside the executable.
    EXPECT_FALSE(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Fila_Arq_Empresas.cds")));
    // Invert saves members of the new list under its id.
    ASSERT_TRUE(f->bbtnOkClick());
    // Two inversions brought back 0002 and 0003, hence two rows; the join ties them to the id the
    // new list received.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS EF join GE_FILAS F on F.ID = EF.ID_FILA "
                                   "where F.NOME = 'INVERTE'")),
              2);
}

// Opens the editor as if for a new list, yet the typed name turns it into an edit of list 7.
TEST_F(Filas, TypingAnExistingNameEditsThatListAndOkCloses)
{
    executa(QStringLiteral("insert into GE_FILAS (ID, NOME) values (7, 'NORTE')"));
    executa(QStringLiteral("insert into GE_EMPRESAS_FILAS select 7, ID from GE_EMPRESAS where CODIGO in ('0001', '0003')"));
    auto* f = novaFila(QStringLiteral("norte"));
    EXPECT_FALSE(f->NovaFila());
    // The name is locked once the saved list has been loaded.
    EXPECT_FALSE(f->dbedtNome->isEnabled());
    EXPECT_EQ(membros(f), (QStringList{"0001", "0003"}));
    EXPECT_EQ(disponiveis(f), (QStringList{"0002", "0005", "0007"}));
    f->dbgFila->setFocus();
    // The exclude button acts on the current member, so the record is placed on 0001 first.
    f->tabFila->first();
    f->btnExcluirClick();  // 0001 leaves
    faixa(f, QStringLiteral("7"), QStringLiteral("7"), 0);
    ASSERT_TRUE(f->bbtnOkClick());
    EXPECT_FALSE(f->isVisible());
    // From 0001 and 0003, one leaves and 0007 enters, so the count stays at two; the view below
    // confirms that 0007 is one of them.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS where ID_FILA = 7")), 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FILAS_VIEW where ID_FILA = 7 and CODIGO_EMPRESA = '0007'")), 1);
    // Still one list: typing the known name did not create a second NORTE.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_FILAS")), 1);
}

TEST_F(Filas, ListShowsTheMemberCountAndDeletesAListWithItsMembers)
{
    // B is inserted first and with the lower id, so seeing A in the first row proves the order by
    // name.
    executa(QStringLiteral("insert into GE_FILAS (ID, NOME) values (1, 'B')"));
    executa(QStringLiteral("insert into GE_FILAS (ID, NOME) values (2, 'A')"));
    executa(QStringLiteral("insert into GE_EMPRESAS_FILAS select 1, ID from GE_EMPRESAS"));
    auto* lista = abre<TfrmFilasCon>(QStringLiteral("TfrmFilasCon"));
    ASSERT_EQ(lista->tab.recordCount(), 2);
    lista->tab.first();
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("A"));
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("QTD_EMP")).asInt(), 0);
    lista->tab.next();
    EXPECT_EQ(lista->tab.fieldByName(QStringLiteral("QTD_EMP")).asInt(), 5);
    EXPECT_EQ(lista->PageControl->count(), 1);  // no report

    // The answer is set before the click because the question is asked inside mnuExcluirClick.
    mensagens().responder(mbYes);
    // The current row is B, with five members; its member rows must go with it, and A remains as
    // the one list.
    lista->mnuExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_FILAS")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_EMPRESAS_FILAS")), 0);
}

}  // namespace
