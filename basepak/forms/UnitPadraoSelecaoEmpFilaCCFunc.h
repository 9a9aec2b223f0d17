#pragma once
// The selection of reports, files and batch work: companies, month, payment kinds, cost centres
// and insured persons, the last two chosen in dialogs over the selection procedures.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "controls/MonthEdit.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"
#include "helpers/UnitSQLCondicoes.h"

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QVBoxLayout;
class TErrosBotaoOk;
class TodTreeComboBox;

namespace vcl {
class Transaction;
class Report;
class ReportDataSource;
class ComboEdit;
class DateEdit;
class DBCheckBox;
class DBComboBox;
}

// A dialog that lists the rows of a selection procedure and gives back the ticked ones. The
// statement names its inputs :DATA_INI, :DATA_FIM, :PAGAMENTOS, :TIPOS, :COMPLEMENTO, :SEQ and the
// two filters, every value bound; the companies and cost centres go to the procedure as the lists
// 'EMPRESAS', 'CENTROS' and 'SEM_CENTRO' of GE_LISTA_IDS, filled in the statement's transaction,
// so a choice of any size is listed.
class TfrmPadraoSelecaoDlgAux : public TFormPadrao {
    Q_OBJECT
public:
    // The columns shown (code first) with their headings, and the column that keys a row.
    struct Colunas {
        QStringList campos;
        QStringList titulos;
        QString chave;
    };
    TfrmPadraoSelecaoDlgAux(Colunas colunas, QWidget* parent);

    QString SQL;
    std::vector<qint64> Empresas;
    QString Pagamentos;   // payment-kind ids, each followed by "|"
    // The chosen cost centres (ID_EMPRESA, ID; a null ID: the company's persons without one); none:
    // every cost centre.
    std::vector<QVariantMap> CCustos;
    QString Tipos;
    QString Complemento = QStringLiteral("N");
    QString Seq = QStringLiteral("%");
    QDate DataIni;
    QDate DataFim;
    // A condition on the statement's columns (only persons dismissed in a month, say), its values
    // bound; none by default.
    TSQLCondicoes Filtro;
    QStringList Marcados;  // keys of the rows ticked when it opens

    QTableWidget* grdSelecao;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // Runs the statement and fills the list (FormShow does it).
    void Carrega();
    // Ticks the rows whose shown code is one of these.
    void Marca(const QStringList& codigos);
    std::vector<QVariantMap> Escolhidos() const;

protected:
    void FormShow() override { Carrega(); }

private:
    Colunas m_colunas;
    std::vector<QVariantMap> m_linhas;
};

// The statements of the dialogs over a selection procedure, with every input: the persons'
// (GET_FUNC_DO_MOV, GET_FUNC_DO_CADASTRO, ..._ATIVO) and the cost centres'
// (GET_CENTROSCUSTO_MOVIMENTO, GET_CENTROSCUSTO_CADASTRO).
QString SQLSelecaoFuncionarios(const QString& procedimento);
QString SQLSelecaoCentrosCusto(const QString& procedimento);
// A dialog over the termination movement of its period (kind 1095, sequence 1, not a complement);
// with soFgtsGRRF, only the persons whose termination sends the FGTS through the GRRF.
void SelecaoMovimentoRescisao(TfrmPadraoSelecaoDlgAux& dialogo, bool soFgtsGRRF);

// The insured persons of a selection procedure (GET_FUNC_DO_... ).
class TfrmPadraoSelecaoEmpFilaCCFuncDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFuncDlgAux(QWidget* parent = nullptr);
};

// The cost centres of a selection procedure (GET_CENTROSCUSTO_...).
class TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux(QWidget* parent = nullptr);
};

// Payroll events of a statement (ID, CODIGO, DESCRICAO), keyed by ID.
class TfrmPadraoSelecaoEventosDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEventosDlgAux(QWidget* parent = nullptr);
};

// Employees' unions of a statement (ID, COD_SINDICATOS, NOM_SINDICATOS, TIPO), keyed by ID.
class TfrmPadraoSelecaoSindicatosDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoSindicatosDlgAux(QWidget* parent = nullptr);
};

// Event groups of a statement (ID, COD_GRUPOSEVENTOS, DESC_GRUPOSEVENTOS), keyed by ID.
class TfrmPadraoSelecaoGruposEventosDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoGruposEventosDlgAux(QWidget* parent = nullptr);
};

// "n" followed by the caption of one or of several ("2 Sindicatos selecionados"); nothing for none.
QString TextoSelecionados(qsizetype n, const QString& um, const QString& varios);

struct TPeriodoIniFin {
    QDate Inicio;
    QDate Fim;
};

// The first and last day of the payroll period of a kind and sequence in the month of data: the
// fortnights are days 1 to 15 and 16 to the month's end, the weeks those of GETSEMANACALENDARIO
// (no such week: both dates invalid), every other kind the whole month.
TPeriodoIniFin SelecionaPeriodo(qint64 idEmpresa, int sequencia, qint64 idTipoPgto, QDate data);

