#pragma once
// What every statutory writer builds its file with, without a widget: fixed-width records that
// refuse a value they cannot hold, amounts in cents, dates in an explicit layout, the text
// cleaning of the government layouts and the writing of the finished lines in ISO 8859-1.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <stdexcept>
#include <vector>

#include "core/Currency.h"
#include "helpers/UnitConferenciaCadastro.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"

namespace vcl {
class Query;
class Transaction;
}

// A value that does not fit its field: the generation stops before anything is written, since a
// record one character wider or narrower shifts every field after it.
class TErroRegistro : public std::runtime_error {
public:
    explicit TErroRegistro(const QString& mensagem);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// The file could not be written; the message names the file and the reason. The previous file,
// when there was one, is as it was.
class TErroGravacaoArquivo : public std::runtime_error {
public:
    explicit TErroGravacaoArquivo(const QString& mensagem);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

enum class TArredondamento {
    Trunca,     // the fraction of a cent is dropped
    Arredonda,  // half a cent and more goes up (away from zero)
};

// The amount in whole cents (1.234,56 -> 123456).
qint64 Centavos(vcl::Currency valor, TArredondamento modo);
// The cents of percentual % of the amount, computed exactly before the one truncation or rounding
// (1000,00 x 11 % -> 11000; 0,05 x 11 % -> 0 truncated, 1 rounded).
qint64 CentavosPercentual(vcl::Currency valor, vcl::Currency percentual, TArredondamento modo);

// The current row of a query by its column names, as the record builders take their rows.
QVariantMap LinhaAtual(const vcl::Query& q);
// Every row the query gives once opened, each as LinhaAtual.
std::vector<QVariantMap> LinhasLidas(vcl::Query& q);

// The codes of the company's insured persons by their ids, read once per company, so that a
// refusal names a person as the clerk finds him: NomeFuncionario gives "Funcionário 00004 - ANA".
QHash<qint64, QString> CodigosFuncionarios(vcl::Transaction& tr, qint64 empresa);
QString NomeFuncionario(const QString& codigo, const QString& nome);

// Which bonds of the companies a check of shared numbers takes: by the bond's id, admission and
// dismissal.
using TContaVinculo = std::function<bool(qint64 funcionario, const QDate& admissao, const QDate& desligamento)>;
// The insured persons of the file that share one PIS with another person anywhere in the
// database, one line per pair: "PIS 12034567899: Funcionário 00001 - ANA (CPF 11144477735,
// nascimento 10/05/1980) e Funcionário 00003 - CARLA (sem CPF, nascimento 02/02/1985)", each
// followed by " da empresa 0002" when the two are of different companies. The contributions of one
// would go to the other's account; the same person readmitted (MesmaPessoa: one row of persons, or
// one name and birth and no two CPFs) is the lawful case and is not listed.
QStringList PisCompartilhados(vcl::Transaction& tr, const std::vector<qint64>& empresas, const TContaVinculo& conta);
// The insured persons of the file whose CPF another person holds anywhere in the database, one
// line per pair: "CPF 11144477735: Funcionário 00001 - ANA (nascimento 10/05/1980) e Funcionário
// 00004 - JOSE (nascimento 02/02/1985)", " da empresa 0002" as for the PIS. One's income and
// contributions would be declared as the other's; the same person registered again (one row of
// persons, or the same name and birth) is the lawful case and is not listed.
QStringList CpfCompartilhados(vcl::Transaction& tr, const std::vector<qint64>& empresas, const TContaVinculo& conta);
// The same among the persons of the companies with a contract in the period (a year, months).
QStringList CpfCompartilhadosNoPeriodo(vcl::Transaction& tr, const std::vector<qint64>& empresas, const QDate& inicio,
                                      const QDate& fim);

// An e-mail address as the layouts take it: accents dropped and no blank, its case and its "@",
// "_" kept, since those are part of the address.
QString EmailLimpo(const QString& texto);

// From competence 03/2024 the FGTS is declared through the eSocial and collected by the FGTS
// Digital (Lei 8.036/90 art. 17-A); the SEFIP and the GRRF serve the competences before it. The
// 13th salary's competence (month 13) counts as December.
bool CompetenciaDoFgtsDigital(int ano, int mes);
// The question before writing such a competence's file ("SEFIP", "11/2026"), and the closing
// message once it is written, which claims no declaration.
QString PerguntaConferenciaFgtsDigital(const QString& arquivo, const QString& competencia);
QString ConferenciaFgtsDigitalGravada(const QString& arquivo, const QString& competencia);

// The DIRF serves the calendar years up to 2024: the EFD-Reinf and the eSocial took its place for
// the facts from 01/01/2025 (IN RFB 2.043/2021 art. 3 § 1). The refusal of a later year.
bool AnoSemDIRF(int anoCalendario);
QString DirfEncerrada(int anoCalendario);
// The years a DIRF writer's layout serves: its header carries the layout's own reference year and
// structure, which the later layouts changed together with their records. A later calendar year is
// refused in words naming the last year the writer serves and the DIRF that declares it.
bool AnoForaDoLeiauteDIRF(int anoCalendario, int ultimoAno);
QString LeiauteDIRFNaoGravado(const QString& leiaute, int anoCalendario, int ultimoAno);
// The eSocial took the CAGED's place from competence 01/2020 (Portaria SEPRT 1.127/2019). The
// refusal of a later competence ("06/2026").
bool CompetenciaSemCAGED(const QDate& competencia);
QString CagedEncerrado(const QString& competencia);

// The text with every control character (a line break, a tab) made a blank: inside a line of a
// file it would split the line or shift its columns.
QString SemCaracteresDeControle(QString texto);
// A line of a pipe-delimited layout: the fields joined by "|", nothing around them. A "|" inside
// a value is dropped, since it would split its field and shift every field after it, and a
// control character (a line break, a tab) is made a blank, since it would split the line; a
// layout that ends its lines with a bar passes an empty last field.
QString LinhaDelimitada(const QStringList& campos);

// Why the government programs refuse the number, as a refusal says it ("\"00000000000\" é um
// número de um só dígito repetido...", "\"11222333000009\" é um CNPJ de ordem 0000...",
// "\"12345678900\" tem dígitos verificadores errados..."); empty when DocumentoValido.
// A number the kind cannot read ("107.974.433-9X", 12 digits for a CPF) is "not a CPF".
QString DocumentoRecusado(TDocumento tipo, const QString& numero);
// A character that prints as nothing or as a blank it is not (a zero-width space, a no-break
// space), and the text with each such shown by its code ("12345678909<U+200B>"): a refusal that
// quotes a stored value shows what is wrong in it.
bool CaractereInvisivel(char32_t c);
QString CodigoCaractere(char32_t c);
QString TextoVisivel(const QString& texto);
// How a refusal names the kind: "PIS", "CPF", "CNPJ", "CEI".
QString RotuloDocumento(TDocumento tipo);
// Whether the text is digits alone (an empty text is).
bool SoDigitos(const QString& texto);
// Whether the CEP, its blanks at either end ignored, is the 8 digits the layouts take.
bool CepValido(const QString& cep);

// Whether the code is an occupation of the official CBO 2002 list: 6 digits, listed. A code of
// other digits would be read by the government programs as another occupation or refused.
bool CboOficial(const QString& codigo);
// Whether the code is a subclass of the official CNAE 2.3 list: 7 digits, listed.
bool CnaeOficial(const QString& codigo);
// Whether an 8-digit CEP lies in one of the Correios' ranges of the state (UF "SP"); a CEP of
// other than 8 digits or a state the ranges do not know is the other checks' to refuse, and
// passes here.
bool CepDaUf(const QString& cep, const QString& uf);
// The job title the insured person holds on the date, "0003 - SOLDADOR", as a refusal of its CBO
// names it (empty when none is registered).
QString CargoFuncionario(vcl::Transaction& tr, qint64 idFuncionario, const QDate& data);
// Why a contract cannot be declared by its dates: an admission after the dismissal gives
// "admissão em 20/06/2010 depois do desligamento em 18/06/2010"; empty when they are in order or
// either is missing.
QString AdmissaoAposDesligamento(const QDate& admissao, const QDate& desligamento);
// The pre-check entry of such a person on the forms that list what to correct:
// "Admissão em 20/06/2010 depois do desligamento em 18/06/2010 do funcionário 00012 - MARIA.".
QString AdmissaoAposDesligamentoFuncionario(const QString& codigo, const QString& nome, const QDate& admissao,
                                            const QDate& desligamento);
// The month as a refusal names it: "janeiro" .. "dezembro", 13 "13º salário".
QString MesPorExtenso(int mes);

// The kind of an inscription by the registry's own code of companies and responsible persons:
// 1 CPF, 2 CEI, 3 CNPJ.
TDocumento DocumentoCadastro(const QString& tipoDoc);

// What tells an apprentice's contract in a file: the field the file reads, its value for the
// person and the apprentice's value there ("Categoria", "01", "07"; RAIS: "Vínculo", "10", "55"),
// whether the person is registered with a disability, which lifts the apprentice's upper age and
// the two years' bound, and the last day the file declares the contract in (the period's end, or
// the dismissal before it; none: the admission alone is checked).
struct TContratoAprendiz {
    QString campo;
    QString valor;
    QString aprendiz;
    bool deficiente = false;
    QDate ate;

