#pragma once
// The working-day calendar of a run: one calendar per city, read from the holidays on first use
// and kept while the run lives. A city's holidays are the federal ones (FP_FERIADOS.TIPO 1), the
// state ones of its state (TIPO 2, ID_UF) and its own municipal ones (TIPO 3, ID_MUNICIPIO).
// The national fixed holidays hold every year without a row (a row of the same day counts once).
// A day that is not a working day is a Sunday or a holiday; Saturdays are working days here.
//
// Periods are counted by calendar day, both ends included, whatever the time of their instants.

#include "calculo/UnitNaoDefinido.h"

#include <QDate>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class TDataLink;
class TCritica;

class TCidade {
public:
    TCidade(int64_t ID, int64_t IDUF, std::vector<qint64> DiasFeriados);

    int64_t ID() const { return m_id; }
    int64_t IDUF() const { return m_idUF; }

    // Days of the period (0 when it ends before it starts).
    int TotalDias(const TDateTime& Inicio, const TDateTime& Fim) const;
    // Days of the period that are Sundays or holidays, each day once.
    int TotalDiasNaoUteis(const TDateTime& Inicio, const TDateTime& Fim) const;
    // Days of the period that have a holiday in this city, each day once.
    int GetFeriados(const TDateTime& Inicio, const TDateTime& Fim) const;
    bool EhFeriado(const QDate& Dia) const;

private:
    // Calls f once with each holiday day among the Julian days [ini, fim], stored or national.
    template <class F>
    void diasDeFeriado(qint64 ini, qint64 fim, F&& f) const;

    int64_t m_id;
    int64_t m_idUF;
    std::vector<qint64> m_feriados;  // Julian days, ascending, each once
};

class TCidades {
public:
    TCidades(TDataLink& DataLink, TCritica& Critica);
    ~TCidades();
    // The calendar of the city (GE_CIDADES.ID), read on first use; EFolhaError when the city does
    // not exist.
    TCidade* GetCidade(int64_t ID);
    int Count() const { return int(m_cidades.size()); }

private:
    TDataLink& m_dataLink;
    TCritica& m_critica;
    std::map<int64_t, std::unique_ptr<TCidade>> m_cidades;
};

class TCalendario {
public:
    TCalendario(TDataLink& DataLink, TCritica& Critica) : Cidades(DataLink, Critica) {}
    TCidades Cidades;
};
