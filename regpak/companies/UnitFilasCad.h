#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;

// The company-list editor ("Cadastro de Fila"): the companies not in the list on the left, the
// members on the right; moves happen in memory and OK saves the list with all its members in
// one apply. After a new list it stays open for the next one.
class TfrmFilasCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmFilasCad(QWidget* parent = nullptr);

    static QString SqlPadrao() { return QStringLiteral("select id id_fila, nome from ge_filas"); }

    vcl::DBComboEdit* dbedtNome;
    vcl::DBGrid* dbgEmpresas;  // "Cadastro Geral de Empresas": the companies available
    vcl::DBGrid* dbgFila;      // "Empresas Selecionadas": the members
    QLabel* lblTotalEmpresas;
    QLabel* lblTotalFila;
    QPushButton* btnIncluir;
    QPushButton* btnIncluirTodas;
    QPushButton* btnExcluir;
    QPushButton* btnExcluirTodas;
    QPushButton* btnInverter;
    QPushButton* btnGerar;
    vcl::MaskEdit* edtCodigoPesq;
    vcl::MaskEdit* edtNomePesq;
    vcl::MaskEdit* edtInicial;
    vcl::MaskEdit* edtFinal;
    vcl::RadioGroup* rgAcao;

    vcl::RecordSet* tabFila;  // the member rows, nested in the list row
    vcl::Transaction IBTransactionEmp;
    vcl::RecordSet tabEmp;    // the companies not in the list (never saved)

    bool bbtnOkClick() override;
    void dbedtNomeExit(QWidget* proximo);
    void btnIncluirClick();
    void btnIncluirTodasClick();
    void btnExcluirClick();
    void btnExcluirTodasClick();
    void btnInverterClick();
    void btnGerarClick();
    void edtPesqChange(vcl::MaskEdit* edit);

    bool NovaFila() const { return m_novaFila; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    qint64 idFila() const;
    void abreEmpresas();
    void preparaMembros();
    void atualizaTotais();
    // One company from the available list into the members (or back); false when it could not
    // be moved (it stays where it was).
    bool incluiEmpresa(qint64 id);
    // Appends and posts one member row (throws when the company is a member already).
    void anexaMembro(qint64 id, const QVariant& codigo, const QVariant& nome);
    bool excluiEmpresa(qint64 id);
    QList<qint64> selecionadas(vcl::DBGrid* grade, vcl::RecordSet& rs) const;

    vcl::DataSetProvider m_empProvider;
    bool m_novaFila = false;
    qint64 m_idSorteado = 0;
};
