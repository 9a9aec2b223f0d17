#pragma once
// The records of "SEFIP.RE": the header (00), a company (10), a company's additional collection
// data (12), a service taker (20) and its additional data (21), a worker (30), a worker's movement
// (32) and the trailer (90), each one line of 360 characters ending in "*". No widget: the form gathers its inputs into TParametrosSEFIP,
// reads the rows through the functions below and hands each row to its builder, which returns the
// line or throws TErroRegistro naming the record, the field and the row.

#include <QDate>
#include <QHash>
#include <QVariantMap>
#include <QString>

#include <optional>
#include <vector>

#include "base/UnitArquivoExportacao.h"
#include "core/Currency.h"

namespace vcl {
class Transaction;
}

// Every record of the layout is this wide, its last character "*".
constexpr int LarguraRegistroSEFIP = 360;

// The codes that make record 12 an exception: service takers, whose data goes to records 20/21.
inline constexpr char CodigosTomadorSEFIP[] = "130-135-150-155-211-317-337-608";

// What the form's inputs say about the file.
struct TParametrosSEFIP {
    int mes = 0;           // 1 to 12, or 13: the 13th-salary competence
    int ano = 0;
    QString codigo;        // the collection code, blanks removed ("115")
    QString tipoFgts;      // the chosen items, as shown ("2 -  FORA PRAZO"); empty when none
    QDate dataFgts;        // invalid when not given
    QString tipoInss;
    QDate dataInss;
    QString modalidade;    // its first character is the modality (a blank for the first item)
    bool mensal = true;    // the payrolls the file draws on
    bool primeiraParcela = false;
    bool segundaParcela = false;
    QString complemento = QStringLiteral("N");  // the payrolls: 'N' normal, 'S' complementary, 'A' both
    QString cnpjFornecedor;  // the payroll software supplier's, an installation setting

    bool competencia13() const { return mes == 13; }
    // The competence month's first and last days; 1 January and 31 December for competence 13.
    QDate inicio() const;
    QDate fim() const;
};

// The supplier's CNPJ as the installation keeps it ("SEFIP/CNPJFornecedor", typed on
// "Configurações da Instalação"); empty when not set.
QString ChaveCnpjFornecedorSEFIP();
QString CnpjFornecedorSEFIP();

// What the amount queries count: the chosen companies and persons, and the chosen cost centres
// (none chosen: every one; nullopt stands for the persons' lines without a cost centre).
struct TSelecaoSEFIP {
    std::vector<qint64> empresas;
    std::vector<qint64> funcionarios;
    std::vector<std::optional<qint64>> centros;
};

// A document kind in the file's coding ('1' CNPJ, '2' CEI, '3' CPF) as its check digits are verified.
TDocumento DocumentoSEFIP(const QString& tipoDoc);

// A company as the file names it: its document kind in the file's coding followed by its number,
// blanks on the left to 14 ("1" "12345678000195"). Records of one company share it.
QString ChaveEmpresaSEFIP(const QString& tipoDoc, const QString& numDoc);
// A service taker of a company: the company's key followed by the taker's document kind and number,
// blanks on the left to 14. A worker belongs to the taker of the same key.
QString ChaveTomadorSEFIP(const QString& tipoDocEmpresa, const QString& numDocEmpresa, const QString& tipoDocTomador,
                          const QString& numDocTomador);