    bool Aprendiz() const { return valor.trimmed() == aprendiz; }
};
// The SEFIP's category, which the other files but RAIS also read the apprentice by (07).
TContratoAprendiz CategoriaAprendiz(const QString& categoria, bool deficiente, const QDate& ate = {});
// The last day a file of the period ending on fim declares a contract dismissed on desligamento.
QDate DeclaradoAte(const QDate& fim, const QDate& desligamento);
// Whether the registry's code of a disability (GE_HELP, 1 to 6) names one; empty or 0 is none.
bool CodigoDeficiencia(const QString& codigo);
// The insured persons registered with a disability, by id, read once per file.
QSet<qint64> FuncionariosComDeficiencia(vcl::Transaction& tr);

// One record, built field by field from left to right as the layouts list them. A field that
// cannot hold its value throws TErroRegistro naming the record, the field and the row it came
// from, so the clerk can put the registry right.
class TRegistro {
public:
    // nome: "Registro 30"; linha: the row the values come from ("Funcionário 00012 - MARIA");
    // largura: the record's width, checked by texto() (0: a delimited record, unchecked).
    TRegistro(QString nome, QString linha, int largura = 0);

    // Text aligned left, filled with blanks; a longer one keeps its first characters (the layouts
    // take a combo's code this way: "2 -  FORA PRAZO" in 1 gives "2").
    TRegistro& PadR(const char* campo, const QString& texto, int largura, QChar preenche = u' ');
    // Text aligned right; a longer one stops the generation.
    TRegistro& PadL(const char* campo, const QString& texto, int largura, QChar preenche = u' ');
    // A code the layout takes as it stands: a text of another width stops the generation.
    TRegistro& Exato(const char* campo, const QString& texto, int largura);
    // A numeric field of the layout typed in the registry (a registration, a work book's number
    // or series): digits only, right-aligned and filled with preenche; a letter or a sign stops
    // the generation, since the program would read another number.
    TRegistro& Numero(const char* campo, const QString& texto, int largura, QChar preenche = u'0');
    // A telephone's digits: right-aligned and zero-filled when preenche is '0', else left-aligned
    // and filled with blanks; a number longer than the layout's field (a mobile's 9 digits in 8)
    // stops the generation saying so, since a cut number calls someone else.
    TRegistro& Telefone(const char* campo, const QString& digitos, int largura, QChar preenche);
    // A CEP: its 8 digits as they stand; anything else stops the generation.
    TRegistro& Cep(const char* campo, const QString& cep);
    // Writes nothing: a value the layout requires, empty, stops the generation naming the field.
    TRegistro& Exigido(const char* campo, const QString& texto);
    // Writes nothing: a part of an address the layout requires (the street, the district) that says
    // nothing (EnderecoInformado: empty, or a "." or "-" typed past the form) stops the generation
    // naming the field; onde says where it is kept when not in the registry's own field ("na cópia
    // do endereço do CAGED").
    TRegistro& EnderecoExigido(const char* campo, const QString& texto, const QString& onde = {});
    // A code the layout requires: Exigido, then PadL.
    TRegistro& Obrigatorio(const char* campo, const QString& texto, int largura, QChar preenche = u' ');
    // Writes nothing: no CBO (a job title without one, or no job title) stops the generation
    // naming the job title cargo() gives, read only then; every layout requires the occupation.
    TRegistro& CboInformado(const char* campo, const QString& codigo, const std::function<QString()>& cargo);
    // The occupation's CBO as the layout takes it (6 digits): CboInformado, and a code not of the
    // official list stops the generation naming the job title.
    TRegistro& Cbo(const char* campo, const QString& codigo, const std::function<QString()>& cargo);
    // Writes nothing: a contract salary of zero (or less) stops the generation, since no contract
    // is without one (CF art. 7, IV).
    TRegistro& Salario(const char* campo, vcl::Currency valor);
    // Writes nothing: an admission after the dismissal stops the generation naming both dates.
    TRegistro& Contrato(const QDate& admissao, const QDate& desligamento);
    // Writes nothing: a rule of the layout that the value breaks (certo false) stops the
    // generation naming the field, with motivo.
    TRegistro& Confere(const char* campo, bool certo, const QString& motivo);
    // Writes nothing: a date the layout requires (a birth date), missing, stops the generation
    // naming the field.
    TRegistro& DataExigida(const char* campo, const QDate& data);
    // Writes nothing: no birth date (DataExigida), or a contract the law forbids, stops the
    // generation naming the dates: a birth after the admission, an admission under 16 years of age
    // other than an apprentice's, an apprentice's under 14 (CF art. 7, XXXIII; before EC 20/1998,
    // of 16/12/1998, 14 and 12), an apprentice's from 24 unless disabled (CLT art. 428 and its
    // § 5; 18 before Lei 11.180/2005); an apprenticeship declared (contrato.ate) past the day the
    // apprentice turned 24 (CLT art. 433) or past two years from the admission (art. 428 § 3), the
    // disabled excepted. The refusal names the field the file reads the contract by.
    TRegistro& Idade(const QDate& nascimento, const QDate& admissao, const TContratoAprendiz& contrato);
    // Writes nothing: an admission after the last day of the period declared (a competence, a
    // base year: periodo names it, "competência 06/2010") stops the generation naming both.
    TRegistro& AdmitidoAte(const QDate& admissao, const QDate& fim, const QString& periodo);
    // A whole number zero-filled; negative or longer stops the generation.
    TRegistro& Strzero(const char* campo, qint64 valor, int largura);
    // An amount as its cents, zero-filled.
    TRegistro& Valor(const char* campo, vcl::Currency valor, int largura, TArredondamento modo);
    // An amount as its cents without fill (the delimited layouts); negative stops the generation,
    // as in the fixed-width layouts.
    TRegistro& Montante(const char* campo, vcl::Currency valor, TArredondamento modo);
    // A rate as the whole number it makes times fator (2,5 % times 10 gives 25), zero-filled; a
    // rate with a decimal more than that stops the generation, since cutting it declares another.
    TRegistro& Inteiro(const char* campo, vcl::Currency valor, int fator, int largura);
    // TextoLimpo, then PadR.
    TRegistro& Limpo(const char* campo, const QString& texto, int largura);
    // A PIS, CPF, CEI or CNPJ by its digits at its kind's width (DigitosDocumento: a stored mask
    // dropped), right-aligned and filled with preenche, once its check digits are right: the
    // government programs refuse the whole file for one wrong digit.
    TRegistro& Documento(const char* campo, TDocumento tipo, const QString& numero, int largura, QChar preenche = u'0');
    // Documento of a number the layout requires: none stops the generation naming the field.
    TRegistro& DocumentoExigido(const char* campo, TDocumento tipo, const QString& numero, int largura,
                                QChar preenche = u'0');
    // The declarant's inscription, as DocumentoExigido; a branch's CNPJ (order other than 0001) stops the
    // generation, since the head office declares for its branches.
    TRegistro& Declarante(const char* campo, TDocumento tipo, const QString& numero, int largura);
    // A date in the layout given ("ddMMyyyy"); no date: the field's width of vazio.
    TRegistro& Data(const char* campo, const QDate& data, const QString& formato, QChar vazio = u' ');
    TRegistro& Space(int quantidade);
    TRegistro& Replicate(QChar caractere, int quantidade);
    // A constant of the layout ("*", "L2009", a field separator).
    TRegistro& Fixo(const QString& texto);

