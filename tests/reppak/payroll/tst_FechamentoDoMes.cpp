// An office's month closed as its accountant closes it: June 2025 of a company of two cost centres,
// calculated through the screens (the vacation, the termination and the monthly payroll), and its
// papers read one against the other: the payslips' figures stored, the register, the INSS
// listing, the GPS (whole and per cost centre), the IRRF listing, the DARF, the register's FGTS and
// the SEFIP file's records 30 and 32; and a vacation notice and a termination term of 2026 at the
// edge of the income tax's minimum withholding.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "calculo/UnitCritica.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioDarfIRRF.h"
#include "payroll/UnitRelatorioFolha.h"
#include "payroll/UnitRelatorioGRFC.h"
#include "payroll/UnitRelatorioINSS.h"
#include "payroll/UnitRelatorioInformeRendimentos.h"
#include "payroll/UnitRelatorioIRRF.h"
#include "payroll/UnitRelatorioTermoRescisao.h"
#include "personnel/UnitRelatorioAvisoReciboFerias.h"
#include "screens/UnitCalculoSimples.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "sefip/UnitArquivoSEFIP.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "sefip/UnitRegistrosSEFIP.h"
#include "calcpak/engine/FolhaDeTeste.h"
#include "support/Cadastros.h"
#include "support/CalculoTela.h"
#include "support/FolhaCalculada.h"
#include "support/RegistroEsperado.h"
#include "support/ReportText.h"
#include "support/SefipExemplo.h"
#include "support/TestDatabase.h"
#include "support/FormNaTela.h"

