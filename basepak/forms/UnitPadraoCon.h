#pragma once
// The list form every register uses: a search panel over a grid, Incluir / Alterar / Excluir /
// Procurar on a toolbar and a popup menu, and a report tab. A derived list gives its SQL, its
// grid columns, its edit form and, when it prints, its report options.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <initializer_list>
#include <vector>

#include "controls/ControlsFwd.h"
#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "datalink/UnitDatalink.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"

class QAction;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class TfrmPadraoCad;

#include <utility>

namespace vcl {
class Report;
class ReportTable;
}  // namespace vcl

class TfrmPadraoCon : public TFormPadrao {
    Q_OBJECT
public:
    // A column of the grid (DefineColunasGrade).
    struct TColunaGrade {
        QString campo;
        QString titulo;
        Qt::Alignment alinhamento = {};
    };

    explicit TfrmPadraoCon(QWidget* parent = nullptr);
    ~TfrmPadraoCon() override;

    // Controls, named as every list form names them.
    QTabWidget* PageControl;
    QWidget* shtConsulta;
    QWidget* shtRelatorio;
    QFrame* PnlProcura;
    QRadioButton* rbtnCodigo;
    QRadioButton* rbtnDesc;
    vcl::MaskEdit* medtProc;
    // The second box of a search by a period of dates ("Até:"); null when the list has none.
    QLabel* lblAte = nullptr;
    vcl::MaskEdit* medtAte = nullptr;
    // The two boxes of a search by a period of months, "Até:" between; null when the list has none.
    vcl::MonthEdit* medtMesDe = nullptr;
    vcl::MonthEdit* medtMesAte = nullptr;
    vcl::DBGrid* rxdbgrdConsulta;
    QToolBar* TlBar;
    QAction* tlbtnIncluir;
    QAction* tlbtnAlterar;
    QAction* tlbtnExcluir;
    QAction* tlbtnProcurar;
    QMenu* pmnu;
    QAction* mnuIncluir;
    QAction* mnuAlterar;
    QAction* mnuExcluir;
    QAction* mnuProcurar;
    QGroupBox* grpOpcoes;   // the report options (" Opções ")
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancelRel;

    vcl::Transaction IBTransaction;
    vcl::RecordSet tab;
    vcl::DataSetProvider DataSetProvider;
    TDatalinkCON Datalink;

    // Stands for posting WM_USER+10: the list reloads once the event loop gets to it.
    void PostReload();
    void Reload();

    // The actions, callable from code and tests as the menu calls them.
    virtual void mnuIncluirClick();
    virtual void mnuAlterarClick();
    virtual void mnuExcluirClick();
    virtual void mnuProcurarClick();
    void tlbtnProcurarClick() { mnuProcurarClick(); }
    virtual void bbtnOkRelClick() {}

protected:
    void FormShow() override;

    // The edit form of this list, created for Incluir and Alterar; nullptr: the list has none.
    virtual TfrmPadraoCad* CriaCadastro() { return nullptr; }
    // Opens the edit form on the SQL and key given by SetCadastro: a new record for empty key
    // values, else that record; the list reloads afterwards, saved or not.
    void AbreCadastro(const QStringList& valoresChave);
    void SetCadastro(const QString& sql, const QStringList& chaves);
    // Hands the edit form anything it needs before it shows (the current company, a parent id).
    virtual void PreparaCadastro(TfrmPadraoCad*) {}

    // A row the database refused: the box of an apply failure, naming the table that still uses
    // a row whose delete was refused.
    virtual void tabReconcileError(const vcl::ReconcileError& erro);
    // The question Excluir asks before it deletes the row.
    virtual QString PerguntaExclusao() const { return QStringLiteral("Confirma a exclusão ?"); }

    // A database error while reading or printing: the box of an apply failure, in the user's words.
    void MostraErroBanco(const vcl::DatabaseError& erro);

    // The search panel was shown (true: the code radio is ticked and clicked) or hidden (the search
    // and any period are emptied, no radio of the panel stays ticked).
    virtual void ProcuraExibida(bool visivel);
    // A list whose radios have search hooks of its own instead of ConfiguraPesquisa.
    void UsaPesquisaPropria() { m_temPesquisa = true; }

    // A search by a period of dates: medtProc and medtAte. CriaPesquisaPeriodo adds the second box
    // once, in the constructor; AtivaPesquisaPeriodo (the date radio) searches `coluna` by a range,
    // DesativaPesquisaPeriodo (the other radios) hides the second box. While a period is searched,
    // leaving either box with two valid dates searches the range, both empty go back to
    // `colunaVazia` (and its order) with nothing typed, and Enter in the first box goes to the second.
    // With mesAno the boxes are medtMesDe and medtMesAte, month controls that may be left empty
    // (searched from the first day of each month), and both empty go back to ordemVazia when one
    // is given.
    void CriaPesquisaPeriodo(const QString& colunaVazia, bool mesAno = false, const QString& ordemVazia = {});
    void AtivaPesquisaPeriodo(const QString& coluna);
    void DesativaPesquisaPeriodo();
    bool PeriodoAtivo() const { return m_periodo; }
    // Lists with a period search and free-text radios: search `coluna` by what is typed (up to
    // `tamanho` characters).
    void AtivaPesquisaTexto(const QString& coluna, int tamanho);
    // The report tab came to front.
    virtual void shtRelatorioShow() {}

