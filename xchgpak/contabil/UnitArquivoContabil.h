#pragma once
// The accounting export of one company's month, without a widget: the company's accounting
// settings and layout, the entries of EXPORTACAO_CONTABILIDADE and the line of each entry in the
// layout's fixed or delimited columns, as the accounting system imports them.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "core/Currency.h"

namespace vcl {
class Transaction;
}

// The eleven fields a layout column can carry (FP_INTCTB_LISTACAMPOS).
enum TCampoContabil {
    ccContaCredito = 1,
    ccContaDebito = 2,
    ccValor = 3,
    ccData = 4,
    ccDia = 5,
    ccMes = 6,
    ccAno = 7,
    ccComplementoHistorico = 8,
    ccCodigoHistoricoPadrao = 9,
    ccEvento = 10,
    ccPreenchimento = 11,
};

// A column of a layout (FP_INTCTB_LAYOUT_CONFIG), in the order the line takes them.
struct TColunaContabil {
    int Coluna = 0;          // the field carried, TCampoContabil
    int Tamanho = 0;         // fixed layouts: the width
    QString Delimitador;     // delimited layouts: before and after the field; empty: none
    QString Alinhamento;     // 'E' the fill on the left, 'D' on the right
    QString MascaraData;     // "Data": "DDMMAAAA", "DD/MM/AAAA", ...
    QString PontoDecimal;    // "Valor": 'S' with a decimal point, 'N' in cents
    QString Preenchimento;   // "0", else blanks fill
};

// A chosen company with payroll settings naming a layout, and what its export is handed.
struct TEmpresaContabil {
    QString Empresa;         // code, " - ", short name
    qint64 IdEmpresa = -1;
    qint64 IdLayout = -1;
    QString CtbTavoris;      // the layout is the accounting system's own format ('S'/'N')
    QString TipoLayout;      // 'F' fixed width, 'D' delimited
    QString Separador;       // delimited layouts: after every column; empty: none
    QString TipoConta;       // 'N' normal, 'R' reduced, 'O' other accounts
    QString TipoConf;        // 'G' general, 'E' specific mapping
    QString Tipo;            // 'A' analytic, 'S' synthetic
    QString PorCCusto;       // 'S' an entry per cost centre
    QString CodEmpCtb;       // the company's code in the accounting system
    QString AnoEmpCtb;       // its accounting year

    bool fixo() const { return TipoLayout == QLatin1String("F"); }
};

// One accounting entry: one line of the file.
struct TLancamentoContabil {
    QString NomeRed;         // the person's short name (analytic entries)
    QString Codigo;          // the event's code
    vcl::Currency Valor;
    QString Debito;
    QString Credito;
    QString CodHistorico;
    QString Complemento;
};

// The chosen companies (ids) whose payroll settings name a layout, in code order.
std::vector<TEmpresaContabil> LeEmpresasContabil(vcl::Transaction& tr, const std::vector<int64_t>& ids);
// The columns of the company's layout: by position (fixed) or by sequence (delimited).
std::vector<TColunaContabil> LeLayoutContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa);
// The company's entries of the month of referencia, in the procedure's order.
std::vector<TLancamentoContabil> LeLancamentosContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa,
                                                        QDate referencia);

// The text of one field of an entry (the month's first day is the entry's date). A fixed column
// gives its width; a delimited one the text unpadded. A "Valor" wider than its fixed column, or
// below zero, throws TErroRegistro: a cut amount would post another amount.
QString FormataDadosContabil(const TColunaContabil& coluna, bool fixo, const TLancamentoContabil& lancamento,
                             QDate referencia, const QString& tipoIntegracao);
// A delimited column's text as the line carries it: within a delimiter the delimiter doubled
// ("ZÉ" within " gives ""ZÉ""), as CSV readers take it; without one the separator dropped from the
// history's complement, a free text, and refused in any other column (TErroRegistro naming the
// value, the event and the separator), since an account, an amount or a date would change.
QString CampoDelimitado(const TColunaContabil& coluna, const QString& texto, const QString& separador,
                        const TLancamentoContabil& lancamento);
// The line of an entry: each column's text in a fixed layout exactly its width (a longer text cut
// on the right), in a delimited one within its delimiters (CampoDelimitado) and followed by the
// separator.
QString LinhaContabil(const TEmpresaContabil& empresa, const std::vector<TColunaContabil>& colunas,
                      const TLancamentoContabil& lancamento, QDate referencia);
// The lines of the company's month; none when the month has no entry or the layout no column.
QStringList MontaArquivoContabil(vcl::Transaction& tr, const TEmpresaContabil& empresa, QDate referencia);

// "CTB-FPG-<code>-<year>.txt" from the stored code and year; empty when either is not digits
// alone, since the name must stay a plain file name in the chosen folder.
QString NomeArquivoContabil(const TEmpresaContabil& empresa);
