/*
 * Keeps JSON report templates in a database table and lets the user manage, choose and print them.
 * The table functions each open their own transaction, and refusals travel up as EModeloRelatorio,
 * which the screens turn into a message. The manager dialog holds the listed rows in a vector
 * parallel to its grid and reloads both after a successful change. The choice panel stores the
 * shipped default before listing, opens the manager, then reloads its tree. Printing reads the
 * chosen template afresh, so Carrega has to run first to set the class and fill the tree.
 */
#include "forms/UnitGerenciadorRelatorios.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/ReadOnlyGrid.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "core/PlainFile.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitGravacaoSegura.h"
#include "forms/UnitFuncoesForm.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "report/ReportTemplate.h"

namespace {

// Shared by the input field, which stops typing at this length, and by nomeValido, which checks
// again whatever arrives.
constexpr int TamanhoNome = 60;
const QString kFiltro = QStringLiteral("Modelos de relatório (*.json)");

// The name as it is stored, or the reason it is refused.
QString nomeValido(const QString& nome)
{
    // Trims the ends and collapses inner runs of whitespace before measuring, so "  Nota   fiscal
    // " becomes "Nota fiscal", 11 characters. A name of nothing but spaces ends up empty and is
    // refused below.
    const QString n = nome.simplified();
    if (n.isEmpty())
        throw EModeloRelatorio(QStringLiteral("Informe o nome do modelo."));
    if (n.size() > TamanhoNome)
        throw EModeloRelatorio(QStringLiteral("O nome do modelo tem no máximo %1 caracteres.").arg(TamanhoNome));
    return n;
}

// The JSON a template is stored as; refused with loadJson's reason, or the character the database
// cannot hold.
QString modeloValido(const QByteArray& json)
{
    // Parsed as a trial and then discarded: what gets stored is the text as received, not a
    // rewritten form of it.
    vcl::ReportTemplate t;
    QString erro;
    if (!t.loadJson(json, &erro))
        throw EModeloRelatorio(QStringLiteral("Modelo de relatório inválido: %1").arg(erro));
    const QString texto = QString::fromUtf8(json);
    const QString recusado = CaractereRecusado(QStringLiteral("Modelo"), texto);
    if (!recusado.isEmpty())
        throw EModeloRelatorio(recusado);
    return texto;
}

// Marked noreturn because callers rely on the throw: after a duplicate name, insere must not go on
// to read an ID that was not produced.
[[noreturn]] void nomeEmUso(const QString& nome)
{
    throw EModeloRelatorio(QStringLiteral("Já existe um modelo com o nome \"%1\".").arg(nome));
}

// Inserts a template of the office; a name already used for the class is refused.
qint64 insere(vcl::Transaction& tr, const QString& classe, const QString& nome, const QString& modelo)
{
    // Leaves the commit to the caller, so Copia can read and insert in one transaction. PADRAO is
    // fixed at 'N', which is what later allows the row to be renamed or deleted. RETURNING hands
    // back the new row's ID without a second query.
    vcl::Query q(tr, QStringLiteral("INSERT INTO GE_MODELOS_RELATORIO (CLASSE, NOME, MODELO, PADRAO)"
                                    " VALUES (:CLASSE, :NOME, :MODELO, 'N') RETURNING ID"));
    q.setParam(QStringLiteral("CLASSE"), classe);
    q.setParam(QStringLiteral("NOME"), nome);
    q.setParam(QStringLiteral("MODELO"), modelo);
    // The unique key decides whether the name is free, with no SELECT beforehand; two users saving
    // the same name at once therefore still end in one row and one refusal.
    try {
        q.execute();
    } catch (const vcl::UniqueKeyError&) {
        nomeEmUso(nome);
    }
    return q.asInt64(QStringLiteral("ID"));
}

}  // namespace

