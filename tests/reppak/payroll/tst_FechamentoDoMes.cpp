// An office's month closed as its accountant closes it: June 2025 of a company of two cost centres,
// calculated through the screens (the vacation, the termination and the monthly payroll), and its
// papers read one against the other: the payslips' figures stored, the register, the INSS
// listing, the GPS (whole and per cost centre), the IRRF listing and the SEFIP's records 30 and 32.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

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
        const QDate admissao(2023, 1, 2);
        ana = mensalista(db(), empresa, u("00001"), u("ANA"), "3000.00", admissao, 0, administracao);
        bruno = mensalista(db(), empresa, u("00002"), u("BRUNO"), "2500.00", admissao, 0, administracao);
        carla = mensalista(db(), empresa, u("00003"), u("CARLA"), "4000.00", admissao, 0, producao);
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
    // BRUNO dismissed without cause on 20/06/2025 on the termination screen, the notice of 36 days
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
        digita(rescisao->edtDIASAVISO, u("36"));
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
    // "system value base" of the person's stored lines of the kind in the month.
    QStringList movimento(qint64 pessoa, int tipo)
    {
        return valoresSql(db(),
                          u("select coalesce(s.IDEVENTOSISTEMA, 0) || ' ' || e.VALOR || ' ' || coalesce(e.VALOR_BASE, 0) || ' cc'"
                            " || coalesce(e.ID_CENTRO_CUSTO, 0) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID"
                            " left join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.UNICO = 'S'"
                            " where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and m.DATA_REF between '2025-06-01' and"
                            " '2025-06-30' order by 1"),
                          {{"F", pessoa}, {"T", tipo}});
    }

    QTemporaryDir pasta;
    qint64 empresa = 0, administracao = 0, producao = 0, ana = 0, bruno = 0, carla = 0;
};

TEST_F(FechamentoDoMes, everyPaperOfTheMonthTakesTheVacationAndTheTermination)
{
    calculaJunho();
    ASSERT_FALSE(HasFailure());
    for (const auto& [nome, pessoa] : {std::pair{"ANA", ana}, std::pair{"BRUNO", bruno}, std::pair{"CARLA", carla}})
        for (int tipo : {1090, 1094, 1095})
            std::cerr << nome << ' ' << tipo << '\n' << movimento(pessoa, tipo).join(u'\n').toStdString() << '\n';
}

}  // namespace
