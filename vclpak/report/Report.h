#pragma once
// A report: a template, the data sources the code prepared, the variables and functions the
// template reads, and the engine that lays the bands out into a PreparedReport.
//
//   vcl::Report report;
//   report.loadTemplate(":/reports/CidadesCon.json");
//   report.setDataSource("Cidades", table);
//   report.setVariable("vTitulo", "CADASTRO DE CIDADES");
//   const vcl::PreparedReport& pages = report.prepare();

#include "report/PreparedReport.h"
#include "report/ReportDataSource.h"
#include "report/ReportTemplate.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace vcl {

class Report {
public:
    using Function = std::function<QVariant(const QVariantList& args)>;
    // Called before a band prints, with the row of its data band (or of the innermost data band
    // around it): code may change memos, pictures and band visibility for this print.
    using BeforePrint = std::function<void(Report& report, const ReportRow& row)>;
    // Told, now and then while a report is prepared, the pages and rows laid out so far; false
    // stops the preparation (the clerk cancelled).
    using Progress = std::function<bool(int pages, int rows)>;

    Report();
    explicit Report(ReportTemplate tpl);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    bool loadTemplate(const QString& path);  // a file or a resource; false and errorString() on failure
    bool loadTemplateData(const QByteArray& json);
    void setTemplate(ReportTemplate tpl);
    QString errorString() const { return m_error; }

    ReportTemplate& reportTemplate() { return m_template; }
    const ReportTemplate& reportTemplate() const { return m_template; }
    QString name() const { return m_template.name; }
    bool isDotMatrix() const { return m_template.isDotMatrix(); }

    // Data: sources by the name the bands give in "dataset"; a detail query is asked again for
    // each row of the master band around it.
    void setDataSource(const QString& name, ReportDataSourcePtr source);
    void setDetailQuery(const QString& name, ReportDetailQuery query);
    ReportDataSourcePtr dataSource(const QString& name) const;
    void clearDataSources();
    // The names given so far (upper case), for a copy of what a print was handed.
    QStringList dataSourceNames() const { return m_sources.keys(); }
    QStringList variableNames() const { return m_variables.keys(); }

    // Variables by name (case-insensitive), converted to the type the template declares.
    void setVariable(const QString& name, const QVariant& value);
    QVariant variable(const QString& name) const;

    // Functions the templates call by name (case-insensitive); EXTENSO and NUMEROEXTENSO are built in.
    void registerFunction(const QString& name, Function function);

    // Named parts of the template, to be set by code before printing (nullptr when absent).
    ReportObject* findObject(const QString& name);
    ReportBand* findBand(const QString& name);
    ReportGroup* findGroup(const QString& name);
    ReportPage* findPage(const QString& name);
    bool setMemoText(const QString& name, const QString& text);
    bool setBandVisible(const QString& name, bool visible);
    bool setGroupCondition(const QString& name, const QString& condition);
    bool setPicture(const QString& name, const QImage& image);
    // Cross table: rows of cells, the first row and column being headings.
    bool setCrossTab(const QString& name, const std::vector<QStringList>& cells);
    void onBeforePrint(const QString& bandName, BeforePrint callback);

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    int copies() const { return m_template.copies; }
    void setCopies(int copies) { m_template.copies = qMax(1, copies); }

    // Lays the report out; two passes when a text uses [TOTALPAGES#]. A template within its limits
    // may still multiply into more than anyone prints (rows of rows of rows): the preparation
    // stops at a bound of pages, rows and objects and says so in PreparedReport::stopped.
    const PreparedReport& prepare();
    const PreparedReport& prepared() const { return m_prepared; }

private:
    friend class ReportEngine;
    ReportTemplate m_template;
    QString m_error;
    QHash<QString, ReportDataSourcePtr> m_sources;
    QHash<QString, ReportDetailQuery> m_detailQueries;
    QHash<QString, QVariant> m_variables;  // upper-case names
    QHash<QString, Function> m_functions;  // upper-case names
    QHash<QString, BeforePrint> m_beforePrint;  // upper-case band names
    Progress m_progress;
    PreparedReport m_prepared;
};

}  // namespace vcl
