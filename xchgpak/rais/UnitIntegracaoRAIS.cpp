/*
 * Builds the yearly RAIS text file for the chosen companies and drives that work from a Qt form.
 * bbtnOkRelClick validates the fields, copies them into a TParametrosRais, settles the questions
 * that need a dialog and starts a TProcessThread. The thread collects the records in a
 * TArquivoRais and hands its lines to GravaArquivo as the last step, reporting progress by signals
 * on the way. Its finished signal leads to ExportacaoTerminada, which unlocks the form and reads
 * Erro and Concluido to choose the message. The two threads share the stop flag during a run; the
 * result fields are read after it has ended.
 */
#include "rais/UnitIntegracaoRAIS.h"

#include "base/UnitCadastroDoArquivo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitFimPedido.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmIntegracaoRAIS, "R.A.I.S.  2010", Arquivos);

namespace {

// Literals with accents are stored as UTF-8 bytes, so they pass through here to reach the screen
// intact.
QString s(const char* t) { return QString::fromUtf8(t); }

// The order is a rule: the form tests currentIndex() == 0 for yes, and simNao preselects index 1
// for no. Reordering the entries would invert both answers.
const QStringList SimNao{s("1 -  SIM"), s("2 -  NÃO")};

QString nome(const QVariantMap& linha) { return linha.value(QStringLiteral("NOMEMP")).toString(); }

}  // namespace

// The parameters are moved into the thread object, so the run works on its own set and the form's
// fields can change without affecting it.
TProcessThread::TProcessThread(TParametrosRais parametros, QObject* parent)
    : QThread(parent), m_parametros(std::move(parametros))
{
}

// Entry point of the worker thread. An exception leaving run would bring the program down, so each
// expected kind is turned into text in m_erro, the specific types being caught before
// std::exception. The form reads that text once the thread has finished.
void TProcessThread::run()
{
    try {
        // The database is declared before its transaction, so on any exit, an exception included,
        // the transaction is destroyed first, while its connection still exists.
        vcl::Database db;
        db.open(m_parametros.conexao);
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        GeraRAISEmpFila(tr);
    } catch (const TFimDoProgramaPedido&) {
        m_parar = true;  // the program is ending: no file, nothing to say
    } catch (const TErroRegistro& e) {
        m_erro = e.mensagem();
    } catch (const TErroGravacaoArquivo& e) {
        m_erro = e.mensagem();
    } catch (const vcl::DatabaseError& e) {
        m_erro = e.message();
    } catch (const std::exception& e) {
        m_erro = QString::fromUtf8(e.what());
    }
}

// Writes one batch of employees, used for an establishment and again for each taker. The stop flag
// is tested before each employee's detail queries, so a stop waits for one employee at most.
bool TProcessThread::registros2(vcl::Transaction& tr, TArquivoRais& arquivo, const std::vector<QVariantMap>& funcionarios,
                                TCargosSemCbo& semCbo)
{
    // Restarts the bar for this batch. With no employees the range becomes 0 to 0, which
    // QProgressBar draws as a busy indicator.
    emit InicializaProgresso(int(funcionarios.size()));
    for (const QVariantMap& f : funcionarios) {
        if (m_parar)
            return false;
        const TDetalhesRais d = DetalhesFuncionario(tr, f);
        const auto texto = [&](const char* coluna) { return f.value(QString::fromLatin1(coluna)).toString(); };
        // An employee whose job title lacks a CBO gets no record 02 but is noted in semCbo, so the
        // loop goes on and gathers the others too. The title is passed as a callable beside the
        // person's name.
        if (!semCbo.Falta(RaisCodigo(d.contrato.value(QStringLiteral("CBO")).toString()),
                          NomeFuncionario(texto("CODIGO").trimmed(), texto("NOMEEMPREGADO")), [&] { return d.cargo; }))
            arquivo.registroTipo02(f, d);
        // Counts skipped employees as well, so the bar reaches the maximum announced above.
        emit AvancaProgresso();
    }
    // Not simply true: a stop may arrive while the last employee is being handled, after the
    // loop's own check, and the caller must still give up.
    return !m_parar;
}

