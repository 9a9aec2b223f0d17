#pragma once
// The part of an edit form that fills a set of payroll events by moving them out of the events
// still available: the two grids with their counts ("  Eventos  ", "  Itens dos Eventos  "), the
// four move buttons, double click and Enter on a grid, and the search over the available events
// by code or description. Event groups and the Homolognet rubrics use it.

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class TListasTransferencia;

namespace vcl {
class DBGrid;
class MaskEdit;
class RecordSet;
}  // namespace vcl

class TEscolhaEventos : public QWidget {
    Q_OBJECT
public:
    // The object names of the controls, as each form calls them.
    struct Nomes {
        const char* disponiveis = "dbgDisponiveis";
        const char* itens = "dbgItens";
        const char* incluir = "btnIncluir";
        const char* incluirTodos = "btnIncluirTodos";
        const char* excluir = "btnExcluir";
        const char* excluirTodos = "btnExcluirTodos";
        const char* codigo = "rbtnPesqCodigo";
        const char* descricao = "rbtnPesqDescricao";
        const char* pesquisa = "edtPesquisa";
    };
    // disponiveis: ID, CODIGO, DESCRICAO; itens: the chosen event's ID_EVENTO, CODIGO_EVENTO and
    // NOME_EVENTO (and what completaEscolhido sets).
    TEscolhaEventos(vcl::RecordSet* disponiveis, vcl::RecordSet* itens, QWidget* parent, const Nomes& nomes);
    TEscolhaEventos(vcl::RecordSet* disponiveis, vcl::RecordSet* itens, QWidget* parent)
        : TEscolhaEventos(disponiveis, itens, parent, Nomes{})
    {
    }
    ~TEscolhaEventos() override;

    vcl::DBGrid* dbgDisponiveis;
    vcl::DBGrid* dbgItens;
    QLabel* lblDisponiveis;
    QLabel* lblSelecionados;
    QPushButton* btnIncluir;
    QPushButton* btnIncluirTodos;
    QPushButton* btnExcluir;
    QPushButton* btnExcluirTodos;
    QRadioButton* rbtnPesqCodigo;
    QRadioButton* rbtnPesqDescricao;
    vcl::MaskEdit* edtPesquisa;

    // Fields a chosen event takes besides the copied ones (the group's or rubric's id).
    std::function<void(vcl::RecordSet&)> completaEscolhido;
    // Before a move (the form puts its record in edit); false: nothing moves.
    std::function<bool()> antesDeMover;

    // The selected events (or all of them) into the set, or back.
    void Move(bool paraItens, bool todos);
    // The two sets were (re)opened: their columns, order and counts.
    void Exibe();
    void edtPesquisaChange();
    void edtPesquisaEnter();

private:
    void atualizaTotais();
    vcl::RecordSet* m_disponiveis;
    vcl::RecordSet* m_itens;
    std::unique_ptr<TListasTransferencia> m_listas;
};
