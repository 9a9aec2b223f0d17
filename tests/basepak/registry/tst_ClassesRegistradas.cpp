// Every class the loaded packages register can be opened by its name, as the host does, on a
// fresh database: it shows, or says why it does not, and OK and Esc pressed by a user end neither
// the form nor the program. Over a company with one employee, on a screen of 1024×768, it fits the
// screen, opens at least at its layout's minimum size and cuts nothing on any of its pages (a
// label's text, an edit's mask or short field, a tab's caption); with FOLHA_FORMULARIOS_PNG naming
// a folder, each page is written there as a picture. New forms are covered once they register.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLibrary>
#include <QTabBar>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <set>

#include "CaminhosDaBuild.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitPadraoCad.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"
#include "lookups/UnitDlgConsulta.h"
#include "registry/ClassRegistry.h"
#include "support/Cadastros.h"
#include "support/FormNaTela.h"
#include "support/FormTest.h"

// The class name, as the case is named, in the listing of a failed case.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* os) { *os << texto.toStdString(); }
QT_END_NAMESPACE

namespace {

// The host loads every package beside it, which registers their classes; so does this program,
// before its cases are listed, on the screen the forms are drawn for.
const bool pacotesCarregados = [] {
    testsupport::UsaTelaDe1024x768();
    for (const char* pacote : {"regpak", "calcpak", "reppak", "xchgpak"})
        QLibrary(buildpaths::binDir(u"/lib%1.so").arg(QLatin1String(pacote))).load();
    return true;
}();

// Empty when the window stands centred over `dona` (within a pixel), or against the screen's edge
// where centring would take it off; else where it stands.
QString foraDoCentro(QWidget* janela, QWidget* dona)
{
    const QRect livre = janela->screen()->availableGeometry();
    const QRect r = janela->frameGeometry();
    const QPoint d = r.center() - dona->frameGeometry().center();
    const bool x = std::abs(d.x()) <= 1 || r.left() == livre.left() || r.right() == livre.right();
    const bool y = std::abs(d.y()) <= 1 || r.top() == livre.top() || r.bottom() == livre.bottom();
    if (livre.contains(r) && x && y)
        return {};
    const auto texto = [](const QRect& q) { return QStringLiteral("(%1,%2) %3x%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()); };
    return QStringLiteral("at %1 over its window at %2").arg(texto(r), texto(dona->frameGeometry()));
}

class ClasseRegistrada : public testsupport::FormTest, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // A window the form opens over itself is closed like the user would, so that nothing waits
        // for an answer nobody gives; a form that asks for its employee first gets the first one.
        m_vigia = new QTimer;
        QObject::connect(m_vigia, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_form.data() && modal->isVisible()) {
                m_outras << QString::fromLatin1(modal->metaObject()->className());
                if (auto* d = qobject_cast<TfrmDlgConsulta*>(modal); d && !m_form && !d->tab.isEmpty())
                    d->Escolhe();
                else
                    modal->close();
            }
        });
        m_vigia->start(50);
    }
    void TearDown() override
    {
        delete m_vigia;
        FormTest::TearDown();
    }

    static void tecla(QWidget* form, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        if (QApplication::activeWindow() != form->window()) {
            form->window()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(form->window(), 1000)) << "the form never became active";
        }
        const QList<QPointer<QAbstractButton>> antes = apertados();
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(tecla), mod);
        // A mnemonic clicks after the button's short press animation: wait for that click, where a
        // fixed pause made every other key wait as long.
        QApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&] { return apertados() == antes; }, 1000)) << "a button stayed pressed";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The buttons shown pressed (a tool button may stay so as its state).
    static QList<QPointer<QAbstractButton>> apertados()
    {
        QList<QPointer<QAbstractButton>> r;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isDown())
                r << b;
        return r;
    }

    // What shows now cuts nothing (each cut said once); its picture when asked for.
    void confere(const QString& pagina)
    {
        for (const QString& corte : testsupport::CortesNaTela(m_form))
            if (m_cortes.insert(corte).second)
                ADD_FAILURE() << qPrintable(GetParam() + pagina) << ": " << corte.toStdString();
        testsupport::GravaImagemSePedida(m_form, GetParam() + pagina);
    }

    // The form opened over a company with one employee; false when it closed at once (it has
    // nothing of its own to show, and the case that opens it bare sees it say so).
    bool abreComUmFuncionario()
    {
        const qint64 empresa = testsupport::insereEmpresaAtual(GlobalDataModule.IBGeral);
        testsupport::insereFuncionario(GlobalDataModule.IBGeral, empresa, QStringLiteral("00001"),
                                       QStringLiteral("FULANO DE TAL"));
        m_form = abre<QWidget>(GetParam());
        EXPECT_NE(m_form.data(), nullptr);
        QTest::qWait(50);
        return m_form && m_form->isVisible();
    }

    // The words of a caption or of a field named in a message as a clerk reads them: no accents,
    // no case, no plural, without the little words ("de", "da"); a caption spelt in spaced
    // letters ("I n t e r v a l o") is one word.
    static QStringList palavras(QString texto)
    {
        texto.remove(u'&');
        texto = texto.normalized(QString::NormalizationForm_D).toLower();
        QString limpo;
        for (QChar c : texto)
            if (c.category() != QChar::Mark_NonSpacing)
                limpo += c.isLetterOrNumber() ? c : QChar(u' ');
        QStringList r = limpo.split(u' ', Qt::SkipEmptyParts);
        if (r.size() > 3 && std::all_of(r.begin(), r.end(), [](const QString& p) { return p.size() == 1; }))
            r = QStringList{r.join(QString())};
        static const QStringList pequenas = QStringLiteral("de da do das dos e ou a o").split(u' ');
        QStringList sem;
        for (QString p : r) {
            if (pequenas.contains(p))
                continue;
            if (p.size() > 3 && p.endsWith(u's'))
                p.chop(1);
            sem << p;
        }
        return sem;
    }
    // a is b or its abbreviation: b's first letter, then some of its letters in order ("venc" and
    // "qtde" of "vencimento" and "quantidade")
    static bool abrevia(const QString& a, const QString& b)
    {
        if (a.isEmpty() || b.isEmpty() || a[0] != b[0] || a.size() > b.size())
            return false;
        qsizetype j = 0;
        for (QChar c : b)
            if (j < a.size() && a[j] == c)
                ++j;
        return j == a.size();
    }
    // Each word of parte is in todo, whole or abbreviated.
    static bool contidas(const QStringList& parte, const QStringList& todo)
    {
        return !parte.isEmpty() && std::all_of(parte.begin(), parte.end(), [&](const QString& p) {
            return std::any_of(todo.begin(), todo.end(), [&](const QString& t) { return abrevia(p, t) || abrevia(t, p); });
        });
    }
    // A field named in a message is one the clerk finds on the form: its words are those of a
    // caption shown ("Tipo de Folha" for "Tipo Folha"), or hold them all ("Data de emissão" for
    // the "Emissão" of a dates box).
    static bool nomeVisto(const QString& campo, const QStringList& vistos)
    {
        const QStringList nome = palavras(campo);
        return std::any_of(vistos.begin(), vistos.end(), [&](const QString& rotulo) {
            const QStringList r = palavras(rotulo);
            return contidas(nome, r) || contidas(r, nome);
        });
    }
    // The captions of the form's labels, groups, boxes, pages and grid columns.
    static QStringList rotulosVistos(QWidget* form)
    {
        QStringList r;
        for (QLabel* l : form->findChildren<QLabel*>())
            r << l->text();
        for (QGroupBox* g : form->findChildren<QGroupBox*>())
            r << g->title();
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            r << b->text();
        for (QTabBar* t : form->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i)
                r << t->tabText(i);
        for (QAbstractItemView* v : form->findChildren<QAbstractItemView*>())
            if (QAbstractItemModel* m = v->model())
                for (int c = 0; c < m->columnCount(); ++c)
                    r << m->headerData(c, Qt::Horizontal).toString();
        r.removeAll(QString());
        return r;
    }

    QPointer<QWidget> m_form;
    QStringList m_outras;
    std::set<QString> m_cortes;

