#pragma once
// What the launch wizards of the payment kinds share: the run context and the payment of the
// second page, the employee's event entry with its store of launches and movement (asking to try
// again while another user holds them, and to reload when another user stored meanwhile), and the removal of an employee's launches and calculation.
// Each kind says its captions, its kind and sequence, and what it sets on the calculation.

#include <QString>

#include <memory>
#include <optional>

#include "calculo/UnitTiposCalculo.h"
#include "screens/UnitPadraoLancamento.h"

class TCalculo;
class TFolha;
class TPagamento;
class TfrmPadraoLancamentoEventoCon;
class TfrmPadraoLancamentoLoteCon;
struct TLancamentoDigitado;

// What sets a payment kind's wizard apart: its texts, its kinds and when it builds its run.
struct TTipoLancamento {
    const char* Caption;             // the window's title at creation
    const char* Titulo;              // the title label
    const char* CaptionSegunda;      // on the second page, before " » " and the company
    const char* CaptionPrimeira;     // after "Voltar"
    const char* Entrada;             // the entry's title before the month
    const char* EntradaComplemento;  // the same for the complement
    TTipoPagamento Tipo;
    TTipoPagamento TipoComplemento;
    // Advance and 13th salary build their run context at show, the others at the first "Avançar".
    bool FolhaAoMostrar;
    // Monthly and one-off pass the retroactive complements on to the calculation.
    bool UsaComplementoRetroativo;
};

class TfrmLancamentoCalculoPadrao : public TfrmPadraoLancamento {
    Q_OBJECT
public:
    TfrmLancamentoCalculoPadrao(const TTipoLancamento& Tipo, QWidget* parent);
    ~TfrmLancamentoCalculoPadrao() override;

    void BtnAvancarClick() override;
    void BtnVoltarClick() override;
    void CheckBoxIncluiSemLancamentoClick() override;
    void LancarEventosFuncionario(bool Adicionado) override;
    bool ApagarEventosFuncionario() override;

    TFolha* Folha() const { return m_folha.get(); }
    TPagamento* Pagamento() const { return m_pagamento.get(); }

    // The kind by the complement box, and the payment's sequence.
    TTipoPagamento TipoDoPagamento() const;
    virtual int SequenciaDoPagamento() const { return 1; }

protected:
    void FormShow() override;
    // The wizards keep no placement on close.
    void FormClose() override {}

    // "Lançamento: Pagamento mensal", before " » " and the company on the second page.
    QString CaptionSegundaPagina() const;
    QString CaptionPrimeiraPagina() const;
    // The entry's title before the month.
    virtual QString PrefixoTituloEntrada() const;
    // Before any check of "Avançar".
    virtual void AntesDeAvancar() {}
    // The kind's settings of the entry and of the calculation, before the calculation loads.
    virtual void PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo);
    // After the calculation loaded.
    virtual void EntradaCarregada(TCalculo& Calculo);

    const TTipoLancamento& m_tipo;

    // The reference month as the titles write it.
    QString MesReferencia() const;
    void CriaFolha();
    // A batch screen on the chosen company and the current payment, modally; the list is read
    // again afterwards, as the run may have stored or changed any employee.
    void AbreLote(TfrmPadraoLancamentoLoteCon& Tela);
    void RecarregaFuncionarios();

private:
    void LiberaPagamento();
    // Asks the retry question of a store or removal; true on Yes.
    bool TentaNovamente(const QString& Mensagem);
    // One round of the employee's entry: opened (over what the clerk typed before, when given),
    // stored on OK. True when a refused store is to be opened again, with Digitado filled.
    bool AbreEntrada(bool Adicionado, std::optional<TLancamentoDigitado>& Digitado);

    std::unique_ptr<TFolha> m_folha;
    std::unique_ptr<TPagamento> m_pagamento;
};
