#pragma once
// Base of the forms that work on several insured persons of one company: the "Origem" group
// with the company (code edit and tree), the person selection edit with its dialog, and the
// selected persons with their companies. The derived form adds its own controls under the
// group and gives the OK button its caption and its work.

#include <QDate>
#include <QList>
#include <QString>

#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitFormPadrao.h"

class QGroupBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TodTreeComboBox;

// One selected person, as the selection dialog gives it.
struct TFuncionarioSelecionado {
    qint64 ID_PESSOA = -1;
    qint64 ID_FUNCIONARIO = -1;   // FP_FUNCIONARIO_SADE.ID
    qint64 ID_EMPRESA = -1;
    QString COD_EMPRESA;
    QString COD_FUNCIONARIO;
    QString NOME_FUNCIONARIO;
    QString NOME_EMPRESA;
    QString TIPO;
    QString FLAG_TRANSFERENCIA;   // 'S' transferred before
    QDate DATA_DESLIGAMENTO;      // invalid when active
    QString TIPO_SADE;
};

// The companies of the database into a tree combo, by code.
void LoadEmpresas(TodTreeComboBox* arvore);
// The companies by code, then each company list by name with its companies under it: a list's
// node is no company and carries no id (the wizards refuse it).
void LoadEmpresasFilasComEmpresas(TodTreeComboBox* arvore);
// The current company's node chosen, when one is set and the tree holds it; false otherwise.
bool SelecionaEmpresaAtual(TodTreeComboBox* arvore);
// The first day of the last month the office calculated (its latest movement); invalid before the
// first calculation. A form working on a company's month opens on it and on the current company.
QDate UltimaCompetenciaCalculada();

// The persons of these ids (FP_FUNCIONARIO_SADE.ID), in the order given; unknown ids are skipped.
std::vector<TFuncionarioSelecionado> CarregaFuncionariosSelecionados(const QList<qint64>& ids);

class TfrmPadraoMultiselecaoFuncionariosSimples : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoMultiselecaoFuncionariosSimples(QWidget* parent = nullptr);

    QGroupBox* grpOrigem;
    vcl::ComboEdit* ComboEditSelecaoEmpresa;
    TodTreeComboBox* odTreeComboBoxEmpresas;
    QLabel* lblSelecaoFuncionario;
    vcl::ComboEdit* ComboEditSelecaoFuncionario;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // The selected persons, and the companies they belong to (ids, no repeats).
    std::vector<TFuncionarioSelecionado> cdsFuncionarios;
    QList<qint64> cdsEmpresas;

    // Sets the selection (as the dialog does) and runs the leaving of the selection edit.
    void DefineSelecao(const QList<qint64>& idsFuncionarios);
    void LimpaSelecao();
    // The selection dialog over the persons of the chosen company; OK replaces the selection.
    void SelecionaFuncionarios();

    virtual void bbtnOkClick() {}
    // After the selection changed (the dialog closed with OK, or DefineSelecao).
    virtual void ComboEditSelecaoFuncionarioExit() {}
    // Leaving the company tree: the chosen company becomes the selection's; the selection is
    // emptied when the company changed.
    virtual void odTreeComboBoxEmpresasExit();

protected:
    void FormShow() override;
    // Where the derived form lays its own groups (between the origin group and the buttons).
    QVBoxLayout* layoutCorpo() const { return m_corpo; }
    QGridLayout* layoutOrigem() const { return m_origem; }
    qint64 idEmpresa() const { return m_idEmpresa; }

private:
    void mostraSelecao();
    QVBoxLayout* m_corpo;
    QGridLayout* m_origem;
    qint64 m_idEmpresa = -1;
};
