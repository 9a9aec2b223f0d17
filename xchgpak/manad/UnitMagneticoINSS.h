#pragma once
// The INSS magnetic file for a social-security inspection: one pipe-delimited file per chosen
// company over a period of months, "M" + the company's code + the time of its save + ".txt". A
// company's file is written whole or not at all; the run goes on with the other companies and
// says at the end which files were not written, and why.

#include <QDate>

#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QLabel;
class QProgressBar;

class TfrmMagneticoINSS : public TfrmPadraoSelecaoEmpresaFilaIntegracao {
    Q_OBJECT
public:
    explicit TfrmMagneticoINSS(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    vcl::MonthEdit* fimPeriodo;
    QProgressBar* ProgressBar1;
    QLabel* lblProgresso;

    void bbtnOkRelClick() override;
    // A changed choice asks for a new name.
    void odTreeComboBoxEmpresasFilasChange() override;

    // Proposes the name and lets the user choose where it goes: a file for one company, a folder
    // for several. False when the user cancelled.
    bool NomeArquivo();

    // Writes each chosen company's file, then says how the run ended.
    void Registro_0000(const QDate& DataInicial, const QDate& DataFinal);

    void setMaxProgresso(const QString& texto, int maximo);
    void Progresso(const QString& texto, int posicao);

protected:
    void bbtnSelecaoDirClick() override;

private:
    // Writes the company's file; the reason it was not written, or empty.
    QString gravaEmpresa(const QVariantMap& empresa, const QString& caminho, const QDate& DataInicial,
                         const QDate& DataFinal);
};
