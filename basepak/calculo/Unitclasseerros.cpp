/*
 * Stores each exception's message twice, the UTF-8 copy backing the pointer what() returns.
 */
#include "calculo/Unitclasseerros.h"

#include <utility>

// m_utf8 reads m_mensagem because Mensagem is already moved from; m_mensagem must stay declared
// first.
EFolhaException::EFolhaException(QString Mensagem) : m_mensagem(std::move(Mensagem)), m_utf8(m_mensagem.toUtf8()) {}

EFolhaStop::EFolhaStop(QString Mensagem) : m_mensagem(std::move(Mensagem)), m_utf8(m_mensagem.toUtf8()) {}
