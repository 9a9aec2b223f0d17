#pragma once
// The messages an engine component keeps beside its handlers: log lines, warnings and errors,
// with the script position or the object they refer to.

#include <QString>

#include <cstdint>
#include <vector>

namespace cmp {

class DbObject;

enum class MessageKind : std::uint8_t { Log, Warning, Error };

struct Message {
    QString text;
    MessageKind kind = MessageKind::Log;
    QString sourceName;  // the script a parser message refers to
    int column = 0;
    int line = 0;
    const DbObject* object = nullptr;  // not owned
};

class MessageStore {
public:
    void clear() { m_messages.clear(); }
    void addMessage(const QString& text, MessageKind kind, const DbObject* object = nullptr);
    void addSourceMessage(const QString& text, const QString& sourceName, MessageKind kind, int line, int column);
    void addObjectMessage(const QString& text, const DbObject* object, MessageKind kind, int line, int column);
    bool hasKind(MessageKind kind) const;
    bool hasErrors() const { return hasKind(MessageKind::Error); }
    // Appends a copy of each message of another store; none adds nothing.
    void addFrom(const MessageStore* other);

    int count() const { return int(m_messages.size()); }
    const Message& at(int i) const { return m_messages.at(std::size_t(i)); }
    const std::vector<Message>& messages() const { return m_messages; }

private:
    std::vector<Message> m_messages;
};

}  // namespace cmp
