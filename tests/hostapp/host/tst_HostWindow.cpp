// The host's window as a clerk meets it on a new database: the forms by their captions in groups,
// a filter that finds them as they are typed, Enter to open, the last ones opened on top at the
// next start, and a window that keeps its size. The packages are loaded from the program's folder,
// as the host loads them.
#include <functional>
#include <gtest/gtest.h>

#include "CaminhosDaBuild.h"
#include "core/Texto.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

#include "AvisoDePartida.h"
#include "support/processo/ProcessoDeTeste.h"
#include "Mensagens.h"
#include "PackageLoader.h"
#include "THostWindow.h"
#include "TraducoesQt.h"

#include <QAbstractFileIconProvider>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

#include <xcb/xcb.h>
#include <QDir>
#include <QFileInfo>
#include "core/GlobalDataModule.h"
#include "registry/ClassRegistry.h"
#include "support/FormTest.h"
#include "support/FormNaTela.h"

namespace {

class HostWindow : public testsupport::FormTest {
protected:
    static void SetUpTestSuite()
    {
        pacotes = new PackageLoader;
        ASSERT_EQ(pacotes->load(buildpaths::binDir()), QStringList());
    }
    static void TearDownTestSuite()
    {
        delete pacotes;
        pacotes = nullptr;
    }
    void SetUp() override
    {
        FormTest::SetUp();
        // the user's settings (recent forms, geometry, company) start empty in a folder of the test
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        SetEmpresaAtual(0, {}, {});
    }
    void TearDown() override
    {
        m_janela.reset();
        FormTest::TearDown();
    }

    // The host as the program starts it: shown, with the filter in focus.
    THostWindow* inicia()
    {
        m_janela = std::make_unique<THostWindow>();
        m_janela->show();
        m_janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_janela.get()));
        return m_janela.get();
    }
    // What a new start of the program shows: the window closed as the user closes it, then again.
    THostWindow* reinicia()
    {
        m_janela->close();
        QApplication::processEvents();
        return inicia();
    }

    QLineEdit* filtro() { return m_janela->findChild<QLineEdit*>(QStringLiteral("edtFiltro")); }
    QTreeWidget* arvore() { return m_janela->findChild<QTreeWidget*>(QStringLiteral("tvFormularios")); }

    // The texts of the entries the list shows (groups left out), in their order.
    QStringList entradasVisiveis()
    {
        QStringList r;
        for (QTreeWidgetItemIterator it(arvore(), QTreeWidgetItemIterator::NotHidden); *it; ++it)
            if ((*it)->childCount() == 0)
                r << (*it)->text(0);
        return r;
    }
    QStringList grupos(QTreeWidgetItem* pai = nullptr)
    {
        QStringList r;
        const int n = pai ? pai->childCount() : arvore()->topLevelItemCount();
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem* item = pai ? pai->child(i) : arvore()->topLevelItem(i);
            if (item->childCount() > 0 && !item->isHidden())
                r << item->text(0);
        }
        return r;
    }
    // The windows of forms the host opened, by their titles.
    QStringList formulariosAbertos()
    {
        QStringList r;
        for (QWidget* w : m_janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible())
                r << w->windowTitle();
        return r;
    }

    // The last form window the host opened.
    QWidget* formularioAberto()
    {
        QWidget* aberto = nullptr;
        for (QWidget* w : m_janela->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible())
                aberto = w;
        return aberto;
    }

    static inline PackageLoader* pacotes = nullptr;
    QTemporaryDir m_settings;
    std::unique_ptr<THostWindow> m_janela;
};

