// When the database refuses a record the user reads a Portuguese sentence naming the field or the
// table; the engine's text and the statement stay behind "Detalhes". Driven through the bank edit
// form on a real database, each refusal provoked by what the database holds.
#include <gtest/gtest.h>

#include <QTest>

#include "companies/UnitBancosCad.h"
#include "controls/DBControls.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "support/FormTest.h"

namespace {

class ErroGravacao : public testsupport::FormTest {
protected:
    // A new bank 987 with this name, saved with Alt+O from the name edit.
    TfrmBancosCad* gravaBanco(const QString& nome)
    {
        auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
        digita(f->dbedtCodigo, QStringLiteral("987"));
        f->dbedtNome->setFocus();
        f->dbedtNome->selectAll();
        for (const QChar ch : nome)
            QTest::sendKeyEvent(QTest::Click, f->dbedtNome, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        mensagens().limpar();
        teclaOk(f);
        return f;
    }
};

// Another bank already has the name, and names are unique.
const char* const Repetido = "insert into GE_BANCOS (CODIGO, NOME) values ('986', 'BANCO REPETIDO');"
                             "create unique index UQ_TESTE_GE_BANCOS_NOME on GE_BANCOS (NOME)";

struct CasoErro {
    const char* nome;
    const char* preparo;  // statements run on the database first, separated by ';'
    const char* digitado;
    const char* mensagem;
};

class Recusa : public ErroGravacao, public ::testing::WithParamInterface<CasoErro> {};

TEST_P(Recusa, TheBoxNamesTheFieldAndKeepsTheEngineTextUnderDetalhes)
{
    for (const QString& sql : QString::fromUtf8(GetParam().preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        executa(sql);
    auto* f = gravaBanco(QString::fromUtf8(GetParam().digitado));

    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    const TMensagem& m = mensagens().mostradas()[0];
    EXPECT_EQ(m.caption, QStringLiteral("Erro"));
    EXPECT_EQ(m.text, QString::fromUtf8(GetParam().mensagem));
    EXPECT_FALSE(m.text.contains(QStringLiteral("GE_BANCOS"))) << qPrintable(m.text);
    // the sentence alone; the exception's class heads the details
    EXPECT_TRUE(m.detalhes.startsWith(QStringLiteral("Exceção : E"))) << qPrintable(m.detalhes);
    // Nothing stored; what was typed stays on the form.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from GE_BANCOS where CODIGO = '987'")), 0);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNome->text(), QString::fromUtf8(GetParam().digitado));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Recusa,
    ::testing::Values(
        // a key that exists is said in words alone; the other refusals under the exception's class
        CasoErro{"DuplicateKey", Repetido, "BANCO REPETIDO", "Já existe um registro com o mesmo valor em Nome."},
        CasoErro{"CheckConstraint", "alter table GE_BANCOS add constraint CK_TESTE_NOME check (NOME <> 'PROIBIDO')",
                 "PROIBIDO", "Valor inválido em Nome."},
        CasoErro{"TextTheDatabaseCannotHold", "", "CAFÉ ☕",
                 "O campo Nome não aceita o caractere \"☕\"."}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ErroGravacao, DuplicateKeyDetailsHoldTheEngineTextAndTheStatement)
{
    for (const QString& sql : QString::fromLatin1(Repetido).split(QLatin1Char(';')))
        executa(sql);
    gravaBanco(QStringLiteral("BANCO REPETIDO"));
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    const QString detalhes = mensagens().mostradas()[0].detalhes;
    EXPECT_TRUE(detalhes.startsWith(QStringLiteral("Exceção : EUniqueKeyViolation\n"))) << qPrintable(detalhes);
    EXPECT_TRUE(detalhes.contains(QStringLiteral("UQ_TESTE_GE_BANCOS_NOME"))) << qPrintable(detalhes);
    EXPECT_TRUE(detalhes.contains(QStringLiteral("INSERT INTO"))) << qPrintable(detalhes);
}

TEST_F(ErroGravacao, ARowHeldByAnotherUserAsksToTryAgain)
{
    auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    digita(f->dbedtCodigo, QStringLiteral("001"));
    digita(f->dbedtNome, QStringLiteral("MEU NOME"));
    ASSERT_FALSE(f->registroNovo());  // the form edits bank 001

    // Another user changes the same bank and has not committed yet.
    vcl::Transaction outro(db());
    vcl::Query q(outro, QStringLiteral("update GE_BANCOS set NOME = 'OUTRO USUARIO' where CODIGO = '001'"));
    q.execute();
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u) << qPrintable(mensagens().textos().join('|'));
    EXPECT_EQ(mensagens().mostradas()[0].text,
              QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente."));
    EXPECT_TRUE(mensagens().mostradas()[0].detalhes.startsWith(QStringLiteral("Exceção : ELockConflict")));
    outro.rollback();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("MEU NOME"));
}

// Another user saved the same bank after it was read: the reason comes first, with the offer to
// reload. No keeps what was typed; Yes shows the other user's bank, and the next save goes through.
TEST_F(ErroGravacao, ARowSavedByAnotherUserIsSaidAndOffersToReload)
{
    const QString pergunta = QStringLiteral("Registro não encontrado ou alterado por outro usuário.\n"
                                            "Deseja recarregar o registro ? As alterações digitadas serão perdidas.");
    auto* f = abre<TfrmBancosCad>(QStringLiteral("TfrmBancosCad"));
    digita(f->dbedtCodigo, QStringLiteral("001"));
    digita(f->dbedtNome, QStringLiteral("MEU NOME"));
    ASSERT_FALSE(f->registroNovo());
    executa(QStringLiteral("update GE_BANCOS set NOME = 'OUTRO USUARIO' where CODIGO = '001'"));

    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("MEU NOME"));

    mensagens().limpar();
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("OUTRO USUARIO"));
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_BANCOS where CODIGO = '001'")).toString(),
              QStringLiteral("OUTRO USUARIO"));