// The person responsible for the file (record 00).
struct TResponsavelSEFIP {
    QString codigo;
    QString nome;
    QString tipoDoc;       // in the file's coding
    QString numDoc;
    QString contato;
    QString endereco;      // street type, street and number
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
    QString telefone;      // DDD and number
    QString email;
};
// The person of that code; nullopt when there is none.
std::optional<TResponsavelSEFIP> SelecionaResponsavelReg00(vcl::Transaction& tr, const QString& codResp);
// The person's fields of record 00 from the inscription to the e-mail (positions 56 to 291), which
// the SEFIP and the GRRF layouts share.
TRegistro& ResponsavelRegistro00(TRegistro& registro, const TResponsavelSEFIP& r);
// The fields of record 00 the government program requires that the person's registry leaves
// blank (as the file would write them), by their labels: "Contato", "Endereço", "Bairro", "CEP"
// (also when it is not 8 digits), "Cidade", "UF". Empty when the header can be written.
QStringList CamposAusentesRegistro00(const TResponsavelSEFIP& r);
// The form's pre-check entry of one of them: "Contato do responsável 0007 - JOSE DA SILVA.".
QString AusenteResponsavelSEFIP(const QString& campo, const TResponsavelSEFIP& r);
// The text without its blanks (a code, a document or a telephone typed with spaces).
QString SemBrancos(const QString& texto);
// Free text as SEFIP and GRRF take it, which allow no special character: TextoLimpo, then every
// character but A-Z and 0-9 made a blank and the blanks collapsed ("D'AVILA & CIA." gives
// "D AVILA CIA"): names of companies, responsible persons and takers, addresses.
QString TextoSEFIP(const QString& texto);
// A person's name (a worker, the header's contact), which the layouts take in letters alone: as
// TextoSEFIP without the digits.
QString NomeSEFIP(const QString& texto);
// The worker's name of records 30 and 32 (and the GRRF's 40), NomeSEFIP at 70: a name the cleaning
// leaves empty ("3º 2ª") or with three equal letters in a row ("SOUZA III"), which the program
// refuses, stops the generation naming the person.
TRegistro& NomeTrabalhadorSEFIP(TRegistro& r, const QString& nome);
// The fill of a numeric field the registry may leave empty (a registration, a work book's
// series): zeros on the left of a number given, blanks when there is none.
QChar ZeroSeInformado(const QString& numero);
// The address and telephone of records 00 and 10 of SEFIP and GRRF, of a responsible person or a
// company: the texts cleaned, the telephone a number, zero-filled. The program requires the
// street and the district: either missing stops the generation naming the field.
template <typename T>
TRegistro& EnderecoSEFIP(TRegistro& r, const T& x)
{
    return r.EnderecoExigido("Endereço", x.endereco)
        .EnderecoExigido("Bairro", x.bairro)
        .Exigido("Endereço", TextoSEFIP(x.endereco))
        .Exigido("Bairro", TextoSEFIP(x.bairro))
        .PadR("Endereço", TextoSEFIP(x.endereco), 50)
        .PadR("Bairro", TextoSEFIP(x.bairro), 20)
        .Cep("CEP", x.cep)
        .PadR("Cidade", TextoSEFIP(x.cidade), 20)
        .PadR("UF", TextoSEFIP(x.uf), 2)
        .PadL("Telefone", SemBrancos(x.telefone), 12, u'0');
}

// A company as the rows of records 10 and 12 name it.
struct TIdentificacaoEmpresaSEFIP {
    qint64 id = 0;
    QString codigo;
    QString nome;          // record 10: the company's name (razão social); record 12's rows: the short name
    QString tipoDoc;       // in the file's coding
    QString numDoc;

    QString chave() const { return ChaveEmpresaSEFIP(tipoDoc, numDoc); }
};

// A company with its SEFIP settings at the competence (record 10).
struct TEmpresaSEFIP : TIdentificacaoEmpresaSEFIP {
    QString endereco;
    QString bairro;
    QString cep;
    QString telefone;
    QString email;
    QString codCnae;
    QString tpCentral;
    QString codRecFgts;    // the company's own collection code
    QString conta;         // the FGTS account
    QString codAgencia;    // branch number and check character ("1234X")
    QString codBanco;
    QString codCidade;
    QString cidade;
    QString uf;
    QString simples;       // '0' not opting, '1' to '6'
    QDate dataSimples;
    QString codGps;
    QString codFpas;       // three digits
    vcl::Currency aliqRat;     // percent
    QString codTerc;
    vcl::Currency isenFilan;   // percent
};
// The chosen companies at the competence's last day (31 December for competence 13), by document
// kind and number, those without first.
std::vector<TEmpresaSEFIP> SelecionaFuncionarioReg10(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                     const std::vector<qint64>& empresas);
// The same at the date whose Simples and FPAS settings count (the GRRF reads its companies so).
std::vector<TEmpresaSEFIP> SelecionaEmpresasSEFIP(vcl::Transaction& tr, const QDate& data, const std::vector<qint64>& empresas);

