#pragma once
// "Relatório de Folha": the payroll register of one month, payment kind, sequence and complement
// for a company or company list. Every insured person prints one block per cost centre of its
// lines (event lines, leave, the seven footer figures), grouped by company, department, sector,
// cost centre, class and situation as the options choose, each group closing with its summary.
// The statements bind every value; the person's lines and footer are details of the header rows,
// read once per company and handed to each row.

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoMultiselecaoCCusto.h"
#include "helpers/UnitSQLCondicoes.h"
#include "payroll/UnitResumoFolha.h"

class QCheckBox;
class QGroupBox;

namespace vcl {
class Report;
class ReportRow;
class ReportTable;
}  // namespace vcl

// A decimal-comma number text with its integer part in groups of three and two decimals:
// "1234567,5" gives "1.234.567,50".
QString FormataFloat(const QString& numero);
// Decimal hours as hours and minutes after the comma: 7.5 gives 7.30.
double DecToMin(double horas);
// A cost-centre code as department, sector and section: "001.000.0001" ("   .   .    " for none).
QString CodigoCentro(const QString& codigo);

class TfrmRelatorioFolha : public TfrmPadraoMultiselecaoCCusto {
    Q_OBJECT
public:
    explicit TfrmRelatorioFolha(QWidget* parent = nullptr);

    QGroupBox* gbFolha;
    vcl::DBCheckBox* cbMensal;
    vcl::DBCheckBox* cbAdiantamento;
    vcl::DBCheckBox* cbAvulsa;
    vcl::DBCheckBox* cbSemanal;
    vcl::DBCheckBox* cbQuinzenal;
    vcl::DBCheckBox* cb13Sal;
    vcl::DBCheckBox* cbUnificado;
    vcl::DBCheckBox* cbComplemento;
    QComboBox* cbSequencia;
    vcl::DBComboBox* cbOrdem;
    vcl::MonthEdit* dtMesRef;
    vcl::DBCheckBox* cbSocio;
    vcl::DBCheckBox* cbAutonomo;
    vcl::DBCheckBox* cbEstagiario;
    vcl::DBCheckBox* cbFuncionario;
    vcl::DBCheckBox* cbDomestica;
    vcl::DBCheckBox* cbTotalizarClasse;
    vcl::DBCheckBox* cbSepararClasse;
    vcl::DBCheckBox* cbAtivos;
    vcl::DBCheckBox* cbDemitidos;
    vcl::DBCheckBox* cbTotalizarSituacao;
    vcl::DBCheckBox* cbSepararSituacao;
    vcl::DBCheckBox* cbSeparaVencDesc;
    vcl::DBCheckBox* cbGeralFila;
    vcl::DBCheckBox* cbSomenteResumo;
    vcl::DBCheckBox* cbImprimirAfastamento;
    vcl::DBCheckBox* cbResumoDept;
    vcl::DBCheckBox* cbResumoSetor;
    vcl::DBCheckBox* cbResumoSecao;
    vcl::DBCheckBox* cbCCNulo;
    QCheckBox* cbDesigner;

    void bbtnOkRelClick() override;
    void odTreeComboBoxEmpresasFilasChange() override;
    void ComboEditSelecaoIndividualButtonClick() override;

    // The payment kind chosen: 1098 for the unified one, 0 for none.
    qint64 RetornaID_TP_Folha() const;

    // What the last print ran: the header, event and footer statements (their values bound
    // beside them) and the report variables.
    struct TSqlImpresso {
        QString texto;
        QVariantMap parametros;
    };
    QMap<QString, TSqlImpresso> SqlImpressos;
    QVariantMap VariaveisImpressas;
    // The statements with their values, as the developer mode keeps them in that file.
    static void GravaSqlDesenvolvedor(const QString& arquivo, const QMap<QString, TSqlImpresso>& sql);

    // The template's entry points for the group summaries: each line printed (company, person,
    // event, code, value, cost centre, class, kind of person, dismissal, cost-centre code,
    // description, reference, situation, leave, base, event kind), the totals by event and the
    // INSS summary of a group.
    virtual void Resumo(const QStringList& argumentos);
    virtual void Totaliza(const QString& sTotaliza, const QString& sField, const QString& sValor);
    virtual void ZeraResumo();
    virtual void ResumoINSS(const QString& sBanda, const QString& sField, const QString& sValor);
    // What the summaries collected and worked out in the last print.
    const TResumoFolha& Resumos() const { return m_resumo; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct TBases {
        QMap<int, QString> ids;  // system event -> its event id, as text
        QString id(int sistema) const { return ids.value(sistema); }
    };
    struct TEmpresa {
        qint64 id = 0;
        QString linha;            // the page header's company line
        bool fracaoEmHoras = true;  // parameter 30: '1' prints hours as hours and minutes
        QDate inicio, fim;        // the company's own period
    };

    const char* colunaTipo(const vcl::DBCheckBox* caixa) const;
    void escolheTipo(vcl::DBCheckBox* caixa);
    void regraTipo(vcl::DBCheckBox* caixa);
    void regraUnificado();
    void Carrega_cbSequencia();
    void totalizar(const char* total, vcl::DBCheckBox* separar);
    void ConfigCCusto();
    void cbSeparaCCustoChange();
    void habilitaCentros();

    bool marcado(const char* coluna) const;
    void define(const char* coluna, bool valor);
    QString flag(const char* coluna) const { return marcado(coluna) ? QStringLiteral("S") : QStringLiteral("N"); }
    int VerificaClasse() const;
    bool Verifica_TipoFolha_Selecionado() const;
    bool porSequencia() const;
    void VerificaIDBases();
    QVariantMap VerificaParametro() const;

    // The payment kinds the register holds: the kind chosen and, beside the monthly one, the month's terminations.
    QList<qint64> TiposDoRegistro() const;
    // Statement pieces over the movement of the company e.
    TSQLCondicoes MontaTPFolha(const QString& coluna) const;
    TSQLCondicoes MontaComplementar(const QString& coluna) const;
    // The chosen cost centres (the list 'CENTROS' the print fills); "no cost centre" is an option.
    std::vector<qint64> CentrosEscolhidos() const;
    TSQLCondicoes MontaCCusto() const;
    TSQLCondicoes MontaClasse(const QString& coluna) const;
    TSQLCondicoes MontaAtivo() const;
    TSQLCondicoes MontaAtivoRodape() const;
    TSQLCondicoes MontaEmpresas(const QString& coluna) const;
    TSQLCondicoes MontaMovimento(const QString& prefixo) const;
    QString MontaOrdem() const;
    TSqlImpresso MontaSqlCabecalho() const;
    TSqlImpresso MontaSqlEventos() const;
    // whether the persons the register prints hold a termination in the period
    TSqlImpresso MontaSqlRescisao() const;
    // The footer statement of these system events; values: VALOR and VALOR_BASE, else the bases.
    TSqlImpresso MontaRodape(const QList<int>& sistemas, bool valores, bool rescisao) const;

    std::shared_ptr<vcl::ReportTable> executa(const TSqlImpresso& sql, const TEmpresa& e) const;
    TEmpresa dadosEmpresa(qint64 id) const;
    // Sets the variables, data and summaries' page breaks of a print; false when the companies have
    // no movement of the kind, complement and month.
    bool preparaRelatorio(vcl::Report& relatorio);

    // The field and value lists of the group whose footer closes on this header row.
    void ListasGrupo(const QString& banda, const vcl::ReportRow& row, QString* campos, QString* valores) const;

    vcl::RecordSet tabRelatorio;
    TBases m_bases;
    TResumoFolha m_resumo;
    bool m_comCentros = false;
};
