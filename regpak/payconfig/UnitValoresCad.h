#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"
#include "forms/UnitPadraoCadDlgAux.h"
#include "core/Currency.h"

#include <vector>

class QLineEdit;

// Contiguity of a table's brackets, taken in FAIXA order (numbers, initial and final values):
// each bracket starts 0,01 above the previous final value; a previous final value of 0 (or the
// first bracket) is not checked. The index of the first bracket that breaks it, -1 when none.
struct TFaixaValor {
    int faixa;
    vcl::Currency inicial, final_;
};
int FaixaInvalida(const std::vector<TFaixaValor>& faixas);

// "Cadastro de Valores": the value table of an event at a date, with its brackets.
class TfrmValoresCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmValoresCad(QWidget* parent = nullptr);

    vcl::ComboEdit* cbeCodigo;
    QLineEdit* edtDescricao;
    vcl::DBDateEdit* dbeDataReferencia;
    vcl::DBGrid* dbgFaixas;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnAlterar;
    QPushButton* bbtnExcluir;
    vcl::RecordSet* cdsFaixas;

    void cbeCodigoExit(QWidget* proximo);
    void dbeDataReferenciaExit(QWidget* proximo);
    void bbtnAdicionarClick();
    void bbtnAlterarClick();
    void bbtnExcluirClick();
    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;

    // Provisional ids of new brackets: -1, -2, ...
    qint64 proximoIdFaixa() { return --m_idFaixa; }

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void mostraEvento();
    // An event and date that already have a table: the form switches to it.
    void procuraTabela();
    bool digitando() const;
    qint64 m_idFaixa = 0;
    qint64 m_ultimoEvento = 0;
};

// "Faixa de Valores": one bracket of the table being edited. A new bracket follows the last one;
// a changed final value runs on through the brackets after it.
class TfrmValores_faixaCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmValores_faixaCadDlgAux(TfrmValoresCad& tabela, bool novo, QWidget* parent = nullptr);

    QLineEdit* edtEvento;
    QLineEdit* edtData;
    vcl::DBEdit* dbeFaixa;
    vcl::DBCurrencyEdit* dbeValorInicial;
    vcl::DBCurrencyEdit* dbeValorFinal;
    vcl::DBCurrencyEdit* dbePercentual;
    vcl::DBCurrencyEdit* dbeValor;

    void bbtnOkClick() override;
    void dbePercentualExit(QWidget* proximo);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void novaFaixa();
    void mostraModo();
    bool percentualNegativo() const;
    TfrmValoresCad& m_tabela;
    vcl::RecordSet& m_faixas;
    bool m_novo;
    bool m_fechando = false;
};
