#pragma once
// Fixture of the form tests: a fresh database copy as the program's one connection, message
// boxes answered by a script, forms opened by their registered names.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Mensagens.h"
#include "support/TestDatabase.h"

class QPushButton;
class TfrmPadraoCon;

namespace testsupport {

class FormTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TMensagensRoteiro& mensagens() { return *m_mensagens; }

    // Creates the form registered under the name (with the tag the host opens it with), shows it
    // and waits for its first show.
    template <class T>
    T* abre(const QString& className, int tag = 0)
    {
        QWidget* w = openRegistered(className, tag);
        return qobject_cast<T*>(w);
    }

    // A report form opened by its registered name with company "0001" typed in its choice and left
    // with Tab, as the clerk does; null (a failure) when none opened.
    template <class T>
    T* abreComEmpresa0001(const QString& className)
    {
        T* f = abre<T>(className);
        EXPECT_NE(f, nullptr);
        if (f) {
            digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
            tecla(f, Qt::Key_Tab);
        }
        return f;
    }

    // Runs action (which opens a modal dialog) and, once the dialog is up, drive(dialog).
    static void comModal(const std::function<void()>& action, const std::function<void(QWidget*)>& drive);

    // Presses botao (Space), which opens a file dialog, and gives the dialog caminho (pasted
    // rather than typed: typing opens the completer's list, which takes the Enter); an empty
    // caminho cancels it with Esc. The form is the active window again afterwards.
    static void escolheArquivoDialogo(QWidget* form, QPushButton* botao, const QString& caminho);
    // The file dialog's part of it, for a dialog another action opens.
    static void preencheDialogoArquivo(QWidget* dialogo, const QString& caminho);

    // Types into an edit as the user does: focus, select what is there, type over it.
    static void digita(QLineEdit* edit, const QString& texto);

    // Runs the list's Alterar on its current row and drives the edit form it opens; a form left
    // open is then closed with Esc, Yes answering its question.
    void alteraPelaLista(TfrmPadraoCon* lista, const std::function<void(QWidget*)>& drive);
    template <class Cadastro>
    void alteraPelaLista(TfrmPadraoCon* lista, const std::function<void(Cadastro*)>& drive)
    {
        alteraPelaLista(lista, [&](QWidget* w) {
            auto* f = qobject_cast<Cadastro*>(w);
            ASSERT_NE(f, nullptr);
            drive(f);
        });
    }

    // Moves through a combo's list with the arrow keys until the item shows, as the user does.
    static void escolhe(QComboBox* combo, const QString& item);

    // Presses the form's OK by its mnemonic, Alt+O, as the user does: the button takes no focus
    // from the control being edited. Returns once the button was clicked. A form whose OK has
    // another caption ("&Transferir") is pressed by its own letter.
    static void teclaOk(QWidget* form, Qt::Key letra = Qt::Key_O);

    // Opens the grid's menu as the Menu key does (over its current row) and presses the letter of
    // one of its commands there.
    static void teclaNoMenu(QAbstractItemView* grade, Qt::Key letra);

    // Enters a control as Tab does, its window active: a month field selects its month.
    static void entraComTab(QWidget* controle);
    // Types a text key by key where the focus is, accented letters too ("março").
    static void teclaTexto(QWidget* controle, const QString& texto);

    // Presses a key (Tab, Enter, Esc...) on the control of the form's window that has the focus,
    // as the user does: exits run as they would.
    static void tecla(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    // Types the code of an edit form and leaves it for proximo, as Tab does: the code's check runs.
    template <class Cadastro>
    static void digitaCodigo(Cadastro* f, const QString& codigo, QWidget* proximo)
    {
        digita(f->dbedtCodigo, codigo);
        f->dbedtCodigoExit(proximo);
    }

    // The code range of a list's report tab.
    template <class Lista>
    static void faixa(Lista* lista, const QString& inicial, const QString& final_)
    {
        lista->cbCodIni->setFieldText(inicial);
        lista->cbCodFin->setFieldText(final_);
    }

    // Prints the list's report (its OK on the report tab) into a text file of the test's folder
    // and returns what was printed; empty when nothing was written.
    QString imprime(TfrmPadraoCon* lista, const QString& nome);

    // Success when no message box was shown; otherwise fails with the texts that were.
    testing::AssertionResult semMensagens();

    // One value of a query on the test database (committed data only).
    QVariant valor(const QString& sql, const QVariantMap& params = {});
    int conta(const QString& sql, const QVariantMap& params = {});
    void executa(const QString& sql, const QVariantMap& params = {});

private:
    QWidget* openRegistered(const QString& className, int tag);
    std::unique_ptr<TMensagensRoteiro> m_mensagens;
    std::vector<QPointer<QWidget>> m_forms;  // forms freed on close are gone by then
};

}  // namespace testsupport
