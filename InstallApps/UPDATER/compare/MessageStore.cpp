/*
 * Collects messages in the order they arrive, tied to a script position, an object or neither, and
 * answers whether a given kind is among them.
 */
#include "compare/MessageStore.h"

#include <algorithm>

namespace cmp {

void MessageStore::addMessage(const QString& text, MessageKind kind, const DbObject* object)
{
    m_messages.push_back({text, kind, {}, 0, 0, object});
}

void MessageStore::addSourceMessage(const QString& text, const QString& sourceName, MessageKind kind, int line,
                                    int column)
{
    // Message declares column before line, the reverse of the parameters here; both are int, so a
    // swap would compile unnoticed.
    m_messages.push_back({text, kind, sourceName, column, line, nullptr});
}

void MessageStore::addObjectMessage(const QString& text, const DbObject* object, MessageKind kind, int line,
                                    int column)
{
    m_messages.push_back({text, kind, {}, column, line, object});
}

bool MessageStore::hasKind(MessageKind kind) const
{
    // An empty store holds no kind, so hasErrors() is then false.
    return std::any_of(m_messages.begin(), m_messages.end(), [kind](const Message& m) { return m.kind == kind; });
}

void MessageStore::addFrom(const MessageStore* other)
{
    if (!other)
        return;
    const std::vector<Message> copy = other->m_messages;  // the store may be this one
    m_messages.insert(m_messages.end(), copy.begin(), copy.end());
}

}  // namespace cmp
