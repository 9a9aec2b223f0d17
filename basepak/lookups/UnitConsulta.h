#pragma once
// The one lookup behind every Consulta… function: a description of the table (its columns, its
// fixed filter, its code) and the call shapes the forms use.
//
// Arguments, in the order every Consulta… takes them:
//   controles   what the lookup reads the typed value from (the first) and writes the row into,
//               one per column (edits, labels, fields; empty entries are skipped);
//   colunas     the table's columns in step with the controls; the first is the one typed
//               ("CODIGO", or "ID" for a fill by the stored id); each must be a column of the
//               description;
//   bFlag       the dialog opens searching for what the first control holds (else empty);
//   iModo       0: the dialog opens on the description search; any other mode on the code;
//   processamento (TprocessamentoValores):
//     0 pick: the dialog; a choice fills the controls -> true; cancel -> false;
//     1 a typed value is checked (no quick-add), an empty one opens the dialog;
//     2 check: the typed value found fills the controls -> true; not found, with a quick-add
//       callback the callback runs and a saved record counts as found (its row then fills the
//       controls), without one -> false (the caller clears what it must);
//     3 fill: the same lookup without dialog, question or message, for a stored value;
//   Datalink    an edit form's link: the typed value is the form's own code; when it exists the
//               form's record set is reopened on that record (edit state) -> true; when it is
//               new -> false and the form stays on its new record;
//   cadastroAuxiliar  the quick-add callback of check calls, or nullptr.
// Codes with zeros are filled to their width before they are looked up. Picks and checks of a
// table with an active flag see active rows only; fills see every row, so that a stored retired
// code still shows its description. Every typed value is a bound parameter.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>

#include "lookups/UnitFuncCadastroAuxiliar.h"

class TDatalinkCAD;

enum TprocessamentoValores : int {
    pvConsulta = 0,          // pick
    pvVerificaOuConsulta = 1,  // check a typed value, pick when nothing was typed
    pvVerifica = 2,          // check, with quick-add
    pvPreenche = 3,          // silent fill
};

// A piece of SQL written in the program's source: only a string literal converts to it, so a
// text typed by the user can never become one. Values go in as :PARAMS (TFiltroConsulta).
class TTextoSQL {
public:
    constexpr TTextoSQL() = default;
    template <std::size_t N>
    consteval TTextoSQL(const char (&texto)[N]) : m_texto(texto)
    {
    }
    QString texto() const { return QString::fromUtf8(m_texto); }
    bool vazio() const { return m_texto[0] == '\0'; }

private:
    const char* m_texto = "";
};

// A condition of the call site ("chave=4 and ativo='S'", "ID_BANCO = :ID_BANCO") with the values
// of its parameters.
struct TFiltroConsulta {
    TTextoSQL texto;
    QVariantMap parametros;
};

// What the lookup knows of one table.
struct TDescricaoConsulta {
    QString tabela{};            // table or view
    QString titulo{};            // caption of the search dialog
    QString colunaCodigo{};      // what the user types
    QString colunaDescricao{};   // searched by text in the dialog
    QString colunaId{};          // surrogate key ("" when the table has none)
    // Every column a caller may ask for, in the order the forms list them.
    QStringList colunas{};
    // Shown by the dialog, with their headings (empty: code and description).
    QStringList colunasGrade{};
    QStringList titulosGrade{};
    TTextoSQL filtroFixo{};      // applied to every read
    QString colunaAtivo{};       // 'S' rows only for picks and checks ("" when none)
    bool codigoComZeros = false;  // codes are digits filled with zeros to larguraCodigo
    int larguraCodigo = 0;
    // Lists whose categories write their codes in widths of their own ("1", "01", "115"): a typed
    // code of digits also finds its zero- and blank-filled forms up to larguraCodigo ("3" finds
    // "03" and " 3").
    bool zerosDaCategoria = false;
    // The edit form that owns the table: only then may a Datalink be given (own-code checks).
    QString formularioCadastro{};
    // The columns a quick-add callback needs, the typed code first (empty: the code alone).
    QStringList colunasCadastroAuxiliar{};
};

bool Consulta(const TDescricaoConsulta& descricao, const TControles& controles, const QStringList& colunas,
              bool bFlag, int iModo, int processamento, TDatalinkCAD* Datalink,
              TFuncCadastroAuxiliar cadastroAuxiliar, const TFiltroConsulta& filtro = {});

// The typed value as the table stores it (zero-filled when the table's codes are).
QString NormalizaCodigo(const TDescricaoConsulta& descricao, const QString& texto);

// The stored codes a typed number stands for besides itself: zero-filled to the code's width
// ("1" is "00001"), and in a list of category widths every zero- and blank-filled form ("3" is
// "03", " 3", "003", ...). Empty for a text that is not a number.
QStringList FormasDoCodigo(const TDescricaoConsulta& descricao, const QString& texto);

// Throws std::invalid_argument when a condition written in code is not a plain condition
// (a statement separator, a comment, an unbalanced quote or bracket, a statement keyword, or a
// :PARAM without a value).
void ValidaFiltro(const QString& filtro, const QVariantMap& parametros);
