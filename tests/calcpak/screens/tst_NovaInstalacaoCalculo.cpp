// A new installation's first payroll as a new office does it: on the database a first start
// creates, the company, its cost centre, a job title and an employee of 3000.00 with one dependant
// are registered through their forms with the keyboard, and June 2024 is calculated by "&Calcular"
// with no event or table typed in; then the same employee's vacation, 13th salary and termination
// through their own screens, each finding every event it asks for.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "UnitTreeComboEmpresas.h"
#include "calculo/UnitCritica.h"
#include "companies/UnitCargosCad.h"
#include "companies/UnitCentroCustoCad.h"
#include "companies/UnitEmpresasCad.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSADEDepEmpresaCadDlgAux.h"
#include "employees/UnitFuncionarioSADEDependentesCadDlgAux.h"
#include "employees/UnitFuncionarioSADESalarioCadDlgAux.h"
#include "employees/UnitFuncionarioSADEReajusteSalarial.h"
#include "impressao/UnitImpressao.h"
#include "controls/CurrencyEdit.h"
#include "forms/UnitGradeDetalhe.h"
#include "lookups/UnitDlgConsulta.h"
#include "payconfig/UnitRescisaoConfigCad.h"
#include "screens/UnitCalculoLogView.h"
#include "screens/UnitCalculoSimples.h"
#include "screens/UnitLancamentoCalculo13Salario.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "support/CalculoTela.h"
#include "support/Cadastros.h"
#include "../engine/FolhaDeTeste.h"
#include "support/FormNaTela.h"

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class PrimeiraFolha : public testsupport::CalculoTelaTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }

    // Typed into the control and left with Tab, as the clerk goes from field to field.
    static void preenche(QWidget* form, QLineEdit* campo, const char* texto)
    {
        digita(campo, u(texto));
        tecla(form, Qt::Key_Tab);
    }
    static void aperta(QAbstractButton* b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // Insert on a detail grid opens its line's dialog, which drive fills and confirms.
    template <class Dialogo>
    static void novaLinha(TGradeDetalhe* grade, const std::function<void(Dialogo*)>& drive)
    {
        grade->grade->setFocus();
        comModal([&] { QTest::keyClick(grade->grade, Qt::Key_Insert); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<Dialogo*>(w);
                     ASSERT_NE(d, nullptr);
                     drive(d);
                     EXPECT_FALSE(d->isVisible()) << "the line's dialog stayed open";
                     if (d->isVisible())
                         d->reject();
                 });
    }
    // The messages shown since the last look, "|" between them, forgotten.
    std::string vistas()
    {
        const std::string t = mensagens().textos().join(u'|').toStdString();
        mensagens().limpar();
        return t;
    }
    // The errors of a run's critique, then its alerts, "|" between the messages of each.
    static std::pair<std::string, std::string> mensagensDe(TCritica* critica)
    {
        const auto linhas = [](vcl::RecordSet& rs) {
            QStringList l;
            for (int i = 0; i < rs.recordCount(); ++i) {
                rs.moveTo(i);
                l << rs.fieldByName(u("OCORRENCIA")).asString();
            }
            return l.join(u'|').toStdString();
        };
        return {linhas(critica->Erros()), linhas(critica->Alertas())};
    }
    // No error, and no alert of an event the calculation asks for that no event answers.
    static void semFaltarEvento(const std::pair<std::string, std::string>& critica)
    {
        EXPECT_EQ(critica.first, "");
        EXPECT_EQ(critica.second.find("associado"), std::string::npos) << critica.second;
    }

    // The company, under the accrual regime unless the cash one (button 1) is asked.
    void cadastraEmpresa(int regime = 0)
    {
        auto* f = abre<TfrmEmpresasCad>(u("TfrmEmpresasCad"));
        ASSERT_NE(f, nullptr);
        preenche(f, f->dbedtCodigo, "1");
        preenche(f, f->dbedtNomeRed, "PADARIA PRIMEIRA");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgDados);
        preenche(f, f->dbedtEndereco, "DAS FLORES");
        preenche(f, f->dbedtBairro, "CENTRO");
        preenche(f, f->cbedtCidade, "3550308");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);
        preenche(f, f->medtDocumento, "11222333000181");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGoverno);
        escolhe(f->dbcboMesDissidio, u("05 - MAIO"));
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
        aperta(f->dbrgSalMensal->button(0));   // DIAS
        aperta(f->dbrgTipoRegime->button(regime));  // COMPETÊNCIA, CAIXA
        aperta(f->dbrgArredTipo->button(1));   // CENTAVOS
        escolhe(f->dbcboArredAdto, u("0 - NÃO ARREDONDAR"));
        teclaOk(f);
        ASSERT_EQ(vistas(), "");
        // the company chosen in the host's company box, as the clerk does next
        empresa = valor(u("select ID from GE_EMPRESAS where CODIGO = '0001'")).toLongLong();
        ASSERT_GT(empresa, 0);
        SetEmpresaAtual(empresa, u("0001"), u("PADARIA PRIMEIRA"));
    }
    // A record of the form registered under the name: its fields typed, OK by its mnemonic, nothing said.
    template <class Cadastro>
    void cadastra(const char* nome, const std::function<std::vector<std::pair<QLineEdit*, const char*>>(Cadastro*)>& campos)
    {
        auto* f = abre<Cadastro>(u(nome));
        ASSERT_NE(f, nullptr);
        for (const auto& [campo, texto] : campos(f))
            preenche(f, campo, texto);
        teclaOk(f);
        EXPECT_EQ(vistas(), "");
    }
    void cadastraCentroDeCusto(const char* codigo = "1", const char* nome = "ADMINISTRAÇÃO")
    {
        cadastra<TfrmCentroCustoCad>("TfrmCentroCustoCad", [&](auto* f) {
            return std::vector<std::pair<QLineEdit*, const char*>>{{f->dbedtCodigo, codigo}, {f->dbedtNome, nome}};
        });
    }
    void cadastraCargo()
    {
        cadastra<TfrmCargosCad>("TfrmCargosCad", [](auto* f) {
            return std::vector<std::pair<QLineEdit*, const char*>>{
                {f->dbedtCodigo, "1"}, {f->dbedtNome, "BALCONISTA"}, {f->cbEdtCBO, "521110"}};
        });
    }
    // A salary of the job title (monthly unless another type's code is given), employee's category,
    // typed on a new line of the salary page.
    static void linhaDeSalario(TfrmFuncionarioCad* f, const char* data, const char* motivo, const char* salario,
                               const char* tipo = "1")
    {
        novaLinha<TfrmFuncionarioSADESalarioCadDlgAux>(f->grdSalario, [&](auto* d) {
            preenche(d, d->dbdtData, data);
            preenche(d, d->cbedtTipoSalario, tipo);  // 1 MENSAL, 5 HORÁRIO
            preenche(d, d->cbedtCargo, "1");
            preenche(d, d->cbedtMotivo, motivo);
            preenche(d, d->cbedtCategoria, "01");   // EMPREGADO
            preenche(d, d->dbedtValor, salario);
            teclaOk(d);
        });
    }
    void cadastraFuncionario(const char* salario = "3000,00", const char* admissao = "02012023", const char* tipo = "1",
                             const char* jornada = "44")
    {
        auto* f = abre<TfrmFuncionarioCad>(u("TfrmFuncionarioCad"));
        ASSERT_NE(f, nullptr);
        preenche(f, f->dbedtCodigo, "1");
        preenche(f, f->edtNomeRed, "ANA SOUZA");
        preenche(f, f->dbedtNome, "ANA DE SOUZA");
        preenche(f, f->dbdtNascimento, "10051980");
        preenche(f, f->dbdtAdmissao, admissao);
        preenche(f, f->dbdtOpcaoFGTS, admissao);
        preenche(f, f->cbedtCentroCusto, "0000000001");
        preenche(f, f->dbedtJornada, jornada);
        preenche(f, f->dbedtSemanas, "5");
        f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgSalario);
        linhaDeSalario(f, admissao, "1", salario, tipo);  // ADMISSÃO, shipped
        f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgDependentes);
        novaLinha<TfrmFuncionarioSADEDependentesCadDlgAux>(f->grdDependentes, [&](auto* d) {
            preenche(d, d->dbedtCodigo, "1");
            preenche(d, d->dbedtNome, "PEDRO DE SOUZA");
            preenche(d, d->cbedtParentesco, "03");  // FILHO(A)
            preenche(d, d->dbdtNascimento, "10052015");
            // a dependant of the income tax from the admission on, or from the birth of one born later
            const bool nasceuDepois = QDate::fromString(QString::fromLatin1(admissao), u("ddMMyyyy")) < QDate(2015, 5, 10);
            novaLinha<TfrmFuncionarioSADEDepEmpresaCadDlgAux>(d->grdIR, [&](auto* p) {
                preenche(p, p->dbdtInicial, nasceuDepois ? "10052015" : admissao);
                preenche(p, p->cbedtParentesco, "03");
                aperta(p->rgFlag->button(0));
                teclaOk(p);
            });
            teclaOk(d);
        });
        teclaOk(f);
        EXPECT_EQ(vistas(), "");
        ana = valor(u("select ID from FP_FUNCIONARIO_SADE where CODIGO = '00001'")).toLongLong();
        ASSERT_GT(ana, 0);
    }
    // ANA's raise typed on a new line of her salary page, from that date (ddMMyyyy).
    void reajusta(const char* data, const char* salario)
    {
        auto* f = abre<TfrmFuncionarioCad>(u("TfrmFuncionarioCad"));
        ASSERT_NE(f, nullptr);
        preenche(f, f->dbedtCodigo, "1");
        f->PageControl->setCurrentIndex(TfrmFuncionarioCad::pgSalario);
        linhaDeSalario(f, data, "5", salario);  // ESPONTÂNEO, shipped
        teclaOk(f);
        EXPECT_EQ(vistas(), "");
        EXPECT_EQ(valor(u("select count(*) from FP_FUNCIONARIO_SADE_SALARIO where ID_FUNC_SADE = :F"), {{"F", ana}}).toInt(), 2);
    }
    // A termination configuration of the office's own, beside the shipped ones, with its choice of
    // official codes.
    void cadastraRescisao()
    {
        cadastra<TfrmRescisaoConfigCad>("TfrmRescisaoConfigCad", [](auto* f) {
            return std::vector<std::pair<QLineEdit*, const char*>>{
                {f->dbedtCodigo, "101"}, {f->dbedtDescricao, "SEM JUSTA CAUSA"}, {f->cbeRais, "11"},
                {f->cbeSefip, "I1"},   {f->cbeCaged, "31"},                   {f->dbedtSaque, "01"}};
        });
    }

    // June 2024 calculated by "&Calcular" for ANA, with nothing to say; the screen, still open.
    TfrmCalculoSimples* calculaJunho()
    {
        TfrmCalculoSimples* f = abreCalculo(u("0001"), QDate(2024, 6, 1), {u("00001")});
        if (!f)
            return nullptr;
        mensagens().responder(mbYes);
        calcula(f);
        EXPECT_EQ(mensagensDaCritica(), "");
        EXPECT_EQ(vistas(), "Cálculo concluído: 1 de 1 funcionário calculado.");
        return f;
    }
    // "system number value" of each stored line of the movement of the kind and month.
    QStringList movimento(int tipo, const QDate& mes)
    {
        return testsupport::valoresSql(
            db(), u("select s.IDEVENTOSISTEMA || ' ' || e.VALOR from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on "
                    "e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.UNICO = "
                    "'S' where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and m.DATA_REF = :R order by "
                    "s.IDEVENTOSISTEMA"),
            {{"F", ana}, {"T", tipo}, {"R", mes}});
    }
    static void contem(const QStringList& movimento, std::initializer_list<const char*> linhas)
    {
        for (const char* linha : linhas)
            EXPECT_TRUE(movimento.contains(QString::fromLatin1(linha))) << linha << "\n"
                                                                        << qPrintable(movimento.join(u'\n'));
    }

    // The vacation of 01/07/2024 to 30/07/2024 of the first acquisition period (starting on
    // inicioAquisitivo), which "Novo Gozo" proposes, through the vacation screens; its critique.
    std::pair<std::string, std::string> feriasDeJulho(const QDate& inicioAquisitivo)
    {
        std::pair<std::string, std::string> critica{"-", ""};
        bool gozo = false;
        periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
            agendaModal<TfrmLancamentoFeriasEventoCon>(gozo, [&](TfrmLancamentoFeriasEventoCon* t) {
                preenche(t, t->dedtInicioGozo, "01/07/2024");
                preenche(t, t->dedtFimGozo, "30/07/2024");
                critica = mensagensDe(t->Critica);
                teclaOk(t);
            });
            comModal([&] { aperta(p->btnPagarFerias); },
                     [&](QWidget* w) {
                         auto* periodo = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                         ASSERT_NE(periodo, nullptr);
                         EXPECT_EQ(periodo->PERIODO_AQUIS_INI->date(), inicioAquisitivo);
                         teclaOk(periodo);
                     });
        });
        EXPECT_TRUE(gozo) << "the vacation screen did not open";
        return critica;
    }
    // The sum over the cost centres of the stored lines of the system event, in the movement of
    // the kind and month; and how many lines.
    QString somaDoSistema(int tipo, const QDate& mes, int sistema)
    {
        return doSistema("count(*) || ' ' || sum(e.VALOR)", tipo, mes, sistema);
    }
    // "reference value" of the stored line of the system event in the movement of the kind and month.
    QString linhaDoSistema(int tipo, const QDate& mes, int sistema)
    {
        return doSistema("e.REFERENCIA || ' ' || e.VALOR", tipo, mes, sistema);
    }
    // The expression (one of the two above) over the stored lines of the system event.
    QString doSistema(const char* expressao, int tipo, const QDate& mes, int sistema)
    {
        return valor(u("select ") + u(expressao)
                         + u(" from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join "
                             "FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.UNICO = 'S' where "
                             "m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and m.DATA_REF = :R and s.IDEVENTOSISTEMA = :S"),
                     {{"F", ana}, {"T", tipo}, {"R", mes}, {"S", sistema}})
            .toString();
    }
    // The company (of the regime asked), its cost centre and job title, and ANA at the salary from
    // the admission with 40 % of advance; December 2026's advance paid on 15/12 by "&Calcular".
    void adiantamentoDeDezembro(const char* salario, const char* admissao, int regime = 0)
    {
        ASSERT_NO_FATAL_FAILURE(cadastraEmpresa(regime));
        cadastraCentroDeCusto();
        cadastraCargo();
        cadastraFuncionario(salario, admissao);
        ASSERT_FALSE(HasFailure());
        executa(u("update FP_FUNCIONARIO_SADE set PER_ADIANTAMENTO = 40 where ID = :F"), {{"F", ana}});
        TfrmCalculoSimples* f = abreCalculo(u("0001"), QDate(2026, 12, 1), {u("00001")});
        ASSERT_NE(f, nullptr);
        aperta(f->cbAdiantamento);
        f->dtePagamento->setDate(QDate(2026, 12, 15));
        mensagens().responder(mbYes);
        calcula(f);
        f->close();
    }
    // The company, its cost centre, job title and termination configuration, and ANA hired at the
    // salary of the type (1 monthly, 5 hourly) for the hours a week.
    void contrata(const char* salario, const char* admissao, const char* tipo, const char* jornada = "44")
    {
        ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
        cadastraCentroDeCusto();
        cadastraCargo();
        cadastraRescisao();
        cadastraFuncionario(salario, admissao, tipo, jornada);
    }
    // "&Calcular" on the termination screen, its events' entry confirmed as it opens and the
    // periods nobody recorded paid; the entry's critique, errors then alerts.
    std::pair<std::string, std::string> calculaRescisao(TfrmLancamentoCalculoRescisao* rescisao)
    {
        bool entrada = false;
        std::pair<std::string, std::string> critica{"-", ""};
        agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) {
            critica = mensagensDe(e->Critica);
            teclaOk(e);
        });
        mensagens().responder(mbYes);
        teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
        EXPECT_TRUE(entrada) << "the termination's events did not open: " << vistas();
        return critica;
    }
    qint64 empresa = 0, ana = 0;
};

