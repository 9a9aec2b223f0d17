/*
 * Edits the mapping of one payroll event, optionally narrowed to a cost centre, to debit and
 * credit accounts and a history for the current company. The company's settings and the accounting
 * system's DBF files decide which inputs are open: dadosEmpresa finds the account type, the
 * history table and the chart of accounts, and controleConta applies the type. A new record is
 * typed in order, event first and then cost centre; leaving the cost centre switches to the stored
 * mapping if that pair already has one. m_contaDebito and m_contaCredito remember whether each
 * reduced account was found, and regraQuebrada relies on them when it looks for the first broken
 * rule.
 */
#include "contabil/UnitConfiguracaoPorEmpresaCad.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "dbf/UnitTabelaDBF.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmConfiguracaoEspecificaCad, "Configuração Específica", Arquivos);

namespace {
QString c(const char* texto) { return QString::fromUtf8(texto); }

// A company's code or year of the accounting system enters a path only as four digits: anything
// else would name another folder, so the file counts as missing.
bool quatroDigitos(const QString& texto)
{
    static const QRegularExpression digitos(QStringLiteral("^\\d{4}$"));
    return digitos.match(texto).hasMatch();
}

// What the accounting system's company register says of a company: how it keeps its histories
// (0 the shared table, 1 its own, 2 unknown) and its accounting year.
struct TEmpresaContabil {
    // Stays "unknown" unless the register gives a number, and dadosEmpresa then hides the
    // histories.
    int tipoHistorico = 2;
    QString ano;
};

// Scans the register from the top and takes the first record not marked as deleted whose code
// equals the given text. A folder not configured, a file that does not open and a company not
// listed all give the same default result.
TEmpresaContabil empresaContabil(const QString& codigo)
{
    const QString pasta = RegistroMaquina()->value(TfrmConfiguracaoEspecificaCad::ChavePastaGECE()).toString().trimmed();
    TTabelaDBF gece;
    if (pasta.isEmpty() || !gece.Abre(CaminhoContabil(pasta, {c("Gece.dbf")})))
        return {};
    const int colCodigo = gece.Coluna("CODIGO"), colTipo = gece.Coluna("TIPO_HIST"), colAno = gece.Coluna("ANOCTB");
    for (int r = 0; r < gece.Registros(); ++r) {
        if (gece.Apagado(r) || gece.Texto(r, colCodigo) != codigo)
            continue;
        bool numero = false;
        // toInt alone would turn an unreadable type into 0, which means the shared table; the flag
        // keeps it as 2.
        const int tipo = gece.Texto(r, colTipo).toInt(&numero);
        return {numero ? tipo : 2, gece.Texto(r, colAno)};
    }
    return {};
}
}  // namespace

QString TfrmConfiguracaoEspecificaCad::ChavePastaGECE() { return c("Contabilidade/PastaGECE"); }

// Selects a single mapping by its id, which the constructor declares as the key parameter.
QString TfrmConfiguracaoEspecificaCad::SqlPadrao()
{
    return c("select fp_intctb_config_especifica.id, fp_intctb_config_especifica.id_emp, "
             "fp_intctb_config_especifica.id_evento, fp_intctb_config_especifica.id_ccusto, "
             "fp_intctb_config_especifica.deb_normal, fp_intctb_config_especifica.deb_red_acesso, "
             "fp_intctb_config_especifica.deb_red_auxiliar, fp_intctb_config_especifica.deb_outras, "
             "fp_intctb_config_especifica.cred_normal, fp_intctb_config_especifica.cred_red_acesso, "
             "fp_intctb_config_especifica.cred_red_auxiliar, fp_intctb_config_especifica.cred_outras, "
             "fp_intctb_config_especifica.cod_historico, fp_intctb_config_especifica.complemento "
             "from fp_intctb_config_especifica where fp_intctb_config_especifica.id = :id");
}

