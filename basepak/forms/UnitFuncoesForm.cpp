#include "forms/UnitFuncoesForm.h"
#include "forms/UnitOrdemTabulacao.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

#include "Mensagens.h"
#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitGravacaoSegura.h"

QString procuraInvertida(TDatalinkCON& datalink, QLineEdit* edit, const QString& ultimoValor,
                         const QString& padraoZeros)
{
    const QString digitado = TiraMask(edit->text()).trimmed();
    const QString valor = digitado.isEmpty() ? QString() : Strzero(digitado, int(padraoZeros.size()));
    if (valor == ultimoValor)
        return ultimoValor;
    if (!datalink.GetKeyParamsValues().isEmpty())
        datalink.GetKeyParamsValues()[0] = valor;
    datalink.LoadQuery();
    return valor;
}

QString DescricaoTabela(const vcl::DatabaseError& erro)
{
    if (auto* fk = dynamic_cast<const vcl::ForeignKeyError*>(&erro))
        return fk->referencingTable();
    return {};
}

namespace {
QString& hintAtual()
{
    static QString h;
    return h;
}
}  // namespace

QString HintAtual() { return hintAtual(); }

void DefineHintAtual(const QString& statusTip)
{
    // "Título|Texto": the part after the bar is the long hint the status bar shows.
    const int bar = statusTip.indexOf(QLatin1Char('|'));
    hintAtual() = bar >= 0 ? statusTip.mid(bar + 1) : statusTip;
}

QLabel* PainelHint(QStatusBar* panel)
{
    auto* painel = panel->findChild<QLabel*>(QStringLiteral("painelHint"));
    if (!painel) {
        painel = new QLabel(panel);
        painel->setObjectName(QStringLiteral("painelHint"));
        panel->addPermanentWidget(painel, 1);
    }
    return painel;
}

void MostraHint(QStatusBar* panel)
{
    if (panel)
        PainelHint(panel)->setText(HintAtual());
}

namespace {
// The controls inside panel in the order Tab walks them now.
void controlesNaOrdemAtual(QWidget* panel, QList<QWidget*>& controles)
{
    QWidget* w = panel;
    while ((w = w->nextInFocusChain()) != panel) {
        if (!panel->isAncestorOf(w))
            continue;
        if (controles.contains(w))
            break;
        if (w->focusPolicy() & Qt::TabFocus)
            controles << w;
    }
}

QList<QWidget*> controlesDaPagina(QTabWidget* paginas)
{
    QList<QWidget*> controles;
    QWidget* pagina = paginas ? paginas->currentWidget() : nullptr;
    if (!pagina)
        return controles;
    controlesNaOrdemAtual(pagina, controles);
    controles.removeIf([pagina](const QWidget* w) { return !w->isEnabled() || !w->isVisibleTo(pagina); });
    return controles;
}
}  // namespace

QWidget* EncontraUltimoComponenteAtivo(QTabWidget* paginas)
{
    const auto controles = controlesDaPagina(paginas);
    return controles.isEmpty() ? nullptr : controles.last();
}

QWidget* SetaPrimeiroElementoNaAba(QTabWidget* paginas, bool bFoca)
{
    const auto controles = controlesDaPagina(paginas);
    QWidget* primeiro = controles.isEmpty() ? nullptr : controles.first();
    if (primeiro && bFoca)
        primeiro->setFocus(Qt::TabFocusReason);
    return primeiro;
}

