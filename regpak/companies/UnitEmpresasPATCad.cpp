#include "companies/UnitEmpresasPATCad.h"

#include <QFormLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
struct Numero {
    const char* campo;
    const char* rotulo;
    int digitos;
};
const Numero Numeros[] = {
    {"MAIOR5SM", "Vínculos Maior 5 SM", 6},       {"MENOR5SM", "Vínculos Menor 5 SM", 6},
    {"SERVICO_PROPRIO", "Serviço Próprio (%)", 3}, {"ADM_COZINHA", "Adm. Cozinha (%)", 3},
    {"REFEICOES_TRANSP", "Refeições Transp. (%)", 3}, {"REFEICOES_CONVENIO", "Refeições Convênio (%)", 3},
    {"CESTA_ALIMENTOS", "Cesta Alimentos (%)", 3}, {"ALIM_CONVENIO", "Alim. Convênio (%)", 3},
};
}  // namespace

TfrmEmpresasPATCad::TfrmEmpresasPATCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de PAT"));
    auto* form = new QFormLayout;
    TMontador m(pnlCampos, form, &tab);
    dbedtAno = Largura(m.edit("dbedtAno", "ANO", 0, s("9999;0;_"), false), 60);
    m.poe(s("Ano"), dbedtAno);
    for (const Numero& n : Numeros) {
        // Digits only: "*", "+", "-" and "/" do nothing.
        auto* e = Largura(m.digitos(nullptr, n.campo, n.digitos), 80);
        e->setObjectName(s("dbedt") + QString::fromLatin1(n.campo));
        m.poe(s(n.rotulo), e);
        numeros.push_back(e);
        connect(e, &vcl::MaskEdit::onExit, this, Protegido(this, [this, e] { numeroExit(e); }));
    }
    layoutCampos()->addLayout(form);
    layoutCampos()->addStretch();
    Datalink.SetSQL(s("select id_empresa, ano, maior5sm, menor5sm, servico_proprio, adm_cozinha, refeicoes_transp,  "
                      "refeicoes_convenio, cesta_alimentos, alim_convenio from fp_empresas_pat"));
    Datalink.GetKeyParams() = QStringList{s("id_empresa"), s("ano")};
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_EMPRESAS_PAT"));
    DataSetProvider.setKeyFields(s("ID_EMPRESA;ANO"));
    connect(dbedtAno, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget* p) { dbedtAnoExit(p); }));
    resize(380, 380);
}

void TfrmEmpresasPATCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    dbedtAno->setEnabled(emInclusao());
    if (emInclusao()) {
        tab.fieldByName(s("ID_EMPRESA")).setValue(IdEmpresa);
        for (const Numero& n : Numeros)
            tab.fieldByName(QString::fromLatin1(n.campo)).setValue(0);
        dbedtAno->setFocus();
    }
}

void TfrmEmpresasPATCad::numeroExit(vcl::DBEdit* edit)
{
    if (tab.state() == vcl::DataSetState::Browse)
        return;
    vcl::Field& f = tab.fieldByName(edit->link()->fieldName());
    if (f.isNull() || f.asInt() < 0)
        f.setValue(0);
}

void TfrmEmpresasPATCad::dbedtAnoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString ano = TiraMask(dbedtAno->fieldText()).trimmed();
    if (ano.isEmpty()) {
        if (emInclusao())
            dbedtAno->setFocus();
        return;
    }
    try {
        const QString cheio = Strzero(ano, 4);
        tab.fieldByName(s("ANO")).setValue(cheio);
        if (emInclusao() && Datalink.Existe({QString::number(IdEmpresa), cheio})) {
            MsgInformacao(s("Configuração de P.A.T. já existem para esta empresa, verificar !"), this);
            tab.fieldByName(s("ANO")).clear();
            dbedtAno->setFocus();
        }
    } catch (const vcl::DatabaseError&) {
        MsgErro(s("Falha na gravação do ano !"), this);
    }
}

bool TfrmEmpresasPATCad::bbtnOkClick()
{
    const bool gravou = TfrmPadraoCad::bbtnOkClick();
    if (gravou && isVisible() && emInclusao()) {
        tab.fieldByName(s("ID_EMPRESA")).setValue(IdEmpresa);
        for (const Numero& n : Numeros)
            tab.fieldByName(QString::fromLatin1(n.campo)).setValue(0);
        if (TiraMask(dbedtAno->fieldText()).trimmed().isEmpty()) {
            dbedtAno->setEnabled(true);
            dbedtAno->setFocus();
        }
    }
    return gravou;
}
