#pragma once
// How a form declares its bound controls: one line per control (name, column, length or mask,
// upper case), laid as label + control pairs in a grid (poe, poeCodigo, quebra) or as the rows of
// a form layout (poe adds a row), so a form reads like the table of its fields. Edit forms and
// their dialogs alike: the builder only needs the widget the controls belong to and the record
// set they are bound to. Rules of a page (exits, lookups, visibility) stay apart from it.
//
// Tab follows the layout as it is read (rows top to bottom, each left to right), set by the base
// form when it first shows; declare in the same order, so the form reads as the user goes.

#include <QString>
#include <QStringList>

#include <utility>

#include "controls/ControlsFwd.h"

class QFormLayout;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QWidget;

class TMontador {
public:
    // A date edit's own width, where a date does not stretch with its column.
    static constexpr int LarguraData = 100;

    // Lays in a grid of its own on pagina.
    TMontador(QWidget* pagina, vcl::RecordSet* ds);
    // Lays in grade's rows, or one row of campos per poe; with no layout it only declares
    // (controls laid by the form itself, such as a header row).
    TMontador(QWidget* pagina, QGridLayout* grade, vcl::RecordSet* ds);
    TMontador(QWidget* pagina, QFormLayout* campos, vcl::RecordSet* ds);
    TMontador(QWidget* pagina, std::nullptr_t, vcl::RecordSet* ds);

    // Text: at most tamanho characters, or the mask; upper case unless said.
    vcl::DBEdit* edit(const char* nome, const QString& campo, int tamanho, const QString& mascara = {},
                      bool maiusculas = true);
    // Digits only, at most tamanho of them.
    vcl::DBEdit* digitos(const char* nome, const QString& campo, int tamanho);
    // A telephone or fax without its area code: 8 digits, or a mobile's 9, stored as digits.
    vcl::DBEdit* telefone(const char* nome, const QString& campo);
    vcl::DBDateEdit* data(const char* nome, const QString& campo);
    vcl::DBCurrencyEdit* numero(const char* nome, const QString& campo, int decimais = 2);
    // Items shown and, in the same order, the values stored.
    vcl::DBComboBox* combo(const char* nome, const QString& campo, const QStringList& itens, const QStringList& valores);
    // A row of lista: its key column stored, its text column shown.
    vcl::DBLookupComboBox* lista(const char* nome, const QString& campo, vcl::RecordSet* lista,
                                 const QString& chave = QStringLiteral("ID"),
                                 const QString& texto = QStringLiteral("DESCRICAO"));
    vcl::DBCheckBox* caixa(const char* nome, const QString& campo, const QString& texto);
    vcl::DBRadioGroup* opcoes(const char* nome, const QString& campo, const QString& titulo, const QStringList& itens,
                              const QStringList& valores);
    // Long text, one paragraph (Enter and Tab move on), upper case; altura 0: its own height.
    vcl::DBMemo* memo(const char* nome, const QString& campo, int altura = 0);
    // Notes as typed, over several paragraphs (Enter breaks the line, Tab is typed).
    vcl::DBMemo* texto(const char* nome, const QString& campo);
    // The record's own code, with F2.
    vcl::DBComboEdit* chave(const char* nome, const QString& campo, const QString& mascara);
    // A code typed to look a row up (not bound: its id is kept by the form's code lookups), and
    // optionally the description shown beside it.
    vcl::ComboEdit* codigo(const char* nome, const QString& mascara, QLineEdit** descricao = nullptr,
                           const char* nomeDescricao = nullptr);
    // Shown, never typed into.
    QLineEdit* descricao(const char* nome);
    // An edit of the form's own, not bound.
    vcl::MaskEdit* mascara(const char* nome, const QString& mascara);
    QLabel* rotulo(const QString& texto, const char* nome = nullptr);

    // A label and its control at the current column; span columns for the control. In a form
    // layout, one row.
    void poe(const QString& rotulo, QWidget* w, int span = 1);
    void poe(QLabel* rotulo, QWidget* w, int span = 1);
    void poe(const QString& rotulo, QLayout* linha);
    // A control with no label of its own, from the label's column over span columns (in a form
    // layout, over the whole row).
    void poe(QWidget* w, int span);
    // A code edit followed by its description.
    void poeCodigo(const QString& rotulo, QWidget* codigo, QWidget* descricao, int span = 3);
    // A period on one row of a form layout: rotuloInicio, the start's date edit, rotuloFim and the
    // end's (nomes: the edits' object names; colunas: their columns).
    std::pair<vcl::DBDateEdit*, vcl::DBDateEdit*> periodo(const QString& rotuloInicio, const QString& rotuloFim,
                                                        std::pair<const char*, const char*> nomes,
                                                        std::pair<const char*, const char*> colunas);
    void quebra();
    // The rows below the last take the free height.
    void fim();
    QGridLayout* grade() const { return m_g; }
    QFormLayout* campos() const { return m_f; }
    int linha() const { return m_linha; }
    QWidget* pagina() const { return m_pagina; }

private:
    template <class T>
    T* liga(T* w, const QString& campo);

    QWidget* m_pagina;
    vcl::RecordSet* m_ds;
    QGridLayout* m_g = nullptr;
    QFormLayout* m_f = nullptr;
    int m_linha = 0;
    int m_col = 0;
};

// The object name a control is found by (tests, the validation list), on its declaring line; for
// the widgets a form lays by itself (pages, panels) as for the builder's own.
template <class W>
W* comNome(W* w, const char* nome)
{
    if (nome)  // none: the caller names it (a name made of its column)
        w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Adjustments of a declared control, written on its declaring line.
template <class W>
W* Largura(W* w, int largura)  // a short field keeps its own width
{
    w->setFixedWidth(largura);
    return w;
}
template <class W>
W* LarguraMaxima(W* w, int largura)
{
    w->setMaximumWidth(largura);
    return w;
}
template <class W>
W* Tamanho(W* w, int caracteres)  // at most so many characters typed (a value's digits)
{
    w->setMaxLength(caracteres);
    return w;
}
template <class W>
W* Dica(W* w, const QString& dica)  // "Title|hint" of the status bar
{
    w->setStatusTip(dica);
    return w;
}
template <class W>
W* Minusculas(W* w)  // e-mail addresses
{
    w->setLowerCase(true);
    return w;
}
template <class W>
W* SomenteLeitura(W* w)
{
    w->setReadOnly(true);
    return w;
}
