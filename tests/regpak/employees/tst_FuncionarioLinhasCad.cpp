// The stand-alone forms of one insured person's lines (SEFIP occurrences, rides, leaves): opened by
// their registered names with a person handed over, they show and write that person's lines only.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioConducaoCad.h"
#include "employees/UnitFuncionarioOcorrenciaCad.h"
#include "employees/UnitFuncionarioSADEAfastamentoCad.h"
#include "forms/UnitFormFuncionario.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Two people of the same company stand ready for every test. The forms are opened for Maria;
// Jose's rows are there to show up if a form reads or writes beyond the person it was given.
class LinhasFuncionario : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresaAtual(db());
        maria = insereFuncionario(db(), empresa, QStringLiteral("00009"), QStringLiteral("MARIA DAS DORES"));
        jose = insereFuncionario(db(), empresa, QStringLiteral("00010"), QStringLiteral("JOSE PEREIRA"));
    }

    // The form registered under the name, handed the person as the opener does, then shown.
    template <class T>
    T* abrePara(const char* nome, qint64 idFunc)
    {
        // The person has to be handed over before show(), since a form shown without one refuses
        // to open. The cast gives null if the name is registered to another class, so the caller
        // should check the result before using it.
        QWidget* w = CreateRegisteredForm(QLatin1String(nome));
        // Ownership is taken at once, so the form is released even when a later expectation fails.
        m_proprios.emplace_back(w);
        EXPECT_TRUE(EntregaContextoFuncionario(w, CarregaContextoFuncionario(GlobalDataModule.IBGeral, idFunc)));
        w->show();
        QApplication::processEvents();
        return qobject_cast<T*>(w);
    }

    qint64 help(int chave, const char* codigo) { return idHelp(db(), chave, QString::fromLatin1(codigo)); }

    static void clica(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // Types over what an edit holds; an empty text erases it.
    static void escreve(QLineEdit* e, const QString& t)
    {
        e->setFocus();
        e->selectAll();
        // keyClicks with an empty string sends no key at all, so erasing needs a Backspace on the
        // selected text.
        if (t.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        else
            QTest::keyClicks(e, t);
    }

    // Reads what the grid displays, not the field value, so dates come back as shown, such as
    // 10/01/2021. Trimming keeps padding blanks out of the comparisons.
    static QString celula(vcl::DBGrid* g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString().trimmed();
    }

    qint64 empresa = -1;
    qint64 maria = -1;
    qint64 jose = -1;
    // Keeps each opened form alive until the fixture is destroyed. Tests hold plain pointers and
    // still ask isVisible() after OK has closed a form, so the forms must not delete themselves on
    // closing.
    std::vector<std::unique_ptr<QWidget>> m_proprios;
};

TEST_F(LinhasFuncionario, eachFormIsRegisteredAndRefusesToOpenWithoutAPerson)
{
    for (const char* nome : {"TfrmFuncionarioOcorrenciaCad", "TfrmFuncionarioConducaoCad", "TfrmFuncionarioSADEAfastamentoCad"}) {
        // Clearing on each pass makes the first message below belong to the form being tried, not
        // to the one before.
        mensagens().limpar();
        QWidget* w = CreateRegisteredForm(QLatin1String(nome));
        ASSERT_NE(w, nullptr) << nome;
        m_proprios.emplace_back(w);
        w->show();
        // Two passes are made because the first may post further events while it runs, such as a
        // queued close; the second handles those before visibility is checked.
        QApplication::processEvents();
        QApplication::processEvents();
        // value(0) yields an empty string when no message was shown, so a missing message fails
        // the comparison instead of crashing the test.
        EXPECT_EQ(mensagens().textos().value(0), MsgFuncionarioNaoVinculado()) << nome;
        EXPECT_FALSE(w->isVisible()) << nome;
    }
}

// ---- SEFIP occurrences ----

class OcorrenciasDoFuncionario : public LinhasFuncionario {
protected:
    // Maria has code 01 on 10 January 2021 and Jose code 02 on 1 February 2021. One row each lets
    // a single count tell whether the person filter works.
    void SetUp() override
    {
        LinhasFuncionario::SetUp();
        executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_HELP, ID_FUNC_SADE, DATA) VALUES (:H, :F, '2021-01-10')",
                {{"H", help(203, "01")}, {"F", maria}});
        executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_HELP, ID_FUNC_SADE, DATA) VALUES (:H, :F, '2021-02-01')",
                {{"H", help(203, "02")}, {"F", jose}});
    }

    TfrmFuncionarioOcorrenciaCad* abre() { return abrePara<TfrmFuncionarioOcorrenciaCad>("TfrmFuncionarioOcorrenciaCad", maria); }

    // "&Adicionar", then the code and the date as the user types them.
    static void adiciona(TfrmFuncionarioOcorrenciaCad* f, const char* codigo, const char* data)
    {
        clica(f->bbtnAdicionar);
        escreve(f->cbedtOcorrencia, QString::fromLatin1(codigo));
        // The exit handlers are called directly, with the control that would come next, so the
        // code is looked up and the date checked at this point in the sequence.
        f->cbedtOcorrenciaExit(f->dbdtData);
        escreve(f->dbdtData, QString::fromLatin1(data));
        f->dbdtDataExit(f->bbtnOk);
    }

    // Counts rows in the table rather than in the form's dataset, so it tells what was really
    // stored.
    int ocorrencias(qint64 id) { return conta("SELECT COUNT(*) FROM FP_FUNC_SADE_OCORRENCIA WHERE ID_FUNC_SADE = :F", {{"F", id}}); }
};

