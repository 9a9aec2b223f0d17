#include "forms/UnitGradeDetalhe.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "dataset/RecordSet.h"

TGradeDetalhe::TGradeDetalhe(vcl::RecordSet* linhas, const QString& sufixo, QWidget* parent)
    : QWidget(parent), m_linhas(linhas)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    grade = new vcl::DBGrid(this);
    grade->setObjectName(QStringLiteral("dbg") + sufixo);
    grade->setDataSet(linhas);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome) + sufixo);
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    bbtnAdicionar = botao(QStringLiteral("&Adicionar"), "bbtnAdicionar");
    bbtnAlterar = botao(QStringLiteral("Al&terar"), "bbtnAlterar");
    bbtnExcluir = botao(QStringLiteral("E&xcluir"), "bbtnExcluir");
    v->addLayout(botoes);
    connect(bbtnAdicionar, &QPushButton::clicked, this, [this] { Adicionar(); });
    connect(bbtnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(bbtnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
    connect(grade, &QAbstractItemView::doubleClicked, this, [this] { Alterar(); });
}

void TGradeDetalhe::fechaLinha()
{
    if (m_linhas->state() == vcl::DataSetState::Insert || m_linhas->state() == vcl::DataSetState::Edit)
        m_linhas->cancel();
}

void TGradeDetalhe::Adicionar()
{
    if (!m_linhas->isActive() || (podeAdicionar && !podeAdicionar()))
        return;
    m_linhas->append();
    if (grade->model() && grade->model()->columnCount() > 0)
        grade->setCurrentIndex(grade->model()->index(grade->currentIndex().row(), 0));
    if (abreDialogo)
        abreDialogo(true);
    fechaLinha();
}

void TGradeDetalhe::Alterar()
{
    if (!m_linhas->isActive() || m_linhas->isEmpty()) {
        MsgInformacao(QStringLiteral("Não há registros para serem alterados !"), window());
        return;
    }
    m_linhas->edit();
    if (abreDialogo)
        abreDialogo(false);
    fechaLinha();
}

void TGradeDetalhe::Excluir()
{
    if (!m_linhas->isActive() || m_linhas->isEmpty() || (podeExcluir && !podeExcluir()))
        return;
    if (MessageBox(QStringLiteral("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbNo, window())
        == mbYes) {
        m_linhas->remove();
        if (aposExcluir)
            aposExcluir();
    }
}

bool TGradeDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grade && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: Alterar(); return true;
        case Qt::Key_Insert: Adicionar(); return true;
        case Qt::Key_Delete: Excluir(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}
