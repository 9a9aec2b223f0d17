// The vacation notice and receipt, opened by its name over vacations that the engine calculated
// and stored: Ana's thirty days from 20 July 2024 on a salary of 3000.00 with the INSS of 2024 and
// 150.00 of income tax launched, and Bruno's on 1500.00. What prints is read back from the PDF and
// checked against the stored movement.
#include "support/RelatorioTest.h"

#include "../../calcpak/engine/FolhaDeTeste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QDateEdit>
#include <QTest>

#include "Mensagens.h"
#include "calculo/UnitNaoDefinido.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitFontesCalculo.h"
#include "personnel/UnitRelatorioAvisoReciboFerias.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

// The page's amounts after a caption at the start of its line, in the order printed.
QList<vcl::Currency> valores(const QString& pagina, const QString& rotulo)
{
    QList<vcl::Currency> v;
    for (const QString& linha : pagina.split(u'\n')) {
        const QString l = linha.simplified();
        if (!l.startsWith(rotulo + u' '))
            continue;
        for (const QString& parte : l.mid(rotulo.size()).split(u' ', Qt::SkipEmptyParts))
            if (auto c = vcl::CurrencyEdit::parseBrazilian(parte))
                v << *c;
    }
    return v;
}

class AvisoReciboFerias : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        executa("update GE_EMPRESAS set NOME = 'COMERCIAL FERIAS LTDA', TIPO_DOC = '3', NUM_DOC = '12345678000195',"
                " ENDERECO = 'RUA DAS FLORES', NUMERO = '100', COMPLEMENTO = 'SALA 2', BAIRRO = 'CENTRO',"
                " ID_LOGRADOURO = (select ID from GE_LOGRADOURO where ABREVIATURA = 'R') where ID = :E",
                {{"E", empresa}});
        executa("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = 'D', ARRED_TIPO = '0', TIPO_REGIME = '2' where ID_EMPRESA = :E",
                {{"E", empresa}});
        executa("insert into FP_PARAMETRO_VALORES (ID, ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) values "
                "(GEN_ID(GEN_FP_PARAMETRO_VALORES_ID, 1), 490, :E, '2000-01-01', '2')",
                {{"E", empresa}});
        centro = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
        ana = pessoa("00001", "ANA", "3000.00");
        bruno = pessoa("00002", "BRUNO", "1500.00");
        executa("update GE_PESSOAS set NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012' where ID = "
                "(select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F)",
                {{"F", ana}});

        testefolha::eventosDoMensal(db());
        const auto evento = [&](const char* codigo, char classe, int sistema) {
            const qint64 id = testefolha::eventoDaClasse(db(), codigo, classe);
            testefolha::eventoDoSistema(db(), sistema, id);
            return id;
        };
        for (int n : {2500, 2501, 2400})
            evento(QByteArray::number(n).constData(), '1', n);
        // the vacation INSS (3100) comes with the month's events: here it takes its base and table
        const qint64 inss = testefolha::eventoDoSistemaLigado(db(), 3100);
        executa("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values (:E, "
                "(select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 2500), 1)",
                {{"E", inss}});
        testefolha::insereTabela(db(), inss, QDate(2024, 1, 1), testefolha::Inss2024);
        irrf = evento("3200", '2', 3200);
        evento("2150", '2', 2150);
        evento("3050", '3', 3050);
    }

    qint64 pessoa(const char* codigo, const char* nome, const char* salario)
    {
        const qint64 id = insereFuncionario(db(), empresa, QString::fromLatin1(codigo), QString::fromLatin1(nome));
        executa("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2001-02-01', ID_CENTRO_CUSTO = :C where ID = :F",
                {{"C", centro}, {"F", id}});
        testefolha::salarioDoFuncionario(db(), id, "2001-02-01", salario, "1");
        return id;
    }
    qint64 periodo(qint64 f, const char* inicio, const char* fim, const char* faltas = "0")
    {
        executa("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, :A, 'S')",
                {{"F", f}, {"I", inicio}, {"T", fim}, {"A", faltas}});
        return valor("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    }
    // The vacation calculated by the engine and stored as the vacation screens store it.
    void ferias(qint64 f, qint64 idFerias, QDate inicio, QDate fim, const char* irrfLancado = nullptr,
                QDate pagamentoDigitado = {})
    {
        vcl::Transaction tr(db());
        TFolha folha(tr);
        TPagamento pagamento(&folha, tpFerias, TDateTime(2024, 6, 1), TDateTime(2024, 7, 5), 1, tplNenhum, -1, MinDateTime,
                             MinDateTime);
        auto& calc = dynamic_cast<TCalculoFerias&>(*pagamento.GetFuncionario(NaoDefinido, idFerias, f)->GetCalculo());
        calc.DataPagamentoInformada = TDateTime(pagamentoDigitado);
        calc.SetDataInicioReferencia(TDateTime(inicio));
        calc.SetDataFimReferencia(TDateTime(fim));
        ASSERT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        if (irrfLancado)
            calc.EventosLancados->AddEvento(irrf, NaoDefinido, NaoDefinidoCurrency,
                                            *vcl::Currency::parse(QString::fromLatin1(irrfLancado)), NaoDefinidoCurrency,
                                            NaoDefinidoCurrency);
        ASSERT_TRUE(calc.Calcula());
        calc.SaveEventosMovimentoToDB(nullptr);
    }
    // The stored line of a system event of the employee's vacation starting on the day.
    vcl::Currency armazenado(qint64 f, const char* inicio, int sistema)
    {
        return valor("select sum(L.VALOR) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID "
                     "join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO where M.ID_TP_PAGAMENTO = 1094 "
                     "and M.ID_FUNC_SADE = :F and M.DATA_REF = :D and S.IDEVENTOSISTEMA = :S",
                     {{"F", f}, {"D", QString::fromLatin1(inicio)}, {"S", sistema}})
            .value<vcl::Currency>();
    }
    TFrmRelatorioAvisoReciboFerias* abreAviso(const QStringList& codigos)
    {
        auto* f = abreNaEmpresa<TFrmRelatorioAvisoReciboFerias>("TFrmRelatorioAvisoReciboFerias", QDate(2024, 7, 1));
        if (f && !codigos.isEmpty())
            pessoas(f, codigos);
        return f;
    }
    qint64 empresa = 0, centro = 0, ana = 0, bruno = 0, irrf = 0;
};

// The pages of a print, blank ones left out.
QStringList paginas(const QString& texto)
{
    QStringList p;
    for (const QString& pagina : texto.split(u'\f'))
        if (!pagina.trimmed().isEmpty())
            p << pagina;
    return p;
}

TEST_F(AvisoReciboFerias, theNoticeAddsUpToTheStoredVacationAndTheReceiptFollowsOnItsPage)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18), "150.00");
    auto* f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    // one employee: the dates of his vacation, thirty days ahead and two days before it
    EXPECT_TRUE(f->dbeDataAviso->isEnabled());
    EXPECT_EQ(f->dbeDataAviso->editText(), QStringLiteral("20/06/2024"));
    EXPECT_EQ(f->dbeDataRecibo->editText(), QStringLiteral("18/07/2024"));
    const QStringList p = paginas(imprime(f));
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(p.size(), 2) << qPrintable(p.join(u'\f'));
    const QString aviso = p[0].simplified(), recibo = p[1].simplified();

    // the earnings printed add up to the total of earnings, the deductions to the deductions', and
    // the net is their difference and the vacation's stored net
    const auto linha = [&](const char* evento) { return valores(p[0], QString::fromLatin1(evento)); };
    EXPECT_EQ(linha("EVENTO 2500"), (QList<vcl::Currency>{vcl::Currency::fromInt(30), vcl::Currency::fromInt(3000)}));
    const vcl::Currency inss = armazenado(ana, "2024-07-20", 3100);
    EXPECT_EQ(inss, *vcl::Currency::parse(QStringLiteral("230.82")));
    EXPECT_EQ(linha("EVENTO 3100"), QList<vcl::Currency>{inss});  // no reference: an empty cell
    EXPECT_EQ(linha("EVENTO 3200"), QList<vcl::Currency>{vcl::Currency::fromInt(150)});
    const QList<vcl::Currency> totais = valores(p[0], QStringLiteral("Totais"));
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(totais[0], inss + vcl::Currency::fromInt(150));
    EXPECT_EQ(totais[1], vcl::Currency::fromInt(3000));
    EXPECT_EQ(valores(p[0], u("Líquido férias")), QList<vcl::Currency>{totais[1] - totais[0]});
    EXPECT_EQ(armazenado(ana, "2024-07-20", 4750), totais[1] - totais[0]);
    // the lines of the other events (the contract salary, the totals) do not print
    for (const char* oculto : {"EVENTO 1950", "EVENTO 4500", "EVENTO 4750"})
        EXPECT_FALSE(aviso.contains(QString::fromLatin1(oculto))) << oculto;

    for (const char* t : {"AVISO PRÉVIO DE FÉRIAS", "Capítulo IV do Título II da C.L.T.", "com a redação do Dec.Lei Nº 1.535 de 13/04/1977",
                          "Art.:135 da C.L.T., participando no minimo com 30 dias de antecedencia", "NOME : 00001 - ANA",
                          "FUNÇÃO: VENDEDOR", "C.T.P.S : 1234567 / 00012", "CENTRO CUSTO: 001.000.0001",
                          "Período Aquisitivo : 01/01/2023 a 31/12/2023", "Período Gozo : 20/07/2024 a 18/08/2024",
                          "Salário Base : 3.000,00", "Pelo presente comunicamos-lhe que, de acordo com a lei, ser-lhe-ao concedidas",
                          "R$ 2.619,18 (dois mil, seiscentos e dezenove reais e dezoito centavos)",
                          "SÃO PAULO, 20 de junho de 2024", "ANA COMERCIAL FERIAS LTDA"})
        EXPECT_TRUE(aviso.contains(u(t))) << t << "\n" << qPrintable(aviso);
    for (const char* t : {"RECIBO DE FÉRIAS", "Paragráfo Único do Artigo 145 da C.L.T.",
                          "Recebi de COMERCIAL FERIAS LTDA, C.N.P.J. 12.345.678/0001-95 sita R RUA DAS FLORES, 100 SALA 2 CENTRO",
                          "a importancia de R$ 2.619,18 (dois mil, seiscentos e dezenove reais e dezoito centavos)",
                          "Pela clareza e documento, firmo o presente recibo, dando a firma plena e geral quitação.",
                          "SÃO PAULO, 18 de julho de 2024"})
        EXPECT_TRUE(recibo.contains(u(t))) << t << "\n" << qPrintable(recibo);
    // the employees chosen are bound, never written into the statement
    EXPECT_FALSE(f->SQLRelatorio.contains(QString::number(ana)));
}

