/*
 * Keeps one small label window, made on the first text and destroyed on closing, and turns the
 * event queue by hand so it appears while the start-up code holds the thread.
 */
#include "AvisoDePartida.h"

#include <QApplication>
#include <QLabel>

#include "Mensagens.h"

// Defined here because the unique_ptr member needs the complete QLabel, which the header only
// declares.
TAvisoDePartida::TAvisoDePartida() = default;

TAvisoDePartida::~TAvisoDePartida() = default;

void TAvisoDePartida::Mostra(const QString& texto)
{
    if (!m_janela) {
        m_janela = std::make_unique<QLabel>();
        // its own title: beside the main window, a window list tells the two apart
        m_janela->setWindowTitle(ApplicationTitle() + QStringLiteral(" - Iniciando"));
        m_janela->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
        m_janela->setMargin(16);
        m_janela->setWordWrap(true);
        m_janela->setMinimumWidth(360);
    } else if (m_janela->text() == texto) {
        // The same text again only lets pending events run, so frequent calls do not redraw the
        // window.
        QApplication::processEvents();
        return;
    }
    m_janela->setText(texto);
    m_janela->adjustSize();
    m_janela->show();
    m_janela->repaint();
    QApplication::processEvents();
}

void TAvisoDePartida::Fecha() { m_janela.reset(); }

QString TextoCriandoBanco(const QString& caminho)
{
    return QStringLiteral("Criando o banco de dados em %1. Na primeira vez isso leva alguns segundos.").arg(caminho);
}

QString TextoAguardandoMotor(int segundos)
{
    return QStringLiteral("Aguardando o banco de dados responder (até %1 s)...").arg(segundos);
}
