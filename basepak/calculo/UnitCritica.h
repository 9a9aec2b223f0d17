#pragma once
// The calculation log of a run: errors and alerts per employee, the employees per company. The
// screens show it (and print it) from its four record sets and read their counts: the number of
// rows of Erros and Alertas are the run's error and alert counters.
//
//   Empresas      ID, DESCRICAO          one row per company that has an entry
//   Funcionarios  ID, DESCRICAO, IDEMP   one row per employee of a company that has an entry
//   Erros         IDFUNC, OCORRENCIA, LINHA   one row per error, under its employee
//   Alertas       IDFUNC, OCORRENCIA, LINHA   one row per alert, under its employee
//
// OCORRENCIA is the text as logged (the calculation, a carriage return, the message); LINHA the
// same on one line, as the entry screens' grids show it.
//
// No widget: the batch calculation writes it from its worker thread while the dialog waits.

#include "dataset/RecordSet.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <utility>

class TObject;

class TCritica {
public:
    TCritica();
    ~TCritica();
    TCritica(const TCritica&) = delete;
    TCritica& operator=(const TCritica&) = delete;

    // Objeto is kept by neither: the engine always passes none. The same error (or alert) of the
    // same employee is kept once, whichever of the employee's calculations met it: a termination
    // evaluates its vacation and 13th salary too, and each would repeat what the first said.
    void Erro(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
              int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject* Objeto = nullptr);
    void Aviso(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
               int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject* Objeto = nullptr);
    // Empties the log.
    void Limpa();
    // Takes out an employee's alerts (its calculation is to be done again); true when it had any.
    bool RetiraAlertas(int64_t IDFuncionario);

    vcl::RecordSet& Empresas() { return m_empresas; }
    vcl::RecordSet& Funcionarios() { return m_funcionarios; }
    vcl::RecordSet& Erros() { return m_erros; }
    vcl::RecordSet& Alertas() { return m_alertas; }

    // The entry on one line: the calculation, ": " and the message, its line breaks as blanks.
    static QString EmUmaLinha(const QString& Mensagem);
    static inline const QString CampoLinha = QStringLiteral("LINHA");

    int QuantidadeErros() const { return m_erros.recordCount(); }
    int QuantidadeAlertas() const { return m_alertas.recordCount(); }

private:
    void registra(vcl::RecordSet& destino, QSet<std::pair<int64_t, QString>>& ditos, const QString& Mensagem,
                  int64_t IDFuncionario, const QString& DescricaoFuncionario, int64_t IDEmpresa,
                  const QString& DescricaoEmpresa);

    vcl::RecordSet m_empresas;
    vcl::RecordSet m_funcionarios;
    vcl::RecordSet m_erros;
    vcl::RecordSet m_alertas;
    QSet<int64_t> m_idsEmpresas;
    QSet<std::pair<int64_t, int64_t>> m_idsFuncionarios;  // (employee, company)
    // (employee, message without the calculation it came from) of what each set holds
    QSet<std::pair<int64_t, QString>> m_errosDitos;
    QSet<std::pair<int64_t, QString>> m_alertasDitos;
};
