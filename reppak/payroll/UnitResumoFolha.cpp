/*
 * Collects the lines of a payroll listing and works out totals by event and the INSS summary of a
 * group such as a company, cost centre or class. Inicia sets the transaction, event numbers and
 * period ends and empties the caches; Resumo and RodapePessoa then add lines and person footers,
 * and Totaliza and ResumoINSS read what has been collected so far. Groups under one parent have to
 * be summarised in listing order, because the last one takes the cents its siblings' stored parts
 * left over. Rates read from the database are kept until the next Inicia.
 */
#include "payroll/UnitResumoFolha.h"

#include <algorithm>

#include "calculo/UnitDireitosDoTipo.h"
#include "db/FbDatabase.h"
#include "report/ReportFormat.h"

namespace {

// The system events of the INSS bases and of the base families.
const QList<int> SistemasINSS{900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700};
// The bases charged at the FPAS company and SAT rates. Together with the next list it makes up
// exactly the nine numbers of SistemasINSS, so a number added to one side has to be added there
// too.
const QList<int> FamiliaEmpregados{900, 3100, 450, 3500};
const QList<int> FamiliaSociosAutonomos{5400, 5450, 5700, 5500, 5550};
// Both numbers are also in FamiliaSociosAutonomos: their bases count in the employer share and
// again, at the person's own rate, in the other entities' share.
const QList<int> FamiliaAutonomosOutrasEntidades{5450, 5550};

// The position in this array is the column number: it is compared with int(TColunaGrupo), indexes
// grupo[6] and picks the entry of BandasColunas. The three orders must stay the same.
const char* const NomesColunas[] = {"ID_EMPRESA", "DEPARTAMENTO", "SETOR", "ID_CENTRO_CUSTO", "TIPO_SADE", "SITUACAO"};

// Text that does not parse counts as zero, so a blank cell adds nothing to a sum.
vcl::Currency dinheiro(const QString& texto) { return vcl::Currency::parse(texto).value_or(vcl::Currency()); }

QDate data(const QString& texto)
{
    // The Brazilian form is tried first, then ISO. If neither fits, the date is invalid, which
    // ResumoINSS reads as "not on leave".
    const QString t = texto.trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

// Sums of base × percent / 100 kept exact until they are cut or rounded once at the end.
class TSomaPercentual {
public:
    // Both raw values carry four decimals. A base of 1000.00 at 20 percent is 10000000 × 200000 =
    // 2×10^12, which cortada divides by 10^8 into 20000 cents, or 200.00. The product is formed in
    // 128 bits because two 64-bit factors can exceed 64.
    void soma(vcl::Currency base, vcl::Currency percentual) { m_soma += __int128(base.raw()) * percentual.raw(); }
    __int128 exata() const { return m_soma; }

private:
    __int128 m_soma = 0;  // raw × raw: units of 10^-8 of a percent
};

// An exact sum cut to cents without rounding.
vcl::Currency cortada(__int128 soma) { return vcl::Currency::fromRaw(int64_t(soma / 100000000) * 100); }
// An exact sum to the money's four decimals, half away from zero.
vcl::Currency arredondada(__int128 soma)
{
    // Division truncates towards zero, so r has the sign of soma. The step away from zero takes
    // its sign from soma and not from q, which may be 0: -600000 gives q = 0 and r = -600000, and
    // the result is -0.0001.
    const __int128 q = soma / 1000000, r = soma % 1000000;
    const __int128 metade = r < 0 ? -r : r;
    return vcl::Currency::fromRaw(int64_t(metade * 2 >= 1000000 ? q + (soma < 0 ? -1 : 1) : q));
}

// The band of a group whose innermost column is this one.
const char* const BandasColunas[] = {"EMPRESA", "DEPARTAMENTO", "SETOR", "C_CUSTO", "CLASSE", "SITUACAO"};

}  // namespace

const char* const AlertaSemFpas = "FPAS não informado";

// A blank option becomes "0", which ResumoINSS places among the options that pay the employer's
// contributions.
QString OpcaoSimples(const QString& opcao)
{
    const QString o = opcao.trimmed();
    return o.isEmpty() ? QStringLiteral("0") : o;
}

// Looks at the company's newest row dated on or before data and returns the first thing wrong with
// it, or a null string when the checks pass. A company with no such row gets the same warning as
// one without an FPAS. A FAP left null is accepted.
QString AlertaRatFap(vcl::Transaction& tr, qint64 empresa, const QDate& data)
{
    vcl::Query q(tr, QStringLiteral("select first 1 S.RAT, S.FAP, S.ID_FPAS from GE_EMPRESAS_SIMPLES S where S.ID_EMPRESA = :E"
                                    " and S.DATA <= :D order by S.DATA desc"));
    q.setParam(QStringLiteral("E"), empresa);
    q.setParam(QStringLiteral("D"), data);
    q.open();
    if (!q.next() || q.isNull(QStringLiteral("ID_FPAS")))
        return QString::fromUtf8(AlertaSemFpas);
    if (q.isNull(QStringLiteral("RAT")))
        return QStringLiteral("RAT não informado");
    const vcl::Currency rat = q.asCurrency(QStringLiteral("RAT"));
    if (rat != vcl::Currency::fromInt(1) && rat != vcl::Currency::fromInt(2) && rat != vcl::Currency::fromInt(3))
        return QStringLiteral("RAT diferente de 1, 2 ou 3");
    if (!q.isNull(QStringLiteral("FAP"))) {
        const vcl::Currency fap = q.asCurrency(QStringLiteral("FAP"));
        // Raw 5000 is 0.5000, as money holds four decimals. Both limits are themselves allowed.
        if (fap < vcl::Currency::fromRaw(5000) || fap > vcl::Currency::fromInt(2))
            return QStringLiteral("FAP fora de 0,5000 a 2,0000");
    }
    return QString();
}

// The subquery first picks the row in force for each occurrence at the date, and the percentage is
// tested on that row alone. An odd rate that a later row has replaced by then is therefore not
// reported. A rate of 0 passes as well.
QStringList AlertasAdicionalSAT(vcl::Transaction& tr, const QDate& data)
{
    vcl::Query q(tr, QStringLiteral("select H.CODIGO, A.PERCENTUAL from FP_ADIC_SAT A join GE_HELP H on H.ID = A.ID_OCORRENCIA"
                                    " where A.DATA = (select max(B.DATA) from FP_ADIC_SAT B"
                                    "                 where B.ID_OCORRENCIA = A.ID_OCORRENCIA and B.DATA <= :D)"
                                    " and A.PERCENTUAL not in (0, 6, 9, 12) order by H.CODIGO"));
    q.setParam(QStringLiteral("D"), data);
    q.open();
    QStringList r;
    while (q.next())
        r << QString::fromUtf8("Adicional SAT da ocorrência %1: %2 % diferente de 6, 9 ou 12")
                 .arg(q.asString(QStringLiteral("CODIGO")).trimmed(), q.asCurrency(QStringLiteral("PERCENTUAL")).toBrazilian(2));
    return r;
}

// No row and a null ceiling both come back as nullopt, which TTetoPorPessoa::Parte takes as "no
// limit" and not as a limit of zero.
std::optional<vcl::Currency> TetoINSS(vcl::Transaction& tr, const QDate& data)
{
    vcl::Query q(tr, QStringLiteral("select TETO from TETO_INSS((select first 1 IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG"
                                    " where IDEVENTOSISTEMA = 900), :DATA)"));
    q.setParam(QStringLiteral("DATA"), data);
    q.open();
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).value<vcl::Currency>();
}