private:
    QTimer* m_vigia = nullptr;
};

TEST_P(ClasseRegistrada, OpensByNameAndTakesOkAndEsc)
{
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    if (!m_form || !m_form->isVisible()) {
        // Nothing of its own to work on: it must say so, not vanish.
        EXPECT_FALSE(mensagens().mostradas().empty()) << "closed without a word";
        return;
    }
    if (auto* ok = m_form->findChild<QPushButton*>(QStringLiteral("bbtnOk")); ok && ok->isVisible() && ok->isEnabled())
        tecla(m_form, Qt::Key_O, Qt::AltModifier);
    if (m_form && m_form->isVisible())
        tecla(m_form, Qt::Key_Escape);
    for (const TMensagem& m : mensagens().mostradas())
        EXPECT_FALSE(m.text.startsWith(QStringLiteral("Exceção"))) << qPrintable(m.text + QLatin1Char('\n') + m.detalhes);
    // OK names each field it refuses by the caption the clerk sees on the form
    const QString cabecalho = QStringLiteral("Preencha corretamente os campos abaixo:\n\n");
    for (const TMensagem& m : mensagens().mostradas()) {
        if (!m.text.startsWith(cabecalho) || !m_form)
            continue;
        const QStringList vistos = rotulosVistos(m_form);
        for (const QString& campo : m.text.mid(cabecalho.size()).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_TRUE(nomeVisto(campo, vistos))
                << qPrintable(GetParam()) << ": OK names \"" << campo.toStdString() << "\", a caption the form does not show (it shows: "
                << vistos.join(QStringLiteral(" | ")).toStdString() << ")";
    }
}

TEST_P(ClasseRegistrada, FitsTheScreenAndCutsNothing)
{
    if (!abreComUmFuncionario())
        return;
    ASSERT_EQ(m_form->screen()->availableGeometry().size(), QSize(1024, 768));
    EXPECT_TRUE(testsupport::InteiraNaTela(m_form, GetParam()));
    // each page then, what the opening already showed said once
    for (const QString& corte : testsupport::CortesNaTela(m_form))
        m_cortes.insert(corte);
    testsupport::PercorrePaginas(m_form, [this](const QString& pagina) { confere(pagina); });
}

// An edit form whose first field holds typed text asks before Esc throws it away; No keeps the
// form open with the text.
TEST_P(ClasseRegistrada, EscAsksWhenTheFirstFieldHoldsTypedText)
{
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    if (!m_form || !m_form->isVisible() || !qobject_cast<TfrmPadraoCad*>(m_form.data()))
        return;
    auto* campo = qobject_cast<QLineEdit*>(m_form->focusWidget());
    if (!campo || campo->isReadOnly())
        return;  // the first field is no text (a list, a choice)
    const QString antes = campo->text();
    for (const char* texto : {"1", "A"}) {
        QTest::keyClicks(campo, QString::fromLatin1(texto));
        if (campo->text() != antes)
            break;
    }
    if (campo->text() == antes)
        return;  // it takes neither a digit nor a letter
    const QString digitado = campo->text();
    mensagens().limpar();
    mensagens().responder(mbNo);
    tecla(m_form, Qt::Key_Escape);
    ASSERT_TRUE(m_form && m_form->isVisible()) << "Esc closed the form over typed text";
    EXPECT_EQ(mensagens().textos().value(0), QStringLiteral("Deseja cancelar operação ?"));
    EXPECT_EQ(campo->text(), digitado);
    mensagens().responder(mbYes);
    tecla(m_form, Qt::Key_Escape);
}

// An edit form opened as the host opens it, on a new record with nothing typed (as after a save),
// closes on Esc without asking: what the form filled in itself is not the clerk's to lose.
TEST_P(ClasseRegistrada, EscClosesAnEditForm)
{
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    if (!m_form || !m_form->isVisible() || !qobject_cast<TfrmPadraoCad*>(m_form.data()))
        return;  // not an edit form, or one with nothing of its own to show
    mensagens().responder(mbYes);
    tecla(m_form, Qt::Key_Escape);
    EXPECT_TRUE(!m_form || !m_form->isVisible()) << "Esc left the edit form open";
    // nothing was typed: nothing to lose, nothing to ask
    EXPECT_FALSE(mensagens().textos().contains(QStringLiteral("Deseja cancelar operação ?")))
        << "Esc over an untouched record asked to cancel";
}

// An edit form's Tab reads each page top to bottom, each line left to right (the order the form
// set; what its checks on leaving a field do is each form's own test).
TEST_P(ClasseRegistrada, TabReadsEachPageOfAnEditFormInOrder)
{
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    auto* cadastro = qobject_cast<TfrmPadraoCad*>(m_form.data());
    if (!m_form || !m_form->isVisible() || !cadastro)
        return;
    bool comPaginas = false;
    testsupport::PercorrePaginas(m_form, [&](const QString& pagina) {
        comPaginas = true;
        EXPECT_TRUE(testsupport::CadeiaNaOrdemDeLeitura(cadastro->pnlCampos, GetParam() + pagina));
    });
    if (!comPaginas && m_form) {
        EXPECT_TRUE(testsupport::CadeiaNaOrdemDeLeitura(cadastro->pnlCampos, GetParam()));
    }
}

// Each button has its Alt key, and each Alt key has one target on each page; and no other key runs two commands of the window at
// once (Ctrl+F both "Procurar" and a page of the record), nor takes an editing key (copy, paste,
// cut, select all) from the controls. A detail dialog, which shows only over its form (a
// dependant's, a company's PAT), is checked as built.
TEST_P(ClasseRegistrada, EachKeyHasOneTargetOnEachPage)
{
    if (!abreComUmFuncionario()) {
        std::unique_ptr<QWidget> construido(CreateRegisteredForm(GetParam()));
        if (!qobject_cast<TfrmPadraoCadDlgAux*>(construido.get()))
            return;
        for (const QString& conflito : testsupport::AtalhosEmConflito(construido.get()))
            ADD_FAILURE() << qPrintable(GetParam()) << ": " << conflito.toStdString();
        for (const QString& repetida : testsupport::MnemonicosRepetidos(construido.get()))
            ADD_FAILURE() << qPrintable(GetParam()) << ": " << repetida.toStdString();
        return;
    }
    for (const QString& conflito : testsupport::AtalhosEmConflito(m_form))
        ADD_FAILURE() << qPrintable(GetParam()) << ": " << conflito.toStdString();
    // the entry screens and wizards have side buttons of words too, pressed by their letters
    const bool lancamento = m_form->inherits("TfrmPadraoLancamento") || m_form->inherits("TfrmLancamentoCalculoRescisao");
    std::set<QString> vistas;
    const auto confereTeclas = [&](const QString& pagina) {
        for (const QString& repetida : testsupport::MnemonicosRepetidos(m_form))
            if (vistas.insert(repetida).second)
                ADD_FAILURE() << qPrintable(GetParam() + pagina) << ": " << repetida.toStdString();
        for (const QString& botao : testsupport::BotoesSemTecla(m_form, lancamento))
            if (vistas.insert(botao).second)
                ADD_FAILURE() << qPrintable(GetParam() + pagina) << ": " << botao.toStdString();
    };
    confereTeclas(QString());
    testsupport::PercorrePaginas(m_form, confereTeclas);
}

// Tab pressed on every form (lists, reports and selections included) reads each page top to
// bottom and each line left to right, reaching every control, and Shift+Tab walks the same way
// back: the keys are pressed, so what the exits do with the focus counts. A field of a new record
// that refuses to be left empty ends the walk there (its form's own test fills it), says why,
// and lets Shift+Tab leave it, back to what is above.
TEST_P(ClasseRegistrada, TabAndShiftTabWalkEachPageInReadingOrder)
{
    if (!abreComUmFuncionario())
        return;
    const auto confere = [&](QWidget* area, const QString& nome) {
        if (!m_form || !m_form->isVisible() || !area->isVisible())
            return;
        // A new record's code above the pages keeps the focus until it holds one: the clerk types
        // it first, and Tab takes it.
        if (QWidget* primeiro = testsupport::PrimeiroDoTab(area)) {
            primeiro->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QWidget* codigo = QApplication::focusWidget();
            if (qobject_cast<QLineEdit*>(codigo) && !area->isAncestorOf(codigo)) {
                QTest::keyClicks(codigo, QStringLiteral("1"));
                tecla(codigo, Qt::Key_Tab);
            }
        }
        if (m_form && m_form->isVisible() && area->isVisible()) {
            mensagens().limpar();
            EXPECT_TRUE(testsupport::TabNaOrdemDeLeitura(area, nome, true,
                                                         [this] { return !mensagens().mostradas().empty(); }));
        }
    };
    // each page of the window's first pages (the others are inside them), as the user opens it
    QStackedWidget* pilha = nullptr;
    for (QStackedWidget* p : m_form->findChildren<QStackedWidget*>())
        if (p->isVisible() && (!pilha || p->isAncestorOf(pilha)))
            pilha = p;
    if (!pilha) {
        confere(m_form, GetParam());
        return;
    }
    auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget());
    for (int i = 0; i < pilha->count() && m_form && m_form->isVisible(); ++i) {
        if (abas && (!abas->isTabEnabled(i) || !abas->isTabVisible(i)))
            continue;
        if (abas)
            abas->setCurrentIndex(i);
        else
            pilha->setCurrentIndex(i);
        QApplication::processEvents();
        confere(pilha->widget(i), GetParam() + QStringLiteral("-%1-%2").arg(abas ? abas->objectName() : pilha->objectName()).arg(i));
    }
}

