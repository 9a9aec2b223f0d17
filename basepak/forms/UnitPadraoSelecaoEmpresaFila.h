#pragma once
// Base of the forms that work on a company or a company list: the choice (radio, code edit, tree),
// the chosen companies, a title, OK and Cancel. The integration base adds the output file or
// folder; the report-manager base the template choice and the print.

#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "controls/MonthEdit.h"
#include "forms/UnitFormPadrao.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QVBoxLayout;
class TEscolhaModelo;
class TodTreeComboBox;

namespace vcl {
class Transaction;
class Report;
class ReportTable;
}

// The rows as a report source, the columns in this order.
std::shared_ptr<vcl::ReportTable> TabelaRelatorio(const std::vector<QVariantMap>& linhas, const QStringList& colunas);

class TfrmPadraoSelecaoEmpresaFila : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpresaFila(QWidget* parent = nullptr);

    QLabel* lblTituloRelatorio;
    QGroupBox* grpEmpresa;
    QRadioButton* rbSelecaoEmpresa;
    QRadioButton* rbSelecaoFila;
    // The company's code, or the list's number (four digits); four blanks when nothing is chosen.
    vcl::ComboEdit* ComboEditSelecaoEmpresaFila;
    TodTreeComboBox* odTreeComboBoxEmpresasFilas;
    QPushButton* bbtnOkRel;
    QPushButton* bbtnCancelRel;
    QStatusBar* stbCadastro;

    // The chosen companies (ID_EMPRESA, COD_EMPRESA, NOME_EMPRESA), in code order.
    std::vector<QVariantMap> EmpresasClientDataSet;

    // The company chosen (a list: its first company); -1 when none.
    virtual qint64 get_Empresa() const;
    // The chosen companies' ids.
    std::vector<qint64> IdsEmpresas() const;
    // The chosen companies as the list 'EMPRESAS' of GE_LISTA_IDS, for the procedures the
    // transaction runs next, whatever their number.
    void PreencheEmpresas(vcl::Transaction& tr) const;

    virtual void bbtnOkRelClick() {}

    // The month the form works on, when it works on a company's month; nullptr otherwise.
    vcl::MonthEdit* Competencia() const { return m_competencia; }
    // The tree's choice becomes the selection's (a list: its companies).
    virtual void odTreeComboBoxEmpresasFilasChange();
    // A typed code chooses its company (or list); an unknown one empties the choice.
    virtual void ComboEditSelecaoEmpresaFilaExit();

protected:
    void FormShow() override;
    // The company group's grid (the derived form may add a row, such as the month) and where the
    // derived form lays its own groups, between the company group and the buttons.
    QGridLayout* layoutEmpresa() const { return m_empresa; }
    QVBoxLayout* layoutCorpo() const { return m_corpo; }
    // A base that laid its groups in the body gives its derived forms a body after them.
    void novoCorpo();
    void carregaArvore();
    // A form that opens on the company in use (the host's choice) calls it from its FormShow: the
    // tree chooses it as a click would; nothing when no company is in use or a list is chosen.
    void escolheEmpresaAtual();
    // The form works on a company's month, typed in `mes`: it opens on the company in use and on
    // the last month the office calculated (before any calculation, on its own default). nullptr:
    // it works on no month (a day or a year took the month's place).
    void TrabalhaNaCompetencia(vcl::MonthEdit* mes) { m_competencia = mes; }
    void FormShowFeito() override;

private:
    vcl::MonthEdit* m_competencia = nullptr;
    QGridLayout* m_empresa;
    QVBoxLayout* m_corpo;
};

// The company choice with an output file or folder, chosen by the user in edtCaminho. Choosing
// creates and deletes nothing: the writer replaces the file once it is complete.
class TfrmPadraoSelecaoEmpresaFilaIntegracao : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpresaFilaIntegracao(QWidget* parent = nullptr);

    QLabel* lblDateTimePicker;  // "Mês/Ano"
    vcl::MonthEdit* DateTimePicker;
    QLabel* lblNomeArquivoExportacao;
    QLineEdit* edtArquivo;
    QPushButton* bbtnSelecaoDir;
    QLabel* lblCaminhoExportacao;
    QLineEdit* edtCaminho;

    // bArquivo: asks for a file, proposing nome; else for a folder (nome: the file to be written
    // there, when known). The choice goes to edtCaminho (the file's name, or nome, to edtArquivo);
    // an existing file is replaced only when the user says so. Cancel or No leaves no path.
    // True when a path was chosen.
    bool SalvaArquivo(bool bArquivo, const QString& nome);
    // edtCaminho holds a usable file (bArquivo) or folder; else the user chooses one now. False,
    // after its message, when there is none.
    bool VerificaNomeArquivo(bool bArquivo, const QString& nome);

protected:
    // What the folder button asks for: a file by default.
    virtual void bbtnSelecaoDirClick();
    QString Filtro = QStringLiteral("Arquivos texto (*.txt)");
};

// The company choice and a template of the report manager, printed over the chosen companies
// ("Empresas").
class TfrmPadraoSelecaoEmpresaFilaMultiRel : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpresaFilaMultiRel(QWidget* parent = nullptr);

    TEscolhaModelo* Modelos;

    // Loads the chosen template, gives it the companies, asks the form for its variables and
    // previews it.
    void bbtnOkRelClick() override;
    // The form's variables (and any data it prepares) for the report about to print.
    virtual void ReportParametersLoad(vcl::Report& report) { Q_UNUSED(report); }

protected:
    void FormShow() override;
};
