#pragma once
// The monthly CAGED file, "CAGED.txt": record A (the person responsible for the file, with the
// final counts), then for every company with admissions or dismissals in the month its record B
// (the establishment) followed by one record C per movement. Lines end in CR LF and the file in
// an empty line. The file is written whole at the end of a run that built every record, or not
// at all: the previous file then stays as it was.

#include <QDate>
#include <QStringList>

#include <memory>

#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QProgressBar;
class TResponsaveisIntegracao;

namespace vcl {
class ComboEdit;
class Transaction;
}

class TfrmCaged : public TfrmPadraoSelecaoEmpresaFilaIntegracao {
    Q_OBJECT
public:
    explicit TfrmCaged(QWidget* parent = nullptr);
    ~TfrmCaged() override;

    TResponsaveisIntegracao* gpbResponsaveis;
    vcl::ComboEdit* cbResponsaveisIntegracoes;
    QLineEdit* edtResponsaveisDescricaoIntegracoes;
    QProgressBar* ProgressBar;

    void bbtnOkRelClick() override;
    void odTreeComboBoxEmpresasFilasChange() override;

    // The text of an amount ("1500", "1500,5", "1500,55") as its cents ("150000", "150050",
    // "150055"): the whole part, then the decimals completed to two.
    static QString FormataSalario(const QString& S);

protected:
    void FormShow() override;
    void bbtnSelecaoDirClick() override;

private:
    void GeraCagedEmpresa(qint64 IdEmpresa, const QDate& Periodo);
    void GeraCagedFila(const QDate& Periodo);
    bool GeraRegistroA();
    bool GeraRegistroB(qint64 IdEmpresa, const QDate& Periodo);
    bool GeraRegistroC(qint64 IdEmpresa, const QDate& Periodo);
    void SelecionaResponsavelIntegracao();
    bool temMovimento(qint64 IdEmpresa, const QDate& Periodo);
    // Writes record A and the lines, or says the run failed and writes nothing.
    void finaliza();

    // One run: its snapshot of the registry, the lines after record A, the counts.
    std::unique_ptr<vcl::Transaction> m_tr;
    QString m_registroA;
    QStringList m_linhas;
    int m_sequencia = 2;
    int m_estabelecimentos = 0;
    int m_movimentos = 0;
    bool m_sucesso = true;
};
