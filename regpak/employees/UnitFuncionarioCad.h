#pragma once
// The insured-person form ("Cadastro de Funcionário/SADE"): one FP_FUNCIONARIO_SADE row with its
// person (GE_PESSOAS) on eleven pages. OK checks everything into one list, refuses a save while
// stored detail lines lie before the admission date, and writes the person and the insured person
// with its nested detail lines in one transaction under the ids drawn for them. After a new one
// the form starts the next; after an edit it closes. The pages are built in
// UnitFuncionarioCadPaginas.cpp.

#include <QString>

#include <functional>
#include <map>
#include <vector>

#include "controls/ControlsFwd.h"
#include "employees/UnitFuncionarioPaginas.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCad.h"
#include "lookups/UnitCodigosConsulta.h"

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TParBanco;
class TGradeDetalhe;
class TGrupoFoto;
class TfrmPadraoCadDlgAux;

// The admission date of the insured person whose detail dialog is open: no dated detail line may
// lie before it (the day itself is accepted). Set right before a detail dialog opens.
extern QDate DatAdmim;

// The labels of the kinds of detail lines that VERIFICADATADMISSAO names in CONTROLE ('S' salary,
// 'A' leave, 'E' exam, 'C' ride, 'F' vacation, 'O' occurrence), in its order.
QStringList RotulosControleAdmissao(const QString& controle);

// What a detail dialog says of a line whose key another line of the table already holds (the
// save says it too, when another user stored such a line meanwhile); empty for other tables.
QString MsgLinhaRepetida(const QString& tabela);

// Days of vacation an acquisition period entitles to: 30 when absences are not discounted ('N'),
// else by the absences (up to 5: 30, up to 14: 24, up to 23: 18, up to 32: 12, more: 0); -1 when
// the period says neither.
int DiasDireitoFerias(const QString& descontaFaltas, double faltas);