TEST_F(OcorrenciasDoFuncionario, showOnlyThePersonsOccurrencesAndAStoredOneCanOnlyBeDeleted)
{
    auto* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Ocorrência Sefip: 00009-MARIA DAS DORES"));
    // Only Maria's row may be loaded, though the table holds two. Code and date of a stored
    // occurrence are locked, which leaves deletion as the only change.
    ASSERT_EQ(f->tab.recordCount(), 1);
    EXPECT_EQ(celula(f->dbgLinhas, 0, 0), QStringLiteral("01"));
    EXPECT_EQ(celula(f->dbgLinhas, 0, 2), QStringLiteral("10/01/2021"));
    EXPECT_EQ(f->cbedtOcorrencia->text(), QStringLiteral("01"));
    EXPECT_FALSE(f->cbedtOcorrencia->isEnabled());
    EXPECT_FALSE(f->dbdtData->isEnabled());
    testsupport::GuardaImagem(f, QStringLiteral("ocorrencia-cad.png"));

    // The answer has to be waiting before Delete is pressed, because the confirmation is shown
    // while the key is handled. The edit box must follow the emptied dataset and not keep the
    // deleted code.
    mensagens().responder(mbYes);
    f->dbgLinhas->setFocus();
    QTest::keyClick(f->dbgLinhas, Qt::Key_Delete);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Deseja realmente excluir este registro ?"));
    EXPECT_TRUE(f->tab.isEmpty());
    EXPECT_TRUE(f->cbedtOcorrencia->text().isEmpty());
    teclaOk(f);
    EXPECT_EQ(ocorrencias(maria), 0);
    EXPECT_EQ(ocorrencias(jose), 1);
}

TEST_F(OcorrenciasDoFuncionario, twoCodesMayShareADayButOneCodeNotTwice)
{
    auto* f = abre();
    // Code 02 falls on the same day as the stored 01, which is allowed because the day alone is
    // not the key. The next call repeats 01 on that day, and this pair already exists.
    adiciona(f, "02", "10012021");
    EXPECT_TRUE(f->cbedtOcorrencia->isEnabled());
    EXPECT_EQ(f->edtDescricao->text().left(20), QStringLiteral("EXPOSIÇÃO A AGENTE N"));
    mensagens().limpar();
    adiciona(f, "01", "10012021");
    // The stored 01 and the new 02 make two. The repeated 01 is still being inserted and counts
    // only once it is posted, which OK attempts next.
    EXPECT_EQ(f->tab.recordCount(), 2);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Já existe esta configuração de ocorrência sefip, verificar !"));
    // The repeated line is dropped, the form stays; the next OK writes the rest.
    EXPECT_EQ(f->tab.recordCount(), 2);
    EXPECT_TRUE(f->isVisible());
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    // The two rows of that day are the original 01 and the added 02.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_OCORRENCIA WHERE ID_FUNC_SADE = :F AND DATA = '2021-01-10'",
                    {{"F", maria}}),
              2);
}

