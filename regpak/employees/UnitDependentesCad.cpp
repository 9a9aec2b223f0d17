/*
 * Edits one dependant of the current employee together with its income-tax and family-allowance
 * periods. Two record sets are at work: tab holds the dependant joined to its person row, and
 * tabConfig holds the periods, with a provider and transaction of their own. Update hooks turn a
 * dependant into writes on ge_pessoas and fp_dependentes, and one period row into two rows of
 * fp_dependentes_empresa. The exit handlers check fields as the user leaves them, and habilita
 * follows the state of both sets. OK saves the dependant first, since the periods need its id, and
 * then the periods; Cancel drops both.
 */
#include "employees/UnitDependentesCad.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "employees/UnitDependentesCon.h"
#include "forms/UnitComandosGrade.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultasDependentes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDependentesCad, "Cadastro de Dependentes", Funcionarios);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// True only while a row is being typed. The exit handlers test it so that leaving a field while
// merely browsing changes nothing.
bool digitando(const vcl::RecordSet& rs)
{
    return rs.state() == vcl::DataSetState::Insert || rs.state() == vcl::DataSetState::Edit;
}

// The dependant's own data lives in its person row, not in the dependant line.
const char* const CamposPessoa[] = {"NOME", "DATANASCIMENTO", "SEXO", "CPF"};

// A period of the form is one income-tax ('I') and one family-allowance ('S') period of the insured
// person starting on the same day, each with its own flag.
const QString SqlPeriodos = s(
    "select e.id_dependentes, e.id_funcsade as id_empresa, e.data_inicial, "
    "cast(iif(count(*) > count(e.data_final), null, max(e.data_final)) as date) as data_final, "
    "max(iif(e.tipo = 'I', e.flag, 'N')) as dependente_ir, max(iif(e.tipo = 'S', e.flag, 'N')) as dependente_sf "
    "from fp_dependentes_empresa e where e.id_dependentes = :ID_DEPENDENTES and e.id_funcsade = :ID_EMPRESA "
    "and e.tipo in ('I', 'S') group by e.id_dependentes, e.id_funcsade, e.data_inicial order by e.data_inicial desc");
}  // namespace

// The aliases matter: NOME, DATANASCIMENTO, SEXO and CPF come from the person row and are read
// back under these names by the update hook and by CamposPessoa.
QString TfrmDependentesCad::SqlPadrao()
{
    return s("select d.id as id_dependentes, d.codigo, d.id_pessoa_resp as id_pessoas, d.id_pessoa_dep, p.nome, "
             "p.data_nascimento as datanascimento, d.id_help_grau_parentesco as id_grau_parentesco, p.sexo, "
             "p.documento as cpf from fp_dependentes d join ge_pessoas p on p.id = d.id_pessoa_dep");
}

