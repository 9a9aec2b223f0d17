#pragma once
// The registry the per-person documents print: the PIS registration form, the image-use term and
// the transport-voucher waiver. Every value a test states is in the table below.
//
// "0001" COMERCIAL EXEMPLO LTDA (C.N.P.J. 12345678000195), R DAS FLORES, 123, SALA 4, CENTRO,
// 01310-100, SÃO PAULO - SP, phone (11)3214-5678, fax (11)3214-5679, with the cost centres
// 0010000001 PRODUCAO and 0020000001 ADMINISTRACAO; "0002" AGRO FILIAL LTDA (C.P.F.
// 12345678909), no street type; the list "FILIAIS" (number 0007) holds both.

#include <QDate>
#include <QString>

#include <map>

namespace vcl {
class Database;
}

namespace testsupport::documentos {

enum class Centro { Nenhum, Producao, Administracao };

struct Pessoa {
    const char* empresa;
    const char* codigo;
    char tipoSade;  // '0' employee (TIPO 'F'); '1' partner (TIPO 'S')
    const char* nome;
    QDate admissao;
    QDate desligamento;  // invalid: employed
    Centro centro;
    const char* cpf;     // "" none
    const char* titulo;  // the voter title as typed
};

inline const Pessoa Pessoas[] = {
    {"0001", "00001", '0', "ANA MARIA SOUZA", QDate(2005, 1, 10), {}, Centro::Producao, "12345678909", "12345678.9012"},
    {"0001", "00001", '1', "BEATRIZ SOCIA", QDate(2004, 5, 3), {}, Centro::Nenhum, "98765432100", ""},
    {"0001", "00002", '0', "BRUNO COSTA", QDate(2006, 7, 6), {}, Centro::Administracao, "", "987654321098"},
    {"0001", "00003", '0', "CARLA DIAS", QDate(2005, 1, 10), QDate(2010, 2, 15), Centro::Producao, "11122233396", ""},
    {"0001", "00011", '0', "EDUARDO LIMA", QDate(2008, 1, 2), {}, Centro::Producao, "", ""},
    {"0002", "00001", '0', "LUCAS FILIAL", QDate(2007, 7, 15), {}, Centro::Nenhum, "", ""},
};

struct Ids {
    qint64 empresa = -1;  // "0001", the current company
    qint64 filial = -1;   // "0002"
    std::map<Centro, qint64> centros;
    std::map<QString, qint64> pessoas;  // by name
};

}  // namespace testsupport::documentos

namespace testsupport {

// Besides the table: Ana, a woman born on 20/03/1980 in CAMPINAS/SP, Brazilian ("10"), mother
// MARIA APARECIDA SOUZA, booklet 1234567 series 00012 SP, RG 12.345.678-9 issued by SSP/SP, living
// at R DAS PALMEIRAS, JARDIM, SÃO PAULO - SP, 04567-000; every employee is "VENDEDOR" from
// admission. The others are men.
documentos::Ids insereDocumentosExemplo(vcl::Database& db);

}  // namespace testsupport
