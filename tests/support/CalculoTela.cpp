#include "support/CalculoTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "UnitTreeComboEmpresas.h"
#include "calculo/UnitCritica.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "lookups/UnitDlgConsulta.h"
#include "screens/UnitCalculoLogView.h"
#include "screens/UnitCalculoSimples.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "screens/UnitLancamentoFerias.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "screens/UnitPadraoLancamentoEventoCCCAD.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"

namespace testsupport {

void CalculoTelaTest::TearDown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmCalculoLogView*>(w))
            delete w;
    FormTest::TearDown();
}

TfrmCalculoSimples* CalculoTelaTest::abreCalculo(const QString& empresa, const QDate& mes, const QStringList& codigos)
{
    auto* f = abre<TfrmCalculoSimples>(QStringLiteral("TfrmCalculoSimples"));
    EXPECT_NE(f, nullptr);
    if (!f)
        return nullptr;
    EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(empresa));
    f->odTreeComboBoxEmpresasFilasChange();
    f->dteMesRef->setDate(mes);
    escolheFuncionarios(f, codigos);
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), size_t(codigos.size()));
    return f;
}

void CalculoTelaTest::escolheFuncionarios(TfrmCalculoSimples* f, const QStringList& codigos)
{
    marcaNaSelecao(f->ComboEditSelecaoFuncionario, Qt::Key_F2, codigos);
}

void CalculoTelaTest::marcaNaSelecao(QWidget* campo, Qt::Key tecla, const QStringList& codigos)
{
    comModal([&] { QTest::keyClick(campo, tecla); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 d->Marca(codigos);
                 QTest::keyClick(d->bbtnOk, Qt::Key_Space);
             });
}

void CalculoTelaTest::calcula(TfrmCalculoSimples* f) { teclaBotao(f, f->bbtnOkRel, Qt::Key_C); }

void CalculoTelaTest::calculaNaTela(const QString& empresa, const QDate& mes, const QStringList& codigos)
{
    TfrmCalculoSimples* f = abreCalculo(empresa, mes, codigos);
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    calcula(f);
    EXPECT_EQ(mensagensDaCritica(), "");
    f->close();
    mensagens().limpar();
}

void CalculoTelaTest::teclaBotao(QWidget* form, QAbstractButton* botao, Qt::Key letra)
{
    QSignalSpy clicado(botao, &QAbstractButton::clicked);
    tecla(form, letra, Qt::AltModifier);
    // a mnemonic clicks after the button's short press animation
    if (clicado.isEmpty())
        clicado.wait(5000);
    ASSERT_EQ(clicado.count(), 1) << "Alt+" << QKeySequence(letra).toString().toStdString() << " did not click "
                                  << botao->text().toStdString();
}

void CalculoTelaTest::consulta(const std::function<void()>& acao, const QString& procura)
{
    comModal(acao, [&](QWidget* w) {
        auto* d = qobject_cast<TfrmDlgConsulta*>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->edtProcura, procura);
        d->Pesquisa();
        QTest::keyClick(d->grdConsulta, Qt::Key_Return);
    });
}

TfrmCalculoLogView* CalculoTelaTest::critica()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TfrmCalculoLogView*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

std::string CalculoTelaTest::mensagensDaCritica()
{
    TfrmCalculoLogView* v = critica();
    if (!v)
        return {};
    QStringList linhas;
    std::function<void(QTreeWidgetItem*)> desce = [&](QTreeWidgetItem* i) {
        if (i->childCount() == 0)
            linhas << i->text(0).section(u'\n', -1).trimmed();
        for (int c = 0; c < i->childCount(); ++c)
            desce(i->child(c));
    };
    for (int i = 0; i < v->dxMasterView->topLevelItemCount(); ++i)
        desce(v->dxMasterView->topLevelItem(i));
    v->close();
    return linhas.join(u'|').toStdString();
}

TfrmLancamentoCalculoRescisao* CalculoTelaTest::demiteNaTela(const char* codigo, const char* data, const char* diasAviso,
                                                             const char* configuracao)
{
    auto* rescisao = abre<TfrmLancamentoCalculoRescisao>(QStringLiteral("TfrmLancamentoCalculoRescisao"));
    if (!rescisao)
        return nullptr;
    // typed and left with Tab, as the clerk goes from field to field
    const auto preenche = [&](QLineEdit* campo, const char* texto) {
        digita(campo, QString::fromUtf8(texto));
        tecla(rescisao, Qt::Key_Tab);
    };
    rescisao->DBGridRescisao->setFocus();
    consulta([&] { QTest::keyClick(rescisao->DBGridRescisao, Qt::Key_Insert); }, QString::fromUtf8(codigo));
    digita(rescisao->dedtDATAAVISO, QString::fromUtf8(data));
    digita(rescisao->dedtDATADESLIG, QString::fromUtf8(data));
    escolhe(rescisao->cbTIPOAVISO, QStringLiteral("2 - INDENIZADO"));
    preenche(rescisao->edtDIASAVISO, diasAviso);
    preenche(rescisao->edtCOD_RESCISAO, configuracao);
    escolhe(rescisao->cbDESCONTARAVISO, QStringLiteral("2 - NÃO"));
    escolhe(rescisao->cbCALCULAR_MEDIA, QStringLiteral("2 - SEM MÉDIAS"));
    for (QComboBox* c : {rescisao->cbINSSAVISOINDENIZADO, rescisao->cbINSS13INDENIZADO, rescisao->cbIRSOBFERIAS,
                         rescisao->cbREP_VAGA, rescisao->cbFALTA_FERIAS})
        if (c->isEnabled())
            escolhe(c, QStringLiteral("2 - NÃO"));
    return rescisao;
}

