#pragma once
// No exception leaves an event handler: what the database or a record set refused becomes a
// message box, and a lost connection offers to attach again. The base forms run their handlers
// through Protegido; TAplicacao catches whatever a form's own handler still lets escape, so that
// one failure never ends the program with every open form's work.

#include <QApplication>

#include <type_traits>
#include <utility>

class QWidget;

// "Conexão com o banco de dados perdida. Reconectar ?": Yes attaches the program's connection
// again. Returns whether the connection is back; a failed attempt says why.
bool OfereceReconexao(QWidget* parent = nullptr);

// Inside a catch (...): a lost connection offers the reconnection, a record held by another user
// or a key that exists is said in words (as a refused save is), any other failure is shown as
// "Exceção : <class>" / "Mensagem : <text>". A run stopped because the program is ending
// (TFimDoProgramaPedido) is dropped without a word.
void TrataExcecao(QWidget* parent = nullptr);

// A handler that shows its failures instead of throwing them at the event loop.
template <class F>
auto Protegido(QWidget* parent, F&& acao)
{
    return [parent, acao = std::forward<F>(acao)](auto&&... args) {
        try {
            // A signal may carry more than the handler takes (clicked(bool) to a [] handler).
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                acao(std::forward<decltype(args)>(args)...);
            else
                acao();
        } catch (...) {
            TrataExcecao(parent);
        }
    };
}

// The program's application object: the last net under every event handler.
class TAplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
