/*
 * Lists the GPS settings of one company and opens the dialog that adds or edits one of them. The
 * query returns dates and flags, from which calculated fields build the texts the grid shows. A
 * search by months narrows the list through the key parameters and a date range, and reinicia
 * returns it to the whole company. The dialog gets its company, database, keys and month texts
 * from here before it runs, and the list is refreshed afterwards.
 */
#include "companies/UnitEmpresasGPSCon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "companies/UnitEmpresasGPSCad.h"
#include "companies/UnitMesAno13.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "helpers/UnitFuncoes.h"

namespace {

// Turns a date field and its 13th flag into display text. The flag has to be the one that belongs
// to the date, or a 13th would show as a regular month.
QString textoMes(const vcl::RecordSet& rs, const char* data, const char* flag)
{
    return TMesAno::DaData(rs.fieldByName(QString::fromLatin1(data)).asDate(),
                           rs.fieldByName(QString::fromLatin1(flag)).asString())
        .texto();
}
}  // namespace

// The amounts are left out, as the grid does not show them; the dialog reads them with its own
// query.
QString TfrmEmpresasGPSCon::SqlPadrao()
{
    return QStringLiteral("select id_empresa, data, per_inicial, per_final, tp_ev_desp, flag_data_13, "
                          "flag_per_inicial_13, flag_per_final_13 from fp_empresas_gps");
}

TfrmEmpresasGPSCon::TfrmEmpresasGPSCon(QWidget* parent) : TfrmPadraoConEmpresa(QStringLiteral("id_empresa"), parent)
{
    setWindowTitle(QStringLiteral("Configuração de GPS"));
    Datalink.SetSQL(SqlPadrao());
    Datalink.SetOrdem(QStringLiteral("data desc"));
    DataSetProvider.setUpdateTable(QStringLiteral("FP_EMPRESAS_GPS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_EMPRESA;DATA;FLAG_DATA_13"));
    tab.addCalculatedField(QStringLiteral("COMPETENCIA"), vcl::FieldType::String, 7);
    // A full period such as "05/2020 - 08/2020" takes 17 characters, so it fits in 20.
    tab.addCalculatedField(QStringLiteral("PERIODO"), vcl::FieldType::String, 20);
    tab.addCalculatedField(QStringLiteral("TIPO_EVENTO"), vcl::FieldType::String, 12);
    // Works only on the record set it is given and captures nothing. With no month at either end
    // the period is blank; with only a start it reads "05/2020 - ".
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("COMPETENCIA")).setValue(textoMes(rs, "DATA", "FLAG_DATA_13"));
        const QString inicio = textoMes(rs, "PER_INICIAL", "FLAG_PER_INICIAL_13");
        const QString fim = textoMes(rs, "PER_FINAL", "FLAG_PER_FINAL_13");
        rs.fieldByName(QStringLiteral("PERIODO"))
            .setValue(inicio.isEmpty() && fim.isEmpty() ? QString() : inicio + QStringLiteral(" - ") + fim);
        // The letters are those stored by the dialog's origin combo. Any other value, or none,
        // gives a blank text.
        const QString t = rs.fieldByName(QStringLiteral("TP_EV_DESP")).asString().trimmed();
        rs.fieldByName(QStringLiteral("TIPO_EVENTO"))
            .setValue(t == QLatin1String("E")   ? QStringLiteral("EVENTOS")
                      : t == QLatin1String("P") ? QStringLiteral("PATROCÍNIO")
                      : t == QLatin1String("A") ? QStringLiteral("AMBOS")
                                                : QString());
    };
    tab.afterOpen = [](vcl::RecordSet& rs) { rs.setIndexFieldNames(QStringLiteral("DATA")); };
    DefineColunasGrade({{QStringLiteral("COMPETENCIA"), QStringLiteral("Competência")},
                        {QStringLiteral("PERIODO"), QStringLiteral("Período")},
                        {QStringLiteral("TIPO_EVENTO"), QStringLiteral("Tipo Evento Desportivo")}});
    rbtnCodigo->setText(QStringLiteral("&Competência"));
    rbtnDesc->hide();
    // the search is by a period of competences, the 13th salary's among them
    CriaMesesPeriodo(true);
    // Leaving either edit starts the search, which waits until both months are usable.
    for (vcl::MonthEdit* e : {medtMesDe, medtMesAte})
        connect(e, &vcl::MonthEdit::onExit, this, [this] { procuraPeriodo(); });
}

