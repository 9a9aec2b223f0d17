#pragma once
// A small window of the start, before any other: what the program is doing while the user waits
// (the first start builds its database; the engine may take up to its limit to answer).

#include <QString>

#include <memory>

class QLabel;

class TAvisoDePartida {
public:
    TAvisoDePartida();
    ~TAvisoDePartida();
    // Shows the window with the text (or changes its text) and paints it at once.
    void Mostra(const QString& texto);
    // Closes it, before a message or the main window takes its place.
    void Fecha();

private:
    std::unique_ptr<QLabel> m_janela;
};

// "Criando o banco de dados em <caminho>. Na primeira vez isso leva alguns segundos."
QString TextoCriandoBanco(const QString& caminho);
// "Aguardando o banco de dados responder (até 20 s)..."
QString TextoAguardandoMotor(int segundos);
