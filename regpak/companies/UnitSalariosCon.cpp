/*
 * Lists the salaries with their job titles and is the starting point for editing, deleting,
 * adjusting and printing them. Rows come from SALARIOS_VIEW, while changes go to FP_SALARIOS,
 * through the edit form or the delete statement set up here. A search puts its text into the
 * Datalink's key values and reloads the list; searches by period are left to the base form. The
 * report builds its own query from its own options and does not depend on the current search.
 */
#include "companies/UnitSalariosCon.h"

#include <tuple>

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitSalariosCad.h"
#include "companies/UnitSalariosReajuste.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSalariosCon, "Cadastro de Salários", Empresas);

TfrmSalariosCon::TfrmSalariosCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Salários"));
    Datalink.SetSQL(QStringLiteral("SELECT ID_CARGO, DATA, VALOR, CODIGO, NOME, PERCENTUAL FROM SALARIOS_VIEW"));
    Datalink.SetOrdem(QStringLiteral("CODIGO,DATA"));
    SetCadastro(QStringLiteral("SELECT ID_CARGO, DATA, VALOR, PERCENTUAL FROM FP_SALARIOS"),
                {QStringLiteral("ID_CARGO")});
    // The list reads a view: a salary is deleted from its table by job title and date.
    DataSetProvider.setKeyFields(QStringLiteral("ID_CARGO;DATA"));
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        // Only deletions are carried out here; other kinds of update return untouched to the
        // provider.
        if (r.kind() != vcl::UpdateKind::Delete)
            return;
        vcl::Query q(r.transaction(),
                     QStringLiteral("delete from fp_salarios where (id_cargo=:id_cargo) and (data=:data)"));
        // The old values identify the row as it is stored. Both are needed, since the id alone
        // would delete every salary of the title.
        q.setParam(QStringLiteral("id_cargo"), r.oldValue(QStringLiteral("ID_CARGO")));
        q.setParam(QStringLiteral("data"), r.oldValue(QStringLiteral("DATA")));
        q.execute();
        // Marks the record as dealt with, so that the provider does not also try a delete of its
        // own.
        r.applied = true;
    };

    tab.addCalculatedField(QStringLiteral("CARGO"), vcl::FieldType::String, 27);
    // Joins code and name into the one column the grid shows: "0012" and "ANALISTA" give "0012 -
    // ANALISTA".
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("CARGO"))
            .setValue(rs.fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral(" - ")
                      + rs.fieldByName(QStringLiteral("NOME")).asString());
    };
    // The formats belong to the fields of the opened set, so they are put on after each opening.
    tab.afterOpen = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
        rs.fieldByName(QStringLiteral("PERCENTUAL")).setDisplayFormat(QStringLiteral("###,###,##0.00%"));
    };
    DefineColunasGrade({{QStringLiteral("CARGO"), QStringLiteral("Cargo")},
                        {QStringLiteral("DATA"), QStringLiteral("Data"), Qt::AlignCenter},
                        {QStringLiteral("VALOR"), QStringLiteral("Valor"), Qt::AlignRight},
                        {QStringLiteral("PERCENTUAL"), QStringLiteral("Percentual"), Qt::AlignRight}});

    // Search: the job title's name, the value or a period of dates.
    rbtnCodigo->setText(QStringLiteral("&Cargo"));
    // The inherited second button is reused for the value, so rbtnDesc being checked means a
    // search by value in the handlers below.
    rbtnDesc->setText(QStringLiteral("&Valor"));
    rbtnData = new QRadioButton(QStringLiteral("&Data"), PnlProcura);
    rbtnData->setObjectName(QStringLiteral("rbtnData"));
    // Relies on the first item of the search layout being the horizontal row of radio buttons; the
    // date takes the third place, after the two inherited ones.
    static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout())->insertWidget(2, rbtnData);
    connect(rbtnData, &QRadioButton::clicked, this, [this] { AtivaPesquisaPeriodo(QStringLiteral("DATA")); });
    CriaPesquisaPeriodo(QStringLiteral("NOME"));

    tlbtnReajuste = TlBar->addAction(QStringLiteral("Rea&juste"), this, [this] { mnuReajusteClick(); });
    tlbtnReajuste->setObjectName(QStringLiteral("tlbtnReajuste"));
    tlbtnReajuste->setStatusTip(QStringLiteral("Reajuste Automático<J>|Reajuste automático."));
    mnuReajuste = pmnu->addAction(QStringLiteral("Rea&juste"), this, [this] { mnuReajusteClick(); });
    mnuReajuste->setObjectName(QStringLiteral("mnuReajuste"));
    mnuReajuste->setShortcut(Qt::Key_J);

    // Report: a range of job titles and a period of changes.
    TFaixaCodigos::Opcoes opcoes{.mascara = QStringLiteral("9999;0;_"), .largura = 4, .tamanhoMaximo = 4, .consulta = {}};
    opcoes.rotuloInicial = QStringLiteral("Código &inicial:");
    opcoes.rotuloFinal = QStringLiteral("Código &final:");
    opcoes.msgFinalMenor = QStringLiteral("Código final deve ser maior ou igual ao inicial !");
    opcoes.msgSemFinal = QStringLiteral("Informe código final !");
    // The report filters by code alone, so this lookup fills only the code box and asks for no id.
    opcoes.consulta = [](vcl::ComboEdit* e) {
        ConsultaCargos({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
    };
    const TOpcoesFaixa o = MontaOpcoesFaixa(this, grpOpcoes, layoutOpcoes(), opcoes, {});
    faixa = o.faixa;
    // These point at the range's own two boxes; clearing or checking the range through faixa acts
    // on the same widgets.
    cbCargoIni = faixa->cbCodIni;
    cbCargoFim = faixa->cbCodFin;
    cbCargoIni->setObjectName(QStringLiteral("cbCargoIni"));
    cbCargoFim->setObjectName(QStringLiteral("cbCargoFim"));
    std::tie(dtedtInicio, dtedtFim) = CriaPeriodoRelatorio(QStringLiteral(" Período "), QStringLiteral("Listar alterações salarial entre :"));
}

TfrmPadraoCad* TfrmSalariosCon::CriaCadastro() { return new TfrmSalariosCad(this); }

void TfrmSalariosCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // The edit form needs id and date to find one salary. The date goes as text with points, which
    // Firebird reads with the day first; with slashes it would take the month first.
    AbreCadastro({tab.fieldByName(QStringLiteral("ID_CARGO")).asString(),
                  tab.fieldByName(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd.MM.yyyy"))});
}

void TfrmSalariosCon::mnuReajusteClick()
{
    // Without an open list that has rows there is nothing to adjust from here, so the dialog is
    // not offered.
    if (!tab.isActive() || tab.isEmpty())
        return;
    TfrmSalariosReajuste reajuste(this);
    reajuste.exec();
    // The dialog is modal, so the reload comes after it has closed. It happens after a cancel too,
    // which merely reads the same rows again.
    PostReload();
}

void TfrmSalariosCon::rbtnCodigoClick() { AtivaPesquisaTexto(QStringLiteral("NOME"), 20); }

void TfrmSalariosCon::rbtnDescClick() { AtivaPesquisaTexto(QStringLiteral("VALOR"), 10); }


void TfrmSalariosCon::medtProcChange()
{
    if (PeriodoAtivo())
        return TfrmPadraoCon::medtProcChange();
    QString texto = medtProc->text().trimmed();
    // A value is typed with a decimal comma but searched with a point: "1234,56" becomes
    // "1234.56". Names are left alone, since a comma may belong to them.
    if (rbtnDesc->isChecked())
        texto.replace(u',', u'.');
    // The typed text replaces all former key values, and the reload then runs the search with it.
    Datalink.GetKeyParamsValues() = {texto};
    Reload();
}

void TfrmSalariosCon::medtProcEnter()
{
    if (PeriodoAtivo())
        return TfrmPadraoCon::medtProcEnter();
    // With nothing typed there is no search to run, so the focus simply moves on.
    if (medtProc->text().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    // The search is run with the text as it stands before the grid takes the focus, so the user
    // lands on matching rows.
    medtProcChange();
    rxdbgrdConsulta->setFocus();
}

void TfrmSalariosCon::shtRelatorioShow()
{
    // Each showing of the report page starts with no range and no period; a null QDate empties a
    // date box.
    faixa->Limpa();
    dtedtInicio->setDate(QDate());
    dtedtFim->setDate(QDate());
}

// Turns the options into SQL conditions and named parameters that grow side by side. A wrong
// option stops the report with a message and the focus on the box concerned.
void TfrmSalariosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (!faixa->MontaFiltro(filtro, params))
        return;
    QStringList condicoes;
    // The text in filtro only tells whether a range was given; the condition is written anew on
    // the view's CODIGO. Its names must match the INICIAL and FINAL that MontaFiltro puts into
    // params.
    if (!filtro.isEmpty())
        condicoes << QStringLiteral("( CODIGO between :INICIAL and :FINAL)");
    for (auto [edit, mensagem] : {std::pair{dtedtInicio, "Data inicial inválida. Verifique !"},
                                  std::pair{dtedtFim, "Data final inválida. Verifique !"}}) {
        // An empty date is allowed and means no limit; only one that is filled in wrongly is
        // refused. The start is checked first, so the user is led to the first wrong box.
        if (!edit->isEmptyDate() && !edit->isValidDate()) {
            MsgAviso(QString::fromUtf8(mensagem), this);
            edit->setFocus();
            return;
        }
    }
    // An empty date counts as the smallest: a start without an end is refused here.
    const QDate inicio = dtedtInicio->date();
    const QDate fim = dtedtFim->date();
    // Equal dates pass and give a period of one day.
    if (inicio.isValid() && (!fim.isValid() || inicio > fim)) {
        MsgInformacao(QStringLiteral("Data final deve ser maior ou igual à inicial !"), this);
        dtedtFim->setFocus();
        return;
    }
    // An end without a start reaches back without limit.
    if (fim.isValid()) {
        condicoes << (inicio.isValid() ? QStringLiteral("( DATA between :DATA_INICIAL and :DATA_FINAL)")
                                       : QStringLiteral("( DATA <= :DATA_FINAL)"));
        // The start is bound only when the condition names it; with an end alone, the SQL has no
        // DATA_INICIAL parameter.
        if (inicio.isValid())
            params.insert(QStringLiteral("DATA_INICIAL"), inicio);
        params.insert(QStringLiteral("DATA_FINAL"), fim);
    }
    QString sql = QStringLiteral("SELECT ID_CARGO, DATA, VALOR, CODIGO, NOME, PERCENTUAL FROM SALARIOS_VIEW ");
    // Without conditions no "where" is added, and the report lists every salary in the view.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    // Sorting by code and then date keeps the salaries of a title together, oldest first.
    ImprimeRelatorio(QStringLiteral(":/reports/SalariosCon.json"), sql + QStringLiteral(" order by codigo, data"),
                     params);
}
