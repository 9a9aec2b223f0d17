#pragma once
// A bank and one of its branches typed as a pair (bank code, branch code and check digit, with
// their names), storing the branch's id in a field of a record set: the company's SEFIP and FGTS
// accounts and the lines of its bank accounts follow the same rules.

#include <QObject>
#include <QString>

#include <functional>

#include "controls/ControlsFwd.h"

class QLineEdit;
class QWidget;

namespace vcl {
class Field;
class Transaction;
}  // namespace vcl

class TParBanco : public QObject {
    Q_OBJECT
public:
    // The controls are created on pagina, named after sufixo ("Sefip": cbedtBancoSefip, edtDVSefip...).
    TParBanco(QWidget* pagina, const QString& sufixo, QWidget* form);

    vcl::ComboEdit* banco;
    QLineEdit* bancoDesc;
    QLineEdit* idBanco;  // hidden: the chosen bank's id
    vcl::ComboEdit* agencia;
    QLineEdit* digito;
    QLineEdit* agenciaDesc;
    QLineEdit* codigoCompleto;  // hidden: branch and digit as the lookup takes them

    // Where the branch id is stored, and when it may be written.
    vcl::RecordSet* dataSet = nullptr;
    QString campoAgencia;
    std::function<void()> preparaEdicao;  // puts the record set in edit when a button needs it
    QWidget* cancela = nullptr;           // leaving towards it checks nothing
    vcl::Transaction* transacao = nullptr;
    bool focaBancoAoLimpar = false;       // leaving an empty branch goes back to the bank
    // Entering this control (the one after the pair) checks the pair once more (a branch must
    // belong to its bank).
    void DefineSeguinte(QWidget* seguinte);

    void Preenche();  // from the stored branch id, without questions
    void LimpaControles();
    void Limpa();     // controls and stored id
    void bancoButtonClick();
    void bancoExit(QWidget* proximo);
    void agenciaButtonClick();
    void agenciaExit(QWidget* proximo);
    void digitoAgenciaExit(QWidget* proximo);
    void Verifica();
    bool editavel() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    vcl::Field* campo() const;
    void mostraAgencia();
    QWidget* m_form;
    QWidget* m_seguinte = nullptr;
};