// Runs the whole generation in file order: record 00, then for each establishment its 01 and 02
// records followed by those of its takers, and record 09 last. Every early return leaves
// m_concluido false and m_erro empty, which the form reads as a stopped run.
void TProcessThread::GeraRAISEmpFila(vcl::Transaction& tr)
{
    const TParametrosRais& p = m_parametros;
    emit Mensagem(s("Abertura do registro 00. Aguarde..."));
    const QVariantMap responsaveis = Seleciona00(tr, p.codResp, p.codRespRais);
    if (m_parar)
        return;
    emit Mensagem(s("Abertura do registro 01. Aguarde..."));
    const std::vector<QVariantMap> estabelecimentos = Seleciona01(tr, p.empresas, p.movimento);
    if (m_parar)
        return;
    // Checks the registered data over the whole year of the movement, for the same companies and
    // with no employee set given. It comes before any record is built, so a refusal here costs
    // little time.
    ConfereCadastroArquivo(tr, {p.empresas, InicioAnoRais(p.movimento), FimAnoRais(p.movimento), std::nullopt});

    TArquivoRais arquivo(p.movimento);
    emit Mensagem(s("Integrando registro 00..."));
    // Record 00 also draws on the first establishment's row, so the list must not be empty at this
    // point.
    arquivo.registroTipo00(responsaveis, estabelecimentos.front(), p.opcoes);
    // One collector serves all establishments and takers, so Recusa can deal with every missing
    // CBO together instead of halting at the first.
    TCargosSemCbo semCbo(QStringLiteral("Registro 2"));
    for (const QVariantMap& estabelecimento : estabelecimentos) {
        emit Mensagem(nome(estabelecimento) + s(" - Integrando registro 01 prefixo 00..."));
        if (m_parar)
            return;
        const std::vector<QVariantMap> funcionarios = SelecionaFuncionarios(tr, estabelecimento);
        // The flag is true when the establishment has no employees. The record is written even
        // then, unlike a taker's, which is skipped when empty.
        arquivo.registroTipo01NTOMADOR(estabelecimento, funcionarios.empty());
        emit Mensagem(nome(estabelecimento) + s(" - Integrando registros 02 prefixo 00..."));
        if (!registros2(tr, arquivo, funcionarios, semCbo))
            return;

        const std::vector<QVariantMap> tomadores = SelecionaTomadores(tr, estabelecimento);
        // Shrinks as takers without employees are found, so the total in the messages is corrected
        // along the way. With 3 takers of which the second is empty, the first is shown against 3
        // and the third against 2.
        int total = int(tomadores.size());
        for (const QVariantMap& tomador : tomadores) {
            // The third placeholder is left open here and filled at each use, because total may
            // change between the two messages.
            const QString prefixo = s("%1:Prefixo %2/%3 - ").arg(nome(estabelecimento)).arg(arquivo.IndiceTomador());
            emit Mensagem(prefixo.arg(total) + s("Integrando registro 01 CEI..."));
            if (m_parar)
                return;
            const std::vector<QVariantMap> obra = SelecionaFuncionarios(tr, tomador);
            // a taker without employees of its own in the year gets no record and no prefix
            if (obra.empty()) {
                --total;
                continue;
            }
            arquivo.registroTipo01TOMADOR(tomador, false);
            emit Mensagem(prefixo.arg(total) + s("Integrando registros 02 CEI..."));
            if (!registros2(tr, arquivo, obra, semCbo))
                return;
        }
    }
    // Must stay after the loops, when all employees have been seen, and before record 09 and the
    // write, so that titles without CBO are dealt with while no file has been touched.
    semCbo.Recusa();
    emit Mensagem(s("Integrando registro 09..."));
    arquivo.registroTipo09();
    // Last point at which a stop has effect. One asked for later lets the write go ahead, and the
    // run then counts as concluded.
    if (m_parar)
        return;
    GravaArquivo(p.caminho, arquivo.Linhas(), TFimLinha::AposCadaLinha);
    // Set after GravaArquivo returns; if it throws, the flag stays false and run stores the
    // message.
    m_concluido = true;
}

