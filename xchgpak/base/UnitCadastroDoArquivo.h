#pragma once
// The registry's faults that no record of a file shows on its own but every government program
// refuses or takes for something else: a payment after the dismissal, a leave outside its
// contract, one bond registered twice, two companies under one CNPJ, two persons under one PIS or
// one CPF, a CEP of another state, an activity off the CNAE list. Every statutory writer asks
// here before it writes, over the companies and the period it declares, so one rule says each.

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vcl {
class Transaction;
}

// What a file declares: its companies, the period (a competence, a base year, months, the month a
// bank file pays) and, where the file names its persons (SEFIP's workers, the bank file's chosen),
// those alone.
struct TAbrangenciaArquivo {
    std::vector<qint64> empresas;
    QDate inicio;
    QDate fim;
    std::optional<QSet<qint64>> funcionarios;
};

// One line per fault, each naming the person or the companies and the dates:
// "Funcionário 00004 - LUCIA: pagamento da competência 06/2010 depois do desligamento em
// 15/04/2010." (a movement with an amount, of a month after the dismissal's);
// "Funcionário 00001 - ANA: afastamento P1 de 10/01/2008 antes da admissão em 01/02/2008." (a
// leave before the admission or after the dismissal, a return before its leave, after the
// dismissal or without its code, a leave begun before the one before it returned; every leave of
// a contract the file declares, whatever its dates); "Funcionário 00001 - ANA e Funcionário
// 00009 - ANA: o mesmo vínculo cadastrado duas vezes ..." (one bond as the files key it, by its
// PIS, its CPF or its row of persons, with one admission and category in one company: one contract
// declared twice, paid twice; another admission is a second bond and lawful);
// "Empresa 0001 - PADARIA e Empresa 0003 - PADARIA FILIAL: o mesmo CNPJ 11222333000181 ..."
// (a company of the file whose inscription another company holds); "PIS 12034567899: Funcionário
// 00001 - ANA (CPF 11144477735, nascimento 10/05/1980) e Funcionário 00003 - CARLA (sem CPF,
// nascimento 02/02/1985): pessoas diferentes com o mesmo PIS; ..." (a PIS or a CPF of a person of
// the file held by another person anywhere, PisCompartilhados and CpfCompartilhados);
// "Empresa 0001 - PADARIA: CEP 80020310 fora das faixas de CEP de SP (cidade SAO PAULO / SP); ..."
// (the company's CEP, or the person's of a bond of the file, outside the Correios' ranges of its
// city's state, CepDaUf); "Empresa 0001 - PADARIA: CNAE 1234567 fora da lista oficial ..." (the
// company's CNAE off the official CNAE 2.3 list, CnaeOficial).
QStringList FalhasCadastroArquivo(vcl::Transaction& tr, const TAbrangenciaArquivo& abrangencia);

// Throws TErroRegistro naming every fault FalhasCadastroArquivo finds, so the clerk mends them in
// one go; nothing when there is none.
void ConfereCadastroArquivo(vcl::Transaction& tr, const TAbrangenciaArquivo& abrangencia);
