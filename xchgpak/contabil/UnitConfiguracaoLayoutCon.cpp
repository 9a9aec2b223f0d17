/*
 * Lists the accounting-export layouts and opens the layout form to add or change one. The query
 * gives the table's id the alias id_intctb, and that name serves as the key both for the edit form
 * and for updates. Deletion goes through the base class once the layout is known not to be
 * protected.
 */
#include "contabil/UnitConfiguracaoLayoutCon.h"

#include <QAction>

#include "Mensagens.h"
#include "contabil/UnitConfiguracaoLayoutCad.h"
#include "controls/DBGrid.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoLayoutCon, "Configuração de Layouts", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmConfiguracaoLayoutCon::TfrmConfiguracaoLayoutCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(c("Configuração de Layouts"));
    Datalink.SetSQL(c("select  fp_intctb_layout.id as id_intctb,   fp_intctb_layout.nome,  fp_intctb_layout.tipo,  "
                      "fp_intctb_layout.separador_campo,  fp_intctb_layout.flag_protegido as flag  from fp_intctb_layout"));
    Datalink.SetOrdem(c("nome"));
    SetCadastro(TfrmConfiguracaoLayoutCad::SqlPadrao(), {c("id_intctb")});
    DataSetProvider.setUpdateTable(c("FP_INTCTB_LAYOUT"));
    DataSetProvider.setKeyFields(c("ID_INTCTB"));
    // The width of 10 just fits "Delimitado", the longer of the two texts.
    tab.addCalculatedField(c("TIPO_TEXTO"), vcl::FieldType::String, 10);
    // Turns the stored letter into words for the grid: F gives "Fixo", D gives "Delimitado" and
    // anything else stays blank.
    tab.onCalcFields = [](vcl::RecordSet& rs) {
        const QString tipo = rs.fieldByName(c("TIPO")).asString().trimmed();
        rs.fieldByName(c("TIPO_TEXTO"))
            .setValue(tipo == c("F") ? c("Fixo") : tipo == c("D") ? c("Delimitado") : QString());
    };
    DefineColunasGrade({{c("NOME"), c("Nome")},
                        {c("TIPO_TEXTO"), c("Tipo")},
                        {c("SEPARADOR_CAMPO"), c("Separador de Campo"), Qt::AlignCenter}});
    rxdbgrdConsulta->setColumns({c("NOME"), c("TIPO_TEXTO"), c("SEPARADOR_CAMPO")});
    // Only the list: no search, no report.
    tlbtnProcurar->setVisible(false);
    mnuProcurar->setVisible(false);
    SemRelatorio();
}

TfrmPadraoCad* TfrmConfiguracaoLayoutCon::CriaCadastro() { return new TfrmConfiguracaoLayoutCad(this); }

QString TfrmConfiguracaoLayoutCon::PerguntaExclusao() const { return c("Confirma a exclusão desta Configuração ?"); }

// Stops before the base class asks for confirmation when there is no row or the layout is
// protected.
void TfrmConfiguracaoLayoutCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // A layout shipped protected stays, whatever a company does with it.
    if (tab.fieldByName(c("FLAG")).asString().trimmed() == c("S")) {
        MsgAviso(c("Layout protegido não pode ser excluído."), this);
        return;
    }
    TfrmPadraoCon::mnuExcluirClick();
}
