/*
 * Turns the month's terminations into the fixed-width lines of the GRRF file, in two stages. The
 * selection functions read companies and workers from the database into plain structures, and the
 * grrf builders then format those structures without touching the database. MontaArquivoGRRF joins
 * the two lists by company id and puts the lines in file order: header, each company followed by
 * its workers, trailer. Each builder appends its fields from left to right to a TRegistro, so the
 * order of the calls is the layout of the line.
 */
#include "grrf/UnitRegistrosGRRF.h"

#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"

namespace {

// Every builder here hands this width to its TRegistro, so a field that is widened must be offset
// by narrowing another one in the same record.
constexpr int LarguraRegistroGRRF = 360;
const QString FormatoData = QStringLiteral("ddMMyyyy");

// The categories whose workers carry each datum; a category is one of its list when it is one of
// its two-digit codes.
constexpr char CategoriasAdmissao[] = "01-03-04-05-06-07-11-12-19-20-21-26";
// This list decides three things in record 40: whether the card's number and series are written,
// whether they are tested for non-digits beforehand, and whether the worker's age is checked.
constexpr char CategoriasCarteira[] = "01-02-03-04-06-07-26";
// Wider than the card list: category "05" must have a birth date, yet has no card fields and no
// age check.
constexpr char CategoriasNascimento[] = "01-02-03-04-05-06-07-12-19-20-21-26";
constexpr char CategoriasOpcao[] = "01-03-04-05-06-07";
// The movements the GRRF collects the FGTS of: the dismissals that release it with the fine (without
// just cause, by reciprocal fault or force majeure, at a fixed term's end, a domestic's, by agreement)
constexpr char CodigosMovimentacao[] = "I1-I2-I3-I4-I5";

bool naLista(const char* lista, const QString& categoria)
{
    // The split makes the comparison one of whole codes, so "1" does not match "01" and an empty
    // value matches nothing. Callers strip blanks first, because "01 " has three characters and
    // would fail. The movement codes go through the same test.
    return categoria.size() == 2 && QString::fromLatin1(lista).split(u'-').contains(categoria);
}

// A document kind as records 40 take it: CNPJ and CEI as they are, anything else "0".
QString tipoInscricao(const QString& tipoDoc)
{
    const QString t = tipoDoc.trimmed();
    return t == u"1" || t == u"2" ? t : QStringLiteral("0");
}

// The notice as the file codes it: indemnified "2", worked (alone or with an indemnified part)
// "1", and absence, waiver or no notice "3".
QString aviso(const QString& tipoAviso)
{
    // Stored and written codes overlap with different meanings: a stored "1" is written "2", and a
    // stored "2" is written "1". Convert a value only once, and compare the result with written
    // codes, as registroTipo40 does for the notice date. An empty value ends as "3".
    const QString t = tipoAviso.trimmed();
    if (t == u"0" || t == u"2")
        return QStringLiteral("1");
    if (t == u"1")
        return QStringLiteral("2");
    return QStringLiteral("3");
}

// The Simples option as record 10 codes it: not opting "1", opting "2", the others as they are.
QString simples(const QString& opcao)
{
    // Not to be applied twice: "0" becomes "1", and a second pass would make that "2", turning a
    // company that has not opted into one that has.
    const QString t = opcao.trimmed();
    if (t == u"0")
        return QStringLiteral("1");
    if (t == u"1" || t == u"2")
        return QStringLiteral("2");
    return t;
}

// The label by which an error names the row, such as "Empresa 12 - NOME". The three texts are
// replaced in a single pass, so a "%1" inside a registered name is left alone.
QString nomeLinha(const char* quem, const QString& codigo, const QString& nome)
{
    return QStringLiteral("%1 %2 - %3").arg(QString::fromUtf8(quem), codigo.trimmed(), nome.trimmed());
}

}  // namespace

std::vector<TEmpresaSEFIP> SelecionaEmpRegTipo10(vcl::Transaction& tr, const TParametrosGRRF& p,
                                                 const std::vector<qint64>& empresas)
{
    // The reference may be any day of the month; 17 March is passed on as 1 March.
    return SelecionaEmpresasSEFIP(tr, QDate(p.referencia.year(), p.referencia.month(), 1), empresas);
}