// A company's total of one system event in the chosen movement.
struct TValorEmpresaSEFIP {
    qint64 idEmpresa = 0;
    QString tipoDoc;
    QString numDoc;
    vcl::Currency valor;
};
using TValoresSEFIP = std::vector<TValorEmpresaSEFIP>;
// The total of the company of that document kind and number exactly; 0 when it has none.
vcl::Currency ValorDaEmpresa(const TValoresSEFIP& valores, const QString& tipoDoc, const QString& numDoc);

// Family allowance (2050) of the competence month's monthly payroll, outside service takers.
TValoresSEFIP SelecionaFuncDadosReg10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s);
// Maternity pay (6950) of the competence month's monthly payroll, outside service takers other
// than the company itself.
TValoresSEFIP SelecionaFuncDadosMater10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s);
// Maternity pay on the 13th salary (7000): of the year's 13th-salary payrolls for competence 13,
// else of the month's monthly payroll; outside service takers as above.
TValoresSEFIP SelecionaFuncDados13Mater10(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s);

// The period a compensation makes good (records 12 and 21). A bound is a month, or the 13th salary
// of its date's year.
struct TPeriodoCompensadoSEFIP {
    QDate inicial;         // invalid when none
    bool inicial13 = false;
    QDate final;
    bool final13 = false;
};

// A company's additional collection data of the competence (record 12).
struct TDadosEmpresaSEFIP : TIdentificacaoEmpresaSEFIP {
    QDate data;
    vcl::Currency vlCoop;
    vcl::Currency aliqCoop;
    vcl::Currency compensacao;
    TPeriodoCompensadoSEFIP periodo;
    vcl::Currency prodFis;
    vcl::Currency prodJur;
    std::optional<vcl::Currency> vlEvDesp;
    QString tpEvDesp;
};
// The chosen companies' rows: those of the month, or of the year's 13th salary for competence 13.
std::vector<TDadosEmpresaSEFIP> SelecionaFuncionarioReg12(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                          const std::vector<qint64>& empresas);

// The payrolls calculated in a month for the chosen companies and persons: the monthly payroll
// and each instalment of the 13th salary paid in it. The month's file declares every remuneration
// paid in it (Lei 8.036/90 art. 15), so a payroll the inputs leave out is named before the file.
struct TFolhasCompetenciaSEFIP {
    bool mensal = false;
    bool primeiraParcela = false;
    bool segundaParcela = false;
};
TFolhasCompetenciaSEFIP FolhasCalculadasSEFIP(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& sel);

// The mandatory codes of record 10 the company lacks, as the check before the file names them: the
// centralisation always, the GPS payment code for the collection codes that pay by GPS, the CEP
// when it is not 8 digits, the CNAE.
QStringList CodigosAusentesRegistro10(const TParametrosSEFIP& p, const TEmpresaSEFIP& e);
// Where the company's register takes one of those codes, as the refusal says it after the company:
// " (Cadastro de Empresas, página Governo, \"Tipo de centralização\")".
QString OndeInformarRegistro10(const QString& campo);

// The records. Record 10 takes the company's family allowance and maternity pay from the totals
// of the queries above, record 12 its 13th-salary maternity deduction; record 12 is not written
// (nullopt) for a service-taker code unless it carries a 13th-salary maternity deduction.
QString registroTipo00(const TParametrosSEFIP& p, const TResponsavelSEFIP& r);
QString registroTipo10(const TParametrosSEFIP& p, const TEmpresaSEFIP& e, const TValoresSEFIP& salarioFamilia,
                       const TValoresSEFIP& salarioMaternidade);
std::optional<QString> registroTipo12(const TParametrosSEFIP& p, const TDadosEmpresaSEFIP& d,
                                      const TValoresSEFIP& maternidade13);
QString registroTipo90();