// Adds the cost centre to the base form's inputs and wires the exits and buttons that look
// accounts up in the accounting system's chart.
TfrmConfiguracaoEspecificaCad::TfrmConfiguracaoEspecificaCad(QWidget* parent)
    : TfrmConfiguracaoContabilCad(parent, c("Configuração Específica"), c(" Histórico "),
                                  c("Já existe uma Configuração Específica igual a esta , verificar !"))
{
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{c("id")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(c("FP_INTCTB_CONFIG_ESPECIFICA"));
    DataSetProvider.setKeyFields(c("ID"));
    // The id is drawn from the generator only when an insert is applied, in the transaction of
    // that update; changed rows keep theirs.
    DataSetProvider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() == vcl::UpdateKind::Insert)
            r.setValue(c("ID"), vcl::generatorValue(r.transaction(), c("GEN_FP_INTCTB_CONFIG_ESPEC_ID")));
    };

    TMontador m(pnlCampos, gradeChave(), &tab);
    m.quebra();
    cbedtCCusto = Dica(m.codigo("cbedtCCusto", c("999.999.9999;0;_"), &edtNomeCCusto, "edtNomeCCusto"),
                       c("Centro Custo|Código do centro de custo. F2 - Consulta."));
    Largura(cbedtCCusto, 110);
    m.poeCodigo(c("Centro Custo"), cbedtCCusto, edtNomeCCusto);
    // Declared after the base's accounts, it comes right after the event all the same.
    setTabOrder(dbedtCodigo, cbedtCCusto);
    // Each setTabOrder call links just one pair, so both are needed to put the cost centre between
    // the event and the first account.
    setTabOrder(cbedtCCusto, edtDebNormal);

    // The user types the code in C_CUSTO, while the row keeps the centre's id in ID_CCUSTO. The
    // query takes the company that is current when the form is built.
    TCodigoConsulta centros;
    centros.edit = cbedtCCusto;
    centros.descricao = edtNomeCCusto;
    centros.dataSet = &tab;
    centros.campoId = c("ID_CCUSTO");
    centros.colunaCodigo = c("C_CUSTO");
    centros.colunaDescricao = c("NOME");
    centros.consulta = ConsultaDoCodigo(ConsultaCentroCusto, qint64(iIDEmp));
    centros.naoEncontrado = [this](const QString& digitado) { RecusaCodigo(cbedtCCusto, digitado, this); };
    codigos()->Adiciona(centros);
    // After the lookups' own exits.
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { eventoSaiu(p); });
    // centroCustoSaiu reads ID_CCUSTO, which the lookup registered above settles on the same exit.
    // Qt calls slots in the order they were connected, so connecting this earlier would show it
    // the previous centre.
    connect(cbedtCCusto, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { centroCustoSaiu(p); });

    // Debit and credit behave alike, so each side is described by its two edits and its "found"
    // flag. The handlers copy these pointers, since the array is gone once the constructor ends.
    const std::tuple<vcl::DBComboEdit*, vcl::DBEdit*, bool*> lados[] = {
        {edtDebAcesso, edtDebAuxiliar, &m_contaDebito}, {edtCredAcesso, edtCredAuxiliar, &m_contaCredito}};
    for (const auto& [acesso, auxiliar, achada] : lados) {
        connect(acesso, &vcl::MaskEdit::onExit, this,
                [this, acesso, auxiliar, achada](QWidget* p) { acessoSaiu(acesso, auxiliar, *achada, p); });
        connect(auxiliar, &vcl::MaskEdit::onExit, this, [this, auxiliar](QWidget* p) { auxiliarSaiu(auxiliar, p); });
        // An account picked from the chart fills both parts and counts as found at once. Outside
        // insert or edit the button does nothing.
        connect(acesso, &vcl::ComboEdit::buttonClicked, this, [this, acesso, auxiliar, achada] {
            if (digitando() && ConsultaContas(m_tabAuxConta, {acesso, auxiliar}, {c("ACESSO"), c("AUXILIAR")})) {
                *achada = true;
                auxiliar->setFocus();
            }
        });
    }
    // Normal accounts take the full code from the chart and have no auxiliary part or "found"
    // flag.
    for (vcl::DBComboEdit* normal : {edtDebNormal, edtCredNormal})
        connect(normal, &vcl::ComboEdit::buttonClicked, this, [this, normal] {
            if (digitando())
                ConsultaContas(m_tabAuxConta, {normal}, {c("CODIGO")});
        });
    resize(660, 450);
}

bool TfrmConfiguracaoEspecificaCad::digitando() const
{
    return tab.state() == vcl::DataSetState::Insert || tab.state() == vcl::DataSetState::Edit;
}

// Ties every new mapping to the current company.
void TfrmConfiguracaoEspecificaCad::tabAfterInsert() { tab.fieldByName(c("ID_EMP")).setValue(qint64(iIDEmp)); }

void TfrmConfiguracaoEspecificaCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    mostraMapeamento();
}

// Shows the record the form is on: a new one to be typed from its event and cost centre, or a
// stored one.
void TfrmConfiguracaoEspecificaCad::mostraMapeamento()
{
    // Comes first because m_tipoConta, which it loads, decides the focus at the end.
    dadosEmpresa();
    const bool novo = registroNovo();
    dbedtCodigo->setEnabled(novo);
    // Closed in both cases: a stored mapping keeps its centre, and on a new one eventoSaiu opens
    // it after a valid event.
    cbedtCCusto->setEnabled(false);
    if (novo) {
        for (QLineEdit* e : {static_cast<QLineEdit*>(dbedtCodigo), edtDescricao,
                             static_cast<QLineEdit*>(cbedtCCusto), edtNomeCCusto})
            e->clear();
        dbedtCodigo->setFocus();
        return;
    }
    codigos()->PreencheTodos();
    preencheDescHistorico();
    // A stored reduced account counts as found when both its parts are filled; the chart is not
    // searched again here.
    m_contaDebito = dado(edtDebAcesso) && dado(edtDebAuxiliar);
    m_contaCredito = dado(edtCredAcesso) && dado(edtCredAuxiliar);
    (m_tipoConta == c("R") ? static_cast<QWidget*>(edtDebAcesso) : edtDebNormal)->setFocus();
}

