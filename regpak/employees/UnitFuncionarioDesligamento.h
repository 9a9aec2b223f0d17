#pragma once

#include <memory>

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QLabel;
class TCodigoHelp;

// The dismissal of one insured person: the date and the CAGED, RAIS and SEFIP exit codes the
// statutory files need, or none of them to take a dismissal back. Opened by the employee list
// for its current person (AbreDesligamento).
class TfrmFuncionarioDesligamento : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioDesligamento(QWidget* parent = nullptr);
    ~TfrmFuncionarioDesligamento() override;

    static QString SqlPadrao();

    QLabel* lblCodigo;
    QLabel* lblNome;
    vcl::DBDateEdit* dbedtDataDesligamento;
    vcl::ComboEdit* cbCaged;
    QLabel* edtCaged;
    vcl::ComboEdit* cbRais;
    QLabel* edtRais;
    vcl::ComboEdit* cbSefip;
    QLabel* edtSefip;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void dbedtDataDesligamentoExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    bool alterado() const;
    // The checks of a dismissal date and its three codes; saves when they pass.
    bool checaESalva(const QString& msgDataInvalida);
    // Salary lines after the date or an alimony still running: the user confirms or corrects.
    bool confirmaPendencias();
    void limpaCodigos();

    std::unique_ptr<TCodigoHelp> m_caged;
    std::unique_ptr<TCodigoHelp> m_rais;
    std::unique_ptr<TCodigoHelp> m_sefip;
    QStringList m_carregados;  // date and the three ids as loaded
};

// The form on this person's record, with the caption of the person's kind (not shown yet).
TfrmFuncionarioDesligamento* CriaDesligamento(QWidget* lista, const TContextoFuncionario& funcionario);
// The list's "Desligamento": the form for this person, modal; true when it saved.
bool AbreDesligamento(QWidget* lista, const TContextoFuncionario& funcionario);