std::vector<TModeloRelatorio> TModelosRelatorio::Lista(const QString& classe)
{
    std::vector<TModeloRelatorio> lista;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // 'S' sorts after 'N', so the descending order on PADRAO brings the default to the top.
    // TEscolhaModelo::Carrega counts on this when it falls back to index 0.
    vcl::Query q(tr, QStringLiteral("SELECT ID, NOME, PADRAO FROM GE_MODELOS_RELATORIO WHERE CLASSE = :CLASSE"
                                    " ORDER BY PADRAO DESC, NOME"));
    q.setParam(QStringLiteral("CLASSE"), classe);
    q.open();
    while (q.next())
        lista.push_back({q.asInt64(QStringLiteral("ID")), q.asString(QStringLiteral("NOME")),
                         q.asString(QStringLiteral("PADRAO")) == QLatin1String("S")});
    return lista;
}

QByteArray TModelosRelatorio::Conteudo(qint64 id)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("SELECT MODELO FROM GE_MODELOS_RELATORIO WHERE ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    // The ID comes from a list read earlier, and another user may have deleted the row since then.
    if (!q.next())
        throw EModeloRelatorio(QStringLiteral("O modelo de relatório não existe mais."));
    return q.asString(QStringLiteral("MODELO")).toUtf8();
}

qint64 TModelosRelatorio::Importa(const QString& classe, const QString& nome, const QByteArray& json)
{
    // Name and JSON are both checked before the transaction opens, so a refused import sends
    // nothing to the database.
    const QString n = nomeValido(nome);
    const QString modelo = modeloValido(json);
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    const qint64 id = insere(tr, classe, n, modelo);
    tr.commit();
    return id;
}

