#include "forms/UnitFuncoesForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>

#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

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
QList<QWidget*> controlesDaPagina(QTabWidget* paginas)
{
    QList<QWidget*> controles;
    QWidget* pagina = paginas ? paginas->currentWidget() : nullptr;
    if (!pagina)
        return controles;
    // Tab order, as the user walks it.
    QWidget* w = pagina;
    while ((w = w->nextInFocusChain()) != pagina) {
        if (!pagina->isAncestorOf(w))
            continue;
        if (controles.contains(w))
            break;
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && w->isVisibleTo(pagina))
            controles << w;
    }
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
    QWidget* host = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form && w->inherits("QMainWindow") && w->isVisible())
            host = w;
    const QRect area = host ? host->geometry()
                            : (form->screen() ? form->screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    QRect r = form->frameGeometry();
    r.moveCenter(area.center());
    form->move(r.topLeft());
}

QLabel* RotuloDescricao(QWidget* parent, int largura)
{
    auto* l = new QLabel(parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}