TEST_F(OcorrenciasDoFuncionario, aNewLineWithoutCodeOrDateIsNotLeftBehind)
{
    auto* f = abre();
    clica(f->bbtnAdicionar);
    escreve(f->dbdtData, QStringLiteral("05032021"));
    mensagens().limpar();
    // Asking for another line first checks the one in progress. Without a code it is refused, and
    // the dataset stays in insert on that same line, so the count remains at the one stored row.
    clica(f->bbtnAdicionar);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Infomar um código de ocorrência válido !"));
    EXPECT_EQ(f->tab.recordCount(), 1);
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Insert);
    // A code that is not on the list clears the box.
    escreve(f->cbedtOcorrencia, QStringLiteral("77"));
    f->cbedtOcorrenciaExit(f->dbdtData);
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("ID_HELP")).isNull());
    escreve(f->cbedtOcorrencia, QStringLiteral("03"));
    f->cbedtOcorrenciaExit(f->dbdtData);
    // 31 February does not exist. Messages from leaving the field are cleared, so the one compared
    // comes from OK, which must refuse the date again and leave the table with its single row.
    escreve(f->dbdtData, QStringLiteral("31022021"));
    f->dbdtDataExit(f->bbtnOk);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Data inválida, verificar !"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(ocorrencias(maria), 1);
}

TEST_F(OcorrenciasDoFuncionario, anOccurrenceWhoseCodeIsNoLongerActiveShowsNoCode)
{
    // The code is switched off after the occurrence was stored. The line must still be listed,
    // since the history is the person's, but code and description stay blank because only active
    // entries are looked up.
    executa("UPDATE GE_HELP SET ATIVO = 'N' WHERE ID = :H", {{"H", help(203, "01")}});
    auto* f = abre();
    ASSERT_EQ(f->tab.recordCount(), 1);
    EXPECT_TRUE(celula(f->dbgLinhas, 0, 0).isEmpty());
    EXPECT_TRUE(celula(f->dbgLinhas, 0, 1).isEmpty());
}

// ---- Rides ----

class ConducoesDoFuncionario : public LinhasFuncionario {
protected:
    void SetUp() override
    {
        LinhasFuncionario::SetUp();
        // The perimeters have four-character codes, so typing a bare 7 has to be completed to 0007
        // to find the first one.
        executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, PERIMETRO, DESCRICAO) VALUES (31, '0007', '2', 'CENTRO - BAIRRO')");
        executa("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, PERIMETRO, DESCRICAO) VALUES (32, '0008', '1', 'BAIRRO - CENTRO')");
    }

    TfrmFuncionarioConducaoCad* abre() { return abrePara<TfrmFuncionarioConducaoCad>("TfrmFuncionarioConducaoCad", maria); }

    // The end date is a QVariant so that an empty one stores NULL, which is how an open ride is
    // kept. The start is given in ISO form, such as 2021-01-01.
    void conducao(qint64 idFunc, qint64 perimetro, const char* inicio, const QVariant& fim, int quantidade)
    {
        executa("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, DATA_FINAL, QUANTIDADE_DIARIA) "
                "VALUES (:F, :P, :I, :D, :Q)",
                {{"F", idFunc}, {"P", perimetro}, {"I", QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate)},
                 {"D", fim}, {"Q", quantidade}});
    }

    // "&Adicionar", then perimeter, dates and quantity as the user types them, each field left.
    static void adiciona(TfrmFuncionarioConducaoCad* f, const char* perimetro, const char* inicio, const char* fim,
                         const char* quantidade)
    {
        clica(f->bbtnAdicionar);
        escreve(f->cbedtPerimetro, QString::fromLatin1(perimetro));
        f->cbedtPerimetroExit(f->dbdtInicial);
        escreve(f->dbdtInicial, QString::fromLatin1(inicio));
        f->dbdtInicialExit(f->dbdtFinal);
        // An empty end date only erases the field, so the ride remains open.
        escreve(f->dbdtFinal, QString::fromLatin1(fim));
        f->dbdtFinalExit(f->dbedtQuantidade);
        escreve(f->dbedtQuantidade, QString::fromLatin1(quantidade));
        f->dbedtQuantidadeExit(f->bbtnOk);
    }

    int rides(qint64 id) { return conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_CONDUCOES WHERE ID_FUNC_SADE = :F", {{"F", id}}); }
};