// Reads the company's accounting code and account type, then works out which history table and
// which chart of accounts apply. Without a row of configuration type 'E' both values stay empty,
// and controleConta leaves the account inputs as they were.
void TfrmConfiguracaoEspecificaCad::dadosEmpresa()
{
    const QString pasta = pastaContabil();
    vcl::Query q(IBTransaction, c("select ge_empresas_folha.int_cod_emp_ctb, ge_empresas_folha.int_tipo_conta "
                                  "from ge_empresas_folha  where ge_empresas_folha.id_empresa = :ID_EMP  "
                                  "and ge_empresas_folha.int_tipo_conf = 'E'"));
    q.setParam(c("ID_EMP"), qint64(iIDEmp));
    q.open();
    QString codigo;
    m_tipoConta.clear();
    if (q.next()) {
        codigo = q.value(0).toString().trimmed();
        m_tipoConta = q.value(1).toString().trimmed();
    }
    q.close();

    const TEmpresaContabil empresa = empresaContabil(codigo);
    const bool codigoValido = quatroDigitos(codigo);
    // Type 0 uses the history table in the main folder and type 1 the one in the company's own
    // folder. With no folder or another type the histories are hidden.
    if (pasta.isEmpty() || (empresa.tipoHistorico != 0 && empresa.tipoHistorico != 1))
        ocultaHistoricos();
    else if (empresa.tipoHistorico == 0)
        verificaHistoricos(CaminhoContabil(pasta, {c("Cghp.dbf")}));
    else
        verificaHistoricos(codigoValido ? CaminhoContabil(pasta, {codigo, c("Cghp.dbf")}) : QString());
    // The chart lies under company and year: code 0012 and year 2020 lead to the parts 0012, 2020
    // and Cgpc.dbf. An empty path means there is no chart, and acessoSaiu then treats every
    // account as not found.
    m_tabAuxConta = !pasta.isEmpty() && codigoValido && quatroDigitos(empresa.ano)
                        ? CaminhoContabil(pasta, {codigo, empresa.ano, c("Cgpc.dbf")})
                        : QString();
    controleConta();
}

// Type N opens the normal accounts and closes the reduced ones; type R does the opposite. Any
// other type changes nothing. The lookup buttons also need campoAtivo().
void TfrmConfiguracaoEspecificaCad::controleConta()
{
    const bool normal = m_tipoConta == c("N");
    if (!normal && m_tipoConta != c("R"))
        return;
    for (vcl::DBComboEdit* e : {edtDebNormal, edtCredNormal}) {
        e->setEnabled(normal);
        e->setButtonVisible(normal && campoAtivo());
    }
    for (vcl::DBComboEdit* e : {edtDebAcesso, edtCredAcesso}) {
        e->setEnabled(!normal);
        e->setButtonVisible(!normal && campoAtivo());
    }
    edtDebAuxiliar->setEnabled(!normal);
    edtCredAuxiliar->setEnabled(!normal);
}

// Lets a new record move on to its cost centre once the event is known. It does nothing when the
// user is cancelling or the record is already stored.
void TfrmConfiguracaoEspecificaCad::eventoSaiu(QWidget* proximo)
{
    if (proximo == bbtnCancela || !registroNovo())
        return;
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty()) {
        cbedtCCusto->setEnabled(false);
        // a code not found was refused in words by its lookup, which sent the focus back
        if (focusWidget() != dbedtCodigo)
            RecusaCodigo(dbedtCodigo, QString(), this);
        return;
    }
    if (tab.fieldByName(c("ID_EVENTO")).isNull())
        return;  // not an event: the lookup kept the focus there
    // Enabling has to come first, because a disabled widget cannot take the focus.
    cbedtCCusto->setEnabled(true);
    cbedtCCusto->setFocus();
}

