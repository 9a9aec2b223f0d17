#include "core/UnitTrataErros.h"

#include <QWidget>

#include <exception>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

namespace {
void mostraExcecao(const QString& classe, const QString& mensagem, QWidget* parent)
{
    MessageBox(QStringLiteral("Exceção : %1\nMensagem : %2").arg(classe, mensagem), QStringLiteral("Erro"),
               TMsgIcone::Erro, mbOK, mbOK, parent);
}
}  // namespace

bool OfereceReconexao(QWidget* parent)
{
    if (MessageBox(QStringLiteral("Conexão com o banco de dados perdida. Reconectar ?"), ApplicationTitle(),
                   TMsgIcone::Pergunta, mbYes | mbNo, mbYes, parent)
        != mbYes)
        return false;
    try {
        GlobalDataModule.IBGeral.reconnect();
    } catch (const vcl::DatabaseError& e) {
        MsgErro(QStringLiteral("Não foi possível reconectar ao banco de dados:\n%1").arg(e.message()), parent);
        return false;
    }
    return true;
}

void TrataExcecao(QWidget* parent)
{
    try {
        throw;
    } catch (const vcl::ConnectionLostError&) {
        OfereceReconexao(parent);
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
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TrataExcecao(QApplication::activeWindow());
        return false;
    }
}