// Base of the report, file and batch forms: the company or company list, the reference month,
// the payment kinds with complement and sequence, the cost centres (separation and order) and the
// insured persons (order), chosen in dialogs over the selection procedures. The derived form
// lays its own options in layoutCorpo() and does its work in bbtnOkRelClick, after calling this
// one, which gathers the choice into EmpresasClientDataSet, FuncionariosClientDataSet and
// tabCCusto.
class TfrmPadraoSelecaoEmpFilaCCFunc : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFunc(QWidget* parent = nullptr);

    QLabel* lblDtRef;
    // The reference month ("junho/2026"), typed as the calculation screens take it; read as its
    // first day.
    vcl::MonthEdit* dtRef;
    QGroupBox* gbTipoPgto;
    vcl::DBCheckBox* cbMensal;
    vcl::DBCheckBox* cbAdiantamento;
    vcl::DBCheckBox* cbAvulsa;
    vcl::DBCheckBox* cbSemanal;
    vcl::DBCheckBox* cbQuinzenal;
    vcl::DBCheckBox* cb13Sal;
    vcl::DBCheckBox* cbComplemento;
    vcl::DBComboBox* cbSequencia;
    QGroupBox* gbCentroCusto;
    vcl::ComboEdit* ComboEditSelecaoCentroCusto;
    QGroupBox* gbFuncionarios;
    vcl::ComboEdit* ComboEditSelecaoFuncionario;
    // Separation and order of what is printed.
    QWidget* pnlOrdem;
    vcl::DBComboBox* cbSeparaCCusto;
    vcl::DBCheckBox* cbOrdenarCCusto;
    QLabel* lblOrdem;
    vcl::DBComboBox* cbOrdem;

    // The choice, beside the companies: the persons (the selection procedure's columns) and the
    // cost centres (ID_EMPRESA, ID; a null ID: the persons without cost centre).
    std::vector<QVariantMap> FuncionariosClientDataSet;
    std::vector<QVariantMap> tabCCusto;
    // One row holding the options (MENSAL ... DECIMO_TERCEIRO, COMPLEMENTO 'S'/'N', SEQUENCIA,
    // SEPARA_CCUSTO 'S'/'N', ORDENA_CCUSTO, ORDEM 'A' by name / 'C' by code).
    vcl::RecordSet tabOpcoes;

    // The dialogs, as their buttons open them; the derived form's LoadParams may refuse.
    void SelecionaFuncionarios();
    void SelecionaCentrosCusto();
    // A new company choice empties the persons and cost centres chosen; a form that follows the
    // company (its responsible person) extends it.
    void odTreeComboBoxEmpresasFilasChange() override;

    // The chosen persons' ids, each followed by "|".
    QString FuncionariosParaSQL() const;
    // The chosen companies, persons and cost centres as the lists 'EMPRESAS', 'FUNCIONARIOS',
    // 'CENTROS' and 'SEM_CENTRO' of GE_LISTA_IDS (PreencheCentros), for the procedures the
    // transaction runs next, whatever their number. 'S' when cost centres were chosen, else 'N'.
    QString PreencheSelecao(vcl::Transaction& tr) const;
    // The payment kinds ticked, as their ids (1089 ... 1096).
    QList<qint64> TiposPgto() const;
    int Sequencia() const;
    QString Complemento() const;  // 'S' or 'N'

    void bbtnOkRelClick() override;
    // The statements and inputs of the dialogs: the companies, the kinds and the chosen cost
    // centres as "|" lists, sequence, complement and the month; by default the persons and cost
    // centres with movement (GET_FUNC_DO_MOV, GET_CENTROSCUSTO_MOVIMENTO). False keeps it closed.
    virtual bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo);
    virtual bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo);
    // b when a is empty, else a + separador + b.
    virtual QString SQL_Aux(const QString& a, const QString& b, const QString& separador) const;
    // The reference month, first to last day.
    virtual TPeriodoIniFin get_Periodo() const;
    // The first kind ticked; -1 when none.
    virtual qint64 get_TipoPgto() const;
    // The complement condition on that column, its value bound.
    virtual TSQLCondicoes set_SQL_Complemento(const QString& coluna = QStringLiteral("FP_MOVIMENTO.COMPLEMENTO")) const;
    // The kinds ticked on that column, as one bound "|" list; no condition when none is ticked.
    virtual TSQLCondicoes SQL_TipoPgto(const QString& coluna = QStringLiteral("FP_MOVIMENTO.ID_TP_PAGAMENTO")) const;

