#include "forms/UnitFormPadrao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStatusTipEvent>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QStatusBar>
#include <QKeyEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWindow>

#include <memory>
#include <utility>

#include "controls/CurrencyEdit.h"
#include "controls/ExitHook.h"
#include "controls/MonthEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitFuncoesForm.h"

namespace {

// False, after the edit said why again and took the focus, when an edit of the window still
// holds a text it refused.
template <typename Edit>
bool SemRecusaDeixada(QWidget* janela)
{
    for (Edit* e : janela->findChildren<Edit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->refusal().isEmpty()) {
            e->triggerExit(nullptr);
            return false;
        }
    return true;
}

}  // namespace

TFormPadrao::TFormPadrao(QWidget* parent) : QDialog(parent)
{
    // The control that gets the focus gives its hint, as the mouse over it does; one without a
    // hint clears the last (a refusal sends the focus back: the hint of where it was going goes).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && agora->window() == this) {
            DefineHintAtual(agora->statusTip());
            HintAlterado();
        }
    });
}

bool TFormPadrao::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        const QString dica = static_cast<QStatusTipEvent*>(event)->tip();
        // Leaving a control sends an empty tip: the hint of the focused control comes back.
        QWidget* foco = focusWidget();
        DefineHintAtual(!dica.isEmpty() ? dica : foco ? foco->statusTip() : QString());
        HintAlterado();
        return true;
    }
    return QDialog::event(event);
}

void TFormPadrao::MontaBotoesOkCancela(QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancela,
                                       QStatusBar** status)
{
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    ok = new QPushButton(QStringLiteral("&Ok"), this);
    cancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    ok->setObjectName(QStringLiteral("bbtnOk"));
    cancela->setObjectName(QStringLiteral("bbtnCancela"));
    vcl::markCancelButton(cancela);
    ok->setAutoDefault(false);
    cancela->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addWidget(cancela);
    layout->addLayout(botoes);
    if (status) {
        *status = new QStatusBar(this);
        (*status)->setSizeGripEnabled(false);
        PainelHint(*status);  // panel 1, the hint
        layout->addWidget(*status);
    }
}

QVBoxLayout* TFormPadrao::MontaCorpoRelatorio(QVBoxLayout* v, QPushButton*& ok, QPushButton*& cancela, QStatusBar*& status,
                                             std::function<void()> acaoOk)
{
    auto* corpo = new QVBoxLayout;
    v->addLayout(corpo);
    v->addStretch();
    MontaBotoesOkCancela(v, ok, cancela, &status);
    ConectaBotao(ok, std::move(acaoOk));
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    return corpo;
}

void TFormPadrao::ConectaBotao(QPushButton* botao, std::function<void()> acao)
{
    // A mouse press moves the focus itself: when that exit refused, the click that follows is
    // no click (the check already spoke once).
    auto recusado = std::make_shared<bool>(false);
    connect(botao, &QPushButton::pressed, this, [botao, recusado] { *recusado = vcl::focusJustRefused(botao); });
    connect(botao, &QPushButton::clicked, this, Protegido(this, [botao, recusado, acao = std::move(acao)] {
        if (std::exchange(*recusado, false))
            return;
        if (!vcl::runPendingExit(botao))
            return;
        // An amount or a month left refused in another edit (Shift+Tab leaves one as typed) never
        // reaches the record: its old value would be taken in its place. The edit says why again
        // and takes the focus.
        if (!SemRecusaDeixada<vcl::CurrencyEdit>(botao->window()) || !SemRecusaDeixada<vcl::MonthEdit>(botao->window()))
            return;
        acao();
    }));
}

void TFormPadrao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // Tab reads the form as it is laid, whatever order its controls were created in.
        OrdenaTabulacaoPeloLayout(this);
        CabeNaTela();
        FormShow();
        FormShowFeito();
        CabeNaTela();  // again over a geometry the form restored itself
        // over the window it was opened from, wherever a kept geometry or the platform put it
        if (isWindow())
            CentralizaForm(this);
    }
}

void TFormPadrao::CabeNaTela()
{
    // Each scrolling area keeps its fields' natural size while the screen has room for it.
    const QScreen* tela = screen();
    if (!tela)
        return;
    const QSize livre = tela->availableGeometry().size();
    // The frame as the window system draws it (the widget's own measure may not know it yet).
    const QMargins m = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize moldura = (frameGeometry().size() - size()).expandedTo(QSize(m.left() + m.right(), m.top() + m.bottom()));
    const QSize maximo = livre - moldura;
    for (auto* rolagem : findChildren<QScrollArea*>()) {
        if (!rolagem->widget())
            continue;
        const QSize natural = rolagem->widget()->minimumSizeHint();
        rolagem->setMinimumSize(natural.boundedTo(maximo - QSize(40, 120)));
    }
    // A minimum of its own (the size the form was drawn at) never cuts what its layout needs.
    if (QLayout* l = layout()) {
        l->activate();
        setMinimumSize(minimumSize().expandedTo(l->totalMinimumSize()).boundedTo(maximo));
    }
    resize(size().expandedTo(minimumSize()).boundedTo(maximo));
}

void TFormPadrao::reject()
{
    if (FormCloseQuery())
        QDialog::reject();
}

void TFormPadrao::done(int result)
{
    FormClose();
    m_shown = false;
    QDialog::done(result);
}

void TFormPadrao::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focus = focusWidget();
    if (!focus || focus->property(EnterProprio).toBool() || qobject_cast<QPlainTextEdit*>(focus)
        || qobject_cast<QTextEdit*>(focus) || qobject_cast<QAbstractItemView*>(focus)) {
        event->ignore();
        return;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
        button->click();
        return;
    }
    // Enter confirms the field and moves on, as the forms have always done.
    if (m_paginas && focus == EncontraUltimoComponenteAtivo(m_paginas)) {
        const int proxima = ProximaAba(m_paginas);
        if (proxima >= 0) {
            m_paginas->setCurrentIndex(proxima);
            SetaPrimeiroElementoNaAba(m_paginas, true);
            return;
        }
    }
    focusNextChild();
}
