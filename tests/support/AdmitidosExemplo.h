#pragma once
// The month the admission and dismissal listings print: July 2007 of two companies. Every date and
// code a test states is in the table below.
//
// "0001" COMERCIAL EXEMPLO LTDA (C.N.P.J. 12345678000195, CNAE 4711302, CEP 01310100, SP) with the
// cost centres 0010000001 PRODUCAO and 0020000001 ADMINISTRACAO; "0002" AGRO FILIAL LTDA; the
// list "FILIAIS" (number 0007) holds both.
//
// Company "0001" in July 2007: on the first day ANA, CARLA and IVO are employed (TPD 3); BRUNO
// (on the 1st), DANIEL and HELENA are admitted (ADM 3); CARLA (on the 31st) and DANIEL are
// dismissed (DMT 2); ANA, BRUNO, HELENA and IVO remain (TUD 4). FABIO, a partner, never counts.

#include <QDate>
#include <QString>

#include <map>

namespace vcl {
class Database;
}

namespace testsupport::admitidos {

enum class Centro { Nenhum, Producao, Administracao };

struct Pessoa {
    const char* empresa;
    const char* codigo;
    char tipoSade;  // '0' employee; '1' partner
    const char* nome;
    const char* nomeRed;
    QDate admissao;
    QDate desligamento;  // invalid: employed
    Centro centro;
    const char* movEntrada;  // CAGED movement codes (category 300); "" none
    const char* movSaida;
    const char* categoria;   // SEFIP worker category (200): "07" apprentice
};

inline const Pessoa Pessoas[] = {
    {"0001", "00001", '0', "ANA MARIA SOUZA", "ANA SOUZA", QDate(2005, 1, 10), {}, Centro::Producao, "20", "", "01"},
    {"0001", "00002", '0', "BRUNO COSTA LIMA", "BRUNO COSTA", QDate(2007, 7, 1), {}, Centro::Producao, "10", "", "01"},
    // an old dismissal movement, " 3": the dismissal day prints "00"
    {"0001", "00003", '0', "CARLA DIAS ROCHA", "CARLA DIAS", QDate(2006, 3, 1), QDate(2007, 7, 31), Centro::Nenhum, "20", " 3",
     "01"},
    // an apprentice admitted on the 10th and dismissed on the 25th; his salary line of the 20th
    // takes the job title's table
    {"0001", "00004", '0', "DANIEL MOURA", "DANIEL MOURA", QDate(2007, 7, 10), QDate(2007, 7, 25), Centro::Administracao,
     "10", "40", "07"},
    {"0001", "00005", '0', "EDUARDO PIRES", "EDUARDO PIRES", QDate(2004, 2, 2), QDate(2007, 6, 30), Centro::Producao, "20",
     "31", "01"},
    {"0001", "00001", '1', "FABIO SOCIO", "FABIO SOCIO", QDate(2007, 7, 5), {}, Centro::Nenhum, "", "", "11"},
    {"0001", "00006", '0', "GLORIA NUNES", "GLORIA NUNES", QDate(2007, 8, 1), {}, Centro::Producao, "20", "", "01"},
    {"0001", "00007", '0', "HELENA VIEIRA", "HELENA VIEIRA", QDate(2007, 7, 20), {}, Centro::Producao, "20", "", "01"},
    {"0001", "00008", '0', "IVO TEIXEIRA", "IVO TEIXEIRA", QDate(2000, 5, 2), {}, Centro::Producao, "20", "", "01"},
    {"0002", "00001", '0', "LUCAS FILIAL", "LUCAS FILIAL", QDate(2007, 7, 15), {}, Centro::Nenhum, "10", "", "01"},
};

struct Ids {
    qint64 empresa = -1;  // "0001", the current company
    qint64 filial = -1;   // "0002"
    std::map<Centro, qint64> centros;
    std::map<QString, qint64> pessoas;  // by short name
};

}  // namespace testsupport::admitidos

namespace testsupport {

// Besides the table: every employee earns 1000.00 from admission as "VENDEDOR" (CBO 521110), Ana is
// a woman, white ("2"), without disability ("0"), with complete secondary school ("07"), PIS
// 12345678901, booklet 1234567 series 00012 SP, 44 weekly hours; Daniel's second line, of
// 20/07/2007, holds no value for "GERENTE" (CBO 141205), whose table says 950.00 from 01/01/2007.
admitidos::Ids insereAdmitidosExemplo(vcl::Database& db);

}  // namespace testsupport
