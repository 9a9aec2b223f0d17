/*
 * Runs the form of a protective equipment delivery sheet: an issue date and a grid of six lines by
 * four columns, typed in, checked and handed to the report. Typing goes through the delegate's
 * editors, which store their text in the grid's cells. Keys arrive by two ways, the delegate's
 * filter while a cell is being edited and the form's filter when the grid itself has the focus,
 * and both use proximaLinha for Enter. Confirma stops at the first invalid cell or at an empty
 * grid, and ReportParametersLoad reads the same cells through celula.
 */
#include "personnel/UnitFichaControleEntregaEPI.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <functional>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaControleEntregaEPI, "Ficha Controle de Entrega de EPI", Documentos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

constexpr int Linhas = 6;
// The order fixes the column numbers written as literals below: 1 is the date and 2 the CA number,
// in the editors, the widths and the checks.
const char* const Cabecalhos[] = {"Equipamento", "Data", "N° do CA - Lote", "Tipo/Modelo"};

bool EhEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Tab or Shift+Tab without Ctrl: the user leaves the grid.
bool SaiDaGrade(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(e);
    return (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab)
           && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Ctrl+Tab (forwards) or Ctrl+Shift+Tab (backwards): the next or the previous cell, 0 for
// any other key.
int CelulaSeguinte(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return 0;
    const auto* tecla = static_cast<QKeyEvent*>(e);
    if (!(tecla->modifiers() & Qt::ControlModifier))
        return 0;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift, so both mean backwards.
    if (tecla->key() == Qt::Key_Backtab || (tecla->key() == Qt::Key_Tab && (tecla->modifiers() & Qt::ShiftModifier)))
        return -1;
    return tecla->key() == Qt::Key_Tab ? 1 : 0;
}

// The cells' editors: the date column through its mask, the others bounded in length; Enter in
// an editor keeps what was typed and goes to the next line.
class TEditorEquipamento : public QStyledItemDelegate {
public:
    TEditorEquipamento(QObject* parent, std::function<void()> enter) : QStyledItemDelegate(parent), m_enter(std::move(enter)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* e = new vcl::MaskEdit(parent);
        // The mask keeps its slashes in the text, so a date cell that was opened and left blank
        // need not be an empty string.
        if (index.column() == 1)
            e->setEditMask(QStringLiteral("!99/99/9999;1;_"));
        else
            e->setMaxLength(index.column() == 0 ? 25 : 10);
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<vcl::MaskEdit*>(editor)->setFieldText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<vcl::MaskEdit*>(editor)->fieldText());
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = static_cast<QWidget*>(objeto);
        if (EhEnter(evento)) {
            // commitData must come before closeEditor: it makes the view store the text through
            // setModelData while the editor is still open. The move to the next line comes last,
            // and returning true keeps the base class from handling Enter again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_enter();
            return true;
        }
        // Tab keeps what was typed and leaves the grid, as from any control; Ctrl+Tab goes on to
        // the next cell (the delegate's own handling).
        if (SaiDaGrade(evento)) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // The editor's parent is the table's viewport, whose parent is the table. The key is
            // sent on to the table itself, which lets the focus move out because its tab
            // navigation is off.
            QWidget* grade = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (grade) {
                QKeyEvent sai(QEvent::KeyPress, tecla->key(), tecla->modifiers());
                QCoreApplication::sendEvent(grade, &sai);
            }
            return true;
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    std::function<void()> m_enter;
};

}  // namespace

TfrmFichaControleEntregaEPI::TfrmFichaControleEntregaEPI(QWidget* parent)
    : TfrmDocumentoFuncionario(s("Ficha Controle de Entrega de EPI"), QStringLiteral("FichaControleEntregaEPI"), Vias::Sim, parent)
{
    dedtEmissao = CampoData("dedtEmissao", s("Data de Emissão :"));
    stgEquipamentos = Dica(comNome(new QTableWidget(Linhas, 4, this), "stgEquipamentos"),
                           s("Equipamento de Proteção Individual.<Enter>muda linha,<Ctrl+Tab>ou seta direcional muda coluna,"
                             "<Tab>passa ao campo seguinte."));
    QStringList cabecalhos;
    for (const char* c : Cabecalhos)
        cabecalhos << s(c);
    stgEquipamentos->setHorizontalHeaderLabels(cabecalhos);
    stgEquipamentos->verticalHeader()->hide();
    stgEquipamentos->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int largura = 0;
    // The widths add up to 225 + 77 + 127 + 134 = 563 pixels. The columns cannot be resized by the
    // user, so the table can be fixed at that sum plus its frame.
    for (const auto& [coluna, pixels] : {std::pair{0, 225}, std::pair{1, 77}, std::pair{2, 127}, std::pair{3, 134}}) {
        stgEquipamentos->setColumnWidth(coluna, pixels);
        largura += pixels;
    }
    // Tab leaves the table as it leaves any control; Ctrl+Tab and the arrows move inside it.
    stgEquipamentos->setTabKeyNavigation(false);
    stgEquipamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    stgEquipamentos->setItemDelegate(new TEditorEquipamento(stgEquipamentos, [this] { proximaLinha(); }));
    stgEquipamentos->installEventFilter(this);
    stgEquipamentos->setFixedWidth(largura + 2 * stgEquipamentos->frameWidth());
    stgEquipamentos->setFixedHeight(stgEquipamentos->horizontalHeader()->sizeHint().height()
                                    + Linhas * stgEquipamentos->verticalHeader()->defaultSectionSize()
                                    + 2 * stgEquipamentos->frameWidth());
    entradas().quebra();
    entradas().poe(stgEquipamentos, 10);
}

