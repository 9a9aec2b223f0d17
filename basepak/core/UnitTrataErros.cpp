#include "core/UnitTrataErros.h"
#include "core/UnitFimPedido.h"
#include "core/UnitReconexao.h"

#include <QWidget>

#include <exception>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"

namespace {
// The outermost event being handled (each gets a new number) and the one whose handling already
// asked to reconnect: one keystroke whose handler meets the lost connection several times asks
// once. Outside any event (a direct call) it always asks.
quint64 g_evento = 0;
int g_profundidade = 0;
quint64 g_eventoPerguntado = 0;

void mostraExcecao(const QString& classe, const QString& mensagem, QWidget* parent)
{
    MessageBox(QStringLiteral("Exceção : %1\nMensagem : %2").arg(classe, mensagem), QStringLiteral("Erro"),
               TMsgIcone::Erro, mbOK, mbOK, parent);
}
}  // namespace

bool PerguntaReconexao(QWidget* parent)
{
    return MessageBox(QStringLiteral("Conexão com o banco de dados perdida. Reconectar ?"), ApplicationTitle(),
                      TMsgIcone::Pergunta, mbYes | mbNo, mbYes, parent)
           == mbYes;
}

void AvisaSemReconexao(const QString& detalhes, QWidget* parent)
{
    MessageBoxDetalhes(QStringLiteral("Não foi possível reconectar ao banco de dados. Verifique se o servidor "
                                      "está ativo e tente novamente."),
                       detalhes, ApplicationTitle(), TMsgIcone::Erro, parent);
}

bool OfereceReconexao(QWidget* parent)
{
    if (g_profundidade > 0 && g_eventoPerguntado == g_evento)
        return false;  // answered for this same event: the connection stays as the answer left it
    g_eventoPerguntado = g_evento;
    if (!PerguntaReconexao(parent))
        return false;
    try {
        GlobalDataModule.IBGeral.reconnect();
    } catch (const vcl::DatabaseError& e) {
        AvisaSemReconexao(e.message(), parent);
        return false;
    }
    return true;
}

void TrataExcecao(QWidget* parent)
{
    try {
        throw;
    } catch (const TFimDoProgramaPedido&) {
        // a run stopped because the program is ending: nothing to tell
    } catch (const vcl::ConnectionLostError&) {
        OfereceReconexao(parent);
    } catch (const vcl::LockConflictError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, nullptr, {}), parent);
    } catch (const vcl::UniqueKeyError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, nullptr, {}), parent);
    } catch (const vcl::DatabaseError& e) {
        mostraExcecao(e.className(), e.message(), parent);
    } catch (const vcl::KeyViolation& e) {
        mostraExcecao(QStringLiteral("EDBClient"), QString::fromStdString(e.what()), parent);
    } catch (const vcl::RecordSetError& e) {
        mostraExcecao(QStringLiteral("EDatabaseError"), QString::fromStdString(e.what()), parent);
    } catch (const std::exception& e) {
        mostraExcecao(QStringLiteral("Exception"), QString::fromStdString(e.what()), parent);
    } catch (...) {
        mostraExcecao(QStringLiteral("Exception"), QStringLiteral("Erro desconhecido."), parent);
    }
}

bool TAplicacao::notify(QObject* receiver, QEvent* event)
{
    if (g_profundidade == 0)
        ++g_evento;
    struct Profundidade {
        Profundidade() { ++g_profundidade; }
        ~Profundidade() { --g_profundidade; }
    } profundidade;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TrataExcecao(QApplication::activeWindow());
        return false;
    }
}