QString rectangulo(const QRect& r)
{
    return QStringLiteral("(%1,%2) %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A title may add the record or the page after the fixed part: "Cadastro de Simples: 0001 - ACME",
// "Cadastro de Empresas - [Dados Cadastrais]".
bool mostraCaption(const QString& titulo, const QString& caption)
{
    return titulo == caption || titulo.startsWith(caption + QLatin1Char(':'))
        || titulo.startsWith(caption + QStringLiteral(" - "));
}

// The host lists every form by its registered caption (and title) without creating it: each one
// must carry the caption its window shows.
TEST_F(HostWindow, EveryRegisteredFormCarriesTheCaptionItsWindowShows)
{
    const QStringList classes = RegisteredClasses();
    ASSERT_GE(classes.size(), 96);
    for (const QString& classe : classes) {
        SCOPED_TRACE(classe.toStdString());
        const QString caption = CaptionOfClass(classe);
        EXPECT_FALSE(caption.trimmed().isEmpty()) << "registered without a caption";
        std::unique_ptr<QWidget> form(CreateRegisteredForm(classe));
        ASSERT_NE(form, nullptr);
        const QString titulo = form->windowTitle().trimmed();
        EXPECT_TRUE(mostraCaption(titulo, caption)) << "window: \"" << titulo.toStdString() << "\", registered: \""
                                                    << caption.toStdString() << '"';
        // a title the host finds the form by is the one it shows over its work
        if (const QString registrado = TitleOfClass(classe); !registrado.isEmpty()) {
            auto* rotulo = form->findChild<QLabel*>(QStringLiteral("lblTituloRelatorio"));
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->text().simplified(), registrado);
        }
    }
    EXPECT_TRUE(semMensagens());
}

// What a clerk reads on a form (its caption, title, labels, groups, buttons, pages and choices) is
// written as the clerk writes it: "Cálculo", never "Calculo", and no abbreviation of the screen's
// own making.
TEST_F(HostWindow, NoFormShowsAWordAClerkWouldNotWrite)
{
    static const QRegularExpression impropria(
        QStringLiteral(R"(\bCalculo\b|\bPeriodos?\b|S\x{F3}c\./Cont\./Resp\.|Funcion\x{E1}rios/SADE|Venc\.Guia|UM EVENTOS)"));
    const auto textos = [](QWidget* form) {
        QStringList r{form->windowTitle()};
        for (const QLabel* l : form->findChildren<QLabel*>())
            r << l->text();
        for (const QGroupBox* g : form->findChildren<QGroupBox*>())
            r << g->title();
        for (const QAbstractButton* b : form->findChildren<QAbstractButton*>())
            r << b->text();
        for (const QTabWidget* p : form->findChildren<QTabWidget*>())
            for (int i = 0; i < p->count(); ++i)
                r << p->tabText(i);
        for (const QComboBox* c : form->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                r << c->itemText(i);
        return r;
    };
    for (const QString& classe : RegisteredClasses()) {
        SCOPED_TRACE(classe.toStdString());
        std::unique_ptr<QWidget> form(CreateRegisteredForm(classe));
        ASSERT_NE(form, nullptr);
        for (const QString& texto : QStringList{CaptionOfClass(classe), TitleOfClass(classe)} + textos(form.get()))
            EXPECT_FALSE(texto.contains(impropria)) << texto.toStdString();
    }
    EXPECT_TRUE(semMensagens());
}

TEST_F(HostWindow, AClerkFindsBanksThroughTheFilterOpensThemWithEnterAndFindsThemOnTopAtTheNextStart)
{
    THostWindow* w = inicia();
    auto* empresas = w->findChild<QComboBox*>(QStringLiteral("cbEmpresa"));
    ASSERT_NE(empresas, nullptr);
    EXPECT_EQ(empresas->count(), 0);
    EXPECT_EQ(empresas->placeholderText(), QStringLiteral("Nenhuma empresa cadastrada"));
    auto* listaEmpresas = w->findChild<QToolButton*>(QStringLiteral("btnEmpresas"));
    ASSERT_NE(listaEmpresas, nullptr);
    EXPECT_EQ(listaEmpresas->text(), QStringLiteral("Cadastro de Empresas"));
    EXPECT_EQ(grupos(), (QStringList{"Cadastros", "Cálculo", "Relatórios", "Documentos", "Arquivos"}));
    EXPECT_EQ(grupos(arvore()->topLevelItem(0)),
              (QStringList{"Empresas e tabelas", "Configuração da folha", "Funcionários"}));
    w->resize(1024, 768);
    testsupport::GuardaImagem(w, QStringLiteral("folha-host.png"));

    ASSERT_EQ(QApplication::focusWidget(), filtro());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bancos"));
    EXPECT_EQ(entradasVisiveis(), (QStringList{"Cadastro de bancos", "Cadastro de bancos (inclusão)"}));
    testsupport::GuardaImagem(w, QStringLiteral("folha-host-bancos.png"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(formulariosAbertos(), QStringList{"Cadastro de bancos"});
    EXPECT_TRUE(semMensagens());

    w = reinicia();
    EXPECT_EQ(grupos().value(0), QStringLiteral("Recentes"));
    QTreeWidgetItem* recentes = arvore()->topLevelItem(0);
    ASSERT_EQ(recentes->childCount(), 1);
    EXPECT_EQ(recentes->child(0)->text(0), QStringLiteral("Cadastro de bancos"));
    EXPECT_EQ(recentes->child(0)->toolTip(0), QStringLiteral("TfrmBancosCon"));

    // With no company yet, the box beside offers the company list.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("btnEmpresas")), Qt::LeftButton);
    EXPECT_EQ(formulariosAbertos(), QStringList{"Cadastro de Empresas"});
}

// Enter opens the entry the list marks: the one answering best what was typed, of those alike the
// list before its entry form and the caption saying least beyond it, whatever was opened last; the
// recent forms on top change nothing.
TEST_F(HostWindow, EnterOpensTheEntryMarkedNotTheLastOpened)
{
    inicia();
    QTest::keyClicks(filtro(), QStringLiteral("calculo de"));
    ASSERT_NE(arvore()->currentItem(), nullptr);
    EXPECT_EQ(arvore()->currentItem()->text(0), QStringLiteral("Cálculo de Férias"));
    filtro()->clear();
    QTest::keyClicks(filtro(), QStringLiteral("bancos"));
    QTest::keyClick(filtro(), Qt::Key_Return);
    EXPECT_EQ(formulariosAbertos(), QStringList{"Cadastro de bancos"});

    reinicia();
    QTest::keyClicks(filtro(), QStringLiteral("cadastro de"));
    QTreeWidgetItem* marcado = arvore()->currentItem();
    ASSERT_NE(marcado, nullptr);
    EXPECT_EQ(marcado->text(0), QStringLiteral("Cadastro de C.B.O."));
    EXPECT_NE(marcado->parent(), arvore()->topLevelItem(0)) << "marked among the recent forms";
    EXPECT_TRUE(marcado->isSelected());
    m_janela->resize(1024, 768);
    testsupport::GuardaImagem(m_janela, QStringLiteral("h185a-host-cadastro.png"));
    QTest::keyClick(filtro(), Qt::Key_Return);
    EXPECT_EQ(formulariosAbertos(), QStringList{QStringLiteral("Cadastro de C.B.O.")});
    EXPECT_TRUE(semMensagens());
}

// No two entries of one group read alike, at any level: the clerk tells each form by its entry
// alone (two "Previsão de Férias" under "Documentos" were told apart only by their tooltips, two
// "Ficha Financeira Completa" under Cadastros › Funcionários not at all).
TEST_F(HostWindow, EachEntryReadsApartInItsGroup)
{
    inicia();
    // every group's entries and sub-groups read apart: two forms under one text tell the clerk nothing
    QStringList grupos;
    int comparados = 0;
    std::function<void(const QTreeWidgetItem*, const QString&)> compara = [&](const QTreeWidgetItem* grupo,
                                                                              const QString& caminho) {
        QMap<QString, QStringList> classesPorTexto;
        for (int i = 0; i < grupo->childCount(); ++i) {
            const QTreeWidgetItem* filho = grupo->child(i);
            classesPorTexto[filho->text(0)] << (filho->childCount() ? QStringLiteral("grupo") : filho->toolTip(0));
            if (filho->childCount())
                compara(filho, caminho + QStringLiteral(" › ") + filho->text(0));
        }
        if (grupo->text(0) == QStringLiteral("Documentos")) {
            EXPECT_GE(classesPorTexto.size(), 40);
        }
        ++comparados;
        for (auto it = classesPorTexto.cbegin(); it != classesPorTexto.cend(); ++it)
            EXPECT_EQ(it->size(), 1) << qPrintable(caminho) << ": \"" << qPrintable(it.key()) << "\" opens "
                                     << qPrintable(it->join(QStringLiteral(", ")));
    };
    for (int g = 0; g < arvore()->topLevelItemCount(); ++g) {
        grupos << arvore()->topLevelItem(g)->text(0);
        compara(arvore()->topLevelItem(g), arvore()->topLevelItem(g)->text(0));
    }
    // the sub-groups were compared too: Cadastros holds Empresas, Folha and Funcionários
    EXPECT_GT(comparados, arvore()->topLevelItemCount());
    EXPECT_TRUE(grupos.contains(QStringLiteral("Documentos"))) << qPrintable(grupos.join(u','));
    QTest::keyClicks(filtro(), QStringLiteral("previsao"));
    m_janela->resize(1024, 768);
    testsupport::GuardaImagem(m_janela, QStringLiteral("host-previsao.png"));
}

struct Procura {
    const char* nome;
    const char* digitado;
    const char* mostra;    // an entry the list keeps
    const char* esconde;   // an entry the list leaves out
    const char* marca;     // the form Enter opens: the entry the list marks
};

void PrintTo(const Procura& c, std::ostream* os) { *os << c.nome; }

class HostWindowFiltro : public HostWindow, public ::testing::WithParamInterface<Procura> {};

// The clerk types a form's name as they say it: accents, case, the dots of an abbreviation and the
// blanks between words aside, "décimo terceiro" for the "13º" the captions write, or the title
// the form shows over its work. Enter opens the entry that answers best: its caption or title being
// what was typed, then what it names past its kind ("Cadastro de", "Relatório de"), then its words
// being the words typed, then starting with them (the earlier the better); of those alike a report
// after the other forms, a register's list before its other forms.
TEST_P(HostWindowFiltro, NarrowsTheListAsTheClerkTypes)
{
    inicia();
    QTest::keyClicks(filtro(), QString::fromUtf8(GetParam().digitado));
    const QStringList visiveis = entradasVisiveis();
    EXPECT_TRUE(visiveis.contains(QString::fromUtf8(GetParam().mostra))) << qPrintable(visiveis.join('\n'));
    EXPECT_FALSE(visiveis.contains(QString::fromUtf8(GetParam().esconde))) << qPrintable(visiveis.join('\n'));
    ASSERT_NE(arvore()->currentItem(), nullptr);
    EXPECT_EQ(arvore()->currentItem()->toolTip(0), QString::fromUtf8(GetParam().marca))
        << qPrintable(arvore()->currentItem()->text(0));
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostWindowFiltro,
    ::testing::Values(
        Procura{"accents_ignored", "ferias", "Cadastro de Férias", "Cadastro de bancos", "TfrmFuncionarioSADEFeriasCad"},
        Procura{"case_and_accents_ignored", "FUNCIONÁRIOS", "Cadastro de Funcionários e Segurados", "Cadastro de Cidades",
                "TfrmFuncionarioCon"},
        Procura{"every_word_in_any_order", "pensao configuracao", "Configuração de Pensão", "Cadastro de Pensão",
                "TfrmConfiguracaoPensaoCon"},
        Procura{"sefip_without_its_dots", "sefip", "S.E.F.I.P.", "Cadastro de bancos", "TfrmIntegracaoSEFIP"},
        Procura{"dots_typed_too", "s.e.f.i.p", "S.E.F.I.P.", "Cadastro de bancos", "TfrmIntegracaoSEFIP"},
        Procura{"rais_and_its_year_one_blank_apart", "rais 2010", "R.A.I.S.  2010", "S.E.F.I.P.", "TfrmIntegracaoRAIS"},
        Procura{"caged", "caged", "C.A.G.E.D.", "S.E.F.I.P.", "TfrmCaged"},
        Procura{"dirf_the_first_of_two", "dirf", "D.I.R.F. 2011", "S.E.F.I.P.", "TfrmIntegracaoDIRF"},
        Procura{"cbo", "cbo", "Cadastro de C.B.O.", "Cadastro de bancos", "TfrmCBOCon"},
        Procura{"cnae", "cnae", "Cadastro de C.N.A.E. Fiscal", "Cadastro de bancos", "TfrmCNAECon"},
        Procura{"grrf_the_file_before_its_report", "grrf", "GRRF", "S.E.F.I.P.", "TfrmIntegracaoGRRF"},
        Procura{"an_abbreviated_word_ends_at_its_dot", "automaticos", "Cód.Automáticos Sindicato", "Cadastro de bancos",
                "TfrmCodigoAutomaticoSindicatoCad"},
        Procura{"decimo_for_13", "decimo", "Lançamento: 13º Salário", "Cadastro de bancos",
                "TfrmLancamentoCalculo13Salario"},
        Procura{"decimo_terceiro_with_its_accent", "DÉCIMO TERCEIRO SALÁRIO", "Solicitação da 1ª parcela do 13º salário",
                "Cadastro de bancos", "TfrmLancamentoCalculo13Salario"},
        Procura{"the_employee_list_before_their_union", "funcionario", "Cadastro de Sindicato Funcionários",
                "Cadastro de bancos", "TfrmFuncionarioCon"},
        Procura{"a_title_finds_its_form", "recibo de pagamento", "Recibo", "Recibo Cesta Básica", "TfrmRecibo"},
        Procura{"a_kind_of_form_named_apart", "folha de pagamento", "Relatório de Folha", "Folha de Ponto Individual",
                "TfrmRelatorioFolha"},
        Procura{"the_vacation_forecast_for_the_persons_chosen_apart", "previsao de ferias",
                "Previsão de Férias por funcionário", "Previsão de Exame Médico", "TfrmPrevisaoFeriasRel"}),
    [](const ::testing::TestParamInfo<Procura>& i) { return std::string(i.param.nome); });

struct TarefaDoMes {
    const char* nome;
    const char* digitado;
    const char* abre;  // the form Enter opens
};

void PrintTo(const TarefaDoMes& c, std::ostream* os) { *os << c.nome; }

class HostWindowTarefaDoMes : public HostWindow, public ::testing::WithParamInterface<TarefaDoMes> {
protected:
    // The first entry the list shows, groups and the recent forms aside.
    QTreeWidgetItem* primeiraEntrada()
    {
        for (QTreeWidgetItemIterator it(arvore(), QTreeWidgetItemIterator::NotHidden); *it; ++it)
            if ((*it)->childCount() == 0)
                return *it;
        return nullptr;
    }
};

// The word a clerk types for each of the month's tasks opens that task's form with Enter, shown
// first in the list and marked there. A form of one person asks for the person first: the clerk
// picks none here, and the host still keeps it among the last opened.
TEST_P(HostWindowTarefaDoMes, EnterOpensTheFormOfTheWordTyped)
{
    const QString esperado = QString::fromUtf8(GetParam().abre);
    inicia();
    QTest::keyClicks(filtro(), QString::fromUtf8(GetParam().digitado));
    QTreeWidgetItem* marcado = arvore()->currentItem();
    ASSERT_NE(marcado, nullptr);
    EXPECT_EQ(marcado->toolTip(0), esperado) << qPrintable(marcado->text(0));
    EXPECT_EQ(marcado, primeiraEntrada()) << "marked: " << qPrintable(marcado->text(0)) << "; first shown: "
                                          << qPrintable(primeiraEntrada() ? primeiraEntrada()->text(0) : QString());
    m_janela->resize(1024, 768);
    testsupport::GuardaImagem(m_janela, QStringLiteral("host-procurar-%1.png").arg(QString::fromUtf8(GetParam().nome)));

    QTimer fechaEscolha;
    QObject::connect(&fechaEscolha, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    fechaEscolha.start(50);
    QTest::keyClick(filtro(), Qt::Key_Return);
    fechaEscolha.stop();
    QApplication::processEvents();
    EXPECT_EQ(RegistroUsuario()->value(QStringLiteral("Host/Recentes")).toStringList().value(0), esperado);
    if (QWidget* aberto = formularioAberto()) {
        EXPECT_EQ(ClasseDoFormulario(aberto), esperado);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Host, HostWindowTarefaDoMes,
    ::testing::Values(TarefaDoMes{"recibo", "recibo", "TfrmRecibo"},
                      TarefaDoMes{"empresa", "empresa", "TfrmEmpresasCon"},
                      TarefaDoMes{"funcionario", "funcionario", "TfrmFuncionarioCon"},
                      TarefaDoMes{"gps", "gps", "TfrmGuiaGPSFolha"},
                      TarefaDoMes{"folha", "folha", "TfrmRelatorioFolha"},
                      TarefaDoMes{"ferias", "ferias", "TfrmFuncionarioSADEFeriasCad"},
                      TarefaDoMes{"rescisao", "rescisao", "TfrmLancamentoCalculoRescisao"},
                      // the month's papers by the everyday names no caption writes
                      TarefaDoMes{"holerite", "holerite", "TfrmRecibo"},
                      TarefaDoMes{"contracheque", "Contracheque", "TfrmRecibo"},
                      TarefaDoMes{"contra_cheque", "contra-cheque", "TfrmRecibo"},
                      TarefaDoMes{"demonstrativo_de_pagamento", "demonstrativo de pagamento", "TfrmRecibo"},
                      TarefaDoMes{"folha_de_pagamento", "folha de pagamento", "TfrmRelatorioFolha"},
                      TarefaDoMes{"guia", "guia", "TfrmGuiaGPSFolha"},
                      TarefaDoMes{"guia_do_inss", "guia do inss", "TfrmGuiaGPSFolha"},
                      TarefaDoMes{"guia_do_fgts_da_rescisao", "guia fgts", "TfrmRelatorioGRFC"},
                      TarefaDoMes{"decimo_terceiro", "decimo terceiro", "TfrmLancamentoCalculo13Salario"},
                      TarefaDoMes{"13_with_its_ordinal", "13º", "TfrmLancamentoCalculo13Salario"},
                      // every paper the office prints or sends, by its everyday name, singular or plural
                      TarefaDoMes{"holerites", "holerites", "TfrmRecibo"},
                      TarefaDoMes{"trct", "trct", "TfrmRelatorioTermoRescisao"},
                      TarefaDoMes{"termo_de_rescisao", "termo de rescisao", "TfrmRelatorioTermoRescisao"},
                      TarefaDoMes{"termo_de_rescisao_do_contrato", "termo de rescisao do contrato de trabalho",
                                  "TfrmRelatorioTermoRescisao"},
                      TarefaDoMes{"demissao", "demissao", "TfrmLancamentoCalculoRescisao"},
                      TarefaDoMes{"gfip", "gfip", "TfrmIntegracaoSEFIP"},
                      TarefaDoMes{"comprovante_de_rendimentos", "comprovante de rendimentos", "TfrmInformeRendimento"},
                      TarefaDoMes{"informe_de_rendimentos", "informe de rendimentos", "TfrmInformeRendimento"},
                      TarefaDoMes{"informes_de_rendimentos", "informes de rendimentos", "TfrmInformeRendimento"},
                      TarefaDoMes{"resumo_da_folha", "resumo da folha", "TfrmRelatorioFolha"},
                      TarefaDoMes{"guias", "guias", "TfrmGuiaGPSFolha"},
                      // the person the files' refusals send the clerk to, in the singular of its caption
                      TarefaDoMes{"responsavel", "responsavel", "TfrmSocContRespCon"},
                      TarefaDoMes{"contador", "contador", "TfrmSocContRespCon"},
                      // the installation's own data, which the files' refusals name
                      TarefaDoMes{"instalacao", "instalacao", "TfrmConfiguracoesInstalacao"},
                      TarefaDoMes{"configuracoes", "configuracoes", "TfrmConfiguracoesInstalacao"},
                      TarefaDoMes{"fornecedor", "fornecedor", "TfrmConfiguracoesInstalacao"}),
    [](const ::testing::TestParamInfo<TarefaDoMes>& i) { return std::string(i.param.nome); });

// A form that works in several kinds is listed once per kind, and opens for the kind chosen.
TEST_F(HostWindow, TheLabelsAreListedOncePerKindAndOpenForTheKindChosen)
{
    inicia();
    QTest::keyClicks(filtro(), QStringLiteral("etiquetas"));
    // the one saying least beyond the word first, the others in the list's order
    EXPECT_EQ(entradasVisiveis(), (QStringList{"Etiquetas - Opção de FGTS", "Etiquetas - Cartão de ponto",
                                               "Etiquetas - Contrato de Experiência",
                                               "Etiquetas - Contrato de Trabalho"}));
    QTest::keyClicks(filtro(), QStringLiteral(" fgts"));
    QTest::keyClick(filtro(), Qt::Key_Return);
    ASSERT_EQ(formulariosAbertos(), QStringList{"Relatório de Etiquetas"});
    QWidget* aberto = formularioAberto();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(TagDoFormulario(aberto), 3);
    auto* titulo = aberto->findChild<QLabel*>(QStringLiteral("lblTituloRelatorio"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("Opção de FGTS"));

    reinicia();
    QTreeWidgetItem* recentes = arvore()->topLevelItem(0);
    ASSERT_EQ(recentes->childCount(), 1);
    EXPECT_EQ(recentes->child(0)->text(0), QStringLiteral("Etiquetas - Opção de FGTS"));
    EXPECT_TRUE(semMensagens());
}

// The labels printed for the employees chosen, through the report manager, are listed by what they
// print, apart from the labels by code range, though their windows say only "Etiquetas".
TEST_F(HostWindow, TheLabelsOfTheChosenEmployeesAreListedByWhatTheyPrint)
{
    inicia();
    QTest::keyClicks(filtro(), QStringLiteral("etiqueta funcionario"));
    EXPECT_EQ(entradasVisiveis(), (QStringList{"Etiqueta por funcionário - Opção de FGTS",
                                               "Etiqueta por funcionário - Contrato de Experiência",
                                               "Etiqueta por funcionário - Contrato de Trabalho"}));
    QTest::keyClicks(filtro(), QStringLiteral(" fgts"));
    QTest::keyClick(filtro(), Qt::Key_Return);
    ASSERT_EQ(formulariosAbertos(), QStringList{"Etiquetas"});
    QWidget* aberto = formularioAberto();
    ASSERT_NE(aberto, nullptr);
    EXPECT_EQ(ClasseDoFormulario(aberto), QStringLiteral("TfrmRelatorioEtiquetaOpcaoFGTS"));
    auto* titulo = aberto->findChild<QLabel*>(QStringLiteral("lblTituloRelatorio"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->text(), QStringLiteral("Opção F.G.T.S."));
    EXPECT_TRUE(semMensagens());
}

TEST_F(HostWindow, OpensOverTheWholeOfASmallScreenAndKeepsTheSizeTheUserGaveIt)
{
    THostWindow* w = inicia();
    EXPECT_TRUE(w->isMaximized());  // the test screen is smaller than 1024x768
    w->showNormal();
    w->setGeometry(40, 50, 700, 500);
    QApplication::processEvents();
    const QRect dada = w->geometry();

    w = reinicia();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_EQ(w->geometry(), dada);
}

// The place a window keeps, as the platform writes it (QWidget::saveGeometry, format 3): its frame
// and its inside at `lugar` (no frame), on the first screen, `larguraDaTela` wide.
QByteArray lugarGuardado(const QRect& lugar, int larguraDaTela, bool maximizada = false)
{
    QByteArray bytes;
    QDataStream escrita(&bytes, QIODevice::WriteOnly);
    escrita.setVersion(QDataStream::Qt_4_0);
    escrita << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << lugar << lugar << qint32(0) << quint8(maximizada)
            << quint8(0) << qint32(larguraDaTela) << lugar;
    return bytes;
}

// A window kept on a larger screen opens whole on a smaller one, at the size kept where it fits.
// The platform restores a place kept on a screen up to a quarter wider as it was: kept at
// 1280x1024, opened at 1024x768, its right side and status bar were off the screen. Here the
// same on the test's smaller screen, from one a quarter wider.
TEST_F(HostWindow, AWindowKeptOnALargerScreenOpensWholeOnASmallerOne)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect guardado(tela.width() / 8, tela.height() / 6, tela.width() * 11 / 10, tela.height() * 7 / 8);
    RegistroUsuario()->setValue(QStringLiteral("Host/Geometria"), lugarGuardado(guardado, tela.width() * 5 / 4));
    THostWindow* w = inicia();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_TRUE(tela.contains(w->frameGeometry())) << "screen " << qPrintable(rectangulo(tela)) << ", window "
                                                   << qPrintable(rectangulo(w->frameGeometry()));
    EXPECT_EQ(w->height(), guardado.height()) << "the height kept fits";
    EXPECT_GE(w->width(), tela.width() * 9 / 10) << "as wide as the screen lets it";
    testsupport::GuardaImagem(w, QStringLiteral("host-lugar-de-tela-maior.png"));

    // a place the user gives it on this screen is the one the next start opens at
    w->setGeometry(QRect(QPoint(tela.width() / 20, tela.height() / 20), w->sizeHint().expandedTo(tela.size() * 2 / 3)));
    QApplication::processEvents();
    const QRect dada = w->geometry();
    w = reinicia();
    EXPECT_EQ(w->geometry(), dada);
}

// The places a clerk left the window at on a 1280x1024 screen: as it opened, moved, moved off the
// left edge, at the whole of a 1024x768 screen, smaller ones against the bottom and the right
// edges and moved into the far corner, and maximized.
struct LugarGuardado {
    const char* nome;
    QRect lugar;
    bool maximizada = false;
};
const LugarGuardado kLugaresEm1280[] = {
    {"as it opened", QRect(0, 0, 1280, 1024)},
    {"moved", QRect(200, 150, 1280, 1024)},
    {"off the left edge", QRect(-300, 40, 1280, 1024)},
    {"the size of the smaller screen", QRect(0, 0, 1024, 768)},
    {"smaller, against the bottom edge", QRect(100, 118, 900, 650)},
    {"smaller, against the right edge", QRect(124, 60, 900, 650)},
    {"smaller, in the far corner", QRect(900, 700, 1000, 700)},
    {"maximized", QRect(0, 0, 1280, 1024), true},
};

// The frame the window manager put around the top-level X window `id`: its ancestor under the
// root window, borders included; nothing before the manager took it in.
std::optional<QRect> molduraNoX(xcb_connection_t* c, xcb_window_t id)
{
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> arvore(
            xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
        if (!arvore)
            return std::nullopt;
        if (arvore->parent == arvore->root)
            break;
        id = arvore->parent;
    }
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!g)
        return std::nullopt;
    const int borda = g->border_width;
    return QRect(g->x, g->y, g->width + 2 * borda, g->height + 2 * borda);
}

// Whether a window manager runs on the display (it names its own window on the root).
bool gerenciadorPresente(xcb_connection_t* c)
{
    const char nome[] = "_NET_SUPPORTING_WM_CHECK";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atomo(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nome - 1, nome), nullptr), &std::free);
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, atomo->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return r && xcb_get_property_value_length(r.get()) == 4;
}

// Run by HostSobGerenciador below in a program of its own, on the small X display it started with
// a window manager: the window kept on a larger screen, in each place, opens whole inside its frame.
TEST_F(HostWindow, DISABLED_IsWholeInsideAWindowManagersFrame)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "not on X11";
    xcb_connection_t* c = x11->connection();
    ASSERT_TRUE(QTest::qWaitFor([c] { return gerenciadorPresente(c); }, 10000))
        << "no window manager came up on the display";
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(tela.size(), QSize(1024, 768));
    for (const LugarGuardado& caso : kLugaresEm1280) {
        SCOPED_TRACE(caso.nome);
        RegistroUsuario()->setValue(QStringLiteral("Host/Geometria"), lugarGuardado(caso.lugar, 1280, caso.maximizada));
        THostWindow* w = inicia();
        const auto id = xcb_window_t(w->winId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return molduraNoX(c, id).value_or(w->geometry()) != w->geometry(); }, 5000))
            << "the window manager framed no window";
        // a window placed again once framed gets there in a moment
        std::ignore = QTest::qWaitFor([&] { return tela.contains(*molduraNoX(c, id)); }, 2000);
        const QRect moldura = *molduraNoX(c, id);
        EXPECT_TRUE(tela.contains(moldura)) << "screen " << qPrintable(rectangulo(tela)) << ", frame "
                                            << qPrintable(rectangulo(moldura));
        if (!caso.maximizada) {
            EXPECT_EQ(w->size(), caso.lugar.size().boundedTo(tela.size() - (moldura.size() - w->size())))
                << "at the size kept where it fits";
        }
        testsupport::GuardaImagem(w, QStringLiteral("host-sob-gerenciador-%1.png").arg(&caso - kLugaresEm1280));
        w->close();
        m_janela.reset();
        QApplication::processEvents();
    }
}

// A clerk's desktop: a 1024x768 X display (Xvfb) with a window manager that frames its windows
// (openbox), both installed by scripts/install-deps.sh. The window kept at 1280x1024 opens whole in
// every place above, the frame read from the display itself.
TEST(HostSobGerenciador, AWindowKeptAt1280x1024IsWholeOn1024x768InEveryPlace)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "no Xvfb or no openbox on this machine (bash scripts/install-deps.sh installs them): "
                        "the window under a window manager is not tested";

    // the display picks a free number and writes it on its output
    QProcess tela;
    tela.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(tela.waitForStarted(10000)) << qPrintable(tela.errorString());
    QByteArray numero;
    const QDeadlineTimer prazo(15000);
    while (!numero.contains('\n') && tela.waitForReadyRead(int(std::max<qint64>(1, prazo.remainingTime()))))
        numero += tela.readAllStandardOutput();
    ASSERT_TRUE(numero.contains('\n')) << "Xvfb gave no display: " << tela.readAllStandardError().constData();
    QProcessEnvironment ambiente = testsupport::AmbienteDaCopia();
    ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(numero.trimmed()));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    QProcess gerenciador;
    gerenciador.setProcessEnvironment(ambiente);
    gerenciador.start(openbox, {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(gerenciador.waitForStarted(10000)) << qPrintable(gerenciador.errorString());

    // the window in a program of its own, on that display; it waits (bounded) for the manager
    QProcess janela;
    janela.setProcessEnvironment(ambiente);
    janela.setProcessChannelMode(QProcess::MergedChannels);
    janela.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_also_run_disabled_tests"),
                  QStringLiteral("--gtest_filter=HostWindow.DISABLED_IsWholeInsideAWindowManagersFrame")});
    ASSERT_TRUE(janela.waitForStarted(10000)) << qPrintable(janela.errorString());
    if (!janela.waitForFinished(180000)) {
        janela.terminate();
        janela.waitForFinished(20000);
        ADD_FAILURE() << "the window's program did not end";
    }
    const QString saida = QString::fromUtf8(janela.readAll());
    EXPECT_EQ(janela.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(janela.exitCode(), 0) << qPrintable(saida);
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << qPrintable(saida);
    gerenciador.terminate();
    gerenciador.waitForFinished(10000);
    tela.terminate();
    tela.waitForFinished(10000);
}

