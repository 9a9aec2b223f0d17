#include "support/FormNaTela.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QSet>
#include <QShortcut>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <string>

#include "PastaPrivada.h"
#include "controls/CurrencyEdit.h"
#include "controls/MaskEdit.h"

namespace testsupport {

namespace {

QString nomeDe(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// What of w is cut at its present size, or nothing.
QString corte(QWidget* w)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // The status bar's hint is as long as the hint; a wrapping label grows in height.
        if (l->wordWrap() || l->text().isEmpty() || qobject_cast<QStatusBar*>(l->parentWidget()))
            return {};
        const int precisa = l->minimumSizeHint().width();
        if (precisa > l->width())
            return QStringLiteral("label \"%1\" needs %2 px, has %3").arg(l->text()).arg(precisa).arg(l->width());
        return {};
    }
    if (auto* c = qobject_cast<QAbstractButton*>(w); c && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        const int precisa = c->sizeHint().width();
        if (!c->text().isEmpty() && precisa > c->width())
            return QStringLiteral("\"%1\" needs %2 px, has %3").arg(c->text()).arg(precisa).arg(c->width());
        return {};
    }
    // A masked edit shows its whole mask, a short field its every character; a money or hours
    // edit is sized by its form.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<vcl::CurrencyEdit*>(w)) {
        auto* m = qobject_cast<vcl::MaskEdit*>(w);
        const QString texto = m ? m->fullText()
                              : e->maxLength() <= vcl::MaskEdit::ShortField ? QString(e->maxLength(), u'0') : QString();
        const int precisa = texto.isEmpty() ? 0 : vcl::widthToShow(e, texto);
        if (precisa > e->width())
            return QStringLiteral("edit for \"%1\" needs %2 px, has %3").arg(texto).arg(precisa).arg(e->width());
        return {};
    }
    if (auto* b = qobject_cast<QTabBar*>(w)) {
        // The bar's hint is every tab at its whole caption: narrower, Qt elides or scrolls them.
        const int precisa = b->sizeHint().width();
        if (precisa > b->width()) {
            QStringList abas;
            for (int i = 0; i < b->count(); ++i)
                abas << b->tabText(i);
            return QStringLiteral("tabs \"%1\" need %2 px, have %3")
                .arg(abas.join(QStringLiteral("\", \"")))
                .arg(precisa)
                .arg(b->width());
        }
        return {};
    }
    return {};
}

// Makes pagina current in its own tabs or stack, and the pages holding those in theirs.
void mostra(QWidget* pagina)
{
    for (QWidget* w = pagina; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                abas->setCurrentWidget(w);
            else
                pilha->setCurrentWidget(w);
        }
}

}  // namespace

bool UsaTelaDe1024x768()
{
    // The platform reads the file when the application starts, and the programs a case starts
    // read it too: it lives in a folder of this program alone, removed when the program ends
    // (a listing of the cases included).
    static QTemporaryDir pasta(QDir::temp().filePath(QStringLiteral("folha-tela-XXXXXX")));
    if (!pasta.isValid())
        return false;
    QFile arquivo(pasta.filePath(QStringLiteral("tela-1024.json")));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray tela = R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    if (arquivo.write(tela) != tela.size() || !arquivo.flush())
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo.fileName()));
    return true;
}

QStringList CortesNaTela(QWidget* form)
{
    QApplication::processEvents();
    QStringList cortes;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != form)
            continue;
        if (const QString c = corte(w); !c.isEmpty())
            cortes << nomeDe(w) + QStringLiteral(": ") + c;
    }
    return cortes;
}