// A service-taker cost centre with movement in the file (record 20). A cost centre that is not a
// service taker stands for the company itself: its taker document is the company's.
struct TTomadorSEFIP {
    QDate dataRef;
    QString tipoDocEmpresa;   // in the file's coding
    QString numDocEmpresa;
    QString codRecFgtsEmpresa;
    qint64 idCentroCusto = 0;
    QString tipoDocTomador;
    QString numDocTomador;
    QString tomador;          // 'S' a service taker, 'N' the company itself
    QString nome;
    QString nomeSefip;        // the name for the file, when set
    QString tipoLogradouro;
    QString logradouro;
    QString bairro;
    QString cep;
    QString codRecFgtsCentro;
    QString codCidade;
    QString cidade;
    QString uf;
    QString codGps;
    vcl::Currency aliqRecNf;      // percent
    vcl::Currency valorRetencao;  // the retained invoices' total
    vcl::Currency salarioFamilia;

    QString chave() const { return ChaveEmpresaSEFIP(tipoDocEmpresa, numDocEmpresa); }
    QString chaveTomador() const { return ChaveTomadorSEFIP(tipoDocEmpresa, numDocEmpresa, tipoDocTomador, numDocTomador); }
};
// The chosen companies' service takers with movement of the file, by company and taker document.
std::vector<TTomadorSEFIP> SelecionaCentroCustoReg20(vcl::Transaction& tr, const TParametrosSEFIP& p, const TSelecaoSEFIP& s);

// A service taker's compensation of the competence (record 21).
struct TCompensacaoTomadorSEFIP : TIdentificacaoEmpresaSEFIP {
    QString tipoDocTomador;
    QString numDocTomador;
    qint64 idCentroCusto = 0;
    QDate data;
    int sequencia = 0;
    vcl::Currency valor;
    vcl::Currency aliqRecNf;
    TPeriodoCompensadoSEFIP periodo;
    QString observacao;

    QString chaveTomador() const { return ChaveTomadorSEFIP(tipoDoc, numDoc, tipoDocTomador, numDocTomador); }
};
// The chosen service takers' compensations: of the month, or of the year's 13th salary.
std::vector<TCompensacaoTomadorSEFIP> SelecionaCentroCustoReg21(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                                const TSelecaoSEFIP& s);

// A worker under one cost centre, with the contribution bases of the file (record 30).
struct TTrabalhadorSEFIP {
    qint64 idFuncSade = 0;
    bool deficiente = false;    // registered with a disability: no apprentice's upper age
    qint64 idCentroCusto = 0;   // 0: the lines without cost centre
    qint64 idEmpresa = 0;
    QString tomador;            // 'S' a service taker, 'N' the company itself
    QString ccTipoDoc;
    QString cCusto;
    QString ccNumDoc;
    QString tipoDocTomador;
    QString numDocTomador;
    QString codFgtsCentro;
    QString tipoDocEmpresa;
    QString numDocEmpresa;
    QString codFgtsEmpresa;
    QString pis;
    QString inscInss;           // names a worker without PIS
    QDate admissao;
    QString codigo;
    QString tipo;               // 'F' employee, 'S' the others
    QString nome;
    QString matricula;
    QString numeroCarteira;
    QString serieCarteira;
    QDate opcaoFgts;
    QString faixaGrci;
    QDate nascimento;
    QString categoria;          // the SEFIP category ("01")
    QString cbo;                // six digits
    vcl::Currency remSemMensal;
    vcl::Currency remSemFunc;
    vcl::Currency remSemAut;
    vcl::Currency remSemSoc;
    vcl::Currency remSem13;
    vcl::Currency remSem13Func;
    vcl::Currency remSem13Socio;
    vcl::Currency remSem13Fgts;  // the FGTS base of the 13th salary paid in the file's payrolls
    QDate desligamento;         // in the file's period; invalid otherwise
    QString codOcorrencia;
    vcl::Currency descontado;   // what the INSS withheld of the worker in the file's competence

    QString chave() const { return ChaveEmpresaSEFIP(tipoDocEmpresa, numDocEmpresa); }
    QString chaveTomador() const { return ChaveTomadorSEFIP(tipoDocEmpresa, numDocEmpresa, tipoDocTomador, numDocTomador); }
};
// The INSS events whose bases fill each of record 30's columns (DADOS_REGSITRO30_SEFIP's
// EVENTOS_...), each kind's from the kinds' table: an employment's, a partner's on pró-labore and a
// worker's paid by the service; bound, never spliced.
QVariantMap EventosDoRegistro30();

