// The tables of working hours, by company and by selection, printed from the registry of
// support/QuadroHorarioExemplo.h by the keyboard and read back from the PDF.
#include "support/QuadroHorarioExemplo.h"
#include "support/RelatorioTest.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "personnel/UnitQuadroHorarioRel.h"
#include "personnel/UnitRelatorioQuadroHorarios.h"

using namespace testsupport;
namespace qh = testsupport::quadro;

namespace {

// Expected texts hold accents, so they are decoded as UTF-8; the plain ASCII ones elsewhere go
// through fromLatin1 or QStringLiteral.
QString u(const char* t) { return QString::fromUtf8(t); }

// Shared ground for both forms: porEmpresa and selecao open one and fill it by hand, the test
// prints it with imprime, and nomes and linhas reduce the text read back to strings that can be
// compared whole.
class QuadroHorario : public RelatorioTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the sample registry is inserted through db().
        RelatorioTest::SetUp();
        ids = insereQuadroHorarioExemplo(db());
    }
    void TearDown() override
    {
        // Switched off here and not in the test that turns it on: a failed ASSERT leaves the test
        // body at once, and the mode would otherwise stay on for the tests that follow.
        SetModoDesenvolvedor(false);
        RelatorioTest::TearDown();
    }

    // Chooses an item as a user would, with focus and the space bar. The ASSERT leaves this
    // function alone on failure; the caller carries on with the next step.
    static void marca(vcl::RadioGroup* rg, int item)
    {
        rg->button(item)->setFocus();
        QTest::keyClick(rg->button(item), Qt::Key_Space);
        ASSERT_EQ(rg->itemIndex(), item);
    }
    // The code-range form at 06/07/2006, dismissed (0 Sim, 1 Não) and separated as asked, with the
    // cost-centre codes typed (digits) when given.
    TfrmQuadroHorarioRel* porEmpresa(int demitidos = 1, int separa = 1, const char* ini = "", const char* fin = "")
    {
        auto* f = abre<TfrmQuadroHorarioRel>(QStringLiteral("TfrmQuadroHorarioRel"));
        // An EXPECT and an explicit return, since the ASSERT macros need a function returning
        // void.
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->dtpDataRelatorio, QStringLiteral("06072006"));
        tecla(f, Qt::Key_Tab);
        marca(f->rgDemitidos, demitidos);
        // The separation has to be marked before any code is typed: the two cost-centre fields are
        // disabled while it stands at Não.
        marca(f->rgSepararCC, separa);
        // An empty code types nothing, which leaves that end of the range open.
        if (*ini)
            digita(f->cbCodigoCCIni, QString::fromLatin1(ini));
        if (*fin)
            digita(f->cbCodigoCCFin, QString::fromLatin1(fin));
        return f;
    }
    // The selection form on company "0001" (or the list) in July 2006.
    TfrmRelatorioQuadroHorarios* selecao(const char* situacao, bool separa, bool fila = false)
    {
        auto* f = abreNaEmpresa<TfrmRelatorioQuadroHorarios>("TfrmRelatorioQuadroHorarios", QDate(2006, 7, 6));
        if (!f)
            return nullptr;
        if (fila)
            escolheFila(f, QStringLiteral("7"));
        escolhe(f->ComboBoxSituacao, u(situacao));
        // The text goes to escolhe as it stands, with two blanks after the dash in the second
        // choice.
        escolhe(f->cbSeparaCCusto, separa ? u("1 - SIM") : u("2 -  NÃO"));
        return f;
    }
    static void sabado(THorarioSabado* s, const char* entrada, const char* saida, const char* intervalo, const char* obs)
    {
        digita(s->mskedtEntrada, QString::fromLatin1(entrada));
        digita(s->mskedtSaida, QString::fromLatin1(saida));
        digita(s->calcedtIntervalo, QString::fromLatin1(intervalo));
        // Sent key by key, so that the field's own handling of typed text takes part: lower case
        // goes in here and capitals are expected in the print.
        s->MemoObservacao->setFocus();
        QTest::keyClicks(s->MemoObservacao, QString::fromLatin1(obs));
    }
    // The first names of the registry in the order the text prints them, page by page.
    static QString nomes(const QString& texto)
    {
        // The names come from the registry itself, so a person added there is looked for in the
        // texts too, and the expected strings may need the new name. In the result a blank parts
        // the names of a page and " | " parts the pages.
        QStringList registro;
        for (const qh::Pessoa& p : qh::Pessoas)
            registro << QString::fromLatin1(p.nome);
        return nomesPorPagina(texto, registro);
    }
    // A person's two lines, blanks squeezed.
    static QString linhas(const QString& texto, const char* nome)
    {
        // Takes the first line holding the name and joins the one below it. The loop stops one
        // line short of the end so that l[i + 1] exists; a name not found gives an empty string,
        // which fails the comparison.
        const QStringList l = texto.split(u'\n');
        for (int i = 0; i + 1 < l.size(); ++i)
            if (l[i].contains(QString::fromLatin1(nome)))
                return (l[i] + u' ' + l[i + 1]).simplified();
        return {};
    }

    qh::Ids ids;
};

