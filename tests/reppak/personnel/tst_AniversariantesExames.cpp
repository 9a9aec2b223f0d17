// The birthday lists and medical-exam forecasts, by code range and by selection, printed from one
// registry (support/PessoalExemplo.h) by the keyboard and read back from the PDF.
#include "support/PessoalExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "personnel/UnitAniversariantesRel.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "personnel/UnitPrevisaoExamesRel.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class AniversariantesExames : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = inserePessoalExemplo(db());
    }

    // A radio item chosen with the space bar.
    static void marca(vcl::RadioGroup* rg, int item)
    {
        rg->button(item)->setFocus();
        QTest::keyClick(rg->button(item), Qt::Key_Space);
        ASSERT_EQ(rg->itemIndex(), item);
    }
    // The code typed and left with Tab, as the clerk does.
    void codigo(QWidget* f, vcl::ComboEdit* edit, const char* texto)
    {
        digita(edit, QString::fromLatin1(texto));
        tecla(f, Qt::Key_Tab);
    }
    void faixas(QWidget* f, TFaixasFuncionarioSADE* r, const char* funcIni, const char* funcFin, const char* sadeIni,
                const char* sadeFin)
    {
        codigo(f, r->cbCodigoFuncIni, funcIni);
        codigo(f, r->cbCodigoFuncFin, funcFin);
        codigo(f, r->cbCodigoSADEIni, sadeIni);
        codigo(f, r->cbCodigoSADEFin, sadeFin);
    }
    // The names of the registry in the order a text prints them, page by page ("|" between pages).
    static QString nomes(const QString& texto)
    {
        QStringList paginas;
        for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
            QStringList n;
            for (const QString& linha : pagina.split(u'\n'))
                for (const pessoal::Pessoa& p : pessoal::Pessoas)
                    if (linha.contains(QString::fromLatin1(p.nome)))
                        n << QString::fromLatin1(p.nome).section(u' ', 0, 0);
            if (!n.isEmpty())
                paginas << n.join(u' ');
        }
        return paginas.join(QStringLiteral(" | "));
    }
    // The line of a text that holds a name, blanks squeezed.
    static QString linhaDe(const QString& texto, const char* nome)
    {
        for (const QString& l : texto.split(u'\n'))
            if (l.contains(QString::fromLatin1(nome)))
                return l.simplified();
        return {};
    }

    pessoal::Ids ids;
};

TEST_F(AniversariantesExames, TheCodeRangeFormsOpenByNameWithTheirChoices)
{
    auto* a = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), u("Relatório de Aniversariantes"));
    EXPECT_EQ(a->lblTituloRelatorio->text(), u("Aniversariantes"));
    EXPECT_EQ(a->cboxMes->count(), 12);
    EXPECT_EQ(a->cboxMes->currentText(), u("01 - Janeiro"));
    EXPECT_EQ(a->rgImprimirDemitidos->items()[a->rgImprimirDemitidos->itemIndex()], u("Não"));
    EXPECT_EQ(a->rgOrdemImpressao->items(), (QStringList{u("Data"), u("Nome"), u("Código")}));
    EXPECT_EQ(a->rgOrdemImpressao->itemIndex(), 0);
    EXPECT_EQ(a->rgSepararFuncSADE->items()[a->rgSepararFuncSADE->itemIndex()], u("Não"));
    a->grab().save(pasta.filePath(QStringLiteral("aniversariantes-rel.png")));
    EXPECT_LE(a->sizeHint().width(), 1024);
    EXPECT_LE(a->sizeHint().height(), 768);

    auto* e = abre<TfrmPrevisaoExamesRel>(QStringLiteral("TfrmPrevisaoExamesRel"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u("Relatório - Previsão de Exame Médico"));
    EXPECT_EQ(e->lblTituloRelatorio->text(), u("Previsão de Exame Médico"));
    EXPECT_EQ(e->dtpDataRelatorio->date(), QDate::currentDate());
    EXPECT_EQ(e->rgroupOrdenarPor->items(), (QStringList{u("Código"), u("Nome")}));
    EXPECT_EQ(e->rgroupOrdenarPor->itemIndex(), 0);
    e->grab().save(pasta.filePath(QStringLiteral("previsao-exames-rel.png")));
    EXPECT_LE(e->sizeHint().height(), 768);
    EXPECT_TRUE(semMensagens());
}