protected:
    void mostraSelecao();
    // For a form whose reference is a day: a date edit ("dd/mm/aaaa", one field) in the month's
    // place, showing today; the month the selection reads follows the date typed. Left empty
    // (forwards) or with a day of no calendar it says why and keeps the focus; OK asks for it
    // under its label (ValidaSelecao, ValidaDia).
    vcl::DateEdit* DataNoLugarDoMes();
    // For a form whose reference is a year: a year edit in the month's place, showing this year;
    // the month the selection reads follows it.
    QDateEdit* AnoNoLugarDoMes();
    // The day of DataNoLugarDoMes, named by its label, when it holds no date of the calendar.
    void ValidaDia(TErrosBotaoOk& erros);
    // Leaving a day edit forwards (proximo null: OK pressed) empty or with a day of no calendar
    // says why and keeps the focus; Shift+Tab leaves it as typed. False when it refused.
    bool DiaExit(vcl::DateEdit* dia, QWidget* proximo);
    // Sets an option of a row as a click would: its control shows it.
    static void DefineOpcao(vcl::RecordSet& opcoes, const char* coluna, const QVariant& valor);
    // The reference month as the reports print it, "mm/yyyy".
    QString MesReferencia() const;
    // The dialogs need a company: "Não há empresa selecionada!" when none is chosen.
    bool TemEmpresa();
    // What OK checks of the choice: "Empresa." (or "Fila."), the persons' label ("Funcionário.")
    // unless the form hides the persons or gives no label, and "Centro Custo." when the form asks
    // for cost centres; the day of a form that asks for one (ValidaDia) after the company.
    void ValidaSelecao(TErrosBotaoOk& erros, bool centros = false, const QString& pessoas = QStringLiteral("Funcionário."));
    // The dialogs over the registry rather than the movement: the persons active in the month
    // (GET_FUNC_DO_CADASTRO_ATIVO), or with ativos false every person, dismissed ones too, whatever
    // the month (GET_FUNC_DO_CADASTRO), and the companies' cost centres (GET_CENTROSCUSTO_CADASTRO),
    // whatever was paid.
    bool SelecaoFuncionarioCadastro(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo, bool ativos = true);
    bool SelecaoCentroCustoCadastro(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo);

    // The options as the user left them: separated by cost centre, ordered by it, by name.
    bool separaCC() const;
    bool ordenaCC() const;
    bool ordemAlfabetica() const;
    // The chosen persons and cost centres on these columns (a cost centre chosen as "none": the
    // rows without one), read from the lists of GE_LISTA_IDS: the statement runs in a transaction
    // that PreencheSelecao filled right before, so a choice has no size limit.
    TSQLCondicoes CondicaoSelecao(const QString& colunaFuncionario, const QString& colunaCentro) const;
    // The chosen companies alone (the list 'EMPRESAS').
    static TSQLCondicoes CondicaoEmpresas(const QString& colunaEmpresa);
    // The chosen persons alone (the list 'FUNCIONARIOS').
    static TSQLCondicoes CondicaoFuncionarios(const QString& colunaFuncionario);
    // The chosen cost centres alone (the lists 'CENTROS' and 'SEM_CENTRO'); no condition when none
    // is chosen.
    TSQLCondicoes CondicaoCentros(const QString& colunaCentro) const;
    // The column is one of a few ids (payment kinds, system events, groups), bound as one "|" list
    // under the parameter's name.
    static TSQLCondicoes CondicaoLista(const QString& coluna, const QString& parametro, const std::vector<int64_t>& ids);
    // The ids of a column of chosen rows.
    static std::vector<int64_t> Ids(const std::vector<QVariantMap>& linhas, const QString& coluna);
    // The situation of the person of colunaFuncionario at data (a column or a parameter) through
    // VERIFICA_SITUACAO: 'A' active, 'D' dismissed, 'T' either; a person transferred away is
    // neither.
    static TSQLCondicoes SQL_Situacao(const QString& colunaFuncionario, const QString& data, const QString& situacao);

private:
    // The companies, the month and the rows already chosen (by their key column).
    void preparaDialogo(TfrmPadraoSelecaoDlgAux& d, const std::vector<QVariantMap>& escolhidos, const QString& chave) const;
    // The field takes the month's place, label and Tab stop; the month, hidden, follows it.
    void poeNoLugarDoMes(QWidget* campo);
    vcl::DateEdit* m_dia = nullptr;
};

// The selection base of the forms that work on the registry rather than the movement.
class TfrmPadraoSelecaoEmpFilaCCFuncMultiRel : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    using TfrmPadraoSelecaoEmpFilaCCFunc::TfrmPadraoSelecaoEmpFilaCCFunc;
};

// The selection over the registry with a template of the report manager: the dialogs list the
// persons active in the month (GET_FUNC_DO_CADASTRO_ATIVO) and the companies' cost centres
// (GET_CENTROSCUSTO_CADASTRO); OK prints the chosen template over "Empresas", "Funcionarios" and
// "CentrosDeCusto".
class TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel(QWidget* parent = nullptr);

    TEscolhaModelo* Modelos;
    // What the template walks as "Funcionarios": FuncionariosClientDataSet unless the form points
    // it at rows of its own (an ordered or repeated copy) for one print.
    std::shared_ptr<vcl::ReportDataSource> frxDBDatasetFuncionarios;

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    // Loads the chosen template, gives it the selection, asks the form for its variables and
    // previews it; the form calls it last.
    void bbtnOkRelClick() override;
    virtual void ReportParametersLoad(vcl::Report& report) { Q_UNUSED(report); }

protected:
    void FormShow() override;
};


