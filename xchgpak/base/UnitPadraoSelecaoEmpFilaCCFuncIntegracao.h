#pragma once
// Base of the statutory file forms (SEFIP, RAIS, GRRF, DIRF, income statements, accounting): the
// selection of companies and persons, the output file with the check of the layout's fixed name,
// the payroll kind, the person responsible for the files and the run that writes the file.

#include <functional>
#include <utility>
#include <vector>

#include "base/UnitArquivoExportacao.h"
#include "base/UnitResponsaveisIntegracao.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QFileDialog;
class QLineEdit;
class QProgressBar;

// Moves the bar and lets the window repaint, so that its status text shows while a file is built
// on this thread; the controls that could start another run are disabled meanwhile. A safe point
// of the run: once the program was asked to end, the run stops here (VerificaFimDoPrograma).
void GeraProgressBar(QProgressBar* barra, int posicao);

class TfrmPadraoSelecaoEmpFilaCCFuncIntegracao : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    // nomeArquivo: the name the layout requires ("SEFIP.RE").
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(const QString& nomeArquivo, QWidget* parent = nullptr);

    QLabel* lblNomeArquivoExportacao;
    QLineEdit* edtArquivo;  // the chosen file's full path; empty until one is chosen
    QPushButton* bbtnSelecaoDir;
    QLabel* Label1;
    QComboBox* ComboBoxTipoFolha;
    QFileDialog* SaveDialog;
    // The person responsible for the files, on the forms that name one (CriaResponsaveis).
    TResponsaveisIntegracao* gpbResponsaveis = nullptr;
    vcl::ComboEdit* cbResponsaveisIntegracoes = nullptr;
    QLineEdit* edtResponsaveisDescricaoIntegracoes = nullptr;
    QLineEdit* edtResponsaveisIdIntegracoes = nullptr;  // hidden: the person's ID
    // The contact of the DIRF and RAIS declarations, on the forms that name one (CriaContatoDirfRais).
    TResponsaveisIntegracao* GroupBoxDirfRais = nullptr;
    vcl::ComboEdit* cbResponsaveisContatoDirfRais = nullptr;
    QLineEdit* edtResponsaveisDescricaoContatoDirfRais = nullptr;

    // The save dialog on the layout's name: true when a file was chosen. Nothing is written now;
    // the file is replaced only once a generation has written the new one whole.
    bool CriacaoArquivo(const QString& nomeArquivo);
    // Before a generation: the file is chosen (the dialog opens when none is) and carries the
    // layout's name, letter case included; else "Nome de arquivo inválido.".
    bool VerificacaoNomeArquivo(const QString& nomeArquivo);

    void bbtnSelecaoDirClick();
    // A single company names its configured persons; a company list leaves the choice to the user.
    void SelecionaResponsavelIntegracao();
    void cbResponsaveisIntegracoesButtonClick();
    void cbResponsaveisIntegracoesExit(QWidget* proximo);
    void odTreeComboBoxEmpresasFilasChange() override;
    // OK reads a single company's persons again: the clerk the refusal sent to the company form
    // finds what was typed there without reopening this one.
    void bbtnOkRelClick() override;
    // Where the person responsible for the files is missing: the company form's field for a single
    // company, this form's field for a list.
    QString ResponsavelAusente() const;

    // The layout's file name.
    const QString& NomeArquivo() const { return m_nomeArquivo; }
    bool EmGeracao() const { return m_emGeracao; }

protected:
    // While it lives the OK and Cancel buttons and the file controls are disabled and the window
    // cannot be closed (a form that stops on closing only records the request); each control
    // comes back as it was, whatever the way out, and a window whose closing was asked closes once
    // the outermost one ends. A form that reads and checks before GeraArquivo holds one over the
    // whole run.
    class TTravaGeracao {
    public:
        explicit TTravaGeracao(TfrmPadraoSelecaoEmpFilaCCFuncIntegracao& form);
        ~TTravaGeracao();
        TTravaGeracao(const TTravaGeracao&) = delete;
        TTravaGeracao& operator=(const TTravaGeracao&) = delete;

    private:
        TfrmPadraoSelecaoEmpFilaCCFuncIntegracao& m_form;
        std::vector<std::pair<QWidget*, bool>> m_estados;
        bool m_emGeracao;
    };

    // A declaration of one company's year: no company list, cost centre, person or payroll kind
    // to choose; the year is typed where the base asks for the month, under rotulo, with its hint.
    QDateEdit* AnoDeUmaEmpresa(const QString& rotulo, const QString& dica);
    // A drop-down list of the form's own with nothing chosen, so that the validation asks for it.
    static QComboBox* ListaSemEscolha(QWidget* pai, const char* nome, const QStringList& itens, const QString& dica = {});
    // A titled group holding one control.
    static QGroupBox* GrupoDe(QWidget* pai, const QString& titulo, const char* nome, QWidget* controle);
    // Before a run writes: the path chosen ("Informe o caminho do arquivo." when none) and named
    // as the layout wants; then the bar shown from 0 to maximo. False: nothing is to be written.
    bool IniciaGeracao(QProgressBar* barra, int maximo);
    // Lays the responsible person's group, titled as the form calls it.
    void CriaResponsaveis(const QString& titulo);
    // Lays the group of the DIRF and RAIS contact, titled as the form calls it.
    void CriaContatoDirfRais(const QString& titulo);
    // Shows the status text at once, while the form works on this thread; a safe point, as
    // GeraProgressBar.
    void MostraStatus(const QString& texto);
    // Runs a generation: the buttons and the file controls disabled and the window kept open while
    // constroi fills the lines; then the file written whole. A value that does not fit its field,
    // a failed write or a closing asked meanwhile (InterrompeAoFechar) is said and leaves the
    // previous file as it was (false); so does the program's end asked meanwhile, unsaid. The form
    // says the success its own way.
    bool GeraArquivo(const std::function<void(QStringList& linhas)>& constroi, TFimLinha fim);

    // A form whose run stops when the window is closed during it says so here; the others keep
    // the window open until the file is written.
    virtual bool InterrompeAoFechar() const { return false; }
    // Where a builder may stop: throws when the window was asked to close during the run, or the
    // program to end, so that GeraArquivo writes nothing.
    void VerificaInterrupcao() const;

    void FormShow() override;
    bool FormCloseQuery() override;
    // The persons' groups as the selection mode wants them: the user names them for a list only.
    virtual void habilitaResponsaveis();

private:

    struct TGeracaoInterrompida {};

    QString m_nomeArquivo;
    bool m_emGeracao = false;
    bool m_fechamentoPedido = false;
};