// Ana left for the office's other company on 31/08/2024, after her vacation of July: the notice
// and receipt of the company that paid it print as they did, its period and enjoyment kept on her
// engagement there; the destination holds its own copy of them, so it does not pay the period again.
TEST_F(AvisoReciboFerias, aTransferAfterTheVacationLeavesTheOriginsNoticeAndReceiptAsTheyWere)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18), "150.00");
    auto* f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    const QString antes = imprime(f);
    ASSERT_EQ(paginas(antes).size(), 2) << qPrintable(antes);
    const qint64 destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("EMPRESA DO GRUPO LTDA"));
    const qint64 vinculo = transfere(db(), ana, destino, QStringLiteral("00001"), QDate(2024, 8, 31));
    f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(imprime(f).toStdString(), antes.toStdString());
    EXPECT_EQ(valor("select count(*) from FP_FUNC_SADE_FERIAS_GOZO G join FP_FUNCIONARIO_SADE_FERIAS P on P.ID = "
                    "G.ID_FERIAS where P.ID_FUNC_SADE = :F and G.GOZO_INI = '2024-07-20' and P.PERIODO_AQUIS_INI = "
                    "'2023-01-01'",
                    {{"F", vinculo}})
                  .toInt(),
              1);
}

// The payment date typed on the vacation screen is the receipt's date, stored with the movement.
TEST_F(AvisoReciboFerias, theReceiptIsDatedOnThePaymentDateTyped)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18), nullptr,
           QDate(2024, 7, 16));
    EXPECT_EQ(valor("select DATAPAGAMENTO from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094").toDate(), QDate(2024, 7, 16));
    auto* f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dbeDataRecibo->editText(), QStringLiteral("16/07/2024"));
    const QStringList p = paginas(imprime(f));
    ASSERT_EQ(p.size(), 2) << qPrintable(p.join(u'\f'));
    EXPECT_TRUE(p[1].simplified().contains(u("SÃO PAULO, 16 de julho de 2024"))) << qPrintable(p[1]);
}

