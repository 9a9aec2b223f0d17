// The dismissal of an insured person: the date may not lie before the admission, a date needs its
// three exit codes, an empty date takes the dismissal back, and a person transferred elsewhere is
// only changed after the user was told where the person went.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioDesligamento.h"
#include "employees/UnitTransferencia.h"

using namespace testsupport;

namespace {

// Every test starts from one company and one person, admitted on 2 March 2020 and not dismissed.
// The tests open the form on that person, type as a user would, press OK, and then read
// FP_FUNCIONARIO_SADE back, so they check the stored row as well as the screen.
class Desligamento : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00007");
        n.nomeRed = QStringLiteral("ANA LIMA");
        n.admissao = QDate(2020, 3, 2);
        ana = insereFuncionario(db(), n);
    }

    // The form is built without a parent, so the returned pointer is its only owner and must
    // outlive every use of its controls. Events are processed once after show(), so focus and
    // anything queued while showing are settled before a test starts typing.
    std::unique_ptr<TfrmFuncionarioDesligamento> abreForm(qint64 id)
    {
        std::unique_ptr<TfrmFuncionarioDesligamento> f(
            CriaDesligamento(nullptr, CarregaContextoFuncionario(GlobalDataModule.IBGeral, id)));
        f->show();
        QApplication::processEvents();
        return f;
    }

    // The person's row stores GE_HELP ids, not the codes the user types, so expected values go
    // through this lookup. CHAVE picks the list and CODIGO the entry; the same code may exist in
    // several lists, so both are needed.
    qint64 help(int chave, const QString& codigo)
    {
        return valor("SELECT ID FROM GE_HELP WHERE CHAVE = :C AND CODIGO = :COD", {{"C", chave}, {"COD", codigo}})
            .toLongLong();
    }

    // Types the codes one after another and leaves each box through triggerExit, because leaving
    // is what resolves a code. With sefip false the SEFIP box is never touched, which gives a
    // dismissal lacking just that one code.
    void codigos(TfrmFuncionarioDesligamento* f, bool sefip = true)
    {
        digita(f->cbRais, QStringLiteral("11"));
        f->cbRais->triggerExit(f->cbSefip);
        if (sefip) {
            digita(f->cbSefip, sefipCodigo());
            f->cbSefip->triggerExit(f->cbCaged);
        }
        digita(f->cbCaged, QStringLiteral("31"));
        f->cbCaged->triggerExit(f->bbtnOk);
    }

    // Takes an active SEFIP code from the database instead of fixing one in the test. The query
    // has no ORDER BY, so tests must not expect a particular code, only that typing it and looking
    // it up with help(202, ...) agree.
    QString sefipCodigo() { return valor("SELECT FIRST 1 TRIM(CODIGO) FROM GE_HELP WHERE CHAVE = 202 AND ATIVO = 'S'").toString(); }

    // A column name cannot be a bound parameter, so it is put into the SQL text; pass only literal
    // column names. The id is bound as usual.
    QVariant coluna(const char* c, qint64 id)
    {
        return valor(QStringLiteral("SELECT %1 FROM FP_FUNCIONARIO_SADE WHERE ID = :ID").arg(QLatin1String(c)), {{"ID", id}});
    }

    qint64 empresa = -1;
    qint64 ana = -1;
};

// The limit is inclusive: with admission on 2 March 2020, 1 March is refused and 2 March is saved.
TEST_F(Desligamento, theAdmissionDayIsAcceptedAndTheDayBeforeRefused)
{
    auto f = abreForm(ana);
    EXPECT_EQ(f->lblCodigo->text(), "00007");
    EXPECT_EQ(f->lblNome->text(), "ANA LIMA");
    digita(f->dbedtDataDesligamento, QStringLiteral("01032020"));
    f->dbedtDataDesligamentoExit(f->cbCaged);
    EXPECT_EQ(mensagens().textos(), QStringList{"Data de demissão incompatível com a data da admissão. Verifique !"});
    // All three codes are filled in so that the date is the only thing OK can object to. The
    // messages are then cleared, which shows that OK repeats the check itself and does not rely on
    // the one made on leaving the field.
    codigos(f.get());
    mensagens().limpar();
    teclaOk(f.get());
    EXPECT_EQ(mensagens().textos(), QStringList{"Data de demissão incompatível com a data da admissão. Verifique !"});
    EXPECT_TRUE(coluna("DATA_DESLIGAMENTO", ana).isNull());

    mensagens().limpar();
    digita(f->dbedtDataDesligamento, QStringLiteral("02032020"));
    f->dbedtDataDesligamentoExit(f->cbCaged);
    teclaOk(f.get());
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(coluna("DATA_DESLIGAMENTO", ana).toDate(), QDate(2020, 3, 2));
    // Each column must hold the id from its own list: 101 for RAIS, 300 for CAGED and 202 for
    // SEFIP.
    EXPECT_EQ(coluna("RAIS_TIPO_DESLIGAMENTO", ana).toLongLong(), help(101, "11"));
    EXPECT_EQ(coluna("CAGED_MOV_SAI", ana).toLongLong(), help(300, "31"));
    EXPECT_EQ(coluna("SEFIP_TIPO_DESLIGAMENTO", ana).toLongLong(), help(202, sefipCodigo()));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Desligamento, aMissingSefipCodeIsListedAndFocused)
{
    auto f = abreForm(ana);
    digita(f->dbedtDataDesligamento, QStringLiteral("10062021"));
    f->dbedtDataDesligamentoExit(f->cbCaged);
    codigos(f.get(), false);
    teclaOk(f.get());
    // One message covers the whole check, and it names only what is missing: SEFIP is in it, RAIS,
    // which was typed, is not. The focus goes to the empty box and nothing is written.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().first().contains("Tipo Deslig.SEFIP."));
    EXPECT_FALSE(mensagens().textos().first().contains("Tipo Deslig.RAIS."));
    EXPECT_EQ(QApplication::focusWidget(), f->cbSefip);
    EXPECT_TRUE(coluna("DATA_DESLIGAMENTO", ana).isNull());
}