// Copies the stored text as it is, without parsing it again, into the same class as the original.
// A copy of the default is inserted with 'N', which gives the office an editable version of it.
qint64 TModelosRelatorio::Copia(qint64 id, const QString& nome)
{
    const QString n = nomeValido(nome);
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, QStringLiteral("SELECT CLASSE, MODELO FROM GE_MODELOS_RELATORIO WHERE ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (!q.next())
        throw EModeloRelatorio(QStringLiteral("O modelo de relatório não existe mais."));
    const QString classe = q.asString(QStringLiteral("CLASSE"));
    const QString modelo = q.asString(QStringLiteral("MODELO"));
    // Class and text are already in local variables here, so the cursor can be closed before the
    // insert runs on the same transaction.
    q.close();
    const qint64 novo = insere(tr, classe, n, modelo);
    tr.commit();
    return novo;
}

void TModelosRelatorio::Renomeia(qint64 id, const QString& nome)
{
    const QString n = nomeValido(nome);
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    // The PADRAO condition protects the default in the statement itself, whatever the buttons
    // allow: its row does not match, no row is affected, and the check below throws before the
    // commit.
    vcl::Query q(tr, QStringLiteral("UPDATE GE_MODELOS_RELATORIO SET NOME = :NOME WHERE ID = :ID AND PADRAO = 'N'"));
    q.setParam(QStringLiteral("NOME"), n);
    q.setParam(QStringLiteral("ID"), id);
    try {
        q.execute();
    } catch (const vcl::UniqueKeyError&) {
        nomeEmUso(n);
    }
    if (q.rowsAffected() == 0)
        throw EModeloRelatorio(QStringLiteral("O modelo padrão não pode ser renomeado nem excluído."));
    tr.commit();
}

void TModelosRelatorio::Exclui(qint64 id)
{
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    // Same guard as in Renomeia: a default row does not match, so the count of zero becomes a
    // refusal instead of a silent success.
    vcl::Query q(tr, QStringLiteral("DELETE FROM GE_MODELOS_RELATORIO WHERE ID = :ID AND PADRAO = 'N'"));
    q.setParam(QStringLiteral("ID"), id);
    q.execute();
    if (q.rowsAffected() == 0)
        throw EModeloRelatorio(QStringLiteral("O modelo padrão não pode ser renomeado nem excluído."));
    tr.commit();
}

// Finds the row by class and name, so a different nome counts as a missing default and leads to an
// insert. It can be called at every listing, since an unchanged default ends without a write.
void TModelosRelatorio::GarantePadrao(const QString& classe, const QString& nome, const QByteArray& json)
{
    const QString modelo = modeloValido(json);
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    vcl::Query q(tr, QStringLiteral("SELECT MODELO, PADRAO FROM GE_MODELOS_RELATORIO WHERE CLASSE = :CLASSE AND NOME = :NOME"));
    q.setParam(QStringLiteral("CLASSE"), classe);
    q.setParam(QStringLiteral("NOME"), nome);
    q.open();
    if (q.next()) {
        // Two cases end here: the name belongs to an office template, which must not be
        // overwritten, or the stored text is already identical. The comparison is on the whole
        // text, so even a change of spacing in the shipped JSON causes an update.
        if (q.asString(QStringLiteral("PADRAO")) != QLatin1String("S") || q.asString(QStringLiteral("MODELO")) == modelo)
            return;
        q.close();
        // Repeats PADRAO = 'S' so that the update itself cannot touch an office template,
        // independently of the row read above.
        vcl::Query u(tr, QStringLiteral("UPDATE GE_MODELOS_RELATORIO SET MODELO = :MODELO"
                                        " WHERE CLASSE = :CLASSE AND NOME = :NOME AND PADRAO = 'S'"));
        u.setParam(QStringLiteral("MODELO"), modelo);
        u.setParam(QStringLiteral("CLASSE"), classe);
        u.setParam(QStringLiteral("NOME"), nome);
        u.execute();
    } else {
        q.close();
        vcl::Query i(tr, QStringLiteral("INSERT INTO GE_MODELOS_RELATORIO (CLASSE, NOME, MODELO, PADRAO)"
                                        " VALUES (:CLASSE, :NOME, :MODELO, 'S')"));
        i.setParam(QStringLiteral("CLASSE"), classe);
        i.setParam(QStringLiteral("NOME"), nome);
        i.setParam(QStringLiteral("MODELO"), modelo);
        try {
            i.execute();
        } catch (const vcl::UniqueKeyError&) {
            return;  // another user stored it meanwhile
        }
    }
    tr.commit();
}

// ---------------------------------------------------------------------------------------------

TfrmGerenciadorRelatorios::TfrmGerenciadorRelatorios(const QString& classe, QWidget* parent)
    : TFormPadrao(parent), m_classe(classe)
{
    setWindowTitle(QStringLiteral("Modelos de Relatório"));
    auto* h = new QHBoxLayout(this);
    grdModelos = new QTableWidget(this);
    grdModelos->setObjectName(QStringLiteral("grdModelos"));
    grdModelos->setColumnCount(2);
    grdModelos->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Origem")});
    grdModelos->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdModelos->verticalHeader()->hide();
    vcl::setReadOnlyGrid(grdModelos);
    grdModelos->setSelectionMode(QAbstractItemView::SingleSelection);
    h->addWidget(grdModelos, 1);
    auto* botoes = new QVBoxLayout;
    // Builds one button of the column. The click handler captures acao by value because this local
    // lambda and its parameters are gone once the constructor ends.
    auto botao = [&](const QString& texto, const char* nome, void (TfrmGerenciadorRelatorios::*acao)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // trigger one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        if (acao)
            ConectaBotao(b, [this, acao] { (this->*acao)(); });
        return b;
    };
    bbtnImportar = botao(QStringLiteral("&Importar..."), "bbtnImportar", &TfrmGerenciadorRelatorios::bbtnImportarClick);
    bbtnExportar = botao(QStringLiteral("&Exportar..."), "bbtnExportar", &TfrmGerenciadorRelatorios::bbtnExportarClick);
    bbtnCopiar = botao(QStringLiteral("&Copiar"), "bbtnCopiar", &TfrmGerenciadorRelatorios::bbtnCopiarClick);
    bbtnRenomear = botao(QStringLiteral("&Renomear"), "bbtnRenomear", &TfrmGerenciadorRelatorios::bbtnRenomearClick);
    bbtnExcluir = botao(QStringLiteral("E&xcluir"), "bbtnExcluir", &TfrmGerenciadorRelatorios::bbtnExcluirClick);
    botoes->addStretch();
    // Passes no action, so the helper connects nothing; the click goes straight to reject and
    // closes the dialog.
    bbtnFechar = botao(QStringLiteral("&Fechar"), "bbtnFechar", nullptr);
    connect(bbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    h->addLayout(botoes);
    connect(grdModelos, &QTableWidget::currentCellChanged, this, [this] { atualizaBotoes(); });
    resize(560, 360);
    Carrega();
}

// Row r of the grid shows element r of m_modelos, and Atual depends on that match, so the grid
// must not be sorted or filled separately. Replacing the vector invalidates pointers obtained
// earlier from Atual.
void TfrmGerenciadorRelatorios::Carrega(qint64 escolher)
{
    m_modelos = TModelosRelatorio::Lista(m_classe);
    grdModelos->setRowCount(0);
    // Starts at the first row, or at -1 for an empty list, and moves if escolher is found. With
    // IDs 4, 9 and 7, escolher 9 selects row 1; an ID that is not listed leaves row 0.
    int atual = m_modelos.empty() ? -1 : 0;
    for (size_t i = 0; i < m_modelos.size(); ++i) {
        const int r = int(i);
        grdModelos->insertRow(r);
        grdModelos->setItem(r, 0, new QTableWidgetItem(m_modelos[i].nome));
        grdModelos->setItem(r, 1, new QTableWidgetItem(m_modelos[i].padrao ? QStringLiteral("Padrão") : QStringLiteral("Próprio")));
        if (m_modelos[i].id == escolher)
            atual = r;
    }
    grdModelos->setCurrentCell(atual, 0);
    // Called explicitly because the grid signals only a change of current cell: a list that was
    // empty and stays empty goes from -1 to -1 and would leave the buttons as they were.
    atualizaBotoes();
}

// The pointer leads into m_modelos and lasts until the next Carrega; null means no row is current.
// The upper bound also covers a signal arriving while the grid is being refilled.
const TModeloRelatorio* TfrmGerenciadorRelatorios::Atual() const
{
    const int r = grdModelos->currentRow();
    return r >= 0 && r < int(m_modelos.size()) ? &m_modelos[size_t(r)] : nullptr;
}

void TfrmGerenciadorRelatorios::atualizaBotoes()
{
    const TModeloRelatorio* m = Atual();
    bbtnExportar->setEnabled(m);
    bbtnCopiar->setEnabled(m);
    // Follows the same rule as the PADRAO = 'N' condition in the UPDATE and DELETE statements;
    // change them together.
    bbtnRenomear->setEnabled(m && !m->padrao);
    bbtnExcluir->setEnabled(m && !m->padrao);
}

QString TfrmGerenciadorRelatorios::PedeNome(const QString& titulo, const QString& sugestao)
{
    QInputDialog d(this);
    d.setObjectName(QStringLiteral("dlgNomeModelo"));
    d.setWindowTitle(titulo);
    d.setLabelText(QStringLiteral("Nome do modelo:"));
    // A suggestion may exceed the limit: a 58-character name plus the 8 of " - cópia" makes 66 and
    // is cut to 60.
    d.setTextValue(sugestao.left(TamanhoNome));
    d.setOkButtonText(QStringLiteral("&Ok"));
    d.setCancelButtonText(QStringLiteral("&Cancelar"));
    // QInputDialog offers no length setting of its own, so the limit is put on the line edit
    // inside it.
    if (auto* e = d.findChild<QLineEdit*>())
        e->setMaxLength(TamanhoNome);
    // Accepting an empty field gives the same result as cancelling, and callers treat both as
    // nothing to do. A field of spaces is not empty and reaches nomeValido, which refuses it with
    // a message.
    return d.exec() == QDialog::Accepted ? d.textValue() : QString();
}

namespace {
// Runs a change of the manager; a refusal is said, the list stays as it was.
template <class F>
bool tenta(QWidget* parent, F&& f)
{
    // Catches just EModeloRelatorio; a database failure or other exception passes through to
    // whoever called the click handler. True means f ran to its end, which is the callers' signal
    // to reload.
    try {
        f();
        return true;
    } catch (const EModeloRelatorio& e) {
        MsgAviso(e.motivo(), parent);
        return false;
    }
}
}  // namespace

void TfrmGerenciadorRelatorios::bbtnImportarClick()
{
    const QString arquivo = EscolheArquivoLeitura(this, QStringLiteral("Importar modelo"), kFiltro);
    if (arquivo.isEmpty())
        return;
    // A template is text of a few hundred kilobytes, its pictures in it included: a pipe or a device
    // at the name is refused, never waited on.
    constexpr qint64 LimiteModelo = qint64(32) << 20;
    QString recusa;
    // The limit is 32 << 20, that is 33,554,432 bytes. An empty optional means the file was
    // refused, with the reason in recusa.
    const std::optional<QByteArray> lido = vcl::readPlainFile(arquivo, LimiteModelo, &recusa);
    if (!lido) {
        MsgErro(recusa, this);
        return;
    }
    const QByteArray& json = *lido;
    qint64 id = -1;
    // the template is checked before a name is asked
    if (!tenta(this, [&] { modeloValido(json); }))
        return;
    // Suggests the file name without its last extension: "nota.v2.json" proposes "nota.v2".
    const QString nome = PedeNome(QStringLiteral("Importar modelo"), QFileInfo(arquivo).completeBaseName());
    if (nome.isEmpty())
        return;
    // Importa checks the JSON a second time, since it does not depend on callers having done so.
    // The new ID then selects the imported row.
    if (tenta(this, [&] { id = TModelosRelatorio::Importa(m_classe, nome, json); }))
        Carrega(id);
}

void TfrmGerenciadorRelatorios::bbtnExportarClick()
{
    const TModeloRelatorio* m = Atual();
    if (!m)
        return;
    // The list holds no template text, so it is read from the database now, before the user is
    // asked for a destination.
    const QByteArray json = TModelosRelatorio::Conteudo(m->id);
    const QString arquivo = EscolheArquivoGravacao(this, QStringLiteral("Exportar modelo"), m->nome + QStringLiteral(".json"), kFiltro);
    if (arquivo.isEmpty())
        return;
    QString erro;
    if (!GravaArquivoSeguro(arquivo, json, &erro))
        MsgErro(erro, this);
}

void TfrmGerenciadorRelatorios::bbtnCopiarClick()
{
    const TModeloRelatorio* m = Atual();
    if (!m)
        return;
    // The ID is copied before the dialog opens, because the dialog runs its own event loop and m
    // points into a vector that a reload would replace.
    const qint64 origem = m->id;
    const QString nome = PedeNome(QStringLiteral("Copiar modelo"), m->nome + QStringLiteral(" - cópia"));
    qint64 id = -1;
    if (!nome.isEmpty() && tenta(this, [&] { id = TModelosRelatorio::Copia(origem, nome); }))
        Carrega(id);
}

void TfrmGerenciadorRelatorios::bbtnRenomearClick()
{
    const TModeloRelatorio* m = Atual();
    // Repeats the button's enabling rule, as this public method can also be called directly.
    if (!m || m->padrao)
        return;
    const qint64 id = m->id;
    const QString nome = PedeNome(QStringLiteral("Renomear modelo"), m->nome);
    if (!nome.isEmpty() && tenta(this, [&] { TModelosRelatorio::Renomeia(id, nome); }))
        Carrega(id);
}

void TfrmGerenciadorRelatorios::bbtnExcluirClick()
{
    const TModeloRelatorio* m = Atual();
    // The order matters: the question is asked only once a deletable row is known to be current.
    if (!m || m->padrao || !MsgPergunta(QStringLiteral("Confirma a exclusão ?"), this))
        return;
    const qint64 id = m->id;
    if (tenta(this, [&] { TModelosRelatorio::Exclui(id); }))
        Carrega();
}

// ---------------------------------------------------------------------------------------------

TEscolhaModelo::TEscolhaModelo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlModelos"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    lblRelatorio = new QLabel(QStringLiteral("Relatório :"), this);
    odTreeComboBoxReports = new TodTreeComboBox(this);
    odTreeComboBoxReports->setObjectName(QStringLiteral("odTreeComboBoxReports"));
    lblRelatorio->setBuddy(odTreeComboBoxReports);
    sbManageRels = new QToolButton(this);
    sbManageRels->setObjectName(QStringLiteral("sbManageRels"));
    sbManageRels->setText(QStringLiteral("..."));
    sbManageRels->setToolTip(QStringLiteral("Editar modelos do relatório."));
    sbManageRels->setStatusTip(QStringLiteral("Editar modelos do relatório."));
    cbDesigner = new QCheckBox(QStringLiteral("Gravar modelo e dados"), this);
    cbDesigner->setObjectName(QStringLiteral("cbDesigner"));
    cbDesigner->setStatusTip(QStringLiteral("Grava o modelo e os dados na pasta do desenvolvedor antes da visualização."));
    h->addWidget(lblRelatorio);
    h->addWidget(odTreeComboBoxReports, 1);
    h->addWidget(sbManageRels);
    h->addWidget(cbDesigner);
    connect(sbManageRels, &QToolButton::clicked, this, Protegido(this, [this] { sbManageRelsClick(); }));
}

// Just remembers the pair; the resource is read and stored by Carrega, so this has to be called
// before it. An empty recurso means the document has no default to store.
void TEscolhaModelo::DefinePadrao(const QString& nome, const QString& recurso)
{
    m_padraoNome = nome;
    m_padraoRecurso = recurso;
}

void TEscolhaModelo::Carrega(const QString& classe)
{
    m_classe = classe;
    cbDesigner->setVisible(ModoDesenvolvedor());
    if (!m_padraoRecurso.isEmpty()) {
        QFile f(m_padraoRecurso);
        // A resource that cannot be opened is logged and the listing continues with what the table
        // already holds.
        if (f.open(QIODevice::ReadOnly))
            TModelosRelatorio::GarantePadrao(classe, m_padraoNome, f.readAll());
        else
            qWarning("Modelo padrão %s não encontrado", qPrintable(m_padraoRecurso));
    }
    // Read before setNos replaces the nodes, otherwise the previous choice would be lost on each
    // reload.
    const qint64 antes = Escolhido();
    QList<TodTreeComboBox::No> nos;
    for (const TModeloRelatorio& m : TModelosRelatorio::Lista(classe))
        nos.append({m.id, QString(), m.nome, false, {}});
    odTreeComboBoxReports->setNos(nos);
    // the node shows "code - name": a template has no code
    for (int i = 0; i < nos.size(); ++i)
        odTreeComboBoxReports->setItemText(i, nos[i].nome);
    if (nos.isEmpty())
        return;
    // Falls back to the first entry when nothing was chosen before or the chosen template is gone,
    // for example deleted in the manager.
    if (antes < 0 || !odTreeComboBoxReports->SelecionaId(antes))
        odTreeComboBoxReports->setCurrentIndex(0);
}

// Negative when nothing is chosen, which is how Carrega and Imprime test it.
qint64 TEscolhaModelo::Escolhido() const { return odTreeComboBoxReports->idEscolhido(); }

void TEscolhaModelo::sbManageRelsClick()
{
    TfrmGerenciadorRelatorios gerenciador(m_classe, window());
    gerenciador.exec();
    // Reloads however the dialog was closed, because the manager saves each change at once and has
    // no overall cancel.
    Carrega(m_classe);
}

bool TEscolhaModelo::Imprime(QWidget* form, const std::function<void(vcl::Report&)>& prepara)
{
    // With no template chosen, the problem is reported against the combo box and nothing is
    // loaded.
    if (Escolhido() < 0) {
        TErrosBotaoOk erros = InicializaErroBotaoOk();
        SetaErroBotaoOk(erros, QStringLiteral("Relatório."), -1, odTreeComboBoxReports);
        ExibeErrosBotaoOk(erros, nullptr, form);
        return false;
    }
    QByteArray json;
    try {
        // Reads the text at print time, so a template deleted by another user since the listing is
        // noticed here; the list is then refreshed so the missing entry disappears.
        json = TModelosRelatorio::Conteudo(Escolhido());
    } catch (const EModeloRelatorio& e) {
        MsgAviso(e.motivo(), form);
        Carrega(m_classe);
        return false;
    }
    vcl::Report report;
    if (!report.loadTemplateData(json)) {
        MsgErro(QStringLiteral("Modelo de relatório inválido: %1").arg(report.errorString()), form);
        return false;
    }
    // Runs after the template has loaded, so prepara receives a report whose layout is already in
    // place, and a template that fails to load costs no data gathering.
    prepara(report);
    // Saved after prepara, so the report already carries its data, and before the preview. The
    // mode is tested again because a hidden check box can still be ticked.
    if (ModoDesenvolvedor() && cbDesigner->isChecked())
        GravaRelatorioDesenvolvedor(report, json, m_classe);
    return ProcessPreview(report);
}