QStringList BotoesSemTecla(QWidget* form, bool ferramentas)
{
    QStringList sem;
    QWidget* janela = form->window();
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        auto* ferramenta = qobject_cast<QToolButton*>(b);
        const bool comPalavra = qobject_cast<QPushButton*>(b)
                                || (ferramentas && ferramenta && ferramenta->toolButtonStyle() != Qt::ToolButtonIconOnly);
        if (!comPalavra || !b->isVisibleTo(janela) || b->window() != janela || !b->isEnabled())
            continue;
        bool dialogoDeArquivo = false;
        for (QWidget* p = b->parentWidget(); p && p != janela; p = p->parentWidget())
            dialogoDeArquivo = dialogoDeArquivo || qobject_cast<QFileDialog*>(p);
        const QString texto = b->text();
        const bool palavra = std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetter(); });
        if (palavra && !dialogoDeArquivo && QKeySequence::mnemonic(texto).isEmpty())
            sem << QStringLiteral("no Alt letter on \"%1\" (%2)").arg(b->text(), nomeDe(b));
    }
    return sem;
}

QStringList MnemonicosRepetidos(QWidget* form)
{
    struct Alvo {
        // What the key acts on (a tab bar's tab by its index): two labels of one buddy are one target.
        const QObject* quem;
        int aba;
        QString descricao;
    };
    QMap<QString, QList<Alvo>> porTecla;
    const auto anota = [&](const QString& texto, const QObject* quem, const QString& nome, int aba = -1) {
        const QString tecla = QKeySequence::mnemonic(texto).toString();
        if (tecla.isEmpty())
            return;
        for (const Alvo& a : porTecla[tecla])
            if (a.quem == quem && a.aba == aba)
                return;
        porTecla[tecla].append({quem, aba, texto + QStringLiteral(" (") + nome + u')'});
    };
    QWidget* janela = form->window();
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || w->window() != janela)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            anota(b->text(), b, nomeDe(b));
        else if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
            anota(g->title(), g, nomeDe(g));
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            anota(l->text(), l->buddy(), nomeDe(l->buddy()));
        else if (auto* abas = qobject_cast<QTabBar*>(w)) {
            const QString nome = nomeDe(abas->parentWidget() ? abas->parentWidget() : abas);
            for (int i = 0; i < abas->count(); ++i)
                if (abas->isTabVisible(i))
                    anota(abas->tabText(i), abas, nome, i);
        } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : menus->actions())
                if (a->isVisible())
                    anota(a->text(), a, nomeDe(menus));
        }
    }
    QStringList repetidas;
    for (auto i = porTecla.cbegin(); i != porTecla.cend(); ++i) {
        if (i->size() < 2)
            continue;
        QStringList alvos;
        for (const Alvo& a : *i)
            alvos << a.descricao;
        repetidas << i.key() + QStringLiteral(": ") + alvos.join(QStringLiteral(", "));
    }
    return repetidas;
}