TEST_F(PrimeiraFolha, registeredThroughTheFormsAndCalculatedThroughTheScreens)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(valor(u("select count(*) from FP_DEPENDENTES_EMPRESA where ID_FUNCSADE = :F and TIPO = 'I' and FLAG = 'S'"),
                    {{"F", ana}})
                  .toInt(),
              1);

    // June 2024: the simplified discount (564.80) beats the legal deductions, 13.20 against 21.93
    TfrmCalculoSimples* f = calculaJunho();
    ASSERT_NE(f, nullptr);
    contem(movimento(1090, QDate(2024, 6, 1)), {"50 3000.00", "750 240.00", "900 258.82", "800 13.20"});

    // the 13th salary of 2024: its second instalment, in December, with its averages as the screen
    // starts, which say that the law's months go without a union
    aperta(f->cb13Sal);
    aperta(f->RG13SalarioParcelas->button(1));
    f->dteMesRef->setDate(QDate(2024, 12, 1));
    escolheFuncionarios(f, {u("00001")});
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "O funcionário não possui sindicato, a C.L.T. será usada nas médias.");
    EXPECT_EQ(vistas(), "Ocorreram alertas no calculo, deseja visualizar a crítica?");
    contem(movimento(1093, QDate(2024, 12, 1)), {"3350 3000.00", "3500 258.82", "3600 240.00"});

    // July 2024's vacation of the first acquisition period, which "Novo Gozo" proposes
    const auto criticaDasFerias = feriasDeJulho(QDate(2023, 1, 2));
    semFaltarEvento(criticaDasFerias);
    EXPECT_EQ(vistas(), "");
    contem(movimento(1094, QDate(2024, 7, 1)), {"2500 3000.00"});

    // dismissed without cause on 20/01/2025, the notice paid
    cadastraRescisao();
    // thirty and three for each of the two years
    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "20/01/2025", "36");
    ASSERT_NE(rescisao, nullptr);
    // the period 2024/25 nobody recorded is paid on the clerk's word
    semFaltarEvento(calculaRescisao(rescisao));
    EXPECT_EQ(vistas(), "00001 - ANA SOUZA não tem período aquisitivo de férias registrado: a rescisão pagaria as férias "
                        "dos períodos 02/01/2024 a 01/01/2025, 02/01/2025 a 20/01/2025 (proporcional).\r\rConfirma o "
                        "pagamento desses períodos ?");
    contem(movimento(1095, QDate(2025, 1, 20)), {"3650 2000.00", "3750 3600.00"});  // 20 days; 36 days of notice
}

}  // namespace

namespace {

// The Receita Federal's examples of Lei 15.270/2025 as the clerk calculates them on the shipped plan
// and tables: December 2025 paid on 02/01/2026, so that the INSS, computed, is the one the examples
// give (its competence is 2025) and the income tax is the table of May 2025 with the reduction of
// 2026 (the payment's date). The fifth example deducts nothing: an intern, who pays no INSS. The
// stored tax is what is withheld; the reduction is stored apart, on the gross income.
class ExemplosDaReceita : public testsupport::CalculoTelaTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }

    // "system number value base" of the stored lines of INSS, income tax and reduction.
    QStringList impostos(qint64 funcionario)
    {
        return testsupport::valoresSql(
            db(), QStringLiteral("select s.IDEVENTOSISTEMA || ' ' || e.VALOR || ' ' || e.VALOR_BASE from FP_MOVIMENTO m join "
                                 "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on "
                                 "s.IDEVENTO = e.ID_EVENTO and s.UNICO = 'S' where m.ID_FUNC_SADE = :F and "
                                 "m.ID_TP_PAGAMENTO = 1090 and m.DATA_REF = '2025-12-01' and m.DATAPAGAMENTO = '2026-01-02' "
                                 "and s.IDEVENTOSISTEMA in (800, 820, 900) order by s.IDEVENTOSISTEMA"),
            {{"F", funcionario}});
    }

    qint64 empresa = 0, centro = 0;
};

