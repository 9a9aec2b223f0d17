#pragma once

#include <QStringList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TGradeDetalhe;

// The kinds of perimeter '1'..'4' as the edit form offers them.
const QStringList& TiposPerimetro();

// "Cadastro de Perímetros": one fare zone or line of a transport-voucher operator and, on its
// second page, the history of its ticket price, saved with it in one apply. New perimeters are
// taken one after another until Cancel.
class TfrmPerimetrosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmPerimetrosCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    QTabWidget* PageControl;
    vcl::DBEdit* dbedtDescricao;
    vcl::ComboEdit* cbeEmpresaValeTransp;
    QLineEdit* edtEmpresaValeTransp;
    QComboBox* ComboBoxPerimetros;
    QGroupBox* gboxPreco;
    QLabel* CodDesc;
    vcl::RecordSet* tabPrecos;
    TGradeDetalhe* dbgridPreco;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cbeEmpresaValeTranspExit(QWidget* proximo);
    void PageControlChanging(int pagina);

protected:
    void FormShow() override;
    void CodigoCarregado() override;

private:
    void mostraRegistro();
    bool checaPagina();
    void abrePreco(bool novo);
    qint64 m_idSorteado = 0;
};