QStringList AtalhosEmConflito(QWidget* form)
{
    // Where a key acts: the whole window, one widget, or a widget with its children.
    struct Comando {
        const QObject* quem;
        QString descricao;
        const QWidget* onde;  // nullptr: the whole window
        bool comFilhos;
    };
    QMap<QString, QList<Comando>> porTecla;
    QWidget* janela = form->window();
    const auto anota = [&](const QObject* quem, const QList<QKeySequence>& teclas, Qt::ShortcutContext contexto,
                           const QList<const QWidget*>& widgets, const QString& descricao) {
        for (const QKeySequence& k : teclas) {
            if (k.isEmpty())
                continue;
            for (const QWidget* w : widgets) {
                // in a menu the key acts while the menu is open, where the menu's own rules hold
                if (qobject_cast<const QMenu*>(w) || w->window() != janela)
                    continue;
                const bool janelaToda = contexto == Qt::WindowShortcut || contexto == Qt::ApplicationShortcut;
                porTecla[k.toString()].append(
                    {quem, descricao, janelaToda ? nullptr : w, contexto == Qt::WidgetWithChildrenShortcut});
                if (janelaToda)
                    break;
            }
        }
    };
    QSet<const QAction*> vistas;
    QList<const QAction*> acoes;
    for (const QAction* a : janela->findChildren<QAction*>())
        acoes << a;
    for (QWidget* w : janela->findChildren<QWidget*>())
        for (const QAction* a : w->actions())
            acoes << a;
    for (const QAction* a : janela->actions())
        acoes << a;
    for (const QAction* a : acoes) {
        if (vistas.contains(a) || a->shortcuts().isEmpty())
            continue;
        vistas.insert(a);
        QList<const QWidget*> widgets;
        for (const QObject* o : a->associatedObjects())
            if (o->isWidgetType())
                widgets << static_cast<const QWidget*>(o);
        anota(a, a->shortcuts(), a->shortcutContext(), widgets,
              QStringLiteral("\"") + a->text() + QStringLiteral("\" (") + a->objectName() + u')');
    }
    for (const QShortcut* s : janela->findChildren<QShortcut*>())
        if (auto* pai = qobject_cast<const QWidget*>(s->parent()))
            anota(s, s->keys(), s->context(), {pai}, QStringLiteral("QShortcut of ") + nomeDe(pai));

    QList<QKeySequence> edicao;
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Cut,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        edicao += QKeySequence::keyBindings(k);
    const auto cruzam = [](const Comando& a, const Comando& b) {
        if (!a.onde || !b.onde || a.onde == b.onde)
            return true;
        return (a.comFilhos && a.onde->isAncestorOf(b.onde)) || (b.comFilhos && b.onde->isAncestorOf(a.onde));
    };
    QStringList conflitos;
    for (auto i = porTecla.cbegin(); i != porTecla.cend(); ++i) {
        if (edicao.contains(QKeySequence(i.key()))) {
            QStringList quem;
            for (const Comando& c : *i)
                quem << c.descricao;
            conflitos << i.key() + QStringLiteral(" is an editing key, taken by ") + quem.join(QStringLiteral(", "));
            continue;
        }
        QStringList juntos;
        for (int x = 0; x < i->size(); ++x)
            for (int y = x + 1; y < i->size(); ++y)
                if ((*i)[x].quem != (*i)[y].quem && cruzam((*i)[x], (*i)[y]))
                    juntos << (*i)[x].descricao + QStringLiteral(" and ") + (*i)[y].descricao;
        if (!juntos.isEmpty())
            conflitos << i.key() + QStringLiteral(": ") + juntos.join(QStringLiteral("; "));
    }
    return conflitos;
}

QSize MinimoDoLayout(QWidget* form)
{
    QLayout* l = form->layout();
    return l ? l->totalMinimumSize() : QSize();
}

testing::AssertionResult InteiraNaTela(QWidget* form, const QString& nome)
{
    GravaImagemSePedida(form, nome);
    QStringList falhas;
    const QSize precisa = MinimoDoLayout(form);
    if (precisa.width() > form->width() || precisa.height() > form->height())
        falhas << QStringLiteral("opens at %1x%2, its layout needs %3x%4")
                      .arg(form->width())
                      .arg(form->height())
                      .arg(precisa.width())
                      .arg(precisa.height());
    const QSize livre = form->screen()->availableGeometry().size();
    if (form->frameGeometry().width() > livre.width() || form->frameGeometry().height() > livre.height())
        falhas << QStringLiteral("%1x%2 with its frame, beyond the screen's %3x%4")
                      .arg(form->frameGeometry().width())
                      .arg(form->frameGeometry().height())
                      .arg(livre.width())
                      .arg(livre.height());
    falhas += CortesNaTela(form);
    if (falhas.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << nome.toStdString() << ": " << falhas.join(QStringLiteral("; ")).toStdString();
}

void PercorrePaginas(QWidget* form, const std::function<void(const QString&)>& pagina)
{
    QPointer<QWidget> vivo(form);
    for (QStackedWidget* pilha : form->findChildren<QStackedWidget*>()) {
        auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget());
        QString nome = abas ? abas->objectName() : pilha->objectName();
        if (nome.isEmpty())
            nome = QStringLiteral("paginas");
        for (int i = 0; i < pilha->count() && vivo && vivo->isVisible(); ++i) {
            if (abas && (!abas->isTabEnabled(i) || !abas->isTabVisible(i)))
                continue;
            mostra(pilha->widget(i));
            QApplication::processEvents();
            if (vivo && vivo->isVisible())
                pagina(QStringLiteral("-%1-%2").arg(nome).arg(i));
        }
    }
}

