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
#include "personnel/UnitRelatorioAniversario.h"
#include "personnel/UnitRelatorioPrevisaoExameMedico.h"
#include "controls/DBControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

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
        QStringList registro;
        for (const pessoal::Pessoa& p : pessoal::Pessoas)
            registro << QString::fromLatin1(p.nome);
        return nomesPorPagina(texto, registro);
    }

    // The selection form on company "0001" (or on the list "FILIAIS") in March 2010 with every
    // person of the dialog ticked.
    template <class F>
    F* selecao(const char* nome, bool fila = false, QDate mes = QDate(2010, 3, 1))
    {
        F* f = abreNaEmpresa<F>(nome, mes);
        if (!f)
            return nullptr;
        if (fila) {
            escolheFila(f, QStringLiteral("7"));
            EXPECT_EQ(f->EmpresasClientDataSet.size(), 2u);
        }
        pessoas(f);
        return f;
    }
    // An option of the selection base chosen from its box as the clerk does.
    static void opcao(vcl::DBComboBox* combo, const QString& item) { escolhe(combo, item); }
    static void situacao(TfrmRelatorioAniversariante* f, const char* item) { escolhe(f->ComboBoxSituacao, u(item)); }
    static void tiposExame(TfrmRelatorioPrevisaoExameMedico* f, bool vencidos, bool doMes)
    {
        if (f->CboxVencidos->isChecked() != vencidos)
            alterna(f->CboxVencidos);
        if (f->CboxDomes->isChecked() != doMes)
            alterna(f->CboxDomes);
    }
    // Name and delay of each row, by name.
    static QStringList atrasos(const QString& texto)
    {
        static const QRegularExpression tipo(u("(FUNCIONÁRIO|SÓCIO|AUTÔNOMO|DOMÉSTICA|ESTAGIÁRIO) (\\d+)"));
        QStringList l;
        for (const pessoal::Pessoa& p : pessoal::Pessoas) {
            const QRegularExpressionMatch m = tipo.match(linhaDe(texto, p.nome));
            if (m.hasMatch())
                l << QString::fromLatin1(p.nome) + u' ' + m.captured(2);
        }
        l.sort();
        return l;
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
    // the list's name reaches the statement as a value, quote and all
    executa("UPDATE GE_FILAS SET NOME = 'FILIAIS D''OESTE' WHERE ID = 7");
    auto* f = abre<TfrmAniversariantesRel>(QStringLiteral("TfrmAniversariantesRel"));
    f->rbtnFilaEmpresa->click();
    EXPECT_EQ(f->cboxSelecao->currentText(), QStringLiteral("FILIAIS D'OESTE"));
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
    EXPECT_EQ(mensagens().mostradas()[0].text, u("\"31/02/2010\" não é uma data: fevereiro de 2010 tem 28 dias."));
    EXPECT_EQ(QApplication::focusWidget(), f->dtpDataRelatorio);
    // OK leaves the date first: the form's refusal, nothing printed
    mensagens().limpar();
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Data inválida. Verifique !"));
}