TfrmIntegracaoRAIS::TfrmIntegracaoRAIS(QWidget* parent)
    : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("RAIS.txt"), parent)
{
    const QString titulo = s("R.A.I.S.  %1").arg(AnoBaseRais);
    setWindowTitle(titulo);
    lblTituloRelatorio->setText(titulo);
    // a declaration of the whole year for every employee: no cost centre, person, payroll kind
    // or reference date to choose
    for (QWidget* w : std::initializer_list<QWidget*>{gbCentroCusto, gbFuncionarios, gbTipoPgto, ComboBoxTipoFolha, dtRef,
                                                      lblDtRef, Label1})
        w->hide();
    lblNomeArquivoExportacao->setText(QStringLiteral("Caminho do arquivo ...."));
    Dica(edtArquivo, s("Caminho do Arquivo.|Informe o caminho do arquivo."));

    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    grade->setContentsMargins(0, 0, 0, 0);
    // Creates a titled group, stores it in the form's member through the reference, places it in
    // the grid and returns the builder that fills it.
    const auto grupo = [&](QGroupBox*& g, const char* nomeGrupo, const char* tituloGrupo, int linha, int coluna) {
        g = comNome(new QGroupBox(s(tituloGrupo), corpo), nomeGrupo);
        grade->addWidget(g, linha, coluna);
        return TMontador(g, nullptr);
    };
    const auto simNao = [](QWidget* pai, const char* nomeCombo, const char* dica) {
        auto* c = comNome(new QComboBox(pai), nomeCombo);
        c->addItems(SimNao);
        // No is the starting answer. It is set before the change signals are connected, so no
        // handler runs while the form is half built.
        c->setCurrentIndex(1);
        return Dica(c, s(dica));
    };
    {
        TMontador m = grupo(GroupBoxRecebimento, "GroupBoxRecebimento", "  Opções da RAIS  ", 0, 0);
        ComBoxRetificaDecl = simNao(m.pagina(), "ComBoxRetificaDecl",
                                    "Retificação de Declaração.|Indique se é retificação de declaração.");
        m.poe(s("Retifica Declaração?"), ComBoxRetificaDecl);
        m.quebra();
        ComBoxEncerraAtiv = simNao(m.pagina(), "ComBoxEncerraAtiv",
                                   "Encerra Atividade.|Indique se é encerramento de atividade.");
        m.poe(s("Encerra Atividade?"), ComBoxEncerraAtiv);
        m.quebra();
        // Created without text; ComBoxEncerraAtivChange fills it at the end of the constructor and
        // after each change.
        lblAnoMovimento = m.rotulo(QString(), "lblAnoMovimento");
        m.poe(lblAnoMovimento, 2);
        m.fim();
    }
    {
        TMontador m = grupo(GroupBoxCrea, "GroupBoxCrea", " CREA ", 0, 1);
        EditCrea = comNome(new vcl::MaskEdit(m.pagina()), "EditCrea");
        // Same length as the twelve zeros FormShow puts in the field.
        EditCrea->setMaxLength(12);
        Dica(Largura(EditCrea, 110), s("CREA.|Informe o CREA para retificação. "));
        m.poe(s("Número da Retificação"), EditCrea);
        m.quebra();
        DateRetificacao = Largura(comNome(new vcl::DateEdit(m.pagina()), "DateRetificacao"), TMontador::LarguraData);
        Dica(DateRetificacao, s("Data da retificação.|Informe a data da retificação."));
        m.poe(s("Data da Retificação"), DateRetificacao);
        m.fim();
    }
    {
        TMontador m = grupo(GroupBoxGeracaoArquivo, "GroupBoxGeracaoArquivo", "Data geração do arquivo", 1, 0);
        DateGeracaoArquivo = Largura(comNome(new vcl::DateEdit(m.pagina()), "DateGeracaoArquivo"), TMontador::LarguraData);
        Dica(DateGeracaoArquivo, s("Data da geração do arquivo.|Informe a data da geração do arquivo."));
        m.poe(QString(), DateGeracaoArquivo);
        m.fim();
    }
    grade->setColumnStretch(1, 1);
    layoutCorpo()->addWidget(corpo);
    // one layout's year: a clerk looking for a later RAIS is told where it went
    lblAnoBase = comNome(new QLabel(s("Grava a RAIS do ano-base %1, no leiaute desse ano. A RAIS dos anos-base seguintes"
                                      " não se grava aqui; desde o ano-base 2019 ela é declarada pelo eSocial (Portaria"
                                      " SEPRT 1.127/2019, Portaria MTP 671/2021).")
                                        .arg(AnoBaseRais),
                                    this),
                         "lblAnoBase");
    lblAnoBase->setWordWrap(true);
    layoutCorpo()->addWidget(lblAnoBase);

    CriaResponsaveis(s(" Responsável pela  Integrações"));
    CriaContatoDirfRais(s(" Responsável pelo contato DIRF/RAIS"));
    ProgressBar = comNome(new QProgressBar(this), "ProgressBar");
    layoutCorpo()->addWidget(ProgressBar);
    ProgressBar->hide();

    connect(ComBoxRetificaDecl, &QComboBox::currentIndexChanged, this, [this] { ComBoxRetificaDeclChange(); });
    connect(ComBoxEncerraAtiv, &QComboBox::currentIndexChanged, this, [this] { ComBoxEncerraAtivChange(); });
    // The combos received their index before the connections existed, so both handlers are called
    // by hand to bring the group and the year label into line with it.
    ComBoxRetificaDeclChange();
    ComBoxEncerraAtivChange();
    bbtnCancelRel->setText(s("&Fechar"));
    bbtnCancelRel->setToolTip(s("Fechar a Janela."));
}

