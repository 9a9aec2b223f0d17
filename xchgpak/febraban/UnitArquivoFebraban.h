#pragma once
// The bank payment file of a month's net pay, in a layout kept as data: the layout's field rows
// read and checked, each record built field by field from its content code, with the counters of
// the batch and of the file. No widget: the form gathers the choice and writes the lines.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <vector>

#include "base/UnitArquivoExportacao.h"
#include "core/Currency.h"

namespace vcl {
class Transaction;
}

// What a field carries, by the content code of FP_FEBRABAN_CAMPOS.SEQUENCIA.
enum class TConteudos : int {
    CONSTANTE = 0,
    EMPRESA_NOME,
    EMPRESA_TPDOC_1_CPF,
    EMPRESA_NUMDOC,
    EMPRESA_LOGRADOURO,
    EMPRESA_ENDERECO_SEM_NUM,
    EMPRESA_ENDERECO_NUM,
    EMPRESA_ENDERECO_COM_NUM,
    EMPRESA_ENDERECO_COMPLEMENTO,
    EMPRESA_BAIRRO,
    EMPRESA_CIDADE,
    EMPRESA_UF,
    EMPRESA_ENDERECO_CEP1,
    EMPRESA_ENDERECO_CEP2,
    EMPRESA_ENDERECO_CEP_COMPLETO,
    EMP_CONTAS_CODINSFIN,
    EMP_CONTAS_NOME_BANCO,
    EMP_CONTAS_AGENCIA_NUM,
    EMP_CONTAS_AGENCIA_DV,
    EMP_CONTAS_AGENCIA_NOME,
    EMP_CONTAS_CONTA_NUM,
    EMP_CONTAS_CONTA_DV1,
    EMP_CONTAS_CONTA_DV2,
    EMP_CONTAS_COD_OPER,
    EMP_CONTAS_COD_CONVENIO,
    PARAM_SEQ_ARQUIVO,
    PARAM_DATA_CREDITO,
    DATA_HOJE,
    HORA_ATUAL,
    FAVORECIDO_CODIGO_EMPREGADO,
    FAVORECIDO_BANCO_CODIGO,
    FAVORECIDO_AGENCIA_NUM,
    FAVORECIDO_AGENCIA_DV,
    FAVORECIDO_CONTA_NUM,
    FAVORECIDO_CONTA_DV1,
    FAVORECIDO_CONTA_DV2,
    FAVORECIDO_NOME,
    FAVORECIDO_VALOR_CREDITO,
    ESPECIFICO_BRADESCO_RAZAO_CONTA,
    CONTADOR_SEQ_REG_NO_LOTE,
    CONTADOR_QUANT_REG_DO_LOTE,
    CONTADOR_SOMA_VALORES_DEB_CRED,
    CONTADOR_SOMA_QUANT_MOEDAS,
    CONTADOR_QUANT_LOTES_DO_ARQUIVO,
    CONTADOR_QUANT_REG_DO_ARQUIVO,
};

// Record kinds of a layout.
enum TTipoRegistroFebraban : int {
    HeaderArquivo = 1,
    HeaderLote = 2,
    Detalhe = 3,
    TrailerLote = 4,
    TrailerArquivo = 5,
};

// One field row of a layout.
struct TCampoFebraban {
    int tipo = 0;
    QString segmento;     // "A" for the detail, empty for the other kinds
    int posicao = 0;                         // first column, from 1
    int tamanho = 0;
    int conteudo = 0;     // content code
    QString descricao;    // the content's description, written quoted for a code not known here
    QString valor;        // the constant of code 0
    QString comentario;
    QString alinhamento;  // 'E' left, 'D' right, else left with blanks
    std::optional<QChar> preenchimento;
    bool semPonto = false;  // '.' and ',' dropped from the value
};

struct TLayoutFebraban {
    qint64 id = -1;
    QString codigo;
    QString nome;
    bool comHolerite = false;
    QString codBanco;  // the bank whose accounts it pays
    std::vector<TCampoFebraban> campos;  // by kind, segment and first column
};

// Throws TErroRegistro naming layout, kind and column when the fields of a kind overlap, one has
// no width, a left or right aligned one has no fill character, or a kind ends at another column
// than the others: a bank reads its file by column, and one shifted field spoils every line.
void ConfereLayoutFebraban(const TLayoutFebraban& layout);
// The layout and its fields, checked; none with that id: nullopt.
std::optional<TLayoutFebraban> LeLayoutFebraban(vcl::Transaction& tr, qint64 idLayout);

// The company's first account at the layout's bank, with the company's address (NOME_RED,
// TIPO_DOC, NUM_DOC, ABREVIATURA, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, UF, CEP,
// BANCO_CODIGO, BANCO_NOME, AGENCIA_CODIGO, AGENCIA_NOME, NUMERO_CONTA, DIGITO_CONTA,
// COD_OPERACAO, COD_CONVENIO); nullopt when the company has no account there.
std::optional<QVariantMap> LeEmpresaFebraban(vcl::Transaction& tr, qint64 idEmpresa, qint64 idLayout);