class TfrmFuncionarioCad : public TfrmPadraoCad, public IPaginaInicialFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioCad(QWidget* parent = nullptr);
    ~TfrmFuncionarioCad() override;

    enum Pagina {
        pgDadosPrincipais,
        pgDadosPessoais,
        pgDocumentos,
        pgIntegracoes,
        pgSalario,
        pgExames,
        pgAfastamentos,
        pgConducoes,
        pgOcorrencias,
        pgFerias,
        pgDependentes,
    };

    // The statement of one insured person, keyed by "f.id_empresa", "f.codigo" and "f.tipo".
    static QString SqlPadrao();
    static QStringList ChavesPadrao();

    // What the employee list does before showing the form: the company, the key of the insured
    // person (an empty code opens a new one) and the page to show first.
    void AbreFuncionario(qint64 idEmpresa, const QString& codigo = {}, const QString& tipo = {},
                         int pagina = pgDadosPrincipais);
    // The employee list's way of asking for a detail page (it sets the key values itself).
    void SetPaginaInicial(TPaginaFuncionario pagina) override;

    qint64 IDEmpresa = -1;         // the opener's company (the current one when none was given)
    qint64 IDEmpresaInicial = -1;  // the record's company when the form was shown
    bool bInclusao = false;        // registering a new insured person

    QTabWidget* PageControl;

    // Header
    vcl::DBComboBox* cbTipoSADE;
    vcl::DBComboEdit* dbedtCodigo;
    vcl::MaskEdit* edtNomeRed;
    QPushButton* bbtnReaproveitar;
    QLabel* Variavel_lblTipo;  // hidden: the TIPO letter the code lookups filter on

    // "Dados Principais"
    vcl::DBEdit* dbedtNome;
    vcl::DBDateEdit* dbdtAdmissao;
    vcl::ComboEdit* cbedtCentroCusto;
    QLineEdit* edtCentroCustoDesc;
    vcl::ComboEdit* cbedtHorario;
    QLineEdit* edtHorarioDesc;
    vcl::DBCurrencyEdit* dbedtJornada;
    vcl::DBCurrencyEdit* dbedtSemanas;
    vcl::DBCurrencyEdit* dbedtValeTransporte;
    vcl::DBEdit* dbedtDependenteSF;
    vcl::DBEdit* dbedtDependenteIR;
    vcl::DBCurrencyEdit* dbedtAdiantamento;
    vcl::DBEdit* dbedtCartaoPonto;
    vcl::DBDateEdit* dbdtOpcaoFGTS;
    TParBanco* ParBanco;  // bank and branch of the salary account (ID_AGENCIA)
    vcl::ComboEdit* cbedtBanco;
    QLineEdit* edtBancoDesc;
    vcl::ComboEdit* cbedtAgencia;
    QLineEdit* edtDigitoAgencia;
    QLineEdit* edtAgenciaDesc;
    vcl::DBEdit* dbedtConta;
    vcl::DBEdit* dbedtDigitoConta;
    vcl::DBComboBox* dbcboTipoConta;
    vcl::DBEdit* dbedtCodOper;
    vcl::MonthEdit* medtProxContrib;
    vcl::DBEdit* dbedtPeriodicidade;
    vcl::ComboEdit* cbedtSindicato;  // hidden
    QLineEdit* edtSindicatoDesc;     // hidden
    QWidget* pnlFuncionario;
    vcl::DBEdit* dbedtDiasExp1;
    vcl::DBEdit* dbedtDiasExp2;
    vcl::DBEdit* dbedtLivroFolha;
    vcl::DBEdit* dbedtNumFicha;
    vcl::DBDateEdit* dbdtFimContrato;
    QWidget* pnlSADE;
    vcl::DBCurrencyEdit* dbedtPercBase;
    vcl::DBCurrencyEdit* dbedtPercINSS;
    vcl::DBEdit* dbedtFaixaGPS;
    vcl::DBCurrencyEdit* dbedtOutrasEntidades;
    vcl::DBComboBox* dbcboGPSTrim;
    vcl::DBCurrencyEdit* dbedtSalarioBase;
    vcl::DBEdit* dbedtFaixaGPSIndiv;
    vcl::DBCurrencyEdit* dbedtIRRFAutonomo;
    vcl::DBComboBox* dbcboDeduzirINSS;
    vcl::DBCurrencyEdit* dbedtAliquota;  // hidden

    // "Dados Pessoais" (the person)
    vcl::DBLookupComboBox* dbcboLogradouro;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtBairro;
    vcl::ComboEdit* cbedtCidade;
    QLineEdit* edtCidadeDesc;
    vcl::DBEdit* dbedtCEP;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    vcl::DBEdit* dbedtEmail;
    vcl::DBDateEdit* dbdtNascimento;
    vcl::DBEdit* dbedtPai;
    vcl::DBEdit* dbedtMae;
    vcl::DBEdit* dbedtMaeCompleto;
    vcl::DBComboBox* dbcboSexo;
    vcl::ComboEdit* cbedtEstadoCivil;
    QLineEdit* edtEstadoCivilDesc;
    vcl::ComboEdit* cbedtNacionalidade;
    QLineEdit* edtNacionalidadeDesc;
    vcl::DBEdit* dbedtAnoChegada;
    vcl::ComboEdit* cbedtGrauInstrucao;
    QLineEdit* edtGrauInstrucaoDesc;
    vcl::ComboEdit* cbedtRacaCor;
    QLineEdit* edtRacaCorDesc;
    vcl::ComboEdit* cbedtNaturalidade;
    QLineEdit* edtNaturalidadeDesc;
    vcl::DBEdit* dbedtConjuge;
    vcl::DBCheckBox* dbchkAlvara;
    vcl::ComboEdit* cbedtDeficiencia;
    QLineEdit* edtDeficienciaDesc;
    TGrupoFoto* grpFoto;

    // "Documentos" (the person)
    vcl::DBEdit* dbedtReservista;
    vcl::DBEdit* dbedtInscINSS;
    vcl::DBEdit* dbedtRG;
    vcl::DBComboBox* dbcboUFRG;
    vcl::DBDateEdit* dbdtEmissaoRG;
    vcl::DBEdit* dbedtOrgaoRG;
    vcl::DBEdit* dbedtCPF;
    vcl::DBEdit* dbedtNumCarteira;
    vcl::DBEdit* dbedtSerieCarteira;
    vcl::DBComboBox* dbcboUFCarteira;
    vcl::DBDateEdit* dbdtExpCarteira;
    vcl::DBEdit* dbedtCNH;
    vcl::DBDateEdit* dbdtEmissaoCNH;
    vcl::DBDateEdit* dbdtValidadeCNH;
    vcl::DBEdit* dbedtTitulo;
    vcl::DBEdit* dbedtZona;
    vcl::DBEdit* dbedtSecao;
    vcl::DBEdit* dbedtPIS;
    vcl::DBDateEdit* dbdtCadastroPIS;
    vcl::DBEdit* dbedtConselhoNumero;
    vcl::DBEdit* dbedtConselhoNome;
    vcl::DBEdit* dbedtConselhoSigla;
    vcl::DBDateEdit* dbdtConselhoVenc;
    vcl::DBComboBox* dbcboEstrangeiro;
    vcl::DBDateEdit* dbdtChegadaBrasil;
    vcl::DBComboBox* dbcboCasadoBrasileiro;
    vcl::DBEdit* dbedtConjugeBrasileiro;
    vcl::DBComboBox* dbcboNaturalizado;
    vcl::DBComboBox* dbcboFilhosBrasileiros;
    vcl::DBEdit* dbedtQuantos;
    vcl::DBEdit* dbedtRNE;
    vcl::DBEdit* dbedtRGInternacional;

    // "Integrações"
    vcl::DBDateEdit* dbdtRaisAdm;
    vcl::ComboEdit* cbedtRaisTipoAdm;
    QLineEdit* edtRaisTipoAdmDesc;
    vcl::DBEdit* dbedtMatricula;
    vcl::DBEdit* dbedtUnidade;
    vcl::ComboEdit* cbedtCagedMov;
    QLineEdit* edtCagedMovDesc;
    vcl::ComboEdit* cbedtVinculo;
    QLineEdit* edtVinculoDesc;
    vcl::DBComboBox* dbcboFiliadaSindicato;

    // Detail lines of pages 4 to 10 (nested sets of tab) and their grids.
    vcl::RecordSet* tabSalario = nullptr;
    vcl::RecordSet* tabExames = nullptr;
    vcl::RecordSet* tabAfastamento = nullptr;
    vcl::RecordSet* tabConducoes = nullptr;
    vcl::RecordSet* tabOcorrencia = nullptr;
    vcl::RecordSet* tabFerias = nullptr;
    vcl::RecordSet* tabFeriasGozo = nullptr;  // enjoyment periods of the current vacation period
    vcl::RecordSet* tabDependentes = nullptr;
    vcl::RecordSet* tabDepEmpresa = nullptr;  // income-tax and family-allowance periods of the current dependant
    TGradeDetalhe* grdSalario = nullptr;
    TGradeDetalhe* grdExames = nullptr;
    TGradeDetalhe* grdAfastamentos = nullptr;
    TGradeDetalhe* grdConducoes = nullptr;
    TGradeDetalhe* grdOcorrencias = nullptr;
    TGradeDetalhe* grdFerias = nullptr;
    TGradeDetalhe* grdDependentes = nullptr;
    // Before a detail line is added: code, short name and a valid admission date.
    bool verificaDadosFuncSade();

    // The person of the insured person and its provider (key ID).
    vcl::RecordSet tabPessoas;
    vcl::DataSetProvider dspPessoas;
    // The persons of the dependants (GE_PESSOAS, key ID), read when a dependant is first opened
    // and written first by the save, in its transaction.
    vcl::RecordSet tabPessoasDep;
    vcl::DataSetProvider dspPessoasDep;

    // The dependant dialog d on the current dependant line (novo: a line just appended), with
    // its person row in insert or edit. NovoDependente first appends the line (the quick-add).
    void PreparaDependente(TfrmPadraoCadDlgAux& d, bool novo);
    void NovoDependente(TfrmPadraoCadDlgAux& d);
    // Defaults of a new income-tax ('I') or family-allowance ('S') period of the current dependant.
    void NovoPeriodoDependente(vcl::RecordSet& periodo, QChar tipo);

    // OK: checks, the admission-date control, then the save (Part of the base's apply).
    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    // True when stored detail lines lie before the admission date (the alert was shown).
    bool verificaDatAdmissaoControle();
    // True when the typed admission lies after the stored dismissal (the warning was shown).
    bool admissaoAposDesligamento();

    // Exit rules (proximo: the control that gets the focus).
    void dbedtCodigoExit(QWidget* proximo);
    void cbTipoSADEExit(QWidget* proximo);
    void cbTipoSADEChange();
    void edtNomeRedExit(QWidget* proximo);
    void bbtnReaproveitarClick();
    void dbdtAdmissaoExit(QWidget* proximo);
    void diasContratoExit(vcl::DBEdit* edit, QWidget* proximo);
    void dbedtJornadaExit(QWidget* proximo);
    void medtProxContribExit(QWidget* proximo);
    void dbedtCPFExit(QWidget* proximo);
    // A CPF another person holds (another name or birth) is said at the field and again at OK, as
    // the personal-data form says it; true when the clerk chose to correct it.
    bool ConfereCpfDeOutraPessoa();
    void dbedtPISExit(QWidget* proximo);
    void carteiraExit(vcl::DBEdit* edit, int largura, QWidget* proximo);
    void dbedtAnoChegadaExit(QWidget* proximo);
    void codigoExit(vcl::ComboEdit* edit, QWidget* proximo);
    void codigoButtonClick(vcl::ComboEdit* edit);
    void CamposSADE();
    // The Enter of the last control of a page (depends on the kind on page 0).
    QWidget* UltimoControlePagina() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void tabAfterInsert() override;
    bool GravaAntes(vcl::Transaction& gravacao) override;
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;
    using TfrmPadraoCad::MostraErroGravacao;
    void GravouAntes() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TCpfDeOutraPessoa m_cpfDeOutraPessoa;

    void montaCabecalho();
    void montaDadosPrincipais(QWidget* pagina);
    void montaDadosPessoais(QWidget* pagina);
    void montaDocumentos(QWidget* pagina);
    void montaIntegracoes(QWidget* pagina);
    void montaCodigos();
    void montaDetalhes();
    vcl::RecordSet* detalhe(vcl::RecordSet& pai, vcl::DataSetProvider& provedor, const QString& nome, const QString& sql,
                            const QString& tabela, const QString& chave, const QString& ligacao,
                            const QString& chavePai);
    void abreDetalhe(int pagina, bool novo);
    void idsDosDetalhes(vcl::UpdateRecord& r);
    void montaDependentes();
    bool GravaPessoasDependentes(vcl::Transaction& gravacao);
    void conectaRegras();

    void PreencheDescricoes();

    bool mestreEditando() const;
    bool pessoaEditando() const;
    QString tipoDoCombo() const;
    void AbrePessoa(qint64 id);
    void NovaPessoa();
    qint64 SorteiaPessoa();
    void MostraProxContrib();
    void AtualizaCaption();
    void MudaPagina(int pagina);
    void PassaParaEdicao();
    void LimpaCabecalho();

    TCodigosConsulta* m_codigos;
    int m_paginaInicial = pgDadosPrincipais;
    int m_paginaAtual = pgDadosPrincipais;
    bool m_mudandoPagina = false;
    qint64 m_idFerias = 0;  // provisional ids of new vacation and enjoyment periods
    qint64 m_idGozo = 0;
    qint64 m_idDependente = 0;  // provisional ids of new dependants and of their persons
    qint64 m_idPessoaDep = 0;
    qint64 m_idDepEmpresa = 0;  // of new dependants' periods: one count while the form lives
    std::map<qint64, qint64> m_pessoasDep;  // a new dependant's person: provisional id -> drawn id

    vcl::Transaction m_trLogradouro;
    vcl::RecordSet m_logradouros;
    vcl::DataSetProvider m_logradourosProvider;
};
