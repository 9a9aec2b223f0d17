#pragma once
// What the user reads when the database refuses a record: a Portuguese sentence naming the
// field or table, while the engine's text and the statement stay behind "Detalhes" and in the log.

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace vcl {
class Database;
class DatabaseError;
class ReconcileError;
}  // namespace vcl

struct TErroGravacao {
    QString mensagem;  // for the user
    QString detalhes;  // the engine's text with the statement
};

// rotulo(campo) gives the form's label of a column, empty when the form shows none (the column's
// name is used then). valores: the row as it was sent, when known (finds the character of a text
// the database cannot hold). exclusao: the refused statement removed a row.
TErroGravacao TraduzErroGravacao(const vcl::DatabaseError& erro, vcl::Database* banco,
                                 const std::function<QString(const QString&)>& rotulo,
                                 const QVariantMap& valores = {}, bool exclusao = false);
TErroGravacao TraduzErroGravacao(const vcl::ReconcileError& erro, vcl::Database* banco,
                                 const std::function<QString(const QString&)>& rotulo);

// The box of a refused write, caption "Erro": prefixo and the sentence alone; "Exceção : " with the
// class, and the technical text, behind "Detalhes" and in the log.
void ExibeErroGravacao(const QString& classe, const TErroGravacao& erro, QWidget* parent = nullptr,
                       const QString& prefixo = {});

// The question of a store refused because another user changed or removed the record since it was
// read (vcl::RecordChangedError): the reason, whether to reload it, and what then becomes of what
// was typed (digitado). True when the user answers Yes; No is preselected.
bool PerguntaRecarregarRegistro(const vcl::DatabaseError& erro, const QString& digitado, QWidget* parent);

// A copy made by a stored procedure in a transaction of its own. When the database refuses it,
// the user reads jaExiste if the destination is there already (sqlDestino selects a non-null value
// then, read apart), otherwise the refusal itself; nothing is copied either way. After a commit
// "Processo efetuado com sucesso !!!" is said. True when the copy was committed.
bool ExecutaCopia(vcl::Database& banco, const QString& sql, const QVariantMap& parametros,
                  const QString& sqlDestino, const QVariantMap& parametrosDestino, const QString& jaExiste,
                  QWidget* parent);

// The label a form shows beside the control bound to a column ("Nome", "N° Banco"), without
// mnemonic and colon; empty when no bound control or no label is found.
QString RotuloDoCampo(const QWidget* form, const QString& campo);
// The caption the clerk sees beside w (its form row, the grid cell on its left, its group's
// title), without mnemonic nor colon; empty when none.
QString RotuloDoControle(const QWidget* w);
// Leaving a code edit empty, or with a code not found (digitado), says why in words that name its
// caption and keeps the focus on it; an empty one left by Shift+Tab lets the clerk go back (true
// then, nothing said).
bool RecusaCodigo(QWidget* codigo, const QString& digitado, QWidget* form);

// "O campo <rotulo> não aceita o caractere "X"." for the first character of texto that the
// database's character set (ISO 8859-1) cannot hold; empty when it holds them all.
QString CaractereRecusado(const QString& rotulo, const QString& texto);