// Once event and cost centre are settled, checks whether the pair already has a mapping. The
// centre is optional, and a null one is passed as 0.
void TfrmConfiguracaoEspecificaCad::centroCustoSaiu(QWidget* proximo)
{
    if (proximo == bbtnCancela || !registroNovo())
        return;
    const vcl::Field& evento = tab.fieldByName(c("ID_EVENTO"));
    const vcl::Field& centro = tab.fieldByName(c("ID_CCUSTO"));
    // Without an event there is no pair to search for, so the focus goes back to the event; the
    // centre is closed again unless it already holds a value.
    if (evento.isNull()) {
        if (centro.isNull())
            cbedtCCusto->setEnabled(false);
        dbedtCodigo->setFocus();
        return;
    }
    // An event already mapped for this cost centre (or for none): that mapping is being typed.
    if (ConsultaConfiguracaoEspecifica(Datalink, iIDEmp, evento.asInt64(), centro.isNull() ? 0 : centro.asInt64())) {
        // The form now stands on the stored mapping, so its mode and all its inputs have to be
        // brought in line with that record.
        AtualizaModo();
        mostraMapeamento();
    }
}

// Normalises the access code through Strzero to width 3 and looks up its auxiliary code in the
// chart. The result goes into achada, which refers to m_contaDebito or m_contaCredito depending on
// the side.
void TfrmConfiguracaoEspecificaCad::acessoSaiu(vcl::DBComboEdit* acesso, vcl::DBEdit* auxiliar, bool& achada,
                                               QWidget* proximo)
{
    if (proximo == bbtnCancela || !digitando())
        return;
    const QString codigo = acesso->text().trimmed();
    if (!codigo.isEmpty())
        acesso->link()->field()->setValue(Strzero(codigo, 3));
    // The search uses the edit's text rather than codigo, so it works with the normalised value
    // just written to the field.
    const std::optional<QString> auxiliarDaConta =
        m_tabAuxConta.isEmpty() || acesso->text().trimmed().isEmpty() ? std::nullopt
                                                                       : AuxiliarDaConta(m_tabAuxConta, acesso->text());
    // An account not found also loses its auxiliary code, so the code of a previous account cannot
    // stay beside the new one.
    achada = auxiliarDaConta.has_value();
    if (achada)
        auxiliar->link()->field()->setValue(*auxiliarDaConta);
    else
        auxiliar->link()->field()->clear();
}

// Only normalises the typed code to width 5. It does not search the chart, so the "found" flag
// stays as acessoSaiu or the lookup button left it.
void TfrmConfiguracaoEspecificaCad::auxiliarSaiu(vcl::DBEdit* auxiliar, QWidget* proximo)
{
    if (proximo == bbtnCancela || !digitando())
        return;
    const QString codigo = auxiliar->text().trimmed();
    if (!codigo.isEmpty())
        auxiliar->link()->field()->setValue(Strzero(codigo, 5));
}

// Returns the message of the first broken rule together with the input to focus. A null widget
// means the rule holds, which is why the callers here test second and not the text.
std::pair<QString, QWidget*> TfrmConfiguracaoEspecificaCad::regraQuebrada() const
{
    const QString nenhuma = c("Informe pelo menos um conjunto de contas !");
    // An "outras" account on either side is enough to meet the minimum for both account types.
    const bool outras = dado(edtDebOutras) || dado(edtCredOutras);
    // The minimum set depends on the account type. With a type other than N or R this step is
    // skipped and the checks go on with the common rules below.
    if (m_tipoConta == c("N")) {
        if (!dado(edtDebNormal) && !dado(edtCredNormal) && !outras)
            return {nenhuma, edtDebNormal};
        if (auto regra = regraNormais(); regra.second)
            return regra;
    } else if (m_tipoConta == c("R")) {
        if (!dado(edtDebAcesso) && !dado(edtCredAcesso) && !dado(edtDebAuxiliar) && !dado(edtCredAuxiliar) && !outras)
            return {nenhuma, edtDebAcesso};
        if (auto regra = regraReduzidas(); regra.second)
            return regra;
    }
    if (auto regra = regraReduzidasIguais(); regra.second)
        return regra;
    // With both access codes filled, each side must have been found in the chart. The debit is
    // reported first, so a single message appears even if both are missing.
    if (dado(edtDebAcesso) && dado(edtCredAcesso) && campoAtivo()) {
        if (!m_contaDebito)
            return {c("Conta Débito Reduzida Acesso e Auxiliar inexistente ou inválida! "), edtDebAcesso};
        if (!m_contaCredito)
            return {c("Conta Crédito Reduzida Acesso e Auxiliar inexistente ou inválida! "), edtCredAcesso};
    }
    // Both rules are evaluated before the loop starts; the order in the list only decides which
    // message wins.
    for (auto regra : {regraOutras(edtDebOutras), regraHistorico()})
        if (regra.second)
            return regra;
    if (dado(cbCodigoHistorico) && campoAtivo() && !historico())
        return {c("código Histórico Padrão inexistente ou inválida! "), cbCodigoHistorico};
    // An empty pair tells the caller that no rule is broken.
    return {};
}