TEST_F(Desligamento, anEmptyDateClearsTheDismissalAndItsCodes)
{
    // The dismissal is written straight to the table before the form opens, so the form has to
    // load it and turn the stored ids back into codes.
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2021-06-10', RAIS_TIPO_DESLIGAMENTO = :R,"
            " SEFIP_TIPO_DESLIGAMENTO = :S, CAGED_MOV_SAI = :C WHERE ID = :ID",
            {{"R", help(101, "11")}, {"S", help(202, sefipCodigo())}, {"C", help(300, "31")}, {"ID", ana}});
    auto f = abreForm(ana);
    EXPECT_EQ(f->cbRais->fieldText(), "11");
    EXPECT_EQ(f->cbCaged->fieldText(), "31");
    EXPECT_FALSE(f->edtSefip->text().isEmpty());
    // emptying one box and leaving it clears its code and description
    f->cbSefip->setFieldText(QString());
    f->cbSefip->triggerExit(f->cbCaged);
    EXPECT_TRUE(f->edtSefip->text().isEmpty());
    // RAIS and CAGED were not emptied by hand, so finding them blank below proves that leaving an
    // empty date clears the codes too. OK then passes without a message, since the codes are only
    // required along with a date.
    f->dbedtDataDesligamento->setFieldText(QString());
    f->dbedtDataDesligamentoExit(f->cbCaged);
    EXPECT_TRUE(f->cbRais->fieldText().isEmpty());
    EXPECT_TRUE(f->edtCaged->text().isEmpty());
    teclaOk(f.get());
    EXPECT_TRUE(semMensagens());
    for (const char* c : {"DATA_DESLIGAMENTO", "RAIS_TIPO_DESLIGAMENTO", "SEFIP_TIPO_DESLIGAMENTO", "CAGED_MOV_SAI"})
        EXPECT_TRUE(coluna(c, ana).isNull()) << c;
}

TEST_F(Desligamento, aSingleCagedDigitLooksUpTheCodeWithABlank)
{
    // The stored code is a blank followed by 5. The user types just "5", and the lookup has to
    // find the two-character form; help() is given the blank as well, because a leading blank
    // counts in the SQL comparison.
    executa("INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (300, ' 5', 'CODIGO ANTIGO', 'S')");
    auto f = abreForm(ana);
    digita(f->dbedtDataDesligamento, QStringLiteral("10062021"));
    f->dbedtDataDesligamentoExit(f->cbCaged);
    digita(f->cbCaged, QStringLiteral("5"));
    f->cbCaged->triggerExit(f->cbRais);
    EXPECT_EQ(f->edtCaged->text(), "CODIGO ANTIGO");
    EXPECT_EQ(f->tab.fieldByName("CAGED_MOV_SAI").asInt64(), help(300, " 5"));
}

// Runs a real transfer on top of the base fixture, so the person is already dismissed on 10 June
// 2021, has exit codes and has a history row pointing to the second company.
class DesligamentoTransferido : public Desligamento {
protected:
    void SetUp() override
    {
        Desligamento::SetUp();
        destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("DESTINO LTDA"));
        // The exit side ends on 10 June and the entry side begins on 11 June. CodigoFuncionario,
        // 00042, is the person's code in the new company and is the one the form's question
        // quotes, not the old 00007.
        TArgumentosTransferencia a;
        a.IdEmpresaSaida = empresa;
        a.IdEmpresaEnt = destino;
        a.DataSaida = QDate(2021, 6, 10);
        a.DataAdmRais = QDate(2021, 6, 11);
        a.IdRaisSaida = help(101, "31");
        a.IdFgtsSaida = help(202, sefipCodigo());
        a.IdCagedSaida = help(300, "80");
        a.IdCagedEnt = help(300, "70");
        a.IdRaisEnt = help(100, "4");
        a.IdFuncionario = ana;
        a.CodigoFuncionario = QStringLiteral("00042");
        // ExecutaTransferencia works inside the caller's transaction, so the commit here is what
        // makes the transfer last for the tests.
        vcl::Transaction tr(db());
        ExecutaTransferencia(tr, a);
        tr.commit();
    }
    qint64 destino = -1;
};

