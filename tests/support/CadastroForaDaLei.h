#pragma once
// Registry rows every statutory file refuses before writing, planted under one person of a sample
// file and taken away again: pay after her dismissal, a leave outside her contract or over
// another, a return after the dismissal, her bond registered twice (under her row or another row
// without CPF), her PIS held by a person of another birth, her company's CNPJ held by another
// company, a CEI with a wrong digit, her CEP of another state than her city's, her company's CNAE
// off the official list; and the lawful rows beside them (a second bond admitted later,
// a transfer to a company of its own CNPJ, her CPF stored with its mask, her company's CNPJ stored
// with a hyphen, leaves one after the other, a readmission typed without accents (her PIS on a
// row of her own), a CEI with its right digit, a CEP of her city's state, a CNAE of the list),
// which the files write. Each
// writer's test runs the same table over its own sample.

#include <QDate>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace vcl {
class Database;
}

namespace testsupport {

struct CasoCadastro {
    std::string nome;
    std::function<void()> planta;
    std::function<void()> desfaz;
    QString falha;  // the refusal's line naming whom and what; empty: a lawful row, written
    // the falha is the reason of one field's refusal, worded with each file's record and field
    bool doCampo = false;
    // a lawful row written byte for byte as the file of the registry without it
    bool comoLimpo = false;
};

// The cases for the insured person funcionario of a file declaring the period inicio..fim, whose
// movement of a month in it (the last one paid) the pay after the dismissal looks for.
std::vector<CasoCadastro> CasosCadastroForaDaLei(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim);
// inicio: the first day of the period, the lawful leaves before it.
std::vector<CasoCadastro> CasosCadastroLicito(vcl::Database& db, qint64 funcionario, const QDate& inicio = {});
// Her readmission on a row of persons of its own holding her CPF with its mask, paid her last
// payment of inicio..fim: one person beside herself, whom a file keying persons by CPF declares
// as her, byte for byte as the registry without it.
std::vector<CasoCadastro> CasosCpfEmDuasLinhas(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim);
// A CEI with its right check digit, and the same with a wrong one.
inline const QString CeiCerto = QStringLiteral("987654321015");
inline const QString CeiErrado = QStringLiteral("987654321016");
// Her company inscribed by a CEI, with a wrong check digit (refused by the field that carries it)
// and with the right one (written), for the files that declare a CEI.
std::vector<CasoCadastro> CasosInscricaoCei(vcl::Database& db, qint64 funcionario);
// The whole table a file declaring her company and her over inicio..fim runs: the rows it refuses,
// their lawful twins, her company inscribed by a CEI.
std::vector<CasoCadastro> CasosDoCadastro(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim);

// The whole refusal a writer gives of one fault.
QString RecusaDoCadastro(const QString& falha);

}  // namespace testsupport
