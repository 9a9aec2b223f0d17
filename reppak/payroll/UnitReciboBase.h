#pragma once
// What the receipts of one month's stored movement share, one receipt per insured person and cost
// centre of its lines: the choice of the movement (month, kinds, complement, sequence), the
// statements of the lines and of the footer figures with every value bound, the company's header
// texts, the lines of each receipt read once, and the column rules that fill a receipt's table.

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "payroll/UnitRelatorioFolha.h"

class QCheckBox;

namespace vcl {
class Report;
class Transaction;
class ReportTable;
}  // namespace vcl

// The one event of the class other that a statement of an employee's events prints: the income
// tax's monthly reduction (system event 820), which tells the employee why the tax is lower. A
// condition on the event whose id the SQL expression gives.
QString SqlReducaoIRRF(const QString& idEvento);
// A condition on the event whose id the SQL expression gives: an income tax the monthly reduction
// lowers, the list of their system events bound.
TSQLCondicoes SqlImpostoComReducao(const QString& idEvento);
// The tax the value table of the event (or of the event whose table it takes) in force at the
// date finds on the base: its bracket that
// holds the base, its rate less its deduction, rounded once, half to even, never below zero; none
// without a table.
std::optional<vcl::Currency> ImpostoDaTabela(vcl::Transaction& tr, qint64 evento, const QDate& data, vcl::Currency base);
// A reduction shared by the income taxes it lowered, given in print order by what each withheld
// and the tax its table finds: each the table's tax less what it withheld when these shares add
// up to the reduction, or when what is more is the rest of a tax of which nothing was withheld
// (the largest such), which the minimum withholding let go; else (a table missing) the first takes
// it whole.
// The line of what the minimum withholding let go, printed after the reduction's.
extern const QString DescricaoIRRFNaoRetido;
// The text of a line that holds the person's tax shared by a cost centre's base.
QString DescricaoProporcional(const QString& descricao);
struct TParteDaReducao {
    vcl::Currency reducao;
    vcl::Currency naoRetido;  // what the minimum withholding let go of the tax
};
std::vector<TParteDaReducao> PartesDaReducao(vcl::Currency reducao,
                                             const std::vector<std::pair<vcl::Currency, std::optional<vcl::Currency>>>& impostos);
// A movement's income tax over the cost centres it was split into: the law takes the reduction
// of Lei 15.270/2025 on the person's whole gross and the table's tax on her whole base, and the
// engine shares what was withheld by the centres' bases. The reduction (when it lowered this tax
// alone) and what the minimum withholding let go (the table's tax less the reduction, when
// nothing was withheld) are shared the same way, the last centre taking the rest, so that each
// centre's lines are the whole's figures in the share its printed base is of the whole base.
struct TImpostoNoCentro {
    QVariant centro;
    vcl::Currency base;
    std::optional<vcl::Currency> reducao;  // none: the reduction lowered more than one tax
    vcl::Currency naoRetido;
};
std::vector<TImpostoNoCentro> ImpostoPorCentro(vcl::Transaction& tr, qint64 movimento, qint64 evento);
// The centre's share of those (none when the tax has no line in it).
std::optional<TImpostoNoCentro> ImpostoNoCentro(const std::vector<TImpostoNoCentro>& partes, const QVariant& centro);

class TfrmReciboBase : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    using TSqlImpresso = TfrmRelatorioFolha::TSqlImpresso;

    // A table of `linhas` ruled lines, filled up to while at most `limite` lines are printed.
    TfrmReciboBase(int linhas, int limite, QWidget* parent = nullptr);

    QCheckBox* cbDesigner;

    // The rows of column rules a table lacks after n lines printed: none when n passes the limit,
    // the rows of the last call staying.
    void CompletaDivisaoColuna(int n);
    std::shared_ptr<vcl::ReportTable> tabEspaco;

    // What the last print ran (the header, event and footer statements with their values) and
    // the sheets it printed (one row per sheet and copy).
    QMap<QString, TSqlImpresso> SqlImpressos;
    std::shared_ptr<vcl::ReportTable> RecibosImpressos;

    // Digits laid into a mask of 9s: "12345678901" in "999.999.999-99".
    static QString Mascara(const QString& digitos, const QString& modelo);
    // The company's document masked by its kind: 1 CPF, 2 CEI, 3 CNPJ.
    static QString DocumentoEmpresa(const QString& tipo, const QString& numero);

    // A footer figure: the column the sheet carries, the system events and what is summed.
    enum class Soma { Valor, Base, MaiorReferencia };
    struct Figura {
        const char* coluna;
        QList<int> sistemas;
        Soma soma;
    };