    // The record; throws TErroRegistro when its width is not the layout's.
    QString texto() const;

private:
    [[noreturn]] void recusa(const char* campo, const QString& motivo) const;

    QString m_nome;
    QString m_linha;
    int m_largura;
    QString m_texto;
};

// The job titles without CBO a file reaches, each with the persons it affects: the refusal names
// them all at once, so the clerk mends every job title in one go.
class TCargosSemCbo {
public:
    explicit TCargosSemCbo(QString registro) : m_registro(std::move(registro)) {}
    // True when codigo is empty: the person is kept under the job title cargo() gives (read only
    // then), and the record is not to be written.
    bool Falta(const QString& codigo, const QString& pessoa, const std::function<QString()>& cargo);
    // Stops the generation naming every job title kept and its persons; nothing when none was.
    void Recusa() const;

private:
    QString m_registro;
    std::vector<std::pair<QString, QStringList>> m_cargos;  // in the order reached
};

// How the lines of a file end.
enum class TFimLinha {
    EntreLinhas,      // CR LF between lines, none after the last
    AposCadaLinha,    // CR LF after every line, the last included
    LinhaVaziaNoFim,  // CR LF after every line and one more: the file ends with an empty line
};

// The bytes of the file: the lines with their endings, in ISO 8859-1. A character that ISO
// 8859-1 cannot hold throws TErroGravacaoArquivo naming its line.
QByteArray BytesArquivo(const QStringList& linhas, TFimLinha fim, const QString& caminho);

// The installation's setting that names the folder the integrations write their files to by
// default (the bank file, the accounting export).
QString ChavePastaIntegracoes();

// Writes the file whole or not at all (GravaArquivoSeguro: never through a link at the name);
// nothing once the program was asked to end (throws TFimDoProgramaPedido). Throws TErroGravacaoArquivo ("Erro ao gravar o arquivo: " with the path and the reason, or the
// refusal of a link).
void GravaArquivo(const QString& caminho, const QStringList& linhas, TFimLinha fim);