vcl::Currency MoedaDaCelula(const QVariant& valor)
{
    vcl::Currency c;
    double d = 0;
    vcl::reportNumber(valor, &d, &c);
    return c;
}

// Choosing 1090 brings 1095 along, once and at the end: {1090, 1089} becomes {1090, 1089, 1095},
// while {1089} stays as it is.
QList<qint64> TiposDaCompetencia(const QList<qint64>& tipos)
{
    QList<qint64> todos = tipos;
    if (tipos.contains(1090) && !tipos.contains(1095))
        todos << 1095;
    return todos;
}

// The numbers of SistemasINSS split into two families with no number in both, so a line's event is
// not counted twice when the families are summed one after the other.
const QList<QList<int>> FamiliasINSSSegurado{{900, 5400, 5450, 3100, 5500, 5550}, {450, 3500, 5700}};

// Hands out a person's ceiling over successive calls. With a ceiling of 8000, bases of 5000, 4000
// and 1000 give 5000, 3000 and 0. The ceiling passed is used on the person's first call alone;
// later calls work on what remains. Without a ceiling the base comes back whole and nothing is
// recorded.
vcl::Currency TTetoPorPessoa::Parte(const QString& pessoa, vcl::Currency base, const std::optional<vcl::Currency>& teto)
{
    auto it = m_resta.find(pessoa);
    if (it == m_resta.end()) {
        if (!teto)
            return base;
        it = m_resta.insert(pessoa, *teto);
    }
    // A negative base is smaller than what remains, so it passes whole and gives its amount back
    // to the person's remaining ceiling.
    const vcl::Currency parte = std::min(base, *it);
    *it -= parte;
    return parte;
}

// ---- groups

TGrupoResumo::TGrupoResumo(const QString& banda, const QString& campos, const QString& valores) : m_banda(banda)
{
    // The two texts are parallel lists: "ID_EMPRESA|SETOR" with "7|001002" becomes the pairs (0,
    // 7) and (2, 001002). Surplus entries of the longer list are dropped, and a column with an
    // empty value sets no restriction. Order matters, since pai() takes the last pair as the
    // innermost.
    const QStringList nomes = campos.split(u'|'), vs = valores.split(u'|');
    for (int i = 0; i < nomes.size() && i < vs.size(); ++i) {
        const QString nome = nomes[i].trimmed();
        if (nome.isEmpty() || vs[i].isEmpty())
            continue;
        // An unknown column keeps -1 and is still stored. contem() then matches no line and pai()
        // gives no parent, so a misspelt name yields an empty group and not a wider one.
        int coluna = -1;
        for (int c = 0; c < 6; ++c)
            if (nome.compare(QLatin1String(NomesColunas[c]), Qt::CaseInsensitive) == 0)
                coluna = c;
        m_pares.append({coluna, vs[i]});
    }
}

