#pragma once
// The payroll register's group summaries: every line the register prints is collected, and at each
// group's footer the totals by event and the INSS summary of that group's lines are worked out
// from them. A group is told by field and value lists ("ID_EMPRESA|TIPO_SADE|", "12|0|"). Sums are
// exact; the employer share, other entities and PIS are cut to cents. What the summaries look up
// (FPAS, Simples, PIS on payroll, rates of persons) is read once per print. The groups of a level
// add up to the group around them to the cent: the last of them takes what the others' cuts left.

#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/Currency.h"
#include "helpers/UnitSQLCondicoes.h"

namespace vcl {
class Transaction;
}

// The insured's INSS ceiling at the date (Lei 8.212/91 art. 28 §5), from the table of the monthly
// INSS event (none when it has none): the employee's contribution base never goes past it, the
// employer's does.
std::optional<vcl::Currency> TetoINSS(vcl::Transaction& tr, const QDate& data);

// An amount of a report table's cell (a statement's column): 0 when none.
vcl::Currency MoedaDaCelula(const QVariant& valor);

// The payment kinds a paper of the competence reads for the kinds chosen: the monthly payroll
// (1090) brings the month's terminations (1095), whose balance of salary and 13th salary fall in
// the month's competence (Lei 8.212/91 arts. 28 §7, 30 I b) and are paid on no other payroll.
QList<qint64> TiposDaCompetencia(const QList<qint64>& tipos);

// The INSS bases of the month and those of the 13th salary, by system event: the insured's base of
// each is capped on its own (Lei 8.212/91 art. 28 §5 and §7).
extern const QList<QList<int>> FamiliasINSSSegurado;

// A person's insured base up to the ceiling over the parts it is stored in (cost centres, lines),
// in the order they are given: the first take the base up to the ceiling, the later ones what is
// left, so that the person's parts never add up past it. No ceiling known: each part whole.
class TTetoPorPessoa {
public:
    explicit TTetoPorPessoa(std::optional<vcl::Currency> teto = std::nullopt) : m_teto(teto) {}
    // The insured's part of the employer's base of one more part of the person's (any text that
    // tells the person and the ceiling's period apart).
    vcl::Currency Parte(const QString& pessoa, vcl::Currency base) { return Parte(pessoa, base, m_teto); }
    // The same under the ceiling given, which a person's first part sets.
    vcl::Currency Parte(const QString& pessoa, vcl::Currency base, const std::optional<vcl::Currency>& teto);

private:
    std::optional<vcl::Currency> m_teto;
    QHash<QString, vcl::Currency> m_resta;
};

// What is wrong with the company's RAT and FAP in force at the date (Lei 8.212/91 art. 22 II,
// Decreto 3.048/99 art. 202-A): no FPAS (AlertaSemFpas: no employer's share or other entities can
// be worked out), no RAT, a RAT other than 1, 2 or 3 %, a FAP outside 0,5000 to 2,0000; empty when
// nothing is.
QString AlertaRatFap(vcl::Transaction& tr, qint64 empresa, const QDate& data);
extern const char* const AlertaSemFpas;
// A company with no Simples option typed never opted: it pays as a não optante ("0").
QString OpcaoSimples(const QString& opcao);
// The additional SAT rates in force at data (each occurrence's latest by then) that are not 6, 9 or
// 12 points, one line each ("Adicional SAT da ocorrência 02: 250,00 % diferente de 6, 9 ou 12"); a
// rate of nothing adds nothing and is no fault.
QStringList AlertasAdicionalSAT(vcl::Transaction& tr, const QDate& data);

// The columns a group may be told by, in the order of their levels.
enum class TColunaGrupo { ID_EMPRESA, DEPARTAMENTO, SETOR, ID_CENTRO_CUSTO, TIPO_SADE, SITUACAO };

// One printed line of an insured person (or, for a person on leave without lines, none: no event).
struct TLinhaResumo {
    qint64 idEmpresa = 0, idFuncionario = 0, idEvento = 0;
    bool temEvento = false;
    QString codEvento, descEvento, classe, eventoTipo, tipoSade, situacao;
    vcl::Currency valor, referencia, valorBase;
    qint64 idCentroCusto = 0;  // 0: no cost centre
    QString setor, departamento;  // "0" without cost centre
    QDate dataDesligamento, dataAfast;
    QString grupo[6];  // the line's value of each TColunaGrupo, as the value lists write it
};

// A group: the pairs of its field and value lists.
class TGrupoResumo {
public:
    TGrupoResumo(const QString& banda, const QString& campos, const QString& valores);
    QString banda() const { return m_banda; }
    // The group's value of a column; empty when the lists do not name it.
    QString valor(TColunaGrupo coluna) const;
    bool tem(TColunaGrupo coluna) const { return !valor(coluna).isEmpty(); }
    bool contem(const QString grupo[6]) const;
    // The group around this one: its lists without their last pair (the lists go from the company
    // inwards); none for the company's or lists of an unknown column.
    std::optional<TGrupoResumo> pai() const;
    // The lists as one text, the same for the same group.
    QString chave() const;

private:
    QString m_banda;
    QList<std::pair<int, QString>> m_pares;  // column (-1: one the lines do not have), value
};

// A row of the totals by event.
struct TTotalEvento {
    qint64 idEmpresa = 0, idEvento = 0;
    QString codEvento, descEvento, codDescEvento, eventoTipo;
    vcl::Currency valor, referencia;
    qint64 idCentroCusto = 0;
    QString classe, setor, departamento, tipoSade, situacao;
};

// An FPAS and its rates (percent); a group without one has every rate 0 and the code "0".
struct TFPAS {
    QString codigo = QStringLiteral("0");
    vcl::Currency empresa, terceiros, sat, sade;
};

