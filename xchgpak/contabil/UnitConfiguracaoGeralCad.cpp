/*
 * Edits the mapping of one event, whose id is also the key of the record. Showing the form and
 * finding an event both end in mostraMapeamento, which checks the history table before it fills or
 * clears the controls. Typing an event that already has a mapping moves the form from a new record
 * to the stored one, and the base class calls regraQuebrada when OK is pressed.
 */
#include "contabil/UnitConfiguracaoGeralCad.h"

#include <QLineEdit>

#include "controls/DBControls.h"
#include "dbf/UnitTabelaDBF.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoGeralCad, "Configuração Geral", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

QString TfrmConfiguracaoGeralCad::SqlPadrao()
{
    return c("select fp_intctb_config_geral.id_evento, fp_intctb_config_geral.deb_normal, "
             "fp_intctb_config_geral.deb_red_acesso, fp_intctb_config_geral.deb_red_auxiliar, "
             "fp_intctb_config_geral.deb_outras, fp_intctb_config_geral.cred_normal, "
             "fp_intctb_config_geral.cred_red_acesso, fp_intctb_config_geral.cred_red_auxiliar, "
             "fp_intctb_config_geral.cred_outras, fp_intctb_config_geral.cod_historico, "
             "fp_intctb_config_geral.complemento from fp_intctb_config_geral "
             "where fp_intctb_config_geral.id_evento = :id_evento");
}

TfrmConfiguracaoGeralCad::TfrmConfiguracaoGeralCad(QWidget* parent)
    : TfrmConfiguracaoContabilCad(parent, c("Configuração Geral "), c(" Histórico Padrão "),
                                  c("Já existe uma Configuração Geral igual a esta , verificar !"))
{
    Datalink.SetSQL(SqlPadrao());
    // The name must match the :id_evento parameter of SqlPadrao, and the list of values below
    // holds one entry for each name.
    Datalink.GetKeyParams() = QStringList{c("id_evento")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(c("FP_INTCTB_CONFIG_GERAL"));
    DataSetProvider.setKeyFields(c("ID_EVENTO"));
    // The key is the event: written as any column, no generator.
    DataSetProvider.setFieldFlags(c("ID_EVENTO"), {.inUpdate = true, .inWhere = true, .inKey = true});
}

void TfrmConfiguracaoGeralCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    mostraMapeamento();
}

// Shows the record the form is on: a new one to be typed from its event, or a stored one.
void TfrmConfiguracaoGeralCad::mostraMapeamento()
{
    const QString pasta = pastaContabil();
    verificaHistoricos(pasta.isEmpty() ? QString() : CaminhoContabil(pasta, {c("Cghp.dbf")}));
    const bool novo = registroNovo();
    // The event is the key, so it can be typed only while the mapping is new.
    dbedtCodigo->setEnabled(novo);
    if (novo) {
        dbedtCodigo->clear();
        edtDescricao->clear();
        dbedtCodigo->setFocus();
        return;
    }
    // A stored record brings only codes; the event's description and the history's name are looked
    // up from them.
    codigos()->PreencheTodos();
    preencheDescHistorico();
    edtDebNormal->setFocus();
}

void TfrmConfiguracaoGeralCad::eventoVerificado()
{
    // An event already mapped: its mapping is what is being typed.
    if (registroNovo() && ConsultaConfiguracaoGeral(Datalink, tab.fieldByName(c("ID_EVENTO")).asInt64())) {
        AtualizaModo();
        mostraMapeamento();
    }
}

std::pair<QString, QWidget*> TfrmConfiguracaoGeralCad::regraQuebrada() const
{
    const bool contas = dado(edtDebNormal) || dado(edtCredNormal) || dado(edtDebAcesso) || dado(edtCredAcesso)
                        || dado(edtDebAuxiliar) || dado(edtCredAuxiliar) || dado(edtDebOutras) || dado(edtCredOutras);
    if (!contas)
        return {c("Informe pelo menos um conjunto de contas !"), edtDebNormal};
    // The list is built before the loop, so all five rules are evaluated and the first broken one
    // in this order is reported. With a debit account lacking its credit and no history either,
    // the user is told of the account first.
    for (auto regra : {regraNormais(), regraReduzidas(), regraReduzidasIguais(), regraOutras(edtCredOutras),
                        regraHistorico()})
        if (regra.second)
            return regra;
    return {};
}