TEST_F(AniversariantesExames, TheSelectionFormsOpenByNameWithTheirChoices)
{
    auto* a = abre<TfrmRelatorioAniversariante>(QStringLiteral("TfrmRelatorioAniversariante"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->windowTitle(), u("Aniversariantes"));
    EXPECT_EQ(a->lblTituloRelatorio->text(), u("Aniversariantes "));
    EXPECT_EQ(a->lblDtRef->text(), u("Mês Referência"));
    // the month by its name, "junho/2026"
    EXPECT_EQ(a->dtRef->text(), vcl::MonthEdit::format(a->dtRef->date()));
    EXPECT_EQ(a->gbCentroCusto->title(), u(" Centro de Custo "));
    EXPECT_EQ(a->gbFuncionarios->title(), u(" Funcionários "));
    EXPECT_EQ(a->lblOrdem->text(), u("Ordem   :"));
    QStringList ordens;
    for (int i = 0; i < a->cbOrdem->count(); ++i)
        ordens << a->cbOrdem->itemText(i);
    EXPECT_EQ(ordens, (QStringList{u("Alfabética"), u("Código de Funcionário"), u("Data")}));
    EXPECT_EQ(a->ComboBoxSituacao->currentText(), u("Ativo"));
    EXPECT_EQ(a->ComboBoxSituacao->count(), 3);
    EXPECT_TRUE(a->gbTipoPgto->isHidden());
    a->grab().save(pasta.filePath(QStringLiteral("relatorio-aniversariante.png")));
    EXPECT_LE(a->sizeHint().width(), 1024);
    EXPECT_LE(a->sizeHint().height(), 768);

    auto* e = abre<TfrmRelatorioPrevisaoExameMedico>(QStringLiteral("TfrmRelatorioPrevisaoExameMedico"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), u("Previsão de Exame Médico"));
    EXPECT_EQ(e->gbTipoExame->title(), u(" Tipo de Exame  "));
    EXPECT_EQ(e->CboxVencidos->text(), u("Vencidos"));
    EXPECT_EQ(e->CboxDomes->text(), u("Do Mês"));
    e->grab().save(pasta.filePath(QStringLiteral("relatorio-previsao-exame.png")));
    EXPECT_LE(e->sizeHint().height(), 768);

    // the dialogs need a company: the form opens on the company in use, here emptied
    e->ComboEditSelecaoEmpresaFila->setFieldText(QString());
    e->ComboEditSelecaoEmpresaFilaExit();
    QTest::keyClick(e->ComboEditSelecaoFuncionario, Qt::Key_F2);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há empresa selecionada!"));
}

TEST_F(AniversariantesExames, TheBirthdaysOfTheChosenPersonsFollowTheirSituationAndTheOrderChosen)
{
    const struct {
        const char* caso;
        const char* situacao;
        const char* ordem;
        bool ordenaCentro;
        const char* esperado;
    } casos[] = {
        {"active by day", "Ativo", "Data", false, "FABIO CARLA ANA GLORIA"},
        {"dismissed", "Desligado", "Data", false, "BRUNO"},
        // Eduardo, transferred away, is neither
        {"both", "Ambos", "Data", false, "FABIO BRUNO CARLA ANA GLORIA"},
        {"by name", "Ativo", "Alfabética", false, "ANA CARLA FABIO GLORIA"},
        {"by code", "Ativo", "Código de Funcionário", false, "ANA FABIO GLORIA CARLA"},
        // without cost centre first
        {"by cost centre and day", "Ambos", "Data", true, "FABIO CARLA GLORIA ANA BRUNO"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = selecao<TfrmRelatorioAniversariante>("TfrmRelatorioAniversariante");
        ASSERT_NE(f, nullptr);
        situacao(f, c.situacao);
        opcao(f->cbOrdem, u(c.ordem));
        if (c.ordenaCentro)
            alterna(f->cbOrdenarCCusto);
        opcao(f->cbSeparaCCusto, u("2 -  NÃO"));
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(AniversariantesExames, TheBirthdayListPrintsTheMonthAndTheCostCentreAndBindsWhatWasChosen)
{
    auto* f = selecao<TfrmRelatorioAniversariante>("TfrmRelatorioAniversariante");
    opcao(f->cbSeparaCCusto, u("2 -  NÃO"));
    const QString texto = imprime(f);
    EXPECT_TRUE(texto.simplified().contains(u("Mês Referência: março"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ANIVERSARIANTES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("0001 - COMERCIAL EXEMPLO LTDA")));
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"), QStringLiteral("00001 ANA SOUZA 001.000.0001 - PRODUCAO 20"));
    EXPECT_EQ(linhaDe(texto, "CARLA DIAS"), QStringLiteral("00003 CARLA DIAS 12"));
    // the month, the persons and the companies travel as values
    // (no digit but those of the lists' casts and tests)
    EXPECT_FALSE(QString(f->SQLRelatorio)
                     .remove(QStringLiteral("VARCHAR(32000)"))
                     .remove(QStringLiteral(") > 0"))
                     .contains(QRegularExpression(QStringLiteral("\\d"))))
        << qPrintable(f->SQLRelatorio);
    // the companies and persons through the run's lists
    EXPECT_TRUE(f->SQLRelatorio.contains(QStringLiteral("'EMPRESAS'")));
    EXPECT_TRUE(f->SQLRelatorio.contains(QStringLiteral("'FUNCIONARIOS'")));
    EXPECT_EQ(f->ParametrosRelatorio.value(QStringLiteral("MES")).toInt(), 3);
    EXPECT_EQ(f->ParametrosRelatorio.value(QStringLiteral("DATA_EMISSAO")).toDate(), QDate(2010, 3, 31));
}

TEST_F(AniversariantesExames, SeparatedByCostCentreEachCostCentreAndKindStartsAPage)
{
    auto* f = selecao<TfrmRelatorioAniversariante>("TfrmRelatorioAniversariante");
    opcao(f->cbOrdem, u("Data"));
    opcao(f->cbSeparaCCusto, u("1 - SIM"));
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("CARLA | FABIO GLORIA | ANA")) << qPrintable(texto);
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("CENTRO DE CUSTO: 001.000.0001 - PRODUCAO"))) << qPrintable(texto);
}

TEST_F(AniversariantesExames, AListCoversEveryChosenCompanyAPageEach)
{
    auto* f = selecao<TfrmRelatorioAniversariante>("TfrmRelatorioAniversariante", true);
    ASSERT_NE(f, nullptr);
    opcao(f->cbOrdem, u("Data"));
    opcao(f->cbSeparaCCusto, u("2 -  NÃO"));
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("FABIO CARLA ANA GLORIA | LUCAS")) << qPrintable(texto);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(paginas[1].contains(QStringLiteral("0002 - AGRO FILIAL LTDA")));
    EXPECT_FALSE(paginas[1].contains(QStringLiteral("COMERCIAL")));
}

TEST_F(AniversariantesExames, AMonthWithoutBirthdaysSaysSoAndPrintsNothing)
{
    auto* f = selecao<TfrmRelatorioAniversariante>("TfrmRelatorioAniversariante", false, QDate(2010, 8, 1));
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AniversariantesExames, TheExamForecastByChoiceListsTheKindsOfExamAsked)
{
    const struct {
        const char* caso;
        bool vencidos, doMes;
        const char* esperado;
    } casos[] = {
        {"both", true, true, "ANA BRUNO DANIEL FABIO"},
        {"overdue", true, false, "BRUNO DANIEL FABIO"},
        {"due in the month", false, true, "ANA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = selecao<TfrmRelatorioPrevisaoExameMedico>("TfrmRelatorioPrevisaoExameMedico");
        opcao(f->cbOrdem, u("Alfabética"));
        opcao(f->cbSeparaCCusto, u("2 -  NÃO"));
        tiposExame(f, c.vencidos, c.doMes);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        EXPECT_TRUE(semMensagens());
        f->close();
    }
    auto* f = selecao<TfrmRelatorioPrevisaoExameMedico>("TfrmRelatorioPrevisaoExameMedico");
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(u("Tipo de Exame - Vencidos/Do Mês .")));
    EXPECT_EQ(QApplication::focusWidget(), f->CboxVencidos);
}

TEST_F(AniversariantesExames, AnExamDueInMarchShowsTwoMonthsOverdueInMay)
{
    auto* f = selecao<TfrmRelatorioPrevisaoExameMedico>("TfrmRelatorioPrevisaoExameMedico", false, QDate(2010, 5, 1));
    tiposExame(f, true, true);
    const QString texto = imprime(f);
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"), u("00001 ANA SOUZA 123.456.789-09 FUNCIONÁRIO 2 001.000.0001 - PRODUCAO"));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE PREVISAO DE EXAMES MEDICO")));
}

TEST_F(AniversariantesExames, BothForecastsListTheSamePersonsAndDelays)
{
    auto* porCodigo = abre<TfrmPrevisaoExamesRel>(QStringLiteral("TfrmPrevisaoExamesRel"));
    digita(porCodigo->dtpDataRelatorio, QStringLiteral("01032010"));
    tecla(porCodigo, Qt::Key_Tab);
    const QStringList a = atrasos(imprime(porCodigo));
    porCodigo->close();
    auto* porSelecao = selecao<TfrmRelatorioPrevisaoExameMedico>("TfrmRelatorioPrevisaoExameMedico");
    tiposExame(porSelecao, true, true);
    const QStringList b = atrasos(imprime(porSelecao));
    EXPECT_EQ(a, (QStringList{"ANA SOUZA 0", "BRUNO COSTA 2", "DANIEL ESTAGIARIO 4", "FABIO SOCIO 1"}));
    EXPECT_EQ(a, b);
}

}  // namespace