namespace {

bool tomaTab(const QWidget* w, const QWidget* area)
{
    // Of a set of options Tab enters the one chosen; once one of them has had the focus, Qt lets
    // Tab into that one alone (the others lose their Tab stop), chosen or not.
    if (auto* r = qobject_cast<const QRadioButton*>(w); r && r->autoExclusive() && !r->isChecked())
        for (const QRadioButton* outra : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (outra->isChecked() && (outra->focusPolicy() & Qt::TabFocus))
                return false;
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(area) && w->isVisible()
           && !w->focusProxy();
}

QRect naJanela(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

}  // namespace

QWidget* PrimeiroDoTab(QWidget* area)
{
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && tomaTab(w, area))
            return w;
    return nullptr;
}

QList<QWidget*> CaminhoDoTab(QWidget* area, QWidget* inicio, bool paraTras)
{
    QList<QWidget*> caminho;
    if (!inicio)
        return caminho;
    QWidget* janela = area->window();
    if (QApplication::activeWindow() != janela) {
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela, 1000)) << "the window never became active";
    }
    inicio->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    for (QWidget* atual = QApplication::focusWidget(); atual && area->isAncestorOf(atual) && !caminho.contains(atual);
         atual = QApplication::focusWidget()) {
        caminho << atual;
        // a date's Tab goes through its sections (day, month, year) before it leaves
        const int vezes = qobject_cast<QDateTimeEdit*>(atual) || atual->inherits("vcl::MonthEdit") ? 4 : 1;
        for (int i = 0; i < vezes && QApplication::focusWidget() == atual; ++i) {
            if (paraTras)
                QTest::keyClick(atual, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                QTest::keyClick(atual, Qt::Key_Tab);
            QApplication::processEvents();
        }
    }
    return caminho;
}

QStringList ForaDaOrdemDeLeitura(const QList<QWidget*>& caminho)
{
    QStringList fora;
    for (int i = 1; i < caminho.size(); ++i) {
        const QRect a = naJanela(caminho[i - 1]);
        const QRect b = naJanela(caminho[i]);
        const bool linhaAcima = b.bottom() < a.top() && b.left() <= a.left();
        const bool mesmaLinha = b.top() <= a.bottom() && a.top() <= b.bottom();
        if (linhaAcima || (mesmaLinha && b.right() < a.left()))
            fora << nomeDe(caminho[i - 1]) + QStringLiteral(" -> ") + nomeDe(caminho[i]);
    }
    return fora;
}

