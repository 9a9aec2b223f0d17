#pragma once
// The listings of the stored movement (income tax, social security, net pay, bank list): the
// selection of the reports with the person's situation and the separation by kind of insured
// person, one statement over the movement built from bound conditions, and an A4 template with
// a layout with and one without separation by cost centre.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class TErrosBotaoOk;
class QGroupBox;
class TMontador;

namespace vcl {
class Report;
class ReportTable;
}  // namespace vcl

class TfrmRelatorioMovimento : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    // opcoes: the columns of the form's own options besides SITUACAO and SEPARA_TIPO;
    // situacao: the person's situation and the separation by kind are offered (else both
    // controls are null).
    TfrmRelatorioMovimento(const QString& titulo, const QStringList& opcoes, QWidget* parent, bool situacao = true);

    vcl::DBComboBox* ComboBoxSituacao;
    vcl::DBCheckBox* CbSeparaTipo;

    void bbtnOkRelClick() override;
    // The kinds whose movement the listing reads, in its statement and its dialogs: those ticked,
    // unless the listing takes more of the competence.
    virtual QList<qint64> TiposDoMovimento() const { return TiposPgto(); }
    TSQLCondicoes SQL_TipoPgto(const QString& coluna = QStringLiteral("FP_MOVIMENTO.ID_TP_PAGAMENTO")) const override;
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    // The separation by cost centre: ordering by it is then forced.
    virtual void cbSeparaCCustoClick();
    // The sequence a 13th salary is listed with.
    virtual void cb13SalClick();
    // "2 pessoas sem líquido no movimento" for a count of persons, empty for none: every listing
    // that counts them says it in the same words.
    static QString TextoSemLiquido(qint64 pessoas);
    // Whether a person's net in the movement (the sum of its net lines, null without any) is no
    // net: no line, a line without a value, or zero. The one rule every paper counts them by.
    static bool SemLiquido(const QVariant& liquido);

    // The statement of the last print, and its values.
    QString SQLRelatorio;
    QVariantMap ParametrosRelatorio;

protected:
    void FormShow() override;

    // The options of the form: SITUACAO 'A' active, 'D' dismissed, 'T' both; SEPARA_TIPO 'S'/'N';
    // and the columns the form named.
    vcl::RecordSet tabRelatorio;
    bool opcao(const char* coluna) const;  // 'S'
    QString valorOpcao(const char* coluna) const;
    // A group of the form's own options, declared over tabRelatorio, laid below the others.
    QGroupBox* grupo(const QString& titulo, const std::function<void(TMontador&)>& declara);

    // What OK checks: the company or list, the persons (unless the form hides them: it takes
    // everyone), and what the form adds.
    virtual void Valida(TErrosBotaoOk& erros);
    virtual bool ConfereDatas() { return true; }
    // The select with its joins; the WHERE clause is built from the conditions.
    virtual QString Select() const = 0;
    // The columns from the movement, its lines, person, company, payment kind and cost centre,
    // and the further joins given.
    static QString SelectMovimento(const QString& colunas, const QString& juncoes = {});
    // The movement of the period :DATA_INI to :DATA_FIM; none where a procedure takes the period.
    virtual TSQLCondicoes CondicaoPeriodo() const;
    // The conditions of the listing, bound.
    virtual TSQLCondicoes Condicoes() const = 0;
    // A GROUP BY clause, before the order; none by default.
    virtual QString Agrupamento() const { return {}; }
    virtual QString Ordem() const = 0;
    virtual QString Modelo() const = 0;  // the template's resource
    virtual void Variaveis(vcl::Report& relatorio) const;
    // Previews the rows; a form may complete them first (false: nothing printed).
    virtual bool Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas);
    // The period :DATA_INI to :DATA_FIM.
    virtual TPeriodoIniFin PeriodoRelatorio() const { return get_Periodo(); }

    // Complement, sequence and the person's situation at the movement's month.
    TSQLCondicoes CondicaoPagamento() const;
    virtual TSQLCondicoes CondicaoSequencia() const;
    TSQLCondicoes CondicaoSituacao() const;
    // The movement lines of the events configured for these system events; their parameters are
    // named by the prefix and a number, so that two such conditions can stand in one statement.
    static TSQLCondicoes CondicaoEventos(const QList<int>& sistemas, const QString& prefixo = QStringLiteral("EVENTO_"));
    // The order's columns of kind of insured person: by kind first when separating by it.
    QString OrdemTipo() const;
    // How many persons of the chosen movement have no net in it (SemLiquido over the sum of their
    // lines of these system events), as the payroll register says it: "2 pessoas sem líquido no
    // movimento"; empty when none. A listing of the net cannot show them, so it says so. Run once
    // the selection's lists are filled.
    QString PessoasSemLiquido(const TSQLCondicoes& selecao, const QList<int>& sistemas) const;
};
