#pragma once
// The tree combo of companies (and company lists) the selection forms choose from: each node
// shows "code - name"; a choice is a company node (or a list node where lists are offered).
// It only shows what it is given; basepak's LoadEmpresas fills it from the database.

#include <QComboBox>
#include <QList>
#include <QString>

class QStandardItemModel;

class TodTreeComboBox : public QComboBox {
    Q_OBJECT
public:
    struct No {
        qint64 id = -1;
        QString codigo;   // four digits for a company
        QString nome;
        bool fila = false;
        QList<No> filhos;
    };

    explicit TodTreeComboBox(QWidget* parent = nullptr);

    void setNos(const QList<No>& nos);
    // No node chosen.
    void Limpa();
    // Chooses the company node of this code; false (and no choice) when there is none.
    bool SelecionaCodigo(const QString& codigo);
    bool SelecionaId(qint64 id);

    bool temEscolha() const { return currentIndex() >= 0; }
    qint64 idEscolhido() const;
    QString codigoEscolhido() const;
    QString nomeEscolhido() const;
    bool filaEscolhida() const;

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    // The user chose a node (not when code chooses one).
    void noEscolhido();
    void onExit(QWidget* next);

private:
    QStandardItemModel* m_modelo;
};
