/*
 * Collects what a form finds wrong when OK is pressed and reports it in a single box. The form
 * adds entries in the order it checks its fields; that order is also the order of the lines, and
 * the first entry decides which page and control the user is taken to. Sentences and plain labels
 * share one list and are separated only when the text is built.
 */
#include "forms/UnitErrosBotaoOk.h"

#include <QStringList>
#include <QTabWidget>

#include "Mensagens.h"

namespace {
// The labels of the list, one a line.
QString linhas(const TErrosBotaoOk& erros, bool Frases = false)
{
    // Keeps only the entries of the kind asked for; with none, the result is empty and callers can
    // leave out the heading.
    QStringList l;
    for (const auto& e : erros.erros())
        if (e.frase == Frases)
            l << e.label;
    return l.join(QLatin1Char('\n'));
}
}  // namespace

void TErrosBotaoOk::adiciona(const QString& label, int pagina, QWidget* controle)
{
    m_erros.push_back({label, pagina, controle});
}

void TErrosBotaoOk::adicionaFrase(const QString& frase, int pagina, QWidget* controle)
{
    m_erros.push_back({frase, pagina, controle, true});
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
    // Sentences come first, and the heading appears only when there are plain labels for it to
    // introduce.
    QString texto = linhas(erros, true);
    if (const QString campos = linhas(erros); !campos.isEmpty())
        texto += (texto.isEmpty() ? QString() : QStringLiteral("\n\n"))
                 + QStringLiteral("Preencha corretamente os campos abaixo:\n\n") + campos;
    MessageBox(texto, ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, parent);
    // The first entry added, which may be a label even when a sentence opens the box.
    const TErroBotaoOk& primeiro = erros.erros().front();
    // The page is changed before the focus is set, since a control on a hidden page cannot show
    // it.
    if (paginas && primeiro.pagina >= 0 && primeiro.pagina < paginas->count())
        paginas->setCurrentIndex(primeiro.pagina);
    // The QPointer is null if the control has been destroyed since it was added.
    if (primeiro.controle && primeiro.controle->isEnabled())
        primeiro.controle->setFocus(Qt::OtherFocusReason);
    return true;
}

void ExibeAlertaFuncionario(const TErrosBotaoOk& erros, QWidget* parent)
{
    QString texto = QStringLiteral("Existem lançamentos anteriores à data de admissão.");
    if (!erros.vazia())
        texto += QStringLiteral("\n\n") + linhas(erros);
    MessageBox(texto, ApplicationTitle(), TMsgIcone::Aviso, mbOK, mbOK, parent);
}

bool ExibeAlertaGenerico(const QString& titulo, const TErrosBotaoOk& lista, QWidget* parent)
{
    // The first button answers mbOK whatever its caption.
    return MessageBoxRotulos(titulo + QStringLiteral("\n\n") + linhas(lista), ApplicationTitle(), TMsgIcone::Aviso,
                             QStringLiteral("Imprimir mesmo assim"), QStringLiteral("Cancelar"), mbCancel, parent)
           == mbOK;
}
