#pragma once

#include "dataset/RecordSet.h"
#include "forms/UnitPadraoCadDlgAux.h"

namespace vcl {
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace vcl

// The fields a layout column can carry, by their ids in FP_INTCTB_LISTACAMPOS.
enum class TCampoLayout {
    ContaCredito = 1,
    ContaDebito,
    Valor,
    Data,
    Dia,
    Mes,
    Ano,
    ComplementoHistorico,
    CodigoHistoricoPadrao,
    Evento,
    Preenchimento
};

// How a layout lays its columns: at fixed positions and widths, or one after another between
// delimiters.
enum class TTipoLayout { Fixo = 0, Delimitado = 1 };

// "Configuração de Layouts": one column of an accounting-export layout, posted into the layout
// form's column set. A fixed column may not overlap another; a delimited one takes a sequence of
// its own. The column of a protected layout is only shown.
class TfrmConfiguracaoLayoutCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoLayoutCadDlgAux(QWidget* parent = nullptr);

    vcl::DBEdit* edtNomeColuna;
    vcl::DBLookupComboBox* cmbCampo;
    vcl::DBComboBox* cmbAlinhamento;
    vcl::DBComboBox* cmbMascara;
    vcl::DBComboBox* cmbPonto;
    vcl::DBEdit* edtPreenchimento;
    vcl::DBEdit* edtSequencia;
    vcl::DBEdit* edtPosicaoInicial;
    vcl::DBEdit* edtTamanho;
    vcl::DBEdit* edtDelimitador;

    // The column set (already in insert or edit on the column), the fields to choose from and the
    // layout the column belongs to.
    void Prepara(vcl::RecordSet* colunas, bool novo, vcl::RecordSet* campos, const QString& nomeLayout,
                 TTipoLayout tipo, bool protegido);
    void bbtnOkClick() override;

    // The masks a field offers ("Data" and "Ano"; none for the others) and the width a mask takes.
    static QStringList Mascaras(int campo);
    static int LarguraMascara(const QString& mascara);

protected:
    void FormShow() override;

private:
    int campo() const;
    void campoEscolhido(bool trocou);
    void mascaraEscolhida();
    void defineValor(const char* campo, const QVariant& valor);
    bool checaPosicao();
    bool checaSequencia();

    vcl::RecordSet m_outras;  // the layout's columns, read beside the one being edited
    TTipoLayout m_tipo = TTipoLayout::Fixo;
    bool m_protegido = false;
    qint64 m_campoInicial = 0;
};
