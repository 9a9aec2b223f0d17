#pragma once

#include <QHash>
#include <QPair>

#include "controls/ControlsFwd.h"
#include "employees/UnitFuncionarioLinhasCad.h"

class QLineEdit;

// "Cadastro de Ocorrência": the SEFIP occurrences of one insured person (GE_HELP CHAVE 203) in a
// grid of their own. Two codes may share a day; a stored occurrence is only deleted, never changed.
class TfrmFuncionarioOcorrenciaCad : public TfrmFuncionarioLinhasCad {
    Q_OBJECT
public:
    explicit TfrmFuncionarioOcorrenciaCad(QWidget* parent = nullptr);

    vcl::ComboEdit* cbedtOcorrencia;
    QLineEdit* edtDescricao;
    vcl::DBDateEdit* dbdtData;

    void cbedtOcorrenciaExit(QWidget* proximo);
    void dbdtDataExit(QWidget* proximo);

protected:
    void FormShow() override;
    QString Titulo() const override;
    bool ChecaLinha() override;
    void LinhaAtual() override;
    void NovaLinha() override;

private:
    void leCodigos();
    QHash<qint64, QPair<QString, QString>> m_codigos;  // the active occurrence codes by id
};
