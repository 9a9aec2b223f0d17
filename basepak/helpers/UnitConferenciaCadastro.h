#pragma once
// The registry's rules that the forms ask when a value is typed and the statutory files refuse
// when it was stored anyway (older data, another program): one function each, so that a form and a
// file never say two different things of one record.

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace vcl {
class Transaction;
}

// The registry numbers the government programs know by their check digits; Outro is written as it
// stands (an INSS registration given in a CNPJ's place).
enum class TDocumento { Pis, Cpf, Cnpj, Cei, Outro };

// The kind's width in digits: PIS and CPF 11, CEI 12, CNPJ 14 (Outro 0: no width of its own).
int LarguraDocumento(TDocumento tipo);
// The number as every form and file takes it: its digits, zero-filled on the left to the kind's
// width, whatever mask it was stored with ("107.974.433-98" gives "10797443398", "74433 98" gives
// "00007443398"); an empty number gives an empty one. Nothing when it cannot be the kind's number:
// a character other than a digit, a blank or the masks' . - /, or more digits than the width.
// Outro is given trimmed.
std::optional<QString> DigitosDocumento(TDocumento tipo, const QString& numero);
// DigitosDocumento, or the number trimmed when it has none: the key two numbers are compared by.
QString ChaveDocumento(TDocumento tipo, const QString& numero);
// Whether the number's digits, at its kind's width, have the check digits their base digits call
// for (the CEI's by its own rule) and are not one digit repeated (00000000000); Outro and an empty
// number always pass, a number DigitosDocumento cannot read never does.
bool DocumentoValido(TDocumento tipo, const QString& numero);

// A person as the registry holds him, for telling whether two rows are one person.
struct TPessoaCadastro {
    qint64 id = -1;  // the row of persons; -1 for one not stored yet
    QString nome;
    QDate nascimento;
    QString cpf;
    QString pis;
};
// Whether two rows are the same person registered again: one row; else the names as the files
// write them (TextoLimpo: no accent, case or repeated blank), no two CPFs, and the birth when both
// rows have it, else no two PIS. A name, a birth or a number not typed yet matches any.
bool MesmaPessoa(const TPessoaCadastro& a, const TPessoaCadastro& b);

// The other persons holding the CPF (compared by its digits, however stored) that are not the
// person (MesmaPessoa of his row, name, birth and PIS): "LUCIA SOARES (nascimento 02/03/1970)".
// idPessoa: the person's own row, left out (-1 for a new one).
QStringList OutrasPessoasDoCpf(vcl::Transaction& tr, const QString& cpf, qint64 idPessoa, const QString& nome,
                               const QDate& nascimento, const QString& pis = {});
// The question a form asks of them: Yes to correct.
QString PerguntaCpfDeOutraPessoa(const QString& cpfFormatado, const QStringList& outras);

// The other companies holding the inscription (tipo as GE_EMPRESAS.TIPO_DOC: 1 CPF, 2 CEI, 3 CNPJ;
// digits only), "0003 - PADARIA BOM PÃO FILIAL", all but the company of id empresa (-1: a new one).
// Two companies under one CNPJ would be declared twice by every file.
QStringList EmpresasComDocumento(vcl::Transaction& tr, const QString& tipo, const QString& numero, qint64 empresa);

// Whether a part of an address (the street, the district) says anything: a letter or a digit. A
// "." or a "-" typed to get past a required field is no address, and the government programs
// that clean it to nothing refuse it.
bool EnderecoInformado(const QString& texto);