TEST_F(ConducoesDoFuncionario, noNewRideWhileAnyRideOfThePersonIsOpen)
{
    // Maria has an open ride and a closed one. Jose's open ride must neither be listed nor block
    // hers.
    conducao(maria, 31, "2021-01-01", QVariant(), 2);
    conducao(maria, 32, "2021-02-01", QDate(2021, 2, 28), 4);
    conducao(jose, 31, "2021-01-01", QVariant(), 6);
    auto* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cad.Condução - 00009-MARIA DAS DORES"));
    ASSERT_EQ(f->tab.recordCount(), 2);
    EXPECT_EQ(f->dbgLinhas->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Data Inicial"));
    // On the closed ride, whichever line is current.
    f->tab.last();
    // The current line is the closed ride, yet adding is refused below, so the check looks at all
    // of the person's rides. Perimeter and start are locked on a stored ride while the end stays
    // editable, as that is how a ride gets closed.
    EXPECT_EQ(f->cbedtPerimetro->text(), QStringLiteral("0008"));
    EXPECT_FALSE(f->cbedtPerimetro->isEnabled());
    EXPECT_FALSE(f->dbdtInicial->isEnabled());
    EXPECT_TRUE(f->dbdtFinal->isEnabled());
    mensagens().limpar();
    clica(f->bbtnAdicionar);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Existe período em aberto, verificar a data final !"));
    // The refusal comes before an insert begins, so no half-made line is left to cancel.
    EXPECT_EQ(f->tab.state(), vcl::DataSetState::Browse);

    // Closing the open ride lets a new one in, with no rides a day yet.
    f->tab.first();
    // The open ride is ended on 31 January 2021 but not saved yet; the check must accept the value
    // held in the form, because the table still gets its changes confirmed only at the end of the
    // test.
    escreve(f->dbdtFinal, QStringLiteral("31012021"));
    f->dbdtFinalExit(f->dbedtQuantidade);
    mensagens().limpar();
    clica(f->bbtnAdicionar);
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(f->tab.state(), vcl::DataSetState::Insert);
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("QUANTIDADE_DIARIA")).asInt(), 0);
    EXPECT_TRUE(f->cbedtPerimetro->isEnabled());
    testsupport::GuardaImagem(f, QStringLiteral("conducao-cad.png"));
    escreve(f->cbedtPerimetro, QStringLiteral("7"));
    f->cbedtPerimetroExit(f->dbdtInicial);
    EXPECT_EQ(f->cbedtPerimetro->text(), QStringLiteral("0007"));
    EXPECT_EQ(f->edtPerimetroDesc->text(), QStringLiteral("CENTRO - BAIRRO"));
    escreve(f->dbdtInicial, QStringLiteral("01032021"));
    escreve(f->dbedtQuantidade, QStringLiteral("3"));
    // The new ride is open: no other one after it.
    mensagens().limpar();
    // The line just typed has no end date, so it counts as open although it was never saved.
    clica(f->bbtnAdicionar);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Existe período em aberto, verificar a data final !"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The two stored rides and the new one make three. The end date given to the first ride must
    // have been stored by the same OK.
    EXPECT_EQ(rides(maria), 3);
    EXPECT_EQ(valor("SELECT DATA_FINAL FROM FP_FUNCIONARIO_CONDUCOES WHERE ID_FUNC_SADE = :F AND ID_PERIMETRO = 31 "
                    "AND DATA_INICIAL = '2021-01-01'",
                    {{"F", maria}})
                  .toDate(),
              QDate(2021, 1, 31));
    EXPECT_EQ(rides(jose), 1);
}

