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

}  // namespace

TCidade::TCidade(int64_t ID, int64_t IDUF, std::vector<qint64> DiasFeriados)
    : m_id(ID), m_idUF(IDUF), m_feriados(std::move(DiasFeriados))
{
    std::sort(m_feriados.begin(), m_feriados.end());
    m_feriados.erase(std::unique(m_feriados.begin(), m_feriados.end()), m_feriados.end());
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
    const auto a = std::lower_bound(m_feriados.begin(), m_feriados.end(), ini);
    const auto b = std::upper_bound(m_feriados.begin(), m_feriados.end(), fim);
    return int(b - a);
}

int TCidade::TotalDiasNaoUteis(const TDateTime& Inicio, const TDateTime& Fim) const
{
    const auto [ini, fim] = diasDoPeriodo(Inicio, Fim);
    if (fim < ini)
        return 0;
    qint64 total = domingos(ini, fim);
    const auto a = std::lower_bound(m_feriados.begin(), m_feriados.end(), ini);
    const auto b = std::upper_bound(m_feriados.begin(), m_feriados.end(), fim);
    for (auto it = a; it != b; ++it)
        if (QDate::fromJulianDay(*it).dayOfWeek() != Qt::Sunday)  // a holiday on a Sunday counts once
            ++total;
    return int(total);
}

bool TCidade::EhFeriado(const QDate& Dia) const
{
    return std::binary_search(m_feriados.begin(), m_feriados.end(), Dia.toJulianDay());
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
