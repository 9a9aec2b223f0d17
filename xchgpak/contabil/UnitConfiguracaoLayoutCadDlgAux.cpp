/*
 * Edits one column of an accounting-export layout in a dialog and posts it into the column set
 * that the layout form passes to Prepara, which must run before the form is shown. FormShow opens
 * the inputs that fit the layout's kind, and from then on the chosen field drives the rest:
 * campoEscolhido resets and enables what depends on it, and mascaraEscolhida derives the width of
 * a date. Values are written straight into the row being edited, through defineValor. On OK the
 * required inputs are checked first, then the column is compared with its neighbours through
 * m_outras, a second cursor on the same set, and only then is the row posted.
 */
#include "contabil/UnitConfiguracaoLayoutCadDlgAux.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoLayoutCadDlgAux, "Configuração de Layouts", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// One character out of a fixed set: the fill, the delimiter.
template <class E>
E* SoAceita(E* edit, const QString& caracteres)
{
    // The trailing "?" lets the input be empty, so for " 0" the edit takes a space, a zero or
    // nothing. The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1Char('[') + QRegularExpression::escape(caracteres) + QStringLiteral("]?")), edit));
    return edit;
}

// Spaces alone count as empty. The fill is never tested with this, because a single space is a
// valid fill.
bool Vazio(const QString& texto) { return texto.trimmed().isEmpty(); }
}  // namespace

// Builds the inputs with no record set behind them; they get one when Prepara runs. The order of
// the poe and quebra calls is the order of the inputs on the page.
TfrmConfiguracaoLayoutCadDlgAux::TfrmConfiguracaoLayoutCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(c("Configuração de Layouts"));
    auto* pagina = new QWidget(pnlCampos);
    layoutCampos()->addWidget(pagina, 1);
    // Bound to the column set the layout form hands over (Prepara).
    TMontador m(pagina, nullptr);
    edtNomeColuna = m.edit("edtNomeColuna", "NOME_COLUNA", 30);
    cmbCampo = m.lista("cmbCampo", "ID_LISTACAMPOS", nullptr, c("ID"), c("NOME"));
    cmbAlinhamento = m.combo("cmbAlinhamento", "ALINHAMENTO", {c("Esquerda"), c("Direita")}, {c("E"), c("D")});
    // Starts with no items because the masks depend on the field; FormShow and campoEscolhido fill
    // them in.
    cmbMascara = m.combo("cmbMascara", "MASCARADATA", {}, {});
    cmbPonto = m.combo("cmbPonto", "PONTODECIMAL", {c("NÃO"), c("SIM")}, {c("N"), c("S")});
    edtPreenchimento = Largura(SoAceita(m.edit("edtPreenchimento", "PREENCHIMENTO", 1, {}, false), c(" 0")), 40);
    edtSequencia = Largura(m.digitos("edtSequencia", "SEQUENCIA", 4), 60);
    edtPosicaoInicial = Largura(m.digitos("edtPosicaoInicial", "POSICAO_INICIAL", 4), 60);
    edtTamanho = Largura(m.digitos("edtTamanho", "TAMANHO", 4), 60);
    edtDelimitador = Largura(SoAceita(m.edit("edtDelimitador", "DELIMITADOR", 1, {}, false), c("\"'")), 40);
    m.poe(c("Nome da Coluna: "), edtNomeColuna, 3);
    m.quebra();
    m.poe(c("Campo: "), cmbCampo, 3);
    m.quebra();
    m.poe(c("Alinhamento: "), cmbAlinhamento);
    m.poe(c("Máscara : "), cmbMascara);
    m.quebra();
    m.poe(c("Ponto : "), cmbPonto);
    m.poe(c("Preenchimento: "), edtPreenchimento);
    m.quebra();
    m.poe(c("Sequência: "), edtSequencia);
    m.poe(c("Posição Inicial: "), edtPosicaoInicial);
    m.quebra();
    m.poe(c("Tamanho: "), edtTamanho);
    m.poe(c("Delimitador: "), edtDelimitador);
    m.fim();

    // A change of the key counts as a choice and may reset dependent values, while leaving the
    // combo only refreshes what is enabled. Leaving towards Cancel does nothing, so the row is not
    // touched on the way out.
    connect(cmbCampo, &vcl::LookupComboBox::keyValueChanged, this, [this] { campoEscolhido(true); });
    connect(cmbCampo, &vcl::LookupComboBox::onExit, this, [this](QWidget* proximo) {
        if (proximo != bbtnCancela)
            campoEscolhido(false);
    });
    // Qt emits activated only when the user picks an item, so refilling the list in campoEscolhido
    // does not come back through here.
    connect(cmbMascara, qOverload<int>(&QComboBox::activated), this, [this] { mascaraEscolhida(); });
    connect(cmbMascara, &vcl::DBComboBox::onExit, this, [this](QWidget* proximo) {
        if (proximo != bbtnCancela)
            mascaraEscolhida();
    });
    resize(520, 280);
}