TEST_F(ConducoesDoFuncionario, aQuantityOfZeroIsRefusedWhenLeftAndAtOk)
{
    auto* f = abre();
    EXPECT_TRUE(f->tab.isEmpty());
    EXPECT_FALSE(f->cbedtPerimetro->isEnabled());
    // A quantity of 0 is refused as soon as the field is left, and the focus returns to it.
    adiciona(f, "7", "01032021", "", "0");
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Infomar uma quantidade maior que zero !"));
    EXPECT_TRUE(f->dbedtQuantidade->hasFocus());
    // Drops the refused line, so that the next part begins with a new one.
    f->tab.cancel();
    // A new ride starts with 0 rides a day: OK with the quantity never typed refuses it too.
    clica(f->bbtnAdicionar);
    escreve(f->cbedtPerimetro, QStringLiteral("7"));
    escreve(f->dbdtInicial, QStringLiteral("01032021"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Informar uma quantidade diária válida !"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(rides(maria), 0);
    // The refused line is still in the form, so typing a quantity is enough for the next OK to
    // store it.
    escreve(f->dbedtQuantidade, QStringLiteral("12"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(valor("SELECT QUANTIDADE_DIARIA FROM FP_FUNCIONARIO_CONDUCOES WHERE ID_FUNC_SADE = :F", {{"F", maria}}).toInt(), 12);
}

TEST_F(ConducoesDoFuncionario, theFieldsOfANewRideAreCheckedAsTheyAreLeft)
{
    conducao(maria, 31, "2021-01-01", QDate(2021, 1, 31), 2);
    auto* f = abre();
    // One ride as typed and the first message it must lead to, whether that appears on leaving a
    // field or only at OK.
    struct Caso {
        const char* perimetro;
        const char* inicio;
        const char* fim;
        const char* mensagem;
    };
    // In turn: an end on 28 February before a start on 1 March, a start on the 32nd, and a code 9
    // that belongs to no perimeter.
    const Caso casos[] = {
        {"7", "01032021", "28022021", " data final não pode ser menor do que a data inicial, verificar !"},
        {"7", "32032021", "", "Data inválida, verificar !"},
        {"9", "01032021", "", "Informar um código válido de perímetro !"},
    };
    for (const Caso& c : casos) {
        mensagens().limpar();
        // No quick-add of a perimeter that does not exist.
        mensagens().responder(mbNo);
        adiciona(f, c.perimetro, c.inicio, c.fim, "2");
        // Typing an unknown perimeter may first raise an offer to create it, answered with No
        // above. That question is put aside, so the refusal itself is what gets compared.
        if (mensagens().textos().value(0) == QStringLiteral("Perímetro não cadastrado, deseja cadastrar ?"))
            mensagens().limpar();
        // OK is pressed only if leaving the fields said nothing; otherwise its own message could
        // mix with the one expected.
        if (mensagens().textos().isEmpty())
            teclaOk(f);
        EXPECT_EQ(mensagens().textos().value(0).toStdString(), c.mensagem) << c.inicio;
        // Cancelling discards the faulty line, so each case starts from the single stored ride.
        f->tab.cancel();
    }
    // The same perimeter and start as a stored ride.
    mensagens().limpar();
    // The stored ride ends on 31 January and this one on 10 January, yet it is refused: perimeter
    // and start make the key, and the end does not matter. The repeated line is dropped, leaving
    // one.
    adiciona(f, "7", "01012021", "10012021", "2");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Já existe esta configuração de condução para este funcionário, verificar !"));
    EXPECT_EQ(f->tab.recordCount(), 1);
}

// ---- Leaves ----

class AfastamentosDoFuncionario : public LinhasFuncionario {
protected:
    TfrmFuncionarioSADEAfastamentoCad* abre()
    {
        return abrePara<TfrmFuncionarioSADEAfastamentoCad>("TfrmFuncionarioSADEAfastamentoCad", maria);
    }

    static void adiciona(TfrmFuncionarioSADEAfastamentoCad* f, const char* codigo, const char* data, const char* retorno)
    {
        clica(f->bbtnAdicionar);
        escreve(f->cbedtCodAfastamento, QString::fromLatin1(codigo));
        // One exit handler serves all the code boxes, so it is told which box is being left as
        // well as where the focus goes. The return code, RAIS code and months are left for the
        // test to fill in.
        f->codigoExit(f->cbedtCodAfastamento, f->dbdtAfastamento);
        escreve(f->dbdtAfastamento, QString::fromLatin1(data));
        f->dbdtAfastamentoExit(f->dbdtRetorno);
        escreve(f->dbdtRetorno, QString::fromLatin1(retorno));
        f->dbdtRetornoExit(f->cbedtCodRetorno);
    }
};

TEST_F(AfastamentosDoFuncionario, aReturnOnTheLeaveDayPassesADayEarlierIsClearedAndMonthsNeverGoBelowZero)
{
    // Jose's leave must not appear in Maria's form, which therefore opens empty.
    executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, MESES_MEDIA) "
            "VALUES (:F, :A, '2021-01-05', 0)",
            {{"F", jose}, {"A", help(204, "P1")}});
    auto* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Afastamento - 00009-MARIA DAS DORES"));
    EXPECT_TRUE(f->tab.isEmpty());
    // The code is typed in lower case and must become P1. A return on 9 March, one day before the
    // leave of 10 March, is reported and emptied rather than kept.
    adiciona(f, "p1", "10032021", "09032021");
    EXPECT_EQ(f->cbedtCodAfastamento->text(), QStringLiteral("P1"));
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("A data de retorno não pode ser menor dor que a data de afastamento !"));
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("DATA_RETORNO")).isNull());
    mensagens().limpar();
    // A return on the leave day itself is the earliest one allowed.
    escreve(f->dbdtRetorno, QStringLiteral("10032021"));
    f->dbdtRetornoExit(f->cbedtCodRetorno);
    escreve(f->cbedtCodRetorno, QStringLiteral("z5"));
    f->codigoExit(f->cbedtCodRetorno, f->cbedtCodRais);
    escreve(f->cbedtCodRais, QStringLiteral("10"));
    f->codigoExit(f->cbedtCodRais, f->dbedtMesesMedia);
    // A negative number of months is quietly raised to 0 on leaving the field, with no message.
    escreve(f->dbedtMesesMedia, QStringLiteral("-3"));
    f->dbedtMesesMediaExit(f->bbtnOk);
    EXPECT_EQ(f->tab.fieldByName(QStringLiteral("MESES_MEDIA")).asInt(), 0);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaImagem(f, QStringLiteral("afastamento-cad.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    // The whole row is matched in one query, so any wrong column gives a count of 0. ID > 0 also
    // requires that the new row received an id.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F AND ID > 0 "
                    "AND DATA_AFASTAMENTO = '2021-03-10' AND DATA_RETORNO = '2021-03-10' AND ID_COD_AFASTAMENTO = :A "
                    "AND ID_COD_RETORNO = :R AND ID_COD_RAIS = :S AND MESES_MEDIA = 0",
                    {{"F", maria}, {"A", help(204, "P1")}, {"R", help(205, "Z5")}, {"S", help(108, "10")}}),
              1);

    // Reopened: the grid shows the official codes of the stored leave.
    auto* g = abre();
    ASSERT_EQ(g->tab.recordCount(), 1);
    const auto* m = g->dbgLinhas->model();
    QStringList linha;
    // All columns are read, so the list below fixes their number and order too: leave day, return
    // day, months, leave code, return code and RAIS code.
    for (int c = 0; c < m->columnCount(); ++c)
        linha << celula(g->dbgLinhas, 0, c);
    EXPECT_EQ(linha, (QStringList{"10/03/2021", "10/03/2021", "0", "P1", "Z5", "10"}));
}