// Shows the company's rows with no month filter: the date key value is left empty and both search
// edits are cleared.
void TfrmEmpresasGPSCon::reinicia()
{
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id_empresa"), QStringLiteral("data")};
    Datalink.GetKeyParamsValues() = QStringList{QString::number(IdEmpresa), QString()};
    Datalink.SetOrdem(QStringLiteral("data desc"));
    Reload();
    medtMesDe->setDate(QDate());
    medtMesAte->setDate(QDate());
}

// Toggles the search panel. The list is reset in both directions, so closing the panel also drops
// a period searched before.
void TfrmEmpresasGPSCon::mnuProcurarClick()
{
    reinicia();
    const bool visivel = !PnlProcura->isVisible();
    PnlProcura->setVisible(visivel);
    if (visivel) {
        rbtnCodigo->setChecked(true);
        // This list is searched by a pair of months, so the single search edit gives way to them.
        medtProc->hide();
        for (QWidget* w : {static_cast<QWidget*>(medtMesDe), static_cast<QWidget*>(lblAte), static_cast<QWidget*>(medtMesAte)})
            w->show();
        medtMesDe->setFocus();
    }
}

// Two empty months bring the whole list back. If just one is filled, or one is invalid, the list
// stays as it is, so typing the first month does not reload it.
void TfrmEmpresasGPSCon::procuraPeriodo()
{
    const TMesAno de = TMesAno::DoMes(medtMesDe);
    const TMesAno ate = TMesAno::DoMes(medtMesAte);
    if (medtMesDe->isEmpty() && medtMesAte->isEmpty()) {
        reinicia();
        return;
    }
    if (!de.valido() || !ate.valido())
        return;
    Datalink.GetKeyParams() = QStringList{QStringLiteral("id_empresa"), QStringLiteral("data")};
    Datalink.GetKeyParamsValues() = QStringList{QString::number(IdEmpresa), QString()};
    // The 1 is the position of data in the key list above, counted from 0; the company at 0 stays
    // a plain value.
    Datalink.SetFaixa(1, de.competencia().toString(QStringLiteral("dd/MM/yyyy")),
                      ate.competencia().toString(QStringLiteral("dd/MM/yyyy")));
    Reload();
}

// Everything is handed over before exec, because the dialog's FormShow already uses IdEmpresa and
// the row's values.
void TfrmEmpresasGPSCon::AbreCadastroEmpresa(bool novo)
{
    auto cadastro = std::make_unique<TfrmEmpresasGPSCad>(this);
    cadastro->IdEmpresa = IdEmpresa;
    cadastro->lblEmpresa->setText(lblEmpresa->text());
    // The dialog runs its duplicate check on this database, through its own transaction object.
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    cadastro->Datalink.SetSQL(TfrmEmpresasGPSCad::SqlPadrao());
    cadastro->Datalink.GetKeyParams() = QStringList{QStringLiteral("id_empresa"), QStringLiteral("data")};
    if (novo) {
        // A new row has no key yet, so both values stay empty.
        cadastro->Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    } else {
        cadastro->Datalink.GetKeyParamsValues() =
            QStringList{QString::number(IdEmpresa),
                        tab.fieldByName(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))};
        // DefineTextos expects digits only: "05/2020" is passed as "052020".
        auto digitos = [this](const char* data, const char* flag) {
            return QString(textoMes(tab, data, flag)).remove(QLatin1Char('/'));
        };
        cadastro->DefineTextos(digitos("DATA", "FLAG_DATA_13"), digitos("PER_INICIAL", "FLAG_PER_INICIAL_13"),
                               digitos("PER_FINAL", "FLAG_PER_FINAL_13"));
    }
    cadastro->exec();
    // The dialog is destroyed before the list is refreshed, and the refresh runs whether it was
    // confirmed or cancelled.
    cadastro.reset();
    PostReload();
}

bool AbreConfiguracaoGPS(QWidget* parent, qint64 idEmpresa, const QString& codigo, const QString& nomeReduzido)
{
    return AbreListaEmpresa<TfrmEmpresasGPSCon>(parent, idEmpresa, codigo, nomeReduzido);
}