// The chosen workers of the chosen companies with movement of the file, by company, taker and PIS.
std::vector<TTrabalhadorSEFIP> SelecionaCentroCustoReg30(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                         const TSelecaoSEFIP& s);

// The layout takes one FPAS per establishment, that of its record 10: the cost centres of the
// file's workers whose own FPAS is another, each "Empresa 0001 - NOME, FPAS 515: centro de custo
// 0000000002 - PRODUÇÃO, FPAS 736", in the order of the companies and of the centres' codes.
QStringList CentrosComFpasProprioSEFIP(vcl::Transaction& tr, const std::vector<TEmpresaSEFIP>& empresas,
                                       const std::vector<TTrabalhadorSEFIP>& trabalhadores);

// The numeric fields of the worker's record 30 the registry holds with a letter or a sign, by
// their labels ("Matrícula", "Número da CTPS", "Série da CTPS"); only those the category writes.
QStringList CamposNaoNumericosRegistro30(const TTrabalhadorSEFIP& t);
// The form's pre-check entry of one of them: "Matrícula (só dígitos) do funcionário 00012 - MARIA.".
QString NaoNumericoFuncionario(const QString& campo, const QString& codigo, const QString& nome);


// A leave, return or dismissal of a worker touching the competence month.
struct TAfastamentoSEFIP {
    qint64 idFuncSade = 0;
    QDate afastamento;
    QString codigoAfastamento;
    QDate retorno;
    QString codigoRetorno;
    bool afastou = false;       // the leave began in the month
    bool emAfastamento = false; // it began before and still runs
    bool retornou = false;      // its return falls in the month
    bool desligado = false;     // the row is the dismissal
    QString codigoDesligamento;
    QDate desligamento;
};
// The worker's leaves in the order they began, then the dismissal.
std::vector<TAfastamentoSEFIP> SelecionaAfastamentoReg32(vcl::Transaction& tr, const TParametrosSEFIP& p, qint64 idFuncSade);
// The same of every worker of the companies, by worker, read at once: a file of thousands asks
// one statement per company, not one per worker.
QHash<qint64, std::vector<TAfastamentoSEFIP>> SelecionaAfastamentosReg32(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                                        const std::vector<qint64>& empresas);

// A worker whose leaves or dismissal the file declares (record 32).
struct TMovimentacaoSEFIP {
    qint64 idEmpresa = 0;
    QString tipoDocEmpresa;
    QString numDocEmpresa;
    QString tomador;
    QString tipoDocTomador;
    QString numDocTomador;
    QString pis;
    QString inscInss;
    QDate admissao;
    QDate desligamento;
    qint64 idFuncSade = 0;
    QString codigo;
    QString nome;
    QString categoria;
    QDate dataRef;              // the competence
    vcl::Currency fgtsMesAnterior;
    QString destFgts;           // '1', '2' or '3'; empty without a termination
    qint64 idCentroCusto = 0;

    QString chave() const { return ChaveEmpresaSEFIP(tipoDocEmpresa, numDocEmpresa); }
};
std::vector<TMovimentacaoSEFIP> SelecionaFuncionarioReg32(vcl::Transaction& tr, const TParametrosSEFIP& p,
                                                          const TSelecaoSEFIP& s);

// Record 21 writes the compensated period only with a compensation, a bound not given as blanks.
// Records 30 and 32 name the worker's taker only under the taker codes (CodigosTomadorSEFIP),
// blanks under the others. Record 30 takes its contribution base under leave from the first of the
// worker's leaves; record 32 declares one movement: its date (none: blanks) and its code.
QString registroTipo20(const TParametrosSEFIP& p, const TTomadorSEFIP& t);
QString registroTipo21(const TParametrosSEFIP& p, const TCompensacaoTomadorSEFIP& c);
QString registroTipo30(const TParametrosSEFIP& p, const TTrabalhadorSEFIP& t, const std::vector<TAfastamentoSEFIP>& afastamentos);
QString registroTipo32(const TParametrosSEFIP& p, const TMovimentacaoSEFIP& m, const QDate& data, const QString& codigo);
