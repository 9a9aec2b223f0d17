#pragma once
// The acquisition periods of one employee with the enjoyments taken from each: new periods (the
// database proposes them), new and edited enjoyments (calculated and stored through the vacation
// calculation screen), and the deletion of enjoyments and of periods without enjoyments.

#include <QDate>
#include <QString>

#include <optional>

#include "forms/UnitFormPadrao.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFolha;
namespace vcl {
class Transaction;
}

// An acquisition period of the person already stored over some of the dates asked for.
struct TPeriodoCadastrado {
    qint64 ID = -1;
    QDate Inicio;
    QDate Fim;
    QString Nome;  // the person's short name
};

class TfrmLancamentoFeriasPeriodoAquisitivo : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoFeriasPeriodoAquisitivo(QWidget* parent = nullptr);

    QLabel* lblFuncionario;
    QTreeWidget* cxGrid;
    QPushButton* btnNovoPeriodo;
    QPushButton* btnExcluirPeriodo;
    QPushButton* btnEditarGozo;
    QPushButton* btnExcluirGozo;
    QPushButton* btnPagarFerias;
    QPushButton* bbtnFechar;

    TFolha* Folha = nullptr;  // the list's run context, not owned
    qint64 IDFuncionario = -1;

    // Reads the employee's periods and enjoyments into the tree, expanded.
    void Carrega();

    // Calculates and stores one enjoyment through the vacation calculation screen: mrOk (1) when
    // it was confirmed, mrCancel (2) when cancelled, 3 when a new enjoyment was asked for in a
    // period with no days left. IDGozo -1: a new enjoyment, stored with SequenciaGozo.
    int EditGozo(int SequenciaGozo, qint64 IDFerias, qint64 IDGozo);

    // A new enjoyment of the last period (a new period first when there is none, or when the last
    // has no days left); a period created here and then cancelled is deleted again.
    void btnPagarFeriasClick();
    void btnEditarGozoClick();
    void btnExcluirGozoClick();
    void btnExcluirPeriodoClick();

    // The database's proposal for the next period, confirmed in the dialog and stored; its key,
    // or -1 when there is none or the user cancelled.
    qint64 NovoPeriodoAquisitivo();
    // The sequence a new enjoyment of the period takes: one after the highest stored.
    int ProximaSequenciaGozo(qint64 IDFerias);

    // The first stored period of the person that shares a day with Inicio..Fim, if any.
    static std::optional<TPeriodoCadastrado> PeriodoCadastrado(vcl::Transaction& Transacao, qint64 IDFuncionario,
                                                               const QDate& Inicio, const QDate& Fim);
    // The refusal of a new period over a stored one, in the clerk's words.
    static QString TextoPeriodoCadastrado(const TPeriodoCadastrado& Cadastrado, const QDate& Inicio, const QDate& Fim,
                                          bool PorOutroUsuario);

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Deletes the period unless an enjoyment refers to it; false when it stays.
    bool ApagaPeriodo(qint64 IDFerias);
    void RecarregaFocando(int indice, QTreeWidgetItem* pai);
    bool periodoNaArvore(qint64 IDFerias) const;
    // What another clerk deleted of an enjoyment being edited: its period, the enjoyment, or nothing.
    enum class TExcluido { Nada, Periodo, Gozo };
    TExcluido ExcluidoPorOutro(qint64 IDFerias, qint64 IDGozo);
    void atualizaBotoes();
};