// A window nobody placed (a first start without a window manager) leaves nothing for the next
// start; one kept that small by an earlier release opens at least at what its layout asks for.
TEST_F(HostWindow, OpensAtLeastAtItsLayoutsSizeAfterATinyKeptPlace)
{
    THostWindow* w = inicia();
    w->showNormal();
    w->setGeometry(10, 20, 120, 80);
    QApplication::processEvents();
    ASSERT_LT(w->width(), w->sizeHint().width());

    w = reinicia();
    const QSize tela = w->screen()->availableGeometry().size();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_GE(w->width(), std::min(w->sizeHint().width(), tela.width()));
    EXPECT_GE(w->height(), std::min(w->sizeHint().height(), tela.height()));
}

// Qt's own dialogs speak the clerk's language once the host loaded Qt's translations: a message
// box's buttons, the file dialog's words.
TEST(HostTraducoes, QtsOwnDialogsArePortuguese)
{
    ASSERT_TRUE(CarregaTraducoesQt(*QCoreApplication::instance()));
    QMessageBox caixa;
    caixa.setStandardButtons(QMessageBox::Cancel | QMessageBox::Save);
    EXPECT_EQ(caixa.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(caixa.button(QMessageBox::Save)->text(), QStringLiteral("Salvar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nome do arquivo:"));
    // the type of a folder in the dialog's list, which Qt's own file leaves in English
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Pasta"));
}

}  // namespace