    mensagens().limpar();
    digita(f->dbedtNome, QStringLiteral("MEU NOME"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(valor(QStringLiteral("select NOME from GE_BANCOS where CODIGO = '001'")).toString(),
              QStringLiteral("MEU NOME"));
}

// The sentences of the other refusals, as the engine reports them.
TEST(ErroGravacaoTexto, SentencesOfTheEngineErrors)
{
    struct Caso {
        std::function<void()> lanca;
        const char* mensagem;
    };
    const auto rotulo = [](const QString& c) {
        return c == QLatin1String("NOME") ? QStringLiteral("Nome")
                                          : c == QLatin1String("CODIGO") ? QStringLiteral("Código") : QString();
    };
    const std::vector<Caso> casos = {
        {[] { throw vcl::DatabaseError(QStringLiteral("validation error for column \"GE_BANCOS\".\"NOME\", value \"*** null ***\""),
                                       {335544347}); },
         "Preencha o campo Nome."},
        {[] { throw vcl::UniqueKeyError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UQ\" on table \"T\"\n"
                                                       "Problematic key value is (\"ID_BANCO\" = 1, \"CODIGO\" = '1234X')"),
                                        {335544665}); },
         "Já existe um registro com o mesmo valor em Código."},
        // no column the form shows: the columns in words
        {[] { throw vcl::UniqueKeyError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UQ\" on table \"T\"\n"
                                                       "Problematic key value is (\"ID_BANCO\" = 1, \"NUMERO_AGENCIA\" = '12')"),
                                        {335544665}); },
         "Já existe um registro com os mesmos valores em banco e número agencia."},
        // the company is where the record is; the columns the form names are the ones said
        {[] { throw vcl::UniqueKeyError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"UQ\" on table \"T\"\n"
                                                       "Problematic key value is (\"ID_EMPRESA\" = 1, \"CODIGO\" = '00021', "
                                                       "\"TIPO\" = 'F')"),
                                        {335544665}); },
         "Já existe um registro com o mesmo valor em Código nesta empresa."},
        {[] { throw vcl::UserExceptionError(QStringLiteral("Evento em uso."), {335544517}, 0, QStringLiteral("E_USO")); },
         "Evento em uso."},
        {[] { throw vcl::DatabaseError(QStringLiteral("arithmetic exception, numeric overflow, or string truncation"),
                                       {335544321, 335544914}); },
         "Valor maior do que o campo aceita."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        try {
            c.lanca();
        } catch (const vcl::DatabaseError& e) {
            EXPECT_EQ(TraduzErroGravacao(e, nullptr, rotulo).mensagem, QString::fromUtf8(c.mensagem));
        }
    }
}

}  // namespace
