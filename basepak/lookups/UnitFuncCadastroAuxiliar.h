#pragma once
// What a lookup hands to a quick-add callback: the controls it reads and fills (edits, labels or
// record-set fields), the text helpers that treat them alike, the callback type and the mapping
// of the callback's columns onto the controls.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <type_traits>
#include <vector>

class QWidget;

namespace vcl {
class Database;
class Field;
}  // namespace vcl

// One entry of a lookup's control list: a widget (an edit, a data-bound edit, a label, a combo)
// or a field of a record set. Empty entries are skipped.
class TControle {
public:
    TControle() = default;
    TControle(std::nullptr_t) {}
    TControle(QWidget* widget) : m_widget(widget) {}
    TControle(vcl::Field* field) : m_field(field) {}
    TControle(vcl::Field& field) : m_field(&field) {}

    QWidget* widget() const { return m_widget; }
    vcl::Field* field() const { return m_field; }
    bool vazio() const { return !m_widget && !m_field; }

private:
    QWidget* m_widget = nullptr;
    vcl::Field* m_field = nullptr;
};

using TControles = std::vector<TControle>;

// The text of an edit (without its mask's literals), label or combo, or the value of a field as
// text. An empty entry gives "".
QString GetTexto(const TControle& controle);

// Writes the text into an edit, label or combo; a data-bound edit also writes its field (putting
// a browsing record into edit state, as typing does); a field takes the text converted to its
// type ("" clears it). A field that already holds the value is left untouched.
void SetTexto(const TControle& controle, const QString& texto);

// The same with a typed value (ids stay 64-bit numbers in fields; edits show its text).
void SetValor(const TControle& controle, const QVariant& valor);

// The text a value shows in an edit: numbers as digits, dates dd/mm/yyyy, null as "".
QString TextoDoValor(const QVariant& valor);

// A column's name as compared: without its table prefix, upper case ("c.Codigo" -> "CODIGO").
QString NomeColunaSimples(const QString& coluna);

// A quick-add callback: (the lookup's database, the lookup's columns in step with the controls,
// the columns the callback needs with the typed code first, the controls). True exactly when the
// user saved a record in the form the callback opened; the code then sits in the control that
// held the typed code.
using TFuncCadastroAuxiliarAssinatura = bool(vcl::Database& banco, const QStringList& colunas,
                                              const QStringList& colunasCadastro, const TControles& controles);
using TFuncCadastroAuxiliar = TFuncCadastroAuxiliarAssinatura*;

// Decides whether a quick-add is offered and where its columns are. For each column k of
// colunasCadastro, posicoes[k] is the index of the first control whose column in `colunas` has
// that name (case and a table prefix ignored) and posicoes2[k] the index of the last one (the
// same unless the column is listed twice). count receives the number of columns mapped.
// False (no offer) when a needed column has no control, a position falls outside the controls,
// or the first needed column's control holds no text (nothing was typed). Both position arrays
// are resized to the length of colunasCadastro.
bool MapCheck_CadastroAuxiliar(int& count, std::vector<int>& posicoes, std::vector<int>& posicoes2,
                               const QStringList& colunas, const QStringList& colunasCadastro,
                               const TControles& controles);

// The callback that a package exported under this name, or nullptr when none did (calcpak binds
// regpak's callbacks this way).
TFuncCadastroAuxiliar BuscaCadastroAuxiliar(const QString& nome);