// A column the group does not have gives a null string. Callers rely on its conversion to a number
// failing to tell that there is no company or cost centre.
QString TGrupoResumo::valor(TColunaGrupo coluna) const
{
    for (const auto& [c, v] : m_pares)
        if (c == int(coluna))
            return v;
    return QString();
}

// The pairs must hold together. A group without pairs contains nothing, where an empty condition
// would otherwise let the whole table in.
bool TGrupoResumo::contem(const QString grupo[6]) const
{
    if (m_pares.isEmpty())
        return false;
    for (const auto& [c, v] : m_pares)
        if (c < 0 || grupo[c] != v)
            return false;
    return true;
}

// The parent is the same group without its innermost pair, under the band of the column that is
// then last: company 7 with TIPO_SADE 1 has company 7 as parent, band EMPRESA. A single pair has
// no parent. Unknown columns are turned away first because -1 cannot index BandasColunas.
std::optional<TGrupoResumo> TGrupoResumo::pai() const
{
    if (m_pares.size() < 2)
        return std::nullopt;
    for (const auto& par : m_pares)
        if (par.first < 0)
            return std::nullopt;
    TGrupoResumo p = *this;
    p.m_pares.removeLast();
    p.m_banda = QLatin1String(BandasColunas[p.m_pares.last().first]);
    return p;
}

// The key of company 7 with TIPO_SADE 1 is "0=7|4=1|". The band is not part of it, so groups with
// the same pairs in the same order share a key.
QString TGrupoResumo::chave() const
{
    QString k;
    for (const auto& [c, v] : m_pares)
        k += QString::number(c) + u'=' + v + u'|';
    return k;
}

void TResumoFolha::ValoresGrupo(QString grupo[6], const QString& idEmpresa, const QString& cCusto, const QString& idCentro,
                                const QString& tipoSade, const QString& situacao)
{
    // Department and sector are the first three and six characters of the cost centre code:
    // "001002003" gives "001" and "001002". A blank code or id becomes "0", because the group
    // constructor skips empty values; PIS() turns the "0" back into a test for null.
    const QString centro = cCusto.trimmed();
    grupo[int(TColunaGrupo::ID_EMPRESA)] = idEmpresa.trimmed();
    grupo[int(TColunaGrupo::DEPARTAMENTO)] = centro.isEmpty() ? QStringLiteral("0") : centro.left(3);
    grupo[int(TColunaGrupo::SETOR)] = centro.isEmpty() ? QStringLiteral("0") : centro.left(6);
    grupo[int(TColunaGrupo::ID_CENTRO_CUSTO)] = idCentro.trimmed().isEmpty() ? QStringLiteral("0") : idCentro.trimmed();
    grupo[int(TColunaGrupo::TIPO_SADE)] = tipoSade.trimmed();
    grupo[int(TColunaGrupo::SITUACAO)] = situacao.trimmed();
}

// ---- collecting

void TResumoFolha::Inicia(vcl::Transaction* transacao, const QMap<int, QString>& bases, const QHash<qint64, QDate>& fimPeriodo,
                          SomaPIS somaPIS)
{
    // The transaction is held by pointer and queried later, so it has to stay alive for as long as
    // summaries are asked for.
    m_tr = transacao;
    m_bases = bases;
    m_fim = fimPeriodo;
    m_somaPIS = std::move(somaPIS);
    // These caches hold answers for the period ends and the transaction just replaced. Kept over,
    // they would give the new run the old rates.
    m_eventosSistema.clear();
    m_fpasEmpresa.clear();
    m_fpasCentro.clear();
    m_simples.clear();
    m_pisFolha.clear();
    m_autTerc.clear();
    m_rat.clear();
    ZeraResumo();
}

// Drops the lines, the footers and the parts stored for sibling groups, but keeps the rates
// already read, so collecting can start again in the same period without new queries.
void TResumoFolha::ZeraResumo()
{
    tab.clear();
    m_blocos.clear();
    m_dados.clear();
}

void TResumoFolha::Resumo(const QStringList& a)
{
    // The fields are taken by position, and a list that is too short reads as blanks, which become
    // zero amounts and invalid dates.
    TLinhaResumo l;
    l.idEmpresa = a.value(0).trimmed().toLongLong();
    l.idFuncionario = a.value(1).trimmed().toLongLong();
    // temEvento records whether the event id was a number. A line without one still counts its
    // person in ResumoINSS but enters no sum.
    l.idEvento = a.value(2).trimmed().toLongLong(&l.temEvento);
    l.codEvento = a.value(3).trimmed();
    l.valor = dinheiro(a.value(4));
    l.idCentroCusto = a.value(5).trimmed().toLongLong();
    l.classe = a.value(6).trimmed();
    l.tipoSade = a.value(7).trimmed();
    l.dataDesligamento = data(a.value(8));
    ValoresGrupo(l.grupo, a.value(0), a.value(9), a.value(5), l.tipoSade, a.value(12));
    l.departamento = l.grupo[int(TColunaGrupo::DEPARTAMENTO)];
    l.setor = l.grupo[int(TColunaGrupo::SETOR)];
    l.descEvento = a.value(10).trimmed();
    l.referencia = dinheiro(a.value(11));
    l.situacao = a.value(12).trimmed();
    l.dataAfast = data(a.value(13));
    l.valorBase = dinheiro(a.value(14));
    l.eventoTipo = a.value(15).trimmed();
    tab.push_back(std::move(l));
}