using namespace testsupport;
using testsupport::campos::b;
using testsupport::campos::zeros;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class FechamentoDoMes : public CalculoTelaTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }

    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = empresaCalculada(db(), u("0001"), u("ESCRITORIO FECHAMENTO LTDA"));
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'RUA DAS FLORES', NUMERO = '10',"
                " BAIRRO = 'CENTRO', CEP = '01310100', DDD = '11', TELEFONE = '32104567' WHERE ID = :E",
                {{"E", empresa}});
        // FPAS 515 with the company's RAT of 2 % and a FAP of 1,0000, GPS code 2100
        executa("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT, FAP) VALUES (:E, '2025-01-01',"
                " '0', (SELECT ID FROM FP_FPAS WHERE CODIGO = '000515'), :G, 2, 1)",
                {{"E", empresa}, {"G", idHelp(db(), 4, u("2100"))}});
        administracao = insereCentroCusto(db(), empresa, u("0000000001"), u("ADMINISTRACAO"));
        producao = insereCentroCusto(db(), empresa, u("0000000002"), u("PRODUCAO"));
        // ANA's first acquisition period ended on 01/01/2025; BRUNO completes none
        ana = mensalista(db(), empresa, u("00001"), u("ANA"), "3000.00", QDate(2024, 1, 2), 0, administracao);
        bruno = mensalista(db(), empresa, u("00002"), u("BRUNO"), "2500.00", QDate(2025, 1, 2), 0, administracao);
        carla = mensalista(db(), empresa, u("00003"), u("CARLA"), "4000.00", QDate(2024, 1, 2), 0, producao);
        SetEmpresaAtual(empresa, u("0001"), u("ESCRITORIO FECHAMENTO LTDA"));
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        CalculoTelaTest::TearDown();
    }

    // ANA's vacation of 16/06/2025 to 30/06/2025 through the vacation screens; its critique's errors.
    std::string feriasDeAna() { return ferias("16/06/2025", "30/06/2025"); }
    // BRUNO dismissed without cause on 20/06/2025 on the termination screen, the notice of 30 days
    // indemnified, no averages; the critique's errors.
    std::string demiteBruno() { return demite("00002", "20/06/2025"); }
    // The month through the three screens.
    void calculaJunho()
    {
        ASSERT_EQ(feriasDeAna(), "");
        ASSERT_EQ(demiteBruno(), "");
        calculaNaTela(u("0001"), QDate(2025, 6, 1), {u("00001"), u("00003")});
    }

    // The report printed by OK into the test's folder, read back as text; a copy under /tmp to look
    // at when one is named.
    QString imprime(QWidget* f, const char* copia = nullptr)
    {
        const QString pdf = pasta.filePath(u("papel.pdf"));
        QFile::remove(pdf);
        SetReportOutputFile(pdf);
        teclaOk(f);
        if (copia) {
            testsupport::GuardaCopia(pdf, u(copia));
        }
        return pdfText(pdf);
    }
    // The register of June 2025's monthly payroll of company 0001, printed; its text.
    QString registroDeJunho(const char* copia = nullptr) { return registroDe(QDate(2025, 6, 15), copia); }
    // The register of the month's monthly payroll of the company the form opens on, printed; its text.
    QString registroDe(const QDate& mes, const char* copia = nullptr)
    {
        auto* folha = abre<TfrmRelatorioFolha>(u("TfrmRelatorioFolha"));
        EXPECT_NE(folha, nullptr);
        if (!folha)
            return {};
        folha->dtMesRef->setDate(mes);
        const QString registro = imprime(folha, copia);
        folha->close();
        return registro;
    }
    // A printed line by its text and the amounts right of it.
    struct Linha {
        const char* rotulo;
        QStringList valores;
    };
    static void confere(const QString& texto, const std::vector<Linha>& linhas)
    {
        for (const Linha& l : linhas)
            EXPECT_EQ(valores(texto, l.rotulo), l.valores) << l.rotulo << "\n" << texto.toStdString();
    }
    // Every row of the selection F2 opens on the field ticked with Ctrl+A; the codes listed.
    static QStringList todos(QWidget* campo)
    {
        QStringList listados;
        comModal([&] { campo->setFocus(); QTest::keyClick(campo, Qt::Key_F2); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                         listados << d->grdSelecao->item(i, 0)->text();
                     QTest::keyClick(d->grdSelecao, Qt::Key_A, Qt::ControlModifier);
                     QTest::keyClick(d->bbtnOk, Qt::Key_Space);
                 });
        return listados;
    }
    // The amounts printed on the first line that holds the text, right of it.
    static QStringList valores(const QString& texto, const char* rotulo) { return valores(texto, rotulo, 0); }
    // Those of the first line below it that holds any.
    static QStringList abaixo(const QString& texto, const char* rotulo) { return valores(texto, rotulo, 1); }
    static QStringList valores(const QString& texto, const char* rotulo, int abaixo)
    {
        const QStringList linhas = texto.split(u'\n');
        const QRegularExpression quantia(u(R"((?<![\d,.])-?\d{1,3}(?:\.\d{3})*,\d\d(?!\d))"));
        for (qsizetype i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(u(rotulo)))
                for (qsizetype j = i + abaixo; j < linhas.size(); ++j) {
                    QStringList v;
                    for (auto it = quantia.globalMatch(j == i ? linhas[j].section(u(rotulo), 1) : linhas[j]); it.hasNext();)
                        v << it.next().captured(0);
                    if (!v.isEmpty() || !abaixo)
                        return v;
                }
        return {};
    }
    // A tax listing of the month (June 2025 unless given) with every person the dialog offers ticked
    // (all three unless given): its text, and the sum of the tax of its totals.
    std::pair<QString, QString> imposto(TfrmRelatorioImposto* f, const QDate& mes = QDate(2025, 6, 1),
                                        const QStringList& pessoas = {u("00001"), u("00002"), u("00003")})
    {
        f->dtRef->setDate(mes);
        f->dtRefim->setDate(mes);
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(u("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        EXPECT_EQ(todos(f->ComboEditSelecaoFuncionario), pessoas);
        const QString texto = imprime(f);
        f->close();
        vcl::Currency soma;
        const QRegularExpression total(u(R"(TOTAL :\s+[\d.]+,\d\d\s+([\d.]+,\d\d))"));
        for (auto it = total.globalMatch(texto); it.hasNext();)
            soma += vcl::Currency::parse(it.next().captured(1)).value_or(vcl::Currency());
        return {texto, soma.toBrazilian(2, true)};
    }
    // The GPS of the month (06/2025 unless given; its 13th salary's when decimo) printed, undivided
    // or per cost centre: the INSS and third parties' fields.
    std::pair<QStringList, QStringList> guias(const char* separar, const QDate& mes = QDate(2025, 6, 15),
                                              bool decimo = false)
    {
        auto* f = abre<TfrmGuiaGPSFolha>(u("TfrmGuiaGPSFolha"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        digita(f->ComboEditSelecaoEmpresaFila, u("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(mes);
        if (decimo)
            for (QWidget* caixa : {static_cast<QWidget*>(f->cbMensal), static_cast<QWidget*>(f->cb13Sal)}) {
                caixa->setFocus();
                QTest::keyClick(caixa, Qt::Key_Space);
            }
        escolhe(f->cbSeparaCCusto, u(separar));
        escolhe(f->ComboBoxVencGuia, u("1 -  SIM"));
        imprime(f);
        f->close();
        const PaginasPdf pdf(pasta.filePath(u("papel.pdf")));
        return {valoresDoCampo(pdf, "VALOR DO INSS"), valoresDoCampo(pdf, "ENTIDADES")};
    }
    // The figure the register prints after the label and its colon.
    static QString figura(const QString& registro, const char* rotulo)
    {
        const QRegularExpression re(u(rotulo).replace(u' ', u("\\s+")) + u(R"(\s*:\s+([\d.]+(,\d\d)?))"));
        return re.match(registro).captured(1);
    }
    // June 2025's register, INSS listing and GPS (whole and per cost centre), each printed: the
    // dismissed worker counted once, the competence's INSS as the month's payments withheld it.
    // The register's text.
    QString confereInssDeJunho()
    {
        // the register of the monthly payroll: the dismissed worker counted, the competence's total
        const QString registro = registroDeJunho();
        EXPECT_EQ(figura(registro, "Total Desligados"), u("1")) << registro.toStdString();
        EXPECT_EQ(figura(registro, "Segurados"), u("923,42")) << registro.toStdString();
        EXPECT_EQ(figura(registro, "Total a Recolher"), u("3.877,17")) << registro.toStdString();

        // the INSS listing of the monthly payroll names the terminations it takes and sums the same INSS
        auto* inss = abre<TfrmRelatorioINSS>(u("TfrmRelatorioINSS"));
        EXPECT_NE(inss, nullptr);
        if (!inss)
            return registro;
        const auto [listagem, listado] = imposto(inss);
        EXPECT_TRUE(listagem.contains(u("Folha: MENSAL + RESCISÃO"))) << listagem.toStdString();
        EXPECT_EQ(listado, u("923,42")) << listagem.toStdString();

        // the GPS of 06/2025, undivided and per cost centre
        EXPECT_EQ(guias("1 -  Não separar"),
                  (std::pair{QStringList{u("3.260,92"), u("3.260,92")}, QStringList{u("616,25"), u("616,25")}}));
        EXPECT_EQ(guias("2 -  Por centro de custo"),
                  (std::pair{QStringList{u("2.007,51"), u("2.007,51"), u("1.253,41"), u("1.253,41")},
                             QStringList{u("384,25"), u("384,25"), u("232,00"), u("232,00")}}));
        return registro;
    }

    QTemporaryDir pasta;
    qint64 empresa = 0, administracao = 0, producao = 0, ana = 0, bruno = 0, carla = 0;
};

// June 2025 of the office: ANA (3.000,00, administration) on vacation from 16/06 to 30/06, paid on
// its own payment before it starts (CLT art. 145); BRUNO (2.500,00, administration) dismissed without
// cause on 20/06 after less than a year, the notice of 30 days indemnified (CF art. 7 XXI, Lei
// 12.506/2011), whose only June movement is the termination; CARLA (4.000,00, production). INSS by the table of
// 2025 (Portaria Interministerial MPS/MF 6/2025: 7,5 % to 1.518,00, 9 % to 2.793,88, 12 % to
// 4.190,83, 14 % to 8.157,41), each band on its part (Lei 8.212/91 art. 20, EC 103/2019 art. 28):
// - CARLA: 113,85 + 1.275,88 x 9 % (114,8292) + 1.206,12 x 12 % (144,7344) = 373,41;
// - ANA's vacation, 15 days and the third (CF art. 7 XVII): 1.500,00 + 500,00 = 2.000,00, INSS
//   113,85 + 482,00 x 9 % = 157,23 withheld on it; her month is 1.500,00 worked + 2.000,00 = 3.500,00,
//   INSS 113,85 + 114,8292 + 706,12 x 12 % (84,7344) = 313,41, of which the monthly withholds
//   313,41 - 157,23 = 156,18 (Lei 8.212/91 art. 28 I: the month's remuneration is one base);
// - BRUNO's termination: 20 days of salary, 1.666,67, INSS 113,85 + 148,67 x 9 % = 127,23; his 13th
//   salary of 7/12 (Lei 4.090/62 arts. 1 par. 2 and 3; the notice's days count, CLT art. 487 par.
//   1), 1.458,33, INSS 7,5 % = 109,37 on its own base (Lei 8.212/91 art. 28 par. 7);
// the insured's INSS of the competence: 373,41 + 156,18 + 157,23 + 127,23 + 109,37 = 923,42.
// The employer's base is the whole remuneration: 4.000,00 + 3.500,00 + 1.666,67 + 1.458,33 =
// 10.625,00 (art. 22 I, 20 %; II, RAT 2 % x FAP 1,0000: 22 %), 2.337,50; the GPS's field 6 is
// 923,42 + 2.337,50 = 3.260,92 and field 9 the third parties' 5,8 % of FPAS 515, 616,25 (art. 30 I
// b: collected in July for the competence 06/2025); the register's "Total a Recolher" is both,
// 3.877,17. Per cost centre: the administration's 156,18 + 157,23 + 127,23 + 109,37 = 550,01 and
// 22 % of 6.625,00 (1.457,50): 2.007,51, third parties 384,25; the production's 373,41 + 880,00 =
// 1.253,41, third parties 232,00; they add up to the company's guide.
TEST_F(FechamentoDoMes, everyPaperOfTheMonthTakesTheVacationAndTheTermination)
{
    calculaJunho();
    ASSERT_FALSE(HasFailure());

    // the payslips' figures, as the calculation stored them
    const auto linha = [&](qint64 pessoa, int tipo, int sistema) {
        return valor(u("select cast(sum(e.VALOR) as varchar(20)) || '/' || cast(sum(e.VALOR_BASE) as varchar(20))"
                       " from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID"
                       " join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.UNICO = 'S'"
                       " where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and s.IDEVENTOSISTEMA = :S"
                       " and m.DATA_REF between '2025-06-01' and '2025-06-30'"),
                     {{"F", pessoa}, {"T", tipo}, {"S", sistema}})
            .toString();
    };
    EXPECT_EQ(linha(carla, 1090, 900), u("373.41/4000.00"));
    EXPECT_EQ(linha(ana, 1094, 3100), u("157.23/2000.00"));
    EXPECT_EQ(linha(ana, 1090, 900), u("156.18/1500.00"));
    EXPECT_EQ(linha(bruno, 1095, 900), u("127.23/1666.67"));
    EXPECT_EQ(linha(bruno, 1095, 3500), u("109.37/1458.33"));

    // the register, the INSS listing and the GPS: each amount once
    const QString registro = confereInssDeJunho();

    // the IRRF listing of the monthly payroll lists each tax from the payment that withheld it,
    // naming the vacation and the termination it adds: only CARLA's is due, 4.000,00 less the
    // simplified discount of 607,20 (MP 1.294/2025, Lei 15.191/2025) = 3.392,80 at 15 % less 394,16 = 114,76
    auto* irrf = abre<TfrmRelatorioIRRF>(u("TfrmRelatorioIRRF"));
    ASSERT_NE(irrf, nullptr);
    const auto [impostos, retido] = imposto(irrf);
    EXPECT_TRUE(impostos.contains(u("Folha: MENSAL + FÉRIAS + RESCISÃO"))) << impostos.toStdString();
    EXPECT_EQ(retido, u("114,76")) << impostos.toStdString();

    // SEFIP: the persons registered as an office does (PIS, category 01, birth, work card, the
    // job's occupation); the dismissed worker is offered with the others, and each record 30
    // declares the FGTS base the month gives the person: ANA's 3.500,00 with her vacation's part
    // (Lei 8.036/90 art. 15), BRUNO's 1.666,67, with record 32 I1 on 20/06/2025. The file written
    // by the form is read byte by byte below.
    executa("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411010')");
    executa("UPDATE GE_EMPRESAS SET ID_CNAE = (SELECT ID FROM FP_CNAE WHERE CODIGO = '4711302') WHERE ID = :E", {{"E", empresa}});
    for (const auto& [pessoa, pis, nascimento] : {std::tuple{ana, "12034567899", "1980-05-15"},
                                                  std::tuple{bruno, "12012345672", "1975-10-20"},
                                                  std::tuple{carla, "17098765439", "1985-01-31"}}) {
        executa("UPDATE GE_PESSOAS SET PIS = :P, DATA_NASCIMENTO = :D, NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"P", u(pis)}, {"D", u(nascimento)}, {"F", pessoa}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET CATEGORIA_TRABALHADOR = :K WHERE ID = :F", {{"K", idHelp(db(), 200, u("01"))}, {"F", pessoa}});
    }
    executa(u("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ENDERECO, NUMERO, BAIRRO, CEP,"
              " ID_MUNICIPIO) VALUES (7, '0007', 'JOSÉ DA SILVA', '1', '12345678909', 'JOSÉ', 'DAS FLORES', '12', 'CENTRO',"
              " '01001000', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'))"));
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0', ID_GPS = :G, SEFIP_ID_COD_REC_FGTS = :C"
            " WHERE ID_EMPRESA = :E",
            {{"G", idHelp(db(), 4, u("2100"))}, {"C", idHelp(db(), 201, u("115"))}, {"E", empresa}});
    RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), u("99888777000100"));
    auto* sefip = abre<TfrmIntegracaoSEFIP>(u("TfrmIntegracaoSEFIP"));
    ASSERT_NE(sefip, nullptr);
    digita(sefip->ComboEditSelecaoEmpresaFila, u("0001"));
    tecla(sefip, Qt::Key_Tab);
    digita(sefip->medtMesAno, u("jun/2025"));
    tecla(sefip, Qt::Key_Tab);
    EXPECT_EQ(todos(sefip->ComboEditSelecaoFuncionario), (QStringList{u("00001"), u("00002"), u("00003")}));
    escolhe(sefip->ComboBoxTipoFolha, u("1 -  NORMAL"));
    escolhe(sefip->ComboBoxTipoInss, u("1 -  NO PRAZO"));
    digita(sefip->ComboBoxCodigoFGTS, u("115"));
    tecla(sefip, Qt::Key_Tab);
    escolhe(sefip->ComboBoxTipoFGTS, u("1 -  NO PRAZO"));
    sefip->ComboBoxModalidade->setFocus();
    QTest::keyClick(sefip->ComboBoxModalidade, Qt::Key_Home);
    escolheArquivoDialogo(sefip, sefip->bbtnSelecaoDir, pasta.filePath(u("SEFIP.RE")));
    // 06/2025 is a month of the FGTS Digital: the file is written, on the clerk's yes, as the
    // month's checking copy
    mensagens().responder(mbYes);
    teclaOk(sefip);
    EXPECT_EQ(mensagens().textos(),
              (QStringList{u("A competência 06/2025 não é mais declarada pela SEFIP: desde a competência 03/2024 o FGTS é"
                             " declarado pelo eSocial e recolhido pelo FGTS Digital; a SEFIP serve até a competência"
                             " 02/2024.\nGravar o arquivo assim mesmo, só como conferência do mês?"),
                           u("Arquivo de conferência da SEFIP gravado. Ele não é declaração: a competência 06/2025 se"
                             " declara pelo eSocial e se recolhe pelo FGTS Digital.")}));
    mensagens().limpar();
    sefip->close();
    TParametrosSEFIP p;
    p.mes = 6;
    p.ano = 2025;
    p.codigo = u("115");
    vcl::Transaction tr(db());
    const TSelecaoSEFIP selecao{{empresa}, {ana, bruno, carla}, {}};
    QMap<qint64, vcl::Currency> declarado;
    for (const TTrabalhadorSEFIP& t : SelecionaCentroCustoReg30(tr, p, selecao)) {
        const QString r = registroTipo30(p, t, {});
        declarado[t.idFuncSade] += vcl::Currency::fromRaw(r.mid(167, 15).toLongLong() * 100);
    }
    const auto fgts = [&](qint64 pessoa, int tipo, int sistema) {
        return vcl::Currency::parse(linha(pessoa, tipo, sistema).section(u'/', 1)).value_or(vcl::Currency());
    };
    EXPECT_EQ(declarado.value(ana), fgts(ana, 1090, 750));
    EXPECT_EQ(declarado.value(ana).toBrazilian(2, true), u("3.500,00"));
    EXPECT_EQ(declarado.value(carla), fgts(carla, 1090, 750));
    EXPECT_EQ(declarado.value(bruno).toBrazilian(2, true), u("1.666,67"));
    QStringList movimentacoes;
    for (const TMovimentacaoSEFIP& m : SelecionaFuncionarioReg32(tr, p, selecao))
        for (const TAfastamentoSEFIP& a : SelecionaAfastamentoReg32(tr, p, m.idFuncSade))
            if (a.desligado)
                movimentacoes << registroTipo32(p, m, a.desligamento, a.codigoDesligamento).mid(32, 11) + u' '
                                     + registroTipo32(p, m, a.desligamento, a.codigoDesligamento).mid(123, 10);
    EXPECT_EQ(movimentacoes, QStringList{u("12012345672 I120062025")});

    // the DARF of the income tax withheld in June (the payments of 13/06, 20/06 and 30/06; Lei
    // 7.713/88 art. 7: withheld when paid), code 0561, due on 18/07/2025 (the 20th a Sunday, the
    // business day before: Lei 11.196/2005 art. 70 I d): CARLA's 114,76, as the IRRF listing
    auto* darf = abre<TfrmRelatorioGuiaDarfIRRF>(u("TfrmRelatorioGuiaDarfIRRF"));
    ASSERT_NE(darf, nullptr);
    digita(darf->ComboEditSelecaoEmpresaFila, u("0001"));
    tecla(darf, Qt::Key_Tab);
    digita(darf->dtApuracaoInicial, u("01062025"));
    digita(darf->dtApuracaoFinal, u("30062025"));
    digita(darf->deVencimento, u("18072025"));
    for (QCheckBox* c : {darf->cbMensal, darf->cbFerias, darf->cbRescisao, darf->cb13Sal, darf->cbSocio})
        if (!c->isChecked()) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Space);
        }
    escolhe(darf->cbSeparaSocioFunc, u("2 -  NÃO"));
    const QString guiaDarf = imprime(darf, "folha-darf-mes.pdf");
    darf->close();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
    const PaginasPdf paginasDarf(pasta.filePath(u("papel.pdf")));
    for (const char* campo : {"VALOR DO PRINCIPAL", "VALOR TOTAL"})
        EXPECT_EQ(valoresDoCampo(paginasDarf, campo), QStringList{retido}) << campo << guiaDarf.toStdString();
    EXPECT_TRUE(guiaDarf.simplified().contains(u("04 CÓDIGO DA RECEITA 0561"))) << guiaDarf.toStdString();

    // the SEFIP file of 06/2025 the form wrote, read byte by byte: ANA's and CARLA's
    // remuneration is the register's FGTS base of each (3.500,00, 4.000,00: 8 % is its FGTS of
    // 600,00, Lei 8.036/90 art. 15); BRUNO's, whose FGTS the GRRF collects with the fine (Lei
    // 8.036/90 art. 18; record 32 says so, "S"), declares the balance of salary, 1.666,67, and his
    // 13th, 1.458,33, in the 13th's field and as the competence's 13th base: his register's INSS
    // base, 3.125,00 (Lei 8.212/91 art. 28 par. 7)
    QFile re(pasta.filePath(u("SEFIP.RE")));
    ASSERT_TRUE(re.open(QIODevice::ReadOnly));
    const QStringList registros = QString::fromLatin1(re.readAll()).split(u("\r\n"));
    const struct {
        const char *pis, *admissao, *nome, *opcao, *nascimento;
        QString remuneracao, decimo, baseDecimo;
    } trabalhadores[] = {
        {"12012345672", "02012025", "BRUNO", "02012025", "20101975", u("000000000166667"), u("000000000145833"), u("000000000145833")},
        {"12034567899", "02012024", "ANA", "02012024", "15051980", u("000000000350000"), zeros(15), zeros(15)},
        {"17098765439", "02012024", "CARLA", "02012024", "31011985", u("000000000400000"), zeros(15), zeros(15)},
    };
    QStringList esperados;
    for (const auto& t : trabalhadores) {
        const auto registro = std::find_if(registros.begin(), registros.end(), [&](const QString& r) {
            return r.startsWith(u("30")) && r.mid(32, 11) == QLatin1String(t.pis);
        });
        ASSERT_NE(registro, registros.end()) << t.nome;
        EXPECT_TRUE(RegistroIgual(*registro, {{1, 2, u("30")}, {3, 1, u("1")}, {4, 14, u("12345678000195")}, {18, 15, Space(15)},
                                              {33, 11, u(t.pis)}, {44, 8, u(t.admissao)}, {52, 2, u("01")}, {54, 70, b(t.nome, 70)},
                                              {124, 11, Space(11)}, {135, 12, u("123456700012")}, {147, 8, u(t.opcao)},
                                              {155, 8, u(t.nascimento)}, {163, 5, u("04110")}, {168, 15, t.remuneracao},
                                              {183, 15, t.decimo}, {198, 4, Space(4)}, {202, 15, zeros(15)}, {217, 15, zeros(15)},
                                              {232, 15, t.baseDecimo}, {247, 15, zeros(15)}, {262, 98, Space(98)}, {360, 1, u("*")}}))
            << t.nome;
    }
    // the register's FGTS is that of the persons the file's records 30 collect it for: 8 % of 7.500,00
    EXPECT_EQ(figura(registro, "FGTS"), u("600,00")) << registro.toStdString();
    // BRUNO's GRRF: the FGTS of his termination, 8 % of his balance of salary, 13th and notice
    // (Lei 8.036/90 arts. 15 and 18; TST Súmula 305): the month's remuneration 1.666,67 + 1.458,33
    // = 3.125,00 (250,00), the notice 2.500,00 (200,00), once each: 5.625,00 and 450,00, what his
    // termination stored as FGTS (333,33 + 116,67)
    auto* grrf = abre<TfrmRelatorioGRFC>(u("TfrmRelatorioGRFC"));
    ASSERT_NE(grrf, nullptr);
    digita(grrf->ComboEditSelecaoEmpresaFila, u("0001"));
    tecla(grrf, Qt::Key_Tab);
    grrf->dtRef->setDate(QDate(2025, 6, 1));
    digita(grrf->dbeDataEmissao, u("30062025"));
    escolhe(grrf->ComboBoxVencimento, u("1 -  NO PRAZO"));
    digita(grrf->EditContatoResp, u("JOSE"));
    digita(grrf->MaskEditTelefone, u("001132104567"));
    escolhe(grrf->ComboBoxRescisao, u("1 -  NORMAL"));
    EXPECT_EQ(todos(grrf->ComboEditSelecaoFuncionario), QStringList{u("00002")});
    const QString guiaGrrf = imprime(grrf, "folha-grrf-mes.pdf");
    grrf->close();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(abaixo(guiaGrrf, "25 - Mês anterior"), (QStringList{u("0,00"), u("3.125,00"), u("2.500,00"), u("0,00"), u("5.625,00")}))
        << guiaGrrf.toStdString();
    EXPECT_EQ(abaixo(guiaGrrf, "30 - Mês anterior"), (QStringList{u("0,00"), u("250,00"), u("200,00"), u("0,00"), u("450,00")}));

    const auto movimento = std::find_if(registros.begin(), registros.end(), [](const QString& r) { return r.startsWith(u("32")); });
    ASSERT_NE(movimento, registros.end());
    EXPECT_TRUE(RegistroIgual(*movimento, {{1, 2, u("32")}, {3, 1, u("1")}, {4, 14, u("12345678000195")}, {18, 15, Space(15)},
                                           {33, 11, u("12012345672")}, {44, 8, u("02012025")}, {52, 2, u("01")},
                                           {54, 70, b("BRUNO", 70)}, {124, 2, u("I1")}, {126, 8, u("20062025")}, {134, 1, u("S")},
                                           {135, 225, Space(225)}, {360, 1, u("*")}}));
}

