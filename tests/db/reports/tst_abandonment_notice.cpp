// What the job-abandonment letter reads: one row per listed person under the listed companies,
// with the work card it names and the company's city it is dated in.
#include "support/MovimentoExemplo.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class NotificacaoAbandonoDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308')"
                                        " WHERE ID = :E"),
                   {{QStringLiteral("E"), ids.empresa}});
        executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012', UF_CARTEIRA = 'SP'"
                                        " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                   {{QStringLiteral("F"), pessoa(ex::Pessoa::Ana)}});
    }
    qint64 pessoa(ex::Pessoa p) const { return ids.pessoas.at(p); }
    static QString lista(std::initializer_list<qint64> v)
    {
        QString l;
        for (qint64 i : v)
            l += QString::number(i) + u'|';
        return l;
    }
    QStringList cartas(const QString& empresas, const QString& funcionarios)
    {
        return valoresSqlComListas(db(),
                          QStringLiteral("SELECT CODIGO_EMPRESA || '|' || NOME_EMPRESA || '|' || CODIGO_FUNCIONARIO || '|'"
                                         " || NOME_FUNCIONARIO || '|' || COALESCE(TRIM(NUMERO_CARTEIRA), '') || '|'"
                                         " || COALESCE(TRIM(SERIE_CARTEIRA), '') || '|' || COALESCE(TRIM(UF_CARTEIRA), '') || '|'"
                                         " || COALESCE(CIDADE, '-')"
                                         " FROM NOTIFICACAO_ABANDONO_EMPREGO ORDER BY CODIGO_EMPRESA, CODIGO_FUNCIONARIO"),
                          {}, {{QStringLiteral("EMPRESAS"), empresas}, {QStringLiteral("FUNCIONARIOS"), funcionarios}});
    }

    ex::Ids ids;
};

TEST_F(NotificacaoAbandonoDbTest, oneRowPerListedPersonUnderTheListedCompanies)
{
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA EMPRESA LTDA"));
    const qint64 lucas = insereFuncionario(db(), outra, QStringLiteral("00001"), QStringLiteral("LUCAS"));
    const QString ana = QString::fromUtf8("0001|EMPRESA EXEMPLO LTDA|00001|ANA|1234567|00012|SP|SÃO PAULO");
    const QString bruno = QString::fromUtf8("0001|EMPRESA EXEMPLO LTDA|00002|BRUNO||||SÃO PAULO");
    const QString lucasLinha = QStringLiteral("0002|SEGUNDA EMPRESA LTDA|00001|LUCAS||||-");
    const struct {
        const char* caso;
        QString empresas, funcionarios;
        QStringList esperado;
    } casos[] = {
        {"the work card, and the company's city", lista({ids.empresa}), lista({pessoa(ex::Pessoa::Ana), pessoa(ex::Pessoa::Bruno)}),
         {ana, bruno}},
        {"only the persons listed", lista({ids.empresa}), lista({pessoa(ex::Pessoa::Bruno)}), {bruno}},
        {"a company without a city still prints", lista({ids.empresa, outra}), lista({pessoa(ex::Pessoa::Ana), lucas}),
         {ana, lucasLinha}},
        {"a person of a company not listed", lista({ids.empresa}), lista({lucas}), {}},
        {"nothing listed", QString(), QString(), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cartas(c.empresas, c.funcionarios).join(u'\n').toStdString(), c.esperado.join(u'\n').toStdString()) << c.caso;
}

}  // namespace