namespace {
// A panel whose form set its Tab order itself (by columns) keeps that order inside it.
const char* const OrdemPropria = "folhaOrdemPropria";

void controlesDoLayout(QLayout* layout, bool porColunas, QList<QWidget*>& controles);

void controlesDoWidget(QWidget* w, bool porColunas, QList<QWidget*>& controles)
{
    if (w->property(OrdemPropria).toBool()) {
        controlesNaOrdemAtual(w, controles);
        return;
    }
    // Fields that scroll, pages and stacks: their own controls where they are laid, each page in
    // turn (Tab skips the pages not shown).
    if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
        if (rolagem->widget())
            controlesDoWidget(rolagem->widget(), porColunas, controles);
        return;
    }
    if (auto* abas = qobject_cast<QTabWidget*>(w)) {
        if (abas->focusPolicy() & Qt::TabFocus)
            controles << abas;
        for (int i = 0; i < abas->count(); ++i)
            controlesDoWidget(abas->widget(i), porColunas, controles);
        return;
    }
    if (auto* pilha = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < pilha->count(); ++i)
            controlesDoWidget(pilha->widget(i), porColunas, controles);
        return;
    }
    if (auto* divisao = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < divisao->count(); ++i)
            controlesDoWidget(divisao->widget(i), porColunas, controles);
        return;
    }
    // A panel or group box takes no focus: its own controls take their turn where it is laid.
    if (w->layout() && w->focusPolicy() == Qt::NoFocus)
        controlesDoLayout(w->layout(), porColunas, controles);
    else if (w->focusPolicy() & Qt::TabFocus)
        controles << w;
}

void controlesDoItem(QLayoutItem* item, bool porColunas, QList<QWidget*>& controles)
{
    if (QLayout* l = item->layout()) {
        controlesDoLayout(l, porColunas, controles);
        return;
    }
    if (QWidget* w = item->widget())
        controlesDoWidget(w, porColunas, controles);
}

void controlesDoLayout(QLayout* layout, bool porColunas, QList<QWidget*>& controles)
{
    struct Posicao {
        int primeira, segunda, indice;  // row and column, or column and row
    };
    std::vector<Posicao> posicoes;
    auto* grade = qobject_cast<QGridLayout*>(layout);
    auto* formulario = qobject_cast<QFormLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int linha = 0, coluna = i, linhas = 1, colunas = 0;
        if (grade) {
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        } else if (formulario) {
            // A row inserted above the others (a code) comes first, its label before its field.
            QFormLayout::ItemRole papel = QFormLayout::LabelRole;
            formulario->getItemPosition(i, &linha, &papel);
            coluna = int(papel);
        }
        // A block beside several rows (a photo) comes after the last of them; one that starts
        // the rows on their left is read first.
        if (porColunas)
            posicoes.push_back({coluna, linha, i});
        else
            posicoes.push_back({coluna == 0 ? linha : linha + std::max(linhas, 1) - 1, coluna, i});
    }
    std::stable_sort(posicoes.begin(), posicoes.end(), [](const Posicao& a, const Posicao& b) {
        return a.primeira != b.primeira ? a.primeira < b.primeira : a.segunda < b.segunda;
    });
    for (const Posicao& p : posicoes)
        controlesDoItem(layout->itemAt(p.indice), porColunas, controles);
}

void encadeia(const QList<QWidget*>& controles)
{
    if (controles.isEmpty())
        return;
    // Qt takes a child that hands its focus to its parent (a grid's viewport, a spin box's line)
    // as the parent's last in the chain even where a move left it elsewhere: the control then
    // moves with a span of others and the chain falls in two. They are set aside meanwhile.
    QList<QWidget*> entregam;
    for (QWidget* w : controles.first()->window()->findChildren<QWidget*>())
        if (w->focusProxy() && w->focusProxy() == w->parentWidget())
            entregam << w;
    for (QWidget* w : entregam)
        w->setFocusProxy(nullptr);
    for (int i = 1; i < controles.size(); ++i)
        QWidget::setTabOrder(controles[i - 1], controles[i]);
    // Each goes back right after its parent, where Shift+Tab looks for it.
    for (QWidget* w : entregam) {
        const Qt::FocusPolicy politica = w->focusPolicy();
        w->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(w->parentWidget(), w);
        w->setFocusPolicy(politica);
        w->setFocusProxy(w->parentWidget());
    }
}

void ordenaTabulacao(QWidget* pagina, bool porColunas)
{
    if (!pagina || !pagina->layout())
        return;
    QList<QWidget*> controles;
    controlesDoLayout(pagina->layout(), porColunas, controles);
    // Qt leaves two controls as they are when only controls Tab skips lie between them, the window
    // too: OK would stay between the window and the first field, where Tab starts.
    const Qt::FocusPolicy politica = pagina->focusPolicy();
    if (pagina->isWindow() && politica == Qt::NoFocus)
        pagina->setFocusPolicy(Qt::ClickFocus);
    encadeia(controles);
    pagina->setFocusPolicy(politica);
}
}  // namespace