namespace {

// The visible top-level labels: the start's small window.
QList<QLabel*> avisosNaTela()
{
    QList<QLabel*> avisos;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible())
            avisos << l;
    return avisos;
}

}  // namespace

// While the first start builds its database, or the engine is slow to answer, one small window
// says what is going on, its whole text on the screen, and goes before anything else appears.
TEST(HostAvisoDePartida, SaysWhatTheStartIsDoingAndGoesAway)
{
    const QString caminho = QStringLiteral("/home/escritorio/.local/share/Folha/folha.fdb");
    TAvisoDePartida aviso;
    aviso.Mostra(TextoAguardandoMotor(20));
    aviso.Mostra(TextoCriandoBanco(caminho));
    const QList<QLabel*> avisos = avisosNaTela();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos.front()->text(),
              QStringLiteral("Criando o banco de dados em %1. Na primeira vez isso leva alguns segundos.").arg(caminho));
    // a window list shows it apart from the main window's "Folha de Pagamento"
    EXPECT_EQ(avisos.front()->windowTitle(), ApplicationTitle() + QStringLiteral(" - Iniciando"));
    const QRect tela = avisos.front()->screen()->availableGeometry();
    EXPECT_TRUE(tela.contains(avisos.front()->frameGeometry())) << "the window leaves the screen";
    EXPECT_GE(avisos.front()->height(), avisos.front()->heightForWidth(avisos.front()->width())) << "its text is cut";
    testsupport::GuardaImagem(avisos.front(), QStringLiteral("aviso-de-partida.png"));
    aviso.Fecha();
    EXPECT_TRUE(avisosNaTela().isEmpty());
}