// The FGTS comes once per footer and not on the event lines, so a person with many events does not
// have it added many times. grupo must point to six values in column order.
void TResumoFolha::RodapePessoa(const QString grupo[6], vcl::Currency fgts)
{
    TBloco b;
    std::copy(grupo, grupo + 6, b.grupo);
    b.fgts = fgts;
    m_blocos.push_back(std::move(b));
}

// ---- totals by event

void TResumoFolha::Totaliza(const QString& sTotaliza, const QString& sField, const QString& sValor)
{
    // V and VP take class 1 into tabTotaliza, D and DP class 2 into tabTotalizaDescontos, and VD
    // and VDP take both classes and others into tabTotaliza, replacing what a V call left there.
    // The ending P limits the lines to the group given. Another code returns with both tables
    // untouched.
    const QString codigo = sTotaliza.trimmed().toUpper();
    std::vector<TTotalEvento>* alvo = &tabTotaliza;
    QString classe;
    if (codigo == QLatin1String("V") || codigo == QLatin1String("VP"))
        classe = QStringLiteral("1");
    else if (codigo == QLatin1String("D") || codigo == QLatin1String("DP")) {
        classe = QStringLiteral("2");
        alvo = &tabTotalizaDescontos;
    } else if (codigo != QLatin1String("VD") && codigo != QLatin1String("VDP"))
        return;
    const bool doGrupo = codigo.endsWith(u'P');
    const TGrupoResumo grupo(QString(), sField, sValor);

    alvo->clear();
    // Holds positions and not pointers, because the vector may move its elements as it grows.
    QHash<qint64, size_t> onde;
    for (const TLinhaResumo& l : tab) {
        if (!l.temEvento || (!classe.isEmpty() && l.classe != classe) || (doGrupo && !grupo.contem(l.grupo)))
            continue;
        if (const auto it = onde.constFind(l.idEvento); it != onde.cend()) {
            TTotalEvento& t = (*alvo)[*it];
            t.valor += l.valor;
            t.referencia += l.referencia;
            continue;
        }
        TTotalEvento t;
        t.idEmpresa = l.idEmpresa;
        t.idEvento = l.idEvento;
        t.codEvento = l.codEvento;
        t.descEvento = l.descEvento;
        t.codDescEvento = l.codEvento + u'-' + l.descEvento;
        t.valor = l.valor;
        t.referencia = l.referencia;
        t.eventoTipo = l.eventoTipo;
        // Without a group, one total may join lines of many cost centres and classes, so these
        // fields are left unset. With a group they come from the first line met.
        if (doGrupo) {
            t.idCentroCusto = l.idCentroCusto;
            t.classe = l.classe;
            t.setor = l.setor;
            t.departamento = l.departamento;
            t.tipoSade = l.tipoSade;
            t.situacao = l.situacao;
        }
        onde.insert(l.idEvento, alvo->size());
        alvo->push_back(std::move(t));
    }
    // The codes are compared as text, so "10" comes before "9" unless they are padded. Equal codes
    // stay in the order they were first met.
    std::stable_sort(alvo->begin(), alvo->end(), [](const TTotalEvento& a, const TTotalEvento& b) { return a.codEvento < b.codEvento; });
}

// ---- the INSS summary

QSet<qint64> TResumoFolha::idsSistema(const QList<int>& sistemas) const
{
    // an event configured for two system events of a list counts once
    QSet<qint64> ids;
    // A system event that is missing from m_bases, or whose entry is not a number, is passed over
    // and its lines do not count.
    for (int s : sistemas) {
        bool ok = false;
        const qint64 id = m_bases.value(s).toLongLong(&ok);
        if (ok)
            ids.insert(id);
    }
    return ids;
}

// Both queries run on the first call, and their answer serves until Inicia clears it. Without a
// transaction nothing is read, and the result is an empty list.
const QList<qint64>& TResumoFolha::eventosSistema(int sistema)
{
    if (m_eventosSistema.isEmpty() && m_tr) {
        vcl::Query q(*m_tr, QStringLiteral("select IDEVENTOSISTEMA, IDEVENTO from SELECIONA_BASES_SISTEMA_VIEW"));
        q.open();
        while (q.next())
            m_eventosSistema[int(q.asInt64(QStringLiteral("IDEVENTOSISTEMA")))].append(q.asInt64(QStringLiteral("IDEVENTO")));
        // what the GPS deducts and SEFIP declares, from the database's one list
        vcl::Query d(*m_tr, QStringLiteral("select distinct IDEVENTO from DEDUCOES_INSS_VIEW"));
        d.open();
        QList<qint64>& deducoes = m_eventosSistema[DeducoesINSS];
        while (d.next())
            deducoes.append(d.asInt64(QStringLiteral("IDEVENTO")));
        m_eventosSistema.insert(-1, {});  // read
    }
    static const QList<qint64> nenhum;
    const auto it = m_eventosSistema.constFind(sistema);
    return it == m_eventosSistema.cend() ? nenhum : *it;
}

