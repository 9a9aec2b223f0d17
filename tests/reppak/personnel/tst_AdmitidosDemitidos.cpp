// The month's admissions and dismissals with their head counts, by company and by selection,
// printed from July 2007 (support/AdmitidosExemplo.h) by the keyboard and read back from the PDF.
#include "support/AdmitidosExemplo.h"
#include "support/RelatorioTest.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "controls/DBControls.h"
#include "personnel/UnitAdmitidosDemitidosMesRel.h"
#include "personnel/UnitRelatorioAdmitidoDemitido.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>

using namespace testsupport;
namespace ad = testsupport::admitidos;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class AdmitidosDemitidos : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereAdmitidosExemplo(db());
    }

    // The code-range form with the month typed and left, the order chosen with the space bar.
    TfrmAdmitidosDemitidosMesRel* porEmpresa(const char* mesAno, int ordem = 0)
    {
        auto* f = abre<TfrmAdmitidosDemitidosMesRel>(QStringLiteral("TfrmAdmitidosDemitidosMesRel"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->medtMesAno, QString::fromLatin1(mesAno));
        tecla(f, Qt::Key_Tab);
        f->rgroupOrdenarPor->button(ordem)->setFocus();
        QTest::keyClick(f->rgroupOrdenarPor->button(ordem), Qt::Key_Space);
        return f;
    }
    // The short names of the registry in the order the text prints them ("|" between pages).
    static QString nomes(const QString& texto)
    {
        QStringList paginas;
        for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
            QStringList n;
            for (const QString& linha : pagina.split(u'\n'))
                for (const ad::Pessoa& p : ad::Pessoas)
                    if (linha.contains(QStringLiteral("NOME EMPREGADO")) && linha.contains(QString::fromLatin1(p.nomeRed)))
                        n << QString::fromLatin1(p.nomeRed).section(u' ', 0, 0);
            if (!n.isEmpty())
                paginas << n.join(u' ');
        }
        return paginas.join(QStringLiteral(" | "));
    }
    // The summary's four figures of each page, "TPD ADM DMT TUD".
    static QStringList resumos(const QString& texto)
    {
        QStringList r;
        for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
            const QString p = pagina.simplified();
            auto numero = [&](const QString& rotulo) {
                const int i = p.indexOf(rotulo);
                return i < 0 ? QStringLiteral("?") : p.mid(i + rotulo.size()).section(u' ', 1, 1);
            };
            r << QStringList{numero(QStringLiteral("PRIMEIRO DIA:")), numero(QStringLiteral("ADMISSOES:")),
                             numero(QStringLiteral("DESLIGAMENTOS:")), numero(QStringLiteral("ULTIMO DIA:"))}
                     .join(u' ');
        }
        return r;
    }
    // The lines of the block of a person's n-th row (0 the first), blanks squeezed.
    static QString bloco(const QString& texto, const char* nome, int n = 0)
    {
        const QStringList linhas = texto.split(u'\n');
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(QStringLiteral("NOME EMPREGADO")) && linhas[i].contains(QString::fromLatin1(nome)) && n-- == 0)
                return linhas.mid(i, 7).join(u' ').simplified();
        return {};
    }

    // The selection form on company "0001" (or on the list "FILIAIS") in the month, separated or not.
    TfrmRelatorioAdmitidoDemitido* selecao(bool separa, bool fila = false, QDate mes = QDate(2007, 7, 1))
    {
        auto* f = abreNaEmpresa<TfrmRelatorioAdmitidoDemitido>("TfrmRelatorioAdmitidoDemitido", mes);
        if (!f)
            return nullptr;
        if (fila) {
            escolheFila(f, QStringLiteral("7"));
            EXPECT_EQ(f->EmpresasClientDataSet.size(), 2u);
        }
        escolhe(f->cbSeparaCCusto, separa ? u("1 - SIM") : u("2 -  NÃO"));
        return f;
    }

    ad::Ids ids;
};

