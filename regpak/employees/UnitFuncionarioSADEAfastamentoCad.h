#pragma once

#include <QHash>

#include "controls/ControlsFwd.h"
#include "employees/UnitFuncionarioLinhasCad.h"

class QLineEdit;

// "Afastamento": the leaves of one insured person in a grid of their own, with the official
// leave, return and RAIS codes. Unlike the master form's dialog it keeps no write-off date and
// does not compare the leaves with each other.
class TfrmFuncionarioSADEAfastamentoCad : public TfrmFuncionarioLinhasCad {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEAfastamentoCad(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtAfastamento;
    vcl::ComboEdit* cbedtCodAfastamento;
    QLineEdit* edtDesAfastamento;
    vcl::DBDateEdit* dbdtRetorno;
    vcl::ComboEdit* cbedtCodRetorno;
    QLineEdit* edtDesRetorno;
    vcl::ComboEdit* cbedtCodRais;
    QLineEdit* edtDesRais;
    vcl::DBEdit* dbedtMesesMedia;

    void codigoExit(vcl::ComboEdit* edit, QWidget* proximo);
    void dbdtAfastamentoExit(QWidget* proximo);
    void dbdtRetornoExit(QWidget* proximo);
    void dbedtMesesMediaExit(QWidget* proximo);

protected:
    void FormShow() override;
    QString Titulo() const override;
    bool ChecaLinha() override;
    void LinhaAtual() override;
    void NovaLinha() override;
    void tabAfterInsert() override;

private:
    struct Codigo {
        vcl::ComboEdit* edit;
        QLineEdit* descricao;
        const char* campoId;
        const char* campoGrade;
        int chave;
    };
    const Codigo* codigoDe(vcl::ComboEdit* edit) const;
    void limpaCodigo(const Codigo& c);
    bool retornoAntesDoAfastamento() const;
    void leCodigos();

    QList<Codigo> m_codigos;
    QHash<qint64, QString> m_oficiais;  // official code by GE_HELP id
};
