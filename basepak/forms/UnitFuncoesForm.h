#pragma once
// Helpers of the forms: search again after a deletion, the table behind a refused delete, the
// hint panel, pages that Enter walks through, centring.

#include <QString>

class QLineEdit;
class QLabel;
class QStatusBar;
class QTabWidget;
class QWidget;
class TDatalinkCON;

namespace vcl {
class DatabaseError;
}

// After Backspace or Delete in a zero-filled search: the shortened text, zero-filled to the
// pattern's width (empty stays empty and lists every row), becomes the search value again.
// Returns the new search value (the caller keeps it as its last one).
QString procuraInvertida(TDatalinkCON& datalink, QLineEdit* edit, const QString& ultimoValor,
                         const QString& padraoZeros);

// The table that still references a row, from a refused delete (a foreign-key violation).
// Empty for any other error.
QString DescricaoTabela(const vcl::DatabaseError& erro);

// The application's hint: the long part ("Título|Texto") of the status tip of the control under
// the mouse or, else, of the one that got the focus. Forms keep it current.
QString HintAtual();
void DefineHintAtual(const QString& statusTip);
// Shows the application's hint in panel 1 of a form's status bar (panel 0 is the message area).
void MostraHint(QStatusBar* panel);
// Panel 1 of the status bar (created on first use).
QLabel* PainelHint(QStatusBar* panel);

// The last enabled control of the active page; the first control of the active page (focused
// when bFoca); the index of the next enabled page after the current one, -1 at the last.
QWidget* EncontraUltimoComponenteAtivo(QTabWidget* paginas);
QWidget* SetaPrimeiroElementoNaAba(QTabWidget* paginas, bool bFoca = true);
int ProximaAba(QTabWidget* paginas);
// A form of many pages: half the usual room around each tab's caption, so that every caption
// shows whole on a 1024-wide screen.
void AbasCompactas(QTabWidget* paginas);
// Tab walks the page's controls as they are laid: grid rows top to bottom, each left to right,
// into the panels, group boxes, scrolling fields and every page of the tabs and stacks laid in
// them (a block spanning rows after the last of them), whatever order they were created in. A
// panel ordered by columns (OrdenaTabulacaoPorColunas) keeps its order. Every form gets it when
// it first shows (TFormPadrao).
void OrdenaTabulacaoPeloLayout(QWidget* pagina);

// The read-only description beside a code box (framed, at least this wide).
QLabel* RotuloDescricao(QWidget* parent, int largura);

// The title of a report or file form (lblTituloRelatorio): bold, larger than the text.
QLabel* RotuloTituloRelatorio(QWidget* parent);

// Centres a window over the window it was opened from (its parent's; without one, the active
// window, else the host's main window, else the screen), whole on the screen it lands on.
void CentralizaForm(QWidget* form);

// The file the user chooses to write, proposing sugestao (a name, or a path); an existing one only
// when the user answers Yes to replacing it. Empty when cancelled or No. Nothing is created.
QString EscolheArquivoGravacao(QWidget* parent, const QString& titulo, const QString& sugestao, const QString& filtro);
// True when no file is at caminho, or the user answers Yes to replacing it.
bool ConfirmaSubstituicao(const QString& caminho, QWidget* parent);
// An existing file to read; empty when cancelled.
QString EscolheArquivoLeitura(QWidget* parent, const QString& titulo, const QString& filtro);
// An existing folder, proposing inicial; empty when cancelled.
QString EscolhePasta(QWidget* parent, const QString& titulo, const QString& inicial);