TEST_F(ExemplosDaReceita, theFiveExamplesPaidOn2January2026)
{
    empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
    // a company of the cash regime pays the month's payroll in the next month
    executa(QStringLiteral("update GE_EMPRESAS_FOLHA set TIPO_REGIME = '2' where ID_EMPRESA = :E"), {{"E", empresa}});
    centro = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    struct Exemplo {
        const char* codigo;
        char tipoSade;
        const char* salario;
        QStringList linhas;
    };
    const std::vector<Exemplo> exemplos = {
        // exempt by the table: the tax line stored at 0, no reduction
        {"00001", '0', "3036.00", {"800 0.00 2428.80", "900 257.73 3036.00"}},
        // 114.76 by the simplified discount, all of it reduced
        {"00002", '0', "4000.00", {"800 0.00 3392.80", "820 114.76 4000.00", "900 373.41 4000.00"}},
        // 312.89, all of it reduced
        {"00003", '0', "5000.00", {"800 0.00 4392.80", "820 312.89 5000.00", "900 509.60 5000.00"}},
        // by the legal deductions, 562.63, less 978.62 - 0.133145 x 6,000.00
        {"00004", '0', "6000.00", {"800 382.88 5350.40", "820 179.75 6000.00", "900 649.60 6000.00"}},
        // 1,016.27 on 7,000.00: the income is above 7,350.00
        {"00005", '4', "7607.20", {"800 1016.27 7000.00"}},
    };
    QStringList codigos;
    for (const Exemplo& e : exemplos) {
        testefolha::pessoaDesde2020(db(), empresa, centro, e.codigo, e.tipoSade, e.salario);
        codigos << QLatin1String(e.codigo);
    }
    TfrmCalculoSimples* f = abreCalculo(QStringLiteral("0001"), QDate(2025, 12, 1), codigos);
    ASSERT_NE(f, nullptr);
    digita(f->dtePagamento, QStringLiteral("02/01/2026"));
    tecla(f, Qt::Key_Tab);
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "");
    testsupport::GuardaImagem(f, QStringLiteral("calculo-reducao-2026.png"));
    for (const Exemplo& e : exemplos) {
        const qint64 id = valor(QStringLiteral("select ID from FP_FUNCIONARIO_SADE where CODIGO = :C"), {{"C", QLatin1String(e.codigo)}})
                              .toLongLong();
        EXPECT_EQ(impostos(id), e.linhas) << e.salario;
    }
}

// An office that unlinked the INSS (system event 900) calculates June 2024 by "&Calcular": the
// employee's payroll stops with the error naming the missing link and nothing of hers is stored;
// the intern beside her, who pays no INSS, is calculated and stored as before.
TEST_F(ExemplosDaReceita, aPayrollWithoutItsInssLinkStopsNamingItAndTheInternIsPaid)
{
    empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
    centro = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    const qint64 empregada = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "3000.00");
    const qint64 estagiario = testefolha::pessoaDesde2020(db(), empresa, centro, "00002", '4', "1500.00");
    executa(QStringLiteral("delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 900"));
    TfrmCalculoSimples* f = abreCalculo(QStringLiteral("0001"), QDate(2024, 6, 1), {QStringLiteral("00001"), QStringLiteral("00002")});
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    if (TfrmCalculoLogView* log = critica())
        testsupport::GuardaImagem(log, QStringLiteral("calculo-sem-inss.png"));
    const std::string erros = mensagensDaCritica();
    EXPECT_NE(erros.find("Evento de sistema: "), std::string::npos) << erros;
    EXPECT_NE(erros.find("INSS não associado!"), std::string::npos) << erros;
    const auto guardados = [this](qint64 pessoa) {
        return valor(QStringLiteral("select count(*) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = "
                                    "m.ID where m.ID_FUNC_SADE = :F and m.DATA_REF = '2024-06-01'"),
                     {{"F", pessoa}})
            .toInt();
    };
    EXPECT_EQ(guardados(empregada), 0);
    EXPECT_GT(guardados(estagiario), 0);
}

// The termination of 9,000.00 over two cost centres through its screen, the days of each typed on
// the event grid: every tax of the 13th is worked out once on the whole and shared. Admitted on
// 02/01/2023, dismissed on 20/04/2024 with 33 days of notice (to 23/05/2024): the 13th 4/12,
// 3,000.00, and the notice's May, 750.00, both 13th salary (Lei 8.212/91 art. 28 par. 7): INSS
// 3,750.00 x 12 % - 101.18 = 348.82; income tax less PEDRO's 189.59: 3,211.59 x 15 % - 381.44 =
// 100.30; FGTS 8 % of 3,750.00, 300.00.
TEST_F(PrimeiraFolha, aTerminationOverTwoCostCentresTaxesItsThirteenthOnce)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCentroDeCusto("2", "VENDAS");
    cadastraCargo();
    cadastraFuncionario("9000,00");
    cadastraRescisao();
    ASSERT_FALSE(HasFailure());

    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "20/04/2024", "33");
    ASSERT_NE(rescisao, nullptr);
    bool entrada = false;
    std::pair<std::string, std::string> critica{"-", ""};
    agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) {
        lancaCentro(e, "1", "10");
        lancaCentro(e, "2", "10");
        critica = mensagensDe(e->Critica);
        teclaOk(e);
    });
    // the period 2023/24 nobody recorded is paid on the clerk's word
    mensagens().responder(mbYes);
    teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
    EXPECT_TRUE(entrada) << "the termination's events did not open: " << vistas();
    EXPECT_EQ(critica.first, "");
    EXPECT_EQ(vistas(), "00001 - ANA SOUZA não tem período aquisitivo de férias registrado: a rescisão pagaria as férias "
                        "dos períodos 02/01/2023 a 01/01/2024, 02/01/2024 a 20/04/2024 (proporcional).\r\rConfirma o "
                        "pagamento desses períodos ?");
    const QDate mes(2024, 4, 20);
    EXPECT_EQ(somaDoSistema(1095, mes, 3950), u("2 3000.00"));
    EXPECT_EQ(somaDoSistema(1095, mes, 4000), u("2 750.00"));
    EXPECT_EQ(somaDoSistema(1095, mes, 3500), u("2 348.82"));
    EXPECT_EQ(somaDoSistema(1095, mes, 3550), u("2 100.30"));
    EXPECT_EQ(somaDoSistema(1095, mes, 3600), u("2 300.00"));
}

}  // namespace

namespace {

// ANA, admitted on 02/01/2023, never took a vacation nor had a period recorded, and is dismissed
// on 20/03/2025: the period of 2023 ran out of its concession on 01/01/2025 and would be paid
// doubled (CLT art. 137). "&Calcular" names her and the three periods it would pay; No calculates
// and stores nothing, Yes pays them: two complete periods, 2 x 3.000,00, and 3/12 of the third
// (02/01 to 20/03/2025 with the 36 days of notice to 25/04/2025, CLT art. 487 par. 1: three months
// of 15 days or more, art. 146 sole paragraph) plus the notice's twelfth.
TEST_F(PrimeiraFolha, aTerminationOfAPersonWithNoVacationPeriodRecordedAsksForThePeriods)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario();
    cadastraRescisao();
    ASSERT_FALSE(HasFailure());

    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "20/03/2025", "36");
    ASSERT_NE(rescisao, nullptr);
    // one driver for the entry, which must open only once the clerk said Yes
    int fase = 1;
    bool entrada = false, cedo = false;
    std::pair<std::string, std::string> critica{"-", ""};
    agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) {
        cedo = fase == 1;
        critica = mensagensDe(e->Critica);
        if (cedo)
            e->reject();
        else
            teclaOk(e);
    });
    mensagens().responder(mbNo);
    teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
    const std::string pergunta =
        "00001 - ANA SOUZA não tem período aquisitivo de férias registrado: a rescisão pagaria as férias dos períodos "
        "02/01/2023 a 01/01/2024, 02/01/2024 a 01/01/2025, 02/01/2025 a 20/03/2025 (proporcional).\r\rConfirma o "
        "pagamento desses períodos ?";
    // No: where the periods are registered
    EXPECT_EQ(vistas(), pergunta + "|Os períodos aquisitivos de ANA SOUZA se registram em \"Cadastro de Férias\" (Cadastros › "
                                   "Funcionários); registrados, calcule a rescisão de novo.");
    EXPECT_FALSE(cedo) << "the entry opened before the clerk confirmed";
    EXPECT_EQ(somaDoSistema(1095, QDate(2025, 3, 20), 3800), u(""));
    testsupport::GuardaImagem(rescisao, QStringLiteral("folha-rescisao-sem-periodo.png"));

    fase = 2;
    if (cedo)
        agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) { teclaOk(e); });
    mensagens().responder(mbYes);
    teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
    EXPECT_TRUE(entrada) << "the termination's events did not open: " << vistas();
    EXPECT_EQ(critica.first, "");
    const QDate mes(2025, 3, 20);
    EXPECT_EQ(somaDoSistema(1095, mes, 3800), u("1 6000.00"));
}

