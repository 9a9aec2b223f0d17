// The job-abandonment letter opened by its name and driven as the clerk does over the sample
// month: the reference date, the absence, the day count and the copies typed, the employees ticked,
// OK by Alt+O; then the letters read back from the PDF.
#include "payroll/UnitRelatorioNotificacaoAbandonoEmprego.h"

#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>

#include "Mensagens.h"
#include "controls/MaskEdit.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// Expected texts carry accents, so they are decoded as UTF-8; reading them as Latin-1 would garble
// words such as "Notificação" and no comparison would match.
QString s(const char* t) { return QString::fromUtf8(t); }

// Each test starts from the sample month, fills the form through abreCarta, ticks employees with
// pessoas, then compares the text imprime returns and the messages shown. A refused or empty print
// is expected to return an empty text.
class NotificacaoAbandonoTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // The heading "SÃO PAULO, 10 de março de 2010" expected by the first test needs the
        // company to have this city.
        executa("UPDATE GE_EMPRESAS SET ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E",
                {{"E", ids.empresa}});
        // The booklet fields live on the person's row, while ids.pessoas holds the key of
        // FP_FUNCIONARIO_SADE, hence the subselect.
        executa("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012', UF_CARTEIRA = 'SP'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    }

    // The form on company 0001, reference 10/03/2010, absent from the 2nd to the 9th.
    TfrmRelatorioNotificacaoAbandonoEmprego* abreCarta(const char* dias = "7", const char* vias = "1")
    {
        auto* f = abre<TfrmRelatorioNotificacaoAbandonoEmprego>(QStringLiteral("TfrmRelatorioNotificacaoAbandonoEmprego"));
        EXPECT_NE(f, nullptr);
        // ASSERT macros cannot be used in a function that returns a value, so a null is handed
        // back and the tests assert on it before touching the form.
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(QDate(2010, 3, 10));
        // the first year typed with two digits, written in full on leaving the field
        digita(f->dedtInicioFalta, QStringLiteral("020310"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->dedtInicioFalta->fieldText(), QStringLiteral("02/03/2010"));
        digita(f->dedtFimFalta, QStringLiteral("09032010"));
        digita(f->edtDiaRetorno, QString::fromLatin1(dias));
        // Leaving the field is what makes it act: "7" becomes "07", while "11" is expected to hold
        // the focus here even after the copies are typed below.
        tecla(f, Qt::Key_Tab);
        digita(f->edtQtdVias, QString::fromLatin1(vias));
        return f;
    }

    // Keys of the sample rows, filled in SetUp and used to address Ana and the company in later
    // updates.
    ex::Ids ids;
};

TEST_F(NotificacaoAbandonoTest, theLetterNamesTheDaysInFiguresAndWordsAndTheAbsence)
{
    auto* f = abreCarta("7");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->edtDiaRetorno->fieldText(), QStringLiteral("07"));
    EXPECT_FALSE(f->edtDiaRetorno->hasFocus());
    pessoas(f, {QStringLiteral("00001")});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Collapsing the white space lets a text match even where the PDF reading splits it over lines
    // or pads it with spaces.
    for (const char* t : {"Notificação de Abandono de Emprego", "SÃO PAULO, 10 de março de 2010", "À(Ao) Sr.(a) ANA",
                          "Portador(a) da CTPS Nº.:1234567 Série : 00012 UF : SP", "07(sete)", "dia(s)",
                          "02/03/2010 à 09/03/2010", "Favor dar seu ciente na cópia desta.", "Recebida em _______/_______/_______",
                          "EMPRESA EXEMPLO LTDA", "Responsável legal (quando menor)"})
        EXPECT_TRUE(texto.simplified().contains(s(t))) << t << "\n" << texto.toStdString();
}