protected:
    void FormShow() override;

    struct Empresa {
        QString nome, endereco, documento, tipoDocumento, numeroDocumento, cidade;
        bool horasEmMinutos = false;  // parameter 30: '1' prints hours as hours and minutes
    };
    // The lines of the receipts, each receipt's by event code.
    struct Linhas {
        std::shared_ptr<vcl::ReportTable> eventos;
        std::shared_ptr<QHash<QString, std::vector<int>>> porRecibo;
    };

    // The receipt of a person and cost centre (none: the lines without one).
    static QString Chave(const QVariant& pessoa, const QVariant& centro);

    // The receipt's payment: its month, kinds, complement and sequence.
    TSQLCondicoes condicaoMovimento(const QString& tabela) const;
    TSQLCondicoes condicaoEmpresas(const QString& coluna) const;
    // One header row per person and cost centre of its lines, with these further conditions and
    // this order.
    TSqlImpresso sqlCabecalho(const TSQLCondicoes& condicao, const QString& ordem) const;
    // The printed lines of every receipt (other events, but the income tax's reduction, and lines
    // of no value never print, but the income tax the reduction lowered), with this further condition.
    TSqlImpresso sqlEventos(const TSQLCondicoes& condicao = {}) const;
    TSqlImpresso sqlRodape(const Figura& figura) const;
    // The value of a parameter: the company's row, else the general one (geral), or the first
    // row stored whatever the company.
    QString parametro(int numero, qint64 empresa, bool geral) const;
    // The chosen persons' receipts of the header statement, in its order.
    std::shared_ptr<vcl::ReportTable> cabecalho();
    std::shared_ptr<vcl::ReportTable> executa(const TSqlImpresso& sql) const;
    Linhas linhas(const TSqlImpresso& sql);
    // Each receipt's figures, in the order of the table, as the movement holds them.
    QHash<QString, QVariantList> rodapes(const std::vector<Figura>& figuras);
    // Each receipt's (person|cost centre) insured INSS base: each family of bases of the person's
    // cost centres, chosen or not, up to the ceiling at the end of the period, the first cost
    // centres taking it before the later ones, as the payroll register caps it.
    QHash<QString, vcl::Currency> basesSegurado();
    // The person's whole income tax base over her cost centres, by person id, and the footer
    // figure "BASE_IRRF" of her payslip made that base.
    QHash<QString, QVariant> basesIRRF(const QList<int>& sistemas);
    static void PoeBaseIRRF(QVariantList& figuras, const std::vector<Figura>& lista, const QHash<QString, QVariant>& bases,
                            const QVariant& pessoa);
    // A total (earnings, deductions, net pay) that the movement does not hold stays null and
    // prints blank: a payslip never shows a total nobody calculated as 0,00. The other figures
    // missing are 0.
    static QVariantList figurasDe(const QHash<QString, QVariantList>& rodapes, const QString& chave,
                                  const std::vector<Figura>& figuras);
    const Empresa& empresa(qint64 id);
    // The template, from the developer's folder when ticked in developer mode and found there.
    bool carregaModelo(vcl::Report& relatorio, const QString& nome);
    bool desenvolvedor() const;
    // The table of column rules and CompletaDivisaoColuna for the template.
    void registraDivisao(vcl::Report& relatorio);
    // The law takes the reduction off the tax the table found: the first income tax line of a
    // movement and cost centre that holds a reduction gets it back as its value, with what the
    // minimum withholding let go of the rest (a line of its own after the reduction's), so that the
    // deductions column shows the table's tax, then the reduction and that rest less, adding up to
    // what was withheld.
    // Over cost centres each line is the centre's share of the whole (ImpostoPorCentro).
    static void TomaReducaoDoImposto(vcl::ReportTable& eventos);
    static void MarcaImpostoProporcional(vcl::ReportTable& eventos);
    // The columns of a printed line and the line r of the receipts' lines: the value in the
    // earnings column for class 1, in the deductions column for class 2 and, negative and with
    // no reference, for the reduction of the income tax (class 3), the reference blank when zero
    // or none and in hours and minutes for hours when minutos.
    static const QStringList ColunasLinha;
    static QVariantList LinhaImpressa(const vcl::ReportTable& eventos, int r, bool minutos);
    // Loads the template, lets the form lay the receipts in and prints them; the statements go
    // to the developer's folder when asked for.
    void imprime(const QString& modelo);
    virtual bool preparaRecibos(vcl::Report& relatorio) = 0;

    // The form's options (one row): TIPO, QTD_VIAS... as the controls left them.
    vcl::RecordSet tabRecibo;
    struct Opcao {
        const char* coluna;
        int tamanho;
        const char* valor;
    };
    // The row of options: text columns of that size, each with its first value.
    void criaOpcoes(std::initializer_list<Opcao> opcoes);
    QString valorOpcao(const char* coluna) const;
    // The copies typed, 0 when not a whole number above zero.
    int vias() const;

private:
    int m_linhasTabela;
    int m_limiteTabela;
    QHash<qint64, Empresa> m_empresas;
};
