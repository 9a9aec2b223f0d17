#pragma once
// Registry rows every statutory file refuses before writing, planted under one person of a sample
// file and taken away again: pay after her dismissal, a leave outside her contract, her bond
// registered twice, her company's CNPJ held by another company; and the lawful rows beside them
// (a second bond admitted later, a transfer to a company of its own CNPJ), which the files write.
// Each writer's test runs the same table over its own sample.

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
};

// The cases for the insured person funcionario of a file declaring the period inicio..fim, whose
// movement of a month in it (the last one paid) the pay after the dismissal looks for.
std::vector<CasoCadastro> CasosCadastroForaDaLei(vcl::Database& db, qint64 funcionario, const QDate& inicio, const QDate& fim);
std::vector<CasoCadastro> CasosCadastroLicito(vcl::Database& db, qint64 funcionario);

// The whole refusal a writer gives of one fault.
QString RecusaDoCadastro(const QString& falha);

}  // namespace testsupport
