#pragma once
// "Dados Pessoais": one person (GE_PESSOAS) apart from any engagement, on four pages: personal
// data with the photo, documents, and read-only lists of the person's dependants and of its
// engagements with companies.

#include <QString>

#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCad.h"

class QLabel;
class QTabWidget;
class TCodigoCidade;
class TCodigoHelp;
class TGrupoFoto;

class TfrmDadosPessoaisCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmDadosPessoaisCad(QWidget* parent = nullptr);
    ~TfrmDadosPessoaisCad() override;

    enum Pagina { pgDadosPessoais, pgDocumentos, pgDependentes, pgVinculos };

    // The statement of one person, keyed by "P.id".
    static QString SqlPadrao();

    QTabWidget* PageControl;

    // "&Dados Pessoais"
    vcl::DBEdit* dbedtNomeRed;
    vcl::DBEdit* dbedtNome;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtBairro;
    vcl::DBLookupComboBox* dblcbLogradouro;
    vcl::ComboEdit* cbedtCidade;
    QLabel* lblCidade;
    vcl::DBEdit* dbedtCEP;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    vcl::DBDateEdit* dbdtNascimento;
    vcl::DBRadioGroup* dbrgSexo;
    vcl::ComboEdit* cbedtEstadoCivil;
    QLabel* lblEstadoCivil;
    vcl::ComboEdit* cbedtNacionalidade;
    QLabel* lblNacionalidade;
    vcl::DBEdit* dbedtAnoChegada;
    vcl::ComboEdit* cbedtGrauInstrucao;
    QLabel* lblGrauInstrucao;
    vcl::ComboEdit* cbedtNaturalidade;
    QLabel* lblNaturalidade;
    vcl::ComboEdit* cbedtCorRaca;
    QLabel* lblCorRaca;
    vcl::ComboEdit* cbedtDeficiencia;
    QLabel* lblDeficiencia;
    vcl::DBRadioGroup* dbrgAlvara;
    vcl::DBEdit* dbedtConjuge;
    vcl::DBEdit* dbedtPai;
    vcl::DBEdit* dbedtMae;
    vcl::DBEdit* dbedtMaeCompleto;
    vcl::DBEdit* dbedtEmail;
    TGrupoFoto* grpFoto;

    // "Docu&mentos"
    vcl::DBEdit* dbedtCPF;
    vcl::DBEdit* dbedtRG;
    vcl::DBComboBox* dbcboUFRG;
    vcl::DBDateEdit* dbdtEmissaoRG;
    vcl::DBEdit* dbedtLocalRG;
    vcl::DBEdit* dbedtNumCarteira;
    vcl::DBEdit* dbedtSerieCarteira;
    vcl::DBComboBox* dbcboUFCarteira;
    vcl::DBDateEdit* dbdtExpCarteira;
    vcl::DBEdit* dbedtConselhoNumero;
    vcl::DBEdit* dbedtConselhoNome;
    vcl::DBEdit* dbedtConselhoSigla;
    vcl::DBDateEdit* dbdtConselhoVenc;
    vcl::DBEdit* dbedtTitulo;
    vcl::DBEdit* dbedtZona;
    vcl::DBEdit* dbedtSecao;
    vcl::DBEdit* dbedtCNH;
    vcl::DBDateEdit* dbdtEmissaoCNH;
    vcl::DBDateEdit* dbdtValidadeCNH;
    vcl::DBEdit* dbedtPIS;
    vcl::DBDateEdit* dbdtCadastroPIS;
    vcl::DBEdit* dbedtInscINSS;
    vcl::DBEdit* dbedtReservista;

    // "D&ependentes" and "&Vínculos com Empresas": read, never written.
    vcl::RecordSet qryDependentes;
    vcl::RecordSet qryVinculos;
    vcl::DBGrid* grdDependentes;
    vcl::DBGrid* grdVinculos;

    bool bbtnOkClick() override;

    void dbedtCPFExit(QWidget* proximo);
    // A CPF another person holds (another name or birth) is said at the field and again at OK,
    // asking to correct it; true when the clerk chose to.
    bool ConfereCpfDeOutraPessoa();
    void dbedtPISExit(QWidget* proximo);
    void carteiraExit(vcl::DBEdit* edit, int largura, QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    TCpfDeOutraPessoa m_cpfDeOutraPessoa;
    QWidget* montaDadosPessoais();
    QWidget* montaDocumentos();
    void montaListas();
    void AbreListas();
    void PreencheDescricoes();
    void LimpaDescricoes();
    void MudaPagina(int pagina);
    void AtualizaDicas();

    vcl::Transaction m_trListas;
    vcl::DataSetProvider m_dspDependentes;
    vcl::DataSetProvider m_dspVinculos;
    vcl::DataSetProvider m_dspLogradouros;
    vcl::RecordSet m_logradouros;
    std::vector<std::unique_ptr<TCodigoCidade>> m_cidades;
    std::vector<std::unique_ptr<TCodigoHelp>> m_helps;
    std::vector<QString> m_colunasHelp;  // the column of each of m_helps
};