TEST_F(AfastamentosDoFuncionario, aNewLeaveNeedsItsCodeAndDayAndNoKeyTwice)
{
    // This stored leave has no return date, so it is still open while the new ones are added.
    executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, MESES_MEDIA) "
            "VALUES (:F, :A, '2021-01-05', 0)",
            {{"F", maria}, {"A", help(204, "P1")}});
    auto* f = abre();
    ASSERT_EQ(f->tab.recordCount(), 1);
    EXPECT_FALSE(f->cbedtCodAfastamento->isEnabled());
    // A leave code that is not on the list is cleared and keeps the focus: nothing is saved.
    adiciona(f, "X9", "01022021", "");
    EXPECT_TRUE(f->tab.fieldByName(QStringLiteral("ID_COD_AFASTAMENTO")).isNull());
    EXPECT_TRUE(f->cbedtCodAfastamento->hasFocus());
    teclaOk(f);
    EXPECT_TRUE(f->isVisible());
    // The code is now valid but the date is erased, so the refusal on adding another line can only
    // be about the date.
    escreve(f->cbedtCodAfastamento, QStringLiteral("P2"));
    escreve(f->dbdtAfastamento, QString());
    mensagens().limpar();
    clica(f->bbtnAdicionar);
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Data do afastamento não pode ficar em branco, favor verificar !"));
    // A second open leave is not this form's business; the same code and day is.
    escreve(f->dbdtAfastamento, QStringLiteral("01022021"));
    mensagens().limpar();
    // Adding first posts the P2 leave of 1 February, then repeats the stored pair of P1 and 5
    // January. OK refuses that pair and drops it, which is why a second OK passes with nothing
    // retyped.
    adiciona(f, "P1", "05012021", "");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().value(0),
              QStringLiteral("Já existe esta configuração de afastamento para este funcionário/SADE, favor verificar !"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    // The two open leaves are the stored P1 and the new P2.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F AND DATA_RETORNO IS NULL",
                    {{"F", maria}}),
              2);
}

}  // namespace