TfrmDependentesCad::TfrmDependentesCad(QWidget* parent)
    : TfrmPadraoCad(parent), IBTransactionConfig(GlobalDataModule.IBGeral)
{
    setWindowTitle(s("Cadastro de Dependentes"));
    // The periods are saved once the dependant has its id; the form closes then.
    bFechaAposIncluir = true;
    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("d.codigo"), s("d.id_pessoa_resp")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    // The provider itself writes only FP_DEPENDENTES; the person columns of the join are written
    // by the hook below, in the same transaction.
    DataSetProvider.setUpdateTable(s("FP_DEPENDENTES"));
    DataSetProvider.setKeyFields(s("ID_DEPENDENTES"));
    DataSetProvider.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        if (r.level() != 0)
            return;
        // The values shared by the insert and the update, keyed by parameter name. NOME_RED is the
        // first 30 characters of the name, so a 42-character name loses its last 12 there, and the
        // C.P.F. is reduced to its digits.
        const QVariantMap pessoa{{s("NOME"), r.value(s("NOME"))},
                                 {s("NOME_RED"), r.value(s("NOME")).toString().left(30)},
                                 {s("DATA_NASCIMENTO"), r.value(s("DATANASCIMENTO"))},
                                 {s("SEXO"), r.value(s("SEXO"))},
                                 {s("DOCUMENTO"), ApenasNumerosStr(r.value(s("CPF")).toString())}};
        if (r.kind() == vcl::UpdateKind::Insert) {
            // A new dependant is a new person first.
            const qint64 idPessoa = vcl::generatorValue(r.transaction(), s("gen_ge_pessoas_id"));
            vcl::Query q(r.transaction(), s("insert into ge_pessoas (id, nome, nome_red, data_nascimento, sexo, documento) "
                                            "values (:ID, :NOME, :NOME_RED, :DATA_NASCIMENTO, :SEXO, :DOCUMENTO)"));
            q.setParam(s("ID"), idPessoa);
            for (auto it = pessoa.cbegin(); it != pessoa.cend(); ++it)
                q.setParam(it.key(), it.value());
            q.execute();
            // Both ids go back into the record before the provider writes the dependant, so its
            // row points to the person just inserted, and the temporary -1 of tabAfterInsert is
            // replaced.
            r.setValue(s("ID_PESSOA_DEP"), idPessoa);
            r.setValue(s("ID_DEPENDENTES"), vcl::generatorValue(r.transaction(), s("gen_fp_dependentes_id")));
            return;
        }
        if (r.kind() != vcl::UpdateKind::Modify)
            return;
        bool mudou = false;
        // Compares old and new values so that a change of code or relationship alone leaves
        // ge_pessoas untouched.
        for (const char* campo : CamposPessoa)
            mudou = mudou || r.value(s(campo)) != r.oldValue(s(campo));
        if (!mudou)
            return;
        vcl::Query q(r.transaction(), s("update ge_pessoas set nome = :NOME, nome_red = :NOME_RED, "
                                        "data_nascimento = :DATA_NASCIMENTO, sexo = :SEXO, documento = :DOCUMENTO "
                                        "where id = :ID"));
        q.setParam(s("ID"), r.value(s("ID_PESSOA_DEP")));
        for (auto it = pessoa.cbegin(); it != pessoa.cend(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
    };

    // A separate transaction: a refused period does not take back the dependant, which is saved
    // earlier through the base form.
    DataSetProviderConfig.setTransaction(IBTransactionConfig);
    // The end date is null as soon as one of the two rows has none: with an 'I' row ending
    // 2020-12-31 and an open 'S' row, count(*) is 2 and count(data_final) is 1, so the period
    // shows as open. A missing type counts as flag 'N'.
    DataSetProviderConfig.setSelectSql(SqlPeriodos);
    DataSetProviderConfig.setKeyFields(s("ID_DEPENDENTES;ID_EMPRESA;DATA_INICIAL"));
    // Each period row is written as its two periods, every value bound.
    DataSetProviderConfig.beforeUpdateRecord = [this](vcl::UpdateRecord& r) {
        // Marks the row as already written, because a grouped row has no single table row the
        // provider could update.
        r.applied = true;
        vcl::Transaction& tr = r.transaction();
        // The dependant's id is taken from tab, not from the period row: periods added to a new
        // dependant were given -1, and by the time they are saved tab has the real id. VELHA is
        // the start date as stored, which finds the rows even when the user has changed it.
        const QVariantMap chave{{s("D"), tab.fieldByName(s("ID_DEPENDENTES")).asInt64()},
                                {s("F"), ContextoFuncionario().IDFuncSADE},
                                {s("VELHA"), r.oldValue(s("DATA_INICIAL"))}};
        // Returns the number of rows touched, which the loop below uses to tell an existing row
        // from a missing one.
        auto executa = [&tr](const QString& sql, const QVariantMap& params) {
            vcl::Query q(tr, sql);
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                q.setParam(it.key(), it.value());
            q.execute();
            return q.rowsAffected();
        };
        const QString onde = s(" where id_dependentes = :D and id_funcsade = :F and data_inicial = :VELHA");
        if (r.kind() == vcl::UpdateKind::Delete) {
            executa(s("delete from fp_dependentes_empresa") + onde + s(" and tipo in ('I', 'S')"), chave);
            return;
        }
        const QVariant inicio = r.value(s("DATA_INICIAL"));
        // The start date is part of the key, so both rows are moved to the new date first. The
        // loop below can then look them up by that date.
        if (r.kind() == vcl::UpdateKind::Modify && inicio != r.oldValue(s("DATA_INICIAL"))) {
            QVariantMap p = chave;
            p.insert(s("INICIO"), inicio);
            executa(s("update fp_dependentes_empresa set data_inicial = :INICIO") + onde + s(" and tipo in ('I', 'S')"), p);
        }
        // Update first, insert if nothing was found. For a new period both updates touch 0 rows
        // and two rows are inserted; for a stored period that has only its 'I' row, that one is
        // updated and the 'S' row is added.
        for (const auto& [tipo, campo] : {std::pair{"I", "DEPENDENTE_IR"}, std::pair{"S", "DEPENDENTE_SF"}}) {
            QVariantMap p = chave;
            // From here on VELHA carries the new start date, since the rows were moved above or
            // are about to be inserted with it.
            p[s("VELHA")] = inicio;
            p.insert(s("FIM"), r.value(s("DATA_FINAL")));
            p.insert(s("FLAG"), r.value(s(campo)));
            p.insert(s("TIPO"), s(tipo));
            if (executa(s("update fp_dependentes_empresa set data_final = :FIM, flag = :FLAG") + onde + s(" and tipo = :TIPO"), p)
                > 0)
                continue;
            // The relationship is copied only into inserted rows; an update leaves the one already
            // stored.
            p.insert(s("PARENTESCO"), tab.fieldByName(s("ID_GRAU_PARENTESCO")).value());
            executa(s("insert into fp_dependentes_empresa (id_dependentes, id_funcsade, data_inicial, data_final, flag, "
                      "id_help_grau_parentesco, tipo) values (:D, :F, :VELHA, :FIM, :FLAG, :PARENTESCO, :TIPO)"),
                    p);
        }
    };
    // The two ids fill the key of the row, and both flags start at "N" so that neither radio group
    // is left without a choice.
    tabConfig.onNewRecord = [this](vcl::RecordSet& c) {
        c.fieldByName(s("ID_DEPENDENTES")).setValue(tab.fieldByName(s("ID_DEPENDENTES")).value());
        c.fieldByName(s("ID_EMPRESA")).setValue(ContextoFuncionario().IDFuncSADE);
        c.fieldByName(s("DEPENDENTE_IR")).setValue(s("N"));
        c.fieldByName(s("DEPENDENTE_SF")).setValue(s("N"));
    };
    // Text versions of the two flags for the grid, which shows "Sim" or "Não" where the stored
    // value is "S" or something else.
    tabConfig.addCalculatedField(s("SF_AUX"), vcl::FieldType::String, 3);
    tabConfig.addCalculatedField(s("IR_AUX"), vcl::FieldType::String, 3);
    tabConfig.onCalcFields = [](vcl::RecordSet& c) {
        c.fieldByName(s("SF_AUX")).setValue(c.fieldByName(s("DEPENDENTE_SF")).asString() == s("S") ? s("Sim") : s("Não"));
        c.fieldByName(s("IR_AUX")).setValue(c.fieldByName(s("DEPENDENTE_IR")).asString() == s("S") ? s("Sim") : s("Não"));
    };
    tabConfig.afterOpen = [](vcl::RecordSet& c) {
        // The index covers the key of a period; postaPeriodo handles the key violation raised by a
        // second period with the same start.
        c.addIndex({s("chave_idx"), {s("id_dependentes;id_empresa;data_inicial")}, true, false, {}});
        // Hides everything first, so that ids and raw flags stay out of the grid and only the four
        // columns named below appear.
        for (int i = 0; i < c.fieldCount(); ++i)
            c.field(i).setVisible(false);
        for (const auto& [campo, titulo] : {std::pair{"DATA_INICIAL", "Data Inicial"}, std::pair{"DATA_FINAL", "Data Final"},
                                            std::pair{"SF_AUX", "Salário Família"}, std::pair{"IR_AUX", "Imposto de Renda"}}) {
            c.fieldByName(s(campo)).setVisible(true);
            c.fieldByName(s(campo)).setDisplayLabel(s(titulo));
        }
    };

    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);
    TMontador m(pnlCampos, campos, &tab);
    dbedtCodigo = Largura(m.chave("dbedtCodigo", "CODIGO", s("999;0;_")), 70);
    dbedtNome = m.edit("dbedtNome", "NOME", 50);
    rgSexo = m.opcoes("rgSexo", "SEXO", s(" Sexo "), {s("&Masculino"), s("&Feminino")}, {s("M"), s("F")});
    cbeParentesco = Largura(m.codigo("cbeParentesco", s("99;0;_"), &edtParentescoDesc, "edtParentescoDesc"), 60);
    dbdtNascimento = Largura(m.data("dbdtNascimento", "DATANASCIMENTO"), TMontador::LarguraData);
    dbedtCPF = Largura(m.edit("dbedtCPF", "CPF", 0, s("999\\.999\\.999\\-99;0;_"), false), 130);
    // Enter is handled by this field itself: the returnPressed connection below sends it to the
    // Add button, into the periods.
    dbedtCPF->setProperty(TFormPadrao::EnterProprio, true);
    m.poe(s("Código"), dbedtCodigo);
    m.poe(s("Nome"), dbedtNome);
    m.poe(QString(), rgSexo);
    auto* parentesco = new QHBoxLayout;
    parentesco->addWidget(cbeParentesco);
    parentesco->addWidget(edtParentescoDesc, 1);
    m.poe(s("Parentesco"), parentesco);
    m.poe(s("Data de Nascimento"), dbdtNascimento);
    m.poe(s("C.P.F."), dbedtCPF);

    grpConfig = new QGroupBox(s(" Configuração do Dependente "), pnlCampos);
    grpConfig->setObjectName(s("grpConfig"));
    auto* config = new QVBoxLayout(grpConfig);
    auto* linha = new QHBoxLayout;
    // A second builder, bound to tabConfig, so these controls edit the current period and not the
    // dependant.
    TMontador periodo(grpConfig, nullptr, &tabConfig);
    dbdtInicial = Largura(periodo.data("dbdtInicial", "DATA_INICIAL"), TMontador::LarguraData);
    dbdtFinal = Largura(periodo.data("dbdtFinal", "DATA_FINAL"), TMontador::LarguraData);
    // Two Sim/Não groups side by side: an Alt letter would only move between them, so they are
    // reached by Tab and chosen by the arrows.
    rgSalarioFamilia = periodo.opcoes("rgSalarioFamilia", "DEPENDENTE_SF", s(" Salário Família "), {s("Sim"), s("Não")},
                                      {s("S"), s("N")});
    rgImpostoRenda = periodo.opcoes("rgImpostoRenda", "DEPENDENTE_IR", s(" Imposto de Renda "), {s("Sim"), s("Não")},
                                    {s("S"), s("N")});
    linha->addWidget(periodo.rotulo(s("Data Inicial")));
    linha->addWidget(dbdtInicial);
    linha->addWidget(periodo.rotulo(s("Data Final")));
    linha->addWidget(dbdtFinal);
    linha->addWidget(rgSalarioFamilia);
    linha->addWidget(rgImpostoRenda);
    linha->addStretch();
    config->addLayout(linha);
    // Enter on a period takes the user to its final date.
    const TGradeComBotoes grade =
        MontaGradeComBotoes(grpConfig, config, s("dbgConfig"), {s("&Adicionar"), QString(), s("&Excluir")},
                            {[this] { bbtnAdicionarClick(); }, [this] { dbdtFinal->setFocus(); },
                             [this] { bbtnExcluirClick(); }});
    dbgConfig = grade.grade;
    dbgConfig->setDataSet(&tabConfig);
    bbtnAdicionar = grade.botoes[0];
    bbtnAdicionar->setObjectName(s("bbtnAdicionar"));
    bbtnExcluir = grade.botoes[2];
    bbtnExcluir->setObjectName(s("bbtnExcluir"));
    layoutCampos()->addWidget(grpConfig, 1);

    m_codigos = new TCodigosConsulta(this, GlobalTransaction(), bbtnCancela);
    TCodigoConsulta grau;
    grau.edit = cbeParentesco;
    grau.descricao = edtParentescoDesc;
    grau.dataSet = &tab;
    grau.campoId = s("ID_GRAU_PARENTESCO");
    grau.colunaDescricao = s("DESCRICAO");
    grau.consulta = ConsultaOficial("chave=104", "chave=104 and ativo='S'");
    m_codigos->Adiciona(grau);

    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtCodigoExit(p); }));
    // The search is offered only for a new dependant. A picked code then takes the same path as a
    // typed one, as if the user had left the field for the name; the local edit merely receives
    // the name column and is dropped.
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] {
        if (!emInclusao())
            return;
        QLineEdit nome;
        if (ConsultaDependentes({dbedtCodigo, &nome}, {s("codigo"), s("nome")}, false, 1, pvConsulta, nullptr,
                                FiltroDependentes(ContextoFuncionario().IDPessoas)))
            dbedtCodigoExit(dbedtNome);
    }));
    connect(dbdtNascimento, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtNascimentoExit(p); }));
    connect(dbedtCPF, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtCPFExit(p); }));
    connect(dbedtCPF, &QLineEdit::returnPressed, this, [this] { bbtnAdicionar->setFocus(); });
    connect(dbdtInicial, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtInicialExit(p); }));
    connect(dbdtFinal, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbdtFinalExit(p); }));
    // Which controls are enabled depends on the state of both sets and on the current period, so
    // each of these signals recomputes it.
    connect(&tabConfig, &vcl::RecordSet::stateChanged, this, [this] { habilita(); });
    connect(&tabConfig, &vcl::RecordSet::currentChanged, this, [this] { habilita(); });
    connect(&tab, &vcl::RecordSet::stateChanged, this, [this] { habilita(); });
    resize(700, 620);
}