// The papers of a vacation and of a termination of 2026 at the edge of the minimum withholding,
// calculated through the screens: the table's tax, the reduction of Lei 15.270/2025 and what the
// minimum of 10,00 let go (Lei 9.430/96 art. 67) each on its own line, so that the deductions add
// up to what was withheld and each line can be rebuilt from the printed figures.
class ReducaoNoMinimo : public FechamentoDoMes {
protected:
    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = empresaCalculada(db(), u("0001"), u("ESCRITORIO FECHAMENTO LTDA"));
        executa("update GE_EMPRESAS_FOLHA set ARRED_TIPO = '0' where ID_EMPRESA = :E", {{"E", empresa}});
        administracao = insereCentroCusto(db(), empresa, u("0000000001"), u("ADMINISTRACAO"));
        // DORA's first acquisition period ended on 01/01/2026; ELIO completes none before leaving
        dora = mensalista(db(), empresa, u("00001"), u("DORA"), "3765.00", QDate(2025, 1, 2), 0, administracao);
        elio = mensalista(db(), empresa, u("00002"), u("ELIO"), "7530.00", QDate(2025, 6, 2), 0, administracao);
        SetEmpresaAtual(empresa, u("0001"), u("ESCRITORIO FECHAMENTO LTDA"));
    }
    // A report of company 0001 opened by its registered name.
    template <class F>
    F* abreRelatorio(const char* nome)
    {
        auto* f = abre<F>(u(nome));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, u("0001"));
        tecla(f, Qt::Key_Tab);
        return f;
    }
    // The net pay the engine stored in the person's movement of the kind.
    QString liquido(qint64 pessoa, int tipo)
    {
        return valor(u("select sum(l.VALOR) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS l on l.ID_MOVIMENTO = m.ID"
                       " join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = l.ID_EVENTO"
                       " where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and s.IDEVENTOSISTEMA = 4750"),
                     {{"F", pessoa}, {"T", tipo}})
            .value<vcl::Currency>()
            .toBrazilian(2, true);
    }
    qint64 dora = 0, elio = 0;
};