TEST_F(AvisoReciboFerias, twoVacationsOfTheMonthAreTwoNoticesEachWithItsReceipt)
{
    ferias(ana, periodo(ana, "2022-01-01", "2022-12-31"), QDate(2024, 7, 1), QDate(2024, 7, 15));
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 3));
    // another month's vacation is not of this one
    ferias(bruno, periodo(bruno, "2023-01-01", "2023-12-31"), QDate(2024, 8, 1), QDate(2024, 8, 30));
    const struct {
        int separar;
        QStringList esperado;  // each page: the enjoyment of its notice, R a receipt
    } casos[] = {
        {0, {"01/07/2024", "R", "20/07/2024", "R"}},
        {1, {"01/07/2024 R", "20/07/2024 R"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.separar);
        auto* f = abreAviso({QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        f->CBSepararRecibo->setCurrentIndex(c.separar);
        QStringList lidas;
        for (const QString& pagina : paginas(imprime(f))) {
            QStringList l;
            const QString t = pagina.simplified();
            if (t.contains(u("Período Gozo : 01/07/2024 a 15/07/2024")))
                l << QStringLiteral("01/07/2024");
            if (t.contains(u("Período Gozo : 20/07/2024 a 03/08/2024")))
                l << QStringLiteral("20/07/2024");
            if (t.contains(u("RECIBO DE FÉRIAS")))
                l << QStringLiteral("R");
            lidas << l.join(u' ');
        }
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(lidas, c.esperado);
        f->close();
    }
}

TEST_F(AvisoReciboFerias, theDatesTypedPrintForOneEmployeeOnly)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18));
    ferias(bruno, periodo(bruno, "2023-01-01", "2023-12-31"), QDate(2024, 7, 8), QDate(2024, 8, 6));
    auto* f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    digita(f->dbeDataAviso, QStringLiteral("14062024"));
    digita(f->dbeDataRecibo, QStringLiteral("31022024"));
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_EQ(mensagens().textos().join(u'\n').contains(u("Data do recibo.")), true);
    EXPECT_EQ(mensagens().textos().join(u'\n').contains(u("Data do aviso.")), false);
    mensagens().limpar();
    digita(f->dbeDataRecibo, QStringLiteral("17072024"));
    QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(u("SÃO PAULO, 14 de junho de 2024"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(u("SÃO PAULO, 17 de julho de 2024"))) << qPrintable(texto);

    // both employees: no dates to type, each vacation dated as stored (Bruno's notice falls on a
    // Saturday and goes back to the Friday, as its payment did)
    pessoas(f, {QStringLiteral("00001"), QStringLiteral("00002")});
    EXPECT_FALSE(f->dbeDataAviso->isEnabled());
    EXPECT_FALSE(f->dbeDataRecibo->isEnabled());
    EXPECT_TRUE(f->dbeDataAviso->isEmptyDate());
    EXPECT_TRUE(f->dbeDataRecibo->isEmptyDate());
    texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    for (const char* t : {"SÃO PAULO, 20 de junho de 2024", "SÃO PAULO, 18 de julho de 2024", "SÃO PAULO, 07 de junho de 2024",
                          "SÃO PAULO, 05 de julho de 2024", "NOME : 00002 - BRUNO"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("14 de junho")));
}