TEST_F(QuadroHorario, TheCodeRangeFormOpensByNameAndTheRangeServesASingleCompanySeparated)
{
    auto* f = abre<TfrmQuadroHorarioRel>(QStringLiteral("TfrmQuadroHorarioRel"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Relatório - Quadro de Horário"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), u("Quadro de Horário de Trabalho"));
    // The form opens without a date, so porEmpresa types one each time; printing without it is
    // refused, as a later test checks.
    EXPECT_TRUE(f->dtpDataRelatorio->isEmptyDate());
    EXPECT_EQ(f->sabado->calcedtIntervalo->text(), QStringLiteral("0"));
    EXPECT_EQ(f->rgDemitidos->items()[f->rgDemitidos->itemIndex()], u("Não"));
    EXPECT_EQ(f->rgSepararCC->items()[f->rgSepararCC->itemIndex()], u("Não"));
    EXPECT_FALSE(f->cbCodigoCCIni->isEnabled());
    EXPECT_FALSE(f->cbCodigoCCFin->isEnabled());
    f->grab().save(pasta.filePath(QStringLiteral("quadro-horario-rel.png")));
    // The form has to fit a screen of 1024 by 768.
    EXPECT_LE(f->sizeHint().width(), 1024);
    EXPECT_LE(f->sizeHint().height(), 768);

    marca(f->rgSepararCC, 0);
    EXPECT_TRUE(f->cbCodigoCCIni->isEnabled());
    // Typed so that the change to a list below has something to clear.
    digita(f->cbCodigoCCIni, QStringLiteral("0010010001"));
    // a list: the range is neither used nor kept
    f->rbtnFilaEmpresa->click();
    EXPECT_FALSE(f->cbCodigoCCIni->isEnabled());
    // The mask's own characters are taken off first, so the field counts as empty when no digit of
    // the code is left.
    EXPECT_TRUE(TiraMask(f->cbCodigoCCIni->fieldText()).trimmed().isEmpty());
    f->rbtnEmpresaAtiva->click();
    // The separation is still at Sim, so going back to the active company is enough to open the
    // range again.
    EXPECT_TRUE(f->cbCodigoCCIni->isEnabled());
    // the observation is typed in capitals
    f->sabado->MemoObservacao->setFocus();
    QTest::keyClicks(f->sabado->MemoObservacao, QStringLiteral("aberto"));
    EXPECT_EQ(f->sabado->MemoObservacao->text(), QStringLiteral("ABERTO"));
}

TEST_F(QuadroHorario, ByCompanyEachEmployeePrintsHisOwnScheduleOrTheCompanys)
{
    auto* f = porEmpresa();
    sabado(f->sabado, "0800", "1200", "15", "fechado aos domingos");
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // without cost centre first, then by cost centre and admission; the dismissed left out
    EXPECT_EQ(nomes(texto), QStringLiteral("IVO CARLA DANIEL ANA BRUNO")) << qPrintable(texto);
    // her own schedule, and the job title of the date, not the one of August
    EXPECT_EQ(linhas(texto, "ANA SOUZA"), u("4 ANA SOUZA VENDEDOR 0010010001 1234567/00012 07:00 11:00-12:00 16:00 sábado/domingo"))
        << qPrintable(texto);
    // Bruno has no schedule of his own and gets the company's, 08:00 to 17:00 with a break from
    // 12:00 to 13:00.
    EXPECT_EQ(linhas(texto, "BRUNO COSTA"), u("5 BRUNO COSTA VENDEDOR 0010010002 0000000/00001 08:00 12:00-13:00 17:00 domingo"))
        << qPrintable(texto);
    const QString t = texto.simplified();
    // The title is printed letter by letter, and simplified() shrinks the wider gaps between words
    // to one blank as well, so no word boundary is left in the expected text.
    EXPECT_TRUE(t.contains(u("Q U A D R O D E H O R Á R I O D E T R A B A L H O"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("EMPREGADOR: COMERCIAL EXEMPLO LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("DENOMINACAO ESTABELECIMENTO: COMERCIAL EXEMPLO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ENDERECO : RUA DAS FLORES, 100")));
    EXPECT_TRUE(t.contains(QStringLiteral("ATIVIDADE : COMERCIO VAREJISTA")));
    // The times typed as 0800 and 1200 and the interval of 15 come back in this sentence.
    EXPECT_TRUE(t.contains(u("O horário aos sábados é das 08:00 as 12:00 com intervalo de 15 minutos."))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("FECHADO AOS DOMINGOS")));
    EXPECT_TRUE(t.contains(u("SÃO PAULO, 06 DE JULHO DE 2006"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("Assinatura do Empregador ou seu representante legal")));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

TEST_F(QuadroHorario, ByCompanyTheRangeAndTheDismissedChooseThePersons)
{
    // With separa at 0 each cost centre gets its own page, and those without one share the first.
    // A range cuts by code: 0010000005 lies below 0010010001, so "from sales up" loses DANIEL,
    // while "up to the board" loses ANA and BRUNO.
    const struct {
        const char* caso;
        int demitidos;
        int separa;
        const char* ini;
        const char* fin;
        const char* esperado;
    } casos[] = {
        {"separated, every cost centre", 1, 0, "", "", "IVO CARLA | DANIEL | ANA | BRUNO"},
        // an open end keeps those without cost centre
        {"from sales up", 1, 0, "0010010001", "", "IVO CARLA | ANA | BRUNO"},
        {"up to the board", 1, 0, "", "0010000005", "IVO CARLA | DANIEL"},
        // a closed range leaves them out
        {"sales alone", 1, 0, "0010010001", "0010010001", "ANA"},
        // dismissed before the date, and transferred away
        {"with the dismissed", 0, 1, "", "", "IVO CARLA DANIEL EDUARDO ANA FABIO BRUNO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case opens a fresh form and closes it at the end, so no choice or typed code passes
        // from one case to the next.
        auto* f = porEmpresa(c.demitidos, c.separa, c.ini, c.fin);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        f->close();
    }
}

TEST_F(QuadroHorario, ByCompanyAnInvalidDateIsRefusedAndDeveloperModeKeepsTheStatementsWithTheirValues)
{
    // This local name hides the fixture's pasta, where the other tests save their pictures; here
    // it is the folder of the developer dumps.
    const QString pasta = PastaDesenvolvedor();
    // Files left by an earlier run would spoil the check below that a refused print writes no
    // statement.
    QDir(pasta).removeRecursively();
    SetModoDesenvolvedor(true);
    auto* f = abre<TfrmQuadroHorarioRel>(QStringLiteral("TfrmQuadroHorarioRel"));
    EXPECT_TRUE(imprime(f).isEmpty());
    // An ASSERT, because the next line reads the first message and there must be one.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Data Referência."))) << qPrintable(mensagens().mostradas()[0].text);
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("sql_relatorio.txt"))));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    f->close();

    // The refusal above left a message, and semMensagens() at the end of this test must not meet
    // it.
    mensagens().limpar();
    // A lower end without an upper one: the dump must show the condition on :CC_INI together with
    // the value bound to it.
    f = porEmpresa(1, 0, "0010010001", "");
    EXPECT_FALSE(imprime(f).isEmpty());
    QFile detalhe(QDir(pasta).filePath(QStringLiteral("sql_detalhe.txt")));
    ASSERT_TRUE(detalhe.open(QIODevice::ReadOnly));
    const QByteArray d = detalhe.readAll();
    EXPECT_TRUE(d.contains("cc.C_CUSTO >= :CC_INI")) << d.constData();
    EXPECT_TRUE(d.contains("\"0010010001\"")) << d.constData();
    // The date typed as 06072006 is written in the dump as year, month and day.
    EXPECT_TRUE(d.contains("2006-07-06")) << d.constData();
    QFile relatorio(QDir(pasta).filePath(QStringLiteral("sql_relatorio.txt")));
    ASSERT_TRUE(relatorio.open(QIODevice::ReadOnly));
    EXPECT_TRUE(relatorio.readAll().contains("\"0001\""));
    f->close();

    // a dump that cannot be written never stops the print
    QDir(pasta).removeRecursively();
    // The parent folder must exist for the blocking file to be created in it.
    QDir().mkpath(QFileInfo(pasta).path());
    // A plain file under the folder's own name stands in the way, so the folder cannot be made and
    // no dump can be written into it.
    QFile bloqueio(pasta);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    f = porEmpresa();
    EXPECT_EQ(nomes(imprime(f)), QStringLiteral("IVO CARLA DANIEL ANA BRUNO"));
    EXPECT_TRUE(semMensagens());
    // Removed so that the folder can be created again by a later run.
    QFile::remove(pasta);
}

TEST_F(QuadroHorario, TheSelectionFormOpensByNameAndNeedsACompany)
{
    auto* f = abre<TfrmRelatorioQuadroHorarios>(QStringLiteral("TfrmRelatorioQuadroHorarios"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Quadro de Horário de Trabalho"));
    // isHidden() asks whether the group itself was hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(f->gbFuncionarios->isHidden());
    EXPECT_TRUE(f->gbTipoPgto->isHidden());
    EXPECT_EQ(f->ComboBoxSituacao->currentText(), u("Ativo"));
    EXPECT_EQ(f->gbSituacao->title(), u(" Situação "));
    f->grab().save(pasta.filePath(QStringLiteral("relatorio-quadro-horarios.png")));
    EXPECT_LE(f->sizeHint().width(), 1024);
    EXPECT_LE(f->sizeHint().height(), 768);
    // No company was chosen, so nothing is printed and a single message names the missing field.
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(QStringLiteral("Empresa."))) << qPrintable(mensagens().mostradas()[0].text);
}

TEST_F(QuadroHorario, TheSelectionFollowsTheSituationAndOrdersByAdmission)
{
    // Without separation the admission alone decides, so BRUNO comes before ANA, the reverse of
    // the code-range form. "Ambos" merges the first two rows, with EDUARDO falling between IVO and
    // CARLA by admission. With separation the cost centre comes first, one page each.
    const struct {
        const char* caso;
        const char* situacao;
        bool separa;
        const char* esperado;
    } casos[] = {
        {"active", "Ativo", false, "IVO CARLA BRUNO ANA DANIEL"},
        {"dismissed", "Desligado", false, "EDUARDO"},
        // the one transferred away is neither
        {"both", "Ambos", false, "IVO EDUARDO CARLA BRUNO ANA DANIEL"},
        {"separated", "Ativo", true, "IVO CARLA | DANIEL | ANA | BRUNO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = selecao(c.situacao, c.separa);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(QuadroHorario, TheSelectionPrintsTheSchedulesTheSaturdayAndThePlaceAndDate)
{
    auto* f = selecao("Ativo", false, true);
    const QString texto = imprime(f);
    // The list adds LUCAS, who starts a new page although the separation by cost centre is off.
    EXPECT_EQ(nomes(texto), QStringLiteral("IVO CARLA BRUNO ANA DANIEL | LUCAS")) << qPrintable(texto);
    // This form prints the cost centre with points, 001.001.0001, where the code-range form prints
    // 0010010001.
    EXPECT_EQ(linhas(texto, "ANA SOUZA"), u("4 ANA SOUZA VENDEDOR 001.001.0001 1234567/00012 07:00 11:00-12:00 16:00 sábado/domingo"))
        << qPrintable(texto);
    // without own schedule: the company's
    EXPECT_TRUE(linhas(texto, "IVO TEIXEIRA").endsWith(QStringLiteral("08:00 12:00-13:00 17:00 domingo")))
        << qPrintable(linhas(texto, "IVO TEIXEIRA"));
    const QString t = texto.simplified();
    // nothing typed for Saturday
    EXPECT_TRUE(t.contains(u("O horário aos sábados é das : as : com intervalo de 0 minutos."))) << qPrintable(texto);
    // The month stays in lower case here; the code-range form prints the whole date in capitals.
    EXPECT_TRUE(t.contains(u("SÃO PAULO, 06 de julho de 2006"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("Assinatura do Empregador ou seu representante legal")));
}

}  // namespace