// The termination screen on the shipped agreement of CLT art. 484-A (006), dismissed on 31/03/2024
// with 33 days of notice: the entry says the notice is paid and projected by half, 16,5 days (art.
// 484-A I a), 3.000,00 / 30 x 16,5 = 1.650,00; the whole month of 31 days worked is the month's
// 3.000,00 (CLT arts. 64 sole paragraph and 459), not 3.100,00.
TEST_F(PrimeiraFolha, theAgreementsTerminationPaysHalfTheNoticeAndTheWholeMonth)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario();
    ASSERT_FALSE(HasFailure());

    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "31/03/2024", "33", "6");
    ASSERT_NE(rescisao, nullptr);
    EXPECT_EQ(rescisao->lblAvisoMetade->text(),
              u("Acordo do art. 484-A da CLT: aviso indenizado pela metade, 16,5 de 33 dias pagos e projetados."));
    testsupport::GuardaImagem(rescisao, QStringLiteral("folha-rescisao-484a.png"));
    // the period 2023/24 nobody recorded
    const auto critica = calculaRescisao(rescisao);
    EXPECT_EQ(critica.first, "");
    EXPECT_NE(critica.second.find("aviso indenizado pela metade, 16,5 de 33 dias"), std::string::npos) << critica.second;
    const QDate mes(2024, 3, 31);
    EXPECT_EQ(somaDoSistema(1095, mes, 3650), u("1 3000.00"));
    EXPECT_EQ(somaDoSistema(1095, mes, 3750), u("1 1650.00"));
}

// 16,5 days of notice typed on the agreement of CLT art. 484-A (006), fewer than the legal 30 (Lei
// 12.506/2011 art. 1), as such agreements were typed before the shipped 006 halved the notice: the
// screen asks naming the days it will pay, 8,25. "Não" leaves the entry to mend and calculates
// nothing; "Sim" pays 3.000,00 / 30 x 8,25 = 825,00 and the log says the days as typed.
TEST_F(PrimeiraFolha, anAgreementsNoticeUnderThirtyDaysIsConfirmedNamingTheDaysItPays)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario();
    ASSERT_FALSE(HasFailure());

    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "31/03/2024", "16,5", "6");
    ASSERT_NE(rescisao, nullptr);
    EXPECT_EQ(rescisao->lblAvisoMetade->text(),
              u("Acordo do art. 484-A da CLT: aviso indenizado pela metade, 8,25 de 16,5 dias pagos e projetados."));
    const QDate mes(2024, 3, 31);
    vistas();
    mensagens().responder(mbNo);
    teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
    EXPECT_EQ(vistas(), "Acordo do art. 484-A da CLT: o aviso de 16,5 dias, menor que os 30 dias da lei, será pago pela "
                        "metade, 8,25 dias. Confirma?");
    EXPECT_EQ(rescisao->focusWidget(), rescisao->edtDIASAVISO);
    EXPECT_TRUE(somaDoSistema(1095, mes, 3750).isEmpty());

    mensagens().responder(mbYes);
    // the period 2023/24 nobody recorded
    const auto critica = calculaRescisao(rescisao);
    EXPECT_NE(critica.second.find("aviso indenizado pela metade, 8,25 de 16,5 dias"), std::string::npos) << critica.second;
    EXPECT_EQ(somaDoSistema(1095, mes, 3750), u("1 825.00"));
}

// Where the plan links averages of the 13th, as the shipped one does, "Calcular Média" starts at
// "Sim" on the calculation screen and on the 13th's launch screen: habitual variable pay enters the
// 13th (Decreto 57.155/65 art. 2).
TEST_F(PrimeiraFolha, theThirteenthsAveragesStartOnWhereThePlanLinksThem)
{
    auto* calculo = abre<TfrmCalculoSimples>(u("TfrmCalculoSimples"));
    ASSERT_NE(calculo, nullptr);
    aperta(calculo->cb13Sal);
    EXPECT_EQ(calculo->RGCalcularMedia->itemIndex(), 0);
    EXPECT_TRUE(calculo->RGDiscriminarMedia->isEnabled());
    testsupport::GuardaImagem(calculo, QStringLiteral("folha-calculo-medias.png"));
    calculo->close();
    auto* decimo = abre<TfrmLancamentoCalculo13Salario>(u("TfrmLancamentoCalculo13Salario"));
    ASSERT_NE(decimo, nullptr);
    EXPECT_EQ(decimo->RGCalcularMedia->itemIndex(), 0);
    EXPECT_TRUE(decimo->RGDiscriminarMedia->isEnabled());
    EXPECT_EQ(decimo->RGDiscriminarMedia->itemIndex(), 0);
}

// Admitted on 01/01/2024, a vacation from 01/07/2024 is taken before its acquisition period ends
// (CLT arts. 130 and 134): the vacation screen says the twelfths acquired, 6/12, as an alert the
// clerk may accept, and stores it.
TEST_F(PrimeiraFolha, aVacationBeforeItsPeriodEndsSaysTheTwelfthsAcquired)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario("3000,00", "01012024");
    ASSERT_FALSE(HasFailure());
    const auto critica = feriasDeJulho(QDate(2024, 1, 1));
    EXPECT_EQ(critica.first, "");
    EXPECT_NE(critica.second.find("Férias antes do fim do período aquisitivo: 6/12 avos adquiridos até o início do gozo."),
              std::string::npos)
        << critica.second;
    EXPECT_EQ(vistas(), "");
    contem(movimento(1094, QDate(2024, 7, 1)), {"2500 3000.00"});
}

// Overtime launched alone, calculated by "&Calcular", brings the plan's rest pay on it (Lei 605/49
// art. 7, Súmula 172 TST). ANA at 7,500.00 with two dependants of the income tax, 10 hours at 50 %
// in June 2024 (25 working days, 5 Sundays): overtime 7,500.00 / 220 x 1.5 x 10 = 511.36; rest
// 511.36 / 25 x 5 = 102.27; INSS over the ceiling 908.86; FGTS 8 % of 8,113.63 = 649.09; income
// tax (8,113.63 - 908.86 - 2 x 189.59) x 27.5 % - 896.00 = 981.04 (Lei 14.848/2024); net 6,223.73.
TEST_F(PrimeiraFolha, overtimeLaunchedAloneBringsItsRestPay)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario();
    ASSERT_FALSE(HasFailure());
    executa(u("update FP_FUNCIONARIO_SADE_SALARIO set VALOR = 7500 where ID_FUNC_SADE = :F"), {{"F", ana}});
    const qint64 pessoa = valor(u("select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F"), {{"F", ana}}).toLongLong();
    executa(u("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9002, 'FILHA', 'FILHA DE ANA')"));
    executa(u("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values (9002, '902', :P, 9002)"),
            {{"P", pessoa}});
    executa(u("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) values "
              "(9002, 9002, :F, '2023-01-02', 'S', 'I')"),
            {{"F", ana}});
    const qint64 horas = valor(u("select ID from FP_EVENTOS where CODIGO = '0010'")).toLongLong();
    testsupport::insereLancamento(db(), ana, 1090, "1", "N", QDate(2024, 6, 1),
                                  {{QVariant(), horas, QVariant::fromValue(vcl::Currency::fromInt(10)), QVariant()}});

    TfrmCalculoSimples* f = calculaJunho();
    ASSERT_NE(f, nullptr);
    const QStringList linhas = testsupport::valoresSql(
        db(), u("select ev.CODIGO || ' ' || e.VALOR from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = "
                "m.ID join FP_EVENTOS ev on ev.ID = e.ID_EVENTO where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 "
                "and m.DATA_REF = '2024-06-01' order by ev.CODIGO"),
        {{"F", ana}});
    // the net pay of 6,223.73 rounded up to the unit, as the company asks
    contem(linhas, {"0010 511.36", "0012 102.27", "0200 908.86", "0210 981.04", "0402 649.09", "0080 0.27",
                    "0412 6224.00"});
}

// January 2027, which no holiday row of the new database covers, calculated by "&Calcular": 1
// January is a national holiday (Lei 662/49 in the wording of Lei 10.607/2002), so the month has 25
// working days and 6 of rest (5 Sundays). ANA at 5.000,00 with 10 hours at 50 %: overtime
// 5.000,00 / 220 x 1,5 x 10 = 340,91; its rest-day reflex 340,91 / 25 x 6 = 81,82 (Lei 605/49 art.
// 7), not the 340,91 / 26 x 5 = 65,56 of a calendar without the holiday. The month is of a year
// the new database has no INSS or minimum-wage table of: it is calculated on those of 2026, right
// until the year's acts are out, and the clerk is told, not just "Cálculo concluído".
TEST_F(PrimeiraFolha, theFirstOfJanuaryOfAYearNobodyTypedInIsAHoliday)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario("5000,00");
    ASSERT_FALSE(HasFailure());
    const qint64 horas = valor(u("select ID from FP_EVENTOS where CODIGO = '0010'")).toLongLong();
    testsupport::insereLancamento(db(), ana, 1090, "1", "N", QDate(2027, 1, 1),
                                  {{QVariant(), horas, QVariant::fromValue(vcl::Currency::fromInt(10)), QVariant()}});
    EXPECT_EQ(valor(u("select count(*) from FP_FERIADOS where DATA = '2027-01-01'")).toInt(), 0);

    TfrmCalculoSimples* f = abreCalculo(u("0001"), QDate(2027, 1, 1), {u("00001")});
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(),
              "Calculado com a tabela de INSS de 01/01/2026, a última cadastrada: a de 2027 ainda não está no banco de "
              "dados. Quando o Atualizador trouxer a tabela nova, calcule o mês novamente.|Calculado com a tabela de "
              "salário mínimo de 01/01/2026, a última cadastrada: a de 2027 ainda não está no banco de dados. Quando o "
              "Atualizador trouxer a tabela nova, calcule o mês novamente.");
    EXPECT_EQ(vistas(), "Ocorreram alertas no calculo, deseja visualizar a crítica?");
    const QStringList linhas = testsupport::valoresSql(
        db(), u("select ev.CODIGO || ' ' || e.VALOR from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = "
                "m.ID join FP_EVENTOS ev on ev.ID = e.ID_EVENTO where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 "
                "and m.DATA_REF = '2027-01-01' order by ev.CODIGO"),
        {{"F", ana}});
    contem(linhas, {"0010 340.91", "0012 81.82"});
}

