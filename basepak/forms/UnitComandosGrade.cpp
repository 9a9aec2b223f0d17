#include "forms/UnitComandosGrade.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QMenu>
#include <QPushButton>

#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"

namespace {

// Insert, Enter and Delete on the grid are its three commands.
class TTeclasGrade : public QObject {
public:
    TTeclasGrade(QAbstractItemView* grade, std::array<std::function<void()>, 3> acoes)
        : QObject(grade), m_acoes(std::move(acoes))
    {
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return QObject::eventFilter(objeto, evento);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->modifiers() & ~Qt::KeypadModifier)
            return false;
        int comando = -1;
        switch (tecla->key()) {
        case Qt::Key_Insert: comando = 0; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: comando = 1; break;
        case Qt::Key_Delete: comando = 2; break;
        default: return false;
        }
        m_acoes[size_t(comando)]();
        return true;
    }

private:
    std::array<std::function<void()>, 3> m_acoes;
};

}  // namespace

QMenu* ConectaComandosGrade(QAbstractItemView* grade, const std::array<QAbstractButton*, 3>& botoes,
                            TAcoesGrade acoes)
{
    const std::array<std::function<void()>, 3> protegidas = {Protegido(grade, acoes.incluir),
                                                             Protegido(grade, acoes.alterar),
                                                             Protegido(grade, acoes.excluir)};
    auto* menu = new QMenu(grade);
    const std::array<std::pair<const char*, QKeySequence>, 3> itens = {
        std::pair{"Incluir", QKeySequence(Qt::Key_Insert)}, std::pair{"Alterar", QKeySequence(Qt::Key_Return)},
        std::pair{"Excluir", QKeySequence(Qt::Key_Delete)}};
    for (size_t i = 0; i < 3; ++i) {
        QAction* a = menu->addAction(QString::fromLatin1(itens[i].first));
        a->setShortcut(itens[i].second);
        QObject::connect(a, &QAction::triggered, grade, protegidas[i]);
        if (botoes[i])
            QObject::connect(botoes[i], &QAbstractButton::clicked, grade, protegidas[i]);
    }
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, grade,
                     [grade, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
    QObject::connect(grade, &QAbstractItemView::doubleClicked, grade, protegidas[1]);
    grade->installEventFilter(new TTeclasGrade(grade, protegidas));
    return menu;
}

TGradeComBotoes MontaGradeComBotoes(QWidget* pai, QBoxLayout* layout, const QString& nome,
                                    const std::array<QString, 3>& textos, TAcoesGrade acoes)
{
    TGradeComBotoes r{};
    auto* linha = new QHBoxLayout;
    r.grade = new vcl::DBGrid(pai);
    r.grade->setObjectName(nome);
    linha->addWidget(r.grade, 1);
    auto* coluna = new QVBoxLayout;
    for (size_t i = 0; i < 3; ++i) {
        if (textos[i].isEmpty())
            continue;
        r.botoes[i] = new QPushButton(textos[i], pai);
        r.botoes[i]->setAutoDefault(false);
        coluna->addWidget(r.botoes[i]);
    }
    coluna->addStretch();
    linha->addLayout(coluna);
    layout->addLayout(linha);
    layout->setStretchFactor(linha, 1);
    ConectaComandosGrade(r.grade, {r.botoes[0], r.botoes[1], r.botoes[2]}, std::move(acoes));
    return r;
}
