#pragma once
// What the label form prints with: per kind of label (time card, work contract, FGTS option,
// experience contract) the statement the form builds, the rows it read with their calculated
// texts, and two templates, a graphic one and its dot-matrix twin. Nothing here is ever written.

#include <QObject>
#include <QString>

#include <memory>

#include "core/Currency.h"
#include "helpers/UnitSQLCondicoes.h"
#include "report/Report.h"

namespace vcl {
class ReportTable;
class Transaction;
}

class TdtmRolEtiquetas : public QObject {
    Q_OBJECT
public:
    explicit TdtmRolEtiquetas(QObject* owner);
    ~TdtmRolEtiquetas() override;

    // What the form chose for the next print: the month's item ("03 - Março"), the year
    // ("2009") and the reference date ("dd.mm.yyyy").
    QString MesItem;
    QString Ano;
    QString DataReferencia;

    // A statement as the form builds it: the text, and the values its condition binds.
    struct TConsulta {
        QString sql;
        TSQLCondicoes condicoes;
        void Define(const QString& texto, const TSQLCondicoes& c = {})
        {
            sql = texto;
            condicoes = c;
        }
    };
    TConsulta IBQueryRolCartaoPonto;  // one row per company
    TConsulta IBQueryRolCartaoPontoDetalhe;  // its persons; :EMP is the company row's ID
    TConsulta IBQueryRolContrTrab;
    TConsulta IBQueryRolOpcaoFGTS;
    TConsulta IBQueryRolContExp;

    // The rows read, with the calculated columns.
    std::shared_ptr<vcl::ReportTable> CDSRolCartaoPonto;
    std::shared_ptr<vcl::ReportTable> CDSRolContrTrab;
    std::shared_ptr<vcl::ReportTable> CDSRolOpcaoFGTS;
    std::shared_ptr<vcl::ReportTable> CDSRolContExp;

    vcl::Report frxReportRolCartaoPonto;
    vcl::Report frxReportRolCartaoPontoMatricial;
    vcl::Report frxReportRolContrTrab;
    vcl::Report frxReportRolContrTrabMatricial;
    vcl::Report frxReportRolOpcaoFGTS;
    vcl::Report frxReportRolOpcaoFGTSMatricial;
    vcl::Report frxReportRolContExp;
    vcl::Report frxReportRolContExpMatricial;

    // Each reads its kind's rows, fills the calculated columns and hands them to the kind's two
    // templates; returns the number of rows of the master (companies for the time card). The
    // time card's persons are read per company while the report is laid out, so the data stay
    // open until Fecha.
    int AbreCartaoPonto();
    int AbreContrTrab();
    int AbreOpcaoFGTS();
    int AbreContExp();
    // Every dataset closed: rows and the templates' sources dropped, the transaction ended.
    void Fecha();

    // The calculated texts.
    // "mm/yyyy" from the month's item and the year.
    static QString Mes_Ano_Aux(const QString& mesItem, const QString& ano);
    // "00012 CP 1234567/0000123-SP": code, booklet and series by their digits (none counts as 0).
    static QString CP_Aux(const QString& codigo, const QString& numero, const QString& serie, const QString& uf);
    // A time card's address line: the service-taker cost centre's street and district, or the
    // company's street, number and complement.
    struct TEnderecos {
        QString tomador;  // the cost centre's TOMADOR
        QString abreviaturaCC, enderecoCC, bairroCC;
        QString abreviaturaEmpresa, enderecoEmpresa, numeroEmpresa, complementoEmpresa;
    };
    static QString Endereco_AuxCartaoPonto(const TEnderecos& e);
    // The work contract's street line: "R. DAS FLORES, 00123".
    static QString Endereco_AuxContrTrab(const QString& abreviatura, const QString& endereco, const QString& numero);
    // "001/023": book and sheet by their digits.
    static QString Livro_Folha_Aux(const QString& livro, const QString& folha);
    // The contract salary: an hourly one ("5") is weekly hours x weeks x the hour's value.
    static vcl::Currency Salario(const QString& tipoSalario, vcl::Currency valor, vcl::Currency jornadaSemanal,
                                 vcl::Currency semanas);
    // The amount in words in parentheses, filled with "X" to 120 characters, as three lines of 40.
    static QStringList LinhasExtenso(vcl::Currency salario);
    // "experiência de 45 (quarenta e cinco) dias a vencer em 15/09/2006."
    static QString LinhaExperiencia(const QString& dias, const QDate& fim);

private:
    std::shared_ptr<vcl::ReportTable> le(const TConsulta& consulta, const QVariantMap& extras = {});
    std::unique_ptr<vcl::Transaction> m_transacao;
};

// The data module of the label form while it is open.
extern TdtmRolEtiquetas* dtmRolEtiquetas;
