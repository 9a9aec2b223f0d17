#pragma once
// The INSS magnetic file of one company, without a widget: block 0 (the company, its accountant,
// the payroll software's supplier), block K (workers, tax units, rubrics, payroll masters and
// items of the period) and block 9 (the count of every record kind), one record a line, its fields
// joined by "|". Every line's values come from the MAGNETICO_INSS_ procedures; dates are written
// ddmmyyyy, competences mmyyyy and amounts with a decimal comma, whatever the locale.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vcl {
class Transaction;
}

// Record 0100: who supplied the payroll software, as the installation keeps it ("Configurações da
// Instalação", beside the supplier's CNPJ the SEFIP declares).
struct TFornecedorMagneticoINSS {
    QString nome;
    QString cnpj;
    QString telefone;
    QString email;
};
QString ChaveNomeFornecedorMagneticoINSS();
QString ChaveTelefoneFornecedorMagneticoINSS();
QString ChaveEmailFornecedorMagneticoINSS();
TFornecedorMagneticoINSS FornecedorMagneticoINSS();

// The last day of the month of a date.
QDate UltimoDiaMes(const QDate& data);

// What a company's file shows while it is built: a record kind being read with its number of
// rows, then each line of it written.
struct TProgressoMagneticoINSS {
    std::function<void(const QString& texto, int maximo)> inicia = [](const QString&, int) {};
    std::function<void(const QString& texto, int posicao)> avanca = [](const QString&, int) {};
};

// The lines of the company's file for the period from inicio to fim; nullopt when the company has
// no record 0000 (it is not in the registry). A failing statement throws, and no line is kept.
std::optional<QStringList> MontaArquivoMagneticoINSS(vcl::Transaction& tr, qint64 idEmpresa, const QDate& inicio,
                                                     const QDate& fim, const TFornecedorMagneticoINSS& fornecedor,
                                                     const TProgressoMagneticoINSS& progresso = {});
