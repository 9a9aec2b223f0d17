/*
 * Offers to register a code that a lookup did not find, by opening the matching edit form and
 * carrying the typed values into it and back. A table built once holds, for each case, the
 * question, the form class, the query, the keys and the pairing of controls with columns. The
 * exported functions at the end find their row by name and hand it to ExecutaCadastroAuxiliar,
 * which runs the checks, the question, the dialog and the copy back. A new case therefore needs a
 * row and an export line under the same name.
 */
#include "companies/UnitCadastroAuxiliar.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "Mensagens.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitPadraoCad.h"
#include "registry/ClassRegistry.h"

namespace {

// Most forms take the typed code in one control and give it back from there.
TLinhaCadastroAuxiliar linha(const char* nome, const QString& pergunta, const char* classe, const QString& sql,
                             const QStringList& chaves, const char* controleCodigo = "dbedtCodigo")
{
    TLinhaCadastroAuxiliar l;
    l.nome = QString::fromLatin1(nome);
    l.pergunta = pergunta;
    l.classe = QString::fromLatin1(classe);
    l.sql = sql;
    l.chaves = chaves;
    const QString codigo = QString::fromLatin1(controleCodigo);
    // Position 0 is the first column of the caller's colunasCadastro. Its text goes into the code
    // control and is read back from there; rows that exchange more columns replace both lists.
    l.entrada = {{codigo, 0}};
    l.saida = {{0, {codigo}}};
    return l;
}

// Rows are found by name, so their order is free, but a repeated name would hide the later row.
std::vector<TLinhaCadastroAuxiliar> montaLinhas()
{
    std::vector<TLinhaCadastroAuxiliar> t;
    t.push_back(linha("CadastroAuxiliarCidade", QStringLiteral("Cidade não cadastrada, deseja cadastrar?"),
                      "TfrmCidadesCad",
                      QStringLiteral("SELECT CODIGO,NOME,ID_UF,UF,COD_DIPJ,COD_EST,ISENTO_ICM FROM GE_CIDADES"),
                      {QStringLiteral("CODIGO")}));
    t.push_back(linha("CadastroAuxiliarCargos", QStringLiteral("Cargo não cadastrado, deseja cadastrar ?"),
                      "TfrmCargosCad", QStringLiteral("SELECT CODIGO, NOME, DESCRICAO, CBO FROM FP_CARGOS"),
                      {QStringLiteral("CODIGO")}));
    t.push_back(linha("CadastroEmpresaValeTransp",
                      QStringLiteral("Empresa de Vale Transporte não cadastrada, deseja cadastrar ?"),
                      "TfrmEmpresaValeTransporteCad",
                      QStringLiteral("SELECT CODIGO, NOME, ENDERECO, COMPLEMENTO, BAIRRO, DISTRITO, SUB_DISTRITO, "
                                     "ID_CIDADE, CEP, TIPO_DOC, NUM_DOC, INSC_ESTADUAL, DDD, TELEFONE, MEIO_TRANSP, "
                                     "OUT_MEIOTRANSP, EMAIL, FAX FROM FP_VT_EMPRESAS "),
                      {QStringLiteral("CODIGO")}));
    // ID is selected twice, once as ID_EVENTOS, so the dataset offers the value under both names.
    t.push_back(linha("CadastroAuxiliarEventos", QStringLiteral("Evento não cadastrado, deseja cadastrar ?"),
                      "TfrmEventosCad",
                      QStringLiteral("SELECT ID AS ID_EVENTOS, CODIGO, DESCRICAO, CLASSE, TIPO, TIPOINDICE, INDICE, "
                                     "NUMERADOR, DENOMINADOR, PROPORCIONAL, EMITE_REFER, ID, TIPO_CALCULO_CC "
                                     "FROM FP_EVENTOS"),
                      {QStringLiteral("CODIGO")}));
    // States are keyed by SIGLA, so both the key column and the code control differ from the usual
    // ones.
    t.push_back(linha("CadastroAuxiliarEstados", QStringLiteral("Estado não cadastrado, deseja cadastrar ?"),
                      "TfrmEstadosCad", QStringLiteral("SELECT SIGLA, NOME FROM GE_UF"), {QStringLiteral("SIGLA")},
                      "dbedtSigla"));

    // A branch is typed with its check digit ("12345"): the form takes the bank, the branch code
    // and the digit apart, and gives back the bank and the branch followed by its digit.
    TLinhaCadastroAuxiliar agencias =
        linha("CadastroAuxiliarAgencias", QStringLiteral("Agência não cadastrada, deseja cadastrar ?"),
              "TfrmAgenciasCad",
              QStringLiteral("SELECT ID,  CODIGO, ENDERECO, DESCRICAO, ID_BANCO, ID_CIDADE from GE_AGENCIAS"),
              {QStringLiteral("CODIGO")});
    // Two entries share position 2, their last numbers being start and length: a typed 12345 puts
    // 1234 in dbedtCodAg and 5 in edtDV, and a typed 1234 leaves edtDV empty. Position 3 makes
    // this row need at least four columns from the caller.
    agencias.entrada = {{QStringLiteral("cbEdtBnc"), 0},
                        {QStringLiteral("edtBancoDesc"), 1},
                        {QStringLiteral("dbedtCodAg"), 2, 0, 4},
                        {QStringLiteral("edtDV"), 2, 4, 1},
                        {QStringLiteral("EditID_banco"), 3}};
    // Texts listed under one position are joined in list order, so 1234 and 5 go back as 12345.
    // Position 3 is input only and is not written back to the caller.
    agencias.saida = {{0, {QStringLiteral("cbEdtBnc")}},
                      {1, {QStringLiteral("edtBancoDesc")}},
                      {2, {QStringLiteral("dbedtCodAg"), QStringLiteral("edtDV")}}};
    t.push_back(agencias);

    t.push_back(linha("CadastroAuxiliarFPAS", QStringLiteral("F.P.A.S. não cadastrado, deseja cadastrar ?"),
                      "TfrmFPASCad",
                      QStringLiteral("select codigo, descricao, perc_empres, cod_terc, perc_terc, perc_sat, isenfilan, "
                                     "perc_sade from fp_fpas"),
                      {QStringLiteral("codigo")}));
    t.push_back(linha("CadastroAuxiliarHorarios", QStringLiteral("Horário não cadastrado, deseja cadastrar ?"),
                      "TfrmHorariosCad",
                      QStringLiteral("SELECT CODIGO, DESCRICAO, ENTRADA, INI_INTERVALO, FIM_INTERVALO, SAIDA, DIA_DESC "
                                     "FROM FP_HORARIOS"),
                      {QStringLiteral("CODIGO")}));

    TLinhaCadastroAuxiliar responsaveis =
        linha("CadastroAuxiliarSocContResp", QStringLiteral("Sócio, contador ou responsável não cadastrado, deseja cadastrar ?"),
              "TfrmSocContRespCad",
              QStringLiteral("select codigo, nome, qualificacao, qualificacao_contador, tipo_doc, num_doc, rg, "
                             "rg_estemis, crc, contato, endereco, numero, complemento, bairro, cep, id_municipio, ddd, "
                             "telefone, ramal, fax, e_mail, aut_caged, socio, contador, responsavel, id_logradouro, "
                             "data_nascimento  from ge_responsaveis"),
              {QStringLiteral("codigo")});
    // With this flag the form must implement TAlvoCadastroAuxiliar, or opening it ends in an error
    // message.
    responsaveis.bancoAuxiliar = true;  // IBTransactionLograd
    t.push_back(responsaveis);

    t.push_back(linha("CadastroAuxiliarConfiguracaoPensao",
                      QStringLiteral("Configuração de pensão não cadastrada, deseja cadastrar ?"),
                      "TfrmConfiguracaoPensaoCad",
                      QStringLiteral("select codigo, descricao, tipo, evento_mensal, evento_ferias, evento_13, "
                                     "evento_ferias_rescisao,TIPO_CALCULO_CC from fp_config_pensao"),
                      {QStringLiteral("codigo")}));

    TLinhaCadastroAuxiliar dependentes =
        linha("CadastroAuxiliarDependentes", QStringLiteral("Dependente não cadastrado, deseja cadastrar ?"),
              "TfrmFuncionarioSADEDependentesCadDlgAux", QString(), {});
    // This flag skips the whole dataset set-up, which is why the row has no query and no keys. The
    // code still travels through dbedtCodigo, so the dialog needs a control of that name.
    dependentes.dialogoFuncionario = true;
    t.push_back(dependentes);

    TLinhaCadastroAuxiliar centroCusto =
        linha("CadastroAuxiliarCentroCusto", QStringLiteral("Centro de Custo não cadastrado, deseja cadastrar ?"),
              "TfrmCentroCustoCad",
              QStringLiteral("select id id_custo, id_empresa, c_custo, nome, endereco, bairro, id_cidade, cep, ddd, "
                             "telefone, tipo_doc, num_doc, id_fpas, id_cod_gps, tomador, id_cod_fgts, periodicidade, "
                             "id_logradouro, nome_sefip from fp_centro_custo"),
              {QStringLiteral("c_custo"), QStringLiteral("id_empresa")});
    centroCusto.bancoAuxiliar = true;  // IBTransactionLograd, IBSQL
    // The company is half of this row's key, next to c_custo, so the form must be told which one
    // applies.
    centroCusto.empresaAtual = true;   // IdEmpresaCusto: whatever company the calling form shows
    t.push_back(centroCusto);

    TLinhaCadastroAuxiliar perimetro =
        linha("CadastroAuxiliarPerimetro", QStringLiteral("Perímetro não cadastrado, deseja cadastrar ?"),
              "TfrmPerimetrosCad",
              QStringLiteral("select id id_perimetro, codigo, id_emp_vt, perimetro, descricao from fp_vt_perimetro"),
              {QStringLiteral("codigo")});
    perimetro.bancoAuxiliar = true;  // IBSQL
    t.push_back(perimetro);

    // Shared by the employee and employer union rows. Both have tipo in their key, so the code
    // alone does not identify a record.
    const QString sindicatos =
        QStringLiteral("select id id_sindicatos, codigo, nome, tipo, endereco, numero, complemento, bairro, id_munic, "
                       "cep, ddd, telefone, num_doc, cod_entidade from fp_sindicatos");
    TLinhaCadastroAuxiliar sindFuncionario =
        linha("CadastroAuxiliarSindicatoFuncionario",
              QStringLiteral("Sindicato Funcionário não cadastrado, deseja cadastrar ?"), "TfrmSindicatoFuncionarioCad",
              sindicatos, {QStringLiteral("codigo"), QStringLiteral("tipo")});
    sindFuncionario.bancoAuxiliar = true;  // IBSQL
    t.push_back(sindFuncionario);
    t.push_back(linha("CadastroAuxiliarSindicatoPatronal",
                      QStringLiteral("Sindicato Patronal não cadastrado, deseja cadastrar ?"),
                      "TfrmSindicatoPatronalCad", sindicatos, {QStringLiteral("codigo"), QStringLiteral("tipo")}));

    // The code control of this form is dbcboxCodigo, so the usual name is overridden for both
    // input and output.
    t.push_back(linha("CadastroAuxiliarGruposFixos", QStringLiteral("Grupo Fixo não cadastrado, deseja cadastrar ?"),
                      "TfrmGruposFixosCad",
                      QStringLiteral("select codigo, descricao, id as id_grupo_fixos from fp_grupos_fixos"),
                      {QStringLiteral("CODIGO")}, "dbcboxCodigo"));
    t.push_back(linha("CadastroAuxiliarMotivoReajuste",
                      QStringLiteral("Motivo de Reajuste não cadastrado, deseja cadastrar ?"), "TfrmMotivosReajusteCad",
                      QStringLiteral("select codigo, descricao from fp_motivo_reajuste"), {QStringLiteral("codigo")}));
    // The configuration's statement joins the official code lists, which have CODIGO and
    // DESCRICAO too: its keys name their table. The form sets that statement itself.
    t.push_back(linha("CadastroAuxiliarRescisao", QStringLiteral("Config.rescisão não cadastrado, deseja cadastrar ?"),
                      "TfrmRescisaoConfigCad", QString(),
                      {QStringLiteral("fp_rescisao_config.codigo"), QStringLiteral("fp_rescisao_config.descricao")},
                      "dbcbCodigo"));
    return t;
}

// Searches all descendants by Qt object name. A name in the table that the form does not have
// throws, with the form's class and the control in the text, instead of handing a null pointer to
// the copy code.
QWidget* controleDoForm(QWidget& form, const QString& nome)
{
    auto* w = form.findChild<QWidget*>(nome);
    if (!w)
        throw std::logic_error(QStringLiteral("%1 não tem o controle %2").arg(
                                   QString::fromLatin1(form.metaObject()->className()), nome).toStdString());
    return w;
}


}  // namespace

