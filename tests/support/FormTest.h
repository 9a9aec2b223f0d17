#pragma once
// Fixture of the form tests: a fresh database copy as the program's one connection, message
// boxes answered by a script, forms opened by their registered names.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "Mensagens.h"
#include "support/TestDatabase.h"

namespace testsupport {

class FormTest : public DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TMensagensRoteiro& mensagens() { return *m_mensagens; }

    // Creates the form registered under the name, shows it and waits for its first show.
    template <class T>
    T* abre(const QString& className)
    {
        QWidget* w = openRegistered(className);
        return qobject_cast<T*>(w);
    }

    // Runs action (which opens a modal dialog) and, once the dialog is up, drive(dialog).
    static void comModal(const std::function<void()>& action, const std::function<void(QWidget*)>& drive);

    // One value of a query on the test database (committed data only).
    QVariant valor(const QString& sql, const QVariantMap& params = {});
    int conta(const QString& sql, const QVariantMap& params = {});
    void executa(const QString& sql, const QVariantMap& params = {});

private:
    QWidget* openRegistered(const QString& className);
    std::unique_ptr<TMensagensRoteiro> m_mensagens;
    std::vector<QWidget*> m_forms;
};

}  // namespace testsupport