// 2026: INSS by Portaria Interministerial MPS/MF 13/2026 (7,5 % to 1.621,00, 9 % to 2.902,84, 12 % to
// 4.354,27, 14 % to 8.475,55), IRRF by Lei 15.191/2025 with the simplified discount of 607,20, the
// reduction of Lei 15.270/2025 (312,89 up to 5.000,00 of gross, 978,62 - 0,133145 x gross to 7.350,00).
// - DORA's 30 days of vacation from 01/06/2026 at 3.765,00 with the third (CF art. 7 XVII): 5.020,00,
//   INSS 121,58 + 115,37 + 174,17 + 665,73 x 14 % = 504,31; the simplified discount is the larger:
//   4.412,80 x 22,5 % - 675,49 = 317,39, less 978,62 - 668,39 = 310,23: the 7,16 left is not withheld.
// - ELIO (7.530,00, admitted 02/06/2025) dismissed without cause on 20/05/2026, the notice of 30 days
//   indemnified (Lei 12.506/2011): 20 days of balance, 5.020,00, taxed as DORA's vacation, the 7,16
//   let go; his 13th of 6/12 (Lei 4.090/62 art. 1 par. 2; the notice's days count, CLT art. 487 par.
//   1), 3.765,00, INSS 121,58 + 115,37 + 862,16 x 12 % = 340,40 on its own base (Lei 8.212/91 art. 28
//   par. 7), taxed alone (Lei 7.713/88 art. 26): 3.424,60 x 15 % - 394,16 = 119,53, all of it reduced
//   (a gross under 5.000,00). The reduction stored is 310,23 + 119,53 = 429,76; box 54 is the INSS
//   alone, 504,31 + 340,40 = 844,71.
TEST_F(ReducaoNoMinimo, theVacationNoticeAndTheTerminationTermPrintWhatTheMinimumLetGo)
{
    ASSERT_EQ(ferias("01/06/2026", "30/06/2026"), "");
    ASSERT_EQ(demite("00002", "20/05/2026"), "");

    auto* aviso = abreRelatorio<TFrmRelatorioAvisoReciboFerias>("TFrmRelatorioAvisoReciboFerias");
    ASSERT_NE(aviso, nullptr);
    aviso->dtRef->setDate(QDate(2026, 6, 1));
    EXPECT_EQ(todos(aviso->ComboEditSelecaoFuncionario), QStringList{u("00001")});
    const QString notificacao = imprime(aviso, "folha-aviso-ferias-minimo.pdf");
    aviso->close();
    confere(notificacao, {
        {"INSS S/ FÉRIAS", {u("14,00"), u("504,31")}},
        {"IRRF S/ FÉRIAS", {u("22,50"), u("317,39")}},
        {"REDUÇÃO DO IRRF (LEI 15.270)", {u("-310,23")}},
        {"IRRF NÃO RETIDO (ABAIXO DO MÍNIMO)", {u("-7,16")}},
        // 504,31 + 317,39 - 310,23 - 7,16: what was withheld
        {"Totais", {u("504,31"), u("5.020,00")}},
        {"Líquido férias", {liquido(dora, 1094)}},
    });
    EXPECT_EQ(liquido(dora, 1094), u("4.515,69"));

    auto* termo = abreRelatorio<TfrmRelatorioTermoRescisao>("TfrmRelatorioTermoRescisao");
    ASSERT_NE(termo, nullptr);
    digita(termo->dtRefini, u("01052026"));
    tecla(termo, Qt::Key_Tab);
    digita(termo->dtRefFim, u("31052026"));
    tecla(termo, Qt::Key_Tab);
    termo->CheckBoxFuncionario->setFocus();
    QTest::keyClick(termo->CheckBoxFuncionario, Qt::Key_Space);
    EXPECT_EQ(todos(termo->ComboEditSelecaoFuncionario), QStringList{u("00002")});
    const QString rescisao = imprime(termo, "folha-termo-minimo.pdf");
    termo->close();
    const QString simples = rescisao.simplified();
    EXPECT_TRUE(simples.contains(u("SALDO DE SALÁRIO 20,00 5.020,00 INSS 14,00 504,31"))) << simples.toStdString();
    EXPECT_TRUE(simples.contains(u(" IRRF 22,50 317,39 "))) << simples.toStdString();
    confere(rescisao, {
        {"INSS S/ 13º SALÁRIO", {u("12,00"), u("340,40")}},
        {"IRRF S/ 13º SALÁRIO", {u("15,00"), u("119,53")}},
        {"REDUÇÃO DO IRRF (LEI 15.270)", {u("-429,76")}},
        {"IRRF NÃO RETIDO (ABAIXO DO MÍNIMO)", {u("-7,16")}},
    });
    // boxes 46, 54 and 55: the deductions are the INSS alone, the net the one stored
    const QStringList caixas = abaixo(rescisao, "46.TOTAL BRUTO");
    ASSERT_GE(caixas.size(), 3);
    EXPECT_EQ(caixas[1], u("844,71"));
    EXPECT_EQ(caixas[2], liquido(elio, 1095));
}

}  // namespace