void TResumoFolha::ResumoINSS(const QString& sBanda, const QString& sField, const QString& sValor)
{
    const TGrupoResumo g(sBanda, sField, sValor);
    TResumoINSS r;
    const QSet<qint64> inss = idsSistema(SistemasINSS);
    const QList<qint64>& deducoes = eventosSistema(DeducoesINSS);
    const QSet<qint64> deducao(deducoes.cbegin(), deducoes.cend());
    const QSet<qint64> proLabore = idsSistema({5400}), autonomos = idsSistema({5450});
    // Sets of person ids, as a person has one line per event and must count once. Someone
    // dismissed who also has a leave date is in both of those counts.
    QSet<qint64> ativos, desligados, afastados;
    for (const TLinhaResumo& l : tab) {
        if (!g.contem(l.grupo))
            continue;
        // an active person on leave is counted as on leave only
        if (l.situacao == QLatin1String("A") && !l.dataAfast.isValid())
            ativos.insert(l.idFuncionario);
        if (l.situacao == QLatin1String("D"))
            desligados.insert(l.idFuncionario);
        if (l.dataAfast.isValid())
            afastados.insert(l.idFuncionario);
        if (!l.temEvento)
            continue;
        if (inss.contains(l.idEvento))
            r.segurados += l.valor;
        if (deducao.contains(l.idEvento))
            r.deducaoINSS += l.valor;
        if (proLabore.contains(l.idEvento))
            r.proLabore += l.valorBase;
        if (autonomos.contains(l.idEvento))
            r.autRemuneracao += l.valorBase;
    }
    r.totalVinculos = int(ativos.size());
    r.totalDesligados = int(desligados.size());
    r.totalAfastados = int(afastados.size());
    for (const TBloco& b : m_blocos)
        if (g.contem(b.grupo))
            r.fgts += b.fgts;

    r.codFPAS = CodFPAS(g).codigo;
    const TParcelas parcelas = Parcelas(g);
    // Stored under the parent's key so that the last sibling can subtract it. Summarising the same
    // group again replaces its entry and does not add a second one.
    if (const std::optional<TGrupoResumo> pai = g.pai())
        m_dados[pai->chave()].insert(g.chave(), parcelas);
    r.parteEmpresa = parcelas.valor[0];
    r.outrasEntidades = parcelas.valor[1];
    r.rat = parcelas.valor[2];
    r.pis = parcelas.valor[3];
    bool ok = false;
    const qint64 empresa = g.valor(TColunaGrupo::ID_EMPRESA).toLongLong(&ok);
    r.simples = ok ? simples(empresa) : QString();
    // the company's RAT x FAP, which the employer share holds, with its rate; or what is wrong with it
    r.ratFap = cortada(RatFap(g));
    r.taxaRatFap = ok ? fpasEmpresa(empresa).sat : vcl::Currency();
    r.alertaRat = ok && m_tr ? AlertaRatFap(*m_tr, empresa, fim(empresa).toDate()) : QString();
    // by the Simples option: the employer's contributions, or only what was withheld
    const QString opcao = ok ? OpcaoSimples(r.simples).left(1) : QString();
    // With 1000 withheld, 2000 employer share, 500 for other entities and 100 of deductions,
    // options 0, 4 and 5 give 3400 and options 1, 2, 3 and 6 give 900. The test for empty is
    // needed because a string contains the empty string, which would send a group without a
    // company into the first case.
    if (!opcao.isEmpty() && QStringLiteral("045").contains(opcao))
        r.totalRecolher = r.segurados + r.parteEmpresa + r.outrasEntidades - r.deducaoINSS;
    else if (!opcao.isEmpty() && QStringLiteral("1236").contains(opcao))
        r.totalRecolher = r.segurados - r.deducaoINSS;
    tabResumoINSS = r;
}

// Walks the footers backwards to the last one inside the parent; g is the last group if that
// footer is also its own. With no footer in the parent no group counts as last, and Parcelas then
// adjusts nothing.
bool TResumoFolha::ultimo(const TGrupoResumo& g, const TGrupoResumo& pai) const
{
    for (auto b = m_todosBlocos.crbegin(); b != m_todosBlocos.crend(); ++b)
        if (pai.contem(b->data()))
            return g.contem(b->data());
    return false;
}