// The first mask of each list is the default that campoEscolhido stores, so the order matters. An
// id outside the enum, such as 0 for no field, gives an empty list.
QStringList TfrmConfiguracaoLayoutCadDlgAux::Mascaras(int campo)
{
    switch (TCampoLayout(campo)) {
    case TCampoLayout::Data:
        return {c("DDMM"), c("DD/MM"), c("DDMMAA"), c("DD/MM/AA"), c("DDMMAAAA"), c("DD/MM/AAAA"), c("AAAAMMDD")};
    case TCampoLayout::Ano: return {c("AA"), c("AAAA")};
    default: return {};
    }
}

// The fallback of 8 is right for DDMMAAAA, AAAAMMDD and DD/MM/AA, which all have eight characters.
// A mask of another length added to Mascaras needs its own entry here, or a fixed column would get
// the wrong width.
int TfrmConfiguracaoLayoutCadDlgAux::LarguraMascara(const QString& mascara)
{
    static const QMap<QString, int> larguras{{c("DDMM"), 4},   {c("DD/MM"), 5}, {c("DDMMAA"), 6},
                                             {c("DD/MM/AAAA"), 10}, {c("AA"), 2},    {c("AAAA"), 4}};
    return larguras.value(mascara, 8);  // the other date masks
}

// Hands over everything the dialog needs before it is shown. DefineLinha comes first because
// FormShow, defineValor and the checks all work on linhas(). The field the column arrives with is
// remembered so that campoEscolhido can tell a real change from the same field chosen again.
void TfrmConfiguracaoLayoutCadDlgAux::Prepara(vcl::RecordSet* colunas, bool novo, vcl::RecordSet* campos,
                                               const QString& nomeLayout, TTipoLayout tipo, bool protegido)
{
    DefineLinha(colunas, novo);
    m_outras.cloneCursor(*colunas);
    m_tipo = tipo;
    m_protegido = protegido;
    m_campoInicial = colunas->fieldByName(c("ID_LISTACAMPOS")).asInt64();
    LblCabecalho->setText(nomeLayout);
    LblCabecalho->show();
    cmbCampo->setListSource(campos, c("ID"), c("NOME"));
}

// With no field chosen the null key converts to 0, which matches no TCampoLayout value, so the
// dependent inputs end up disabled.
int TfrmConfiguracaoLayoutCadDlgAux::campo() const { return cmbCampo->keyValue().toInt(); }

// Writes a field of the current row, and does nothing when the row is not in insert or edit, so
// callers need not test for it.
void TfrmConfiguracaoLayoutCadDlgAux::defineValor(const char* campo, const QVariant& valor)
{
    if (editando())
        linhas()->fieldByName(QString::fromLatin1(campo)).setValue(valor);
}

// Sets the inputs for the layout's kind and clears what the other kind uses. A fixed layout works
// with position and width, a delimited one with sequence and delimiter.
void TfrmConfiguracaoLayoutCadDlgAux::FormShow()
{
    if (!linhas()) {
        AbertoSemCadastro();
        return;
    }
    // The cast picks out the inputs bound to a field and leaves labels and containers enabled. The
    // masks are filled here because this path returns before campoEscolhido, which also does
    // nothing for a protected layout.
    if (m_protegido) {
        // A protected layout's column is only shown.
        for (QWidget* w : pnlCampos->findChildren<QWidget*>())
            if (dynamic_cast<vcl::FieldBound*>(w))
                w->setEnabled(false);
        cmbMascara->setItems(Mascaras(campo()));
        return;
    }
    const bool fixo = m_tipo == TTipoLayout::Fixo;
    edtSequencia->setEnabled(!fixo);
    edtPosicaoInicial->setEnabled(fixo);
    edtTamanho->setEnabled(fixo);
    edtDelimitador->setEnabled(!fixo);
    // The unused numbers become 0 and the unused delimiter null, so a row never carries leftovers
    // from the other kind.
    if (fixo) {
        defineValor("SEQUENCIA", 0);
        defineValor("DELIMITADOR", QVariant());
    } else {
        defineValor("POSICAO_INICIAL", 0);
        defineValor("TAMANHO", 0);
    }
    // Has to follow the setEnabled calls above: for a date in a fixed layout it may lock
    // edtTamanho again.
    campoEscolhido(false);
    edtNomeColuna->setFocus();
}