namespace {

// The month calculated on the calculation screen with everyone ticked, BRUNO too, after his
// termination was stored: his month is the termination's, so the run leaves him out with an alert
// naming it, stores nothing of his as the month, and the register, the INSS listing and the GPS
// print each amount once, as when he is not ticked.
TEST_F(FechamentoDoMes, theMonthlyRunLeavesTheTerminationsMonthToIt)
{
    ASSERT_EQ(feriasDeAna(), "");
    ASSERT_EQ(demiteBruno(), "");
    TfrmCalculoSimples* f = abreCalculo(u("0001"), QDate(2025, 6, 1), {u("00001"), u("00002"), u("00003")});
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "A rescisão de BRUNO, com desligamento em 20/06/2025, paga o mês 06/2025: o calculo "
                                    "mensal não foi feito.");
    f->close();
    mensagens().limpar();
    EXPECT_EQ(valor(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1090"),
                    {{"F", bruno}})
                  .toInt(),
              0);
    confereInssDeJunho();
}

// December 2025: BRUNO's 13th salary (2.500,00) paid in its second instalment, INSS 202,23
// (113,85 + 982,00 x 9 %), then BRUNO dismissed on 31/12/2025 on the termination screen, his notice
// of 30 days indemnified: the termination takes the instalment back (0231) and the 13th is one base
// (Lei 8.212/91 art. 28 par. 7): the termination's INSS on the 13th is the whole 2.708,33's (the
// notice's twelfth, 208,33, with it) 220,98 less the 202,23 withheld, on the 208,33 the instalment
// did not declare. The 13th's guide (13/2025) and December's each count their part once.
TEST_F(FechamentoDoMes, aThirteenthPaidBeforeTheTerminationIsInTheGuidesOnce)
{
    {
        vcl::Transaction t(db());
        TFolha folha(t);
        TPagamento p(&folha, tp13Salario, TDateTime(2025, 12, 1), TDateTime(2025, 12, 19), 2, tplNenhum, -1,
                     MinDateTime, MinDateTime);
        TCalculo& decimo = *p.GetFuncionario(bruno, false, nullptr)->GetCalculo();
        ASSERT_TRUE(decimo.Calcula());
        decimo.SaveEventosMovimentoToDB(nullptr);
    }
    ASSERT_EQ(demite("00002", "31/12/2025"), "");
    const auto linha = [&](const char* codigo) {
        return valor(u("select cast(sum(e.VALOR) as varchar(20)) || '/' || cast(sum(e.VALOR_BASE) as varchar(20)) from "
                       "FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = "
                       "e.ID_EVENTO where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and v.CODIGO = :C"),
                     {{"F", bruno}, {"T", 1095}, {"C", u(codigo)}})
            .toString();
    };
    EXPECT_EQ(linha("0068"), u("2500.00/0.00"));
    EXPECT_EQ(linha("0231"), u("2500.00/0.00"));
    EXPECT_EQ(linha("0201"), u("18.75/208.33"));
    // December's register and INSS listing (the monthly payroll with its terminations): the
    // termination's 202,23 and 18,75 once, 220,98
    const QString registro = registroDe(QDate(2025, 12, 15));
    EXPECT_EQ(figura(registro, "Segurados"), u("220,98")) << registro.toStdString();
    EXPECT_EQ(figura(registro, "Total a Recolher"), u("973,89")) << registro.toStdString();
    auto* inss = abre<TfrmRelatorioINSS>(u("TfrmRelatorioINSS"));
    ASSERT_NE(inss, nullptr);
    const auto [listagem, listado] = imposto(inss, QDate(2025, 12, 1), {u("00002")});
    EXPECT_EQ(listado, u("220,98")) << listagem.toStdString();
    // the 13th's: its 202,23 and the employer's 22 % of 2.500,00, 550,00; third parties 145,00
    EXPECT_EQ(guias("1 -  Não separar", QDate(2025, 12, 15), true),
              (std::pair{QStringList{u("752,23"), u("752,23")}, QStringList{u("145,00"), u("145,00")}}));
    // December's: the termination's balance of 2.500,00 (INSS 202,23) and its part of the 13th,
    // 18,75 on 208,33; the employer's 22 % of 2.708,33, 595,83; third parties 5,8 %, 157,08
    EXPECT_EQ(guias("1 -  Não separar", QDate(2025, 12, 15)),
              (std::pair{QStringList{u("816,81"), u("816,81")}, QStringList{u("157,08"), u("157,08")}}));
}

