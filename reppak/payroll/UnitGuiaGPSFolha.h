#pragma once
// "GPS Folha": the social-security guides (GPS) of one month's payroll, one per company, cost
// centre, work site or grouping of service takers, with the INSS and the other entities the
// database works out from the stored movement (GPS_NAOSEPARAR ... GPS_SEM_TOMADOR). Each guide
// prints twice, the two copies on one A4 sheet.

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <memory>
#include <vector>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QGroupBox;
class TMontador;
class QProgressBar;

namespace vcl {
class Query;
class Transaction;
class Report;
class ReportDataSource;
class ReportTable;
}  // namespace vcl

// The kinds of person the guide procedures bind (GPS_GUIAS' TIPOS_NA_GUIA and TIPOS_ADICIONAL), the
// kinds' table's: those whose INSS the company's guide carries, those with the special retirement's
// additional.
QVariantMap TiposDaGuiaGPS();
// A number written with a decimal comma, as the guides print it: thousands grouped by points and
// at least two decimals ("1234567,5" -> "1.234.567,50", "123456" -> "123.456,00"), a minus kept
// ("-179,75").
QString FormataSalario(const QString& numero);
// The templates' FormataSalario: an amount, or its text with a decimal comma.
void RegistraFormataSalario(vcl::Report& relatorio);
// The telephone a typed guide starts from: "(00", the area code, ")" and the number's 8 or 9
// digits; nothing when there is no number.
QString TelefoneGuia(const QString& ddd, const QString& telefone);
// A typed telephone as a guide prints it: nothing without a number, no parentheses without an
// area code, the number's hyphen before its last four digits ("(0011)1234-5678", "91234-5678", "").
QString TelefoneImpresso(const QString& digitado);
// A guide names its contributor's address: before printing for companies of these ids without
// one on file, asks "Contribuinte sem endereço cadastrado: ... Imprimir assim mesmo?" naming them;
// false when the clerk answers No.
bool ConfirmaEmpresasSemEndereco(const QList<qint64>& empresas, QWidget* form);
// The same question naming these contributors; true without asking when there are none.
bool ConfirmaSemEndereco(const QStringList& contribuintes, QWidget* form);
// The contributors of guides whose address column is blank, each once: "code - name", or the
// name alone when there is no code column or it is blank.
QStringList SemEndereco(const vcl::ReportDataSource& guias, const QString& endereco, const QString& codigo, const QString& nome);

// The values typed into a guide: three currency edits of at most 10 characters and the total's,
// laid two a row on m's grid and bound to columns of tab; the total shows the exact sum of the
// three (an empty edit counts 0) whenever one of them is left or the total is entered.
std::array<vcl::DBCurrencyEdit*, 4> ValoresGuia(TMontador& m, vcl::RecordSet& tab, const std::array<const char*, 4>& nomes,
                                                const std::array<const char*, 4>& colunas,
                                                const std::array<const char*, 4>& rotulos);

class TfrmGuiaGPSFolha : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmGuiaGPSFolha(QWidget* parent = nullptr);

    // The items of cbSeparaCCusto, in its order.
    enum TSepara { NaoSeparar = 0, PorCentroCusto, PorObra, UnificaTomadores, SemTomador };

    vcl::DBCheckBox* cbImprimeNomeCC;
    QGroupBox* gbVencGuia;
    vcl::DBComboBox* ComboBoxVencGuia;
    vcl::DBEdit* EditObserv;
    QProgressBar* ProgressBar;

    // The guides gathered by the last Ok (the guide row's nineteen columns), emptied after it;
    // the rows it handed to the template, each guide twice.
    std::shared_ptr<vcl::ReportTable> CdsGpsFolha;
    std::shared_ptr<vcl::ReportTable> GuiasImpressas;
    // The cost centres with movement, when none was chosen.
    std::vector<QVariantMap> cdsTodosCCusto;

    void bbtnOkRelClick() override;
    // The kinds of the guides' movement: the kind, the monthly's with the month's terminations.
    QList<qint64> TiposDasGuias() const;
    // The cost centres with movement of those kinds.
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void cb13SalClick();
    void cbSeparaCCustoChange();
    // The statement of a way of separating the guides.
    static QString SqlGuias(TSepara separa);

protected:
    void FormShow() override;

private:
    QString opcao(const char* coluna) const;
    // The payment kind of the guides: the first ticked of monthly, weekly, fortnightly, 13th
    // salary and one-off; -1 when none.
    qint64 tipoPagamento() const;
    void processando_GPS_Folha(vcl::Transaction& tr, vcl::Query& guias, const std::vector<QVariantMap>& centros);
    // The companies printed whose RAT or FAP in force is wrong, named; whether to print all the same.
    bool ConfirmaRatFap(const QList<qint64>& empresas, const QDate& fim);
    // The domestic workers of the companies chosen with a payment in the period, which no
    // company's guide carries, named to the clerk with where their INSS is collected.
    void AvisaDomesticos(const TPeriodoIniFin& periodo);

    vcl::RecordSet tabGPS;
};