// Adapts the row and the inputs to the current field. With escolhido false it only brings them in
// line; with true it also resets dependent values if the field really changed.
void TfrmConfiguracaoLayoutCadDlgAux::campoEscolhido(bool escolhido)
{
    if (m_protegido || !editando())
        return;
    const int atual = campo();
    // A choice of the user that differs from what the column carried resets what depends on it.
    const bool trocou = escolhido && atual != m_campoInicial;
    // The new field becomes the reference for the next choice. A column that came with Data (4)
    // and is switched to Ano (7) gets the mask AA; going back to Data counts as another change and
    // gives DDMM.
    if (escolhido)
        m_campoInicial = atual;
    const auto f = TCampoLayout(atual);
    const bool conta = f == TCampoLayout::ContaCredito || f == TCampoLayout::ContaDebito
                    || f == TCampoLayout::CodigoHistoricoPadrao;
    const bool data = f == TCampoLayout::Data || f == TCampoLayout::Ano;
    const bool valor = f == TCampoLayout::Valor;
    const bool preenche = f == TCampoLayout::CodigoHistoricoPadrao || f == TCampoLayout::Preenchimento;
    // Alignment and fill are reset only on a new column; a stored column keeps them when its field
    // changes.
    if (novo() && trocou) {
        defineValor("ALINHAMENTO", c("E"));
        if (preenche)
            defineValor("PREENCHIMENTO", QVariant());
    }
    // Every field but Valor is forced to "N". A stored Valor column keeps its own setting, and a
    // new one starts from "N".
    if (!valor || (novo() && trocou))
        defineValor("PONTODECIMAL", c("N"));
    cmbAlinhamento->setEnabled(conta);
    cmbPonto->setEnabled(valor);
    cmbMascara->setEnabled(data);
    edtPreenchimento->setEnabled(preenche);

    // The masks of the field; a column keeps its own, else the first is taken.
    const QString guardada = linhas()->fieldByName(c("MASCARADATA")).asString().trimmed();
    // A stored mask survives only if the field offers it: AAAA on a Data column is not in the list
    // and is replaced by DDMM.
    const QStringList mascaras = Mascaras(atual);
    cmbMascara->setItems(mascaras);
    if (mascaras.isEmpty())
        defineValor("MASCARADATA", QVariant());
    else if (trocou || !mascaras.contains(guardada))
        defineValor("MASCARADATA", mascaras.first());

    // Only fixed layouts have widths. A date takes its width from the mask; for other fields a
    // change clears it, and bbtnOkClick then refuses the column until a width is typed.
    if (m_tipo == TTipoLayout::Fixo) {
        if (data)
            mascaraEscolhida();
        else {
            if (trocou)
                defineValor("TAMANHO", QVariant());
            edtTamanho->setEnabled(true);
        }
    }
}

// The index test matters: with no mask selected the text would be empty and LarguraMascara would
// answer 8. Delimited layouts are left alone because their width stays 0.
void TfrmConfiguracaoLayoutCadDlgAux::mascaraEscolhida()
{
    if (m_protegido || !editando() || m_tipo != TTipoLayout::Fixo || cmbMascara->currentIndex() < 0)
        return;
    // A date is as wide as its mask.
    defineValor("TAMANHO", LarguraMascara(cmbMascara->currentText()));
    edtTamanho->setEnabled(false);
}

