#pragma once
// The registry the personnel listings print: birthdays and medical exams of two companies. Every
// date a test states is in the table below.
//
// "0001" COMERCIAL EXEMPLO LTDA (short name COMERCIAL EXEMPLO) with the cost centres 0010000001
// PRODUCAO and 0020000001 ADMINISTRACAO; "0002" AGRO FILIAL LTDA (short name FILIAL NORTE), whose
// full name sorts first; the list "FILIAIS" (number 0007) holds both.

#include <QDate>
#include <QString>

#include <map>

namespace vcl {
class Database;
}

namespace testsupport::pessoal {

enum class Centro { Nenhum, Producao, Administracao };

struct Pessoa {
    const char* empresa;
    const char* codigo;
    char tipoSade;   // '0' employee (TIPO 'F'); '1' partner, '2' self-employed, '4' trainee (TIPO 'S')
    const char* nome;
    QDate nascimento;
    Centro centro;
    QDate desligamento;   // invalid: employed
    bool transferido;     // dismissed by a transfer: 'EXCLUIDO'
    // exams: kind and date, up to three
    struct Exame {
        char tipo;
        QDate data;
    } exames[3];
};

// March 2010: Bruno dismissed on the 10th, Eduardo transferred away on the 15th.
inline const Pessoa Pessoas[] = {
    {"0001", "00001", '0', "ANA SOUZA", QDate(1980, 3, 20), Centro::Producao, {}, false,
     {{'A', QDate(2005, 1, 10)}, {'P', QDate(2009, 3, 15)}}},
    {"0001", "00002", '0', "BRUNO COSTA", QDate(1975, 3, 5), Centro::Administracao, QDate(2010, 3, 10), false,
     {{'A', QDate(2009, 1, 5)}}},
    {"0001", "00003", '0', "CARLA DIAS", QDate(1990, 3, 12), Centro::Nenhum, {}, false,
     {{'A', QDate(2008, 1, 2)}, {'P', QDate(2009, 5, 20)}}},
    // the dismissal exam does not renew the periodic one
    {"0001", "00003", '4', "DANIEL ESTAGIARIO", QDate(1992, 7, 1), Centro::Producao, {}, false,
     {{'A', QDate(2008, 11, 3)}, {'D', QDate(2009, 12, 1)}}},
    {"0001", "00004", '0', "EDUARDO TRANSFERIDO", QDate(1985, 3, 28), Centro::Administracao, QDate(2010, 3, 15), true, {}},
    // a return exam counts; the one of April is not known in March
    {"0001", "00001", '1', "FABIO SOCIO", QDate(1970, 3, 1), Centro::Nenhum, {}, false,
     {{'N', QDate(2009, 2, 10)}, {'P', QDate(2010, 4, 5)}}},
    {"0001", "00002", '2', "GLORIA AUTONOMA", QDate(1982, 3, 22), Centro::Nenhum, {}, false, {}},
    {"0002", "00001", '0', "LUCAS FILIAL", QDate(1988, 3, 15), Centro::Nenhum, {}, false, {{'P', QDate(2009, 3, 1)}}},
};

struct Ids {
    qint64 empresa = -1;   // "0001", the current company
    qint64 filial = -1;    // "0002"
    std::map<Centro, qint64> centros;
    std::map<QString, qint64> pessoas;  // by name
};

}  // namespace testsupport::pessoal

namespace testsupport {

pessoal::Ids inserePessoalExemplo(vcl::Database& db);

// The two companies of the personnel listings and the list "FILIAIS" (number 0007) holding both:
// "0001" COMERCIAL EXEMPLO LTDA (C.N.P.J. 12345678000195), made the current company, and "0002"
// AGRO FILIAL LTDA (short name FILIAL NORTE, C.P.F. 12345678909).
void insereEmpresasListagens(vcl::Database& db, qint64& empresa, qint64& filial);

}  // namespace testsupport