// Shift+Tab goes back from a wrong value as from an empty one: an unreadable month, an impossible
// day and an unknown company stay shown as typed, without a word, and the focus goes to what is
// above (OK asks for them).
TEST_P(ClasseRegistrada, ShiftTabLeavesAWrongMonthDayOrCompanyAsTyped)
{
    if (!abreComUmFuncionario())
        return;
    struct Campo {
        QPointer<QLineEdit> edit;
        const char* errado;
        const char* mostrado;
    };
    std::vector<Campo> campos;
    for (vcl::MonthEdit* m : m_form->findChildren<vcl::MonthEdit*>())
        campos.push_back({m, "97", "97/"});
    for (vcl::DateEdit* d : m_form->findChildren<vcl::DateEdit*>())
        campos.push_back({d, "31022010", "31/02/2010"});
    for (QLineEdit* e : m_form->findChildren<QLineEdit*>(QStringLiteral("ComboEditSelecaoEmpresaFila")))
        campos.push_back({e, "97", "97"});
    for (const Campo& c : campos) {
        if (!m_form || !m_form->isVisible())
            return;
        QLineEdit* campo = c.edit;
        if (!campo || !campo->isVisible() || !campo->isEnabled() || campo->isReadOnly() || !(campo->focusPolicy() & Qt::TabFocus))
            continue;
        campo->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() != campo)
            continue;  // a field the form keeps until something above is filled
        if (!qobject_cast<vcl::MonthEdit*>(campo))
            campo->selectAll();  // a month entered by Tab has its month selected, the year kept
        QTest::keyClicks(campo, QString::fromLatin1(c.errado));
        const QString digitado = campo->text();
        if (!digitado.contains(QString::fromLatin1(c.mostrado)))
            continue;  // not a field of this kind of value
        mensagens().limpar();
        tecla(campo, Qt::Key_Backtab, Qt::ShiftModifier);
        if (!m_form || !campo)
            return;
        const QString nome = GetParam() + QLatin1Char(' ') + campo->objectName();
        EXPECT_NE(QApplication::focusWidget(), campo) << qPrintable(nome) << ": Shift+Tab kept the focus on \"" << digitado.toStdString() << '"';
        EXPECT_TRUE(mensagens().mostradas().empty())
            << qPrintable(nome) << ": Shift+Tab said " << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(campo->text(), digitado) << qPrintable(nome);
        mensagens().limpar();
    }
}

