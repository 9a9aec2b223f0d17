/*
 * Keeps the lines of one person in a grid with Add and Delete, as the base of forms that supply
 * the SQL, table, key and duplicate message through the constructor and the behaviour of a line
 * through overrides. The person must be set before FormShow, which reads the lines afresh. Adding
 * a line and pressing OK both pass the current line through ChecaLinha and then GravaLinha, so a
 * line that fails either one stops the action. Signals of the dataset call LinhaAtual to keep the
 * fields in step with the grid.
 */
#include "employees/UnitFuncionarioLinhasCad.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitComandosGrade.h"

TfrmFuncionarioLinhasCad::TfrmFuncionarioLinhasCad(const QString& sql, const QString& tabela, const QString& chave,
                                                   const QString& avisoChave, QWidget* parent)
    : TfrmPadraoCad(parent), m_chave(chave), m_avisoChave(avisoChave)
{
    Datalink.SetSQL(sql);
    Datalink.GetKeyParams() = QStringList{QStringLiteral("ID_FUNC_SADE")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(tabela);
    DataSetProvider.setKeyFields(chave);
    bFechaAposIncluir = true;

    auto* linha = new QHBoxLayout;
    dbgLinhas = new vcl::DBGrid(pnlCampos);
    dbgLinhas->setObjectName(QStringLiteral("dbgLinhas"));
    dbgLinhas->setDataSet(&tab);
    linha->addWidget(dbgLinhas, 1);
    auto* botoes = new QVBoxLayout;
    auto botao = [&](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), pnlCampos);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    bbtnAdicionar = botao("&Adicionar", "bbtnAdicionar");
    bbtnExcluir = botao("&Excluir", "bbtnExcluir");
    botoes->addStretch();
    linha->addLayout(botoes);
    layoutCampos()->addLayout(linha, 1);
    // Insert adds and Delete removes; a stored line is changed in the fields below, not opened.
    ConectaComandosGrade(dbgLinhas, {bbtnAdicionar, nullptr, bbtnExcluir},
                         {[this] { bbtnAdicionarClick(); }, [] {}, [this] { bbtnExcluirClick(); }});

    // The index over the key is added each time the dataset opens. A key clash on post arrives as
    // the KeyViolation that GravaLinha catches.
    tab.afterOpen = [this](vcl::RecordSet& rs) {
        rs.addIndex({QStringLiteral("chave_idx"), {m_chave}, true, false, {}});
    };
    // Moving, a change of state and a reload can each change what the fields must show. LinhaAtual
    // may therefore run several times for one action, and also with no line at all.
    connect(&tab, &vcl::RecordSet::currentChanged, this, Protegido(this, [this](int) { LinhaAtual(); }));
    connect(&tab, &vcl::RecordSet::stateChanged, this, Protegido(this, [this](vcl::DataSetState) { LinhaAtual(); }));
    connect(&tab, &vcl::RecordSet::rowsReset, this, Protegido(this, [this] { LinhaAtual(); }));
}

QLineEdit* TfrmFuncionarioLinhasCad::CampoDescricao(const QString& nome)
{
    auto* d = new QLineEdit(pnlCampos);
    d->setObjectName(nome);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    QFont negrito = d->font();
    negrito.setBold(true);
    d->setFont(negrito);
    // Setting a text leaves the cursor at its end, which would show only the tail of a long
    // description; this brings the beginning back into view.
    connect(d, &QLineEdit::textChanged, d, [d] { d->setCursorPosition(0); });
    return d;
}

QString TfrmFuncionarioLinhasCad::Pessoa(int tamanho) const
{
    return ContextoFuncionario().Codigo + QLatin1Char('-') + ContextoFuncionario().NomeRed.left(tamanho);
}

void TfrmFuncionarioLinhasCad::FormShow()
{
    if (!ExigeFuncionario(this))
        return;
    setWindowTitle(Titulo());
    // Whatever was pending is dropped: the person's lines are read again.
    tab.cancel();
    tab.cancelUpdates();
    Datalink.GetKeyParamsValues() = QStringList{QString::number(ContextoFuncionario().IDFuncSADE)};
    AbreRegistro();
    // The data link opens an edit form on its first line, or on a new one when there is none.
    tab.cancel();
    // The cancel above has removed the new line opened for a person without any, so isEmpty now
    // speaks of stored lines alone.
    if (!tab.isEmpty())
        tab.first();
    LinhaAtual();
    if (tab.isEmpty())
        bbtnAdicionar->setFocus();
}

// Ties each new line to the person. An override has to call this or set ID_FUNC_SADE itself.
void TfrmFuncionarioLinhasCad::tabAfterInsert()
{
    tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).setValue(ContextoFuncionario().IDFuncSADE);
}

// Delete and Cancel give up what was typed, so moving to either needs no check of it.
bool TfrmFuncionarioLinhasCad::semChecagem(QWidget* proximo) const
{
    return proximo == bbtnExcluir || proximo == bbtnCancela;
}

// A first line not yet posted may leave the dataset empty, so Insert counts as having a line too.
bool TfrmFuncionarioLinhasCad::temLinha() const
{
    return tab.isActive() && (!tab.isEmpty() || tab.state() == vcl::DataSetState::Insert);
}

bool TfrmFuncionarioLinhasCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

// The fields must exist already, so the dataset has to know its columns; the grid shows them in
// the order of the list.
void TfrmFuncionarioLinhasCad::Colunas(std::initializer_list<std::pair<const char*, const char*>> lista)
{
    QStringList campos;
    for (const auto& [campo, titulo] : lista) {
        tab.fieldByName(QString::fromLatin1(campo)).setDisplayLabel(QString::fromUtf8(titulo));
        campos << QString::fromLatin1(campo);
    }
    dbgLinhas->setColumns(campos);
}

// True also when there was nothing to post. On a repeated key the cancel discards a new line and
// returns a changed one to its former values.
bool TfrmFuncionarioLinhasCad::GravaLinha()
{
    if (!digitando())
        return true;
    try {
        tab.post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(m_avisoChave, this);
        tab.cancel();
        return false;
    }
    return true;
}

void TfrmFuncionarioLinhasCad::bbtnAdicionarClick()
{
    // The order matters: the current line is checked, then posted, and only then does a new one
    // begin. A failure at any step keeps the user where they are.
    if (!tab.isActive() || (temLinha() && !ChecaLinha()) || !GravaLinha())
        return;
    tab.append();
    NovaLinha();
}

void TfrmFuncionarioLinhasCad::bbtnExcluirClick()
{
    if (!temLinha())
        return;
    if (MessageBox(QStringLiteral("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta,
                   mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    try {
        tab.remove();
    } catch (const vcl::RecordSetError&) {
        tab.cancel();
    }
}

bool TfrmFuncionarioLinhasCad::bbtnOkClick()
{
    if (!ContextoFuncionario().Vinculado()) {
        // Lines of nobody are never written.
        MsgAviso(MsgFuncionarioNaoVinculado(), this);
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return false;
    }
    // With no line left the check is skipped, so a person's last line can be deleted and that
    // saved.
    if (temLinha() && !ChecaLinha())
        return false;
    if (!GravaLinha())
        return false;
    return TfrmPadraoCad::bbtnOkClick();
}
