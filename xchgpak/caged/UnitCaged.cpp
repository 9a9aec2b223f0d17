/*
 * Builds the monthly CAGED file for one company or a list of them and writes it in one go. OK
 * validates the choice, opens one read-only transaction, checks the registrations and then takes
 * the single or the list path. Each company adds its B record and its C records to m_linhas, which
 * advance the shared counters; record A is built last because it carries the totals, and finaliza
 * puts it first. A builder that returns false clears m_sucesso and a refusal throws; either way no
 * file is written.
 */
#include "caged/UnitCaged.h"

#include "base/UnitCadastroDoArquivo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "base/UnitResponsaveisIntegracao.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCaged, "C.A.G.E.D.", Arquivos);

namespace {

// CAGED declares the address it keeps a copy of, which the company form fills from its own and
// the clerk may change: a refusal says which one to mend
const QString CopiaEnderecoCaged = QStringLiteral("na cópia do endereço do CAGED (cadastro da empresa, página Governo)");

QString s(const char* t) { return QString::fromUtf8(t); }

// Used both to propose the file and to check it, so that the two cannot disagree.
const QString NomeArquivo = QStringLiteral("CAGED.txt");

// An amount as the registry's text shows it: the whole part, then a comma and the decimals that
// are not trailing zeros ("1500", "1500,5", "1500,55"), whatever the workstation's locale.
QString textoNumero(vcl::Currency valor)
{
    // Four decimals are asked for so that there is a comma to stop the loop: 1500 becomes
    // "1500,0000", then "1500,", then "1500". Without the comma the zeros of the whole part would
    // go too.
    QString t = valor.toBrazilian(4, false);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

void mensagemInscricao(QWidget* parent)
{
    MsgInformacao(s("O tipo identificador do autorizado é C.P.F. \r\nSão permitido apenas C.E.I. ou C.N.P.J "), parent);
}

// The kind of an inscription by the file's code: 1 CNPJ, 2 CEI.
TDocumento documentoCaged(const QString& tipo)
{
    // Anything else, an empty type included, becomes Outro; record B can reach this with an empty
    // type, while A and C refuse it beforehand.
    return tipo == u"1" ? TDocumento::Cnpj : tipo == u"2" ? TDocumento::Cei : TDocumento::Outro;
}

// The row a record comes from, as the refusal of a field names it.
QString linhaEmpresa(const vcl::Query& q, const char* coluna)
{
    // Reads the current row, so the query must already stand on one.
    return s("Empresa ") + q.asString(QString::fromLatin1(coluna));
}

// The person's dismissal as registered, for a row of admission, which carries none.
QDate DesligamentoFuncionario(vcl::Transaction& tr, qint64 id)
{
    // A person with no dismissal gives an invalid date, which callers must expect.
    return vcl::selectValue(tr, QStringLiteral("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID"),
                            {{QStringLiteral("ID"), id}})
        .toDate();
}

}  // namespace

TfrmCaged::TfrmCaged(QWidget* parent) : TfrmPadraoSelecaoEmpresaFilaIntegracao(parent)
{
    setObjectName(QStringLiteral("frmCaged"));
    setWindowTitle(QStringLiteral("C.A.G.E.D."));
    lblTituloRelatorio->setText(QStringLiteral("C.A.G.E.D."));
    lblCaminhoExportacao->setText(s("Caminho de Exportação  do C.A.G.E.D"));
    // The path field is hidden but still in use: finaliza writes to the path it holds.
    lblCaminhoExportacao->hide();
    edtCaminho->hide();

    gpbResponsaveis = new TResponsaveisIntegracao(s(" Responsável pela Integrações "), bbtnCancelRel, this);
    cbResponsaveisIntegracoes = gpbResponsaveis->cbResponsaveisIntegracoes;
    edtResponsaveisDescricaoIntegracoes = gpbResponsaveis->edtResponsaveisDescricaoIntegracoes;
    layoutCorpo()->addWidget(gpbResponsaveis);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    layoutCorpo()->addWidget(ProgressBar);

    // Switching the mode toggles both buttons, so the slot runs twice; it reads the state instead
    // of the signal's argument, so the outcome is the same.
    for (QRadioButton* rb : {rbSelecaoEmpresa, rbSelecaoFila})
        connect(rb, &QRadioButton::toggled, this, [this] { gpbResponsaveis->Habilita(rbSelecaoFila->isChecked()); });
}

// Defined here, where FbDatabase.h makes vcl::Transaction a complete type, as destroying m_tr
// requires.
TfrmCaged::~TfrmCaged() = default;

void TfrmCaged::FormShow()
{
    TfrmPadraoSelecaoEmpresaFilaIntegracao::FormShow();
    gpbResponsaveis->Habilita(rbSelecaoFila->isChecked());
}

void TfrmCaged::odTreeComboBoxEmpresasFilasChange()
{
    TfrmPadraoSelecaoEmpresaFilaIntegracao::odTreeComboBoxEmpresasFilasChange();
    SelecionaResponsavelIntegracao();
}

// -1 stands for a list and leaves the person empty for the user to fill.
void TfrmCaged::SelecionaResponsavelIntegracao()
{
    gpbResponsaveis->Seleciona(rbSelecaoEmpresa->isChecked() ? get_Empresa() : -1);
}

void TfrmCaged::bbtnSelecaoDirClick() { SalvaArquivo(true, NomeArquivo); }

// Turns a decimal text into digits counting cents, with no separator: "1500" gives "150000",
// "1500,5" gives "150050" and "1500,55" gives "150055". Expects at most two decimals, as
// textoNumero gives for an amount in whole cents; it neither rounds nor cuts.
QString TfrmCaged::FormataSalario(const QString& S)
{
    const qsizetype virgula = S.indexOf(u',');
    QString inteiro = virgula < 0 ? S : S.left(virgula);
    QString decimais = virgula < 0 ? QString() : S.mid(virgula + 1);
    inteiro.remove(u',');
    decimais.remove(u',');
    if (decimais.isEmpty())
        decimais = QStringLiteral("00");
    else if (decimais.size() == 1)
        decimais += u'0';
    return inteiro + decimais;
}

// The members that hold the run are reset only after the validations, so a refused click changes
// nothing. The builders rely on m_tr and the counters set here and cannot be called outside this
// method.
void TfrmCaged::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    const bool semEscolha = ComboEditSelecaoEmpresaFila->fieldText().trimmed().isEmpty();
    if (rbSelecaoEmpresa->isChecked() && semEscolha)
        SetaErroBotaoOk(erros, QStringLiteral("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    else if (rbSelecaoFila->isChecked() && semEscolha)
        SetaErroBotaoOk(erros, QStringLiteral("Fila."), -1, ComboEditSelecaoEmpresaFila);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // the eSocial took the CAGED's place from January 2020: a later month has no CAGED to write
    if (CompetenciaSemCAGED(DateTimePicker->date())) {
        MsgAviso(CagedEncerrado(DateTimePicker->date().toString(QStringLiteral("MM/yyyy"))), this);
        DateTimePicker->setFocus();
        return;
    }

    m_estabelecimentos = 0;
    m_movimentos = 0;
    m_sucesso = true;
    // Record A always carries 00001, so the numbering of the others starts at 2: the first B takes
    // 00002 and its first C 00003.
    m_sequencia = 2;
    m_registroA.clear();
    m_linhas.clear();
    ProgressBar->setValue(0);
    // whatever ends the run, the next one starts from nothing
    struct Fim {
        // A destructor does the cleaning so that it also happens on an early return or an
        // exception. It releases the transaction, which the queries use by reference, only after
        // the builders have returned.
        TfrmCaged* f;
        ~Fim()
        {
            f->m_tr.reset();
            f->m_linhas.clear();
            f->ProgressBar->setValue(0);
        }
    } fim{this};
    m_tr = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
    m_tr->setReadOnly(true);

    const QDate periodo = DateTimePicker->date();
    try {
        {
            // The period runs over the whole month, whatever day the date field holds.
            TAbrangenciaArquivo abrangencia{{}, QDate(periodo.year(), periodo.month(), 1), {}, std::nullopt};
            // The first day of the next month less one day gives the right end for any month
            // length: 01/02/2019 goes to 01/03/2019 and back to 28/02/2019.
            abrangencia.fim = abrangencia.inicio.addMonths(1).addDays(-1);
            for (const QVariantMap& e : EmpresasClientDataSet)
                abrangencia.empresas.push_back(e.value(QStringLiteral("ID_EMPRESA")).toLongLong());
            // Done before any record is built, so that a refusal raised here comes before the user
            // is asked for a file.
            ConfereCadastroArquivo(*m_tr, abrangencia);
        }
        // The number of companies decides, not the radio button: a list holding one company takes
        // the single path, with its message when there is no movement. An empty set generates
        // nothing.
        if (EmpresasClientDataSet.size() == 1)
            GeraCagedEmpresa(EmpresasClientDataSet.front().value(QStringLiteral("ID_EMPRESA")).toLongLong(), periodo);
        else if (EmpresasClientDataSet.size() > 1)
            GeraCagedFila(periodo);
    } catch (const TErroRegistro& e) {
        // The exception has already left the builders, so finaliza did not run and nothing was
        // written.
        MsgErro(e.mensagem(), this);
    } catch (const TErroGravacaoArquivo& e) {
        MsgErro(e.mensagem(), this);
    }
}

// One row is enough to answer, hence "first 1". It asks the same procedure that GeraRegistroC
// reads, so the two agree on what a movement is.
bool TfrmCaged::temMovimento(qint64 IdEmpresa, const QDate& Periodo)
{
    vcl::Query q(*m_tr, QStringLiteral("select first 1 IDFUNCIONARIO_SADE from caged_registro_c (:Periodo, :ID_Empresa)"));
    q.setParam(QStringLiteral("Periodo"), Periodo);
    q.setParam(QStringLiteral("ID_Empresa"), IdEmpresa);
    q.open();
    return q.next();
}

void TfrmCaged::GeraCagedEmpresa(qint64 IdEmpresa, const QDate& Periodo)
{
    // Tested before the file name, so that a company with nothing to declare does not make the
    // user choose a file first.
    if (!temMovimento(IdEmpresa, Periodo)) {
        MsgInformacao(s("Empresa sem movimentação no periodo selecionado."), this);
        return;
    }
    if (!VerificaNomeArquivo(true, NomeArquivo))
        return;
    // Set before GeraRegistroA, which writes it in the total of establishments.
    m_estabelecimentos = 1;
    // all three run, so that the clerk hears of every record that cannot be written
    m_sucesso &= GeraRegistroB(IdEmpresa, Periodo);
    // The operator &= evaluates its right side even when m_sucesso is already false, unlike &&;
    // changing it would hide the later messages.
    m_sucesso &= GeraRegistroC(IdEmpresa, Periodo);
    m_sucesso &= GeraRegistroA();
    finaliza();
}

// Companies without movement get no B record and are not counted. A company that fails does not
// stop the loop, so the others are still examined and their problems told, though the file will
// not be written.
void TfrmCaged::GeraCagedFila(const QDate& Periodo)
{
    if (!VerificaNomeArquivo(true, NomeArquivo))
        return;
    for (const QVariantMap& e : EmpresasClientDataSet) {
        const qint64 id = e.value(QStringLiteral("ID_EMPRESA")).toLongLong();
        if (!temMovimento(id, Periodo))
            continue;
        m_sucesso &= GeraRegistroB(id, Periodo);
        m_sucesso &= GeraRegistroC(id, Periodo);
        ++m_estabelecimentos;
    }
    // After the loop, when both totals are final.
    m_sucesso &= GeraRegistroA();
    finaliza();
}

// Describes the person whose code is in the form, whichever companies are in the file. Returning
// false without a message would leave the user with only the general failure, so each refusal
// speaks first.
bool TfrmCaged::GeraRegistroA()
{
    vcl::Query q(*m_tr, QStringLiteral("select aut_caged, tipo_doc, num_doc, responsavel, endereco, cep, uf, ddd, telefone,"
                                       " ramal from CAGED_REGISTRO_A(:codigo_resp)"));
    q.setParam(QStringLiteral("codigo_resp"), cbResponsaveisIntegracoes->fieldText());
    q.open();
    // A code that finds no row and a person without a document type both end as an empty text, and
    // so in the same message.
    const QString tipo = q.next() ? q.asString(QStringLiteral("TIPO_DOC")).trimmed() : QString();
    if (tipo.isEmpty()) {
        MsgInformacao(s("Empresa sem Responsável associado."), this);
        return false;
    }
    if (tipo != u"1" && tipo != u"2") {
        mensagemInscricao(this);
        return false;
    }
    auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
    // The widths add up to the 150 given to TRegistro, counting 8 for the CEP, so a changed field
    // must be compensated elsewhere. The totals are zero-filled: 3 establishments are written
    // "00003".
    m_registroA = TRegistro(QStringLiteral("Registro A"), s("Responsável ") + v("RESPONSAVEL"), 150)
                      .Fixo(QStringLiteral("A"))
                      .Fixo(QStringLiteral("L2009"))
                      .Space(2)
                      .Fixo(QStringLiteral("2"))
                      .Data("Competência", DateTimePicker->date(), QStringLiteral("MMyyyy"))
                      .Fixo(QStringLiteral("2"))
                      .Fixo(QStringLiteral("00001"))
                      .Fixo(tipo)
                      .DocumentoExigido("Número do documento", documentoCaged(tipo), v("NUM_DOC").trimmed(), 14)
                      .Limpo("Responsável", v("RESPONSAVEL"), 35)
                      .Limpo("Endereço", v("ENDERECO"), 40)
                      .Cep("CEP", v("CEP"))
                      .Limpo("UF", v("UF"), 2)
                      .PadL("DDD", v("DDD"), 4, u'0')
                      .PadL("Telefone", v("TELEFONE"), 8, u'0')
                      .PadL("Ramal", v("RAMAL").left(5), 5, u'0')
                      .Strzero("Estabelecimentos", m_estabelecimentos, 5)
                      .Strzero("Movimentações", m_movimentos, 5)
                      .Space(2)
                      .texto();
    ++m_sequencia;
    return true;
}

bool TfrmCaged::GeraRegistroB(qint64 IdEmpresa, const QDate& Periodo)
{
    vcl::Query q(*m_tr, QStringLiteral("select * from caged_registro_b (:Periodo,:Id_Empresa) order by 3,4"));
    q.setParam(QStringLiteral("Periodo"), Periodo);
    q.setParam(QStringLiteral("Id_Empresa"), IdEmpresa);
    q.open();
    // No row marks the run as failed, because the C records of this company would have no
    // establishment above them.
    if (!q.next())
        return false;
    auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)).trimmed(); };
    const QString tipo = v("TIPO_DOC");
    // An empty type is let through here and written as "E" below.
    if (!tipo.isEmpty() && tipo != u"1" && tipo != u"2") {
        mensagemInscricao(this);
        return false;
    }
    TRegistro r(QStringLiteral("Registro B"), linhaEmpresa(q, "CODEMPRESA"), 240);
    // an empty address-change answer is the registry's default, no change
    const QString alteracao = v("CAGED_ALTER").isEmpty() ? QStringLiteral("N") : v("CAGED_ALTER");
    // Closing comes before the address change: with both answered S the indicator is 3. Otherwise
    // S gives 2 and N, or no answer, gives 1. Any other answer throws, which ends the run at once
    // instead of going on to the next record.
    QString indicador;
    if (v("CAGED_ENCE") == u"S")
        indicador = QStringLiteral("3");
    else if (alteracao == u"S")
        indicador = QStringLiteral("2");
    else if (alteracao == u"N")
        indicador = QStringLiteral("1");
    else
        throw TErroRegistro(s("Geração interrompida: Registro B, campo Alteração (%1): \"%2\" não é S nem N.")
                                .arg(linhaEmpresa(q, "CODEMPRESA"), alteracao));
    // Three outcomes: blank when not answered, 1 when the answer starts with S, 2 for the rest.
    const QString primeira = v("CAGED_PRI");
    // Only the first character counts: 1, 2, 3 or 6 is written as "1", any other as "2", and an
    // empty value as a blank.
    const QString simples = v("SIMPLESATUAL");
    // The widths add up to 240, counting 8 for the CEP, without the two EnderecoExigido calls:
    // these take no width and only check what the two Limpo calls after them write.
    m_linhas << r.Fixo(QStringLiteral("B"))
                    .Fixo(tipo.isEmpty() ? QStringLiteral("E") : tipo)
                    .DocumentoExigido("Número do documento", documentoCaged(tipo), v("NUM_DOC"), 14)
                    .Strzero("Sequência", m_sequencia, 5)
                    .Fixo(primeira.isEmpty() ? QStringLiteral(" ") : primeira.startsWith(u'S') ? QStringLiteral("1") : QStringLiteral("2"))
                    .Fixo(indicador)
                    .Cep("CEP", v("CEP"))
                    .Space(5)
                    .Limpo("Empresa", v("EMPRESA"), 40)
                    // the program requires the establishment's street and district, which CAGED
                    // takes from its own copy in the company's settings
                    .EnderecoExigido("Endereço", v("CAGED_ENDER"), CopiaEnderecoCaged)
                    .EnderecoExigido("Bairro", v("CAGED_BAIRRO"), CopiaEnderecoCaged)
                    .Limpo("Endereço", v("CAGED_ENDER"), 40)
                    .Limpo("Bairro", v("CAGED_BAIRRO"), 20)
                    .Limpo("UF", v("UF"), 2)
                    .Strzero("Total de empregados", q.asInt64(QStringLiteral("TOTAL_FUNC")), 5)
                    .Fixo(simples.isEmpty()                        ? QStringLiteral(" ")
                          : QStringLiteral("1236").contains(simples.front()) ? QStringLiteral("1")
                                                                    : QStringLiteral("2"))
                    .Obrigatorio("CNAE", v("CODCNAE"), 7, u'0')
                    .PadL("DDD", v("DDD"), 4, u'0')
                    .PadL("Telefone", v("TELEFONE"), 8, u'0')
                    .PadR("E-mail", EmailLimpo(v("E_MAIL")), 50)
                    .Space(27)
                    .texto();
    // Advanced after the record has used it, so that the company's first C record takes the next
    // number.
    ++m_sequencia;
    return true;
}

