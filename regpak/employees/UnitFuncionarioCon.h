#pragma once

#include <QStringList>
#include <QVariantMap>

#include <vector>

#include "controls/ControlsFwd.h"
#include "core/UnitContextoFuncionario.h"
#include "employees/UnitFuncionarioPaginas.h"
#include "forms/UnitPadraoCon.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TFaixaCodigos;

// "Cadastro de Funcionários e Segurados": the insured persons of the current company, the hub of the
// employee registry. It searches five columns, adds the CAGED, RAIS and SEFIP columns on demand,
// opens the master form on any detail page and the forms of one person (alimony, fixed events,
// dismissal), deletes a person with all its links, and holds the record report's options.
class TfrmFuncionarioCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFuncionarioCon(QWidget* parent = nullptr);

    // The search: code, short name, CPF, RG, PIS.
    QRadioButton* rbtnNome;
    QRadioButton* rbtnCPF;
    QRadioButton* rbtnRG;
    QRadioButton* rbtnPIS;

    // "Colunas adicionais :"
    QGroupBox* pnlColunas;
    QCheckBox* chkCaged;
    QCheckBox* chkRais;
    QCheckBox* chkSefip;
    QCheckBox* chkFebraban;

    // The popup's own commands (after the pattern's four).
    QAction* mnuConsulta;
    QAction* mnuSalario;
    QAction* mnuExames;
    QAction* mnuAfastamento;
    QAction* mnuConducao;
    QAction* mnuOcorrencia;
    QAction* mnuFerias;
    QAction* mnuDependentes;
    QAction* mnuPensao;
    QAction* mnuFixosIndividuais;
    QAction* mnuFixosFaixa;
    QAction* mnuDesligamento;
    QAction* mnuTransferencias;
    QAction* mnuReajuste;

    // Report options (the record report reads them).
    QCheckBox* chkTodos;
    QCheckBox* chkFuncionario;
    QCheckBox* chkSocio;
    QCheckBox* chkAutonomo;
    QCheckBox* chkDomestico;
    QCheckBox* chkEstagiario;
    QGroupBox* grpFaixaFuncionario;
    QGroupBox* grpFaixaSADE;
    TFaixaCodigos* faixaFuncionario;
    TFaixaCodigos* faixaSADE;
    TFaixaCodigos* faixaCentroCusto;
    QComboBox* cmbOrdem;          // "Ordem Impressão"
    QComboBox* cmbOrdemCCusto;    // "Ordenar por C.Custo"
    QComboBox* cmbSituacao;
    QLabel* lblPeriodo;
    vcl::DateEdit* dtInicial;
    vcl::DateEdit* dtFinal;
    QCheckBox* chkTodasSecoes;    // "TODOS" of " Imprimir "
    std::vector<QCheckBox*> chkSecoes;

    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void mnuExcluirClick() override;
    // Alterar on one detail page of the master form.
    void AlteraNaPagina(TPaginaFuncionario pagina);
    void mnuConsultaClick();
    void mnuPensaoClick();
    void mnuFixosIndividuaisClick();
    void mnuFixosFaixaClick();
    void mnuDesligamentoClick();
    void mnuTransferenciasClick();
    void mnuReajusteClick();
    // Any click of the four extra-column boxes.
    void MontaColunas();
    // The type boxes and the code ranges they enable.
    void AtualizaTipos();

    qint64 IDEmpresa() const { return m_idEmpresa; }

    // The employee record report (UnitFuncionarioConRelatorio.cpp).
    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    void ProcuraExibida(bool visivel) override;
    void medtProcChange() override;
    void medtProcEnter() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;

    void RelatorioSemDados() override;

private:
    // The record report's condition with its bound values, filter and order texts.
    struct TCondicaoRelatorio {
        QString where, ordem, filtro, ordemTexto, classificacao;
        QVariantMap params;
    };
    bool CondicaoRelatorio(TCondicaoRelatorio& c);
    void montaPesquisa();
    void montaMenu();
    void montaOpcoes();
    void escolhePesquisa(int indice);
    int pesquisaEscolhida() const;
    void procura(const QString& valor);
    // Refuses an empty list with "Nenhum funcionário cadastrado!".
    bool temFuncionario();
    // Opens a form of the current person by its registered name, modally, and reloads afterwards.
    void abreDoFuncionario(const QString& classe);
    TContextoFuncionario contextoAtual();
    void abreCadastro(const QStringList& valoresChave, TPaginaFuncionario pagina);

    qint64 m_idEmpresa;
    QString m_nomeEmpresa;
    QString m_nomeEmpresaRed;
    QString m_codEmpresa;
    QString m_sqlEstendido;
    int m_colunas = 0;
    std::vector<QRadioButton*> m_radios;
};
