#pragma once

#include <QDate>
#include <QVariant>

#include <utility>
#include <vector>

#include "controls/ControlsFwd.h"
#include "db/FbDatabase.h"
#include "dataset/RecordSet.h"
#include "forms/UnitFormPadrao.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// The mask that marks a date parameter, and the one that marks a parameter with options.
inline constexpr const char* MascaraData = "!99/99/0000;1;_";
inline constexpr const char* MascaraOpcoes = "1";

// The edit mask of a parameter's value by its kind ('$', '%', 'N', 'D', 'C', 'P'), its width
// (the comma included) and its decimals (null: an integer value). Empty for text.
QString MascaraParametro(const QString& tipo, int tamanho, const QVariant& decimais);

// A money or percentage text as the masked edit shows it ("R$   5,0 ", "   ,5  %") normalised
// to digits, a comma and its decimals ("5,00", "0,50"); a number's text is kept as it is.
QString TiraMascaraValor(const QString& texto, const QString& mascara);

// A dated value of the report: the date, then the value with the integer part of a percentage
// right-aligned in 3 characters and that of money in 7 ("R$       5,00"); undated: the value.
QString TextoRelatorioParametro(const QString& valor, const QDate& data);

// What is known of the parameter being edited, handed by the tree form to its dialogs.
struct TParametroAberto {
    qint64 id = 0;
    QString tipoValor;
    QString descricao;
    QString mensagem;
    QString mascara;      // MascaraParametro, MascaraOpcoes when it has options
    int tamanhoMax = 0;   // kinds 'C' and 'P'
    QVariant idEmpresa;   // null: the general values
    std::vector<std::pair<QString, QString>> opcoes;  // CODIGO, DESCRICAO in CODIGO order

    bool temOpcoes() const { return !opcoes.empty(); }
    QString descricaoOpcao(const QString& codigo) const;
    // A stored value as the dated list and the dialogs show it (options by their description,
    // money with "R$ ", percentages with " %", a GPS code by its code).
    QString textoValor(const QString& valor, vcl::Transaction& tr) const;
};

// The one control of a value dialog that edits the value, chosen by the parameter: a masked edit,
// a plain edit, a date edit, a GPS code with its description, or the list of options.
class TEditorValorParametro : public QWidget {
    Q_OBJECT
public:
    TEditorValorParametro(const TParametroAberto& parametro, vcl::Transaction& tr, QWidget* parent = nullptr);

    vcl::MaskEdit* medtValor;
    vcl::MaskEdit* edtValor;
    vcl::DateEdit* dtValor;
    vcl::ComboEdit* cbeGPS;
    vcl::MaskEdit* edtDescGPS;
    QComboBox* cboOpcoes;

    void carrega(const QString& valor);
    QWidget* controle() const { return m_controle; }
    // The value to store and the text the tree shows of it; false (after its message) when the
    // control holds no valid value.
    bool valor(QString& valor, QString& texto);
    // The masked edit normalised (money and percentage) with its decoration written back.
    void normaliza();

private:
    void gpsExit(QWidget* proximo);
    QString textoNaMascara(const QString& numero) const;
    const TParametroAberto& m_parametro;
    vcl::Transaction& m_tr;
    QWidget* m_controle = nullptr;
    QString m_idGPS;
};

// "Configuração de Parametro": the catalogue of system parameters as a tree of groups, subgroups
// and parameters, each parameter with its value; the general values (Tag 0) or those of the
// current company (Tag 1, its dynamic property "Tag").
class TfrmParametro : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmParametro(QWidget* parent = nullptr);

    QTreeWidget* tvParametro;
    QStatusBar* stbStatus;
    QMenu* pmnu;
    QAction* mnuRelatorio;
    QAction* mnuExcluirEmpresa;

    vcl::Transaction IBTransaction;
    vcl::RecordSet tabGrupos, tabSubGrupos, tabParametros, tabValores;

    int modo() const;
    // Reads the catalogue and the values again and builds the tree.
    void MontaArvore();
    QTreeWidgetItem* NoDoParametro(qint64 id) const;
    // Enter or double click; Delete.
    void AbreParametro(QTreeWidgetItem* no);
    void ExcluiParametro(QTreeWidgetItem* no);
    void ExcluiParametrosEmpresa();
    bool ImprimeRelatorio();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool abreParametro(qint64 id, TParametroAberto& p, QString& porData);
    QString textoNo(qint64 id);
    QVariant empresa() const;
};
