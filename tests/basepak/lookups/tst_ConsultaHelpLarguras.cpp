// The official code lists write their codes in a width of their own per category ("1", "01",
// "115"): a code typed without its zeros still finds its row, in the shipped lists.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "lookups/UnitConsultas.h"
#include "support/FormTest.h"

namespace {

class ConsultaHelpLarguras : public testsupport::FormTest {
protected:
    QLineEdit codigo, descricao, id;
    TControles controles() { return {&codigo, &descricao, &id}; }
    const QStringList colunas{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("id")};

    // What a check with the typed code writes back: the stored code and its id ("" when not found).
    QString verifica(const QString& digitado, TTextoSQL filtro, int processamento = pvVerifica)
    {
        codigo.setText(digitado);
        descricao.clear();
        id.clear();
        if (!ConsultaHelp(controles(), colunas, false, 3, processamento, nullptr, nullptr, filtro, 2))
            return {};
        return codigo.text() + u' ' + id.text();
    }

    QString idDe(int chave, const QString& codigoGravado)
    {
        return valor(QStringLiteral("SELECT ID FROM GE_HELP WHERE CHAVE = :C AND CODIGO = :K"),
                     {{QStringLiteral("C"), chave}, {QStringLiteral("K"), codigoGravado}})
            .toString();
    }
};

TEST_F(ConsultaHelpLarguras, KinshipThreeAndZeroThreeFindTheSameRow)
{
    const QString esperado = QStringLiteral("03 ") + idDe(104, QStringLiteral("03"));
    EXPECT_EQ(verifica(QStringLiteral("3"), "chave=104 and ativo='S'"), esperado);
    EXPECT_EQ(descricao.text(), QStringLiteral("FILHO(A) OU ENTEADO(A)"));
    EXPECT_EQ(verifica(QStringLiteral("03"), "chave=104 and ativo='S'"), esperado);
    // a stored code is filled the same way, and a retired one still only by its category alone
    EXPECT_EQ(verifica(QStringLiteral("3"), "chave=104", pvPreenche), esperado);
    EXPECT_EQ(verifica(QStringLiteral("5"), "chave=104 and ativo='S'"), QString());
    EXPECT_EQ(verifica(QStringLiteral("5"), "chave=104", pvPreenche), QStringLiteral("05 ") + idDe(104, QStringLiteral("05")));
}

TEST_F(ConsultaHelpLarguras, EachCategoryKeepsItsOwnWidth)
{
    struct Caso {
        const char* nome;
        TTextoSQL filtro;
        const char* digitado;
        int chave;
        const char* gravado;  // "" when nothing is found
    };
    const std::vector<Caso> casos{
        {"race, one digit as RAIS writes it", "chave=106 and ativo='S'", "1", 106, "1"},
        {"a longer code is not cut to fit", "chave=106 and ativo='S'", "01", 106, ""},
        {"salary type, one digit", "chave=5 and ativo='S'", "3", 5, "3"},
        {"education level, two digits", "chave=103 and ativo='S'", "9", 103, "09"},
        {"FGTS collection code, three digits", "chave=201 and ativo='S'", "115", 201, "115"},
        {"GPS code, four digits", "chave=4 and ativo='S'", "2100", 4, "2100"},
        {"SEFIP occurrence", "chave=203 and ativo='S'", "5", 203, "05"},
        {"letters are taken as typed", "chave=204 and ativo='S'", "P1", 204, "P1"},
        {"a code of another category is not found", "chave=300 and ativo='S'", "3", 300, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString gravado = QString::fromLatin1(c.gravado);
        EXPECT_EQ(verifica(QString::fromLatin1(c.digitado), c.filtro),
                  gravado.isEmpty() ? QString() : gravado + u' ' + idDe(c.chave, gravado));
    }
}

}  // namespace