struct TResumoINSS {
    int totalVinculos = 0, totalDesligados = 0, totalAfastados = 0;
    QString codFPAS = QStringLiteral("0");
    QString simples;  // the company's option in force: decides the short or full summary
    vcl::Currency proLabore, autRemuneracao, fgts, segurados, parteEmpresa, outrasEntidades, deducaoINSS, totalRecolher,
        rat, pis;
    // the company's RAT x FAP inside the employer share, its rate (percent), and what is wrong
    // with the company's RAT or FAP (empty when nothing is)
    vcl::Currency ratFap, taxaRatFap;
    QString alertaRat;
};

class TResumoFolha {
public:
    // The register's PIS lines of a company summed under the group's conditions (bound).
    using SomaPIS = std::function<vcl::Currency(qint64 empresa, const TSQLCondicoes& grupo)>;

    // Before a print: where to read, the events of the system events (system event -> event id),
    // each company's last day of its period and the PIS lines' sum. Forgets what was read before.
    void Inicia(vcl::Transaction* transacao, const QMap<int, QString>& bases, const QHash<qint64, QDate>& fimPeriodo,
                SomaPIS somaPIS);

    // The template's entry points.
    void Resumo(const QStringList& argumentos);
    void ZeraResumo();
    void Totaliza(const QString& sTotaliza, const QString& sField, const QString& sValor);
    void ResumoINSS(const QString& sBanda, const QString& sField, const QString& sValor);
    // A person's block printed, with the FGTS of its footer (the INSS summary shows the group's).
    void RodapePessoa(const QString grupo[6], vcl::Currency fgts);
    // Every person block the print will hand (each one's ValoresGrupo), in print order: they tell
    // which group is the last within the group around it. Without them no group is.
    void Blocos(std::vector<std::array<QString, 6>> blocos) { m_todosBlocos = std::move(blocos); }

    const std::vector<TLinhaResumo>& linhas() const { return tab; }
    const std::vector<TTotalEvento>& totais() const { return tabTotaliza; }
    const std::vector<TTotalEvento>& totaisDescontos() const { return tabTotalizaDescontos; }
    const TResumoINSS& resumoINSS() const { return tabResumoINSS; }

    // The group lists of a line: its value of each column.
    static void ValoresGrupo(QString grupo[6], const QString& idEmpresa, const QString& cCusto, const QString& idCentro,
                             const QString& tipoSade, const QString& situacao);

private:
    // A group's figures cut or rounded from exact sums (employer share, other entities, RAT, PIS),
    // with the sums they come from.
    struct TParcelas {
        __int128 exata[4] = {0, 0, 0, 0};
        vcl::Currency valor[4];
    };
    TParcelas Parcelas(const TGrupoResumo& g);
    bool ultimo(const TGrupoResumo& g, const TGrupoResumo& pai) const;
    enum class Familia { Empregados, SociosAutonomos, AutonomosOutrasEntidades };
    QSet<qint64> idsSistema(const QList<int>& sistemas) const;
    vcl::Currency BaseINSS(const TGrupoResumo& g, Familia familia);
    TFPAS CodFPAS(const TGrupoResumo& g);
    std::optional<TFPAS> leFPAS(const QString& sql, const QVariantMap& parametros);
    TFPAS fpasEmpresa(qint64 empresa);
    std::optional<TFPAS> fpasCentro(qint64 centro, qint64 empresa);
    // Exact sums, in 10^-8 of a percent of the money's unit (PIS: its raw money).
    __int128 ParteEmpresa(const TGrupoResumo& g);
    __int128 OutrasEntidades(const TGrupoResumo& g);
    // The company's RAT x FAP on the group's employees' bases (inside the employer share).
    __int128 RatFap(const TGrupoResumo& g);
    // A line's FPAS: its cost centre's own, else its company's.
    TFPAS FPASDaLinha(const TLinhaResumo& l);
    __int128 RAT(const TGrupoResumo& g);
    vcl::Currency PIS(const TGrupoResumo& g);
    QString simples(qint64 empresa);
    // A rate of a person read once per print (:ID the person, :DATA when the statement has it).
    vcl::Currency taxaPessoa(QHash<qint64, vcl::Currency>& cache, const QString& sql, qint64 pessoa, const QVariant& data);
    // The events configured for the system event, or with DeducoesINSS those the INSS deducts.
    const QList<qint64>& eventosSistema(int sistema);
    static constexpr int DeducoesINSS = -2;
    // The company's last day of its period, null when it is not printed.
    QVariant fim(qint64 empresa) const
    {
        const QDate d = m_fim.value(empresa);
        return d.isValid() ? QVariant(d) : QVariant();
    }

    std::vector<TLinhaResumo> tab;
    std::vector<TTotalEvento> tabTotaliza, tabTotalizaDescontos;
    TResumoINSS tabResumoINSS;
    struct TBloco {
        QString grupo[6];
        vcl::Currency fgts;
    };
    std::vector<TBloco> m_blocos;
    std::vector<std::array<QString, 6>> m_todosBlocos;
    // what each group printed so far was given, by the key of the group around it and its own
    QHash<QString, QHash<QString, TParcelas>> m_dados;

    vcl::Transaction* m_tr = nullptr;
    QMap<int, QString> m_bases;
    QHash<qint64, QDate> m_fim;
    SomaPIS m_somaPIS;
    // read once per print
    QHash<int, QList<qint64>> m_eventosSistema;
    QHash<qint64, TFPAS> m_fpasEmpresa;
    QHash<qint64, std::optional<TFPAS>> m_fpasCentro;
    QHash<qint64, QString> m_simples;
    QHash<qint64, bool> m_pisFolha;
    QHash<qint64, vcl::Currency> m_autTerc, m_rat;
};
