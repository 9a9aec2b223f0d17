/*
 * Declares the form that edits a single cost centre, with its registration fields on one page and
 * its GPS lines, held in tabGPS, on another. The opener hands over the company and the database
 * before the form is used. The GPS dialog then works straight on the current row of tabGPS and
 * reads the code box, the cost centre's record and the company from this form, so those members
 * must stay reachable from outside.
 */
#pragma once

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/ControlsFwd.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCad.h"

class TCodigosConsulta;

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

// The cost-centre edit form ("Cadastro de Centro de Custo"): the record of one cost centre of the
// company IdEmpresaCusto and, for a service taker, its GPS compensations and retentions, saved
// with it in one apply.
class TfrmCentroCustoCad : public TfrmPadraoCad, public TAlvoCadastroAuxiliar {
    Q_OBJECT
public:
    explicit TfrmCentroCustoCad(QWidget* parent = nullptr);
    ~TfrmCentroCustoCad() override;

    // Static because the list hands this SQL to SetCadastro in its constructor, when no instance
    // of the form exists yet.
    static QString SqlPadrao();

    // Zero until the opener assigns it. The GPS dialog copies it into ID_EMPRESA of the lines it
    // posts, so it must be set before a line is added.
    qint64 IdEmpresaCusto = 0;

    QTabWidget* PageControl;
    QWidget* tsheetDadosCadastrais;
    QWidget* tsheetGPS;
    vcl::DBComboEdit* dbedtCodigo;
    vcl::DBEdit* dbedtNome;
    vcl::DBLookupComboBox* dbcboLogradouro;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtBairro;
    vcl::ComboEdit* cbeCodigoCidade;
    QLineEdit* edtCidade;
    vcl::DBEdit* dbedtCEP;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    QComboBox* cboTipoDoc;
    QLabel* lblDocumento;
    vcl::MaskEdit* medtDocumento;
    vcl::ComboEdit* cbeCodigoFPAS;
    QLineEdit* edtFPAS;
    vcl::ComboEdit* cbeCodigoGPS;
    QLineEdit* edtGPS;
    vcl::ComboEdit* cbeCodigoFGTS;
    QLineEdit* edtFGTS;
    vcl::DBEdit* dbedtPeriodicidade;
    vcl::DBRadioGroup* dbgrpTomador;
    QLabel* Label3;
    vcl::DBEdit* DBEDTSEFIP;
    // Page "&G.P.S.".
    vcl::RecordSet* tabGPS;
    vcl::DBGrid* dbgGPS;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnAlterar;
    QPushButton* bbtnExcluir;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void dbedtCodigoExit(QWidget* proximo);
    void medtDocumentoExit(QWidget* proximo);
    void cboTipoDocChange();
    void dbgrpTomadorClick();
    void PageControlChange(int pagina);
    void bbtnAdicionarClick();
    void bbtnAlterarClick();
    void bbtnExcluirClick();

    void DefineBancoDadosAuxiliar(vcl::Database& banco) override;
    // Only stores the id and runs no query; it has the same effect as assigning IdEmpresaCusto
    // directly, as the list does.
    void DefineEmpresaCadastroAuxiliar(qint64 idEmpresa) override { IdEmpresaCusto = idEmpresa; }

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaDados(QWidget* pagina);
    void montaGPS(QWidget* pagina);
    void abreLogradouros();
    void mostraRegistro();
    void limpaCodigos();
    bool semCodigo() const;
    void AbreDialogo(bool novo);

    TCodigosConsulta* m_codigos;
    vcl::Transaction m_trLogradouro;
    vcl::DataSetProvider m_logradourosProvider;
    vcl::RecordSet m_logradouros;
    QLabel* m_idEmpresa;  // the company as the own-code lookup reads it
    qint64 m_idSorteado = 0;
};