TEST_F(AniversariantesExames, MarchByCodeRangeListsTheKindsAskedForInTheOrderChosen)
{
    const struct {
        const char* caso;
        const char* funcIni;
        const char* sadeIni;
        int demitidos;  // 0 Sim, 1 Não
        int ordem;      // Data, Nome, Código
        int separa;     // 0 Sim, 1 Não
        const char* esperado;
    } casos[] = {
        {"the SADE range alone", "0", "1", 1, 0, 1, "FABIO GLORIA"},
        {"both ranges mixed by day", "1", "1", 1, 0, 1, "FABIO CARLA ANA GLORIA"},
        {"with the dismissed", "1", "1", 0, 0, 1, "FABIO BRUNO CARLA ANA GLORIA EDUARDO"},
        {"by name", "1", "1", 1, 1, 1, "ANA CARLA FABIO GLORIA"},
        {"by code", "1", "1", 1, 2, 1, "ANA FABIO GLORIA CARLA"},
        {"a page per kind", "1", "1", 1, 0, 0, "CARLA ANA | FABIO GLORIA"},
        {"the employee range alone", "1", "0", 0, 0, 1, "BRUNO CARLA ANA EDUARDO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
        ASSERT_NE(f, nullptr);
        escolhe(f->cboxMes, u("03 - Março"));
        faixas(f, f->faixas, c.funcIni, "99999", c.sadeIni, "99999");
        marca(f->rgImprimirDemitidos, c.demitidos);
        marca(f->rgOrdemImpressao, c.ordem);
        marca(f->rgSepararFuncSADE, c.separa);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        f->close();
    }
}

TEST_F(AniversariantesExames, TheBirthdayPageNamesTheMonthTheOrderAndTheCompany)
{
    auto* f = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
    escolhe(f->cboxMes, u("03 - Março"));
    faixas(f, f->faixas, "1", "99999", "1", "99999");
    const QString texto = imprime(f);
    EXPECT_TRUE(texto.simplified().contains(u("MÊS: 03 - MARÇO / ORDEM DE IMPRESSÃO: DIA"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA: 0001 - COMERCIAL EXEMPLO"))) << qPrintable(texto);
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"), QStringLiteral("00001 ANA SOUZA 20"));
    EXPECT_TRUE(texto.contains(QStringLiteral("1 de 1")));
}

TEST_F(AniversariantesExames, ACompanyListPrintsAPagePerCompanyWithBirthdays)
{
    auto* f = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
    f->rbtnFilaEmpresa->click();
    EXPECT_EQ(f->cboxSelecao->currentText(), QStringLiteral("FILIAIS"));
    escolhe(f->cboxMes, u("03 - Março"));
    faixas(f, f->faixas, "1", "99999", "0", "0");
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("CARLA ANA | LUCAS")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA: 0002 - FILIAL NORTE")));
}

TEST_F(AniversariantesExames, ByCodeRangeAMonthWithoutBirthdaysOrAnInvertedRangePrintsNothing)
{
    const struct {
        const char* caso;
        const char* funcIni;
        const char* funcFin;
        const char* mensagem;
    } casos[] = {
        {"no birthday in August", "1", "99999", "Não há dados compatíveis com a opção informada !"},
        {"an inverted range", "5", "4", "Código final deve ser maior ou igual ao inicial !"},
        {"no range asked for", "0", "99999", "Código de funcionário e/ou S.A.D.E."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens().limpar();
        auto* f = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
        escolhe(f->cboxMes, u("08 - Agosto"));
        faixas(f, f->faixas, c.funcIni, c.funcFin, "0", "0");
        EXPECT_TRUE(imprime(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u(c.mensagem))) << qPrintable(mensagens().mostradas()[0].text);
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        f->close();
    }
}

TEST_F(AniversariantesExames, TheExamForecastByCompanyListsTheLongestDelayFirst)
{
    auto* f = abre<TfrmPrevisaoExamesRel>(QStringLiteral("TfrmPrevisaoExamesRel"));
    digita(f->dtpDataRelatorio, QStringLiteral("01032010"));
    tecla(f, Qt::Key_Tab);
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("DANIEL BRUNO FABIO ANA")) << qPrintable(texto);
    EXPECT_EQ(linhaDe(texto, "DANIEL"), u("00003 DANIEL ESTAGIARIO 00000000004 ESTAGIÁRIO 4"));
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"), u("00001 ANA SOUZA 12345678909 FUNCIONÁRIO 0"));
    EXPECT_EQ(linhaDe(texto, "COMERCIAL"), u("0001 COMERCIAL EXEMPLO C.N.P.J. 12.345.678/0001-95"));
    EXPECT_TRUE(semMensagens());
}

TEST_F(AniversariantesExames, TheExamForecastSortedByNameOrdersTheCompaniesByTheirFullName)
{
    for (const auto& [ordem, esperado] : {std::pair{0, "COMERCIAL FILIAL"}, std::pair{1, "FILIAL COMERCIAL"}}) {
        auto* f = abre<TfrmPrevisaoExamesRel>(QStringLiteral("TfrmPrevisaoExamesRel"));
        f->rbtnFilaEmpresa->click();
        digita(f->dtpDataRelatorio, QStringLiteral("01032010"));
        tecla(f, Qt::Key_Tab);
        marca(f->rgroupOrdenarPor, ordem);
        const QString texto = imprime(f);
        QStringList empresas;
        for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts))
            empresas << (pagina.contains(QStringLiteral("FILIAL NORTE")) ? QStringLiteral("FILIAL") : QStringLiteral("COMERCIAL"));
        EXPECT_EQ(empresas.join(u' '), QString::fromLatin1(esperado)) << qPrintable(texto);
        EXPECT_EQ(linhaDe(texto, "FILIAL NORTE"), u("0002 FILIAL NORTE C.P.F. 123.456.789-09"));
        f->close();
    }
}

TEST_F(AniversariantesExames, AnInvalidExamDateIsRefusedOnLeavingAndAtOk)
{
    auto* f = abre<TfrmPrevisaoExamesRel>(QStringLiteral("TfrmPrevisaoExamesRel"));
    digita(f->dtpDataRelatorio, QStringLiteral("31022010"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Data inválida. Verifique !"));
    EXPECT_EQ(QApplication::focusWidget(), f->dtpDataRelatorio);
    // OK leaves the date first: the same refusal, nothing printed
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Data inválida. Verifique !"));
}

}  // namespace