std::vector<TFuncionarioGRRF> SelecionaFuncRegTipo40(vcl::Transaction& tr, const TParametrosGRRF& p,
                                                     const std::vector<qint64>& empresas,
                                                     const std::vector<qint64>& funcionarios)
{
    // The procedure call below takes nothing but dates, so the chosen ids go into these two named
    // lists first, in the same transaction.
    PreencheLista(tr, QStringLiteral("EMPRESAS"), empresas);
    PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), funcionarios);
    // The sort uses column positions while the fields are read by name. Reordering the procedure's
    // output columns would leave the values right but silently change the order of the workers in
    // the file.
    vcl::Query q(tr, QStringLiteral("select * from integracao_grrf_reg40(:PERIODO, :DATA_INI, :DATA_FIM)"
                                    " order by 4 nulls first, 5 nulls first, 8 nulls first"));
    q.setParam(QStringLiteral("PERIODO"), p.referencia);
    // The range is the whole calendar year of the reference, not its month: for 17 March 2024 it
    // runs from 1 January to 31 December 2024. The month itself is conveyed by PERIODO.
    q.setParam(QStringLiteral("DATA_INI"), QDate(p.referencia.year(), 1, 1));
    q.setParam(QStringLiteral("DATA_FIM"), QDate(p.referencia.year(), 12, 31));
    q.open();
    std::vector<TFuncionarioGRRF> r;
    while (q.next()) {
        auto v = [&](const char* coluna) { return q.asString(QString::fromLatin1(coluna)); };
        auto d = [&](const char* coluna) { return q.asDate(QString::fromLatin1(coluna)); };
        auto c = [&](const char* coluna) { return q.asCurrency(QString::fromLatin1(coluna)); };
        TFuncionarioGRRF f;
        f.idEmpresa = q.asInt64(QStringLiteral("ID_EMPRESA"));
        f.idFuncSade = q.asInt64(QStringLiteral("ID_FUNC_SADE"));
        f.tipoDocEmpresa = v("TIPO_DOC_EMPRESA");
        f.numDocEmpresa = v("NUM_DOC_EMPRESA");
        f.codigo = v("COD_FUNC");
        f.pis = v("PIS");
        f.inscInss = v("INSC_INSS");
        f.admissao = d("DATA_ADMISSAO");
        f.tipo = v("TIPO_FUNC");
        f.nome = v("NOM_FUNC");
        f.numeroCarteira = v("NUMERO_CARTEIRA");
        f.serieCarteira = v("SERIE_CARTEIRA");
        f.sexo = v("SEXO");
        f.grauInstrucao = v("GRAU_INSTRUCAO");
        f.nascimento = d("DATA_NASCIMENTO");
        f.jornadaSemanal = c("JORNADA_SEMANAL");
        f.quantidadeSemanas = c("QUANTIDADE_SEMANAS");
        f.opcaoFgts = d("DATA_OPC_FGTS");
        f.codigoDesligamento = v("T_DLG_REMG");
        f.desligamento = d("DATA_DESLIGAMENTO");
        f.saqueFgts = v("SAQUE_FGTS");
        f.tipoAviso = v("TIPOAVISO");
        f.dataAviso = d("DATAAVISO");
        f.repVaga = v("REP_VAGA");
        f.fgtsMesAnterior = c("FGTSMESANTERIOR");
        f.saldoFgts = c("SALDOFGTS");
        f.cpf = v("DOCUMENTO");
        f.tomador = v("TOMADOR");
        f.tipoDocTomador = v("TIPO_DOC_TOMADOR");
        f.numDocTomador = v("NUM_DOC_TOMADOR");
        f.categoria = v("COD_CATSEFIP");
        f.cbo = v("COD_CBO");
        f.indicativoPensao = v("INDICATIVO_PENSAO");
        f.percentualPensao = c("PERCENTUAL_PENSAO");
        f.valorPensao = c("VALOR_PENSAO");
        f.avisoIndenizado = c("TOTAL_AVISO_INDENIZADO");
        f.remuneracaoMesRescisao = c("REMUN_MES_RESCISAO");
        r.push_back(std::move(f));
    }
    q.close();
    // One read brings the ids of all the persons concerned, so the loop only tests membership
    // instead of querying for each worker.
    const QSet<qint64> deficientes = FuncionariosComDeficiencia(tr);
    for (TFuncionarioGRRF& f : r)
        f.deficiente = deficientes.contains(f.idFuncSade);
    // the job title names a missing CBO, at the dismissal
    for (TFuncionarioGRRF& f : r)
        if (f.cbo.trimmed().isEmpty())
            f.cargo = CargoFuncionario(tr, f.idFuncSade, f.desligamento.isValid() ? f.desligamento : p.referencia);
    return r;
}

