#pragma once
// "Integração Contabilidade": the month's payroll entries of a company, or of each company of a
// company list, written as "CTB-FPG-<code>-<year>.txt" in the company's accounting layout for the
// accounting system to import, with a report of the companies left without a file and why.

#include <QVariantMap>

#include <vector>

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"
#include "contabil/UnitArquivoContabil.h"

class TfrmIntegracaoContabilidade : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoContabilidade(QWidget* parent = nullptr);

    vcl::ComboEdit* cbedtDiretorio;  // the folder the files go to
    // The outcome of a run (Empresa, Descricao): what the report lists; empty before and after.
    std::vector<QVariantMap> cdsCritica;

    void bbtnOkRelClick() override;
    void cbedtDiretorioButtonClick();

protected:
    void FormShow() override;

private:
    void GeraContabilEmpresa(QDate referencia);
    void GeraContabilEmpresaFila(QDate referencia);
    // Writes one company's file; the reason it was not written otherwise. A name already written
    // in this run is not written again.
    QString geraEmpresa(const TEmpresaContabil& empresa, QDate referencia, QStringList& gerados);
    void critica(const QString& empresa, const QString& descricao);
    // The companies chosen that have no accounting settings, in the outcome.
    void criticaSemConfiguracao(const std::vector<TEmpresaContabil>& configuradas);
    QString pasta() const;
    // "Deseja abrir o caminho do arquivo ?": Yes shows the folder.
    void perguntaAbrePasta(const QString& texto);
    // The question of a run that left companies out; Yes previews the report.
    void perguntaRelatorio(const QString& texto);
    void RelatorioCritica();

    int integracaoGerada = 0;
};