// Builds the records of one file in order; each record's counters move before its fields are
// filled, so a field counts the record it is in.
class TArquivoFebraban {
public:
    // empresa: the row of LeEmpresaFebraban; agora: the moment the file is made.
    TArquivoFebraban(const TLayoutFebraban& layout, QVariantMap empresa, qint64 seqArquivo, QDate credito,
                     QDateTime agora);

    // The record of a kind (a detail: of the person paid, a row with CODIGO, NOME_RED, BANCO_CODIGO,
    // AGENCIA_CODIGO, CONTA_PAGAMENTO, DIGITO_CONTA, TIPO_CONTA_PAGAMENTO and VALOR, the net pay).
    // A kind without fields writes nothing and counts nothing. A value its field cannot hold
    // throws TErroRegistro.
    void Registro(int tipo, const QVariantMap& favorecido = {});

    const QStringList& Linhas() const { return m_linhas; }
    int Detalhes() const { return m_detalhes; }

private:
    QString valor(const TCampoFebraban& c, const QVariantMap& f) const;
    // The company's inscription kind as the layout codes it.
    QString tipoInscricao(const TCampoFebraban& c) const;

    const TLayoutFebraban& m_layout;
    QVariantMap m_empresa;
    qint64 m_seqArquivo;
    QDate m_credito;
    QDateTime m_agora;
    int m_largura = 0;
    QStringList m_linhas;
    int m_detalhes = 0;
    // counters of the run
    int iSeqRegNoLote = 0;
    int iQuantRegDoLote = 0;
    int iSomaQuantMoedas = 0;
    int iQuantLotesDoArq = 0;
    int iQuantRegDoArq = 0;
    vcl::Currency SomaValoresDebCre;
};

// What one file pays: the company, the layout, the month's movement of one payment kind,
// complement and sequence, the account types ('C', 'S', 'P'), whether dismissed persons are
// paid, and the persons chosen, in the order their details are written (a person chosen twice is
// paid once).
struct TParametrosFebraban {
    qint64 idEmpresa = -1;
    QDate referencia;
    qint64 idTipoPgto = -1;
    QString complemento = QStringLiteral("N");
    QString sequencia = QStringLiteral("1");
    QStringList tiposConta;
    bool demitidos = false;
    std::vector<qint64> funcionarios;
    qint64 seqArquivo = 0;
    QDate credito;
    QDateTime agora;
};

// A person chosen and left out of the file: "00012 - MARIA" and why.
struct TOmitidoFebraban {
    QString funcionario;
    QString motivo;
};

// The check of the amounts before the bank is ordered to pay them, against the company's payroll:
// a net pay above LimitePagamentoSalario times the person's own monthly contract salary (without
// one, the company's highest) is no pay of that contract as a rule but a termination's or a
// bonus's the clerk confirms, or digits typed too many; one above LimitePagamentoFolha times the
// company's monthly contract salaries summed is no pay of that payroll at all.
constexpr int LimitePagamentoSalario = 10;
constexpr int LimitePagamentoFolha = 1000;
// A person paid with the monthly equivalent of his contract salary (0: none registered).
struct TPagamentoFebraban {
    QString pessoa;  // "00012 - MARIA"
    vcl::Currency valor;
    vcl::Currency salario;
};
// The company's monthly contract salaries: the highest, the sum and the next to the highest (the
// highest of the others for whoever holds the highest).
struct TSalariosEmpresaFebraban {
    vcl::Currency maior;
    vcl::Currency soma;
    vcl::Currency segundo;

    void Soma(vcl::Currency salario);
};
// A contract salary no statutory file can declare (RAIS's field holds 9.999.999,99), or above
// LimitePagamentoFolha times the highest of the company's other salaries, is no bound of its own
// payments: digits typed too many there would let the same digits through in the pay. Such a
// person's payments are bound by the highest of the others.
bool SalarioDeclaravel(vcl::Currency salario, vcl::Currency maiorDosOutros);
// Throws TErroRegistro naming each payment beyond the company's payroll (when the company has
// salaries) with the amount and the bound; gives the lines of the payments above their person's
// bound to confirm, "Funcionário 00012 - MARIA: 45.000,00 (salário 350,00; limite 3.500,00)".
QStringList ConfereLimitePagamentos(const std::vector<TPagamentoFebraban>& pagamentos, const TSalariosEmpresaFebraban& salarios);
// The question before writing a file with such payments.
QString PerguntaPagamentosAcimaDoSalario(const QStringList& acima);

// The lines of the file: headers, one detail per person with net pay above zero in a movement of
// the kind at the layout's bank in an account type asked for (active at the month's end unless
// dismissed persons are paid), trailers. detalhes: how many persons were paid; omitidos: every
// other person chosen, in the order chosen, with the reason (no movement, no net pay, dismissed,
// no branch, another bank, an account type not asked for). A payment beyond the company's payroll
// stops the file; acima: the payments above their person's bound, for the clerk to confirm
// (ConfereLimitePagamentos).
QStringList GeraArquivoFebraban(vcl::Transaction& tr, const TLayoutFebraban& layout, const QVariantMap& empresa,
                                const TParametrosFebraban& p, int& detalhes, std::vector<TOmitidoFebraban>& omitidos,
                                QStringList& acima);