// A form opens over the window it was opened from, centred on it as far as the screen lets it,
// wherever its own size or a kept geometry would have put it: the host's window stands to one side.
TEST_P(ClasseRegistrada, OpensCentredOnTheWindowItIsOpenedFrom)
{
    const qint64 empresa = testsupport::insereEmpresaAtual(GlobalDataModule.IBGeral);
    testsupport::insereFuncionario(GlobalDataModule.IBGeral, empresa, QStringLiteral("00001"), QStringLiteral("FULANO DE TAL"));
    QWidget host;
    host.setGeometry(40, 30, 520, 400);
    host.show();
    // as the host opens a form: a window of its own over the host's
    m_form = CreateRegisteredForm(GetParam(), &host, 0);
    ASSERT_NE(m_form.data(), nullptr);
    m_form->setWindowFlag(Qt::Window);
    m_form->show();
    QTest::qWait(50);
    if (m_form && m_form->isVisible()) {
        const QString fora = foraDoCentro(m_form, &host);
        EXPECT_TRUE(fora.isEmpty()) << qPrintable(GetParam()) << ": " << qPrintable(fora);
    }
    delete m_form.data();
}

// OK pressed on a form opened with nothing typed: each refusal it says (a warning or an error)
// names where to mend it, a caption the form shows (a field, a group, a page), a form's title or a
// text in quotes.
TEST_P(ClasseRegistrada, EachRefusalOfOkNamesWhereToMendIt)
{
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    auto* ok = m_form ? m_form->findChild<QPushButton*>(QStringLiteral("bbtnOk")) : nullptr;
    if (!m_form || !m_form->isVisible() || !ok || !ok->isVisible() || !ok->isEnabled())
        return;
    QStringList vistos = rotulosVistos(m_form);
    vistos << m_form->windowTitle();
    for (const QString& classe : RegisteredClasses())
        vistos << CaptionOfClass(classe);
    for (const QString& botao : {QStringLiteral("&Ok"), QStringLiteral("&Cancelar")})
        vistos.removeAll(botao);
    tecla(m_form, Qt::Key_O, Qt::AltModifier);
    for (const TMensagem& m : mensagens().mostradas()) {
        // a question, or word that nothing matched what was chosen, is no refusal
        if (m.buttons != mbOK || (m.icon != TMsgIcone::Aviso && m.icon != TMsgIcone::Erro))
            continue;
        const QStringList texto = palavras(m.text);
        const bool nomeia = m.text.contains(u'"') || m.text.contains(u'\u201c')
                            || std::any_of(vistos.begin(), vistos.end(), [&](const QString& v) {
                                   QStringList r = palavras(v);
                                   r.removeIf([](const QString& p) { return p.size() < 2; });
                                   return !r.isEmpty() && std::all_of(r.begin(), r.end(),
                                                                      [&](const QString& p) { return texto.contains(p); });
                               });
        EXPECT_TRUE(nomeia) << qPrintable(GetParam()) << ": \"" << m.text.toStdString() << "\" names no place to mend it";
    }
}

