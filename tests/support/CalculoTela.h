#pragma once
// Fixture of the tests that calculate through the payroll's screens as the clerk does: "Calculo"
// opened by its registered name on a company and month, the employees ticked in the selection F2
// opens, "&Calcular" pressed by its mnemonic and the log the run offers read and closed; the
// vacation periods of an employee, a row taken from a lookup, a dialog that opens after another.

#include <QApplication>
#include <QDate>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "support/FormTest.h"

class QAbstractButton;
class QCheckBox;
class TfrmCalculoLogView;
class TfrmCalculoSimples;
class TfrmLancamentoFerias;
class TfrmLancamentoCalculoRescisao;
class TfrmLancamentoFeriasEventoCon;
class TfrmLancamentoFeriasPeriodoAquisitivo;
class TfrmPadraoLancamentoEventoCon;

namespace testsupport {

class CalculoTelaTest : public FormTest {
protected:
    void TearDown() override;

    // The screen on the month with the company chosen and the employees ticked.
    TfrmCalculoSimples* abreCalculo(const QString& empresa, const QDate& mes, const QStringList& codigos);
    // The employees ticked in the selection that F2 opens.
    static void escolheFuncionarios(TfrmCalculoSimples* f, const QStringList& codigos);
    // The key on the field opens its selection, where the rows of the codes are ticked and OK pressed.
    static void marcaNaSelecao(QWidget* campo, Qt::Key tecla, const QStringList& codigos);
    // "&Calcular" by its mnemonic; returns once the run ended.
    static void calcula(TfrmCalculoSimples* f);
    // The month of the employees calculated and stored through the screen, its question answered
    // yes, with no critique; the screen closed.
    void calculaNaTela(const QString& empresa, const QDate& mes, const QStringList& codigos);
    // The run's log the screen offered, if it is showing.
    static TfrmCalculoLogView* critica();
    // The messages of that log, "|" between them ("" when none is showing), and the log closed.
    static std::string mensagensDaCritica();

    // "Calculo de Férias" opened by its registered name, the periods of its first employee opened
    // with Enter, drive(them), and both closed.
    void periodosDeFerias(const std::function<void(TfrmLancamentoFeriasPeriodoAquisitivo*)>& drive);
    // The periods of the employee the list shows first opened with Enter, drive(them), Esc.
    static void periodosDoPrimeiro(TfrmLancamentoFerias* lista,
                                   const std::function<void(TfrmLancamentoFeriasPeriodoAquisitivo*)>& drive);

    // The employee of the code dismissed without cause on the date on the termination screen, the
    // notice of those days indemnified, the termination configuration given, no averages, "2 - NÃO"
    // to every choice; the screen, "&Calcular" still to press.
    TfrmLancamentoCalculoRescisao* demiteNaTela(const char* codigo, const char* data, const char* diasAviso,
                                                const char* configuracao = "101");

    // An event entry its OK left open (refused: the calculation's errors, a payroll that pays its
    // days) left as the clerk leaves it, Yes to the question and Esc, and closed outright if Esc
    // did not, so that no drive waits on it; whether it was open.
    bool saiDaEntrada(TfrmPadraoLancamentoEventoCon* entrada);
    // The occurrences of the entry's critique, "|" between them.
    static std::string errosDaEntrada(TfrmPadraoLancamentoEventoCon* entrada);

    // The first employee's vacation of those days (dd/mm/yyyy), of the period "Novo Gozo" proposes,
    // through the vacation screens, the tick box given ticked first ("Férias coletivas", "Parcela
    // do 13º"), stored by OK; its critique's errors.
    std::string ferias(const char* inicio, const char* fim, QCheckBox* TfrmLancamentoFeriasEventoCon::*marca = nullptr);
    // The employee of the code dismissed without cause on that date on the termination screen, the
    // notice of 30 days indemnified, configuration "001", no averages, the FGTS balance typed when
    // given, calculated and stored; the critique's errors (a refused store left with Esc).
    std::string demite(const char* codigo, const char* data, const char* saldoFGTS = nullptr);

    // A cost centre (its code typed) and its days (none when empty) added on an employee's event
    // grid through its "+" button.
    static void lancaCentro(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* dias);

    // Presses Alt+letra on the form, as teclaOk does, and returns once botao was clicked by it.
    static void teclaBotao(QWidget* form, QAbstractButton* botao, Qt::Key letra);
    // Runs acao, which opens the lookup dialog, searches procura in it and takes the row found
    // with Enter.
    static void consulta(const std::function<void()>& acao, const QString& procura);
    // Once a modal dialog of class T is up (within 10 s), drive(it); visto tells whether it came.
    // For a dialog that opens after another one, which comModal drives.
    template <class T>
    static void agendaModal(bool& visto, std::function<void(T*)> drive)
    {
        auto tentativas = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        // each scheduled call holds the poll alive until it ran; found, none is scheduled again
        *poll = [&visto, drive, tentativas, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* t = qobject_cast<T*>(modal); t && t->isVisible()) {
                visto = true;
                drive(t);
                return;
            }
            if (++*tentativas < 1000)
                if (auto p = fraco.lock())
                    QTimer::singleShot(10, [p] { (*p)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
    }
};

}  // namespace testsupport