TEST_F(NotificacaoAbandonoTest, moreThanTenDaysKeepTheFocusAndTheAbsenceMustEndAfterItBegins)
{
    auto* f = abreCarta("11");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->edtDiaRetorno->hasFocus());
    f->close();

    // The two cases sit on either side of the limit: an end one day before the beginning is
    // refused, and an absence of a single day is accepted.
    const struct {
        const char *inicio, *fim;
        bool aceita;
    } casos[] = {{"10052010", "09052010", false}, {"10052010", "10052010", true}};
    for (const auto& c : casos) {
        f = abreCarta();
        ASSERT_NE(f, nullptr);
        // Overwrites the dates abreCarta typed, leaving its other fields valid so that only the
        // period can cause a refusal.
        digita(f->dedtInicioFalta, QString::fromLatin1(c.inicio));
        digita(f->dedtFimFalta, QString::fromLatin1(c.fim));
        pessoas(f, {QStringLiteral("00001")});
        const QString texto = imprime(f);
        if (c.aceita) {
            EXPECT_TRUE(semMensagens());
            EXPECT_FALSE(texto.isEmpty());
        } else {
            // An ASSERT, because the next lines index the first message and must not run on an
            // empty list.
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_EQ(mensagens().mostradas()[0].text, s("Data final deve ser maior que à data inicial."));
            EXPECT_EQ(mensagens().mostradas()[0].caption, ApplicationTitle());
            EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Informacao);
            EXPECT_TRUE(texto.isEmpty());
            // The accepted case comes next and expects no messages, so this one must not linger.
            mensagens().limpar();
        }
        f->close();
    }
}

TEST_F(NotificacaoAbandonoTest, twoCopiesOfThreeLettersAreSixLettersOnThreeSheets)
{
    auto* f = abreCarta("7", "2");
    ASSERT_NE(f, nullptr);
    pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    QStringList folhas = texto.split(u'\f');
    // Blank pieces after the last form feed are not sheets and would spoil the count.
    while (!folhas.isEmpty() && folhas.back().trimmed().isEmpty())
        folhas.removeLast();
    ASSERT_EQ(folhas.size(), 3) << texto.toStdString();
    // by name: Ana, Bruno, Carla, each sheet the two copies of one letter
    const char* const nomes[] = {"ANA", "BRUNO", "CARLA"};
    // Two copies of three letters make six, two to a sheet; a sheet pairing Ana with Bruno would
    // count one of each and fail.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(folhas[i].count(s("À(Ao) Sr.(a) ") + QString::fromLatin1(nomes[i])), 2) << i << folhas[i].toStdString();
}

TEST_F(NotificacaoAbandonoTest, nothingReadSaysSoWhateverTheCopies)
{
    const qint64 segunda = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA EMPRESA"));
    for (const char* vias : {"1", "3"}) {
        auto* f = abreCarta("7", vias);
        ASSERT_NE(f, nullptr);
        // Ana has to be ticked while she still belongs to company 0001; the move below then leaves
        // a valid choice whose data can no longer be found.
        pessoas(f, {QStringLiteral("00001")});
        // Ana moved to another company after she was chosen
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_EMPRESA = :E WHERE ID = :F", {{"E", segunda}, {"F", ids.pessoas.at(ex::Pessoa::Ana)}});
        const QString texto = imprime(f);
        EXPECT_TRUE(texto.isEmpty()) << vias;
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << vias;
        EXPECT_EQ(mensagens().mostradas()[0].text, s("Não há dados compatíveis com a opção informada !"));
        mensagens().limpar();
        // Ana goes back to company 0001 so the next pass can tick her again.
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_EMPRESA = :E WHERE ID = :F", {{"E", ids.empresa}, {"F", ids.pessoas.at(ex::Pessoa::Ana)}});
        f->close();
    }
}

TEST_F(NotificacaoAbandonoTest, okListsWhatIsMissing)
{
    auto* f = abre<TfrmRelatorioNotificacaoAbandonoEmprego>(QStringLiteral("TfrmRelatorioNotificacaoAbandonoEmprego"));
    ASSERT_NE(f, nullptr);
    // Opened without abreCarta to show the initial values; days and copies are already filled, so
    // they are not among the items expected as missing.
    EXPECT_EQ(f->edtDiaRetorno->fieldText(), QStringLiteral("01"));
    EXPECT_EQ(f->edtQtdVias->fieldText(), QStringLiteral("1"));
    teclaOk(f);
    // Joining the messages makes the check independent of whether the items come in one message or
    // several.
    const QString texto = mensagens().textos().join(u'\n');
    for (const char* item : {"Empresa.", "Período de Faltas (início).", "Período de Faltas (fim).", "Funcionário."})
        EXPECT_TRUE(texto.contains(s(item))) << item << texto.toStdString();
}

}  // namespace