// Reads the company's movements and adds one line for each admission or dismissal. A row whose
// person has a dismissal date is a dismissal, any other an admission, and that choice decides the
// movement code, the day and the date of the job consulted.
bool TfrmCaged::GeraRegistroC(qint64 IdEmpresa, const QDate& Periodo)
{
    // admissions first, each kind by name: the procedure's own order, kept by the sort
    vcl::Query q(*m_tr, QStringLiteral("select * from caged_registro_c (:Periodo, :ID_Empresa)"
                                       " order by 3,4, iif(DATA_DESLIGAMENTO is null, 0, 1), NOME_RED, IDFUNCIONARIO_SADE"));
    q.setParam(QStringLiteral("Periodo"), Periodo);
    q.setParam(QStringLiteral("ID_Empresa"), IdEmpresa);
    q.open();
    // The rows are copied out first, because the bar needs their number before the first one is
    // handled.
    std::vector<QVariantMap> linhas;
    const QHash<qint64, QString> codigos = CodigosFuncionarios(*m_tr, IdEmpresa);
    while (q.next()) {
        QVariantMap l;
        for (int i = 0; i < q.columnCount(); ++i)
            l.insert(q.column(i).name, q.value(i));
        linhas.push_back(std::move(l));
    }
    ProgressBar->setMaximum(int(linhas.size()));
    int conta = 0;
    TCargosSemCbo semCbo(QStringLiteral("Registro C"));
    for (const QVariantMap& l : linhas) {
        ProgressBar->setValue(++conta);
        auto v = [&](const char* coluna) { return l.value(QString::fromLatin1(coluna)).toString().trimmed(); };
        const QString tipo = v("TIPO_DOCEMPRESA");
        // Gives up the remaining rows as well: the type belongs to the company, so the same
        // message would be repeated for them.
        if (tipo != u"1" && tipo != u"2") {
            mensagemInscricao(this);
            return false;
        }
        const QString linha = NomeFuncionario(codigos.value(l.value(QStringLiteral("IDFUNCIONARIO_SADE")).toLongLong()), v("NOME_RED"));
        TRegistro r(QStringLiteral("Registro C"), linha, 199);

        const QString sexo = v("SEXO");
        const int grau = v("COD_GRAUINSTRUCAO").toInt();
        // The result is two characters wide in each case: 1 to 8 give "01" to "08", 9 to 11 are
        // joined in "09", and the rest, including an empty or non-numeric value, which toInt reads
        // as 0, give two blanks.
        const QString instrucao = grau >= 1 && grau <= 8 ? QStringLiteral("0%1").arg(grau)
                                  : grau >= 9 && grau <= 11 ? QStringLiteral("09")
                                                            : QStringLiteral("  ");
        const QString entrada = v("COD_CAGED_MOV_ENT");
        const QString saida = v("COD_CAGED_MOV_SAIDA");
        // A row describes one movement, so both codes together are contradictory and end the run.
        // Neither being present is left to Obrigatorio, below.
        if (!entrada.isEmpty() && !saida.isEmpty())
            throw TErroRegistro(s("Geração interrompida: Registro C, campo Movimento (%1): admissão e desligamento na mesma linha.")
                                    .arg(linha));
        // Invalid on an admission row; the tests of desligamento below rely on this to tell the
        // two kinds apart.
        const QDate desligamento = l.value(QStringLiteral("DATA_DESLIGAMENTO")).toDate();
        // an admission row carries no dismissal: the person's own is read for the comparison
        const qint64 idFuncionario = l.value(QStringLiteral("IDFUNCIONARIO_SADE")).toLongLong();
        // Used only by the Contrato check. The movement fields keep to desligamento, otherwise
        // someone admitted and later dismissed would have the admission written as a dismissal.
        const QDate dataDesligamento = desligamento.isValid() ? desligamento : DesligamentoFuncionario(*m_tr, idFuncionario);
        // A function, not a value, so that the query runs only if Falta or Cbo calls it. It takes
        // the job at the date of the movement: the dismissal's if there is one, else the
        // admission's.
        const auto cargo = [&] {
            const QDate data = desligamento.isValid() ? desligamento : l.value(QStringLiteral("DATA_ADMISSAO")).toDate();
            return CargoFuncionario(*m_tr, idFuncionario, data);
        };
        // The row is skipped, not refused at once, so that the remaining people are examined
        // before semCbo.Recusa() after the loop.
        if (semCbo.Falta(v("COD_CBO"), linha, cargo))
            continue;
        // When it has five digits the first one is dropped to fit the four of the field: "01234"
        // is written "1234". A shorter series goes as it is.
        const QString serie = v("SERIE_CARTEIRA");
        // toInt gives 0 both for "0" and for an empty text, and the flag tells them apart: a
        // registered 0 is written as "1", an empty one as a blank. The codes 2, 4, 6, 8 and 9 go
        // unchanged, others as a blank.
        bool numero = false;
        const int cor = v("COR_RACA").toInt(&numero);
        // Written in two places: as a yes or no, where 1 to 6 give "1" and the rest "2", and
        // further on as its own first character, or a blank when empty.
        const QString deficiente = v("DEFICIENTE");

        // The widths add up to 199, counting 6 for the CBO and 8 for the CEP; Salario, Contrato
        // and Idade take no width and only check. The salary goes in cents: 1500,50 becomes
        // "1500,5", then "150050", then "00150050". The weekly hours are filled to two digits, 7
        // giving "07".
        r.Fixo(QStringLiteral("C"))
            .Fixo(tipo)
            .DocumentoExigido("Número do documento da empresa", documentoCaged(tipo), v("NUM_DOCEMPRESA"), 14)
            .Strzero("Sequência", m_sequencia, 5)
            .DocumentoExigido("PIS", TDocumento::Pis, v("PIS"), 11)
            .Fixo(sexo.startsWith(u'M') ? QStringLiteral("1") : sexo.startsWith(u'F') ? QStringLiteral("2") : QStringLiteral(" "))
            .Data("Nascimento", l.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), QStringLiteral("ddMMyyyy"))
            .Fixo(instrucao)
            .Space(4)
            .Salario("Salário", l.value(QStringLiteral("SALARIOATUAL")).value<vcl::Currency>())
            .PadL("Salário", TiraMask(FormataSalario(textoNumero(l.value(QStringLiteral("SALARIOATUAL")).value<vcl::Currency>()))),
                  8, u'0')
            .PadL("Jornada semanal", textoNumero(l.value(QStringLiteral("JORNADA_SEMANAL")).value<vcl::Currency>()), 2, u'0')
            .Data("Admissão", l.value(QStringLiteral("DATA_ADMISSAO")).toDate(), QStringLiteral("ddMMyyyy"), u'0')
            .Contrato(l.value(QStringLiteral("DATA_ADMISSAO")).toDate(), dataDesligamento)
            .Idade(l.value(QStringLiteral("DATA_NASCIMENTO")).toDate(), l.value(QStringLiteral("DATA_ADMISSAO")).toDate(),
                   CategoriaAprendiz(v("COD_APRENDIZ"), CodigoDeficiencia(v("DEFICIENTE"))));
        // the movement type is mandatory: a blank one makes the program refuse the whole file
        if (desligamento.isValid())
            r.Obrigatorio("Movimento CAGED", saida, 2).PadL("Dia do desligamento", desligamento.toString(QStringLiteral("dd")), 2, u'0');
        else
            r.Obrigatorio("Movimento CAGED", entrada, 2).Space(2);
        r.Limpo("Nome", v("NOME_RED"), 40)
            .Numero("Carteira de trabalho", v("NUMERO_CARTEIRA"), 8)
            // a letter anywhere in the series refuses it, also where the layout keeps 4 of its 5
            .Numero("Série da carteira", serie.size() >= 5 && SoDigitos(serie) ? serie.mid(1, 4) : serie, 4)
            .Space(7)
            .Fixo(numero && QList<int>{0, 2, 4, 6, 8, 9}.contains(cor) ? (cor == 0 ? QStringLiteral("1") : QString::number(cor))
                                                                       : QStringLiteral(" "))
            .Fixo(!deficiente.isEmpty() && deficiente.front() >= u'1' && deficiente.front() <= u'6' ? QStringLiteral("1")
                                                                                                : QStringLiteral("2"))
            .Cbo("CBO", v("COD_CBO"), cargo)
            .Fixo(v("COD_APRENDIZ") == u"07" ? QStringLiteral("1") : QStringLiteral("2"))
            .Limpo("UF da carteira", v("UF_CARTEIRA"), 2)
            .Fixo(deficiente.isEmpty() ? QStringLiteral(" ") : QString(deficiente.front()))
            .DocumentoExigido("CPF", TDocumento::Cpf, v("DOCUMENTO"), 11);
        // the worker's CEP is written whole or, not typed, as zeros
        if (v("CEP").isEmpty())
            r.Replicate(u'0', 8);
        else
            r.Cep("CEP", v("CEP"));
        r.Space(40);
        m_linhas << r.texto();
        // Both counters move only once the line has been added, so a skipped row leaves no gap in
        // the sequence and does not enter the total of record A.
        ++m_sequencia;
        ++m_movimentos;
    }
    // Must come before the return: the skipped people are missing from m_linhas, and a true here
    // would let the file be written without them.
    semCbo.Recusa();
    return true;
}

// The single exit of both paths. VerificaNomeArquivo must have passed before, since the path is
// taken from the field without another check.
void TfrmCaged::finaliza()
{
    if (!m_sucesso) {
        // the previous file stays as it was: a file that lacks a record is not a declaration
        MsgErro(s("Integração Terminada com Falha."), this);
        return;
    }
    // Record A goes in front here, although it was built last. A failed write throws to
    // bbtnOkRelClick, so the message of success below is shown only for a file that was written.
    GravaArquivo(edtCaminho->text(), QStringList{m_registroA} + m_linhas, TFimLinha::LinhaVaziaNoFim);
    MsgInformacao(s("Integração Terminada com Sucesso."), this);
}