// A stored payment is a fact of the month that paid it: a vacation stored after the month's
// advance leaves the advance, which the month's payroll takes back (CLT art. 462); one over the
// stored month is refused naming it and stores nothing. ANA at 2.200,00 from 02/01/2025 with 40 %
// of advance: December 2026's advance by "&Calcular", 880,00.
TEST_F(PrimeiraFolha, aVacationAfterTheMonthsAdvanceLeavesItForTheMonthToTakeBack)
{
    ASSERT_NO_FATAL_FAILURE(adiantamentoDeDezembro("2200,00", "02012025"));
    const QDate dezembro(2026, 12, 1);
    ASSERT_EQ(somaDoSistema(1089, dezembro, 600), u("1 880.00")) << vistas();
    vistas();

    EXPECT_EQ(ferias("10/12/2026", "29/12/2026"), "");
    EXPECT_EQ(vistas(), "");
    EXPECT_EQ(somaDoSistema(1094, QDate(2026, 12, 10), 2500), u("1 1466.67"));
    EXPECT_EQ(somaDoSistema(1089, dezembro, 600), u("1 880.00"));
    calculaNaTela(u("0001"), dezembro, {u("00001")});
    EXPECT_EQ(somaDoSistema(1090, dezembro, 650), u("1 880.00"));
}

TEST_F(PrimeiraFolha, aVacationOverTheStoredMonthIsRefusedNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario("2200,00", "02012025");
    ASSERT_FALSE(HasFailure());
    const QDate dezembro(2026, 12, 1);
    calculaNaTela(u("0001"), dezembro, {u("00001")});
    ASSERT_EQ(somaDoSistema(1090, dezembro, 50), u("1 2200.00"));
    EXPECT_EQ(ferias("10/12/2026", "29/12/2026"),
              "Férias (Ref:12/2026 Seq:1)\rO cálculo Mensal de 12/2026 de ANA SOUZA já está gravado e paga dias das férias de 10/12/2026 a "
              "29/12/2026: exclua-o antes de gravar estas férias e calcule-o de novo depois delas.");
    vistas();
    EXPECT_EQ(somaDoSistema(1090, dezembro, 50), u("1 2200.00"));
    EXPECT_EQ(valor(u("select count(*) from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094")).toInt(), 0);

    // the payroll excluded, the same vacation stores: 20 days of 2.200,00
    executa(u("delete from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1090"));
    EXPECT_EQ(ferias("10/12/2026", "29/12/2026"), "");
    vistas();
    EXPECT_EQ(valor(u("select count(*) from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1094")).toInt(), 1);
}

// April 2026 complemented by "&Calcular" after a raise of 6 % from 01/03 typed (3.000,00 to
// 3.180,00, paid 29/05): the complement pays April's 180,00 of difference; a vacation of the period
// whose averages walk April is then calculated and stored through the vacation screens like any
// other (the complement read back pays over its month).
TEST_F(PrimeiraFolha, aVacationAfterAMonthsComplementIsStored)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario("3000,00", "02052025");
    ASSERT_FALSE(HasFailure());
    const QDate abril(2026, 4, 1);
    calculaNaTela(u("0001"), abril, {u("00001")});
    // the lines of April's payroll, or of its complement
    const auto deAbril = [&](const char* complemento) {
        return testsupport::valoresSql(
            db(), u("select s.IDEVENTOSISTEMA || ' ' || e.VALOR || ' ' || m.DATAPAGAMENTO from FP_MOVIMENTO m join "
                    "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = "
                    "e.ID_EVENTO and s.UNICO = 'S' where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 and "
                    "m.DATA_REF = :R and m.COMPLEMENTO = :C order by s.IDEVENTOSISTEMA"),
            {{"F", ana}, {"R", abril}, {"C", u(complemento)}});
    };
    const QStringList abrilPago = deAbril("N");
    contem(abrilPago, {"50 3000.00 2026-04-30"});
    reajusta("01032026", "3180,00");
    ASSERT_FALSE(HasFailure());

    TfrmCalculoSimples* f = abreCalculo(u("0001"), abril, {u("00001")});
    ASSERT_NE(f, nullptr);
    aperta(f->cbComplemento);
    digita(f->dtePagamento, u("29/05/2026"));
    tecla(f, Qt::Key_Tab);
    mensagens().responder(mbYes);
    calcula(f);
    // a complement of the month paid in the next one, on a company of the competence regime: said,
    // and calculated all the same
    EXPECT_EQ(mensagensDaCritica(), "Conflito entre a data de pagamento e o regime de competência da empresa do funcionário!");
    EXPECT_EQ(vistas(), "Ocorreram alertas no calculo, deseja visualizar a crítica?");
    testsupport::GuardaImagem(f, u("calculo-complemento.png"));
    f->close();
    // April's difference of 6 %, on the contract salary now in force
    contem(deAbril("S"), {"50 180.00 2026-05-29", "1950 3180.00 2026-05-29"});
    // April as paid, untouched beside its complement
    EXPECT_EQ(deAbril("N"), abrilPago);

    EXPECT_EQ(ferias("01/12/2026", "20/12/2026"), "");
    EXPECT_EQ(vistas(), "");
    // 20 days of the salary in force at the enjoyment, 3.180,00 / 30 x 20; its third beside it
    EXPECT_EQ(somaDoSistema(1094, QDate(2026, 12, 1), 2500), u("1 2120.00"));
    EXPECT_EQ(valor(u("select '' || sum(e.VALOR) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID "
                      "join FP_EVENTOS v on v.ID = e.ID_EVENTO and v.CODIGO = '0041' where m.ID_FUNC_SADE = :F and "
                      "m.ID_TP_PAGAMENTO = 1094 and m.DATA_REF = '2026-12-01'"),
                    {{"F", ana}})
                  .toString(),
              u("706.67"));
}

// A raise agreed in May back to March, typed on "Reajuste Salarial" after March and April were paid:
// the line enters May's payroll with March as its retroactive date, and May pays the differences
// of the two months with the INSS each competence owes on its own remuneration, by its table and
// ceiling (Lei 8.212/91 art. 28 I), a legal deduction of May's income tax beside May's own INSS;
// the alimony and the income tax are May's, once, on what May pays. March and April stay as paid.
struct RaiseCase {
    const char* nome;
    const char* salario;            // typed at the admission; raised 10 %
    int pensao;                     // the alimony's percentage of the pay less the INSS; 0: none
    const char* inssDeMarco;        // what March withheld
    std::vector<const char*> maio;  // "system number value" lines of May's payroll
    const char* pensoes;            // the alimony (0235) March, April and May withheld
    const char* previdencia[2];     // the INSS the DIRF deducts of May, the income statement of the year
};

