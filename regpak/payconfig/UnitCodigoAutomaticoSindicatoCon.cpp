/*
 * Lists the automatic codes of one union and prints a report of them over ranges the user gives.
 * The caller hands the union over with DefineSindicato, which stores it and swaps the list's
 * filter; FormShow then either titles the window or refuses to go on without a union. Inclusion
 * and alteration both go through abreCadastro, which opens the edit form on a three-part key and
 * asks for a reload afterwards. The report ignores the stored union: condicao turns the range
 * fields into a where clause with its parameters, and bbtnOkRelClick uses that same pair for both
 * of its queries.
 */
#include "payconfig/UnitCodigoAutomaticoSindicatoCon.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTimer>

#include <memory>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoAutomaticoSindicatoCad.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmCodigoAutomaticoSindicatoCon, "Sindicatos - Códigos Automáticos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

const QString SqlLista = QString::fromUtf8(
    "select id_sindicatos, id_evento, codigo_sindicato, codigo_evento, nome_evento, nome_sindicato, dataini, datafim, "
    "minmestrab, maxmestrab from codigo_autom_sind_view");
}  // namespace

TfrmCodigoAutomaticoSindicatoCon::TfrmCodigoAutomaticoSindicatoCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Sindicatos - Códigos Automáticos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Datalink.SetSQL(SqlLista);
    // No union yet: nothing to list until one is handed over.
    Datalink.SetFiltro(s("id_sindicatos = :ID_SINDICATO"), {{s("ID_SINDICATO"), qint64(-1)}});
    Datalink.SetOrdem(s("codigo_sindicato, codigo_evento, dataini"));
    // Rows are read from the view but written to the table. The start date is part of the key, so
    // one event may appear several times for a union, once per period.
    DataSetProvider.setUpdateTable(s("FP_SIND_CAS"));
    DataSetProvider.setKeyFields(s("ID_SINDICATOS;ID_EVENTO;DATAINI"));

    tab.addCalculatedField(s("EVENTO"), vcl::FieldType::String, 40);
    tab.addCalculatedField(s("PERIODO"), vcl::FieldType::String, 30);
    tab.addCalculatedField(s("MESES"), vcl::FieldType::String, 12);
    // The texts are rebuilt from the row's own fields. Event 12 shows as "0012 - " plus at most 30
    // characters of the name, 37 in all, which fits the 40 declared above.
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        auto texto = [&](const char* campo) { return rs.fieldByName(s(campo)).asString(); };
        auto data = [&](const char* campo) {
            const vcl::Field& f = rs.fieldByName(s(campo));
            // A null date gives an empty text, so a period without an end shows as "01/03/2020 -
            // ".
            return f.isNull() ? QString() : f.asDate().toString(s("dd/MM/yyyy"));
        };
        // Pads to three digits: 6 and 12 months read "006 a 012".
        auto meses = [&](const char* campo) { return QStringLiteral("%1").arg(rs.fieldByName(s(campo)).asInt(), 3, 10, QLatin1Char('0')); };
        rs.fieldByName(s("EVENTO")).setValue(Strzero(texto("CODIGO_EVENTO"), 4) + s(" - ") + texto("NOME_EVENTO").left(30));
        rs.fieldByName(s("PERIODO")).setValue(data("DATAINI") + s(" - ") + data("DATAFIM"));
        rs.fieldByName(s("MESES")).setValue(meses("MINMESTRAB") + s(" a ") + meses("MAXMESTRAB"));
    };
    DefineColunasGrade({{s("EVENTO"), s("Evento")}, {s("PERIODO"), s("Período")}, {s("MESES"), s("Meses")}});

    rbtnCodigo->setText(s("&Evento"));
    rbtnDesc->setText(s("&Data Inicial Período"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = s("codigo_evento"),
                       .mascaraCodigo = s("9999;0;_")});
    // The period search is created once here; rbtnDescClick switches it on for the start date and
    // rbtnCodigoClick switches it off again.
    CriaPesquisaPeriodo(s("codigo_evento"));

    auto* opcoes = new QFormLayout;
    // Builds one row with a start and an end code. The two pointers come by reference because the
    // lambda itself creates the controls and fills in the members, so nothing may touch those
    // members before their call to it.
    auto faixa = [&](const char* rotulo, vcl::ComboEdit*& ini, vcl::ComboEdit*& fin, const char* mascara,
                     std::function<void(vcl::ComboEdit*)> consulta, int largura) {
        ini = new vcl::ComboEdit(grpOpcoes);
        fin = new vcl::ComboEdit(grpOpcoes);
        auto* linha = new QHBoxLayout;
        for (vcl::ComboEdit* e : {ini, fin}) {
            e->setEditMask(s(mascara));
            e->setFixedWidth(90);
            // The lookup is captured by copy: the parameter is gone when the lambda returns, while
            // the button may be clicked much later.
            connect(e, &vcl::ComboEdit::buttonClicked, this, [e, consulta] { consulta(e); });
            connect(e, &vcl::MaskEdit::onExit, this, [e, largura](QWidget*) {
                // A typed code is zero-filled on leaving: with a width of 3, "7" becomes "007". An
                // empty field stays empty, since condicao reads it as no limit.
                const QString d = TiraMask(e->fieldText()).trimmed();
                if (!d.isEmpty())
                    e->setFieldText(Strzero(d, largura));
            });
            linha->addWidget(e);
        }
        linha->addStretch();
        opcoes->addRow(s(rotulo), linha);
    };
    faixa("Código Sindic&ato", cbSindIni, cbSindFin, "999;0;_", [](vcl::ComboEdit* e) {
        ConsultaSindicatos({e}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr, "tipo='F'");
    }, 3);
    faixa("Códi&go Evento", cbEventoIni, cbEventoFin, "9999;0;_", [](vcl::ComboEdit* e) {
        ConsultaEventos({e}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr);
    }, 4);
    cbSindIni->setObjectName(s("cbSindIni"));
    cbSindFin->setObjectName(s("cbSindFin"));
    cbEventoIni->setObjectName(s("cbEventoIni"));
    cbEventoFin->setObjectName(s("cbEventoFin"));
    dtIni = new vcl::DateEdit(grpOpcoes);
    dtFin = new vcl::DateEdit(grpOpcoes);
    dtIni->setObjectName(s("dtIni"));
    dtFin->setObjectName(s("dtFin"));
    auto* datas = new QHBoxLayout;
    for (vcl::DateEdit* d : {dtIni, dtFin}) {
        d->setFixedWidth(100);
        datas->addWidget(d);
    }
    datas->addStretch();
    opcoes->addRow(s("Data I&nicial"), datas);
    layoutOpcoes()->addLayout(opcoes);
    resize(640, 460);
}