// A form that works on a company's month opens where the office works: on the company in use and
// on the last month the office calculated (January 2027, neither today's month nor the last ended).
TEST_P(ClasseRegistrada, AFormOfACompanysMonthOpensOnTheCompanyInUseAndTheLastMonthCalculated)
{
    const qint64 outra = testsupport::insereEmpresa(GlobalDataModule.IBGeral, QStringLiteral("0002"));
    const qint64 empresa = testsupport::insereEmpresaAtual(GlobalDataModule.IBGeral);
    const qint64 pessoa = testsupport::insereFuncionario(GlobalDataModule.IBGeral, empresa, QStringLiteral("00001"),
                                                         QStringLiteral("FULANO DE TAL"));
    executa(QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                           "DATAPAGAMENTO) values (1, :F, 1090, '1', 'N', '2027-01-01', '2027-01-30')"),
            {{QStringLiteral("F"), pessoa}});
    ASSERT_NE(outra, empresa);
    m_form = abre<QWidget>(GetParam());
    ASSERT_NE(m_form.data(), nullptr);
    QTest::qWait(50);
    auto* f = qobject_cast<TfrmPadraoSelecaoEmpresaFila*>(m_form.data());
    if (!m_form || !m_form->isVisible() || !f || !f->Competencia() || f->Competencia()->isHidden())
        return;
    EXPECT_EQ(f->get_Empresa(), empresa) << qPrintable(GetParam());
    EXPECT_EQ(f->Competencia()->date().toString(QStringLiteral("MM/yyyy")), QStringLiteral("01/2027")) << qPrintable(GetParam());
}