namespace grrf {

QStringList CamposNaoNumericosRegistro40(const TFuncionarioGRRF& f)
{
    // The labels are the ones registroTipo40 gives the same two fields, so a warning built from
    // this list and an error thrown by the builder name a field alike. Keep them equal.
    QStringList r;
    if (naLista(CategoriasCarteira, SemBrancos(f.categoria))) {
        if (!SoDigitos(f.numeroCarteira.trimmed()))
            r << QStringLiteral("Carteira de trabalho");
        if (!SoDigitos(f.serieCarteira.trimmed()))
            r << QStringLiteral("Série da carteira");
    }
    return r;
}

QString registroTipo00(const TParametrosGRRF& p, const TResponsavelSEFIP& r)
{
    // The kind of registration stands in column 55, after the two digits of the record type, 51
    // blanks and the fixed "2". ResponsavelRegistro00 then continues the same record and returns
    // it, which is why the chain resumes from its result.
    TRegistro registro(QStringLiteral("Registro 00"), nomeLinha("Responsável", r.codigo, r.nome), LarguraRegistroGRRF);
    registro.Fixo(QStringLiteral("00")).Space(51).Fixo(QStringLiteral("2")).Exato("Tipo de inscrição", r.tipoDoc.trimmed(), 1);
    return ResponsavelRegistro00(registro, r)
        .Data("Data de recolhimento do FGTS", p.dataFgts, FormatoData)
        .Space(60)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo10(const TEmpresaSEFIP& e)
{
    TRegistro r(QStringLiteral("Registro 10"), nomeLinha("Empresa", e.codigo, e.nome), LarguraRegistroGRRF);
    r.Fixo(QStringLiteral("10"))
        .PadL("Tipo de inscrição", e.tipoDoc.trimmed(), 1, u'0')
        .DocumentoExigido("Inscrição", DocumentoSEFIP(e.tipoDoc), e.numDoc.trimmed(), 14)
        .Replicate(u'0', 36)
        .PadR("Nome", TextoSEFIP(e.nome), 40);
    // The address goes into the same record: 93 columns come before it and 155 after it, which
    // leaves 112 for it in a line of 360.
    return EnderecoSEFIP(r, e)
        .Obrigatorio("CNAE", e.codCnae, 7)
        .PadR("Simples", simples(e.simples), 1)
        .PadR("FPAS", e.codFpas.trimmed(), 3)
        .Space(143)
        .Fixo(QStringLiteral("*"))
        .texto();
}

QString registroTipo40(const TFuncionarioGRRF& f)
{
    const QString categoria = SemBrancos(f.categoria);
    // Gives an invalid date when the category does not carry the datum, so the field is still
    // called in its place but without the registered date. Category "26", for instance, keeps its
    // admission and birth dates and loses the FGTS option date.
    auto dataSe = [&](const char* lista, const QDate& data) { return naLista(lista, categoria) ? data : QDate(); };
    const bool carteira = naLista(CategoriasCarteira, categoria);
    // Anything but empty or "N" counts as having a service taker, not just "S".
    const bool comTomador = !f.tomador.trimmed().isEmpty() && f.tomador.trimmed() != u"N";
    const QString indicativo = f.indicativoPensao.trimmed();
    const QString codigoAviso = aviso(f.tipoAviso);
    // Two different sources feed the single two-digit hours field: the weekly journey for type
    // "F", the quantity of weeks' column for the others.
    const vcl::Currency horas = f.tipo.trimmed() == u"F" ? f.jornadaSemanal : f.quantidadeSemanas;

    TRegistro r(QStringLiteral("Registro 40"), nomeLinha("Funcionário", f.codigo, f.nome), LarguraRegistroGRRF);
    r.Fixo(QStringLiteral("40"))
        .Fixo(tipoInscricao(f.tipoDocEmpresa))
        .DocumentoExigido("Inscrição da empresa", DocumentoSEFIP(f.tipoDocEmpresa), f.numDocEmpresa.trimmed(), 14);
    // Both branches take 15 columns, one for the kind and 14 for the number, so the PIS starts at
    // the same place either way.
    if (comTomador)
        r.Fixo(tipoInscricao(f.tipoDocTomador)).DocumentoExigido("Inscrição do tomador", DocumentoSEFIP(f.tipoDocTomador), f.numDocTomador.trimmed(), 14);
    else
        r.Replicate(u'0', 15);
    // The INSS registration stands in when the PIS is blank, and has to meet the same demand for a
    // PIS of 11 digits.
    r.DocumentoExigido("PIS", TDocumento::Pis, f.pis.trimmed().isEmpty() ? f.inscInss.trimmed() : f.pis.trimmed(), 11)
        .Contrato(f.admissao, f.desligamento);
    // the categories whose birth the layout requires, and the employees' ages: category 07 is
    // the apprentice's
    if (naLista(CategoriasNascimento, categoria))
        r.DataExigida("Data de nascimento", f.nascimento);
    // The age is taken at admission, not at dismissal.
    if (carteira)
        r.Idade(f.nascimento, f.admissao, CategoriaAprendiz(categoria, f.deficiente));
    // a movement of another kind (a resignation, a dismissal for cause) has no FGTS to collect here
    const QString movimento = f.codigoDesligamento.trimmed();
    // An empty code fails here as well. The message lists the accepted codes from the same
    // constant that the test uses, so a code added there shows up in both.
    r.Confere("Código de movimentação", naLista(CodigosMovimentacao, movimento),
              QStringLiteral("\"%1\" não é código de movimentação que a GRRF aceite (%2): ela recolhe o FGTS das dispensas "
                             "que o liberam com a multa; corrija o código da SEFIP na configuração da rescisão, ou o destino "
                             "do FGTS se ele não vai pela GRRF.")
                  .arg(movimento, QString::fromLatin1(CodigosMovimentacao).replace(u'-', QStringLiteral(", "))));
    r.Data("Data de admissão", dataSe(CategoriasAdmissao, f.admissao), FormatoData)
        .PadR("Categoria", f.categoria, 2);
    NomeTrabalhadorSEFIP(r, f.nome);
    // the card's number and series are numeric, zero-filled; categories without a card leave both blank
    if (carteira)
        r.Numero("Carteira de trabalho", f.numeroCarteira.trimmed(), 7)
            .Numero("Série da carteira", f.serieCarteira.trimmed(), 5, ZeroSeInformado(f.serieCarteira));
    else
        r.Space(12);
    // The CBO is cut to its first four digits: "717020" is written "7170". An indemnified notice,
    // code "2", goes without its date even when one is registered.
    r.Fixo(f.sexo.trimmed() == u"M" ? QStringLiteral("1") : QStringLiteral("2"))
        .PadL("Grau de instrução", f.grauInstrucao.trimmed(), 2, u'0')
        .Data("Data de nascimento", dataSe(CategoriasNascimento, f.nascimento), FormatoData)
        .Strzero("Horas semanais", horas.toScaled(0), 2)
        .Fixo(QStringLiteral("00"))
        .CboInformado("CBO", f.cbo, [] { return QString(); })
        .PadR("CBO", f.cbo.trimmed().left(4), 4)
        .Data("Data de opção", dataSe(CategoriasOpcao, f.opcaoFgts), FormatoData)
        .PadR("Código de movimentação", f.codigoDesligamento.trimmed(), 2)
        .Data("Data de movimentação", f.desligamento, FormatoData)
        .PadR("Código de saque", f.saqueFgts.trimmed(), 3)
        .Fixo(codigoAviso)
        .Data("Data do aviso prévio", codigoAviso == u"2" ? QDate() : f.dataAviso, FormatoData)
        .Exato("Reposição de vaga", f.repVaga, 1)
        .Space(8)
        .Replicate(u'0', 15)
        .Valor("Remuneração do mês anterior", f.fgtsMesAnterior, 15, TArredondamento::Arredonda)
        .Valor("Remuneração do mês da rescisão", f.remuneracaoMesRescisao, 15, TArredondamento::Arredonda)
        .Valor("Aviso prévio indenizado", f.avisoIndenizado, 15, TArredondamento::Arredonda)
        .Exato("Indicativo de pensão", indicativo, 1);
    // The indicator decides which amount counts, whatever is stored in the other. With "P" the
    // percentage is written and the value becomes 15 zeros; with "V" the percentage becomes 5
    // zeros and the value is written; with "N" both are zeros.
    if (indicativo == u"V" || indicativo == u"N")
        r.Replicate(u'0', 5);
    else
        r.Valor("Percentual da pensão", f.percentualPensao, 5, TArredondamento::Arredonda);
    if (indicativo == u"P" || indicativo == u"N")
        r.Replicate(u'0', 15);
    else
        r.Valor("Valor da pensão", f.valorPensao, 15, TArredondamento::Arredonda);
    // the layout requires the worker's CPF, by its digits however stored: zeros would be refused by the program
    return r.DocumentoExigido("CPF", TDocumento::Cpf, f.cpf, 11)
        .Fixo(QStringLiteral("000"))
        .Fixo(QStringLiteral("0000"))
        .Replicate(u'0', 13)
        .Valor("Saldo do FGTS", f.saldoFgts, 15, TArredondamento::Arredonda)
        .Space(39)
        .Fixo(QStringLiteral("*"))
        .texto();
}

void MontaArquivoGRRF(const TParametrosGRRF& p, const TResponsavelSEFIP& r, const std::vector<TEmpresaSEFIP>& empresas,
                      const std::vector<TFuncionarioGRRF>& funcionarios, QStringList& linhas,
                      const std::function<void()>& registro)
{
    // Lines are appended to the caller's list as they are built, so when a builder throws, the
    // list keeps the part already made and must not be used as a file. The registro callback must
    // be set, since calling an empty std::function throws.
    linhas << registroTipo00(p, r);
    registro();
    // the job titles without CBO are named at once, with every person of each
    TCargosSemCbo semCbo(QStringLiteral("Registro 40"));
    for (const TEmpresaSEFIP& e : empresas) {
        // Record 10 waits for the first worker actually written, so a company without one leaves
        // no line. With two workers in the first company, none in the second and one in the third,
        // the lines are 00, 10, 40, 40, 10, 40, 90.
        bool primeiro = true;
        // a worker is declared under its own company, even when another shares the document
        for (const TFuncionarioGRRF& f : funcionarios) {
            // The company is compared first, so the CBO test runs only under the worker's own
            // company and not once for each company in the list.
            if (f.idEmpresa != e.id || semCbo.Falta(f.cbo, NomeFuncionario(f.codigo.trimmed(), f.nome), [&] { return f.cargo; }))
                continue;
            if (primeiro) {
                linhas << registroTipo10(e);
                registro();
                primeiro = false;
            }
            linhas << registroTipo40(f);
            registro();
        }
    }
    // The loop skipped the workers without CBO instead of stopping at the first. The refusal has
    // to come after it, when all are gathered, and before the trailer, so that a file lacking them
    // is not completed.
    semCbo.Recusa();
    // the trailer is the SEFIP one
    linhas << ::registroTipo90();
    // Called for the trailer too, so the calls equal the lines added: seven in a file of seven
    // lines.
    registro();
}

}  // namespace grrf
