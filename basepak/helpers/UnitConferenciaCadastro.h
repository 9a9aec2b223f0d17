#pragma once
// The registry's rules that the forms ask when a value is typed and the statutory files refuse
// when it was stored anyway (older data, another program): one function each, so that a form and a
// file never say two different things of one record.

#include <QDate>
#include <QString>
#include <QStringList>

namespace vcl {
class Transaction;
}

// The other persons holding the CPF (digits only) whose name or birth differ from the person's:
// "LUCIA SOARES (nascimento 02/03/1970)". The same name and birth is the same person registered
// again, not listed; an unknown name or birth (not typed yet) matches any. idPessoa: the person's
// own row, left out (-1 for a new one).
QStringList OutrasPessoasDoCpf(vcl::Transaction& tr, const QString& cpf, qint64 idPessoa, const QString& nome,
                               const QDate& nascimento);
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