// Every reference month is the month control: no edit of any form, on any page, shown or waiting
// for its search or option, is a "mm/yyyy" mask (it took "jun" as "/" and "06" as "06/").
TEST_P(ClasseRegistrada, NoMonthFieldIsAMask)
{
    if (!abreComUmFuncionario())
        return;
    for (vcl::MaskEdit* e : m_form->findChildren<vcl::MaskEdit*>()) {
        // the mask's characters, without its options, its case sign and its escapes
        QString mascara = e->editMask().section(u';', 0, 0);
        mascara.remove(u'\\');
        if (mascara.startsWith(u'!'))
            mascara.remove(0, 1);
        EXPECT_NE(mascara, QStringLiteral("99/9999"))
            << qPrintable(GetParam()) << ' ' << qPrintable(e->objectName()) << ": a month typed into a mask";
    }
}

// A detail dialog opens from its form only: opened there as the clerk opens it, empty and then
// filled (the longest event description), it fits the screen and cuts nothing.
class DialogoDeDetalhe : public testsupport::FormTest {};

TEST_F(DialogoDeDetalhe, FixedEventItemFitsTheScreenEmptyAndWithALongEventDescription)
{
    const QString descricao = QStringLiteral("ADICIONAL NOTURNO PROPORCIONAL");  // the column's 30 characters
    executa(QStringLiteral("insert into FP_EVENTOS (CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, PROPORCIONAL, "
                           "EMITE_REFER) values ('0010', :D, '1', 'V', 'I', 1, 'S', 'S')"),
            {{QStringLiteral("D"), descricao}});
    QWidget* f = abre<QWidget>(QStringLiteral("TfrmGruposFixosCad"));
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f->focusWidget(), QStringLiteral("7"));
    tecla(f, Qt::Key_Tab);
    QTest::keyClicks(f->focusWidget(), QStringLiteral("GRUPO DE EVENTOS FIXOS"));
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget()->objectName(), QStringLiteral("dbgItens"));
    for (const bool comDados : {false, true}) {
        bool aberto = false;
        comModal([&] { tecla(f, Qt::Key_Insert); },
                 [&](QWidget* d) {
                     aberto = true;
                     if (comDados) {
                         auto* codigo = d->findChild<QLineEdit*>(QStringLiteral("cbeCodigo"));
                         ASSERT_NE(codigo, nullptr);
                         codigo->setFocus();
                         QTest::keyClicks(codigo, QStringLiteral("10"));
                         tecla(d, Qt::Key_Tab);
                         auto* desc = d->findChild<QLineEdit*>(QStringLiteral("edtDescricao"));
                         ASSERT_NE(desc, nullptr);
                         EXPECT_EQ(desc->text(), descricao);
                     }
                     ASSERT_EQ(d->screen()->availableGeometry().size(), QSize(1024, 768));
                     const QString fora = foraDoCentro(d, f);
                     EXPECT_TRUE(fora.isEmpty()) << "the item " << qPrintable(fora);
                     EXPECT_TRUE(testsupport::InteiraNaTela(
                         d, QStringLiteral("TfrmGruposFixoItemCadDlgAux") + (comDados ? QStringLiteral("-dados") : QString())));
                     mensagens().responder(mbYes);
                     tecla(d, Qt::Key_Escape);
                 });
        EXPECT_TRUE(aberto) << "Insert in the items opened no item";
    }
}

INSTANTIATE_TEST_SUITE_P(Todas, ClasseRegistrada, ::testing::ValuesIn(RegisteredClasses().toVector()),
                         [](const ::testing::TestParamInfo<QString>& i) { return i.param.toStdString(); });

}  // namespace
