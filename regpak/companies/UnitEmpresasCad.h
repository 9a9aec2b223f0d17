#pragma once
// The company edit form ("Cadastro de Empresas"): the company row and, in the same save, its one
// row of payroll settings (GE_EMPRESAS_FOLHA) and the detail lines of the later pages. The pages
// of the payroll settings are built in UnitEmpresasCadFolha.cpp.

#include <QString>

#include <functional>
#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCad.h"
#include "lookups/UnitCodigosConsulta.h"

class QEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class TParBanco;
class TGradeDetalhe;

namespace vcl {
class UpdateRecord;
}

class TfrmEmpresasCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmEmpresasCad(QWidget* parent = nullptr);
    ~TfrmEmpresasCad() override;

    // The statement the company list opens the form with; its key column is KeyColumn.
    static QString SqlPadrao();
    static QString KeyColumn() { return QStringLiteral("ge_empresas.codigo"); }

    enum Pagina { pgDados, pgComplementos, pgGoverno, pgFolha, pgGeral, pgPAT, pgContas, pgSimples, pgSalarios };

    QTabWidget* PageControl;

    // Above the pages.
    vcl::DBComboEdit* dbedtCodigo;
    vcl::DBEdit* dbedtNomeRed;

    // "Dados Cadastrais"
    vcl::DBEdit* dbedtNome;
    vcl::DBLookupComboBox* dbcboLogradouro;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtNumero;
    vcl::DBEdit* dbedtComplemento;
    vcl::DBEdit* dbedtBairro;
    vcl::DBEdit* dbedtDistrito;
    vcl::DBEdit* dbedtSubDist;
    vcl::ComboEdit* cbedtCidade;
    QLineEdit* edtCidadeDesc;
    vcl::DBEdit* dbedtEmail;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    vcl::DBEdit* dbedtFax;
    vcl::DBEdit* dbedtCEP;

    // "Complementos"
    vcl::DBRadioGroup* dbrgTipoDoc;
    QLabel* lblDocumento;
    vcl::MaskEdit* medtDocumento;
    vcl::DBEdit* dbedtInscEst;
    vcl::DBEdit* dbedtInscMun;
    vcl::DBEdit* dbedtOrgao;
    vcl::DBEdit* dbedtNumRegOrg;
    vcl::DBDateEdit* dbdtDataRegOrg;
    vcl::ComboEdit* cbedtCNAE;
    QLineEdit* edtCNAEDesc;
    vcl::ComboEdit* cbedtCNAEF;  // hidden: the value is loaded and saved unchanged
    QLineEdit* edtCNAEFDesc;
    vcl::DBEdit* dbedtNomeAtividade;
    vcl::DBEdit* dbedtPeriodicidade;

    // "Governo"
    vcl::DBCheckBox* dbchkCagedEnce;
    vcl::DBCheckBox* dbchkCagedAlter;
    vcl::DBCheckBox* dbchkCagedPri;
    vcl::DBEdit* dbedtCagedEnder;
    vcl::DBEdit* dbedtCagedBairro;
    vcl::DBEdit* dbedtCagedCidade;
    vcl::DBEdit* dbedtQtSocios;
    vcl::DBComboBox* dbcboMesDissidio;
    vcl::DBComboBox* dbcboCausaAlteracao;
    vcl::ComboEdit* cbedtNatJur;
    QLineEdit* edtNatJurDesc;
    vcl::DBComboBox* dbcboFiliadaSindicato;
    vcl::DBComboBox* dbcboTpCentral;
    vcl::ComboEdit* cbedtCodRecFGTS;
    QLineEdit* edtCodRecFGTSDesc;
    vcl::ComboEdit* cbedtBancoSefip;
    QLineEdit* edtBancoSefipDesc;
    vcl::ComboEdit* cbedtAgenciaSefip;
    QLineEdit* edtDVSefip;
    QLineEdit* edtAgenciaSefipDesc;
    vcl::DBEdit* dbedtSefipConta;
    vcl::DBEdit* dbedtDigitoConta;

    // "Folha"
    vcl::DBRadioGroup* dbrgSalMensal;
    vcl::DBRadioGroup* dbrgTipoRegime;
    vcl::DBDateEdit* dbdtDataEncerramento;
    vcl::DBComboBox* dbcboTipoEstab;
    vcl::DBEdit* dbedtQuantEstab;
    vcl::DBRadioGroup* dbrgArredTipo;
    vcl::DBComboBox* dbcboArredAdto;
    vcl::DBCheckBox* dbchkArredMensal;  // hidden
    vcl::DBCheckBox* dbchkPisFolha;
    vcl::ComboEdit* cbedtBancoFGTS;
    QLineEdit* edtBancoFGTSDesc;
    vcl::ComboEdit* cbedtAgenciaFGTS;
    QLineEdit* edtDVFGTS;
    QLineEdit* edtAgenciaFGTSDesc;
    vcl::ComboEdit* cbedtHorario;
    QLineEdit* edtHorarioDesc;

    // "Geral"
    vcl::DBLookupComboBox* dbcboLayout;
    vcl::DBRadioGroup* dbrgTipoConf;
    vcl::DBRadioGroup* dbrgTipoConta;
    vcl::DBRadioGroup* dbrgTipoInt;
    vcl::DBCheckBox* dbchkPorCCusto;
    vcl::DBEdit* dbedtCodEmpCtb;
    vcl::ComboEdit* cbedtRespIntegracoes;
    QLineEdit* edtRespIntegracoesDesc;
    vcl::ComboEdit* cbedtRespEmpresas;
    QLineEdit* edtRespEmpresasDesc;
    vcl::ComboEdit* cbedtRespContatoDirf;
    QLineEdit* edtRespContatoDirfDesc;

    // The detail lines of the last pages (nested sets of tab), each with its grid and buttons.
    vcl::RecordSet* tabPAT = nullptr;
    vcl::RecordSet* tabContas = nullptr;
    vcl::RecordSet* tabSimples = nullptr;
    vcl::RecordSet* tabSalarios = nullptr;
    TGradeDetalhe* grdPAT = nullptr;
    TGradeDetalhe* grdContas = nullptr;
    TGradeDetalhe* grdSimples = nullptr;
    QLabel* lblOpcaoSimples = nullptr;  // what the guide and the register take from these lines
    TGradeDetalhe* grdSalarios = nullptr;

    // The payroll-settings row of the company (nested set "FOLHA" of tab).
    vcl::RecordSet& folha() { return *m_folha; }
    // Set while a company that is not stored yet is on the form.
    bool novaEmpresa() const { return m_novaEmpresa; }

    bool bbtnOkClick() override;

    // Exit rules, callable as leaving the control calls them (next: the control that gets the focus).
    void dbedtCodigoExit(QWidget* proximo);
    void dbrgTipoDocExit(QWidget* proximo);
    void medtDocumentoExit(QWidget* proximo);
    // An inscription another company holds is said at the field and again at OK, naming it, since
    // every file would declare the establishment twice; true when the clerk chose to correct it.
    bool ConfereDocumentoDeOutraEmpresa();
    void dbedtEnderecoExit(QWidget* proximo);
    void dbedtNumeroExit(QWidget* proximo);
    void dbedtBairroExit(QWidget* proximo);
    void dbcboLayoutExit(QWidget* proximo);
    void dbedtSefipContaExit(QWidget* proximo);
    void dbedtCodEmpCtbExit(QWidget* proximo);

    // The code lookups: leaving the edit (check), its button (pick).
    void codigoExit(vcl::ComboEdit* edit, QWidget* proximo);
    void codigoButtonClick(vcl::ComboEdit* edit);

    // Rules of the settings that follow a choice.
    void AjustaEstabelecimento();
    void AjustaTipoConfiguracao();
    void AjustaTiposConta(bool aoAbrir);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void tabAfterInsert() override;