TResumoFolha::TParcelas TResumoFolha::Parcelas(const TGrupoResumo& g)
{
    // Index 0 is the employer share, 1 the other entities, 2 the RAT and 3 the PIS. The exact PIS
    // is a plain raw amount while the others are base × percent sums, which works because an index
    // is compared with itself alone.
    const std::optional<TGrupoResumo> pai = g.pai();
    TParcelas p;
    p.exata[0] = ParteEmpresa(g);
    p.exata[1] = OutrasEntidades(g);
    p.exata[2] = RAT(g);
    const vcl::Currency pis = PIS(g);
    p.exata[3] = pis.raw();
    p.valor[0] = cortada(p.exata[0]);
    p.valor[1] = cortada(p.exata[1]);
    // the company's RAT keeps its decimals; a part of it is in cents, as it prints
    p.valor[2] = pai ? arredondada(p.exata[2]).roundedToCents() : arredondada(p.exata[2]);
    p.valor[3] = pis.roundedTo(2, vcl::Currency::Rounding::Down);
    if (!pai || !ultimo(g, *pai))
        return p;
    // the last group takes what its parent's figure left over from the others', where their exact
    // sums make up the parent's (a cost centre with an FPAS of its own does not)
    const TParcelas doPai = Parcelas(*pai);
    TParcelas outros;
    const QHash<QString, TParcelas> irmaos = m_dados.value(pai->chave());
    for (auto it = irmaos.cbegin(); it != irmaos.cend(); ++it) {
        if (it.key() == g.chave())
            continue;
        for (int i = 0; i < 4; ++i) {
            outros.exata[i] += it->exata[i];
            outros.valor[i] += it->valor[i];
        }
    }
    // If two groups are worth exactly 50.005 each, both are cut to 50.00 while the parent shows
    // 100.01; the last one then gets 100.01 - 50.00 = 50.01. The exact sums are compared first, so
    // that a sibling not yet summarised does not end up inside the last group's figure.
    for (int i = 0; i < 4; ++i)
        if (outros.exata[i] + p.exata[i] == doPai.exata[i])
            p.valor[i] = doPai.valor[i] - outros.valor[i];
    return p;
}

vcl::Currency TResumoFolha::BaseINSS(const TGrupoResumo& g, Familia familia)
{
    const QSet<qint64> ids = idsSistema(familia == Familia::Empregados ? FamiliaEmpregados : FamiliaSociosAutonomos);
    vcl::Currency soma;
    for (const TLinhaResumo& l : tab)
        if (l.temEvento && ids.contains(l.idEvento) && g.contem(l.grupo))
            soma += l.valorBase;
    return soma;
}

