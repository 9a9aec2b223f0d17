#pragma once

#include <QCheckBox>
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "employees/UnitTransferencia.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimples.h"

class QLabel;
class TCodigoHelp;

// One person the transfer could not move, and why.
struct TFalhaTransferencia {
    QString Codigo;
    QString Nome;
    QString Mensagem;  // at most 100 characters
};

// "Transferência de Funcionário(s)": moves one or several insured persons of the current company
// to another company with the chosen kinds of records, one TRANSFERENCIA call (and one
// transaction) per person; those that cannot go are listed at the end.
class TfrmFuncionarioSADETransferencia : public TfrmPadraoMultiselecaoFuncionariosSimples {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADETransferencia(QWidget* parent = nullptr);
    ~TfrmFuncionarioSADETransferencia() override;

    // Set by the opener before showing: the current company's code, and how to refresh its list.
    QString sCodEmpresa;
    std::function<void()> AtualizaLista;

    QLabel* edtDataAdmissao;
    vcl::DateEdit* dtSaida;
    vcl::ComboEdit* cbOrigemRAIS;
    QLabel* edtOrigemRAIS;
    vcl::ComboEdit* cbOrigemFGTS;
    QLabel* edtOrigemFGTS;
    vcl::ComboEdit* cbOrigemCaged;
    QLabel* edtOrigemCaged;
    vcl::ComboEdit* ComboEditSelecaoEmpresaDestino;
    TodTreeComboBox* odTreeComboBoxEmpresaDestino;
    vcl::DateEdit* dtAdmRais;
    vcl::ComboEdit* cbCodigo;
    QLabel* edtNome;
    vcl::ComboEdit* cbDestRAIS;
    QLabel* edtDestRAIS;
    vcl::ComboEdit* cbDestCaged;
    QLabel* edtDestCaged;
    QCheckBox* chkAfastamento;
    QCheckBox* chkFixos;
    QCheckBox* chkConducoes;
    QCheckBox* chkFichaFinanceira;
    QCheckBox* chkFerias;
    QCheckBox* chkDependentes;
    QCheckBox* chkSalario;
    QCheckBox* chkExames;
    QCheckBox* chkOcorrencias;
    QCheckBox* chkPensao;

    bool Sobreescreve() const { return m_sobreescreve; }
    // The failures of the last run.
    const std::vector<TFalhaTransferencia>& Falhas() const { return m_falhas; }

    void bbtnOkClick() override;
    void ComboEditSelecaoFuncionarioExit() override;
    void odTreeComboBoxEmpresaDestinoExit();
    void ComboEditSelecaoEmpresaDestinoExit(QWidget* proximo);
    void cbCodigoExit(QWidget* proximo);
    void cbCodigoButtonClick();
    void dtSaidaExit(QWidget* proximo);
    void LimpaForm();

protected:
    void FormShow() override;

private:
    bool umFuncionario() const { return cdsFuncionarios.size() == 1; }
    QDate admissao(qint64 idFuncionario) const;
    bool codigoNoDestino(const QString& codigo, QString* nome = nullptr) const;
    TMovimentacoesTransferencia movimentacoes() const;
    // The refusal of the decision table for this person, empty when it may go.
    QString recusa(const TFuncionarioSelecionado& f, const QString& codigo, const QDate& saida) const;
    void executa();

    std::vector<std::unique_ptr<TCodigoHelp>> m_codigos;  // origin RAIS, FGTS, CAGED; destination RAIS, CAGED
    qint64 m_idEmpresaDestino = -1;  // the destination row read
    qint64 m_idEscolhido = -1;       // the node chosen in the destination tree
    bool m_sobreescreve = false;
    QString m_codigoConfirmado;
    int m_proximoCodigo = 0;
    std::vector<TFalhaTransferencia> m_falhas;
};

// "Falhas": the persons not transferred, with the message of each.
class TfrmFuncionarioSADETransferenciaCritica : public TFormPadrao {
    Q_OBJECT
public:
    TfrmFuncionarioSADETransferenciaCritica(const std::vector<TFalhaTransferencia>& falhas, QWidget* parent = nullptr);
    QPushButton* bbtnOk;
    // The texts shown, panel by panel ("Código :", code, "Nome :", name, "Mensagem :", message).
    QStringList Textos() const;
};

// The employee list's "Transferências": the form held in its unit variable, modal.
void AbreTransferencia(QWidget* lista, const QString& codEmpresa, std::function<void()> atualizaLista);