// June 2025 as the engine stored it: the income tax bases of CARLA's month (3.392,80) and ANA's
// (1.343,82), of ANA's vacation paid on its own (1.842,77) and of BRUNO's termination, on its
// salary (1.539,44) and on its 13th salary (1.348,96). The register of the monthly payroll holds
// the month's terminations and says so in its heading; the IRRF listing of the same payments
// (the vacation unticked) gives the same base, the termination's taxes among them; with the
// vacation ticked it names it and adds its base.
// May 2025 of the three calculated and its register printed: the register opens on the company in
// use, heads the month's payroll alone, "FOLHA DE PAGAMENTO MENSAL", since no termination is in it,
// and counts BRUNO's F.G.T.S. of 200,00 (8 % of 2.500,00, deposited by the 7th of June, Lei 8.036/90
// art. 15). June then brings ANA's vacation and BRUNO's dismissal of 20/06/2025, his FGTS through the
// GRRF: the termination's month goes with it (art. 18), closed May does not, and May's register
// prints again exactly as it printed.
TEST_F(FechamentoDoMes, aClosedMonthsRegisterPrintsTheSameAfterALaterTermination)
{
    calculaNaTela(u("0001"), QDate(2025, 5, 1), {u("00001"), u("00002"), u("00003")});
    const QString antes = registroDe(QDate(2025, 5, 15), "folha-registro-maio.pdf");
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(antes.contains(u("0001 - ESCRITORIO FECHAMENTO LTDA"))) << antes.toStdString();
    EXPECT_TRUE(antes.contains(u("FOLHA DE PAGAMENTO MENSAL"))) << antes.toStdString();
    EXPECT_FALSE(antes.contains(u("RESCISÃO"))) << antes.toStdString();
    const QString bruno = antes.mid(antes.indexOf(u("BRUNO")), antes.indexOf(u("CARLA")) - antes.indexOf(u("BRUNO")));
    EXPECT_TRUE(QRegularExpression(u(R"((?<!BASE )F\.G\.T\.S\.:\s+200,00)")).match(bruno).hasMatch()) << bruno.toStdString();

    calculaJunho();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(registroDe(QDate(2025, 5, 15)).toStdString(), antes.toStdString());
}

