// Two clerks of one office on the employee register, each on an attachment of their own (through
// the server on loopback when the tests run against it): while clerk B holds an employee's row,
// clerk A's save of the same employee is refused in words, keeps what A typed, and goes through
// once B let go.
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "companies/UnitCargosCad.h"
#include "employees/UnitFuncionarioCad.h"
#include "registry/ClassRegistry.h"

using namespace testsupport;

namespace {

class DoisUsuariosCadastro : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        insereFuncionario(db(), empresa, QStringLiteral("00005"), QStringLiteral("ANA SOUZA"));
        outra.open(testDatabase().params());
    }
    void TearDown() override
    {
        form.reset();
        outra.close();
        FormTest::TearDown();
    }

    vcl::Database outra;  // clerk B's attachment
    qint64 empresa = -1;
    std::unique_ptr<TfrmFuncionarioCad> form;
};

TEST_F(DoisUsuariosCadastro, aRecordAnotherClerkHoldsIsSaidInWordsAndSavedOnceFree)
{
    // clerk A: employee 00005 opened as the list opens it, the weekly hours typed
    form.reset(qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad"))));
    ASSERT_NE(form, nullptr);
    form->AbreFuncionario(empresa, QStringLiteral("00005"), QStringLiteral("F"), 0);
    form->show();
    QApplication::processEvents();
    ASSERT_FALSE(form->registroNovo());
    digita(form->dbedtJornada, QStringLiteral("40"));

    // clerk B changes the same employee and has not finished
    vcl::Transaction b(outra);
    vcl::Query q(b, QStringLiteral("update FP_FUNCIONARIO_SADE set MATRICULA = 'B' where CODIGO = '00005'"));
    q.execute();

    mensagens().limpar();
    teclaOk(form.get());
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    const TMensagem& m = mensagens().mostradas()[0];
    EXPECT_EQ(m.text, QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente."));
    EXPECT_EQ(m.caption, QStringLiteral("Erro"));
    EXPECT_TRUE(m.detalhes.startsWith(QStringLiteral("Exceção : ELockConflict"))) << qPrintable(m.detalhes);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->dbedtJornada->text(), QStringLiteral("40,00"));

    // B gives up: A's same OK saves
    b.rollback();
    mensagens().limpar();
    teclaOk(form.get());
    EXPECT_TRUE(semMensagens()) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE where CODIGO = '00005' and "
                                   "JORNADA_SEMANAL = 40 and MATRICULA is null")),
              1);
}

// Both clerks create job title 0077; B stores it first. A's OK says that the code exists, in the
// words the database's key gives every register, and stores no second 0077: A's form stays with
// what A typed.
TEST_F(DoisUsuariosCadastro, aCodeAnotherClerkStoredMeanwhileIsSaidToExist)
{
    std::unique_ptr<TfrmCargosCad> cargos(qobject_cast<TfrmCargosCad*>(CreateRegisteredForm(QStringLiteral("TfrmCargosCad"))));
    ASSERT_NE(cargos, nullptr);
    cargos->show();
    QApplication::processEvents();
    digitaCodigo(cargos.get(), QStringLiteral("77"), cargos->dbedtNome);
    digita(cargos->dbedtNome, QStringLiteral("ANALISTA"));
    digita(cargos->cbEdtCBO, QStringLiteral("252105"));
    cargos->cbEdtCBOExit(cargos->bbtnOk);

    vcl::Transaction b(outra);
    vcl::Query q(b, QStringLiteral("insert into FP_CARGOS (CODIGO, NOME) values ('0077', 'CAIXA')"));
    q.execute();
    b.commit();

    mensagens().limpar();
    teclaOk(cargos.get());
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Já existe um registro com o mesmo valor em Código.")});
    EXPECT_TRUE(cargos->isVisible());
    EXPECT_EQ(cargos->dbedtNome->text(), QStringLiteral("ANALISTA"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_CARGOS where CODIGO = '0077'")), 1);
    EXPECT_EQ(valor(QStringLiteral("select NOME from FP_CARGOS where CODIGO = '0077'")).toString().trimmed(),
              QStringLiteral("CAIXA"));
}

}  // namespace