void TfrmCodigoAutomaticoSindicatoCon::DefineSindicato(qint64 id, const QString& codigo, const QString& nome)
{
    m_id = id;
    m_codigo = codigo;
    m_nome = nome;
    // Replaces the -1 filter of the constructor. It has to be set before the form is shown,
    // because FormShow looks at m_id to decide whether to continue.
    Datalink.SetFiltro(s("id_sindicatos = :ID_SINDICATO"), {{s("ID_SINDICATO"), id}});
}

void TfrmCodigoAutomaticoSindicatoCon::FormShow()
{
    if (m_id <= 0) {
        MsgInformacao(s("Os códigos automáticos são cadastrados pelo Cadastro de Sindicato Funcionários."), this);
        // Closing is left to the event loop, so that the showing of the form ends before reject
        // runs. The base FormShow is skipped on this path.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    setWindowTitle(s("Cadastro de C.A.S.: ") + m_codigo + s(" - ") + m_nome);
    TfrmPadraoCon::FormShow();
}

void TfrmCodigoAutomaticoSindicatoCon::rbtnCodigoClick()
{
    // The period search is switched off before the base handler takes over the code search, and
    // the width is set once that handler has run.
    DesativaPesquisaPeriodo();
    TfrmPadraoCon::rbtnCodigoClick();
    medtProc->setFixedWidth(75);
}

void TfrmCodigoAutomaticoSindicatoCon::rbtnDescClick() { AtivaPesquisaPeriodo(s("dataini")); }

void TfrmCodigoAutomaticoSindicatoCon::ProcuraExibida(bool visivel)
{
    // Hiding the search goes back to an empty event code as key, orders by event code and reloads.
    // The union filter is not touched, so the list stays with the same union.
    if (!visivel) {
        TfrmPadraoCon::ProcuraExibida(false);
        Datalink.GetKeyParams() = {s("codigo_evento")};
        Datalink.GetKeyParamsValues() = {QString()};
        Datalink.SetOrdem(s("codigo_evento"));
        Reload();
        return;
    }
    TfrmPadraoCon::ProcuraExibida(true);
}

// Opens the edit form for a new row or for the current one. It runs modally on its own transaction
// over the same database, and gets the union before its key values.
void TfrmCodigoAutomaticoSindicatoCon::abreCadastro(bool novo)
{
    auto cadastro = std::make_unique<TfrmCodigoAutomaticoSindicatoCad>(this);
    cadastro->IBTransaction.setDatabase(IBTransaction.database());
    cadastro->DefineSindicato(m_id, m_codigo, m_nome);
    if (novo) {
        // The three values stand for union, event and start date, in the order of the key fields
        // set in the constructor. A new row leaves all of them empty.
        cadastro->Datalink.GetKeyParamsValues() = {QString(), QString(), QString()};
    } else {
        cadastro->Datalink.GetKeyParamsValues() = {tab.fieldByName(s("ID_SINDICATOS")).asString(),
                                                   tab.fieldByName(s("ID_EVENTO")).asString(),
                                                   tab.fieldByName(s("DATAINI")).asDate().toString(s("dd/MM/yyyy"))};
        // The event's code and name come from the current list row, so they must be read before
        // anything moves the list.
        cadastro->DefineEvento(tab.fieldByName(s("CODIGO_EVENTO")).asString(),
                               tab.fieldByName(s("NOME_EVENTO")).asString());
    }
    cadastro->exec();
    // The edit form and its transaction are destroyed before the list is asked to reload.
    cadastro.reset();
    PostReload();
}

void TfrmCodigoAutomaticoSindicatoCon::mnuIncluirClick() { abreCadastro(true); }

void TfrmCodigoAutomaticoSindicatoCon::mnuAlterarClick()
{
    // Without a current row there are no key values to hand over.
    if (!tab.isActive() || tab.isEmpty())
        return;
    abreCadastro(false);
}

void TfrmCodigoAutomaticoSindicatoCon::shtRelatorioShow()
{
    // Each showing of the report page starts with empty ranges. The list type is spelled out
    // because the combo and date pointers differ and would not deduce to one common type.
    for (vcl::MaskEdit* e : std::initializer_list<vcl::MaskEdit*>{cbSindIni, cbSindFin, cbEventoIni, cbEventoFin, dtIni, dtFin})
        e->setFieldText(QString());
}

void TfrmCodigoAutomaticoSindicatoCon::RelatorioSemDados()
{
    MsgInformacao(s("Não há dados compatíveis com as opções informadas !"), this);
}

// Turns the ranges into a where clause and its parameters. Unions "001" to "005" with event "0010"
// alone give " where codigo_sindicato between :SIND_INI and :SIND_FIN and codigo_evento =
// :EVENTO_INI". On a refusal it returns false with filtro untouched, though params may already
// hold some values, so the caller must drop both.
bool TfrmCodigoAutomaticoSindicatoCon::condicao(QString& filtro, QVariantMap& params)
{
    QStringList partes;
    auto codigos = [&](vcl::ComboEdit* ini, vcl::ComboEdit* fin, const char* coluna, const char* msg, const char* p) {
        const QString a = TiraMask(ini->fieldText()).trimmed(), b = TiraMask(fin->fieldText()).trimmed();
        // Without an initial code there is no restriction, even if a final one was typed.
        if (a.isEmpty())
            return true;
        if (b.isEmpty()) {
            // An initial code alone: that one code.
            partes << s(coluna) + s(" = :") + s(p) + s("_INI");
        } else if (b.toLongLong() < a.toLongLong()) {
            // The codes are compared as numbers, not as text. Equal codes pass and make a range of
            // one.
            MsgInformacao(s(msg), this);
            fin->setFocus();
            return false;
        } else {
            partes << s(coluna) + s(" between :") + s(p) + s("_INI and :") + s(p) + s("_FIN");
            params.insert(s(p) + s("_FIN"), b);
        }
        // Both forms of the condition use _INI, while _FIN is added only with "between". The
        // parameters must match the names in the text, since bbtnOkRelClick sets every one of them
        // on its query.
        params.insert(s(p) + s("_INI"), a);
        return true;
    };
    if (!codigos(cbSindIni, cbSindFin, "codigo_sindicato", "Sindicato final não pode ser menor que o inicial !", "SIND")
        || !codigos(cbEventoIni, cbEventoFin, "codigo_evento", "Evento final não pode ser menor que o inicial !", "EVENTO"))
        return false;
    // The dates follow the rule of the codes: no start means no restriction, a start alone means
    // that very day. Each date is checked for validity before the two are compared.
    if (!dtIni->isEmptyDate()) {
        if (!dtIni->isValidDate()) {
            MsgAviso(s("Data inválida !"), this);
            dtIni->setFocus();
            return false;
        }
        if (dtFin->isEmptyDate()) {
            partes << s("dataini = :DATA_INI");
        } else {
            if (!dtFin->isValidDate()) {
                MsgAviso(s("Data inválida !"), this);
                dtFin->setFocus();
                return false;
            }
            if (dtFin->date() < dtIni->date()) {
                MsgInformacao(s("Data final não pode ser menor que a inicial !"), this);
                dtFin->setFocus();
                return false;
            }
            partes << s("dataini between :DATA_INI and :DATA_FIN");
            params.insert(s("DATA_FIN"), dtFin->date());
        }
        params.insert(s("DATA_INI"), dtIni->date());
    }
    filtro = partes.isEmpty() ? QString() : s(" where ") + partes.join(s(" and "));
    return true;
}

// Prints the unions that have codes in the ranges, with their codes as a second data source.
void TfrmCodigoAutomaticoSindicatoCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    if (!condicao(filtro, params))
        return;
    // The view has a row per code, so without "distinct" a union with three codes would come out
    // three times.
    const QString sql = s("select distinct id_sindicatos, codigo_sindicato, nome_sindicato from codigo_autom_sind_view")
                        + filtro + s(" order by codigo_sindicato");
    // The callback holds filtro and params by reference, so it has to run before this method
    // returns. It repeats the same filter for the codes, which keeps them consistent with the
    // unions selected above.
    ImprimeRelatorio(s(":/reports/CodigoAutomaticoSindicatoCon.json"), sql, params, [&](vcl::Report& r) {
        vcl::Transaction tr(IBTransaction.database());
        tr.setCommitOnStop(true);
        vcl::Query q(tr, s("select * from codigo_autom_sind_view") + filtro + s(" order by codigo_evento, dataini"));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.setParam(it.key(), it.value());
        r.setDataSource(s("Codigos"), vcl::ReportTable::fromQuery(q));
    });
}