TEST_F(FechamentoDoMes, theIrrfListingAndTheRegisterGiveTheSameBaseForTheSamePayments)
{
    calculaJunho();
    ASSERT_FALSE(HasFailure());

    const QString registro = registroDeJunho("folha-registro-com-rescisao.pdf");
    EXPECT_TRUE(registro.contains(u("FOLHA DE PAGAMENTO MENSAL + RESCISÃO"))) << registro.toStdString();
    // the company's summary is the last "BASE I.R.R.F." printed
    QStringList bases;
    for (auto it = QRegularExpression(u(R"(BASE I\.R\.R\.F\.:\s*([\d.]+,\d\d))")).globalMatch(registro); it.hasNext();)
        bases << it.next().captured(1);
    ASSERT_FALSE(bases.isEmpty()) << registro.toStdString();
    EXPECT_EQ(bases.back(), u("7.625,02")) << registro.toStdString();

    const struct {
        bool ferias;
        const char* folha;
        const char* base;
    } casos[] = {
        {false, "Folha: MENSAL + RESCISÃO", "7.625,02"},
        {true, "Folha: MENSAL + FÉRIAS + RESCISÃO", "9.467,79"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.folha);
        auto* irrf = abre<TfrmRelatorioIRRF>(u("TfrmRelatorioIRRF"));
        ASSERT_NE(irrf, nullptr);
        irrf->dtRef->setDate(QDate(2025, 6, 1));
        irrf->dtRefim->setDate(QDate(2025, 6, 1));
        EXPECT_TRUE(irrf->odTreeComboBoxEmpresasFilas->SelecionaCodigo(u("0001")));
        irrf->odTreeComboBoxEmpresasFilasChange();
        EXPECT_EQ(todos(irrf->ComboEditSelecaoFuncionario), (QStringList{u("00001"), u("00002"), u("00003")}));
        if (!c.ferias) {
            irrf->CheckBoxFerias->setFocus();
            QTest::keyClick(irrf->CheckBoxFerias, Qt::Key_Space);
        }
        ASSERT_EQ(irrf->CheckBoxFerias->isChecked(), c.ferias);
        const QString texto = imprime(irrf, c.ferias ? "folha-irrf-com-ferias.pdf" : "folha-irrf-sem-ferias.pdf");
        irrf->close();
        EXPECT_TRUE(texto.contains(u(c.folha))) << texto.toStdString();
        vcl::Currency base, imposto;
        for (auto it = QRegularExpression(u(R"(TOTAL :\s+([\d.]+,\d\d)\s+([\d.]+,\d\d))")).globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            base += vcl::Currency::parse(m.captured(1)).value_or(vcl::Currency());
            imposto += vcl::Currency::parse(m.captured(2)).value_or(vcl::Currency());
        }
        EXPECT_EQ(base.toBrazilian(2, true), u(c.base)) << texto.toStdString();
        EXPECT_EQ(imposto.toBrazilian(2, true), u("114,76")) << texto.toStdString();
        // the termination's lines with their bases, none at 0,00
        EXPECT_TRUE(texto.contains(u("1.539,44")) && texto.contains(u("1.348,96"))) << texto.toStdString();
    }
}