TfrmIntegracaoRAIS::~TfrmIntegracaoRAIS()
{
    // a run still going is stopped and waited for: it reads this form's parameters no more, but
    // its signals must not outlive the form
    if (m_worker) {
        // The flag is raised before waiting; otherwise the destructor would block until the run
        // had completed its file. For a thread that has already ended, wait returns at once.
        m_worker->Interrompe();
        m_worker->wait();
    }
}

// Each showing puts today's date and twelve zeros back, replacing what was typed in those two
// fields before.
void TfrmIntegracaoRAIS::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormShow();
    DateGeracaoArquivo->setDate(QDate::currentDate());
    EditCrea->setText(QStringLiteral("000000000000"));
    SelecionaResponsavelIntegracao();
}

// The number and date of the correction are open for editing when the answer is yes, the same case
// in which bbtnOkRelClick requires them.
void TfrmIntegracaoRAIS::ComBoxRetificaDeclChange() { GroupBoxCrea->setEnabled(ComBoxRetificaDecl->currentIndex() == 0); }

// Must choose the year by the same rule as DataMovimento, or the label would announce a different
// year from the one generated.
void TfrmIntegracaoRAIS::ComBoxEncerraAtivChange()
{
    lblAnoMovimento->setText(ComBoxEncerraAtiv->currentIndex() == 0
                                 ? s("(Movimento do ano corrente: %1)").arg(AnoBaseRais + 1)
                                 : s("(Movimento do ano anterior: %1)").arg(AnoBaseRais));
}

// The date carries the year to the queries and the file. With a base year of 2010, no gives 1
// January 2010 and yes gives 1 January 2011.
QDate TfrmIntegracaoRAIS::DataMovimento() const
{
    return QDate(ComBoxEncerraAtiv->currentIndex() == 0 ? AnoBaseRais + 1 : AnoBaseRais, 1, 1);
}

// Locks the form for a run and unlocks it afterwards. The cancel button is left out of the list,
// so it stays usable and only its caption and hint change.
void TfrmIntegracaoRAIS::habilitaExecucao(bool livre)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtArquivo, bbtnSelecaoDir, bbtnOkRel, GroupBoxRecebimento, GroupBoxCrea,
                                                      GroupBoxGeracaoArquivo, grpEmpresa})
        w->setEnabled(livre);
    if (livre) {
        // The loop above has just enabled the correction group whatever the combo says, so its
        // state is worked out again from the answer.
        ComBoxRetificaDeclChange();
        habilitaResponsaveis();
        // the path is chosen with the folder button only
        edtArquivo->setEnabled(false);
    } else {
        gpbResponsaveis->Habilita(false);
        GroupBoxDirfRais->Habilita(false);
    }
    bbtnCancelRel->setText(livre ? s("&Fechar") : s("&Cancela"));
    bbtnCancelRel->setToolTip(livre ? s("Fechar a Janela.") : s("Cancela a operação."));
    // Clears the last progress text of a finished run, or whatever was showing before a new one.
    stbCadastro->clearMessage();
}