TEST_F(AvisoReciboFerias, theNetIsPrintedWithItsThousandsAndInWords)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18));
    const struct {
        const char* liquido;
        const char* impresso;
        const char* extenso;
    } casos[] = {
        {"1234.5", "1.234,50", "mil, duzentos e trinta e quatro reais e cinquenta centavos"},
        {"123456", "123.456,00", "cento e vinte e três mil, quatrocentos e cinquenta e seis reais"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.liquido);
        executa("update FP_MOVIMENTO_EVENTOS set VALOR = :V where ID_EVENTO = "
                "(select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 4750)",
                {{"V", QString::fromLatin1(c.liquido)}});
        auto* f = abreAviso({QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f).simplified();
        EXPECT_TRUE(texto.contains(u("Líquido férias ") + QString::fromLatin1(c.impresso))) << qPrintable(texto);
        EXPECT_TRUE(texto.contains(QStringLiteral("R$ %1 (%2)").arg(QString::fromLatin1(c.impresso), u(c.extenso))))
            << qPrintable(texto);
        f->close();
    }
}

TEST_F(AvisoReciboFerias, aMonthWithoutVacationSaysSo)
{
    ferias(ana, periodo(ana, "2023-01-01", "2023-12-31"), QDate(2024, 7, 20), QDate(2024, 8, 18));
    auto* f = abreAviso({QStringLiteral("00001")});
    ASSERT_NE(f, nullptr);
    f->dtRef->setDate(QDate(2024, 8, 1));
    EXPECT_TRUE(imprime(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
}

// A vacation of June 2026 on the shipped plan and tables, calculated and stored by the engine: 4,500.00
// and its third, 6,000.00 of gross income, withhold 385.10 of the table's 564.85 (by the legal
// deductions, the INSS of 2026 being 641.51), less the reduction of Lei 15.270/2025: the notice prints
// the income tax at the table's 564.85 and the reduction below it, -179.75, in the deductions column,
// as the payslip does, so that the column adds up to the stored total.
class AvisoReciboFeriasComReducao : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
};

TEST_F(AvisoReciboFeriasComReducao, theIncomeTaxOfTheVacationAndItsReductionLine)
{
    const qint64 empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
    executa("update GE_EMPRESAS_FOLHA set ARRED_TIPO = '0' where ID_EMPRESA = :E", {{"E", empresa}});
    const qint64 centro = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    const qint64 ana = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "4500.00");
    executa("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, "
            "DESCONTA_FALTAS) values (:F, '2025-01-02', '2026-01-01', 0, 'S')",
            {{"F", ana}});
    const qint64 periodo = valor("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    {
        vcl::Transaction tr(db());
        TFolha folha(tr);
        TPagamento pagamento(&folha, tpFerias, TDateTime(2026, 6, 1), TDateTime(2026, 5, 29), 1, tplNenhum, -1, MinDateTime,
                             MinDateTime);
        auto& calc = dynamic_cast<TCalculoFerias&>(*pagamento.GetFuncionario(NaoDefinido, periodo, ana)->GetCalculo());
        calc.SetDataInicioReferencia(TDateTime(2026, 6, 1));
        calc.SetDataFimReferencia(TDateTime(2026, 6, 30));
        ASSERT_TRUE(calc.PeriodoGozoValido) << qPrintable(calc.MensagemPeriodoGozo);
        ASSERT_TRUE(calc.Calcula());
        calc.SaveEventosMovimentoToDB(nullptr);
    }
    const auto armazenado = [&](int sistema) {
        return valor("select sum(L.VALOR) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID "
                     "join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO where M.ID_TP_PAGAMENTO = 1094 "
                     "and M.ID_FUNC_SADE = :F and S.IDEVENTOSISTEMA = :S",
                     {{"F", ana}, {"S", sistema}})
            .value<vcl::Currency>();
    };
    const auto c = [](const char* t) { return *vcl::Currency::parse(QString::fromLatin1(t)); };
    ASSERT_EQ(armazenado(820), c("179.75"));
    ASSERT_EQ(armazenado(3200), c("385.10"));

    auto* f = abreNaEmpresa<TFrmRelatorioAvisoReciboFerias>("TFrmRelatorioAvisoReciboFerias", QDate(2026, 6, 1));
    ASSERT_NE(f, nullptr);
    pessoas(f, {QStringLiteral("00001")});
    const QStringList p = paginas(imprime(f));
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(p.size(), 2) << qPrintable(p.join(u'\f'));
    testsupport::GuardaCopia(pdf(), QStringLiteral("aviso-ferias-reducao.pdf"));
    SCOPED_TRACE(p[0].toStdString());
    EXPECT_EQ(valores(p[0], u("REDUÇÃO DO IRRF (LEI 15.270)")), QList<vcl::Currency>{c("-179.75")});
    EXPECT_EQ(valores(p[0], u("IRRF S/ FÉRIAS")), (QList<vcl::Currency>{c("27.50"), c("564.85")}));
    EXPECT_EQ(valores(p[0], u("INSS S/ FÉRIAS")), (QList<vcl::Currency>{c("14.00"), c("641.51")}));
    // the totals are the stored ones: the deductions column adds up to what was withheld
    const QList<vcl::Currency> totais = valores(p[0], QStringLiteral("Totais"));
    ASSERT_EQ(totais.size(), 2);
    EXPECT_EQ(totais[0], c("641.51") + c("385.10"));
    EXPECT_EQ(totais[1], c("6000.00"));
    EXPECT_EQ(valores(p[0], u("Líquido férias")), QList<vcl::Currency>{armazenado(4750)});
    EXPECT_EQ(armazenado(4750), totais[1] - totais[0]);
}

}  // namespace
