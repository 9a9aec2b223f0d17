// An office's month closed as its accountant closes it: June 2025 of a company of two cost centres,
// calculated through the screens (the vacation, the termination and the monthly payroll), and its
// papers read one against the other: the payslips' figures stored, the register, the INSS
// listing, the GPS (whole and per cost centre), the IRRF listing and the SEFIP's records 30 and 32.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "calculo/UnitCritica.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"
#include "payroll/UnitRelatorioINSS.h"
#include "payroll/UnitRelatorioIRRF.h"
#include "screens/UnitCalculoSimples.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "sefip/UnitArquivoSEFIP.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "sefip/UnitRegistrosSEFIP.h"
#include "support/Cadastros.h"
#include "support/CalculoTela.h"
#include "support/FolhaCalculada.h"
#include "support/ReportText.h"
#include "support/TestDatabase.h"

using namespace testsupport;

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
                " CEP = '01310100', DDD = '11', TELEFONE = '32104567' WHERE ID = :E",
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
    std::string feriasDeAna()
    {
        std::string erros = "-";
        bool gozo = false;
        periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
            agendaModal<TfrmLancamentoFeriasEventoCon>(gozo, [&](TfrmLancamentoFeriasEventoCon* t) {
                digita(t->dedtInicioGozo, u("16/06/2025"));
                tecla(t, Qt::Key_Tab);
                digita(t->dedtFimGozo, u("30/06/2025"));
                tecla(t, Qt::Key_Tab);
                erros = linhas(t->Critica->Erros());
                teclaOk(t);
            });
            comModal([&] { p->btnPagarFerias->setFocus(); QTest::keyClick(p->btnPagarFerias, Qt::Key_Space); },
                     [&](QWidget* w) {
                         auto* periodo = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                         ASSERT_NE(periodo, nullptr);
                         teclaOk(periodo);
                     });
        });
        EXPECT_TRUE(gozo) << "the vacation screen did not open";
        return erros;
    }
    // BRUNO dismissed without cause on 20/06/2025 on the termination screen, the notice of 30 days
    // indemnified, no averages; the critique's errors.
    std::string demiteBruno()
    {
        auto* rescisao = abre<TfrmLancamentoCalculoRescisao>(u("TfrmLancamentoCalculoRescisao"));
        if (!rescisao)
            return "no screen";
        rescisao->DBGridRescisao->setFocus();
        consulta([&] { QTest::keyClick(rescisao->DBGridRescisao, Qt::Key_Insert); }, u("00002"));
        digita(rescisao->dedtDATAAVISO, u("20/06/2025"));
        digita(rescisao->dedtDATADESLIG, u("20/06/2025"));
        escolhe(rescisao->cbTIPOAVISO, u("2 - INDENIZADO"));
        digita(rescisao->edtDIASAVISO, u("30"));
        tecla(rescisao, Qt::Key_Tab);
        digita(rescisao->edtCOD_RESCISAO, u("001"));
        tecla(rescisao, Qt::Key_Tab);
        escolhe(rescisao->cbDESCONTARAVISO, u("2 - NÃO"));
        escolhe(rescisao->cbCALCULAR_MEDIA, u("2 - SEM MÉDIAS"));
        for (QComboBox* c : {rescisao->cbINSSAVISOINDENIZADO, rescisao->cbINSS13INDENIZADO, rescisao->cbIRSOBFERIAS,
                             rescisao->cbREP_VAGA, rescisao->cbFALTA_FERIAS})
            if (c->isEnabled())
                escolhe(c, u("2 - NÃO"));
        bool entrada = false;
        std::string erros = "-";
        agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) {
            erros = linhas(e->Critica->Erros());
            teclaOk(e);
        });
        teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
        EXPECT_TRUE(entrada) << "the termination's events did not open";
        rescisao->close();
        return erros;
    }
    static std::string linhas(vcl::RecordSet& rs)
    {
        QStringList l;
        for (int i = 0; i < rs.recordCount(); ++i) {
            rs.moveTo(i);
            l << rs.fieldByName(u("OCORRENCIA")).asString();
        }
        return l.join(u'|').toStdString();
    }
    // The month through the three screens.
    void calculaJunho()
    {
        ASSERT_EQ(feriasDeAna(), "");
        ASSERT_EQ(demiteBruno(), "");
        TfrmCalculoSimples* f = abreCalculo(u("0001"), QDate(2025, 6, 1), {u("00001"), u("00003")});
        ASSERT_NE(f, nullptr);
        mensagens().responder(mbYes);
        calcula(f);
        EXPECT_EQ(mensagensDaCritica(), "");
        f->close();
        mensagens().limpar();
    }

    // The report printed by OK into the test's folder, read back as text.
    QString imprime(QWidget* f)
    {
        const QString pdf = pasta.filePath(u("papel.pdf"));
        QFile::remove(pdf);
        SetReportOutputFile(pdf);
        teclaOk(f);
        return pdfText(pdf);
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

    // the register of the monthly payroll: the dismissed worker counted, the competence's total
    auto* folha = abre<TfrmRelatorioFolha>(u("TfrmRelatorioFolha"));
    ASSERT_NE(folha, nullptr);
    digita(folha->ComboEditSelecaoEmpresaFila, u("0001"));
    tecla(folha, Qt::Key_Tab);
    folha->dtMesRef->setDate(QDate(2025, 6, 15));
    const QString registro = imprime(folha);
    folha->close();
    const auto figura = [&](const char* rotulo) {
        const QRegularExpression re(u(rotulo).replace(u' ', u("\\s+")) + u(R"(\s*:\s+([\d.]+(,\d\d)?))"));
        return re.match(registro).captured(1);
    };
    EXPECT_EQ(figura("Total Desligados"), u("1")) << registro.toStdString();
    EXPECT_EQ(figura("Segurados"), u("923,42")) << registro.toStdString();
    EXPECT_EQ(figura("Total a Recolher"), u("3.877,17")) << registro.toStdString();

    // a tax listing of June 2025 with every person the dialog offers ticked (all three): its text,
    // and the sum of the tax of its totals
    const auto imposto = [&](TfrmRelatorioImposto* f) {
        f->dtRef->setDate(QDate(2025, 6, 1));
        f->dtRefim->setDate(QDate(2025, 6, 1));
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(u("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        EXPECT_EQ(todos(f->ComboEditSelecaoFuncionario), (QStringList{u("00001"), u("00002"), u("00003")}));
        const QString texto = imprime(f);
        f->close();
        vcl::Currency soma;
        const QRegularExpression total(u(R"(TOTAL :\s+[\d.]+,\d\d\s+([\d.]+,\d\d))"));
        for (auto it = total.globalMatch(texto); it.hasNext();)
            soma += vcl::Currency::parse(it.next().captured(1)).value_or(vcl::Currency());
        return std::pair{texto, soma.toBrazilian(2, true)};
    };
    // the INSS listing of the monthly payroll names the terminations it takes and sums the same INSS
    auto* inss = abre<TfrmRelatorioINSS>(u("TfrmRelatorioINSS"));
    ASSERT_NE(inss, nullptr);
    const auto [listagem, listado] = imposto(inss);
    EXPECT_TRUE(listagem.contains(u("Folha: MENSAL + RESCISÃO"))) << listagem.toStdString();
    EXPECT_EQ(listado, u("923,42")) << listagem.toStdString();

    // the IRRF listing of the monthly payroll lists each tax from the payment that withheld it,
    // naming the vacation and the termination it adds: only CARLA's is due, 4.000,00 less the
    // simplified discount of 607,20 (MP 1.294/2025, Lei 15.191/2025) = 3.392,80 at 15 % less 394,16 = 114,76
    auto* irrf = abre<TfrmRelatorioIRRF>(u("TfrmRelatorioIRRF"));
    ASSERT_NE(irrf, nullptr);
    const auto [impostos, retido] = imposto(irrf);
    EXPECT_TRUE(impostos.contains(u("Folha: MENSAL + FÉRIAS + RESCISÃO"))) << impostos.toStdString();
    EXPECT_EQ(retido, u("114,76")) << impostos.toStdString();

    // the GPS of 06/2025, undivided and per cost centre
    const auto guias = [&](const char* separar) {
        auto* f = abre<TfrmGuiaGPSFolha>(u("TfrmGuiaGPSFolha"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return std::pair<QStringList, QStringList>{};
        digita(f->ComboEditSelecaoEmpresaFila, u("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(QDate(2025, 6, 15));
        escolhe(f->cbSeparaCCusto, u(separar));
        escolhe(f->ComboBoxVencGuia, u("1 -  SIM"));
        imprime(f);
        f->close();
        const PaginasPdf pdf(pasta.filePath(u("papel.pdf")));
        return std::pair{valoresDoCampo(pdf, "VALOR DO INSS"), valoresDoCampo(pdf, "ENTIDADES")};
    };
    EXPECT_EQ(guias("1 -  Não separar"),
              (std::pair{QStringList{u("3.260,92"), u("3.260,92")}, QStringList{u("616,25"), u("616,25")}}));
    EXPECT_EQ(guias("2 -  Por centro de custo"),
              (std::pair{QStringList{u("2.007,51"), u("2.007,51"), u("1.253,41"), u("1.253,41")},
                         QStringList{u("384,25"), u("384,25"), u("232,00"), u("232,00")}}));

    // SEFIP: the dismissed worker is offered with the others, and each record 30 declares the FGTS
    // base the month gives the person: ANA's 3.500,00 with her vacation's part (Lei 8.036/90 art.
    // 15), BRUNO's 1.666,67, with record 32 I1 on 20/06/2025
    auto* sefip = abre<TfrmIntegracaoSEFIP>(u("TfrmIntegracaoSEFIP"));
    ASSERT_NE(sefip, nullptr);
    digita(sefip->ComboEditSelecaoEmpresaFila, u("0001"));
    tecla(sefip, Qt::Key_Tab);
    digita(sefip->medtMesAno, u("jun/2025"));
    tecla(sefip, Qt::Key_Tab);
    EXPECT_EQ(todos(sefip->ComboEditSelecaoFuncionario), (QStringList{u("00001"), u("00002"), u("00003")}));
    sefip->close();
    for (const auto& [pessoa, pis] : {std::pair{ana, "12034567899"}, std::pair{bruno, "12012345672"}, std::pair{carla, "17098765439"}})
        executa("UPDATE GE_PESSOAS SET PIS = :P WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"P", u(pis)}, {"F", pessoa}});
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
}

}  // namespace
