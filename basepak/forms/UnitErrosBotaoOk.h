#pragma once
// The validation-error list of the OK buttons: every bad field adds its label, the list is shown
// in one box, and the form then shows the page of the first error and focuses its control.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QTabWidget;

struct TErroBotaoOk {
    QString label;          // "Código." as the form gives it
    int pagina = -1;        // page index of the form's page control, -1 without pages
    QPointer<QWidget> controle;
    bool frase = false;     // a sentence of its own, said before the list ("Já existe ...")
};

class TErrosBotaoOk {
public:
    bool vazia() const { return m_erros.empty(); }
    int quantidade() const { return int(m_erros.size()); }
    const std::vector<TErroBotaoOk>& erros() const { return m_erros; }
    void adiciona(const QString& label, int pagina, QWidget* controle);
    // A field refused for a reason the list's heading does not tell, said in its own sentence.
    void adicionaFrase(const QString& frase, int pagina, QWidget* controle);

private:
    std::vector<TErroBotaoOk> m_erros;
};

TErrosBotaoOk InicializaErroBotaoOk();
void SetaErroBotaoOk(TErrosBotaoOk& erros, const QString& label, int pagina, QWidget* controle);
// Shows the labels in one box; then selects the first error's page in the page control (unless
// -1) and focuses its control. Returns true when there were errors (the caller must not save).
bool ExibeErrosBotaoOk(const TErrosBotaoOk& erros, QTabWidget* paginas = nullptr, QWidget* parent = nullptr);

// The detail lines of an insured person that lie before its admission date, one label per kind
// ("Salário.", "Condução."), in one warning box; with no label it still says why the save stops.
void ExibeAlertaFuncionario(const TErrosBotaoOk& erros, QWidget* parent = nullptr);

// A warning that lists names under its heading and lets the user go on: "Imprimir mesmo assim"
// (true) or "Cancelar" (false, also Esc and the default).
bool ExibeAlertaGenerico(const QString& titulo, const TErrosBotaoOk& lista, QWidget* parent = nullptr);