// Built on the first call and kept until the program ends. The vector is const, so pointers to its
// rows stay valid.
const std::vector<TLinhaCadastroAuxiliar>& LinhasCadastroAuxiliar()
{
    static const std::vector<TLinhaCadastroAuxiliar> linhas = montaLinhas();
    return linhas;
}

// The match is exact, including case, and gives nullptr when no row has the name. The result
// points into the static table and is not the caller's to delete.
const TLinhaCadastroAuxiliar* LinhaCadastroAuxiliar(const QString& nome)
{
    for (const auto& l : LinhasCadastroAuxiliar())
        if (l.nome == nome)
            return &l;
    return nullptr;
}

// Tests the class by its name, so this unit does not need the form's header; derived classes match
// too. With several such windows visible, the first one found is taken, and hidden ones do not
// count.
QWidget* FormularioFuncionarioAberto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("TfrmFuncionarioCad"))
            return w;
    return nullptr;
}

bool ExecutaCadastroAuxiliar(const TLinhaCadastroAuxiliar& linha, vcl::Database& banco, const QStringList& colunas,
                             const QStringList& colunasCadastro, const TControles& controles)
{
    // A form that is not part of the system yet offers nothing; it works once its unit registers.
    if (!IsClassRegistered(linha.classe))
        return false;
    // Stays null for ordinary rows. The employee dialog gets the open employee form as its owner,
    // and without one the function ends before asking anything.
    QWidget* dono = nullptr;
    if (linha.dialogoFuncionario && !(dono = FormularioFuncionarioAberto()))
        return false;

    // One slot for each column in colunasCadastro, holding -1 until MapCheck_CadastroAuxiliar
    // fills in an index into controles. Only posicoes is read afterwards.
    int count = int(colunasCadastro.size());
    std::vector<int> posicoes(static_cast<size_t>(count), -1);
    std::vector<int> posicoes2(static_cast<size_t>(count), -1);
    if (!MapCheck_CadastroAuxiliar(count, posicoes, posicoes2, colunas, colunasCadastro, controles))
        return false;
    // Finds the highest position the row uses in either direction, since positions index posicoes.
    // The branch row goes up to 3, so a lookup with three columns is turned away below.
    int maiorPosicao = 0;
    for (const auto& e : linha.entrada)
        maiorPosicao = std::max(maiorPosicao, e.posicao);
    for (const auto& s : linha.saida)
        maiorPosicao = std::max(maiorPosicao, s.posicao);
    if (maiorPosicao >= count)
        return false;  // the lookup does not hold every column this form needs
    // Goes from row position to caller's control in two steps: with posicoes holding 2 and 0,
    // position 1 gives controles[0]. It relies on the range check just above.
    auto controle = [&](int posicao) -> const TControle& { return controles[size_t(posicoes[size_t(posicao)])]; };

    // Asked after the checks that can refuse quietly, so the user is not questioned about a form
    // that is not registered or a lookup that lacks columns. Whatever is not Yes counts as a
    // refusal.
    if (MessageBox(linha.pergunta, ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo, mbYes) != mbYes)
        return false;

    // What was typed, given back when the form is not saved.
    std::vector<QString> digitados;
    // Filled in the order of linha.saida, so the same index serves both lists when the texts are
    // given back.
    for (const auto& s : linha.saida)
        digitados.push_back(GetTexto(controle(s.posicao)));

    // Declared outside the try, so the form still exists while a handler shows its message and is
    // destroyed when the function returns.
    std::unique_ptr<QWidget> form;
    try {
        form.reset(CreateRegisteredForm(linha.classe, dono));
        if (!form)
            return false;
        // The form must survive its own closing: its controls are read after exec returns, and the
        // unique_ptr is what deletes it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!linha.dialogoFuncionario) {
            // The class is known only by its name in the table, so its type has to be checked at
            // run time.
            auto* cadastro = dynamic_cast<TfrmPadraoCad*>(form.get());
            if (!cadastro)
                throw std::logic_error(QStringLiteral("%1 não é um formulário de cadastro").arg(linha.classe).toStdString());
            // The form's transaction is tied to the caller's database before the query is loaded.
            cadastro->IBTransaction.setDatabase(banco);
            // Only rows with one of these flags ask for the extra interface; other forms need not
            // implement it.
            if (linha.bancoAuxiliar || linha.empresaAtual) {
                auto* alvo = dynamic_cast<TAlvoCadastroAuxiliar*>(form.get());
                if (!alvo)
                    throw std::logic_error(
                        QStringLiteral("%1 não recebe o banco do cadastro auxiliar").arg(linha.classe).toStdString());
                if (linha.bancoAuxiliar)
                    alvo->DefineBancoDadosAuxiliar(banco);
                if (linha.empresaAtual)
                    alvo->DefineEmpresaCadastroAuxiliar(iIDEmp);
            }
            cadastro->bCadastroAuxiliar = true;
            // An empty query leaves the statement the form has set for itself, as the termination
            // configuration row relies on.
            if (!linha.sql.isEmpty())
                cadastro->Datalink.SetSQL(linha.sql);
            cadastro->Datalink.GetKeyParams() = linha.chaves;
            // One null text for each key, so names and values stay the same length: two for the
            // cost centre, one for a city. Both lists and the statement must be in place before
            // LoadQuery.
            cadastro->Datalink.GetKeyParamsValues() = QStringList(QList<QString>(linha.chaves.size()));
            cadastro->Datalink.LoadQuery();
        }
        // The typed values go in once the dataset is loaded and before the dialog appears. An
        // entry takes the part of the text given by its start and length.
        for (const auto& e : linha.entrada)
            SetTexto(TControle(controleDoForm(*form, e.controle)), GetTexto(controle(e.posicao)).mid(e.inicio, e.tamanho));

        // Only a QDialog has exec, which the next step needs to wait for the user.
        auto* dialogo = qobject_cast<QDialog*>(form.get());
        if (!dialogo)
            throw std::logic_error(QStringLiteral("%1 não é um diálogo").arg(linha.classe).toStdString());
        // Blocks until the dialog is closed; any result other than Accepted counts as not saved.
        const bool salvo = dialogo->exec() == QDialog::Accepted;

        // Runs for both outcomes and reads the form's controls each time, so every control named
        // in saida must exist even when the user cancels.
        for (size_t i = 0; i < linha.saida.size(); ++i) {
            const auto& s = linha.saida[i];
            QString texto;
            for (const QString& nome : s.controles)
                texto += GetTexto(TControle(controleDoForm(*form, nome)));
            // A form closed without saving has dropped its new record: the typed code stays.
            SetTexto(controle(s.posicao), salvo ? texto : digitados[i]);
        }
        return salvo;
    } catch (const vcl::DatabaseError& e) {
        // Database errors come first, so they get their translated text instead of the raw message
        // below.
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, nullptr, {}));
    } catch (const std::exception& e) {
        // The logic_error cases thrown above, such as a missing control or a wrong form type, are
        // shown here with their own text.
        ExibeErroGravacao(QStringLiteral("Exception"), {QString::fromUtf8(e.what()), QString()});
    }
    // Reached only after one of the handlers has shown its message; the caller sees the same
    // result as for a refusal.
    return false;
}

