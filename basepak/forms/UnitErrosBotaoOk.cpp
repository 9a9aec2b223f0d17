#include "forms/UnitErrosBotaoOk.h"

#include <QStringList>
#include <QTabWidget>

#include "Mensagens.h"

void TErrosBotaoOk::adiciona(const QString& label, int pagina, QWidget* controle)
{
    m_erros.push_back({label, pagina, controle});
}

TErrosBotaoOk InicializaErroBotaoOk() { return {}; }

void SetaErroBotaoOk(TErrosBotaoOk& erros, const QString& label, int pagina, QWidget* controle)
{
    erros.adiciona(label, pagina, controle);
}

bool ExibeErrosBotaoOk(const TErrosBotaoOk& erros, QTabWidget* paginas, QWidget* parent)
{
    if (erros.vazia())
        return false;
    QStringList linhas;
    for (const auto& e : erros.erros())
        linhas << e.label;
    MessageBox(QStringLiteral("Preencha corretamente os campos abaixo:\n\n") + linhas.join(QLatin1Char('\n')),
               ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, parent);
    const TErroBotaoOk& primeiro = erros.erros().front();
    if (paginas && primeiro.pagina >= 0 && primeiro.pagina < paginas->count())
        paginas->setCurrentIndex(primeiro.pagina);
    if (primeiro.controle && primeiro.controle->isEnabled())
        primeiro.controle->setFocus(Qt::OtherFocusReason);
    return true;
}

void ExibeAlertaFuncionario(const TErrosBotaoOk& erros, QWidget* parent)
{
    QString texto = QStringLiteral("Existem lançamentos anteriores à data de admissão.");
    if (!erros.vazia()) {
        QStringList linhas;
        for (const auto& e : erros.erros())
            linhas << e.label;
        texto += QStringLiteral("\n\n") + linhas.join(QLatin1Char('\n'));
    }
    MessageBox(texto, ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, parent);
}
