#pragma once
// The accounting system's dBASE tables ("Cghp.dbf", "Cgpc.dbf"), only ever read. The file is read
// whole and handed to shapelib through its file hooks, so that shapelib never opens, writes or
// removes a file of its own; columns are found by name, ignoring case. Text is decoded by the
// code page the file's header marks, Latin-1 when it marks none.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class TTabelaDBF {
public:
    TTabelaDBF();
    ~TTabelaDBF();
    TTabelaDBF(TTabelaDBF&&) noexcept;
    TTabelaDBF& operator=(TTabelaDBF&&) noexcept;

    // The most a table read whole may have: the accounting system keys its histories and accounts
    // by codes of five digits (at most 100 000 rows) in records of well under 256 bytes; twice that,
    // for the deleted records a table keeps until it is packed, is 64 MB.
    static constexpr qint64 LimiteDBF = qint64(64) << 20;

    // Reads the file; false when it is missing, unreadable or not a dBASE table.
    bool Abre(const QString& arquivo);
    // Why the last Abre took no file at that name (a pipe, a device, a table too big), in words
    // naming the file; empty when it was missing or read.
    const QString& Recusa() const { return m_recusa; }
    // The same over the bytes of a table.
    bool AbreConteudo(const QByteArray& conteudo);
    bool Aberta() const { return m_dbf != nullptr; }
    void Fecha();

    // The records the file holds (a header that counts more than its bytes hold counts only those).
    int Registros() const;
    // The column of this name, ignoring case; -1 when the table has none.
    int Coluna(const char* nome) const;
    // A deleted record is still in the file but no longer in the table.
    bool Apagado(int registro) const;
    // The text of a column, decoded and without the blanks that fill it; empty for a column,
    // record or value that is not there.
    QString Texto(int registro, int coluna) const;

private:
    struct Fechador {
        void operator()(void* dbf) const;
    };
    std::unique_ptr<void, Fechador> m_dbf;
    // The characters of bytes 128 to 255 in the file's code page; null: Latin-1.
    const char16_t* m_pagina = nullptr;
    int m_registros = 0;
    QString m_recusa;
};

// A file below the accounting system's folder: the folder as the user typed it (Windows or Unix
// separators, doubled or not, a final one or none) joined with the parts, one separator each.
QString CaminhoContabil(const QString& pasta, const QStringList& partes);