// Goes from cheap checks to costly ones: field errors gathered and shown together, then missing
// registrations, then the database checks, and last the start of the thread. Any return before the
// start leaves the form unlocked and no run begun.
void TfrmIntegracaoRAIS::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
    ProgressBar->hide();

    // The mask is removed before the test, so a field holding nothing but mask characters counts
    // as empty.
    const auto vazio = [](const vcl::ComboEdit* c) { return TiraMask(c->fieldText()).trimmed().isEmpty(); };
    const auto dataRuim = [](const vcl::DateEdit* d) { return d->isEmptyDate() || !d->isValidDate(); };
    if (rbSelecaoEmpresa->isChecked() && !odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    else if (rbSelecaoFila->isChecked() && !odTreeComboBoxEmpresasFilas->temEscolha())
        SetaErroBotaoOk(erros, s("Fila."), -1, ComboEditSelecaoEmpresaFila);
    if (ComBoxRetificaDecl->currentIndex() < 0)
        SetaErroBotaoOk(erros, s("Retifica Declaração."), -1, ComBoxRetificaDecl);
    if (ComBoxRetificaDecl->currentIndex() == 0) {
        if (EditCrea->text().isEmpty())
            SetaErroBotaoOk(erros, s("CREA."), -1, EditCrea);
        if (dataRuim(DateRetificacao))
            SetaErroBotaoOk(erros, s("Data da Retificação."), -1, DateRetificacao);
    }
    if (dataRuim(DateGeracaoArquivo))
        SetaErroBotaoOk(erros, s("Data geração do arquivo."), -1, DateGeracaoArquivo);
    // For a company list the clerk picks both persons, so a blank one is a field error. For a
    // single company, a blank in a disabled field is treated separately further down.
    if (rbSelecaoFila->isChecked()) {
        if (vazio(cbResponsaveisIntegracoes))
            SetaErroBotaoOk(erros, s(" Responsável pela Integrações ."), -1, cbResponsaveisIntegracoes);
        if (vazio(cbResponsaveisContatoDirfRais))
            SetaErroBotaoOk(erros, s("  Responsável pelo contato DIRF/RAIS ."), -1, cbResponsaveisContatoDirfRais);
    }
    if (edtArquivo->text().isEmpty())
        SetaErroBotaoOk(erros, s("Caminho do arquivo."), -1, bbtnSelecaoDir);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // a single company whose payroll settings name no person
    if (vazio(cbResponsaveisIntegracoes) && !cbResponsaveisIntegracoes->isEnabled()) {
        // The field is disabled, so the clerk cannot correct it here; the message points to the
        // registration instead of marking the control.
        MessageBox(s("Informe no cadastro o responsável pela Integrações."), ApplicationTitle(), TMsgIcone::Erro, mbOK, mbOK,
                   this);
        return;
    }
    if (vazio(cbResponsaveisContatoDirfRais) && !cbResponsaveisContatoDirfRais->isEnabled()) {
        MessageBox(s("Informe no cadastro o responsável pelo contato DIRF/RAIS."), ApplicationTitle(), TMsgIcone::Erro, mbOK,
                   mbOK, this);
        return;
    }
    if (EmpresasClientDataSet.empty()) {
        MsgInformacao(s("Não há empresas selecionadas!"), this);
        ComboEditSelecaoEmpresaFila->setFocus();
        return;
    }

    TParametrosRais p;
    // Only the connection settings are handed over; the worker opens its own connection from them.
    p.conexao = GlobalDataModule.IBGeral.params();
    for (const QVariantMap& e : EmpresasClientDataSet)
        p.empresas.push_back(e.value(QStringLiteral("ID_EMPRESA")).toLongLong());
    p.codResp = TiraMask(cbResponsaveisIntegracoes->fieldText()).trimmed();
    p.codRespRais = TiraMask(cbResponsaveisContatoDirfRais->fieldText()).trimmed();
    p.opcoes.retificacao = ComBoxRetificaDecl->currentIndex() == 0;
    // The date and number are copied whatever the answer; the retificacao flag travels with them
    // to tell the cases apart.
    p.opcoes.dataRetificacao = DateRetificacao->date();
    p.opcoes.dataGeracao = DateGeracaoArquivo->date();
    p.opcoes.crea = EditCrea->text();
    p.movimento = DataMovimento();
    // what may show a box is settled here, before the run: the persons named exist, and the file
    // carries the layout's name
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        // An empty result means there is nothing to complain about; any other text is shown as it
        // is and ends the attempt.
        if (const QString ausente = ConfereResponsaveisRais(tr, p.codResp, p.codRespRais); !ausente.isEmpty()) {
            MsgErro(ausente, this);
            return;
        }
    }
    // a record 1 without employees declares that the establishment had none in the year: said
    // only when the clerk confirms it, since a company of later years would have none in this one
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        QStringList negativas;
        try {
            // Uses the same companies, movement date and employee query as the worker, so the
            // names listed are those whose record 01 would go out with the empty flag. The leading
            // :: selects the global function over any class member of that name.
            for (const QVariantMap& e : Seleciona01(tr, p.empresas, p.movimento))
                if (::SelecionaFuncionarios(tr, e).empty())
                    negativas << nome(e).trimmed();
        } catch (const TErroRegistro&) {
            // no establishment to declare: the run says so and writes nothing
        }
        // One question covers all the names gathered, and refusing it ends the attempt for every
        // company, not just those listed.
        if (!negativas.isEmpty()
            && !MsgPergunta(s("Sem empregados no ano-base %1, a RAIS destes estabelecimentos sai negativa:\n%2\n\n"
                              "Gravar a RAIS negativa?")
                                .arg(p.movimento.year())
                                .arg(negativas.join(u'\n')),
                            this, false))
            return;
    }
    if (!VerificacaoNomeArquivo(NomeArquivo()))
        return;
    p.caminho = edtArquivo->text();

    // Frees the worker of the previous run, kept until now because ExportacaoTerminada reads its
    // result. The OK button is disabled during a run, so this one has ended; on the first run the
    // pointer is null and delete does nothing.
    delete m_worker;
    m_worker = new TProcessThread(std::move(p));
    // The signals are emitted on the worker's thread and the receiver lives on the form's, so Qt
    // queues these calls and the widgets are touched on the form's thread alone.
    connect(m_worker, &TProcessThread::Mensagem, this, [this](const QString& texto) { stbCadastro->showMessage(texto); });
    connect(m_worker, &TProcessThread::InicializaProgresso, this, [this](int maximo) {
        ProgressBar->setRange(0, maximo);
        ProgressBar->setValue(0);
        ProgressBar->show();
    });
    connect(m_worker, &TProcessThread::AvancaProgresso, this, [this] { ProgressBar->setValue(ProgressBar->value() + 1); });
    // Queued like the others, so it arrives after the progress calls emitted before it and the bar
    // is not shown again once hidden.
    connect(m_worker, &QThread::finished, this, Protegido(this, [this] { ExportacaoTerminada(); }));
    // Set before start, so a request to close the window during the run already finds the flag
    // raised.
    m_emExecucao = true;
    habilitaExecucao(false);
    m_worker->start();
}