class ReajusteNaTela : public PrimeiraFolha {
protected:
    // "Reajuste Salarial" for ANA: 10 % from the month, reason DISSÍDIO (shipped), to the cent,
    // previewed and confirmed.
    void reajusteSalarial(const QDate& mes)
    {
        QTemporaryDir pasta;
        SetReportOutputFile(pasta.filePath(u("reajuste.pdf")));
        TfrmFuncionarioSADEReajusteSalarial reajuste;
        reajuste.sCodEmpresa = u("0001");
        reajuste.show();
        QApplication::processEvents();
        reajuste.dtRef->setDate(mes);
        reajuste.edtPercentual->setValue(vcl::Currency::fromInt(10));
        digita(reajuste.cedtMotivoReajuste, u("4"));
        reajuste.cedtMotivoReajuste->triggerExit(reajuste.bbtnOkRel);
        reajuste.cbArredondamento->setCurrentIndex(1);
        comModal([&] { reajuste.SelecionaFuncionarios(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoEmpFilaCCFuncDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca({u("00001")});
                     d->accept();
                 });
        mensagens().responder(mbYes);
        reajuste.bbtnOkRelClick();
        EXPECT_EQ(mensagens().textos().value(mensagens().textos().size() - 1), u("Alterações realizadas com sucesso."));
        mensagens().limpar();
        SetReportOutputFile(QString());
    }
};

class ReajusteRetroativo : public ReajusteNaTela, public ::testing::WithParamInterface<RaiseCase> {};

TEST_P(ReajusteRetroativo, twoMonthsDifferencesArePaidWithTheInssOfEachCompetence)
{
    const RaiseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario(c.salario, "02052025");
    ASSERT_FALSE(HasFailure());
    if (c.pensao > 0) {
        // a court's alimony on the pay less the INSS, withheld by the plan's event of 1700
        executa(u("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL) values (1, '001', "
                  "'PENSÃO JUDICIAL', 'P', (select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = "
                  "1700))"));
        executa(u("insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                  "DATA_INICIAL) values (1, '001', :F, 1, :P, '2025-05-02')"),
                {{"F", ana}, {"P", c.pensao}});
    }
    for (int mes : {3, 4})
        calculaNaTela(u("0001"), QDate(2026, mes, 1), {u("00001")});
    const QDate marco(2026, 3, 1), abril(2026, 4, 1);
    ASSERT_EQ(somaDoSistema(1090, marco, 900), u(c.inssDeMarco));
    const QStringList marcoPago = movimento(1090, marco), abrilPago = movimento(1090, abril);

    reajusteSalarial(marco);
    // the paid months keep the salary they paid; the raise enters May, due since March
    EXPECT_EQ(valor(u("select DATA || ' ' || DATARETROATIVA from FP_FUNCIONARIO_SADE_SALARIO where ID_FUNC_SADE = :F "
                      "and ID_MOTIVO_REAJUSTE = 4"),
                    {{"F", ana}})
                  .toString(),
              u("2026-05-01 2026-03-01"));

    const QDate maio(2026, 5, 1);
    calculaNaTela(u("0001"), maio, {u("00001")});
    const QStringList pagoEmMaio = movimento(1090, maio);
    for (const char* linha : c.maio)
        contem(pagoEmMaio, {linha});
    EXPECT_EQ(testsupport::valoresSql(db(), u("select m.DATA_REF || ' ' || e.VALOR from FP_MOVIMENTO m join "
                                              "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on "
                                              "v.ID = e.ID_EVENTO and v.CODIGO = '0235' where m.ID_FUNC_SADE = :F "
                                              "order by m.DATA_REF"),
                                      {{"F", ana}})
                  .join(u"|"),
              u(c.pensoes));
    EXPECT_EQ(movimento(1090, marco), marcoPago);
    EXPECT_EQ(movimento(1090, abril), abrilPago);

    // the year's papers deduct from the income all the INSS withheld, the competences' May paid too
    // (Lei 9.250/95 art. 4 IV): the DIRF's May, and the income statement's line of the month's INSS
    executa(u("update GE_PESSOAS set DOCUMENTO = '52998224725' where ID = (select ID_PESSOAS from FP_FUNCIONARIO_SADE "
              "where ID = :F)"),
            {{"F", ana}});
    EXPECT_EQ(valor(u("select '' || PREVOFICIAL from DIRF_INTEGRA_VALORES_MENSAIS(2026, '52998224725', 'N', (select "
                      "ID_EMPRESA from FP_FUNCIONARIO_SADE where ID = :F)) where MESES = 5"),
                    {{"F", ana}})
                  .toString(),
              u(c.previdencia[0]));
    const qint64 inss = valor(u("select ID from FP_EVENTOS where CODIGO = '0200'")).toLongLong();
    testsupport::insereLayoutInforme(db(), u("01"), u("INFORME"),
                                     {{"03", "RENDIMENTOS TRIBUTÁVEIS, DEDUÇÕES E IMPOSTO RETIDO NA FONTE", "02",
                                       "Contribuição previdenciária oficial", {inss}}});
    EXPECT_EQ(testsupport::informeDoAno(db(), ana, 2026, u("01")), u(c.previdencia[1]));
}

// ANA at 4.000,00 raised to 4.400,00: March and April withheld 4.000,00 x 12 % - 111,4002 = 368,60
// and owe 4.400,00 x 14 % - 198,4856 = 417,51, 48,91 more each; May's own INSS is 417,51, where all
// of 5.200,00 under May's table would be 529,51. May's income tax on 5.200,00 less every INSS and
// PEDRO's 189,59: 4.495,08 x 22,5 % - 675,49 = 335,90, less the reduction of 978,62 - 0,133145 x
// 5.200,00 = 286,27: 49,63.
// At 8.000,00 raised to 8.800,00, over the ceiling: March withheld 8.000,00 x 14 % - 198,4856 =
// 921,51 and owes the ceiling's 988,09, 66,58 more each, where May's table over 10.400,00 takes
// nothing more. The alimony of 20 % withheld (8.000,00 - 921,51) x 20 % = 1.415,70 in March and April,
// and is May's once on the differences: (8.800,00 + 1.600,00 - 988,09 - 133,16) x 20 % =
// 1.855,75; the tax (10.400,00 - 988,09 - 133,16 - 189,59 - 1.855,75) x 27,5 % - 908,73 = 1.080,46.
// The DIRF deducts May's 417,51 + 97,82 = 515,33 (988,09 + 133,16 = 1.121,25), the income statement
// the year's 368,60 x 2 + 515,33 = 1.252,53 (921,51 x 2 + 1.121,25 = 2.964,27).
INSTANTIATE_TEST_SUITE_P(
    NovaInstalacao, ReajusteRetroativo,
    ::testing::Values(RaiseCase{"underTheCeiling", "4000,00", 0, "1 368.60",
                                {"50 4400.00", "900 417.51", "5250 800.00", "5260 97.82", "800 49.63"}, "",
                                {"515.33", "1252.53"}},
                      RaiseCase{"overTheCeilingWithAlimony", "8000,00", 20, "1 921.51",
                                {"50 8800.00", "900 988.09", "5250 1600.00", "5260 133.16", "800 1080.46"},
                                "2026-03-01 1415.70|2026-04-01 1415.70|2026-05-01 1855.75", {"1121.25", "2964.27"}}),
    [](const ::testing::TestParamInfo<RaiseCase>& i) { return std::string(i.param.nome); });

// The same raise with a vacation of 06/04 to 25/04 paid before April's payroll: May's run pays
// March's and April's month differences, 400,00 and 4.400,00 / 30 x 10 - 1.333,33 = 133,34, and
// complements in the same store the vacation the raise reaches (CLT arts. 129, 142: the vacation at
// the salary due when enjoyed): 4.400,00 / 30 x 20 - 2.666,67 = 266,66, its third 977,78 - 888,89 =
// 88,89, saying so.
TEST_F(ReajusteNaTela, aBackDatedRaiseOverAVacationComplementsItInThePayingMonthsRun)
{
    ASSERT_NO_FATAL_FAILURE(cadastraEmpresa());
    cadastraCentroDeCusto();
    cadastraCargo();
    cadastraFuncionario("4000,00", "02032025");
    ASSERT_FALSE(HasFailure());
    const QDate marco(2026, 3, 1), abril(2026, 4, 1), maio(2026, 5, 1);
    calculaNaTela(u("0001"), marco, {u("00001")});
    EXPECT_EQ(ferias("06/04/2026", "25/04/2026"), "");
    vistas();
    calculaNaTela(u("0001"), abril, {u("00001")});
    ASSERT_EQ(somaDoSistema(1094, QDate(2026, 4, 6), 2500), u("1 2666.67"));
    ASSERT_EQ(somaDoSistema(1090, abril, 50), u("1 1333.33"));
    reajusteSalarial(marco);

    TfrmCalculoSimples* f = abreCalculo(u("0001"), maio, {u("00001")});
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    const std::string critica = mensagensDaCritica();
    EXPECT_NE(critica.find("Este complemento não paga a diferença dos dias de 06/04/2026 a 25/04/2026"), std::string::npos)
        << critica;
    EXPECT_NE(critica.find("O complemento dessas férias é calculado com ele."), std::string::npos) << critica;
    f->close();
    vistas();
    // April owes the INSS on all its remuneration due, 1.466,67 + 2.933,33 + 977,78 = 5.377,78:
    // 5.377,78 x 14 % - 198,4856 = 554,40; it withheld 170,69 + 315,27, the vacation's complement
    // withholds 3.911,11 x 12 % - 111,4002 - 315,27 = 42,66, so May takes April's 25,78 beside
    // March's 48,91 (Lei 8.212/91 art. 28 I)
    contem(movimento(1090, maio), {"50 4400.00", "5250 533.34", "5260 74.69"});
    // the vacation's complement, under the vacation's key, paid with May
    const QString complemento = valor(u("select list(v.CODIGO || ' ' || e.VALOR, ',') from FP_MOVIMENTO m join "
                                        "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = "
                                        "e.ID_EVENTO and v.CODIGO in ('0040', '0041', '0202') where m.ID_FUNC_SADE = :F and "
                                        "m.ID_TP_PAGAMENTO = 1094 and m.COMPLEMENTO = 'S' and m.DATA_REF = '2026-04-06'"),
                                      {{"F", ana}})
                                    .toString();
    EXPECT_TRUE(complemento.contains(u("0040 266.66"))) << complemento.toStdString();
    EXPECT_TRUE(complemento.contains(u("0041 88.89"))) << complemento.toStdString();
    EXPECT_TRUE(complemento.contains(u("0202 42.66"))) << complemento.toStdString();
}

// An indemnified notice's days follow from the admission (Lei 12.506/2011: 30, and 3 for each full
// year of service, up to 90): left empty on the termination screen, the law's days are filled in,
// stored and paid; typed, the typed days are paid. Dismissed on 20/03/2026 after 1, 3 and 20 full
// years; the monthly worker at 3.000,00 is paid 3.000,00 / 30 a day, the hourly one at 25,00 for
// 44 hours a week, 220 a month, 220 / 30 x 25,00 a day.
struct DiasDoAviso {
    const char* nome;
    const char* tipo;  // salary type: 1 monthly, 5 hourly
    const char* salario;
    const char* admissao;
    const char* digitados;  // "" left empty
    const char* dias;       // what the field shows and the entry stores
    const char* aviso;      // the notice paid (3750)
};

class AvisoDaLei : public PrimeiraFolha, public ::testing::WithParamInterface<DiasDoAviso> {};

TEST_P(AvisoDaLei, anIndemnifiedNoticeLeftEmptyTakesTheLawsDaysFromTheAdmission)
{
    const DiasDoAviso& c = GetParam();
    // an admission from before the employee form's years (it asks for the CAGED movement then) is
    // registered as 2023 and its contract dated back as the office's records hold it
    const QDate admissao = QDate::fromString(u(c.admissao), u("ddMMyyyy"));
    const bool antiga = admissao.year() < 2020;
    ASSERT_NO_FATAL_FAILURE(contrata(c.salario, antiga ? "02012023" : c.admissao, c.tipo));
    if (antiga)
        for (const char* sql : {"update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :A, DATA_OPC_FGTS = :A where ID = :F",
                                "update FP_FUNCIONARIO_SADE_SALARIO set DATA = :A where ID_FUNC_SADE = :F"})
            executa(u(sql), {{"A", admissao}, {"F", ana}});
    ASSERT_FALSE(HasFailure());
    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "20/03/2026", c.digitados);
    ASSERT_NE(rescisao, nullptr);
    EXPECT_EQ(calculaRescisao(rescisao).first, "");
    EXPECT_EQ(rescisao->edtDIASAVISO->value(), vcl::Currency::parse(u(c.dias)).value());
    EXPECT_EQ(valor(u("select cast(DIASAVISO as integer) from FP_LANCAMENTO_RESCISAO")).toString(), u(c.dias));
    EXPECT_EQ(somaDoSistema(1095, QDate(2026, 3, 20), 3750), u(c.aviso));
}

