#pragma once
// The tables of working hours print this registry at 06/07/2006. Every date and schedule a test
// states is in the table below.
//
// Company "0001" (support/PessoalExemplo.h) lies in SÃO PAULO, at RUA DAS FLORES, 100, its
// activity COMERCIO VAREJISTA, its default schedule 08:00 12:00-13:00 17:00 resting on Sunday
// ("1"); the schedule "0002", 07:00 11:00-12:00 16:00 resting on Saturday and Sunday ("8"), is
// Ana's own. Its cost centres: 0010000005 DIRETORIA, 0010010001 VENDAS, 0010010002 ESTOQUE.
// Everybody is a "VENDEDOR" from admission; Ana becomes "GERENTE" on 01/08/2006.

#include <QDate>
#include <QString>

#include <map>

namespace vcl {
class Database;
}

namespace testsupport::quadro {

enum class Centro { Nenhum, Diretoria, Vendas, Estoque };

struct Pessoa {
    const char* empresa;
    const char* codigo;
    char tipoSade;
    const char* nome;
    QDate admissao;
    QDate desligamento;  // invalid: employed
    bool transferido;
    Centro centro;
    bool horarioProprio;
    const char* carteira;  // booklet number and series
    const char* serie;
};

inline const Pessoa Pessoas[] = {
    {"0001", "00001", '0', "IVO TEIXEIRA", QDate(2001, 2, 1), {}, false, Centro::Nenhum, false, "", ""},
    // dismissed by a transfer to another company
    {"0001", "00002", '0', "FABIO TRANSFERIDO", QDate(2001, 6, 1), QDate(2006, 6, 15), true, Centro::Estoque, false, "", ""},
    {"0001", "00003", '0', "EDUARDO PIRES", QDate(2002, 1, 10), QDate(2006, 5, 31), false, Centro::Vendas, false, "", ""},
    {"0001", "00004", '0', "CARLA DIAS", QDate(2003, 5, 1), {}, false, Centro::Nenhum, false, "", ""},
    // a booklet number that is no number prints zeros
    {"0001", "00005", '0', "BRUNO COSTA", QDate(2004, 3, 1), {}, false, Centro::Estoque, false, "AB12", "1"},
    {"0001", "00006", '0', "ANA SOUZA", QDate(2005, 1, 10), {}, false, Centro::Vendas, true, "1234567", "00012"},
    {"0001", "00007", '0', "DANIEL MOURA", QDate(2006, 1, 2), {}, false, Centro::Diretoria, false, "", ""},
    // admitted after the date
    {"0001", "00008", '0', "GLORIA NUNES", QDate(2006, 8, 1), {}, false, Centro::Vendas, false, "", ""},
    {"0001", "00001", '1', "HUGO SOCIO", QDate(2000, 1, 3), {}, false, Centro::Nenhum, false, "", ""},
    {"0002", "00001", '0', "LUCAS FILIAL", QDate(2005, 1, 1), {}, false, Centro::Nenhum, false, "", ""},
};

struct Ids {
    qint64 empresa = -1;
    qint64 filial = -1;
    std::map<Centro, qint64> centros;
    std::map<QString, qint64> pessoas;  // by name
};

}  // namespace testsupport::quadro

namespace testsupport {

quadro::Ids insereQuadroHorarioExemplo(vcl::Database& db);

}  // namespace testsupport