void TfrmIntegracaoRAIS::ExportacaoTerminada()
{
    // Lowered before any message box opens, since a box processes events and a close request
    // arriving meanwhile must not be treated as one during a run.
    m_emExecucao = false;
    ProgressBar->hide();
    habilitaExecucao(true);
    if (FimDoProgramaPedido())
        return;  // nobody is there to read it: the program is ending
    const QString semArquivo = s("Nenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.");
    // The error is tested first because a failed run is also not concluded. No error and not
    // concluded means it was stopped.
    if (!m_worker->Erro().isEmpty())
        MessageBox(m_worker->Erro() + u'\n' + semArquivo, s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
    else if (!m_worker->Concluido())
        MessageBox(s("Geração interrompida.\n") + semArquivo, ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, this);
    else
        MessageBox(s("Integração terminada com sucesso."), ApplicationTitle(), TMsgIcone::Informacao, mbOK, mbOK, this);
}

// Decides whether the window may close. During a run the answer is false in every case; at most
// the worker is asked to stop, and a run already asked to stop raises no second question.
bool TfrmIntegracaoRAIS::FormCloseQuery()
{
    if (!m_emExecucao)
        return TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::FormCloseQuery();
    // the program is ending: the run stops without asking, and the previous file stays
    if (FimDoProgramaPedido())
        m_worker->Interrompe();
    else if (!m_worker->Interrompido()
        && MessageBox(s("Geração em progresso, deseja abortar?"), QString(), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
               == mbYes)
        m_worker->Interrompe();
    // the run ends first; the clerk closes the window again once it has
    return false;
}