INSTANTIATE_TEST_SUITE_P(
    NovaInstalacao, AvisoDaLei,
    ::testing::Values(DiasDoAviso{"monthly_1_year_empty", "1", "3000,00", "02012025", "", "33", "1 3300.00"},
                      DiasDoAviso{"monthly_3_years_empty", "1", "3000,00", "02012023", "", "39", "1 3900.00"},
                      DiasDoAviso{"monthly_20_years_empty", "1", "3000,00", "02012006", "", "90", "1 9000.00"},
                      DiasDoAviso{"monthly_1_year_typed", "1", "3000,00", "02012025", "45", "45", "1 4500.00"},
                      DiasDoAviso{"monthly_3_years_typed", "1", "3000,00", "02012023", "45", "45", "1 4500.00"},
                      DiasDoAviso{"monthly_20_years_typed", "1", "3000,00", "02012006", "60", "60", "1 6000.00"},
                      DiasDoAviso{"hourly_1_year_empty", "5", "25,00", "02012025", "", "33", "1 6050.00"},
                      DiasDoAviso{"hourly_3_years_empty", "5", "25,00", "02012023", "", "39", "1 7150.00"},
                      DiasDoAviso{"hourly_20_years_empty", "5", "25,00", "02012006", "", "90", "1 16500.00"},
                      DiasDoAviso{"hourly_1_year_typed", "5", "25,00", "02012025", "45", "45", "1 8250.00"},
                      DiasDoAviso{"hourly_3_years_typed", "5", "25,00", "02012023", "45", "45", "1 8250.00"},
                      DiasDoAviso{"hourly_20_years_typed", "5", "25,00", "02012006", "60", "60", "1 11000.00"}),
    [](const ::testing::TestParamInfo<DiasDoAviso>& i) { return std::string(i.param.nome); });


// The advance's income tax reads the monthly reduction of Lei 15.270/2025 as every monthly tax
// does. A cash-regime company; ANA at 14.350,00 with PEDRO, 40 % in advance paid on 15/12/2026:
// 5.740,00; the simplified discount, 607,20, beats PEDRO's 189,59: 5.132,80 x 27,5 % - 908,73 =
// 502,79; the reduction 978,62 - 0,133145 x 5.740,00 = 214,37; withheld 288,42.
TEST_F(PrimeiraFolha, theAdvancesIncomeTaxTakesTheMonthlyReduction)
{
    ASSERT_NO_FATAL_FAILURE(adiantamentoDeDezembro("14350,00", "02012025", 1));
    EXPECT_EQ(vistas(), "Cálculo concluído: 1 de 1 funcionário calculado.");
    const QDate dezembro(2026, 12, 1);
    EXPECT_EQ(somaDoSistema(1089, dezembro, 600), u("1 5740.00"));
    EXPECT_EQ(somaDoSistema(1089, dezembro, 5100), u("1 288.42"));
    EXPECT_EQ(somaDoSistema(1089, dezembro, 820), u("1 214.37"));
}


// A day of vacation is a day whatever the salary's type (CLT arts. 137 and 142): the monthly
// worker's is 3.000,00 / 30, the hourly worker's the monthly hours over 30 at the hour's rate, 36
// hours a week, 180 a month, at 25,00: 150,00. Admitted on 02/01/2023: the vacation of the first
// period in July 2024 is single; in July 2025, after its concession ran out on 01/01/2025, paid
// in double (2600). Dismissed on 20/02/2025 with 36 days of notice (to 28/03/2025): the period of
// 2023 complete and in double (3900, its 30 days), that of 2024 complete, 2/12 proportional (3850,
// its twelfths) and the notice's twelfth with its third (7500).
struct DiaDeFerias {
    enum Pagamento { Simples, Dobro, Rescisao };
    const char* nome;
    const char* tipo;  // salary type: 1 monthly, 5 hourly
    const char* salario;
    const char* jornada;
    Pagamento pagamento;
    // each system event with what its line holds: "lines sum" of the vacation's, "reference
    // value" of the termination's
    std::vector<std::pair<int, const char*>> linhas;
};

class FeriasPorTipoDeSalario : public PrimeiraFolha, public ::testing::WithParamInterface<DiaDeFerias> {};

TEST_P(FeriasPorTipoDeSalario, aVacationDayIsADayForEverySalaryType)
{
    const DiaDeFerias& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(contrata(c.salario, "02012023", c.tipo, c.jornada));
    ASSERT_FALSE(HasFailure());
    if (c.pagamento != DiaDeFerias::Rescisao) {
        const bool dobro = c.pagamento == DiaDeFerias::Dobro;
        EXPECT_EQ(dobro ? ferias("01/07/2025", "30/07/2025") : ferias("01/07/2024", "30/07/2024"), "");
        vistas();
        const QDate inicio(dobro ? 2025 : 2024, 7, 1);
        for (const auto& [sistema, linha] : c.linhas)
            EXPECT_EQ(somaDoSistema(1094, inicio, sistema), u(linha)) << sistema;
        return;
    }
    TfrmLancamentoCalculoRescisao* rescisao = demiteNaTela("00001", "20/02/2025", "36");
    ASSERT_NE(rescisao, nullptr);
    EXPECT_EQ(calculaRescisao(rescisao).first, "");
    for (const auto& [sistema, linha] : c.linhas)
        EXPECT_EQ(linhaDoSistema(1095, QDate(2025, 2, 20), sistema), u(linha)) << sistema;
}

