#pragma once
// The experience contracts the listing of contracts falling due prints, around September 2006.
// Every date, period and salary a test states is in the table below.
//
// "0001" COMERCIAL EXEMPLO (C.N.P.J. 12345678000195, RUA DAS FLORES, 100 SALA 2, SAO PAULO - SP)
// with the cost centres 0010000001 PRODUCAO and 0020000001 ADMINISTRACAO; "0002" FILIAL NORTE
// (C.P.F. 12345678909), without a city; the list "FILIAIS" (number 0007) holds both.

#include <QDate>
#include <QString>

#include <map>

namespace vcl {
class Database;
}

namespace testsupport::experiencia {

enum class Centro { Nenhum, Producao, Administracao };

struct Pessoa {
    const char* empresa;
    const char* codigo;
    const char* nomeRed;
    QDate admissao;
    const char* dias1;  // the periods as stored; nullptr: never typed
    const char* dias2;
    Centro centro;
};

inline const Pessoa Pessoas[] = {
    // ends 15/09/2006, extended to 30/10/2006
    {"0001", "00001", "ANA SOUZA", QDate(2006, 8, 1), "45", "45", Centro::Producao},
    // ends on the 31st of October
    {"0001", "00002", "BRUNO COSTA", QDate(2006, 9, 1), "60", "30", Centro::Administracao},
    // ends on the 1st of November, no extension
    {"0001", "00003", "CARLA DIAS", QDate(2006, 9, 2), "60", "  ", Centro::Nenhum},
    // ends 15/09/2006, extended to 14/11/2006
    {"0001", "00004", "DANIEL MOURA", QDate(2006, 8, 16), "30", "60", Centro::Nenhum},
    // no contract: "0 ", blank, never typed
    {"0001", "00005", "EDUARDO PIRES", QDate(2006, 8, 1), "0 ", "45", Centro::Producao},
    {"0001", "00006", "FABIO LIMA", QDate(2006, 8, 1), "  ", "45", Centro::Producao},
    {"0001", "00008", "HELENA VIEIRA", QDate(2006, 8, 1), nullptr, nullptr, Centro::Nenhum},
    // ends 14/09/2006, extended to 03/11/2006
    {"0001", "00007", "GLORIA NUNES", QDate(2006, 8, 5), "40", "50", Centro::Producao},
    {"0002", "00001", "LUCAS FILIAL", QDate(2006, 8, 1), "45", "45", Centro::Nenhum},
};

struct Ids {
    qint64 empresa = -1;  // "0001", the current company
    qint64 filial = -1;   // "0002"
    std::map<Centro, qint64> centros;
    std::map<QString, qint64> pessoas;  // by short name
};

}  // namespace testsupport::experiencia

namespace testsupport {

// Besides the table: every person earns 1000.00 as "VENDEDOR" from admission; Ana becomes
// "GERENTE" at 1100.00 on 30/09/2006 and Gloria at 1500.00 on 01/10/2006.
experiencia::Ids insereExperienciaExemplo(vcl::Database& db);

}  // namespace testsupport
