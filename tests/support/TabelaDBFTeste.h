#pragma once
// dBASE tables as the accounting system keeps them, written by the tests that read them.

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

struct TColunaDBF {
    const char* nome;
    int largura;
};

// Writes a table of text columns: each row's texts are written as their Latin-1 bytes (a test of
// another code page gives the bytes of that page), the rows of apagados marked deleted, and marca
// the language-driver byte of the header (0: none).
void EscreveTabelaDBF(const QString& arquivo, const std::vector<TColunaDBF>& colunas,
                      const std::vector<QStringList>& linhas, int marca = 0, const std::vector<int>& apagados = {});

// The history table "Cghp.dbf" of the accounting system (CODIGO, NOME, TPCOMPL, HISTDLPA) with
// these codes and names, in the folder given.
void EscreveHistoricos(const QString& pasta, const std::vector<std::pair<QString, QString>>& historicos);

}  // namespace testsupport
