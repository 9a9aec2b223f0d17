#include "forms/UnitMontador.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "controls/DBControls.h"
#include "dataset/RecordSet.h"

TMontador::TMontador(QWidget* pagina, vcl::RecordSet* ds) : m_pagina(pagina), m_ds(ds), m_g(new QGridLayout(pagina)) {}

TMontador::TMontador(QWidget* pagina, QGridLayout* grade, vcl::RecordSet* ds) : m_pagina(pagina), m_ds(ds), m_g(grade) {}

TMontador::TMontador(QWidget* pagina, QFormLayout* campos, vcl::RecordSet* ds) : m_pagina(pagina), m_ds(ds), m_f(campos) {}

TMontador::TMontador(QWidget* pagina, std::nullptr_t, vcl::RecordSet* ds) : m_pagina(pagina), m_ds(ds) {}

template <class T>
T* TMontador::liga(T* w, const QString& campo)
{
    w->setDataSet(m_ds);
    w->setFieldName(campo);
    return w;
}

vcl::DBEdit* TMontador::edit(const char* nome, const QString& campo, int tamanho, const QString& mascara, bool maiusculas)
{
    auto* e = liga(comNome(new vcl::DBEdit(m_pagina), nome), campo);
    if (!mascara.isEmpty())
        e->setEditMask(mascara);
    else if (tamanho > 0)
        e->setMaxLength(tamanho);
    e->setUpperCase(maiusculas);
    return e;
}

vcl::DBEdit* TMontador::digitos(const char* nome, const QString& campo, int tamanho)
{
    auto* e = edit(nome, campo, tamanho);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(tamanho)), e));
    return e;
}

vcl::DBEdit* TMontador::telefone(const char* nome, const QString& campo)
{
    auto* e = liga(comNome(new vcl::DBEdit(m_pagina), nome), campo);
    e->setPhone();
    return e;
}

vcl::DBDateEdit* TMontador::data(const char* nome, const QString& campo)
{
    return liga(comNome(new vcl::DBDateEdit(m_pagina), nome), campo);
}

vcl::DBCurrencyEdit* TMontador::numero(const char* nome, const QString& campo, int decimais)
{
    auto* e = liga(comNome(new vcl::DBCurrencyEdit(m_pagina), nome), campo);
    e->setDecimals(decimais);
    return e;
}

vcl::DBComboBox* TMontador::combo(const char* nome, const QString& campo, const QStringList& itens,
                                  const QStringList& valores)
{
    auto* c = liga(comNome(new vcl::DBComboBox(m_pagina), nome), campo);
    c->setItems(itens);
    c->setValues(valores);
    return c;
}

vcl::DBLookupComboBox* TMontador::lista(const char* nome, const QString& campo, vcl::RecordSet* lista,
                                        const QString& chave, const QString& texto)
{
    auto* c = liga(comNome(new vcl::DBLookupComboBox(m_pagina), nome), campo);
    c->setListSource(lista, chave, texto);
    return c;
}

vcl::DBCheckBox* TMontador::caixa(const char* nome, const QString& campo, const QString& texto)
{
    auto* c = comNome(new vcl::DBCheckBox(m_pagina), nome);
    c->setText(texto);
    return liga(c, campo);
}

vcl::DBRadioGroup* TMontador::opcoes(const char* nome, const QString& campo, const QString& titulo,
                                     const QStringList& itens, const QStringList& valores)
{
    auto* r = comNome(new vcl::DBRadioGroup(m_pagina), nome);
    r->setTitle(titulo);
    r->setItems(itens);
    r->setValues(valores);
    return liga(r, campo);
}

vcl::DBMemo* TMontador::memo(const char* nome, const QString& campo, int altura)
{
    auto* m = liga(comNome(new vcl::DBMemo(m_pagina), nome), campo);
    m->setTabChangesFocus(true);
    m->setUpperCase(true);
    m->setSingleParagraph(true);
    if (altura > 0)
        m->setFixedHeight(altura);
    return m;
}

vcl::DBMemo* TMontador::texto(const char* nome, const QString& campo)
{
    return liga(comNome(new vcl::DBMemo(m_pagina), nome), campo);
}

vcl::DBComboEdit* TMontador::chave(const char* nome, const QString& campo, const QString& mascara)
{
    auto* e = liga(comNome(new vcl::DBComboEdit(m_pagina), nome), campo);
    e->setEditMask(mascara);
    return e;
}

vcl::ComboEdit* TMontador::codigo(const char* nome, const QString& mascara, QLineEdit** descricao,
                                  const char* nomeDescricao)
{
    auto* e = comNome(new vcl::ComboEdit(m_pagina), nome);
    e->setEditMask(mascara);
    if (descricao)
        *descricao = this->descricao(nomeDescricao);
    return e;
}

QLineEdit* TMontador::descricao(const char* nome)
{
    auto* d = comNome(new QLineEdit(m_pagina), nome);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

vcl::MaskEdit* TMontador::mascara(const char* nome, const QString& mascara)
{
    auto* e = comNome(new vcl::MaskEdit(m_pagina), nome);
    e->setEditMask(mascara);
    return e;
}

QLabel* TMontador::rotulo(const QString& texto, const char* nome)
{
    auto* l = new QLabel(texto, m_pagina);
    if (nome)
        l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void TMontador::poe(const QString& rotulo, QWidget* w, int span)
{
    if (m_f)
        m_f->addRow(rotulo, w);  // the form layout's own label, the control its buddy
    else
        poe(rotulo.isEmpty() ? nullptr : this->rotulo(rotulo), w, span);
}

void TMontador::poe(QLabel* rotulo, QWidget* w, int span)
{
    if (m_f) {
        m_f->addRow(rotulo, w);
        return;
    }
    if (rotulo)
        m_g->addWidget(rotulo, m_linha, m_col);
    m_g->addWidget(w, m_linha, m_col + 1, 1, span);
    m_col += 1 + span;
}

void TMontador::poe(QWidget* w, int span)
{
    if (m_f) {
        m_f->addRow(w);
        return;
    }
    m_g->addWidget(w, m_linha, m_col, 1, span);
    m_col += span;
}

void TMontador::poe(const QString& rotulo, QLayout* linha)
{
    m_f->addRow(rotulo, linha);
}

void TMontador::poeCodigo(const QString& rotulo, QWidget* codigo, QWidget* descricao, int span)
{
    poe(rotulo, codigo);
    m_g->addWidget(descricao, m_linha, m_col, 1, span);
    m_col += span;
}

std::pair<vcl::DBDateEdit*, vcl::DBDateEdit*> TMontador::periodo(const QString& rotuloInicio, const QString& rotuloFim,
                                                               std::pair<const char*, const char*> nomes,
                                                               std::pair<const char*, const char*> colunas)
{
    auto* inicio = Largura(data(nomes.first, colunas.first), LarguraData);
    auto* fim = Largura(data(nomes.second, colunas.second), LarguraData);
    auto* linha = new QHBoxLayout;
    linha->addWidget(inicio);
    linha->addWidget(this->rotulo(rotuloFim));
    linha->addWidget(fim);
    linha->addStretch();
    poe(rotuloInicio, linha);
    return {inicio, fim};
}

void TMontador::quebra()
{
    ++m_linha;
    m_col = 0;
}

void TMontador::fim()
{
    m_g->setRowStretch(m_linha + 1, 1);
}
