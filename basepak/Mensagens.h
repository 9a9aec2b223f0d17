#pragma once
// Every message box of the system goes through here. The program shows Qt message boxes; tests
// install a script that answers the questions and keeps what was shown.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

enum class TMsgIcone { Nenhum, Informacao, Aviso, Erro, Pergunta };

enum TMsgBotao {
    mbOK = 0x01,
    mbCancel = 0x02,
    mbYes = 0x04,
    mbNo = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
};

struct TMensagem {
    QString caption;
    QString text;
    TMsgIcone icon = TMsgIcone::Informacao;
    int buttons = mbOK;
    int defaultButton = mbOK;
    int answer = 0;  // the button that closed it
    QString detalhes;  // behind the box's "Detalhes" button (engine text, statement); empty: none
    QStringList rotulos;  // captions of its own for mbOK and mbCancel ("Imprimir mesmo assim")
};

// The box; returns the button pressed (one of TMsgBotao).
int MessageBox(const QString& text, const QString& caption, TMsgIcone icon = TMsgIcone::Informacao,
               int buttons = mbOK, int defaultButton = 0, QWidget* parent = nullptr);

// A question whose two buttons say what they do: mbOK with captionOk, mbCancel with captionCancel.
// Esc answers mbCancel. Returns mbOK or mbCancel.
int MessageBoxRotulos(const QString& text, const QString& caption, TMsgIcone icon, const QString& captionOk,
                      const QString& captionCancel, int defaultButton = mbCancel, QWidget* parent = nullptr);

// An error box whose technical text stays behind a "Detalhes" button (and goes to the log).
void MessageBoxDetalhes(const QString& text, const QString& detalhes, const QString& caption,
                        TMsgIcone icon = TMsgIcone::Erro, QWidget* parent = nullptr);

// The application's title: caption of most boxes.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Shortcuts with the application's title as caption.
void MsgInformacao(const QString& text, QWidget* parent = nullptr);
void MsgAviso(const QString& text, QWidget* parent = nullptr);
void MsgErro(const QString& text, QWidget* parent = nullptr);
bool MsgPergunta(const QString& text, QWidget* parent = nullptr, bool defaultYes = true);

// Test hook: while a handler is installed no box is shown; the handler answers instead.
using TMensagemHandler = std::function<int(const TMensagem&)>;
void SetMensagemHandler(TMensagemHandler handler);
void ClearMensagemHandler();

// A script for tests: answers in order (unanswered boxes take their default button) and records
// every box shown. Installs itself on construction, removes itself on destruction.
class TMensagensRoteiro {
public:
    TMensagensRoteiro();
    ~TMensagensRoteiro();
    void responder(int button);  // queue the answer of the next box
    const std::vector<TMensagem>& mostradas() const { return m_shown; }
    QStringList textos() const;
    void limpar() { m_shown.clear(); }

private:
    std::vector<int> m_answers;
    std::vector<TMensagem> m_shown;
};
