/*
 * Builds the list form for the leave-code configurations: the constructor sets the view query, the
 * grid, the search controls and the report options. Opening a row hands its code id and start date
 * to the entry form, and that same pair identifies the row to delete. Since the list reads a view,
 * deletes are redirected to the table fp_codigo_afastamento_conf. The report runs its own query on
 * the same view, narrowed by the period and code given in the options.
 */
#include "payconfig/UnitCodigoAfastamentoCon.h"

#include <QGroupBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitCodigoAfastamentoCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCodigoAfastamentoCon, "Cadastro de Código de Afastamento Configuração", Folha);

namespace {
// The literals hold accented Portuguese text, so they are decoded as UTF-8 explicitly.
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmCodigoAfastamentoCon::TfrmCodigoAfastamentoCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Cadastro de Código de Afastamento Configuração"));
    Datalink.SetSQL(s("select id_help_afast, data_inicial, data_final, codigo_afastamento, "
                      "upper(substring(descricao_afastamento from 1 for 80)) as descricao_afastamento, "
                      "mediaafastamento, mediaafastamentomaternidade from cod_afast_conf_view "));
    Datalink.SetOrdem(s("codigo_afastamento,data_inicial"));
    // The key columns are listed in the order in which mnuAlterarClick passes their values: code
    // id, then start date. Change both together.
    SetCadastro(TfrmCodigoAfastamentoCad::SqlPadrao(), {s("id_help_afast"), s("data_inicial")});
    // The list reads a view: a configuration is deleted by its code and start date.
    DataSetProvider.setKeyFields(s("ID_HELP_AFAST;DATA_INICIAL"));
    // Only deletes are handled here; any other kind of update returns with r.applied untouched.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() != vcl::UpdateKind::Delete)
            return;
        vcl::Query q(r.transaction(), s("delete from fp_codigo_afastamento_conf where (id_help_afast = :id_help_afast) "
                                        "and (data_inicial = :data_inicial)"));
        // The old values are the key the row was read with, so the delete targets the stored
        // configuration. Both parts are needed, because one code can have several configurations
        // with different start dates.
        q.setParam(s("id_help_afast"), r.oldValue(s("ID_HELP_AFAST")));
        q.setParam(s("data_inicial"), r.oldValue(s("DATA_INICIAL")));
        q.execute();
        // Marks the delete as already carried out by the query above.
        r.applied = true;
    };
    DefineColunasGrade({{s("DATA_INICIAL"), s("Data Inicial"), Qt::AlignCenter},
                        {s("DATA_FINAL"), s("Data Final"), Qt::AlignCenter},
                        {s("CODIGO_AFASTAMENTO"), s("Código"), Qt::AlignCenter},
                        {s("DESCRICAO_AFASTAMENTO"), s("Descrição Afastamento")}});

    rbtnCodigo->setText(s("&Código Afast."));
    rbtnDesc->setText(s("Desc&rição Afast."));
    rbtnData = new QRadioButton(s("&Data Inicial"), PnlProcura);
    rbtnData->setObjectName(s("rbtnData"));
    // Index 2 makes this the third widget of the search row. The cast requires the first item of
    // the search layout to be a QHBoxLayout, so a change to the layout in the base form must be
    // followed here.
    static_cast<QHBoxLayout*>(layoutProcura()->itemAt(0)->layout())->insertWidget(2, rbtnData);
    connect(rbtnData, &QRadioButton::clicked, this, [this] { AtivaPesquisaPeriodo(s("data_inicial")); });
    CriaPesquisaPeriodo(s("codigo_afastamento"));
    medtProc->setUpperCase(true);

    auto* opcoes = new QFormLayout;
    layoutOpcoes()->addLayout(opcoes);
    cbeCodigoRel = new vcl::ComboEdit(grpOpcoes);
    cbeCodigoRel->setObjectName(s("cbeCodigoRel"));
    // Two characters, the same length rbtnCodigoClick allows when searching by code.
    cbeCodigoRel->setMaxLength(2);
    cbeCodigoRel->setUpperCase(true);
    cbeCodigoRel->setFixedWidth(70);
    connect(cbeCodigoRel, &vcl::ComboEdit::buttonClicked, this, [this] {
        ConsultaHelp({cbeCodigoRel}, {s("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr, "chave=204");
    });
    opcoes->addRow(s("Informe o código de afastamento :"), cbeCodigoRel);
    cmbboxOrdem = new QComboBox(grpOpcoes);
    cmbboxOrdem->setObjectName(s("cmbboxOrdem"));
    // bbtnOkRelClick tests the position in this list, not the text: index 1 orders by date.
    cmbboxOrdem->addItems({s("Código"), s("Data")});
    opcoes->addRow(s("Ordem"), cmbboxOrdem);
    std::tie(dtedtInicio, dtedtFim) = CriaPeriodoRelatorio(s(" Período "), s("Listar configuraçoes entre :"));
}

TfrmPadraoCad* TfrmCodigoAfastamentoCon::CriaCadastro() { return new TfrmCodigoAfastamentoCad(this); }

// Does nothing without a current row. The start date travels as day.month.year text, so 5 March
// 2024 is passed as 05.03.2024.
void TfrmCodigoAfastamentoCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    AbreCadastro({tab.fieldByName(s("ID_HELP_AFAST")).asString(),
                  tab.fieldByName(s("DATA_INICIAL")).asDate().toString(s("dd.MM.yyyy"))});
}

void TfrmCodigoAfastamentoCon::rbtnCodigoClick() { AtivaPesquisaTexto(s("codigo_afastamento"), 2); }

void TfrmCodigoAfastamentoCon::rbtnDescClick() { AtivaPesquisaTexto(s("descricao_afastamento_red"), 30); }

// Each time the report page is shown, the code is emptied and the order goes back to the first
// entry; the two dates are left as they are.
void TfrmCodigoAfastamentoCon::shtRelatorioShow()
{
    cbeCodigoRel->setFieldText(QString());
    cmbboxOrdem->setCurrentIndex(0);
}

// Collects SQL conditions and their parameters side by side, then appends the joined filter and
// the order to the report query. A failed date check focuses the faulty field and returns before
// anything is printed.
void TfrmCodigoAfastamentoCon::bbtnOkRelClick()
{
    QStringList condicoes;
    QVariantMap params;
    const bool temInicio = !dtedtInicio->isEmptyDate(), temFim = !dtedtFim->isEmptyDate();
    if (temInicio) {
        for (vcl::DateEdit* e : temFim ? std::vector{dtedtInicio, dtedtFim} : std::vector{dtedtInicio})
            if (!e->isValidDate()) {
                MsgInformacao(s("Data inválida. Verifique !"), this);
                e->setFocus();
                return;
            }
        // Equal dates pass, which gives a period of one day.
        if (temFim && dtedtInicio->date() > dtedtFim->date()) {
            MsgInformacao(s("A data final deve ser maior ou igual à data inicial. Verifique !"), this);
            dtedtFim->setFocus();
            return;
        }
        params.insert(s("INICIO"), dtedtInicio->date());
        if (temFim) {
            // Both ends are included: with 01.01.2024 and 31.01.2024 the report lists the
            // configurations that start in January, whatever their end date.
            condicoes << s("data_inicial between :INICIO and :FIM");
            params.insert(s("FIM"), dtedtFim->date());
        } else {
            // A start date alone means exactly that day, not "from that day on".
            condicoes << s("data_inicial = :INICIO");
        }
    }
    // Trimmed and uppercased before the comparison, so " a1 " looks for A1; a blank code adds no
    // condition.
    const QString codigo = cbeCodigoRel->fieldText().trimmed().toUpper();
    if (!codigo.isEmpty()) {
        condicoes << s("codigo_afastamento = :CODIGO");
        params.insert(s("CODIGO"), codigo);
    }
    // The leading spaces here and in the order clause are needed, because both are glued directly
    // to the view name that ends the select.
    const QString filtro = condicoes.isEmpty() ? QString() : s(" where ") + condicoes.join(s(" and "));
    const QString ordem = cmbboxOrdem->currentIndex() == 1 ? s(" order by data_inicial")
                                                           : s(" order by codigo_afastamento,data_inicial");
    // A null exige_exame_ret falls into the else branch and prints as NÃO. In SQL a concatenation
    // with null is null, so an event column with no code or no description comes out empty.
    ImprimeRelatorio(s(":/reports/CodigoAfastamentoCon.json"),
                     s("select codigo_afastamento, codigo_afastamento || ' - ' || "
                       "substring(descricao_afastamento from 1 for 80) as afastamento, data_inicial, data_final, "
                       "dias_pagos_empresa, dias_pagos_inss, incide_fgts, dias_estabilidade, "
                       "case exige_exame_ret when 'S' then 'SIM' else 'NÃO' end as exame, "
                       "codigo_evento_pgto_empresa || ' - ' || desc_evento_pgto_empresa as evento_empresa, "
                       "codigo_evento_pgto_13salario || ' - ' || desc_evento_pgto_13salario as evento_13, "
                       "codigo_evento_medias || ' - ' || desc_evento_medias as evento_medias from cod_afast_conf_view")
                         + filtro + ordem,
                     params);
}
