#pragma once
// The vocabulary every part of the schema comparison shares: what a comparison covers, what kind
// of statement a script line is, which object it acts on and what it does to it, and the handlers
// through which the engine reports (it never shows a box itself).

#include <QString>

#include <cstdint>
#include <functional>

namespace cmp {

// The categories a comparison can include; the set's default is all of them.
enum class Category : std::uint8_t {
    Domain, Function, Generator, Exception, Table, View, Procedure, Trigger, Index, Role, Grant,
    RoleGrant, UserGrant, ObjGrant, PrimaryKey, ForeignKey, Unique, Check, Rule, Default, CtrDefault,
    Package, Description
};

class Categories {
public:
    static constexpr std::uint32_t kAll = 0x7FFFFF;
    constexpr Categories(std::uint32_t bits = kAll) : m_bits(bits & kAll) {}
    constexpr bool has(Category c) const { return m_bits & bit(c); }
    constexpr void add(Category c) { m_bits |= bit(c); }
    constexpr void remove(Category c) { m_bits &= ~bit(c); }
    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr bool operator==(const Categories&) const = default;
    static constexpr std::uint32_t bit(Category c) { return 1u << static_cast<unsigned>(c); }

private:
    std::uint32_t m_bits;
};

// What kind of script line a statement is; the executor writes and runs each kind its own way.
enum class StatementKind : std::uint8_t {
    Connect, Reconnect, CreateDb, Set, SetBlobFile, Commit, Statement, Comment, Procedure, Trigger,
    SetNames, CharSet, SqlDialect, Description, Select, Insert, Update, Delete, Package
};

// The kind of object a statement acts on.
enum class ObjectKind : std::uint8_t {
    Unknown, Table, Procedure, Trigger, Function, Exception, Index, Domain, View, Generator, Event,
    Field, Param, Database, Constraint, PKey, FKey, Unique, Check, References, CtrDefault, Role,
    Grant, Rule, Default, Package, Publication, Schema
};

// What a statement does to its object.
enum class Operation : std::uint8_t {
    Unknown, Create, Alter, Drop,
    Empty,        // a procedure or trigger body replaced by an empty one
    Restore,      // an emptied body put back
    EmptyCreate,  // a procedure created with an empty body
    EmptyDrop,    // a body emptied before the object is dropped
    Set, Commit, Comment, Description, Insert, Update, Delete
};

// How object descriptions are written.
enum class DescriptionMode : std::uint8_t { SysTables, Describe, Comment };

enum class Protocol : std::uint8_t { TCP, SPX, NamedPipe, Local };
// The access library a connection works through; a connection of none cannot be read.
enum class ConnectionType : std::uint8_t { Abstract, Firebird };

// Kinds that change the database: only these make a script worth running.
bool changesDatabase(StatementKind kind);

using ProgressHandler = std::function<void(int value, int maximum)>;
using LogHandler = std::function<void(const QString& line)>;
using ErrorHandler = std::function<void(const QString& text)>;
// A stage of an extraction: code 0 announces a phase, code 1 one object of the phase.
using StageHandler = std::function<void(int code, const QString& text, int maximum, int position)>;
using StatementIndexHandler = std::function<void(int index)>;
// Lets the caller process its pending window messages between long steps.
using YieldHandler = std::function<void()>;

// True when the whole text is a 32-bit integer (optional sign, "$" for hexadecimal).
bool isIntegerText(const QString& text);

// ";" and a line break: what ends a statement in a script.
QString statementTerminator();

// The text as an SQL string literal: single quotes, inner quotes doubled.
QString quoteLiteral(const QString& text);

inline const QString kCrLf = QStringLiteral("\r\n");

}  // namespace cmp