namespace {

// The occurrences of a critique, "|" between them.
std::string ocorrencias(vcl::RecordSet& rs)
{
    QStringList l;
    for (int i = 0; i < rs.recordCount(); ++i) {
        rs.moveTo(i);
        l << rs.fieldByName(QStringLiteral("OCORRENCIA")).asString();
    }
    return l.join(u'|').toStdString();
}

}  // namespace

bool CalculoTelaTest::saiDaEntrada(TfrmPadraoLancamentoEventoCon* entrada)
{
    if (!entrada->isVisible())
        return false;
    mensagens().responder(mbYes);
    QTest::keyClick(entrada, Qt::Key_Escape);
    if (entrada->isVisible())
        entrada->reject();
    return true;
}

std::string CalculoTelaTest::errosDaEntrada(TfrmPadraoLancamentoEventoCon* entrada)
{
    return ocorrencias(entrada->Critica->Erros());
}

std::string CalculoTelaTest::ferias(const char* inicio, const char* fim, QCheckBox* TfrmLancamentoFeriasEventoCon::*marca)
{
    std::string erros = "-";
    bool gozo = false;
    periodosDeFerias([&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        agendaModal<TfrmLancamentoFeriasEventoCon>(gozo, [&](TfrmLancamentoFeriasEventoCon* t) {
            if (marca) {
                (t->*marca)->setFocus();
                QTest::keyClick(t->*marca, Qt::Key_Space);
            }
            digita(t->dedtInicioGozo, QString::fromUtf8(inicio));
            tecla(t, Qt::Key_Tab);
            digita(t->dedtFimGozo, QString::fromUtf8(fim));
            tecla(t, Qt::Key_Tab);
            erros = errosDaEntrada(t);
            teclaOk(t);
            saiDaEntrada(t);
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

std::string CalculoTelaTest::demite(const char* codigo, const char* data, const char* saldoFGTS)
{
    auto* rescisao = demiteNaTela(codigo, data, "30", "001");
    if (!rescisao)
        return "no screen";
    if (saldoFGTS) {
        digita(rescisao->edtSALDOFGTS, QString::fromUtf8(saldoFGTS));
        tecla(rescisao, Qt::Key_Tab);
    }
    bool entrada = false;
    std::string erros = "-";
    agendaModal<TfrmPadraoLancamentoEventoCon>(entrada, [&](TfrmPadraoLancamentoEventoCon* e) {
        erros = errosDaEntrada(e);
        teclaOk(e);
        saiDaEntrada(e);
    });
    teclaBotao(rescisao, rescisao->BtnCalcular, Qt::Key_C);
    EXPECT_TRUE(entrada) << "the termination's events did not open: " << mensagens().textos().join(u'|').toStdString();
    rescisao->close();
    return erros;
}

void CalculoTelaTest::periodosDeFerias(const std::function<void(TfrmLancamentoFeriasPeriodoAquisitivo*)>& drive)
{
    auto* f = abre<TfrmLancamentoFerias>(QStringLiteral("TfrmLancamentoFerias"));
    ASSERT_NE(f, nullptr);
    periodosDoPrimeiro(f, drive);
    f->close();
}

void CalculoTelaTest::lancaCentro(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* dias)
{
    comModal([&] { e->sbtAddCentroCusto->click(); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoLancamentoEventoCCCad*>(w);
                 ASSERT_NE(d, nullptr);
                 digita(d->EdtCentroCusto, QString::fromUtf8(codigo));
                 tecla(d, Qt::Key_Tab);
                 if (*dias)
                     digita(d->edtReferencia, QString::fromUtf8(dias));
                 teclaOk(d);
             });
}

void CalculoTelaTest::periodosDoPrimeiro(TfrmLancamentoFerias* lista,
                                         const std::function<void(TfrmLancamentoFeriasPeriodoAquisitivo*)>& drive)
{
    lista->GridFuncionarios->setFocus();
    comModal([&] { QTest::keyClick(lista->GridFuncionarios, Qt::Key_Return); },
             [&](QWidget* w) {
                 auto* p = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivo*>(w);
                 ASSERT_NE(p, nullptr);
                 drive(p);
                 QTest::keyClick(p, Qt::Key_Escape);
             });
}

}  // namespace testsupport