INSTANTIATE_TEST_SUITE_P(
    NovaInstalacao, FeriasPorTipoDeSalario,
    ::testing::Values(
        DiaDeFerias{"monthly_single", "1", "3000,00", "44", DiaDeFerias::Simples, {{2500, "1 3000.00"}, {2600, ""}}},
        DiaDeFerias{"monthly_double", "1", "3000,00", "44", DiaDeFerias::Dobro, {{2500, "1 3000.00"}, {2600, "1 3000.00"}}},
        DiaDeFerias{"monthly_termination", "1", "3000,00", "44", DiaDeFerias::Rescisao,
                    {{3800, "2.00 6000.00"}, {3900, "30.00 3000.00"}, {3850, "2.00 500.00"}, {7500, "1.00 333.33"}}},
        DiaDeFerias{"hourly_single", "5", "25,00", "36", DiaDeFerias::Simples, {{2500, "1 4500.00"}, {2600, ""}}},
        DiaDeFerias{"hourly_double", "5", "25,00", "36", DiaDeFerias::Dobro, {{2500, "1 4500.00"}, {2600, "1 4500.00"}}},
        DiaDeFerias{"hourly_termination", "5", "25,00", "36", DiaDeFerias::Rescisao,
                    {{3800, "2.00 9000.00"}, {3900, "30.00 4500.00"}, {3850, "2.00 750.00"}, {7500, "1.00 500.00"}}}),
    [](const ::testing::TestParamInfo<DiaDeFerias>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// A collective vacation longer than the right of one with less than 12 months of service pays
// the months served (CLT art. 140); the days past them are a paid leave, salary of the month they
// fall in, with its INSS, FGTS and income tax. Thirty days of collective vacation at 8/12: 20
// days of vacation, the enjoyment's last 10 the leave. 2.683,80 from 02/11/2025, collective of
// 01/07 to 30/07/2026: the vacation 1.789,20; July's salary the 10 days of leave, 894,60 (the 31st
// is no day of a month of 30). 1.845,12 from 02/05/2025, collective of 21/12/2025 to 19/01/2026:
// the vacation 1.230,08 of 21/12 to 09/01, 11 days in December (676,54) and 9 in January
// (553,54); December's salary its 19 days worked, 1.168,58; January's its 11 and the leave's 10
// (10/01 to 19/01, 615,04), 21 days, 1.291,58.
struct DiasDaColetiva {
    const char* nome;
    const char* salario;
    const char* admissao;
    const char* inicio;
    const char* fim;
    const char* ferias;  // "lines sum" of the vacation's pay (2500)
    // each month of the enjoyment with the vacation's pay in it and the salary (50) its payroll pays
    std::vector<std::tuple<QDate, const char*, const char*>> meses;
};

class ColetivaAlemDoDireito : public PrimeiraFolha, public ::testing::WithParamInterface<DiasDaColetiva> {};

TEST_P(ColetivaAlemDoDireito, theDaysPastTheRightArePaidAsTheMonthsSalary)
{
    const DiasDaColetiva& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(contrata(c.salario, c.admissao, "1"));
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ferias(c.inicio, c.fim, &TfrmLancamentoFeriasEventoCon::cbFeriasColetivas), "");
    vistas();
    const QDate inicio = QDate::fromString(u(c.inicio), u("dd/MM/yyyy"));
    EXPECT_EQ(somaDoSistema(1094, inicio, 2500).toStdString(), c.ferias);
    for (const auto& [mes, ferias, salario] : c.meses) {
        EXPECT_EQ(valor(u("select '' || cast(sum(e.VALOR) as numeric(18,2)) from FP_MOVIMENTO m join FP_MOVIMENTO_FERIAS f "
                          "on f.ID_MOVIMENTO = m.ID join FP_MOVIMENTO_FERIAS_EVENTOS e on e.ID_MOVIMENTO_FERIAS = f.ID join "
                          "FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.IDEVENTOSISTEMA = 2500 where "
                          "m.ID_FUNC_SADE = :F and f.DATA_INI between :R and :U"),
                        {{"F", ana}, {"R", mes}, {"U", mes.addMonths(1).addDays(-1)}})
                      .toString()
                      .toStdString(),
                  ferias)
            << mes.toString(Qt::ISODate).toStdString();
        calculaNaTela(u("0001"), mes, {u("00001")});
        EXPECT_EQ(somaDoSistema(1090, mes, 50).toStdString(), salario) << mes.toString(Qt::ISODate).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    NovaInstalacao, ColetivaAlemDoDireito,
    ::testing::Values(DiasDaColetiva{"in_one_month", "2683,80", "02112025", "01/07/2026", "30/07/2026", "1 1789.20",
                                     {{QDate(2026, 7, 1), "1789.20", "1 894.60"}}},
                      DiasDaColetiva{"over_the_years_end", "1845,12", "02052025", "21/12/2025", "19/01/2026", "1 1230.08",
                                     {{QDate(2025, 12, 1), "676.54", "1 1168.58"}, {QDate(2026, 1, 1), "553.54", "1 1291.58"}}}),
    [](const ::testing::TestParamInfo<DiasDaColetiva>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// The days of the cost centres are the days the month pays as salary: typed beyond them beside a
// vacation they would pay its days again, taken back by negative lines. ANA at 3.000,00 with a
// vacation of 01/07 to 20/07/2026 and July's launch over two cost centres of 15 days each, where
// the month pays 10: "Calculo" refuses naming the cost centres' days and stores nothing.
TEST_F(PrimeiraFolha, costCentreDaysBeyondTheMonthsSalaryDaysAreRefusedNamingThem)
{
    ASSERT_NO_FATAL_FAILURE(contrata("3000,00", "02012025", "1"));
    cadastraCentroDeCusto("2", "VENDAS");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ferias("01/07/2026", "20/07/2026"), "");
    vistas();
    const QDate julho(2026, 7, 1);
    const qint64 horas = valor(u("select ID from FP_EVENTOS where CODIGO = '0010'")).toLongLong();
    const QVariant um = QVariant::fromValue(vcl::Currency::fromInt(1));
    QVariantList centros;
    for (const char* codigo : {"0000000001", "0000000002"})
        centros << valor(u("select ID from FP_CENTRO_CUSTO where C_CUSTO = :C"), {{"C", u(codigo)}});
    testsupport::insereLancamento(db(), ana, 1090, "1", "N", julho,
                                  {{centros[0], horas, um, QVariant()}, {centros[1], horas, um, QVariant()}});
    executa(u("update FP_LANCAMENTO_CENTROSCUSTO set REFERENCIA = 15"));

    TfrmCalculoSimples* f = abreCalculo(u("0001"), julho, {u("00001")});
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    const std::string critica = mensagensDaCritica();
    EXPECT_NE(critica.find("Os dias dos centros de custo somam 30, mais que os 10 dias de salário do período (os demais "
                           "são de férias ou de afastamento): corrija os dias dos centros de custo no lançamento."),
              std::string::npos)
        << critica;
    f->close();
    EXPECT_EQ(valor(u("select count(*) from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1090")).toInt(), 0);
}

}  // namespace

namespace {

// The FGTS on the 13th is deposited once on each part of it (Lei 8.036/90 art. 15): a termination
// deposits on the year's 13th less what the stored payments already deposited on. ANA at 3.400,00
// from 02/01/2025, her vacation paying the first instalment, 1.700,00, with 136,00 of FGTS, then
// dismissed on the termination screen: the year's 13th, 11/12 and the notice's 1/12, 3.400,00,
// deposits 272,00 in all. Enjoyed from 30/10 to 28/11/2026, October's payroll shows the vacation's
// 2 days of it, 9,07 on 113,34: dismissed on 30/11/2026, the termination deposits 126,93 (not
// 136,00, the 9,07 twice). Enjoyed in March, March's payroll shows the 136,00: dismissed on
// 20/11/2026, the termination deposits nothing more.
struct DepositoDo13 {
    const char* nome;
    const char* inicio;
    const char* fim;
    QDate mes;  // the month whose payroll is calculated after the vacation
    const char* desligamento;
    const char* rescisao;  // "lines sum" of the termination's deposit on the 13th (3600), "" for none
};

class FGTSDo13NaRescisao : public PrimeiraFolha, public ::testing::WithParamInterface<DepositoDo13> {};

TEST_P(FGTSDo13NaRescisao, theTerminationDepositsOnWhatTheYearHasNotDepositedOn)
{
    const DepositoDo13& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(contrata("3400,00", "02012025", "1"));
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(ferias(c.inicio, c.fim, &TfrmLancamentoFeriasEventoCon::cbParcela13), "");
    vistas();
    const QDate inicio = QDate::fromString(u(c.inicio), u("dd/MM/yyyy"));
    EXPECT_EQ(somaDoSistema(1094, inicio, 3600).toStdString(), "1 136.00");
    calculaNaTela(u("0001"), c.mes, {u("00001")});
    EXPECT_EQ(demite("00001", c.desligamento), "");
    const QDate desligamento = QDate::fromString(u(c.desligamento), u("dd/MM/yyyy"));
    EXPECT_EQ(somaDoSistema(1095, desligamento, 3600).toStdString(), c.rescisao);
    EXPECT_EQ(valor(u("select '' || sum(e.VALOR) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID "
                      "join FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and s.IDEVENTOSISTEMA = 3600 where "
                      "m.ID_FUNC_SADE = :F"),
                    {{"F", ana}})
                  .toString()
                  .toStdString(),
              "272.00");
}

INSTANTIATE_TEST_SUITE_P(
    NovaInstalacao, FGTSDo13NaRescisao,
    ::testing::Values(
        DepositoDo13{"a_vacation_over_the_months_end", "30/10/2026", "28/11/2026", QDate(2026, 10, 1), "30/11/2026", "1 126.93"},
        DepositoDo13{"a_vacation_in_march", "01/03/2026", "30/03/2026", QDate(2026, 3, 1), "20/11/2026", ""}),
    [](const ::testing::TestParamInfo<DepositoDo13>& i) { return std::string(i.param.nome); });

}  // namespace

namespace {

// A court's alimony of 30 % of the pay less the INSS is the person's, whatever the cost centres
// the month's days are spread over: ANA at 5.000,00 in July 2026 pays the same alimony with her 30
// days of "SALÁRIO MENSAL" in one centre or 15 and 15 in two, each centre its share: her INSS is
// 5.000,00 x 14 % - 198,4856 = 501,51 and the alimony (5.000,00 - 501,51) x 30 % = 1.349,55, on
// the pay less the INSS (kind P) as on the net pay (kind L: 2026's reduction waives her tax).
struct PensaoPorCentros {
    const char* nome;
    const char* tipo;       // the record's kind
    std::vector<int> dias;  // the salary's days in each centre, in their order
};

class PensaoSobreCentros : public PrimeiraFolha, public ::testing::WithParamInterface<PensaoPorCentros> {};

TEST_P(PensaoSobreCentros, theAlimonyIsOnThePersonsWholeBaseOnce)
{
    const PensaoPorCentros& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(contrata("5000,00", "02012025", "1"));
    cadastraCentroDeCusto("2", "VENDAS");
    ASSERT_FALSE(HasFailure());
    executa(u("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL) values (1, '001', "
              "'PENSÃO JUDICIAL', :T, (select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = "
              "1700))"),
            {{"T", u(c.tipo)}});
    executa(u("insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
              "DATA_INICIAL) values (1, '001', :F, 1, 30, '2025-01-02')"),
            {{"F", ana}});
    const QDate julho(2026, 7, 1);
    const qint64 salario = valor(u("select ID from FP_EVENTOS where CODIGO = '0001'")).toLongLong();
    std::vector<testsupport::LinhaLancamento> linhas;
    const char* codigos[] = {"0000000001", "0000000002"};
    for (size_t i = 0; i < c.dias.size(); ++i)
        linhas.push_back({valor(u("select ID from FP_CENTRO_CUSTO where C_CUSTO = :C"), {{"C", u(codigos[i])}}), salario,
                          QVariant::fromValue(vcl::Currency::fromInt(c.dias[i])), QVariant()});
    testsupport::insereLancamento(db(), ana, 1090, "1", "N", julho, linhas);
    for (size_t i = 0; i < c.dias.size(); ++i)
        executa(u("update FP_LANCAMENTO_CENTROSCUSTO set REFERENCIA = :D where ID_CC = (select ID from FP_CENTRO_CUSTO "
                  "where C_CUSTO = :C)"),
                {{"D", c.dias[i]}, {"C", u(codigos[i])}});

    calculaNaTela(u("0001"), julho, {u("00001")});
    const QString quantas = QString::number(c.dias.size()) + QStringLiteral(" ");
    EXPECT_EQ(somaDoSistema(1090, julho, 900), quantas + QStringLiteral("501.51"));
    EXPECT_EQ(valor(u("select count(*) || ' ' || sum(e.VALOR) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS e on "
                      "e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = e.ID_EVENTO and v.CODIGO = '0235' where "
                      "m.ID_FUNC_SADE = :F"),
                    {{"F", ana}})
                  .toString(),
              quantas + QStringLiteral("1349.55"));
}

INSTANTIATE_TEST_SUITE_P(NovaInstalacao, PensaoSobreCentros,
                         ::testing::Values(PensaoPorCentros{"onThePayOneCentre", "P", {30}},
                                           PensaoPorCentros{"onThePayTwoCentres", "P", {15, 15}},
                                           PensaoPorCentros{"onTheNetOneCentre", "L", {30}},
                                           PensaoPorCentros{"onTheNetTwoCentres", "L", {15, 15}}),
                         [](const ::testing::TestParamInfo<PensaoPorCentros>& i) { return std::string(i.param.nome); });

}  // namespace