// ANA at 9.800,00 from 2025 enjoys 30 days from 20/11/2025 to 19/12/2025, paid on 18/11 with its
// third; November's and December's payrolls carry their days of it for the competence's INSS and
// net pay. The year's papers count each payment once: the income statement's income, INSS and tax
// are the payments' own, the tax the IRRF listing lists for the same payments.
class InformeDoAno : public FechamentoDoMes {
protected:
    void SetUp() override
    {
        FechamentoDoMes::SetUp();
        testefolha::salarioDoFuncionario(db(), ana, "2025-01-01", "9800.00", "1");
        const auto eventos = [&](const char* sistemas) {
            std::vector<qint64> ids;
            vcl::Transaction tr(db());
            vcl::Query q(tr, u("select distinct IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where position('|' || IDEVENTOSISTEMA || '|'"
                               " in :S) > 0"));
            q.setParam(u("S"), u(sistemas));
            for (q.open(); q.next();)
                ids.push_back(q.value(0).toLongLong());
            return ids;
        };
        insereLayoutInforme(db(), u("01"), u("INFORME PADRAO"),
                            {{"03", "RENDIMENTOS TRIBUTÁVEIS, DEDUÇÕES E IMPOSTO SOBRE A RENDA RETIDO NA FONTE", "01",
                              "Total dos rendimentos (inclusive férias)", eventos("|4650|")},
                             {"03", "", "02", "Contribuição previdenciária oficial", eventos("|900|3100|")},
                             {"03", "", "05", "Imposto sobre a renda retido na fonte", eventos("|800|3200|")}});
    }

    // The statement of 2025 of the company in use, emitted on 10/02/2026, every person ticked.
    QString informe()
    {
        auto* f = abre<TfrmInformeRendimento>(u("TfrmInformeRendimento"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(u("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        digita(f->DateEditEmissao, u("10022026"));
        tecla(f, Qt::Key_Tab);
        digita(f->EditNaturezaRendimento, u("Rendimentos do trabalho assalariado"));
        digita(f->dbedtCodigo, u("01"));
        tecla(f, Qt::Key_Tab);
        todos(f->ComboEditSelecaoFuncionario);
        const QString texto = imprime(f, "folha-informe-ferias.pdf").normalized(QString::NormalizationForm_KC);
        f->close();
        return texto;
    }
    // The amount printed after a line's description.
    static QString linhaDoInforme(const QString& texto, const char* descricao)
    {
        return QRegularExpression(QRegularExpression::escape(u(descricao)).replace(u("\\ "), u("\\s+")) + u(R"(\s+([\d.]+,\d\d))"))
            .match(texto.simplified())
            .captured(1);
    }
};

// The vacation paid on 18/11: 9.800,00 + 3.266,67 = 13.066,67 (CLT arts. 129, 142; CF art. 7 XVII).
// November's payroll pays 19 days worked, 6.206,67, and December's 11, 3.593,33, each beside its
// copy of the vacation's days: 22.866,67 paid in the year. Each competence's remuneration is above
// the ceiling (Portaria Interministerial MPS/MF 6/2025: 8.157,41), so the INSS withheld by the
// vacation and the payrolls together is 951,63 a month: 1.903,26. The statement adds what was paid
// and withheld once (IN RFB 2.060/2021), the IRRF listing of the three payments giving the same tax;
// counted again through the copies the income would be 35.933,34.
TEST_F(InformeDoAno, theStatementCountsAVacationAcrossTwoMonthsOnceAsTheIrrfListingDoes)
{
    ASSERT_EQ(ferias("20/11/2025", "19/12/2025"), "");
    calculaNaTela(u("0001"), QDate(2025, 11, 1), {u("00001")});
    calculaNaTela(u("0001"), QDate(2025, 12, 1), {u("00001")});
    ASSERT_FALSE(HasFailure());

    auto* irrf = abre<TfrmRelatorioIRRF>(u("TfrmRelatorioIRRF"));
    ASSERT_NE(irrf, nullptr);
    irrf->dtRef->setDate(QDate(2025, 11, 1));
    irrf->dtRefim->setDate(QDate(2025, 12, 1));
    EXPECT_TRUE(irrf->odTreeComboBoxEmpresasFilas->SelecionaCodigo(u("0001")));
    irrf->odTreeComboBoxEmpresasFilasChange();
    todos(irrf->ComboEditSelecaoFuncionario);
    ASSERT_TRUE(irrf->CheckBoxFerias->isChecked());
    const QString listagem = imprime(irrf, "folha-irrf-ferias-dois-meses.pdf");
    irrf->close();
    vcl::Currency imposto;
    for (auto it = QRegularExpression(u(R"(TOTAL :\s+([\d.]+,\d\d)\s+([\d.]+,\d\d))")).globalMatch(listagem); it.hasNext();)
        imposto += vcl::Currency::parse(it.next().captured(2)).value_or(vcl::Currency());

    const QString texto = informe();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(linhaDoInforme(texto, "05. Imposto sobre a renda retido na fonte").toStdString(),
              imposto.toBrazilian(2, true).toStdString()) << listagem.toStdString() << texto.toStdString();
    EXPECT_EQ(linhaDoInforme(texto, "01. Total dos rendimentos (inclusive férias)").toStdString(), "22.866,67") << texto.toStdString();
    EXPECT_EQ(linhaDoInforme(texto, "02. Contribuição previdenciária oficial").toStdString(), "1.903,26") << texto.toStdString();
    for (const char* t : {"PESSOA FÍSICA BENEFICIÁRIA", "FONTE PAGADORA PESSOA JURÍDICA OU PESSOA FÍSICA",
                          "Aprovado pela Instrução Normativa RFB nº 2.060, de 13 de dezembro de 2021."})
        EXPECT_TRUE(texto.simplified().contains(u(t).normalized(QString::NormalizationForm_KC))) << t << texto.toStdString();
}

}  // namespace
