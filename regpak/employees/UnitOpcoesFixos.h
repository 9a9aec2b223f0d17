#pragma once

#include <QString>
#include <QVariantMap>

#include <array>
#include <utility>
#include <vector>

#include "controls/ControlsFwd.h"

class QBoxLayout;
class QFormLayout;
class QCheckBox;
class QWidget;

// The options of a person's fixed event: "Zerar Valor", the months of incidence (with their popup
// to tick or untick all), the occurrence types, the other payments and the averages. The edit form
// binds them to its row; the bulk form keeps them plain and reads their values at OK.
class TOpcoesFixos {
public:
    enum class Uso { Cadastro, Lote };
    // Lays "Zerar Valor" into linhaValores (beside the amounts) and the other groups into layout.
    // With tab, each control is bound to its column; Lote leaves out the 13th salary and takes the
    // bulk form's captions.
    TOpcoesFixos(QWidget* pai, QBoxLayout* linhaValores, QBoxLayout* layout, vcl::RecordSet* tab, Uso uso);

    vcl::RadioGroup* rgZerarValor;
    std::array<QCheckBox*, 12> chkMeses{};
    vcl::RadioGroup* rgAdmissao;
    vcl::RadioGroup* rgMesFerias;
    vcl::RadioGroup* rgAfastamento;
    vcl::RadioGroup* rgAdiantamento;
    vcl::RadioGroup* rgRescisao;
    vcl::RadioGroup* rg13 = nullptr;  // the edit form only
    vcl::RadioGroup* rgMedia13;
    vcl::RadioGroup* rgMedia13Indenizado;
    vcl::RadioGroup* rgMediaFerias;
    vcl::RadioGroup* rgMediaFeriasRescisao;
    vcl::RadioGroup* rgMediaAviso;

    // "&Marcar Todos" / "&Desmarcar todos": into the row when bound (only while it is edited).
    void MarcaMeses(bool marcar);
    // Plain controls: every group on its first item and every month ticked.
    void Reinicia();
    // Plain controls: the value of each column as the controls stand.
    QVariantMap Valores() const;
    // The event of the row: "Código  Evento" (four digits, F2 button) with its read-only description.
    static std::pair<vcl::ComboEdit*, vcl::MaskEdit*> CampoEvento(QWidget* pai, QFormLayout* layout);
    // The columns of a new row of the edit form, with their first values.
    static void ValoresIniciais(vcl::RecordSet& tab);

private:
    std::vector<vcl::RadioGroup*> grupos() const;
    vcl::RecordSet* m_tab;
};