// Refuses a fixed column that shares characters with another. A column covers p up to, but not
// including, p + t: position 1 with width 10 and position 11 may stand side by side, while
// position 10 with width 5 hits the first one, as 10 < 11 and 1 < 15.
bool TfrmConfiguracaoLayoutCadDlgAux::checaPosicao()
{
    const qint64 id = linhas()->fieldByName(c("ID")).asInt64();
    const int p = edtPosicaoInicial->text().toInt();
    const int t = edtTamanho->text().toInt();
    const int colId = m_outras.fieldIndex(c("ID"));
    const int colPosicao = m_outras.fieldIndex(c("POSICAO_INICIAL"));
    const int colTamanho = m_outras.fieldIndex(c("TAMANHO"));
    bool mesma = false;
    bool intercala = false;
    // Every other column of the layout, wherever it stands in the grid.
    for (int i = 0; i < m_outras.recordCount(); ++i) {
        // The column's own row is recognised by ID, so a new column needs an ID no other row has;
        // a row sharing it would be skipped.
        if (m_outras.valueAt(i, colId).toLongLong() == id)
            continue;
        const int op = m_outras.valueAt(i, colPosicao).toInt();
        const int ot = m_outras.valueAt(i, colTamanho).toInt();
        if (op == p && ot == t)
            mesma = true;
        else if (p < op + ot && op < p + t)
            intercala = true;
    }
    if (!mesma && !intercala)
        return true;
    // If both kinds of clash were found, the message about the identical position and width wins.
    MsgAviso(mesma ? c("Posição e Tamanho sobrepõem em um registro.") : c("Posição Inicial intercala em um registro."),
             this);
    edtPosicaoInicial->setFocus();
    return false;
}

// Refuses a sequence another column already has. The values are compared as numbers, so "01"
// clashes with 1.
bool TfrmConfiguracaoLayoutCadDlgAux::checaSequencia()
{
    const qint64 id = linhas()->fieldByName(c("ID")).asInt64();
    const int s = edtSequencia->text().toInt();
    const int colId = m_outras.fieldIndex(c("ID"));
    const int colSequencia = m_outras.fieldIndex(c("SEQUENCIA"));
    for (int i = 0; i < m_outras.recordCount(); ++i)
        if (m_outras.valueAt(i, colId).toLongLong() != id && m_outras.valueAt(i, colSequencia).toInt() == s) {
            MsgAviso(c("Esta Sequência já existe nesta configuração. Tente outra."), this);
            edtSequencia->setFocus();
            return false;
        }
    return true;
}

// Checks and posts the column. Any failed check returns with the dialog still open and the row
// still in edit.
void TfrmConfiguracaoLayoutCadDlgAux::bbtnOkClick()
{
    if (m_protegido || !editando()) {
        reject();
        return;
    }
    // Missing inputs are collected and shown together. The checks against the other columns come
    // afterwards because they convert the texts to numbers, and an empty one would pass as 0.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (Vazio(edtNomeColuna->text()))
        SetaErroBotaoOk(erros, c("Nome da Coluna"), -1, edtNomeColuna);
    if (cmbCampo->keyValue().isNull())
        SetaErroBotaoOk(erros, c("Campo"), -1, cmbCampo);
    const bool fixo = m_tipo == TTipoLayout::Fixo;
    if (fixo) {
        if (Vazio(edtPosicaoInicial->text()))
            SetaErroBotaoOk(erros, c("Posição Inicial"), -1, edtPosicaoInicial);
        if (Vazio(edtTamanho->text()))
            SetaErroBotaoOk(erros, c("Tamanho"), -1, edtTamanho);
    } else {
        if (Vazio(edtSequencia->text()))
            SetaErroBotaoOk(erros, c("Sequência"), -1, edtSequencia);
        if (Vazio(edtDelimitador->text()))
            SetaErroBotaoOk(erros, c("Delimitador"), -1, edtDelimitador);
    }
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    if (fixo ? !checaPosicao() : !checaSequencia())
        return;
    // What the field does not use is not kept with the column.
    const auto f = TCampoLayout(campo());
    if (f != TCampoLayout::Data && f != TCampoLayout::Ano)
        defineValor("MASCARADATA", QVariant());
    if (f != TCampoLayout::Valor)
        defineValor("PONTODECIMAL", c("N"));
    // The field's name is stored beside its id. This and the clean-up above must come before
    // GravaLinha, which takes the row as it stands.
    defineValor("CAMPO", cmbCampo->currentText());
    GravaLinha(c("Já existe uma Configuração de Layout igual a esta , verificar !"), edtPosicaoInicial);
}
