#pragma once

#include <array>

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/ControlsFwd.h"
#include "payconfig/UnitSindicatoCad.h"

class QPushButton;
class QTabWidget;

// Set by the employees' union list before it opens the edit form on the stability page; read and
// cleared by the edit form.
extern bool bEstabilidade;

// The edit form of employees' unions ("Cadastro de Sindicato Funcionários"): the registry data
// with the union's payroll settings (FP_SIND_FUNCIONARIOS), the events of its largest remuneration
// and its stability periods, saved with the union in one apply under the id drawn from
// GEN_FP_SINDICATOS_ID. It closes after saving.
class TfrmSindicatoFuncionarioCad : public TfrmSindicatoCad, public TAlvoCadastroAuxiliar {
    Q_OBJECT
public:
    explicit TfrmSindicatoFuncionarioCad(QWidget* parent = nullptr);

    QTabWidget* PageControl;
    QWidget* tbsDadosCadastrais;
    QWidget* tbsMaiorRemuneracao;
    QWidget* tbsEstabilidade;

    // The twenty month counts: rows vacation, commission, 13th salary, largest remuneration,
    // indemnified notice; columns counts 1 to 4.
    std::array<std::array<vcl::DBEdit*, 4>, 5> dbedtMeses{};
    vcl::DBComboBox* dbcboMesDissidio;
    vcl::DBComboBox* dbcboMesContribuicao;
    vcl::DBComboBox* dbcboMediasFerias;
    vcl::DBComboBox* dbcboMediasComissao;

    vcl::DBGrid* dbgrdMaiorRemuneracao;
    QPushButton* bbtnAdicionarMR;
    QPushButton* bbtnExcluirMR;
    vcl::DBGrid* dbgrdEstabilidade;
    QPushButton* bbtnAdicionarEst;
    QPushButton* bbtnAlterarEst;
    QPushButton* bbtnExcluirEst;

    // The nested sets: the settings row, the largest-remuneration events, the stability rows.
    vcl::RecordSet* cdsSindFuncionarios;
    vcl::RecordSet* cdsMaiorRemuneracao;
    vcl::RecordSet* cdsEstabilidade;

    // The union id drawn by the last apply of a new union.
    qint64 masterID = 0;

    void DefineBancoDadosAuxiliar(vcl::Database& banco) override;

    bool bbtnOkClick() override;
    void mesExit(vcl::DBEdit* edit, QWidget* proximo);

    void bbtnAdicionarMRClick();
    void bbtnExcluirMRClick();
    void bbtnAdicionarEstClick();
    void bbtnAlterarEstClick();
    void bbtnExcluirEstClick();

    // "Código - Nome" of the union, the heading of the dialogs.
    QString Cabecalho() const;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void tabAfterInsert() override;
    void CodigoCarregado() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;

private:
    void montaTela();
    void montaDetalhes();
    // The settings row of the union, in edit state (appended with its zero counts when missing).
    void AnexaConfiguracao();
    void abreEstabilidade(bool novo);
    // "Deseja realmente excluir este registro ?" and, on Yes, the current line goes.
    void excluiLinha(vcl::RecordSet* linhas);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