// One identifier serves as function name, export name and, turned into text by #Nome, key into the
// table. The row pointer is dereferenced at once, so the identifier must match a row's name
// exactly. The names banco, colunas, colunasCadastro and controles must come from the parameters
// the declaration macro sets up.
#define FOLHA_CADASTRO_AUXILIAR(Nome)                                                                     \
    FOLHA_DECLARA_CADASTRO_AUXILIAR(Nome)                                                                 \
    {                                                                                                     \
        return ExecutaCadastroAuxiliar(*LinhaCadastroAuxiliar(QStringLiteral(#Nome)), banco, colunas,     \
                                       colunasCadastro, controles);                                      \
    }                                                                                                     \
    FOLHA_EXPORTA(Nome)

// These lines follow the order of the rows in montaLinhas, one for each row, which makes a
// forgotten one easy to spot.
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarCidade);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarCargos);
FOLHA_CADASTRO_AUXILIAR(CadastroEmpresaValeTransp);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarEventos);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarEstados);
// The caller must offer four columns in colunasCadastro, in the order the row's positions expect,
// or the function returns false without asking.
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarAgencias);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarFPAS);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarHorarios);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarSocContResp);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarConfiguracaoPensao);
// The database argument has no effect here, because it is used only in the set-up that this row
// skips.
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarDependentes);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarCentroCusto);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarPerimetro);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarSindicatoFuncionario);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarSindicatoPatronal);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarGruposFixos);
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarMotivoReajuste);
// No query comes from the table for this one: the keys are set and the form's own statement is
// loaded.
FOLHA_CADASTRO_AUXILIAR(CadastroAuxiliarRescisao);