// The question depends on a change: pressing OK on an untouched form closes it silently and leaves
// the transfer's exit date as it was.
TEST_F(DesligamentoTransferido, okWithoutAChangeSavesWithoutAsking)
{
    auto f = abreForm(ana);
    teclaOk(f.get());
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(coluna("DATA_DESLIGAMENTO", ana).toDate(), QDate(2021, 6, 10));
}

TEST_F(DesligamentoTransferido, aChangedCodeAsksFirstAndCancelKeepsTheRecord)
{
    auto f = abreForm(ana);
    digita(f->cbCaged, QStringLiteral("31"));
    f->cbCaged->triggerExit(f->bbtnOk);
    // The answer is set before OK is pressed, because the question is asked and answered inside
    // that call. Cancel closes the form and the CAGED code stays at the transfer's 80.
    mensagens().responder(mbCancel);
    teclaOk(f.get());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().textos().first(),
              "Este funcionario foi transferido para a empresa DESTINO LTDA\n\rCom o Código: 00042 - ANA LIMA"
              " Deseja continuar? ");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(coluna("CAGED_MOV_SAI", ana).toLongLong(), help(300, "80"));

    // Cancel closed the first form, so a second one is opened with freshly loaded data. The same
    // change answered with OK is asked about once and stored as 31.
    auto g = abreForm(ana);
    digita(g->cbCaged, QStringLiteral("31"));
    g->cbCaged->triggerExit(g->bbtnOk);
    mensagens().limpar();
    mensagens().responder(mbOK);
    teclaOk(g.get());
    EXPECT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(coluna("CAGED_MOV_SAI", ana).toLongLong(), help(300, "31"));
}

// A person marked transferred whose history shows nowhere is checked as any other.
TEST_F(DesligamentoTransferido, withoutAHistoryTheUsualChecksRun)
{
    // The person keeps the transfer's data but has no history to quote. Removing the SEFIP code
    // gives the usual check something to report, even though nothing is edited in the form.
    executa("DELETE FROM FP_HIST_TRANSFERENCIA");
    executa("UPDATE FP_FUNCIONARIO_SADE SET SEFIP_TIPO_DESLIGAMENTO = NULL WHERE ID = :ID", {{"ID", ana}});
    auto f = abreForm(ana);
    teclaOk(f.get());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().first().contains("Tipo Deslig.SEFIP."));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Desligamento, salaryLinesAfterTheDateAndARunningAlimonyAreSaidBeforeTheSave)
{
    // Two lines conflict with a dismissal on 10 June 2021: a salary dated 1 July 2021 and an
    // alimony begun on 1 May 2020 with no end date. Both are reported in a single question.
    executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (41, '0001', 'AUXILIAR')");
    executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO) "
            "VALUES (:F, '2021-07-01', 1500, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 41)",
            {{"F", ana}});
    executa("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (501, '001', 'PERCENTUAL', 'P')");
    executa("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, DATA_INICIAL) "
            "VALUES (1, '001', :F, 501, 30, '2020-05-01')",
            {{"F", ana}});
    auto f = abreForm(ana);
    digita(f->dbedtDataDesligamento, QStringLiteral("10062021"));
    tecla(f.get(), Qt::Key_Tab);
    codigos(f.get());
    // Answering No writes nothing and returns to the date. The form keeps what was typed, so the
    // second OK needs no retyping.
    mensagens().responder(mbNo);
    teclaOk(f.get());
    EXPECT_EQ(mensagens().textos(),
              QStringList{"Há salário com data posterior ao desligamento.\rHá pensão alimentícia em aberto após o "
                          "desligamento.\rConfirma o desligamento ?"});
    EXPECT_TRUE(coluna("DATA_DESLIGAMENTO", ana).isNull());
    EXPECT_EQ(QApplication::focusWidget(), f->dbedtDataDesligamento);
    // Yes: the user settles the lines afterwards.
    mensagens().limpar();
    mensagens().responder(mbYes);
    teclaOk(f.get());
    EXPECT_EQ(mensagens().textos().size(), 1);
    EXPECT_EQ(coluna("DATA_DESLIGAMENTO", ana).toDate(), QDate(2021, 6, 10));
    // A date after both says nothing.
    auto g = abreForm(ana);
    // The alimony now ends on 31 August 2021, the very day of the new dismissal, and that no
    // longer counts as running; the salary of 1 July lies before it. The update comes after the
    // form was opened, so the check must read the table later than that.
    executa("UPDATE FP_PENSAO_FUNCIONARIO SET DATA_FINAL = '2021-08-31'");
    digita(g->dbedtDataDesligamento, QStringLiteral("31082021"));
    tecla(g.get(), Qt::Key_Tab);
    mensagens().limpar();
    teclaOk(g.get());
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(coluna("DATA_DESLIGAMENTO", ana).toDate(), QDate(2021, 8, 31));
}

}  // namespace