// Runs the company's or the cost centre's query, with its parameters bound by name. A row with a
// null code counts as no FPAS, whatever rates it holds.
std::optional<TFPAS> TResumoFolha::leFPAS(const QString& sql, const QVariantMap& parametros)
{
    if (!m_tr)
        return std::nullopt;
    vcl::Query q(*m_tr, sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (!q.next() || q.isNull(QStringLiteral("COD_FPAS_RED")))
        return std::nullopt;
    TFPAS f;
    f.codigo = q.asString(QStringLiteral("COD_FPAS_RED"));
    f.empresa = q.asCurrency(QStringLiteral("PERC_EMPRES"));
    f.terceiros = q.asCurrency(QStringLiteral("PERC_TERC"));
    f.sat = q.asCurrency(QStringLiteral("PERC_SAT"));
    f.sade = q.asCurrency(QStringLiteral("PERC_SADE"));
    return f;
}

// An FPAS that was not found is cached as a default TFPAS, so the company is not asked for again
// on each line.
TFPAS TResumoFolha::fpasEmpresa(qint64 empresa)
{
    auto it = m_fpasEmpresa.find(empresa);
    if (it == m_fpasEmpresa.end())
        it = m_fpasEmpresa.insert(empresa, leFPAS(QStringLiteral("select cod_fpas_red, perc_empres, perc_terc, perc_sat, perc_sade"
                                                                 " from retorna_fpas_empresa(:ID_EMPRESA, :DATA)"),
                                                  {{QStringLiteral("ID_EMPRESA"), empresa}, {QStringLiteral("DATA"), fim(empresa)}})
                                               .value_or(TFPAS()));
    return *it;
}

// The absence of an FPAS is cached too. It stays nullopt here, because the callers have to fall
// back to the company's.
std::optional<TFPAS> TResumoFolha::fpasCentro(qint64 centro, qint64 empresa)
{
    auto it = m_fpasCentro.find(centro);
    if (it == m_fpasCentro.end())
        it = m_fpasCentro.insert(centro, leFPAS(QStringLiteral("select cod_fpas_red, perc_empres, perc_terc, perc_sat, perc_sade"
                                                               " from retorna_fpas_cc(:ID_CENTRO_CUSTO, :DATA)"),
                                                {{QStringLiteral("ID_CENTRO_CUSTO"), centro}, {QStringLiteral("DATA"), fim(empresa)}}));
    return *it;
}

// The cache is keyed by the person alone, so each query needs a cache of its own. DATA is bound
// only where the SQL names it, since the self-employed rate has no date. No row or a null leaves
// the rate at zero.
vcl::Currency TResumoFolha::taxaPessoa(QHash<qint64, vcl::Currency>& cache, const QString& sql, qint64 pessoa, const QVariant& data)
{
    auto it = cache.find(pessoa);
    if (it == cache.end()) {
        vcl::Currency taxa;
        if (m_tr) {
            vcl::Query q(*m_tr, sql);
            q.setParam(QStringLiteral("ID"), pessoa);
            if (q.paramNames().contains(QStringLiteral("DATA"), Qt::CaseInsensitive))
                q.setParam(QStringLiteral("DATA"), data);
            q.open();
            if (q.next() && !q.value(0).isNull())
                taxa = q.value(0).value<vcl::Currency>();
        }
        it = cache.insert(pessoa, taxa);
    }
    return *it;
}

TFPAS TResumoFolha::CodFPAS(const TGrupoResumo& g)
{
    const QString banda = g.banda().trimmed().toUpper();
    bool ok = false;
    const qint64 empresa = g.valor(TColunaGrupo::ID_EMPRESA).toLongLong(&ok);
    const TFPAS daEmpresa = ok ? fpasEmpresa(empresa) : TFPAS();
    if (banda == QLatin1String("EMPRESA"))
        return daEmpresa;
    if (banda == QLatin1String("C_CUSTO") || banda == QLatin1String("CLASSE") || banda == QLatin1String("SITUACAO")) {
        // Class and situation groups may lie inside a cost centre or directly under the company.
        // Without a centre the text does not convert to a number, and with "0" the id test fails;
        // both end at the company's FPAS.
        const QString centro = g.valor(TColunaGrupo::ID_CENTRO_CUSTO);
        if (banda == QLatin1String("C_CUSTO") && centro.isEmpty())
            return TFPAS();
        // a cost centre without an FPAS of its own takes the company's
        if (const qint64 id = centro.toLongLong(&ok); ok && id != 0)
            if (const std::optional<TFPAS> f = fpasCentro(id, empresa))
                return *f;
        return daEmpresa;
    }
    // departments and sectors have no FPAS of their own: their employer share is worked out line by line
    return TFPAS();
}

// A cost centre id of 0 means the line has none, and goes straight to the company's FPAS.
TFPAS TResumoFolha::FPASDaLinha(const TLinhaResumo& l)
{
    std::optional<TFPAS> f = l.idCentroCusto != 0 ? fpasCentro(l.idCentroCusto, l.idEmpresa) : std::nullopt;
    return f ? *f : fpasEmpresa(l.idEmpresa);
}

__int128 TResumoFolha::ParteEmpresa(const TGrupoResumo& g)
{
    // each line at its own cost centre's FPAS, the company's when it has none, whatever the group:
    // the cost centres' figures add up to the company's
    const QSet<qint64> empregados = idsSistema(FamiliaEmpregados), sociosAutonomos = idsSistema(FamiliaSociosAutonomos);
    TSomaPercentual soma;
    for (const TLinhaResumo& l : tab) {
        if (!l.temEvento || !g.contem(l.grupo))
            continue;
        // The families are tested separately, so an event configured in both is charged in both.
        // An employee's base of 1000.00 at 20 percent plus 2 of SAT adds 220.00.
        const bool empregado = empregados.contains(l.idEvento), socio = sociosAutonomos.contains(l.idEvento);
        if (!empregado && !socio)
            continue;
        const TFPAS f = FPASDaLinha(l);
        if (empregado)
            soma.soma(l.valorBase, f.empresa + f.sat);
        if (socio)
            soma.soma(l.valorBase, f.sade);
    }
    return soma.exata();
}

// Unlike ParteEmpresa, this takes the company's SAT rate even where the cost centre has its own.
// ResumoINSS reports the figure on its own and leaves it out of totalRecolher.
__int128 TResumoFolha::RatFap(const TGrupoResumo& g)
{
    // the company's RAT x FAP on its employees' bases, whatever their cost centre's FPAS
    const QSet<qint64> empregados = idsSistema(FamiliaEmpregados);
    TSomaPercentual soma;
    for (const TLinhaResumo& l : tab)
        if (l.temEvento && g.contem(l.grupo) && empregados.contains(l.idEvento))
            soma.soma(l.valorBase, fpasEmpresa(l.idEmpresa).sat);
    return soma.exata();
}

__int128 TResumoFolha::OutrasEntidades(const TGrupoResumo& g)
{
    const QSet<qint64> empregados = idsSistema(FamiliaEmpregados);
    // the employees' bases at each line's FPAS; the self-employed persons' at each one's own rate
    const QSet<qint64> ids = idsSistema(FamiliaAutonomosOutrasEntidades);
    TSomaPercentual soma;
    for (const TLinhaResumo& l : tab) {
        if (!l.temEvento || !g.contem(l.grupo))
            continue;
        // A third-party rate below 1 percent is treated as none, so the base adds nothing.
        if (empregados.contains(l.idEvento))
            if (const TFPAS f = FPASDaLinha(l); f.terceiros >= vcl::Currency::fromInt(1))
                soma.soma(l.valorBase, f.terceiros);
        if (ids.contains(l.idEvento))
            soma.soma(l.valorBase, taxaPessoa(m_autTerc, QStringLiteral("select fp_funcionario_sade.aut_terc from fp_funcionario_sade"
                                                                        " where fp_funcionario_sade.id = :ID"),
                                              l.idFuncionario, QVariant()));
    }
    return soma.exata();
}

__int128 TResumoFolha::RAT(const TGrupoResumo& g)
{
    // each employee's bases at the employee's own additional rate: the kinds the special retirement covers
    const QSet<qint64> ids = idsSistema(FamiliaEmpregados);
    TSomaPercentual soma;
    for (const TLinhaResumo& l : tab) {
        // The person's kind is checked before the rate is asked for, so no query runs for kinds
        // without the right to special retirement.
        if (!l.temEvento || !DireitosDoTipo(l.tipoSade).AposentadoriaEspecial || !ids.contains(l.idEvento) || !g.contem(l.grupo))
            continue;
        soma.soma(l.valorBase, taxaPessoa(m_rat, QStringLiteral("select rat_ocorrencias.percentual from rat_ocorrencias(:ID, :DATA)"),
                                          l.idFuncionario, fim(l.idEmpresa)));
    }
    return soma.exata();
}

// An empty answer is cached as well; ResumoINSS passes it through OpcaoSimples, where it becomes
// "0".
QString TResumoFolha::simples(qint64 empresa)
{
    if (const auto it = m_simples.constFind(empresa); it != m_simples.cend())
        return *it;
    QString s;
    if (m_tr) {
        vcl::Query q(*m_tr, QStringLiteral("select simples from retorna_simples_empresa(:ID_EMPRESA, :DATA)"));
        q.setParam(QStringLiteral("ID_EMPRESA"), empresa);
        q.setParam(QStringLiteral("DATA"), fim(empresa));
        q.open();
        if (q.next())
            s = q.asString(QStringLiteral("SIMPLES")).trimmed();
    }
    m_simples.insert(empresa, s);
    return s;
}

// The figure is zero unless the group names a company, an event is configured for 4450 and the
// company is flagged as paying PIS on the payroll. The sum itself is left to the function given to
// Inicia, which receives the group rewritten as SQL conditions.
vcl::Currency TResumoFolha::PIS(const TGrupoResumo& g)
{
    bool ok = false;
    const qint64 empresa = g.valor(TColunaGrupo::ID_EMPRESA).toLongLong(&ok);
    if (!ok || !m_tr || !m_somaPIS || eventosSistema(4450).isEmpty())
        return {};
    auto flag = m_pisFolha.find(empresa);
    if (flag == m_pisFolha.end()) {
        vcl::Query q(*m_tr, QStringLiteral("select ge_empresas_folha.pis_folha from ge_empresas_folha"
                                           " where ge_empresas_folha.id_empresa = :ID_EMPRESA"));
        q.setParam(QStringLiteral("ID_EMPRESA"), empresa);
        q.open();
        // A company without a row counts as not flagged, and that answer is cached too.
        flag = m_pisFolha.insert(empresa, q.next() && q.asString(QStringLiteral("PIS_FOLHA")).trimmed() == QLatin1String("S"));
    }
    if (!*flag)
        return {};
    // the group's own lines: a section's are its cost centre's; lines without a cost centre have no code
    const QString v = QStringLiteral("relatorio_folha_rodape_view.");
    TSQLCondicoes c(v + QStringLiteral("id_empresa = :PIS_EMPRESA"), {{QStringLiteral("PIS_EMPRESA"), empresa}});
    // A situation other than "A" is asked for as "D".
    if (g.tem(TColunaGrupo::SITUACAO))
        c.e(v + QStringLiteral("situacao = :PIS_SITUACAO"),
            {{QStringLiteral("PIS_SITUACAO"), g.valor(TColunaGrupo::SITUACAO) == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("D")}});
    if (g.tem(TColunaGrupo::TIPO_SADE))
        c.e(v + QStringLiteral("tipo_sade = :PIS_TIPO_SADE"), {{QStringLiteral("PIS_TIPO_SADE"), g.valor(TColunaGrupo::TIPO_SADE)}});
    // The group's value is the beginning of the cost centre code, hence the prefix match: sector
    // "001002" takes in "001002003". The "0" that ValoresGrupo writes for a blank code becomes a
    // test for null, as no code is meant by it.
    for (const auto& [coluna, nome] : {std::pair{TColunaGrupo::SETOR, "PIS_SETOR"}, std::pair{TColunaGrupo::DEPARTAMENTO, "PIS_DEPARTAMENTO"}}) {
        if (!g.tem(coluna))
            continue;
        if (g.valor(coluna) == QLatin1String("0"))
            c.e(v + QStringLiteral("c_custo is null"));
        else
            c.e(v + QStringLiteral("c_custo starting with :") + QLatin1String(nome), {{QLatin1String(nome), g.valor(coluna)}});
    }
    if (g.tem(TColunaGrupo::ID_CENTRO_CUSTO)) {
        const qint64 centro = g.valor(TColunaGrupo::ID_CENTRO_CUSTO).toLongLong();
        if (centro == 0)
            c.e(v + QStringLiteral("id_centro_custo is null"));
        else
            c.e(v + QStringLiteral("id_centro_custo = :PIS_CENTRO"), {{QStringLiteral("PIS_CENTRO"), centro}});
    }
    return m_somaPIS(empresa, c);
}