bool TfrmFichaControleEntregaEPI::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == stgEquipamentos) {
        if (EhEnter(evento)) {
            proximaLinha();
            return true;
        }
        if (const int passo = CelulaSeguinte(evento)) {
            proximaCelula(passo);
            return true;
        }
        if (evento->type() == QEvent::FocusOut)
            stgEquipamentosExit();
    }
    return TfrmDocumentoFuncionario::eventFilter(objeto, evento);
}

void TfrmFichaControleEntregaEPI::proximaLinha()
{
    const int linha = stgEquipamentos->currentRow();
    // From the last line, or with no current cell (-1), it goes to the first. The column is always
    // 0, so Enter starts a line at its first cell.
    stgEquipamentos->setCurrentCell(linha < 0 || linha + 1 >= Linhas ? 0 : linha + 1, 0);
}

void TfrmFichaControleEntregaEPI::proximaCelula(int passo)
{
    // Cell by cell along the lines, from the last back to the first.
    const int colunas = stgEquipamentos->columnCount();
    const int total = Linhas * colunas;
    // Cells are numbered 0 to 23 along the lines; a missing current cell, reported as -1, counts
    // as the first line or column.
    const int atual = std::max(stgEquipamentos->currentRow(), 0) * colunas + std::max(stgEquipamentos->currentColumn(), 0);
    // Adding total keeps the remainder from being negative. Back from cell 0: (0 - 1 + 24) % 24 =
    // 23, row 5 and column 3. Forward from 23: 48 % 24 = 0.
    const int proxima = (atual + passo + total) % total;
    stgEquipamentos->setCurrentCell(proxima / colunas, proxima % colunas);
}

QString TfrmFichaControleEntregaEPI::celula(int coluna, int linha) const
{
    // linha counts from 1, as the messages do, while the table counts from 0. A cell never filled
    // in has no item and reads as empty.
    const QTableWidgetItem* i = stgEquipamentos->item(linha - 1, coluna);
    return i ? i->text() : QString();
}

bool TfrmFichaControleEntregaEPI::stringNumerica(const QString& texto)
{
    // An empty text passes, as all_of is true for no characters. Only ASCII 0 to 9 count, so
    // "12A", "1-2" or a space fails.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void TfrmFichaControleEntregaEPI::stgEquipamentosExit()
{
    // Started afresh each time, so clearing the last filled cell turns the flag off again.
    m_equipamentoDigitado = false;
    for (int r = 1; r <= Linhas; ++r)
        for (int c = 0; c < 4; ++c)
            // a date cell left with its mask alone holds nothing
            m_equipamentoDigitado |= c == 1 ? !ChecaVazio(celula(c, r)) : !celula(c, r).trimmed().isEmpty();
}

void TfrmFichaControleEntregaEPI::Valida(TErrosBotaoOk& erros)
{
    ExigeData(erros, dedtEmissao, s("Data de Emissão."));
}

bool TfrmFichaControleEntregaEPI::Confirma()
{
    for (int r = 1; r <= Linhas; ++r) {
        int coluna = -1;
        QString mensagem;
        // Lines are checked from the top, the date before the CA number, and the first bad cell
        // ends the check. Blank cells pass, and columns 0 and 3 take any text.
        if (!ChecaVazio(celula(1, r)) && !ValidaData(celula(1, r))) {
            coluna = 1;
            mensagem = s("A linha %1 na coluna Data inválida!").arg(r);
        } else if (!celula(2, r).isEmpty() && !stringNumerica(celula(2, r))) {
            coluna = 2;
            mensagem = s("A linha %1 na coluna Número do CA - Lote inválida!").arg(r);
        }
        if (coluna >= 0) {
            MsgInformacao(mensagem, this);
            stgEquipamentos->setFocus();
            stgEquipamentos->setCurrentCell(r - 1, coluna);
            stgEquipamentos->editItem(stgEquipamentos->item(r - 1, coluna));
            return false;
        }
    }
    // The flag is otherwise renewed only when the grid loses the focus, so it is worked out again
    // from the cells as they are now.
    stgEquipamentosExit();
    if (!m_equipamentoDigitado) {
        MsgInformacao(s("Adicione um equipamento."), this);
        stgEquipamentos->setFocus();
        return false;
    }
    return true;
}

void TfrmFichaControleEntregaEPI::ReportParametersLoad(vcl::Report& report)
{
    report.setVariable(QStringLiteral("dataEmissao"), dedtEmissao->editText());
    // the header and the six lines, on every sheet
    std::vector<QStringList> linhas;
    QStringList cabecalho;
    for (const char* c : Cabecalhos)
        cabecalho << s(c);
    // The header is the first row of the cross table, followed by all six lines, blank ones
    // included: the report gets seven rows of four texts each time.
    linhas.push_back(cabecalho);
    for (int r = 1; r <= Linhas; ++r) {
        QStringList linha;
        for (int c = 0; c < 4; ++c)
            linha << celula(c, r);
        linhas.push_back(linha);
    }
    report.setCrossTab(QStringLiteral("CrossEquipamentos"), linhas);
}
