// The payroll-settings pages of the company edit form (Governo, Folha, Geral): their controls,
// the bank and branch pairs, the retired official codes and the rules that follow a choice.
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitParBanco.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

namespace {

// Position matters here: montaGoverno pairs entry i of this list with entry i of a separate list
// of numbers, so the months must stay in calendar order and stay twelve. The list is built on the
// first call and kept for the life of the program, which is what makes returning a reference
// valid.
const QStringList& meses()
{
    static const QStringList m{
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
    return m;
}


}  // namespace

// Creates the controls first and places them afterwards, in the order they appear on the page.
// m_folha must already point to the settings set when this runs, because the builder and the bank
// pair both receive the pointer here.
void TfrmEmpresasCad::montaGoverno(QWidget* pagina)
{
    TMontador m(pagina, m_folha);
    dbchkCagedEnce = m.caixa("dbchkCagedEnce", "CAGED_ENCE", QStringLiteral(" Encerramento atividades "));
    dbchkCagedAlter = m.caixa("dbchkCagedAlter", "CAGED_ALTER", QStringLiteral(" Alteração de endereço "));
    dbchkCagedPri = m.caixa("dbchkCagedPri", "CAGED_PRI", QStringLiteral(" Primeira declaração "));
    dbedtCagedEnder = m.edit("dbedtCagedEnder", "CAGED_ENDER", 40);
    dbedtCagedBairro = m.edit("dbedtCagedBairro", "CAGED_BAIRRO", 20);
    dbedtCagedCidade = m.edit("dbedtCagedCidade", "CAGED_CIDADE", 16);
    dbedtQtSocios = m.digitos("dbedtQtSocios", "RAIS_QT_SOCIOS", 2);
    // The stored month is a plain number without the leading zero shown in the list: the third row
    // reads "03 - MARÇO" and stores "3". Rows saved with "03" would not match these values.
    QStringList numerosMes;
    for (int n = 1; n <= 12; ++n)
        numerosMes << QString::number(n);
    dbcboMesDissidio = m.combo("dbcboMesDissidio", "RAIS_MES_DATABASE", meses(), numerosMes);
    dbcboCausaAlteracao = m.combo("dbcboCausaAlteracao", "RAIS_CAUSA_ALTERACAO",
                                  {QStringLiteral("0 - NENHUMA"), QStringLiteral("1 - FUSÃO"),
                                   QStringLiteral("2 - INCORPORAÇÃO"), QStringLiteral("3 - CISÃO"),
                                   QStringLiteral("4 - ALTERAÇÃO C.E.I. -> C.N.P.J."),
                                   QStringLiteral("5 - ENCERRAMENTO ATIVIDADES"),
                                   QStringLiteral("6 - C.E.I. VINCULADO C.N.P.J.")},
                                  {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    // The doubled backslash is C++ escaping; the mask itself reads 999\-9;0;_, three digits, a
    // hyphen and one digit. Unlike the edits above, a code control is created without the name of
    // a field, so its value is not bound to the settings row by this call.
    cbedtNatJur = m.codigo("cbedtNatJur", QStringLiteral("999\\-9;0;_"), &edtNatJurDesc, "edtNatJurDesc");
    // The digits in the captions are for display: choosing "1 - SIM" stores S and "2 - NÃO" stores
    // N, whereas the neighbouring combos store the very digit they show.
    dbcboFiliadaSindicato = m.combo("dbcboFiliadaSindicato", "EMPRESA_FILIADA_SINDICATO",
                                    {QStringLiteral("1 - SIM"), QStringLiteral("2 - NÃO")},
                                    {QStringLiteral("S"), QStringLiteral("N")});
    dbcboTpCentral = m.combo("dbcboTpCentral", "SEFIP_TP_CENTRAL",
                             {QStringLiteral("0 - NÃO CENTRALIZA"), QStringLiteral("1 - CENTRALIZADORA"),
                              QStringLiteral("2 - CENTRALIZADA")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    cbedtCodRecFGTS = m.codigo("cbedtCodRecFGTS", QStringLiteral("999;0;_"), &edtCodRecFGTSDesc, "edtCodRecFGTSDesc");
    // The pair creates its own five controls. The assignments below only alias them under the
    // form's member names, so both names refer to the same widgets and the layout calls can use
    // them like the others.
    m_parSefip = criaPar(pagina, QStringLiteral("Sefip"), QStringLiteral("SEFIP_ID_AGENCIA"));
    cbedtBancoSefip = m_parSefip->banco;
    edtBancoSefipDesc = m_parSefip->bancoDesc;
    cbedtAgenciaSefip = m_parSefip->agencia;
    edtDVSefip = m_parSefip->digito;
    edtAgenciaSefipDesc = m_parSefip->agenciaDesc;
    dbedtSefipConta = m.edit("dbedtSefipConta", "SEFIP_CONTA", 9);
    // The account digit belongs to the company row, not to the settings row, hence a separate
    // builder bound to tab with no settings set. It is still placed on the page by the builder m,
    // next to the account it completes.
    dbedtDigitoConta = TMontador(pagina, nullptr, &tab).edit("dbedtDigitoConta", "DIGITO_CONTA", 2);

    m.poe(dbchkCagedEnce, 2); m.poe(dbchkCagedAlter, 2); m.poe(dbchkCagedPri, 2); m.quebra();
    m.poe(QStringLiteral("Endereço"), dbedtCagedEnder, 5); m.quebra();
    m.poe(QStringLiteral("Bairro"), dbedtCagedBairro); m.poe(QStringLiteral("Cidade"), dbedtCagedCidade); m.quebra();
    m.poe(QStringLiteral("Quant.Sócios"), dbedtQtSocios); m.poe(QStringLiteral("Mês dissídio"), dbcboMesDissidio);
    m.poe(QStringLiteral("Causa de alteração"), dbcboCausaAlteracao); m.quebra();
    m.poeCodigo(QStringLiteral("Nat. Jurídica"), cbedtNatJur, edtNatJurDesc, 2);
    m.poe(QStringLiteral("Filiada a Sindicato"), dbcboFiliadaSindicato); m.quebra();
    m.poe(QStringLiteral("Tipo de centralização"), dbcboTpCentral);
    m.poeCodigo(QStringLiteral("Cód.recolhimento"), cbedtCodRecFGTS, edtCodRecFGTSDesc, 2); m.quebra();
    m.poeCodigo(QStringLiteral("Cód.banco"), cbedtBancoSefip, edtBancoSefipDesc, 4); m.quebra();
    m.poe(QStringLiteral("Cód.agência"), cbedtAgenciaSefip); m.poe(edtDVSefip, 1); m.poe(edtAgenciaSefipDesc, 3); m.quebra();
    m.poe(QStringLiteral("Conta corrente"), dbedtSefipConta); m.poe(dbedtDigitoConta, 1);
    m.fim();

    // The pair was created before the account edit existed, so the control that follows it can
    // only be named now.
    m_parSefip->DefineSeguinte(dbedtSefipConta);
}

// Same sequence as montaGoverno: create against m_folha, take over the controls of the pair, place
// row by row, then tell the pair what follows it.
void TfrmEmpresasCad::montaFolha(QWidget* pagina)
{
    TMontador m(pagina, m_folha);
    dbrgSalMensal = m.opcoes("dbrgSalMensal", "SAL_MENSAL_TIPO", QStringLiteral("Ref.sal.mensalista"),
                             {QStringLiteral("DIAS"), QStringLiteral("HORAS")}, {QStringLiteral("D"), QStringLiteral("H")});
    dbrgTipoRegime = m.opcoes("dbrgTipoRegime", "TIPO_REGIME", QStringLiteral("Tipo regime"),
                              {QStringLiteral("1 - COMPETÊNCIA"), QStringLiteral("2 - CAIXA COM TRIB. VALE")},
                              {QStringLiteral("1"), QStringLiteral("2")});
    dbrgArredTipo = m.opcoes("dbrgArredTipo", "ARRED_TIPO", QStringLiteral("Tipo arredondamento"),
                             {QStringLiteral("0 - SEM ARREDONDAMENTO"), QStringLiteral("1 - CENTAVOS"),
                              QStringLiteral("2 - UNIDADE")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    dbdtDataEncerramento = m.data("dbdtDataEncerramento", "DATA_ENCERRAMENTO");
    // AjustaEstabelecimento compares the stored value with "1", so the value of the first entry
    // cannot change without changing that rule as well.
    dbcboTipoEstab = m.combo("dbcboTipoEstab", "TIPO_ESTAB",
                             {QStringLiteral("1 - ÚNICO"), QStringLiteral("2 - PRINCIPAL"), QStringLiteral("3 - FILIAL"),
                              QStringLiteral("4 - OUTROS")},
                             {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    dbedtQuantEstab = m.digitos("dbedtQuantEstab", "QUANT_ESTAB", 4);
    dbcboArredAdto = m.combo("dbcboArredAdto", "ARRED_ADTO",
                             {QStringLiteral("0 - NÃO ARREDONDAR"), QStringLiteral("1 - ARREDONDAR VALOR EM CENTAVOS"),
                              QStringLiteral("2 - ARREDONDAR VALOR EM UNIDADE"),
                              QStringLiteral("3 - GERAR EVENTO ARRED. EM CENTAVOS"),
                              QStringLiteral("4 - GERAR EVENTO ARRED. EM UNIDADE")},
                             {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4")});
    dbchkArredMensal = m.caixa("dbchkArredMensal", "ARRED_MENSAL", QStringLiteral(" Arredondamento mensal "));
    // The check box stays bound to ARRED_MENSAL but is neither shown nor placed in the layout
    // below. A new settings row gets its N from the handler set in montaFolhaRegras.
    dbchkArredMensal->setVisible(false);
    dbchkPisFolha = m.caixa("dbchkPisFolha", "PIS_FOLHA", QStringLiteral(" Recolhe PIS sobre Folha "));
    m_parFgts = criaPar(pagina, QStringLiteral("FGTS"), QStringLiteral("ID_AGENCIA_FGTS"));
    cbedtBancoFGTS = m_parFgts->banco;
    edtBancoFGTSDesc = m_parFgts->bancoDesc;
    cbedtAgenciaFGTS = m_parFgts->agencia;
    edtDVFGTS = m_parFgts->digito;
    edtAgenciaFGTSDesc = m_parFgts->agenciaDesc;
    cbedtHorario = m.codigo("cbedtHorario", QStringLiteral("9999;0;_"), &edtHorarioDesc, "edtHorarioDesc");

    m.poe(dbrgSalMensal, 2); m.poe(dbrgTipoRegime, 2); m.poe(dbrgArredTipo, 2); m.quebra();
    m.poe(QStringLiteral("Tipo arredondamento adiantamento"), dbcboArredAdto, 3);
    m.poe(QStringLiteral("Data encerramento"), dbdtDataEncerramento); m.quebra();
    m.poe(QStringLiteral("Tipo estabelecimento"), dbcboTipoEstab); m.poe(QStringLiteral("Nº de estab."), dbedtQuantEstab);
    m.poe(dbchkPisFolha, 2); m.quebra();
    m.poeCodigo(QStringLiteral("Cód.banco"), cbedtBancoFGTS, edtBancoFGTSDesc, 4); m.quebra();
    m.poe(QStringLiteral("Agência Conta vinculada"), cbedtAgenciaFGTS); m.poe(edtDVFGTS, 1);
    m.poe(edtAgenciaFGTSDesc, 3); m.quebra();
    m.poeCodigo(QStringLiteral("Horário Trabalho"), cbedtHorario, edtHorarioDesc, 4);
    m.fim();

    m_parFgts->DefineSeguinte(cbedtHorario);
}

void TfrmEmpresasCad::montaGeral(QWidget* pagina)
{
    TMontador m(pagina, m_folha);
    // The list shows NOME and stores ID. AjustaTiposConta later searches the same m_layouts set by
    // that ID to find out which account types the chosen layout allows.
    dbcboLayout = m.lista("dbcboLayout", "ID_LAYOUTEC", &m_layouts, QStringLiteral("ID"), QStringLiteral("NOME"));
    // G is the value AjustaTipoConfiguracao tests for to lock the cost centre check box.
    dbrgTipoConf = m.opcoes("dbrgTipoConf", "INT_TIPO_CONF", QStringLiteral("Tipo configuração"),
                            {QStringLiteral("Geral"), QStringLiteral("Específica")}, {QStringLiteral("G"), QStringLiteral("E")});
    // These two choices are a starting point: AjustaTiposConta replaces both captions and values
    // once a layout with a known flag is chosen.
    dbrgTipoConta = m.opcoes("dbrgTipoConta", "INT_TIPO_CONTA", QStringLiteral("Tipo de conta"),
                             {QStringLiteral("Normal"), QStringLiteral("Reduzida")}, {QStringLiteral("N"), QStringLiteral("R")});
    dbrgTipoInt = m.opcoes("dbrgTipoInt", "INT_TIPO", QStringLiteral("Tipo de Integração"),
                           {QStringLiteral("Analítica"), QStringLiteral("Sintética")}, {QStringLiteral("A"), QStringLiteral("S")});
    dbchkPorCCusto = m.caixa("dbchkPorCCusto", "INT_POR_CCUSTO", QStringLiteral(" Integrar por Centro Custo "));
    dbedtCodEmpCtb = m.digitos("dbedtCodEmpCtb", "INT_COD_EMP_CTB", 4);
    cbedtRespIntegracoes = m.codigo("cbedtRespIntegracoes", QStringLiteral("9999;0;_"), &edtRespIntegracoesDesc,
                                    "edtRespIntegracoesDesc");
    cbedtRespEmpresas = m.codigo("cbedtRespEmpresas", QStringLiteral("9999;0;_"), &edtRespEmpresasDesc, "edtRespEmpresasDesc");
    cbedtRespContatoDirf = m.codigo("cbedtRespContatoDirf", QStringLiteral("9999;0;_"), &edtRespContatoDirfDesc,
                                    "edtRespContatoDirfDesc");

    m.poe(QStringLiteral("Lay-Out"), dbcboLayout, 2); m.poe(QStringLiteral("Cód.Empresa"), dbedtCodEmpCtb); m.quebra();
    m.poe(dbrgTipoConf, 2); m.poe(dbrgTipoConta, 2); m.poe(dbrgTipoInt, 2); m.quebra();
    m.poe(dbchkPorCCusto, 3); m.quebra();
    m.poeCodigo(QStringLiteral("Integrações"), cbedtRespIntegracoes, edtRespIntegracoesDesc, 4); m.quebra();
    m.poeCodigo(QStringLiteral("Empresa"), cbedtRespEmpresas, edtRespEmpresasDesc, 4); m.quebra();
    m.poeCodigo(QStringLiteral("Contato DIRF/RAIS"), cbedtRespContatoDirf, edtRespContatoDirfDesc, 4);
    m.fim();
}

// Must run after the three page builders and after m_folha is set, since it connects signals of
// controls they create and installs a handler on the set.
void TfrmEmpresasCad::montaFolhaRegras()
{
    // A new settings row: the yes/no choices start as no, the choices with a usual answer on it (a
    // monthly salary by its 30 days, the accrual regime, nothing rounded), everything else must be
    // chosen.
    m_folha->onNewRecord = [](vcl::RecordSet& f) {
        // TIPO_ESTAB and INT_TIPO_CONF are left out on purpose of the rule above: this handler
        // gives them no value, so neither the single establishment nor the general configuration
        // is assumed for a new row.
        static const std::pair<const char*, const char*> usuais[] = {
            {"CAGED_ENCE", "N"}, {"CAGED_ALTER", "N"}, {"CAGED_PRI", "N"},      {"ARRED_MENSAL", "N"}, {"INT_POR_CCUSTO", "N"},
            {"PIS_FOLHA", "N"},  {"ARRED_ADTO", "0"},  {"SAL_MENSAL_TIPO", "D"}, {"TIPO_REGIME", "1"},   {"ARRED_TIPO", "0"}};
        // A field the set does not contain is skipped instead of failing, so the table may name
        // columns that the statement behind m_folha does not select.
        for (const auto& [campo, valor] : usuais)
            if (vcl::Field* c = f.findField(QString::fromLatin1(campo)))
                c->setValue(QString::fromLatin1(valor));
    };

    // QComboBox::activated is sent when the user picks an entry, not when code changes the index,
    // so loading a row does not trigger the rule and it has to be called separately then. The rule
    // reads TIPO_ESTAB from the row, not from the combo, so the choice must have reached the field
    // before this slot runs.
    connect(dbcboTipoEstab, qOverload<int>(&QComboBox::activated), this, [this] { AjustaEstabelecimento(); });
    connect(dbrgTipoConf, &vcl::RadioGroup::itemClicked, this, [this] { AjustaTipoConfiguracao(); });
    // The exit signals carry the control about to receive the focus; the handlers need it to
    // recognise a move to the cancel button.
    connect(dbcboLayout, &vcl::LookupComboBox::onExit, this, [this](QWidget* p) { dbcboLayoutExit(p); });
    connect(dbedtSefipConta, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtSefipContaExit(p); });
    connect(dbedtCodEmpCtb, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodEmpCtbExit(p); });
}

// ---------------------------------------------------------------------------------------------
// Bank and branch pairs

TParBanco* TfrmEmpresasCad::criaPar(QWidget* pagina, const QString& sufixo, const QString& campoAgencia)
{
    // One routine serves both pairs; they differ in the suffix and in the field that holds the
    // branch, SEFIP_ID_AGENCIA or ID_AGENCIA_FGTS.
    auto* p = new TParBanco(pagina, sufixo, this);
    // The pointer is copied, so a pair created before m_folha is set would keep the old value.
    p->dataSet = m_folha;
    p->campoAgencia = campoAgencia;
    // Lets the pair call AnexaFolha on this form before it edits, without knowing the form's
    // private methods.
    p->preparaEdicao = [this] { AnexaFolha(); };
    p->cancela = bbtnCancela;
    // The pair works in the form's own transaction through its address, so the form's transaction
    // must outlive any use the pair makes of it.
    p->transacao = &IBTransaction;
    return p;
}

// ---------------------------------------------------------------------------------------------
// Rules that follow a choice

void TfrmEmpresasCad::AjustaEstabelecimento()
{
    // Works from the stored field, trimmed so that padding does not hide the "1". With type 1 and
    // a quantity of 12, an editable row gets 1; a quantity already at 1 is not written again. The
    // control is locked or released even when the row cannot be edited, and a missing field counts
    // as not single.
    const vcl::Field* tipo = m_folha->findField(QStringLiteral("TIPO_ESTAB"));
    const bool unico = tipo && tipo->asString().trimmed() == QLatin1String("1");
    if (unico && folhaEditavel())
        if (vcl::Field* q = m_folha->findField(QStringLiteral("QUANT_ESTAB")); q && q->asInt() != 1)
            q->setValue(1);
    // A single establishment counts one: nothing to type.
    dbedtQuantEstab->setEnabled(!unico);
    // Changing the type from 1 to another restores focus by tab and click. The quantity keeps the
    // 1 written earlier until the clerk types another.
    dbedtQuantEstab->setFocusPolicy(unico ? Qt::NoFocus : Qt::StrongFocus);
}

// Follows the same pattern as AjustaEstabelecimento: the field decides, the value is written only
// on an editable row and only if it differs, and the control state is set in either case.
void TfrmEmpresasCad::AjustaTipoConfiguracao()
{
    const vcl::Field* conf = m_folha->findField(QStringLiteral("INT_TIPO_CONF"));
    const bool geral = conf && conf->asString().trimmed() == QLatin1String("G");
    // The general configuration is one for every cost centre.
    if (geral && folhaEditavel())
        if (vcl::Field* cc = m_folha->findField(QStringLiteral("INT_POR_CCUSTO"));
            cc && cc->asString() != QLatin1String("N"))
            cc->setValue(QStringLiteral("N"));
    // Going back to the specific configuration enables the box again but does not bring back an
    // earlier S; the N written by the general choice remains.
    dbchkPorCCusto->setEnabled(!geral);
}

// Fits the account type choices to the chosen layout. With no layout, a missing column, a layout
// not found in the list or an unknown flag, it returns early and the choices stay as they were.
void TfrmEmpresasCad::AjustaTiposConta(bool aoAbrir)
{
    const vcl::Field* layout = m_folha->findField(QStringLiteral("ID_LAYOUTEC"));
    if (!layout || layout->isNull())
        return;
    QString flag;
    // The column positions are looked up once, before the loop, and a negative position means the
    // column is absent.
    const int colId = m_layouts.fieldIndex(QStringLiteral("ID"));
    const int colFlag = m_layouts.fieldIndex(QStringLiteral("CTB_TAVORIS"));
    if (colId < 0 || colFlag < 0)
        return;
    // A plain scan for the row whose ID equals the stored one, compared as 64-bit integers; the
    // first match ends it. Without a match the flag stays empty and falls to the last branch
    // below.
    for (int i = 0; i < m_layouts.recordCount(); ++i)
        if (m_layouts.valueAt(i, colId).toLongLong() == layout->asInt64()) {
            flag = m_layouts.valueAt(i, colFlag).toString().trimmed();
            break;
        }
    // Captions and values are parallel lists and must be replaced together: flag S offers Normal
    // and Reduzida stored as N and R, flag N offers the single choice Outras stored as O.
    if (flag == QLatin1String("S")) {
        dbrgTipoConta->setItems({QStringLiteral("Normal"), QStringLiteral("Reduzida")});
        dbrgTipoConta->setValues({QStringLiteral("N"), QStringLiteral("R")});
    } else if (flag == QLatin1String("N")) {
        dbrgTipoConta->setItems({QStringLiteral("Outras")});
        dbrgTipoConta->setValues({QStringLiteral("O")});
    } else {
        return;
    }
    // Replacing the lists does not choose an entry, so on opening the stored type is selected
    // again by position. N and O are each first in their own list, hence index 0 for both; R is
    // second and is selected only if the list has two entries, so a stored R under a layout with
    // the single choice selects nothing here.
    if (aoAbrir) {
        const QString tipo = m_folha->fieldByName(QStringLiteral("INT_TIPO_CONTA")).asString().trimmed();
        if (tipo == QLatin1String("N") || tipo == QLatin1String("O"))
            dbrgTipoConta->setItemIndex(0);
        else if (tipo == QLatin1String("R") && dbrgTipoConta->items().size() > 1)
            dbrgTipoConta->setItemIndex(1);
    }
}

void TfrmEmpresasCad::dbcboLayoutExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    // False because the clerk has just left the layout: the choices are rebuilt, but no account
    // type is selected from the stored value.
    AjustaTiposConta(false);
}

void TfrmEmpresasCad::dbedtSefipContaExit(QWidget* proximo)
{
    // Nothing is written when the clerk is leaving to cancel, when the row cannot be edited, or
    // when the edit is blank, so an account left empty is not turned into a formatted value.
    if (proximo == bbtnCancela || !folhaEditavel() || dbedtSefipConta->text().trimmed().isEmpty())
        return;
    // The result of Str0Mask goes to the field rather than to the edit, so the row holds the same
    // text that will be saved.
    m_folha->fieldByName(QStringLiteral("SEFIP_CONTA")).setValue(Str0Mask(dbedtSefipConta));
}

void TfrmEmpresasCad::dbedtCodEmpCtbExit(QWidget* proximo)
{
    // Same three conditions as for the account: cancelling, a row that cannot be edited and a
    // blank code all leave INT_COD_EMP_CTB untouched.
    if (proximo == bbtnCancela || !folhaEditavel() || dbedtCodEmpCtb->text().trimmed().isEmpty())
        return;
    m_folha->fieldByName(QStringLiteral("INT_COD_EMP_CTB")).setValue(Str0Mask(dbedtCodEmpCtb));
}
