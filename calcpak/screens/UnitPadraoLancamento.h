#pragma once
// The common form of the launch wizards: the first page chooses company, reference month, payment
// date, complement and sequence; "Avançar" checks the dates and shows the second page, the
// employees of the payment, from which one employee's launches are added, edited or removed.
// Building the run and the payment, filling the list and opening or deleting an employee's
// launches belong to the wizard of each payment kind.

#include <QDate>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "forms/UnitFormPadrao.h"
#include "lookups/UnitConsulta.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class TodTreeComboBox;

class TfrmPadraoLancamento : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoLancamento(QWidget* parent = nullptr);
    ~TfrmPadraoLancamento() override;

    QLabel* lblTitulo;
    QStackedWidget* paginas;
    // first page
    QWidget* PanelCalculo;
    QLabel* lblEmpresa;
    TodTreeComboBox* odTCBEmpresasFilas;
    QLabel* lblreferencia;
    vcl::MonthEdit* dteMesRef;
    QLabel* lblDataPagamento;
    vcl::DateEdit* dtePagamento;
    QCheckBox* cbComplemento;
    QLabel* lblSequencia;
    QComboBox* cbSequencia;
    QCheckBox* CheckBoxGerarComplementoRetroativo;
    QLabel* lblDiasUteisVT;
    vcl::CurrencyEdit* CalcEditDiasUteisVT;
    QPushButton* BtnAvancar;
    QLabel* LabelCalculo;
    QLabel* LabelFuncionario;
    // second page
    QWidget* PanelFuncionario;
    QLabel* lblIdentificacaoEmpresa;
    vcl::DBGrid* DBGridFuncionarios;
    QCheckBox* CheckBoxIncluiSemLancamento;
    QToolButton* sbAddFuncionario;
    QToolButton* sbDelFuncionario;
    QToolButton* sbEditFuncionario;
    QToolButton* sbEditAddEventosFuncionarios;
    QToolButton* sbEditExcluiEventos;
    QPushButton* BtnVoltar;
    // bottom
    QPushButton* bbtnExit;
    QStatusBar* stbLancamento;

    // The payment's employees (ID, CODIGO, TIPOSADE, NOME), ordered by code; the wizard binds it
    // to its payment, which then fills and follows it.
    vcl::RecordSet CDSFuncionarios;
    // The transaction the wizards build their run context on.
    vcl::Transaction IBTransaction;

    // The chosen company's id and its text in the tree (code, " - ", name).
    qint64 IDEmpresa = -1;
    QString DescricaoEmpresa;

    // Opens the event entry of the current employee of the list; Adicionado: the row was just added.
    virtual void LancarEventosFuncionario(bool Adicionado) = 0;
    // Deletes the stored launches and calculation of the current employee; true when done.
    virtual bool ApagarEventosFuncionario() = 0;

    // Handlers; the wizards override the first three and call these.
    virtual void BtnAvancarClick();
    virtual void BtnVoltarClick();
    virtual void CheckBoxIncluiSemLancamentoClick();
    void cbComplementoClick();
    void dteMesRefChange();
    // False, after "Data inválida!", for a date before October 1998 (unless leaving for "&Fechar").
    bool dtePagamentoExit(QWidget* Proximo);
    void odTCBEmpresasFilasExit(QWidget* Proximo);
    void sbAddFuncionarioClick();
    void sbDelFuncionarioClick();
    void sbEditFuncionarioClick();
    void DBGridFuncionariosDblClick() { sbEditFuncionarioClick(); }
    // "Lote [home]" and "Excluir Eventos [end]": the batch launch and the batch removal of the
    // payment. The buttons stay disabled in a wizard that offers neither (OfereceLote).
    virtual void sbEditAddEventosFuncionariosClick() {}
    virtual void sbEditExcluiEventosClick() {}

    // The filter of the employee lookup: the company's insured persons employed at some time in
    // the reference month (admitted up to its last day, not dismissed before its first).
    static TFiltroConsulta FiltroFuncionarios(qint64 IDEmpresa, const QDate& Referencia);

protected:
    void FormShow() override;
    void FormClose() override;
    void HintAlterado() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The NOME column takes what the first two leave of the grid, less Folga pixels.
    void AjustaColunas(int Folga = 3);
    // The first page in front and enabled, the second disabled (and the reverse).
    void MostraPrimeiraPagina();
    void MostraSegundaPagina();
    bool SegundaPaginaAtiva() const;
    // The batch buttons enabled: the wizard handles them.
    void OfereceLote();

private:
    // Where the placement is kept: by the wizard's class.
    QString ChavePosicao() const;
    // The keys of the second page, typed in Alvo: true when the key was one of them.
    bool TeclaDaLista(QKeyEvent* event, QWidget* Alvo);
    // Runs an action on the employee list: a payroll exception is shown in a box titled "Erro".
    template <class F>
    void ComExcecoesDaFolha(F&& acao);
};
