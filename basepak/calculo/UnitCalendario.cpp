#include "calculo/UnitCalendario.h"

#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The period as Julian days [ini, fim]; fim < ini for an empty period.
std::pair<qint64, qint64> diasDoPeriodo(const TDateTime& Inicio, const TDateTime& Fim)
{
    if (!Inicio.isDateTime() || !Fim.isDateTime())
        throw std::invalid_argument("período do calendário sem data definida");
    return {Inicio.date().toJulianDay(), Fim.date().toJulianDay()};
}

// Sundays among the Julian days [ini, fim].
qint64 domingos(qint64 ini, qint64 fim)
{
    if (fim < ini)
        return 0;
    // Julian day 6 is a Sunday (QDate::fromJulianDay(6).dayOfWeek() == 7); count the Sundays up to
    // a day with floor division so that the count holds for any day.
    const auto ate = [](qint64 jd) {
        const qint64 n = jd - 6;
        return n >= 0 ? n / 7 + 1 : -((-n + 6) / 7) + 1;
    };
    return ate(fim) - ate(ini - 1);
}

// The national fixed holidays, the same day every year (Lei 662/49 in the wording of Lei
// 10.607/2002; Lei 6.802/80; Lei 14.759/2023), from the first year each holds: a year nobody typed
// in still has them. Movable feasts and the state's and city's holidays are the office's rows.
struct FeriadoNacional {
    int mes, dia, desde;
};
constexpr FeriadoNacional FeriadosNacionais[] = {
    {1, 1, 1949},  {4, 21, 1949},  {5, 1, 1949},   {9, 7, 1949},   {10, 12, 1980},
    {11, 2, 1949}, {11, 15, 1949}, {11, 20, 2024}, {12, 25, 1949},
};

// Calls f with each national fixed holiday among the Julian days [ini, fim], in order.
template <class F>
void nacionais(qint64 ini, qint64 fim, F&& f)
{
    if (fim < ini)
        return;
    const int primeiro = QDate::fromJulianDay(ini).year(), ultimo = QDate::fromJulianDay(fim).year();
    for (int ano = primeiro; ano <= ultimo; ++ano)
        for (const FeriadoNacional& n : FeriadosNacionais) {
            const qint64 jd = QDate(ano, n.mes, n.dia).toJulianDay();
            if (ano >= n.desde && jd >= ini && jd <= fim)
                f(jd);
        }
}

}  // namespace

TCidade::TCidade(int64_t ID, int64_t IDUF, std::vector<qint64> DiasFeriados)
    : m_id(ID), m_idUF(IDUF), m_feriados(std::move(DiasFeriados))
{
    std::sort(m_feriados.begin(), m_feriados.end());
    m_feriados.erase(std::unique(m_feriados.begin(), m_feriados.end()), m_feriados.end());
}

template <class F>
void TCidade::diasDeFeriado(qint64 ini, qint64 fim, F&& f) const
{
    const auto a = std::lower_bound(m_feriados.begin(), m_feriados.end(), ini);
    const auto b = std::upper_bound(m_feriados.begin(), m_feriados.end(), fim);
    for (auto it = a; it != b; ++it)
        f(*it);
    // a national holiday also stored as a row counts once
    nacionais(ini, fim, [&](qint64 jd) {
        if (!std::binary_search(a, b, jd))
            f(jd);
    });
}

int TCidade::TotalDias(const TDateTime& Inicio, const TDateTime& Fim) const
{
    const auto [ini, fim] = diasDoPeriodo(Inicio, Fim);
    return fim < ini ? 0 : int(fim - ini + 1);
}

int TCidade::GetFeriados(const TDateTime& Inicio, const TDateTime& Fim) const
{
    const auto [ini, fim] = diasDoPeriodo(Inicio, Fim);
    if (fim < ini)
        return 0;
    int total = 0;
    diasDeFeriado(ini, fim, [&](qint64) { ++total; });
    return total;
}

int TCidade::TotalDiasNaoUteis(const TDateTime& Inicio, const TDateTime& Fim) const
{
    const auto [ini, fim] = diasDoPeriodo(Inicio, Fim);
    if (fim < ini)
        return 0;
    qint64 total = domingos(ini, fim);
    diasDeFeriado(ini, fim, [&](qint64 jd) {
        if (QDate::fromJulianDay(jd).dayOfWeek() != Qt::Sunday)  // a holiday on a Sunday counts once
            ++total;
    });
    return int(total);
}

bool TCidade::EhFeriado(const QDate& Dia) const
{
    bool feriado = false;
    diasDeFeriado(Dia.toJulianDay(), Dia.toJulianDay(), [&](qint64) { feriado = true; });
    return feriado;
}

TCidades::TCidades(TDataLink& DataLink, TCritica& Critica) : m_dataLink(DataLink), m_critica(Critica) {}

TCidades::~TCidades() = default;

TCidade* TCidades::GetCidade(int64_t ID)
{
    if (const auto it = m_cidades.find(ID); it != m_cidades.end())
        return it->second.get();

    auto q = m_dataLink.GetaQuery();
    q->setSql(QStringLiteral("select ID_UF from GE_CIDADES where ID = :ID"));
    q->setParam(QStringLiteral("ID"), qint64(ID));
    q->open();
    if (!q->next())
        throw EFolhaError(QStringLiteral("Cidade não cadastrada: %1").arg(ID));
    const int64_t idUF = Int64FieldWithNull(*q, QStringLiteral("ID_UF"));
    q->close();

    q->setSql(QStringLiteral("select distinct DATA from FP_FERIADOS where (TIPO = 1)"
                             " or (TIPO = 2 and ID_UF = :ID_UF) or (TIPO = 3 and ID_MUNICIPIO = :ID)"));
    q->setParam(QStringLiteral("ID_UF"), ValueWithNaoDefinido(idUF));
    q->setParam(QStringLiteral("ID"), qint64(ID));
    q->open();
    std::vector<qint64> dias;
    while (q->next())
        dias.push_back(q->asDate(QStringLiteral("DATA")).toJulianDay());

    auto cidade = std::make_unique<TCidade>(ID, idUF, std::move(dias));
    TCidade* resultado = cidade.get();
    m_cidades.emplace(ID, std::move(cidade));
    return resultado;
}