TfrmDependentesCad::~TfrmDependentesCad() = default;

void TfrmDependentesCad::tabAfterInsert()
{
    // A temporary id, used until the update hook draws one from the generator.
    tab.fieldByName(s("ID_DEPENDENTES")).setValue(qint64(-1));
    tab.fieldByName(s("ID_PESSOAS")).setValue(ContextoFuncionario().IDPessoas);
    tab.fieldByName(s("SEXO")).setValue(s("M"));
}

// Without a current employee there is nothing to attach a dependant to, so the form stops there.
// The base must run before the rest, because the descriptions and periods are read from the record
// it leaves in tab.
void TfrmDependentesCad::FormShow()
{
    if (!ExigeFuncionario(this))
        return;
    // The period transaction was built on the general database and is pointed here to the one this
    // form uses, before abrePeriodos needs it.
    IBTransactionConfig.setDatabase(IBTransaction.database());
    TfrmPadraoCad::FormShow();
    setWindowTitle(TituloDependentes(ContextoFuncionario()));
    m_codigos->PreencheTodos();
    abrePeriodos();
    habilita();
    if (emInclusao())
        dbedtCodigo->setFocus();
    else
        dbedtNome->setFocus();
}

// Loads the periods of the dependant now in tab for the current employee, so it has to run again
// whenever tab moves to another dependant. A failed opening is only reported, which is why other
// methods test tabConfig.isActive().
void TfrmDependentesCad::abrePeriodos()
{
    try {
        DataSetProviderConfig.open(tabConfig, {{s("ID_DEPENDENTES"), tab.fieldByName(s("ID_DEPENDENTES")).value()},
                                               {s("ID_EMPRESA"), ContextoFuncionario().IDFuncSADE}});
    } catch (const vcl::DatabaseError&) {
        MsgErro(s("Erro na abertura do arquivo de Configuração de Dependentes !"), this);
    }
}