void OrdenaTabulacaoPeloLayout(QWidget* pagina) { ordenaTabulacao(pagina, false); }

void OrdenaTabulacaoPorColunas(QWidget* pagina)
{
    ordenaTabulacao(pagina, true);
    if (pagina)
        pagina->setProperty(OrdemPropria, true);
}

namespace {

class EstiloAbasCompactas : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcao, const QWidget* widget) const override
    {
        const int valor = QProxyStyle::pixelMetric(metrica, opcao, widget);
        return metrica == PM_TabBarTabHSpace ? valor / 2 : valor;
    }
};

}  // namespace

void AbasCompactas(QTabWidget* paginas)
{
    // The application's style draws them; only the room beside the caption changes.
    auto* estilo = new EstiloAbasCompactas;
    estilo->setParent(paginas->tabBar());
    paginas->tabBar()->setStyle(estilo);
}

int ProximaAba(QTabWidget* paginas)
{
    if (!paginas)
        return -1;
    for (int i = paginas->currentIndex() + 1; i < paginas->count(); ++i)
        if (paginas->isTabEnabled(i) && paginas->isTabVisible(i))
            return i;
    return -1;
}

void CentralizaForm(QWidget* form)
{
    QWidget* dona = form->parentWidget() ? form->parentWidget()->window() : nullptr;
    if (!dona || !dona->isVisible())
        dona = QApplication::activeWindow() != form ? QApplication::activeWindow() : nullptr;
    if (!dona || !dona->isVisible())
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form && w->inherits("QMainWindow") && w->isVisible())
                dona = w;
    const QScreen* tela = dona ? dona->screen() : form->screen();
    const QRect livre = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect r = form->frameGeometry();
    r.moveCenter(dona ? dona->frameGeometry().center() : livre.center());
    // whole on the screen, the top left first where it is larger
    r.moveLeft(std::max(livre.left(), std::min(r.left(), livre.right() + 1 - r.width())));
    r.moveTop(std::max(livre.top(), std::min(r.top(), livre.bottom() + 1 - r.height())));
    form->move(r.topLeft());
}

QLabel* RotuloDescricao(QWidget* parent, int largura)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

QLabel* RotuloTituloRelatorio(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblTituloRelatorio"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    l->setFont(f);
    return l;
}

namespace {
// Our own dialog, not the desktop's: the same on every platform, and one the tests can drive.
void preparaDialogo(QFileDialog& d, const char* nome)
{
    d.setObjectName(QString::fromLatin1(nome));
    d.setOption(QFileDialog::DontUseNativeDialog);
}
}  // namespace

QString EscolheArquivoGravacao(QWidget* parent, const QString& titulo, const QString& sugestao, const QString& filtro)
{
    QFileDialog d(parent, titulo, sugestao, filtro);
    preparaDialogo(d, "dlgGravaArquivo");
    d.setAcceptMode(QFileDialog::AcceptSave);
    // the question is ours, in the user's words, and asked once
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    const QString caminho = d.selectedFiles().front();
    return ConfirmaSubstituicao(caminho, parent) ? caminho : QString();
}

bool ConfirmaSubstituicao(const QString& caminho, QWidget* parent)
{
    // a link (even one pointing nowhere) is refused here, not asked about by its own name
    const QString recusa = RecusaArquivo(caminho);
    if (!recusa.isEmpty()) {
        MsgErro(recusa, parent);
        return false;
    }
    return !QFileInfo::exists(caminho)
           || MsgPergunta(QStringLiteral("O arquivo especificado já existe.\nDeseja Substitui-lo ?"), parent, false);
}

QString EscolheArquivoLeitura(QWidget* parent, const QString& titulo, const QString& filtro)
{
    QFileDialog d(parent, titulo, QString(), filtro);
    preparaDialogo(d, "dlgLeArquivo");
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front();
}

QString EscolhePasta(QWidget* parent, const QString& titulo, const QString& inicial)
{
    QFileDialog d(parent, titulo, inicial);
    preparaDialogo(d, "dlgPasta");
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front();
}
