#pragma once

#include <array>
#include <memory>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QCheckBox;
class TdmEventosCad;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

// The index typed into the event form, as the form shows and stores it: digits and one comma,
// no leading zeros, "0" before the comma when nothing else is left, four decimals ("12,5 " ->
// "12,5000", ",25" -> "0,2500", "1" -> "1,0000"). Empty stays empty.
QString NormalizaIndice(const QString& texto);
// A stored index shown the same way (1.5 -> "1,5000").
QString TextoIndice(const QVariant& indice);

// The edit form of payroll events ("Cadastro de Eventos"): one event with its composition and
// incidences (two nested sets of FP_EVENTOS_COMPOSICAO saved in the event's apply), its five
// average events and its RAIS/DIRF flags. New events get provisional ids -1, -2, ... from a
// counter that lives as long as the package.
class TfrmEventosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmEventosCad(QWidget* parent = nullptr);
    ~TfrmEventosCad() override;

    static QString SqlPadrao();

    vcl::DBEdit* dbedtDescricao;
    vcl::DBComboBox* cboxClasse;
    vcl::DBComboBox* cboxTipo;
    vcl::DBComboBox* cboxTpIndice;
    QLabel* lblIndice;
    vcl::MaskEdit* dbEdtIndice;
    QLabel* lblFracao;
    vcl::DBEdit* dbedtNumerador;
    QLabel* lblBarra;
    vcl::DBEdit* dbedtDenominador;
    vcl::DBRadioGroup* rgProporcional;
    vcl::DBRadioGroup* rgReferencia;
    QComboBox* cboxCalculoCC;
    QLabel* lblPainelStatus;   // the status bar's second panel

    QGroupBox* grpComposicao;
    vcl::DBGrid* dbGrdComposicao;
    QGroupBox* grpIncidencia;
    vcl::DBGrid* dbGrdIncide;
    // Incluir, Alterar, Excluir of each list.
    std::array<QToolButton*, 3> sbtnComposicao{};
    std::array<QToolButton*, 3> sbtnIncide{};

    // The five average slots, in the order of TP_MEDIA '1' to '5'.
    QGroupBox* grpMedias;
    struct TSlotMedia {
        vcl::ComboEdit* codigo = nullptr;
        vcl::MaskEdit* descricao = nullptr;
        qint64 idMedia = 0;   // the average event found by the last lookup (0 when none)
        int tipoMedia = 0;    // the kind's number when the code held a code the last time it was left
    };
    std::array<TSlotMedia, 5> medias;

    QCheckBox* chkRais;
    QCheckBox* chkDirf;
    QCheckBox* chkDirf13;
    QPushButton* bbtnImportar;

    // The nested sets: the composition of the event and its incidences.
    vcl::RecordSet* cdsComposicao;
    vcl::RecordSet* cdsIncide;

    bool bbtnOkClick() override;
    void cboxClasseChange();
    void cboxTpIndiceChange();
    void cboxCalculoCCChange();
    void dbEdtIndiceExit(QWidget* proximo);

    // The commands of the composition (composicao) or of the incidence list, and the copy of
    // another event's lines ("&Importar Configurações").
    void linhaIncluir(bool composicao);
    void linhaAlterar(bool composicao);
    void linhaExcluir(bool composicao);
    void bbtnImportarClick();

    // A slot's code edit entered and left (k: the kind, 1 to 5).
    void mediaEnter(int k);
    void mediaExit(int k, QWidget* proximo);

    std::unique_ptr<TdmEventosCad> dmEventosCad;

    bool eventoExistente() const { return m_existente; }
    qint64 idEvento() const { return m_idEvento; }

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;
    void CodigoCarregado() override;
    void MostraErroGravacao(const vcl::DatabaseError& erro) override;
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;

private:
    // The composition's refusals ("EEV1-", "EEV2-"): their own text, from its 19th character.
    bool MostraRecusaComposicao(const QString& mensagem);
    // The averages: loaded with the event, checked before its save, saved after its commit.
    void CarregaMedias();
    bool ChecaMedias();
    void GravaMedias(qint64 idEvento);
    void LimpaMedias();

    void montaTela();
    void carregaEvento();
    void aplicaTipoIndice();
    void carregaRaisDirf();
    void gravaRaisDirf(qint64 idEvento, bool rais, bool dirf, bool dirf13);
    void preparaNovoEvento();

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // Lines are added only to an event that has its code (and so its id).
    bool exigeCodigo(QWidget* origem);

    // What the averages' save takes from the event, read before the event's own save.
    struct TDadosEvento {
        QString codigo, tipo, indice, proporcional, referencia;
    } m_dadosEvento;
    bool m_existente = false;
    qint64 m_idEvento = 0;
};