bool TfrmDependentesCad::editandoPeriodo() const { return tabConfig.isActive() && digitando(tabConfig); }

// The code can be typed only for a new dependant. The start date opens only while a period is
// being edited, but the end date and the flags are open as soon as there is a period at all.
void TfrmDependentesCad::habilita()
{
    if (!tab.isActive())
        return;
    dbedtCodigo->setEnabled(emInclusao());
    const bool comPeriodo = tabConfig.isActive() && (editandoPeriodo() || !tabConfig.isEmpty());
    dbdtInicial->setEnabled(editandoPeriodo());
    for (QWidget* w : std::initializer_list<QWidget*>{dbdtFinal, rgSalarioFamilia, rgImpostoRenda})
        w->setEnabled(comPeriodo);
    // For a new dependant the periods stay locked until a code has been typed, because the code
    // may turn out to belong to a stored dependant whose periods replace those shown.
    grpConfig->setEnabled(!emInclusao() || !TiraMask(dbedtCodigo->text()).trimmed().isEmpty());
}

// Leaving towards Cancel is let through, so that an empty code cannot hold the user in the form.
void TfrmDependentesCad::dbedtCodigoExit(QWidget* proximo)
{
    if (!digitando(tab) || proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(dbedtCodigo->text()).trimmed();
    if (codigo.isEmpty()) {
        dbedtCodigo->setFocus();
        return;
    }
    // Codes are compared and stored with three digits: a typed "7" becomes "007" before the
    // search.
    tab.fieldByName(s("CODIGO")).setValue(Strzero(codigo, 3));
    const qint64 idPessoa = ContextoFuncionario().IDPessoas;
    // A stored dependant's code typed into a new one opens that dependant with its periods.
    if (emInclusao() && ConsultaDependentes(Datalink, idPessoa, Strzero(codigo, 3))) {
        // tab now holds the stored dependant, so the form's mode, the relationship description and
        // the periods must all follow it.
        AtualizaModo();
        m_codigos->PreencheTodos();
        abrePeriodos();
        dbedtNome->setFocus();
    } else {
        tab.fieldByName(s("ID_PESSOAS")).setValue(idPessoa);
    }
    habilita();
}

// An empty date may be left for now; OK asks for it. A date that cannot be read is cleared and the
// user is kept at the field.
void TfrmDependentesCad::dbdtNascimentoExit(QWidget* proximo)
{
    if (!digitando(tab) || proximo == bbtnCancela)
        return;
    if (dbdtNascimento->isEmptyDate()) {
        tab.fieldByName(s("DATANASCIMENTO")).clear();
        return;
    }
    if (!dbdtNascimento->isValidDate()) {
        MsgAviso(s("Data inválida, verificar !"), this);
        tab.fieldByName(s("DATANASCIMENTO")).clear();
        dbdtNascimento->setFocus();
    }
}

void TfrmDependentesCad::dbedtCPFExit(QWidget* proximo)
{
    if (!digitando(tab) || proximo == bbtnCancela)
        return;
    QString numero = TiraMask(dbedtCPF->text()).trimmed();
    // An empty C.P.F. is accepted without checking the document.
    if (ApenasNumerosStr(numero).isEmpty())
        return;
    if (!SaidaDocumento(s("1"), numero, this))
        dbedtCPF->setFocus();
}

// Posts the period being typed and returns true also when there is none, so callers can go on. On
// a repeated start date the typed changes are cancelled and false is returned.
bool TfrmDependentesCad::postaPeriodo()
{
    if (!editandoPeriodo())
        return true;
    try {
        tabConfig.post();
    } catch (const vcl::KeyViolation&) {
        MsgAviso(s("Já existe essa configuração de dependente, favor verificar !"), this);
        tabConfig.cancel();
        habilita();
        return false;
    }
    return true;
}

void TfrmDependentesCad::bbtnAdicionarClick()
{
    if (!tabConfig.isActive())
        abrePeriodos();
    // A row still without a start date is dropped rather than posted, so pressing Add twice does
    // not leave an empty period behind.
    if (editandoPeriodo() && dbdtInicial->isEmptyDate())
        tabConfig.cancel();
    if (!postaPeriodo())
        return;
    tabConfig.append();
    habilita();
    dbdtInicial->setFocus();
}

void TfrmDependentesCad::bbtnExcluirClick()
{
    if (!tabConfig.isActive() || (tabConfig.isEmpty() && !editandoPeriodo()))
        return;
    if (MessageBox(s("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo,
                   mbNo, this)
        != mbYes)
        return;
    // A row never posted is simply cancelled. A posted one is removed from the set, and from the
    // database only when gravaPeriodos applies the pending changes.
    if (tabConfig.state() == vcl::DataSetState::Insert)
        tabConfig.cancel();
    else
        tabConfig.remove();
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    habilita();
}

// Checks the start date against the end date and then against the other periods. Leaving for
// Cancel or Delete skips this, since the row may be about to go.
void TfrmDependentesCad::dbdtInicialExit(QWidget* proximo)
{
    if (!editandoPeriodo() || proximo == bbtnCancela || proximo == bbtnExcluir)
        return;
    if (dbdtInicial->isEmptyDate()) {
        dbdtInicial->setFocus();
        return;
    }
    if (!dbdtInicial->isValidDate()) {
        MsgAviso(s("Data inválida, favor verificar !"), this);
        tabConfig.fieldByName(s("DATA_INICIAL")).clear();
        dbdtInicial->setFocus();
        return;
    }
    const QDate inicio = dbdtInicial->date();
    if (dbdtFinal->isValidDate() && dbdtFinal->date() < inicio) {
        MsgAviso(s("A data final não pode ser menor do que a data inicial, favor verificar !"), this);
        tabConfig.fieldByName(s("DATA_FINAL")).clear();
        return;
    }
    // The dependant's earliest period still open holds every later start.
    // A new period is not among the rows until it is posted; a changed one is the current row.
    const int atual = tabConfig.state() == vcl::DataSetState::Edit ? tabConfig.recNo() : -1;
    const int iInicio = tabConfig.fieldIndex(s("DATA_INICIAL")), iFim = tabConfig.fieldIndex(s("DATA_FINAL"));
    QDate primeiro;
    bool aberto = false;
    // Finds the earliest start among the other rows and notes whether that row has an end. If it
    // starts on 2020-01-01 and is open, a start of 2021-06-01 is refused; with an end date it
    // would pass here, and open periods are counted again at OK.
    for (int i = 0; i < tabConfig.recordCount(); ++i) {
        const QDate d = tabConfig.valueAt(i, iInicio).toDate();
        if (i == atual || !d.isValid() || (primeiro.isValid() && d >= primeiro))
            continue;
        primeiro = d;
        aberto = tabConfig.valueAt(i, iFim).isNull();
    }
    // An equal date is refused as well; a start before the open period is let through.
    if (aberto && primeiro <= inicio) {
        MsgAviso(s("Existe período em aberto, favor verificarr !"), this);
        dbdtInicial->setFocus();
    }
}

// An empty end date is valid and means an open period. An end equal to the start is accepted: only
// an earlier one is cleared, with the focus brought back.
void TfrmDependentesCad::dbdtFinalExit(QWidget* proximo)
{
    if (!editandoPeriodo() || proximo == bbtnCancela || proximo == bbtnExcluir || dbdtFinal->isEmptyDate())
        return;
    const bool invalida = !dbdtFinal->isValidDate();
    if (!invalida && !(dbdtInicial->isValidDate() && dbdtFinal->date() < dbdtInicial->date()))
        return;
    MsgAviso(invalida ? s("Data inválida, favor verificar !")
                      : s("A data final não pode ser menor do que a data inicial, favor verificar !"),
             this);
    tabConfig.fieldByName(s("DATA_FINAL")).clear();
    dbdtFinal->setFocus();
}

// The checks come first and stop at the first refusal, before anything is written. The period is
// posted next, then the base saves the dependant, and gravaPeriodos runs only if that succeeded.
bool TfrmDependentesCad::bbtnOkClick()
{
    auto recusa = [this](const char* texto, QWidget* foco) {
        MsgAviso(s(texto), this);
        if (foco)
            foco->setFocus();
        return false;
    };
    if (tabConfig.isActive() && (editandoPeriodo() || !tabConfig.isEmpty())
        && tabConfig.fieldByName(s("DEPENDENTE_SF")).asString() != s("S")
        && tabConfig.fieldByName(s("DEPENDENTE_IR")).asString() != s("S"))
        return recusa("Campo Salário Família  e ou Imposto de Renda deve ser Informado!", rgSalarioFamilia);
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        return recusa("Informar o código do dependente !", dbedtCodigo);
    if (dbedtNome->text().trimmed().isEmpty())
        return recusa("Informar um nome de dependente válido !", dbedtNome);
    if (dbdtNascimento->isEmptyDate())
        return recusa("Informar a data de nascimento do dependente.", dbdtNascimento);
    // A new or changed period without a readable start date is abandoned here instead of stopping
    // the save.
    if (editandoPeriodo() && !dbdtInicial->isValidDate())
        tabConfig.cancel();
    if (tabConfig.isActive()) {
        const int iFim = tabConfig.fieldIndex(s("DATA_FINAL"));
        // The rows (the changed one as typed) and a new period being typed.
        int abertos = tabConfig.state() == vcl::DataSetState::Insert && tabConfig.fieldByName(s("DATA_FINAL")).isNull() ? 1 : 0;
        for (int i = 0; i < tabConfig.recordCount(); ++i)
            abertos += tabConfig.valueAt(i, iFim).isNull() ? 1 : 0;
        // One open period is allowed. A stored open period plus a new one typed without an end
        // gives 1 + 1 = 2 and is refused.
        if (abertos > 1)
            return recusa("Existe mais de um período em aberto, favor verificar !", dbgConfig);
    }
    // Must come before gravaPeriodos, which works on posted changes.
    postaPeriodo();
    tab.fieldByName(s("ID_PESSOAS")).setValue(ContextoFuncionario().IDPessoas);
    if (!TfrmPadraoCad::bbtnOkClick())
        return false;
    gravaPeriodos();
    return true;
}

// Writes the pending periods once the dependant exists. Errors can arrive as an exception or
// inside the result; both are shown, and the pending changes are discarded.
void TfrmDependentesCad::gravaPeriodos()
{
    if (!tabConfig.isActive() || !tabConfig.hasPendingChanges())
        return;
    vcl::ApplyResult resultado;
    try {
        resultado = DataSetProviderConfig.applyUpdates(tabConfig, 0);
    } catch (const vcl::DatabaseError& e) {
        MostraErroGravacao(e);
        tabConfig.cancelUpdates();
        return;
    }
    // A refused period is dropped; the dependant stays saved.
    if (!resultado.ok()) {
        MostraErroGravacao(resultado.errors.front());
        tabConfig.cancelUpdates();
    }
}

// The row being typed is cancelled first, then the posted but unsaved periods are undone, and last
// the base cancels the dependant.
void TfrmDependentesCad::bbtnCancelaClick()
{
    if (editandoPeriodo())
        tabConfig.cancel();
    if (tabConfig.isActive())
        tabConfig.cancelUpdates();
    TfrmPadraoCad::bbtnCancelaClick();
}