TEST_F(AdmitidosDemitidos, TheCodeRangeFormOpensByNameWithItsChoices)
{
    auto* f = abre<TfrmAdmitidosDemitidosMesRel>(QStringLiteral("TfrmAdmitidosDemitidosMesRel"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Relatório - Admitidos e Demitidos"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), u("Admitidos e Demitidos no mês"));
    // the month control, on the month being worked
    EXPECT_EQ(f->medtMesAno->text(), vcl::MonthEdit::format(QDate::currentDate()));
    EXPECT_EQ(f->medtMesAno->statusTip(), u("Digite aqui o Mês/Ano em referência."));
    EXPECT_EQ(f->rgroupOrdenarPor->title(), u(" Ordem "));
    EXPECT_EQ(f->rgroupOrdenarPor->items(), (QStringList{u("Código"), u("Alfabética")}));
    EXPECT_EQ(f->rgroupOrdenarPor->itemIndex(), 0);
    f->grab().save(pasta.filePath(QStringLiteral("admitidos-demitidos-mes-rel.png")));
    EXPECT_LE(f->sizeHint().width(), 1024);
    EXPECT_LE(f->sizeHint().height(), 768);
}

TEST_F(AdmitidosDemitidos, TheMonthTypedGivesItsFirstAndLastDayOrIsRefused)
{
    const struct {
        const char* mesAno;  // as the clerk types it, then Tab
        QDate ini, fim;
        const char* recusa;  // what the field says of a month or year it cannot read
    } casos[] = {
        {"02/2009", QDate(2009, 2, 1), QDate(2009, 2, 28), ""},
        {"fev/2008", QDate(2008, 2, 1), QDate(2008, 2, 29), ""},
        {"13", {}, {}, "Mês inválido: \"13\".\rDigite o mês como 06 ou jun."},
        {"00", {}, {}, "Mês inválido: \"00\".\rDigite o mês como 06 ou jun."},
        {"06/09", {}, {}, "Ano inválido: \"09\".\rDigite o ano com quatro dígitos."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesAno);
        mensagens().limpar();
        auto* f = abre<TfrmAdmitidosDemitidosMesRel>(QStringLiteral("TfrmAdmitidosDemitidosMesRel"));
        ASSERT_NE(f, nullptr);
        digita(f->medtMesAno, QString::fromUtf8(c.mesAno));
        tecla(f, Qt::Key_Tab);
        const QStringList recusa = *c.recusa ? QStringList{u(c.recusa)} : QStringList();
        EXPECT_EQ(mensagens().textos(), recusa);
        EXPECT_EQ(QApplication::focusWidget() == f->medtMesAno, !recusa.isEmpty());
        mensagens().limpar();
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_EQ(f->DataIni, c.ini);
        EXPECT_EQ(f->DataFim, c.fim);
        // nobody came or left that month; a month not read is said again at OK, nothing printed
        EXPECT_EQ(mensagens().textos(), recusa.isEmpty() ? QStringList{u("Não há dados compatíveis com a opção informada !")} : recusa);
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        f->close();
    }
}

TEST_F(AdmitidosDemitidos, JulyByCompanyListsEachAdmissionAndDismissalUnderTheHeadCounts)
{
    auto* f = porEmpresa("07/2007");
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(nomes(texto), QStringLiteral("BRUNO CARLA DANIEL DANIEL HELENA")) << qPrintable(texto);
    EXPECT_EQ(resumos(texto), QStringList{QStringLiteral("3 3 2 4")}) << qPrintable(texto);
    const QString t = texto.simplified();
    EXPECT_TRUE(t.contains(u("REFERÊNCIA: JULHO DE 2007 - ORDEM DE IMPRESSÃO: CÓDIGO"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("RELACAO DE ADMITIDOS E DEMITIDOS NO MES")));
    EXPECT_TRUE(t.contains(QStringLiteral("IDENTIFICADOR: C.N.P.J. 12.345.678/0001-95")));
    EXPECT_TRUE(t.contains(QStringLiteral("RAZAO SOCIAL: 0001-COMERCIAL EXEMPLO LTDA")));
    EXPECT_TRUE(t.contains(u("CNAE: 47.11-3 COMÉRCIO VAREJISTA DE MERCADORIAS"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("CEP: 01.310-100 UF: SP"))) << qPrintable(texto);
    // admitted on the 10th: his admission movement and first salary; dismissed on the 25th: that
    // day, his dismissal movement and the last salary, the job title's table
    EXPECT_EQ(bloco(texto, "DANIEL", 0),
              u("PIS/PASEP : NOME EMPREGADO : DANIEL MOURA SEXO : MASCULINO PORT.DEFIC. : COR/RACA: NASCIMENTO : GRAU DE INSTRUCAO: "
                "REMUNERACAO: 1.000,00 APRENDIZ : SIM ADMISSAO: 10/07/2007 DIA DESL. : 25 HS.TRAB. : 44,00 NUM.CTPS: "
                "SERIE CTPS : UF CTPS: TIPO DE MOVIMENTO: 10-PRIMEIRO EMPREGO CBO : 5211-10 VENDEDOR DE COMÉRCIO VAREJISTA"))
        << qPrintable(texto);
    const QString demissao = bloco(texto, "DANIEL", 1);
    EXPECT_TRUE(demissao.contains(QStringLiteral("REMUNERACAO: 950,00"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(QStringLiteral("DIA DESL. : 25"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(u("TIPO DE MOVIMENTO: 40-A PEDIDO (ESPONTÂNEO)"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(QStringLiteral("CBO : 1412-05"))) << qPrintable(demissao);
    // an old movement code, a blank and a digit: day "00"
    EXPECT_TRUE(bloco(texto, "CARLA").contains(QStringLiteral("DIA DESL. : 00"))) << qPrintable(texto);
    EXPECT_TRUE(bloco(texto, "BRUNO").contains(u("APRENDIZ : NÃO")));
}

TEST_F(AdmitidosDemitidos, ThePersonsDataPrintInTheMonthlyReportsWords)
{
    // Ana admitted in January 2005
    auto* f = porEmpresa("jan/2005");
    const QString texto = imprime(f);
    EXPECT_EQ(bloco(texto, "ANA"),
              u("PIS/PASEP : 123.45678.90-1 NOME EMPREGADO : ANA SOUZA SEXO : FEMININO PORT.DEFIC. : 0-NENHUMA "
                "COR/RACA: 2-BRANCA NASCIMENTO : 20/03/1980 GRAU DE INSTRUCAO: 07-ENSINO MÉDIO COMPLETO "
                "REMUNERACAO: 1.000,00 APRENDIZ : NÃO ADMISSAO: 10/01/2005 DIA DESL. : HS.TRAB. : 44,00 "
                "NUM.CTPS: 1234567 SERIE CTPS : 00012 UF CTPS: SP TIPO DE MOVIMENTO: 20-REEMPREGO "
                "CBO : 5211-10 VENDEDOR DE COMÉRCIO VAREJISTA"))
        << qPrintable(texto);
}

TEST_F(AdmitidosDemitidos, AlphabeticalOrderSortsAdmissionsAndDismissalsTogetherByShortName)
{
    executa("UPDATE GE_PESSOAS SET NOME_RED = 'ZECA COSTA' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :ID)",
            {{"ID", ids.pessoas.at(QStringLiteral("BRUNO COSTA"))}});
    auto* f = porEmpresa("07/2007", 1);
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("CARLA DANIEL DANIEL HELENA")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("ZECA COSTA")));
    EXPECT_LT(texto.indexOf(QStringLiteral("HELENA")), texto.indexOf(QStringLiteral("ZECA COSTA")));
    EXPECT_TRUE(texto.simplified().contains(u("REFERÊNCIA: JULHO DE 2007 - ORDEM: ALFABÉTICA")));
}

TEST_F(AdmitidosDemitidos, AListPrintsAPagePerCompanyWithMovementEachWithItsCounts)
{
    // the list's name reaches the statement as a value, quote and all
    executa("UPDATE GE_FILAS SET NOME = 'FILIAIS D''OESTE' WHERE ID = 7");
    auto* f = porEmpresa("07/2007");
    f->rbtnFilaEmpresa->click();
    EXPECT_EQ(f->cboxSelecao->currentText(), QStringLiteral("FILIAIS D'OESTE"));
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("BRUNO CARLA DANIEL DANIEL HELENA | LUCAS")) << qPrintable(texto);
    // admissions only: no dismissal
    EXPECT_EQ(resumos(texto), (QStringList{QStringLiteral("3 3 2 4"), QStringLiteral("0 1 0 1")})) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("0002-AGRO FILIAL LTDA")));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("IDENTIFICADOR: C.P.F. 123.456.789-09")));
}

TEST_F(AdmitidosDemitidos, TheSelectionFormOpensByNameWithoutThePersonsAndSeparationLocksTheOrder)
{
    auto* f = abre<TfrmRelatorioAdmitidoDemitido>(QStringLiteral("TfrmRelatorioAdmitidoDemitido"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Admitidos e Demitidos no mês"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), u("Admitidos e Demitidos no mês"));
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->dtRef->text(), vcl::MonthEdit::format(f->dtRef->date()));
    EXPECT_TRUE(f->gbFuncionarios->isHidden());
    EXPECT_TRUE(f->gbTipoPgto->isHidden());
    EXPECT_TRUE(f->cbOrdem->isHidden());
    f->grab().save(pasta.filePath(QStringLiteral("relatorio-admitido-demitido.png")));
    EXPECT_LE(f->sizeHint().width(), 1024);
    EXPECT_LE(f->sizeHint().height(), 768);

    separacaoOrdenaEPedeEmpresa(f);
}

TEST_F(AdmitidosDemitidos, BothFormsPrintTheSamePersonsAndHeadCounts)
{
    auto* porCodigo = porEmpresa("07/2007", 1);
    const QString a = imprime(porCodigo);
    porCodigo->close();
    auto* f = selecao(false);
    const QString b = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(nomes(b), QStringLiteral("BRUNO CARLA DANIEL DANIEL HELENA")) << qPrintable(b);
    EXPECT_EQ(resumos(b), QStringList{QStringLiteral("3 3 2 4")}) << qPrintable(b);
    EXPECT_EQ(nomes(a), nomes(b));
    EXPECT_EQ(resumos(a), resumos(b));
    const QString t = b.simplified();
    EXPECT_TRUE(t.contains(u("REFERÊNCIA: JULHO DE 2007 - ORDEM ALFABÉTICA"))) << qPrintable(b);
    EXPECT_TRUE(t.contains(QStringLiteral("IDENTIFICADOR: C.N.P.J. 12.345.678/0001-95")));
    EXPECT_TRUE(t.contains(QStringLiteral("RAZAO SOCIAL: 0001-COMERCIAL EXEMPLO LTDA")));
    EXPECT_TRUE(t.contains(u("CNAE: 47.11-30 COMÉRCIO VAREJISTA"))) << qPrintable(b);
    // the dismissal day on the dismissal only; the apprentice
    const QString admissao = bloco(b, "DANIEL", 0);
    EXPECT_TRUE(admissao.contains(QStringLiteral("DIA DESL. : HS.TRAB."))) << qPrintable(admissao);
    EXPECT_TRUE(admissao.contains(QStringLiteral("TIPO DE MOVIMENTO: 10-PRIMEIRO EMPREGO"))) << qPrintable(admissao);
    EXPECT_TRUE(admissao.contains(QStringLiteral("APRENDIZ : SIM"))) << qPrintable(admissao);
    EXPECT_TRUE(admissao.contains(QStringLiteral("SEXO : Masculino"))) << qPrintable(admissao);
    const QString demissao = bloco(b, "DANIEL", 1);
    EXPECT_TRUE(demissao.contains(QStringLiteral("DIA DESL. : 25"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(QStringLiteral("REMUNERACAO: 950,00"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(u("TIPO DE MOVIMENTO: 40-A PEDIDO (ESPONTÂNEO)"))) << qPrintable(demissao);
    EXPECT_TRUE(demissao.contains(u("CBO : 1412-05 GERENTE DE PRODUÇÃO E OPERAÇÕES"))) << qPrintable(demissao);
    EXPECT_TRUE(bloco(b, "BRUNO").contains(u("APRENDIZ : NÃO")));
}

TEST_F(AdmitidosDemitidos, SeparatedEachCostCentreHasItsPageAndItsOwnSummary)
{
    auto* f = selecao(true);
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("CARLA | BRUNO HELENA | DANIEL DANIEL")) << qPrintable(texto);
    EXPECT_EQ(resumos(texto), (QStringList{QStringLiteral("1 0 1 0"), QStringLiteral("2 2 0 4"), QStringLiteral("0 1 1 0")}))
        << qPrintable(texto);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[1].simplified().contains(QStringLiteral("CENTRO DE CUSTO : 001.000.0001-PRODUCAO"))) << qPrintable(paginas[1]);
    EXPECT_TRUE(paginas[2].simplified().contains(QStringLiteral("CENTRO DE CUSTO : 002.000.0001-ADMINISTRACAO")));
}

TEST_F(AdmitidosDemitidos, TheCostCentresChosenNarrowTheListAndNoneChosenLeavesNobodyOut)
{
    const struct {
        const char* caso;
        QStringList centros;  // codes ticked; "" the persons without one; none: the dialog not opened
        const char* esperado;
    } casos[] = {
        {"none chosen", {}, "BRUNO CARLA DANIEL DANIEL HELENA"},
        {"production", {QStringLiteral("0010000001")}, "BRUNO HELENA"},
        {"without cost centre", {QString()}, "CARLA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = selecao(false);
        if (!c.centros.isEmpty())
            centros(f, c.centros);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        f->close();
    }
}

TEST_F(AdmitidosDemitidos, AListPrintsEachCompanyWithItsSummaryAndAMonthWithoutMovementSaysSo)
{
    auto* f = selecao(false, true);
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("BRUNO CARLA DANIEL DANIEL HELENA | LUCAS")) << qPrintable(texto);
    // admissions only: no dismissal
    EXPECT_EQ(resumos(texto), (QStringList{QStringLiteral("3 3 2 4"), QStringLiteral("0 1 0 1")})) << qPrintable(texto);
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("IDENTIFICADOR: C.P.F. 123.456.789-09")));
    f->close();

    auto* g = selecao(false, false, QDate(2007, 9, 1));
    EXPECT_TRUE(imprime(g).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
}

}  // namespace
