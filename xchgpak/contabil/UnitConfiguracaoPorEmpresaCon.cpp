/*
 * Shows the current company's event mappings in a grid, joined to the event and, where there is
 * one, the cost centre, and leaves the editing to TfrmConfiguracaoEspecificaCad. The constructor
 * fixes the query, the company filter and two search keys; typing in either search box refills
 * both key values and reloads the grid. When the form is shown, the company's configuration type
 * is read, and a company of another type gets a message and a queued close.
 */
#include "contabil/UnitConfiguracaoPorEmpresaCon.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "Mensagens.h"
#include "contabil/UnitConfiguracaoPorEmpresaCad.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoEspecificaCon, "Configuração Específica", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfiguracaoEspecificaCon::TfrmConfiguracaoEspecificaCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(c("Configuração Específica"));
    // The event is required, so it is an inner join; the cost centre is a left join, so that a
    // mapping for the whole company still appears. Its Centro_Custo column is then null, since
    // concatenating with null gives null.
    Datalink.SetSQL(c("select fp_intctb_config_especifica.id, fp_eventos.codigo, fp_centro_custo.c_custo, "
                      "fp_eventos.codigo||' - '||fp_eventos.descricao as Evento, "
                      "fp_centro_custo.c_custo||' - '||fp_centro_custo.nome as Centro_Custo "
                      "from fp_intctb_config_especifica "
                      "inner join fp_eventos on fp_eventos.id = fp_intctb_config_especifica.id_evento "
                      "left join fp_centro_custo on fp_centro_custo.id = fp_intctb_config_especifica.id_ccusto"));
    Datalink.SetFiltro(c("fp_intctb_config_especifica.id_emp = :ID_EMP"), {{c("ID_EMP"), iIDEmp}});
    Datalink.SetOrdem(c("fp_eventos.codigo,fp_centro_custo.c_custo"));
    SetCadastro(TfrmConfiguracaoEspecificaCad::SqlPadrao(), {c("id")});
    DataSetProvider.setUpdateTable(c("FP_INTCTB_CONFIG_ESPECIFICA"));
    DataSetProvider.setKeyFields(c("ID"));
    DefineColunasGrade({{c("EVENTO"), c("Evento")}, {c("CENTRO_CUSTO"), c("Centro Custo")}});

    // The search: an event code and a cost centre's code, both searched at once.
    UsaPesquisaPropria();
    rbtnCodigo->hide();
    rbtnDesc->hide();
    medtProc->setEditMask(c("9999;0;_"));
    medtCCusto = new vcl::MaskEdit(PnlProcura);
    medtCCusto->setObjectName(c("medtCCusto"));
    medtCCusto->setEditMask(c("999\\.999\\.9999;0;_"));
    medtCCusto->setProperty(EnterProprio, true);
    layoutLinhaProcura()->addWidget(medtCCusto);
    medtCCusto->hide();
    connect(medtCCusto, &QLineEdit::textEdited, this, [this] { pesquisa(); });
    connect(medtCCusto, &QLineEdit::returnPressed, this, [this] { medtProcEnter(); });
    // Keys and values pair up by position, event first and cost centre second; pesquisa() must
    // fill the values in this same order.
    Datalink.GetKeyParams() = QStringList{c("fp_eventos.codigo"), c("fp_centro_custo.c_custo")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    SemRelatorio();
}

void TfrmConfiguracaoEspecificaCon::FormShow()
{
    TfrmPadraoCon::FormShow();
    const QVariant tipo = vcl::selectValue(
        IBTransaction, c("select ge_empresas_folha.int_tipo_conf from  ge_empresas_folha "
                         "where ge_empresas_folha.id_empresa = :ID_EMP"),
        {{c("ID_EMP"), iIDEmp}});
    const QString t = tipo.toString().trimmed();
    // A null or blank type and a type other than "E" both close the form; only the message
    // differs.
    if (t == c("E"))
        return;
    MessageBox(t.isEmpty() ? c("Esta empresa não possui Tipo de Configuração definido!! ")
                           : c("A empresa não utiliza Configuração Específica!!"),
               ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, this);
    // closing inside the show would leave a modal loop waiting for nothing
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

TfrmPadraoCad* TfrmConfiguracaoEspecificaCon::CriaCadastro() { return new TfrmConfiguracaoEspecificaCad(this); }

QString TfrmConfiguracaoEspecificaCon::PerguntaExclusao() const
{
    return c("Confirma a exclusão desta Configuração Específica?");
}

void TfrmConfiguracaoEspecificaCon::ProcuraExibida(bool visivel)
{
    medtProc->setEnabled(true);
    medtProc->setVisible(visivel);
    medtCCusto->setVisible(visivel);
    medtProc->clear();
    // Clearing by code does not emit textEdited, so emptying this box starts no search of its own.
    medtCCusto->clear();
    if (visivel)
        medtProc->setFocus();
}

void TfrmConfiguracaoEspecificaCon::medtProcChange() { pesquisa(); }

// The cost centre only narrows an event. With no event typed both values go empty, even if a cost
// centre is filled in; event "12" alone gives "12" and an empty second value.
void TfrmConfiguracaoEspecificaCon::pesquisa()
{
    const QString evento = medtProc->fieldText().trimmed();
    Datalink.GetKeyParamsValues() =
        evento.isEmpty() ? QStringList{QString(), QString()} : QStringList{evento, medtCCusto->fieldText().trimmed()};
    Reload();
}

// Enter walks through the search boxes until both are filled; only then does it search and move to
// the grid.
void TfrmConfiguracaoEspecificaCon::medtProcEnter()
{
    if (medtProc->fieldText().trimmed().isEmpty() || medtCCusto->fieldText().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    pesquisa();
    rxdbgrdConsulta->setFocus();
}