    // Lists that print nothing: no report page or commands, no tab. The toolbar keeps the width
    // its text buttons need (Excluir and Procurar stay in sight).
    void SemRelatorio();

    // The grid shows exactly these fields, titled and aligned as given, in the order given;
    // applied each time the list opens, after any tab.afterOpen the form set before calling it.
    void DefineColunasGrade(std::vector<TColunaGrade> colunas);

    // The two single-edit search styles (a code radio and a description radio):
    // zero-filled codes of N digits, or the plain text as typed.
    enum class EstiloPesquisa { Zeros, Simples };
    struct Pesquisa {
        EstiloPesquisa estilo = EstiloPesquisa::Zeros;
        int digitos = 0;              // N of the zero-filled code
        QString colunaCodigo{};       // search column of the code radio
        QString colunaDescricao{};    // of the description radio
        int tamanhoDescricao = 50;    // maximum length of the description edit
        QString ordemCodigo{};        // order of each radio (the column when empty)
        QString ordemDescricao{};
        QString mascaraCodigo{};      // a mask of its own for the code (N nines otherwise)
    };
    void ConfiguraPesquisa(const Pesquisa& pesquisa);
    // The mask of the code search ("" for a plain one) and the width of its zero-filled code: a
    // report range over the same code takes both unless it is given its own.
    QString MascaraPesquisaCodigo() const;
    int DigitosPesquisaCodigo() const { return m_pesquisa.estilo == EstiloPesquisa::Zeros ? m_pesquisa.digitos : 0; }
    virtual void rbtnCodigoClick();
    virtual void rbtnDescClick();
    // A further radio of the search panel, after the two of the style: it searches `coluna` by the
    // text as typed (at most `tamanho` characters, in an edit `largura` pixels wide), or behind
    // `mascara` (a document number: its digits are searched).
    QRadioButton* AdicionaPesquisaTexto(const QString& rotulo, const QString& nome, const QString& coluna, int tamanho,
                                        int largura, const QString& mascara = {});
    // A command of this list beside the base ones, on the toolbar and in the menu.
    QAction* AdicionaComando(const QString& texto, const QString& nome, std::function<void()> acao);
    virtual void medtProcChange();
    virtual void medtProcEnter();

    // Prints a report of this list: runs the select (values bound) in a transaction of its own,
    // hands the rows to the template as "frxDBDataset" and outputs it; says "Não há dados
    // compatíveis com a opção informada !" when there are none. Returns whether it printed.
    bool ImprimeRelatorio(const QString& modelo, const QString& sql, const QVariantMap& params,
                          const std::function<void(vcl::Report&)>& prepara = {});
    // The rows of a report's detail for one master row: the select with :ID bound to id, read in a
    // read-only transaction of its own.
    std::shared_ptr<vcl::ReportTable> ConsultaDetalhe(const QString& sql, const QVariant& id);
    // The report found no rows; some lists say it in words or a box of their own.
    virtual void RelatorioSemDados();

    QVBoxLayout* layoutProcura() const { return m_procuraLayout; }
    QHBoxLayout* layoutLinhaProcura() const { return m_linhaProcura; }
    // medtMesDe and medtMesAte at the start of the search line, hidden and empty; the 13th
    // salary's competence ("13/2024") where the list's months have one.
    void CriaMesesPeriodo(bool decimoTerceiro);
    QVBoxLayout* layoutOpcoes() const { return m_opcoesLayout; }
    // A report period in the options: a box titled `titulo` with "`rotulo` [início] e [fim]";
    // the two dates are dtedtInicio and dtedtFim by name.
    std::pair<vcl::DateEdit*, vcl::DateEdit*> CriaPeriodoRelatorio(const QString& titulo, const QString& rotulo);

    QString preencherCampo;  // the last value of a zero-filled search

private:
    void montaTela();
    Pesquisa m_pesquisa;
    bool m_temPesquisa = false;
    std::vector<QRadioButton*> m_radiosTexto;
    bool m_periodo = false;
    QString m_colunaSemPeriodo;
    QString m_ordemSemPeriodo;
    void procuraPeriodo();
    std::vector<TColunaGrade> m_colunasGrade;
    bool m_colunasInstaladas = false;
    QString m_sqlCadastro;
    QStringList m_chavesCadastro;
    QVBoxLayout* m_procuraLayout = nullptr;
    QHBoxLayout* m_linhaProcura = nullptr;
    QVBoxLayout* m_opcoesLayout = nullptr;
    bool m_reloadPending = false;
};
