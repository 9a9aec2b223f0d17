#include "support/TabelaDBFTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <shapefil.h>

namespace testsupport {

void EscreveTabelaDBF(const QString& arquivo, const std::vector<TColunaDBF>& colunas,
                      const std::vector<QStringList>& linhas, int marca, const std::vector<int>& apagados)
{
    const QByteArray pagina = "LDID/" + QByteArray::number(marca);
    DBFHandle dbf = DBFCreateEx(QFile::encodeName(arquivo).constData(), marca ? pagina.constData() : nullptr);
    ASSERT_NE(dbf, nullptr) << arquivo.toStdString();
    for (const TColunaDBF& c : colunas)
        ASSERT_GE(DBFAddField(dbf, c.nome, FTString, c.largura, 0), 0);
    for (int r = 0; r < int(linhas.size()); ++r)
        for (int c = 0; c < int(linhas[r].size()); ++c)
            DBFWriteStringAttribute(dbf, r, c, linhas[r][c].toLatin1().constData());
    for (int r : apagados)
        DBFMarkRecordDeleted(dbf, r, 1);
    DBFClose(dbf);
}

void EscreveHistoricos(const QString& pasta, const std::vector<std::pair<QString, QString>>& historicos)
{
    QDir().mkpath(pasta);
    std::vector<QStringList> linhas;
    for (const auto& [codigo, nome] : historicos)
        linhas.push_back({codigo, nome, QStringLiteral("N"), QString()});
    EscreveTabelaDBF(QDir(pasta).filePath(QStringLiteral("Cghp.dbf")),
                     {{"CODIGO", 5}, {"NOME", 50}, {"TPCOMPL", 1}, {"HISTDLPA", 3}}, linhas);
}

}  // namespace testsupport