testing::AssertionResult TabNaOrdemDeLeitura(QWidget* area, const QString& nome, bool ateUmaRecusa,
                                             const std::function<bool()>& disseAlgo)
{
    QStringList falhas;
    const QList<QWidget*> ida = CaminhoDoTab(area, PrimeiroDoTab(area));
    for (const QString& f : ForaDaOrdemDeLeitura(ida))
        falhas << QStringLiteral("Tab out of reading order: ") + f;
    // the last control kept the focus: its exit refused what it holds (an empty required field);
    // the window's only Tab stop (a list alone on its page) keeps it with nothing refused
    const auto outraParada = [&] {
        QWidget* janela = area->window();
        for (QWidget* w : janela->findChildren<QWidget*>())
            if (w != ida.last() && tomaTab(w, janela))
                return true;
        return false;
    };
    const bool recusou = ateUmaRecusa && !ida.isEmpty() && QApplication::focusWidget() == ida.last() && outraParada();
    if (recusou && disseAlgo) {
        if (!disseAlgo())
            falhas << QStringLiteral("Tab refused without a word on ") + nomeDe(ida.last());
        QTest::keyClick(ida.last(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        if (QApplication::focusWidget() == ida.last())
            falhas << QStringLiteral("Shift+Tab stays on ") + nomeDe(ida.last());
    }
    for (QWidget* w : area->findChildren<QWidget*>())
        if (!recusou && tomaTab(w, area) && !ida.contains(w) && w->window() == area->window())
            falhas << QStringLiteral("Tab never reaches ") + nomeDe(w);
    if (!ida.isEmpty()) {
        QList<QWidget*> volta = CaminhoDoTab(area, ida.last(), true);
        // from a refusal back, the walk goes on past the first control (its field may be left
        // backwards): what matters is the way back over what Tab walked
        if (recusou)
            volta = volta.mid(0, ida.size());
        std::reverse(volta.begin(), volta.end());
        if (volta != ida) {
            QStringList a, v;
            for (QWidget* w : ida)
                a << nomeDe(w);
            for (QWidget* w : volta)
                v << nomeDe(w);
            falhas << QStringLiteral("Shift+Tab is not the reverse: Tab %1; Shift+Tab reversed %2")
                          .arg(a.join(QLatin1Char(',')), v.join(QLatin1Char(',')));
        }
    }
    if (falhas.isEmpty())
        return testing::AssertionSuccess();
    QStringList passos;
    for (QWidget* w : ida)
        passos << nomeDe(w);
    QWidget* fim = QApplication::focusWidget();
    return testing::AssertionFailure() << nome.toStdString() << ": " << falhas.join(QStringLiteral("; ")).toStdString()
                                       << " (Tab: " << passos.join(QLatin1Char(',')).toStdString() << "; then on "
                                       << (fim ? nomeDe(fim).toStdString() : std::string("nothing")) << ")";
}

QList<QWidget*> CadeiaDoTab(QWidget* area)
{
    // The chain is a ring: it is read from the window, where Tab starts.
    QList<QWidget*> cadeia;
    QWidget* janela = area->window();
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela && !cadeia.contains(w); w = w->nextInFocusChain())
        if (area->isAncestorOf(w) && tomaTab(w, area))
            cadeia << w;
    return cadeia;
}

testing::AssertionResult CadeiaNaOrdemDeLeitura(QWidget* area, const QString& nome)
{
    const QList<QWidget*> cadeia = CadeiaDoTab(area);
    const QStringList fora = ForaDaOrdemDeLeitura(cadeia);
    if (fora.isEmpty())
        return testing::AssertionSuccess();
    QStringList nomes;
    for (QWidget* w : cadeia)
        nomes << nomeDe(w);
    return testing::AssertionFailure() << nome.toStdString() << ": Tab out of reading order: "
                                       << fora.join(QStringLiteral("; ")).toStdString() << " (Tab: "
                                       << nomes.join(QLatin1Char(',')).toStdString() << ")";
}

void GravaImagemSePedida(QWidget* form, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("FOLHA_FORMULARIOS_PNG");
    if (pasta.isEmpty())
        return;
    const QString caminho = QDir(pasta).filePath(nome + QStringLiteral(".png"));
    EXPECT_TRUE(QDir().mkpath(pasta) && form->grab().save(caminho)) << "the picture was not written: " << caminho.toStdString();
}

QString PastaDeImagens()
{
    static const QString pasta = [] {
        const QString pedida = qEnvironmentVariable("FOLHA_TESTE_IMAGENS");
        QString motivo;
        if (!pedida.isEmpty()) {
            if (PreparaPastaPrivada(pedida, &motivo))
                return pedida;
            ADD_FAILURE() << "FOLHA_TESTE_IMAGENS " << pedida.toStdString() << " " << motivo.toStdString();
        }
        static QTemporaryDir propria(QDir::temp().filePath(QStringLiteral("folha-imagens-XXXXXX")));
        return propria.isValid() ? propria.path() : QString();
    }();
    return pasta;
}

namespace {
QString caminhoNaPasta(QString nome)
{
    return PastaDeImagens() + u'/' + nome.replace(u'/', u'-');
}
}  // namespace

void GuardaImagem(QWidget* w, const QString& nome)
{
    const QString caminho = caminhoNaPasta(nome);
    EXPECT_TRUE(!PastaDeImagens().isEmpty() && w->grab().save(caminho)) << "the picture was not written: " << caminho.toStdString();
}

void GuardaCopia(const QString& arquivo, const QString& nome)
{
    const QString caminho = caminhoNaPasta(nome);
    QFile::remove(caminho);
    EXPECT_TRUE(!PastaDeImagens().isEmpty() && QFile::copy(arquivo, caminho))
        << "the copy was not made: " << caminho.toStdString();
}

}  // namespace testsupport