private:
    void montaDadosCadastrais(QWidget* pagina);
    void montaComplementos(QWidget* pagina);
    void montaGoverno(QWidget* pagina);
    void montaFolha(QWidget* pagina);
    void montaGeral(QWidget* pagina);
    void montaCodigos();
    void montaLinhas();
    vcl::RecordSet* linhas(const QString& nome, const QString& sql, const QString& tabela, const QString& chave);
    void abreLinha(int pagina, bool novo);
    void idsDasLinhas(vcl::UpdateRecord& r);
    void montaFolhaRegras();

    TParBanco* criaPar(QWidget* pagina, const QString& sufixo, const QString& campoAgencia);
    bool folhaEditavel() const;

    void AnexaFolha();
    void PreencheTela();  // descriptions and rules of what tab now holds
    void AjustaDocumento();
    void CarregaDocumento();
    // The digits of the document edit as they are stored (a C.E.I. zero-filled to 12).
    QString numeroDocumento() const;
    void HabilitaPaginas(bool on);
    void AtualizaCaption();

    vcl::RecordSet* m_folha = nullptr;
    bool m_novaEmpresa = false;
    TDocumentoAceito m_documento;
    QString m_documentoMantido;  // the inscription of another company the clerk kept (No)
    qint64 m_idSorteado = 0;
    qint64 m_idSimples = 0;  // provisional ids of new Simples lines: -1, -2...
    TCodigosConsulta* m_codigos = nullptr;
    TParBanco* m_parSefip = nullptr;
    TParBanco* m_parFgts = nullptr;

    vcl::Transaction m_trLogradouro;
    vcl::RecordSet m_logradouros;
    vcl::DataSetProvider m_logradourosProvider;
    vcl::Transaction m_trLayout;
    vcl::RecordSet m_layouts;
    vcl::DataSetProvider m_layoutsProvider;
};
