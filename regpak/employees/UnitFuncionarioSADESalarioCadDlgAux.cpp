#include "employees/UnitFuncionarioSADESalarioCadDlgAux.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "employees/UnitFuncionarioCad.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitCodigosConsulta.h"
#include "lookups/UnitConsultas.h"

namespace {

// The columns a line takes from the one in force at its date (the category only when asked).
const char* const CamposCopiados[] = {"ID_TIPO_SALARIO",    "COD_TIPO_SALARIO",    "DESC_TIPO_SALARIO", "ID_CARGO",
                                      "COD_CARGO",          "DESC_CARGO",          "ID_SINDICATOFUNC",  "CODSIND",
                                      "DESCSIND",           "ID_MOTIVO_REAJUSTE",  "COD_MOTIVO_REAJUSTE",
                                      "DESC_MOTIVO_REAJUSTE"};
const char* const CamposCategoria[] = {"CATEGORIASEFIP", "COD_CATEGSEFIP", "DESC_CATEGSEFIP"};

}  // namespace

TfrmFuncionarioSADESalarioCadDlgAux::TfrmFuncionarioSADESalarioCadDlgAux(QWidget* parent) : TfrmPadraoCadDlgAux(parent)
{
    setWindowTitle(QStringLiteral("Salário"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    dbdtData = m.data("dbdtData", "DATA");
    dbrgOrigem = m.opcoes("dbrgOrigem", "ORIGEM_SALARIO", QStringLiteral("Origem do Salário"),
                          {QStringLiteral("1 - Informada"), QStringLiteral("2 - Tabela")},
                          {QStringLiteral("1"), QStringLiteral("2")});
    dbedtValor = m.numero("dbedtValor", "VALOR");
    dbedtPercentual = m.numero("dbedtPercentual", "PERCENTUAL");
    dbdtRetroativa = m.data("dbdtRetroativa", "DATARETROATIVA");
    m.poe(QStringLiteral("Data Referência"), dbdtData);
    m.poe(dbrgOrigem, 1);
    m.poe(QStringLiteral("Valor"), dbedtValor);
    m.poe(QStringLiteral("Percentual"), dbedtPercentual);
    m.poe(QStringLiteral("Data Retroativa"), dbdtRetroativa);
    auto codigo = [&](const char* nome, const char* mascara, QLineEdit*& descricao, QWidget* pai) {
        auto* e = new vcl::ComboEdit(pai);
        e->setObjectName(QLatin1String(nome));
        if (*mascara)
            e->setEditMask(QLatin1String(mascara));
        else
            e->setMaxLength(5);
        e->setMaximumWidth(90);
        descricao = new QLineEdit(pai);
        descricao->setReadOnly(true);
        descricao->setFocusPolicy(Qt::NoFocus);
        auto* linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(descricao, 1);
        return std::pair{e, linha};
    };
    auto poe = [&](const QString& rotulo, auto par) {
        f->addRow(rotulo, par.second);
        return par.first;
    };
    cbedtTipoSalario = poe(QStringLiteral("Tipo"), codigo("cbedtTipoSalario", "", edtTipoSalarioDesc, pnlCampos));
    cbedtCargo = poe(QStringLiteral("Cargo"), codigo("cbedtCargo", "9999;0;_", edtCargoDesc, pnlCampos));
    cbedtSindicato = poe(QStringLiteral("Cód. Sindicato"), codigo("cbedtSindicato", "999;0;_", edtSindicatoDesc, pnlCampos));
    cbedtMotivo = poe(QStringLiteral("Motivo"), codigo("cbedtMotivo", "99;0;_", edtMotivoDesc, pnlCampos));
    grpCategoria = new QGroupBox(QStringLiteral("Categoria (SEFIP)"), pnlCampos);
    auto [categoria, linhaCategoria] = codigo("cbedtCategoria", "", edtCategoriaDesc, grpCategoria);
    cbedtCategoria = categoria;
    grpCategoria->setLayout(linhaCategoria);
    f->addRow(grpCategoria);
    layoutCampos()->addLayout(f);
    resize(600, 460);

    using C = TControles;
    m_codigos = new TCodigosConsulta(this, GlobalTransaction(), bbtnCancela);
    auto novo = [this](vcl::ComboEdit* e, QLineEdit* d, const char* id, const char* colunaDesc, const char* cod,
                       const char* desc, int largura) {
        TCodigoConsulta c;
        c.edit = e;
        c.descricao = d;
        c.campoId = QLatin1String(id);
        c.colunaDescricao = QLatin1String(colunaDesc);
        c.zeros = largura > 0;
        // The grid shows the code and description of the line before the save.
        c.depois = [this, e, d, cod, desc] {
            if (!editando())
                return;
            linhas()->fieldByName(QLatin1String(cod)).setValue(TiraMask(e->text()).trimmed());
            linhas()->fieldByName(QLatin1String(desc)).setValue(d->text().trimmed());
        };
        return c;
    };
    TCodigoConsulta tipo = novo(cbedtTipoSalario, edtTipoSalarioDesc, "ID_TIPO_SALARIO", "DESCRICAO", "COD_TIPO_SALARIO",
                                "DESC_TIPO_SALARIO", 0);
    tipo.consulta = [this](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        // The other kinds are offered salary types 1 and 5 only.
        if (m_tipo == QLatin1String("F"))
            return ConsultaHelp(c, cols, f, m, p, nullptr, ca, "chave=5 and ativo='S'");
        return ConsultaHelp(c, cols, f, m, p, nullptr, ca, "(chave=5 and codigo=1) or (chave=5 and codigo=5) and ativo='S'");
    };
    m_codigos->Adiciona(tipo);
    TCodigoConsulta cargo = novo(cbedtCargo, edtCargoDesc, "ID_CARGO", "NOME", "COD_CARGO", "DESC_CARGO", 4);
    cargo.consulta = [](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        return ConsultaCargos(c, cols, f, m, p, nullptr, ca);
    };
    cargo.cadastroAuxiliar = CadastroAuxiliarCargos;
    m_codigos->Adiciona(cargo);
    TCodigoConsulta sindicato = novo(cbedtSindicato, edtSindicatoDesc, "ID_SINDICATOFUNC", "NOME", "CODSIND", "DESCSIND", 3);
    sindicato.consulta = [](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        return ConsultaSindicatos(c, cols, f, m, p, nullptr, ca, "tipo = 'F'");
    };
    sindicato.cadastroAuxiliar = CadastroAuxiliarSindicatoFuncionario;
    m_codigos->Adiciona(sindicato);
    TCodigoConsulta motivo = novo(cbedtMotivo, edtMotivoDesc, "ID_MOTIVO_REAJUSTE", "DESCRICAO", "COD_MOTIVO_REAJUSTE",
                                  "DESC_MOTIVO_REAJUSTE", 2);
    motivo.consulta = [](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        return ConsultaMotivoReajuste(c, cols, f, m, p, nullptr, ca);
    };
    motivo.cadastroAuxiliar = CadastroAuxiliarMotivoReajuste;
    m_codigos->Adiciona(motivo);
    TCodigoConsulta categoriaSefip = novo(cbedtCategoria, edtCategoriaDesc, "CATEGORIASEFIP", "DESCRICAO", "COD_CATEGSEFIP",
                                          "DESC_CATEGSEFIP", 0);
    categoriaSefip.pintaInativo = true;
    categoriaSefip.dicaAtivo = QStringLiteral("Categoria SEFIP|Informe a categoria SEFIP. F2 - Consulta.");
    categoriaSefip.dicaInativo =
        QStringLiteral("Categoria SEFIP|Informe uma nova categoria SEFIP, pois esta não está mais ativa ! F2 - Consulta.");
    categoriaSefip.consulta = [](const C& c, const QStringList& cols, bool f, int m, int p, TFuncCadastroAuxiliar ca) {
        return ConsultaHelp(c, cols, f, m, p, nullptr, ca, "chave=200 and ativo='S'");
    };
    m_codigos->Adiciona(categoriaSefip);
    m_codigos->verificaAoSair = [this](const TCodigoConsulta& c) {
        return editando() && (c.edit != cbedtCategoria || !estagiario());
    };

    connect(dbdtData, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtDataExit(p); });
    connect(dbrgOrigem, &vcl::RadioGroup::itemClicked, this, [this] { aplicaOrigem(); });
    connect(dbedtPercentual, &vcl::CurrencyEdit::onExit, this, [this](QWidget*) {
        vcl::Field& p = linhas()->fieldByName(QStringLiteral("PERCENTUAL"));
        if (editando() && p.asDouble() < 0)
            p.setValue(0);
    });
    connect(dbdtRetroativa, &vcl::MaskEdit::onExit, this, [this](QWidget* p) {
        if (p != bbtnCancela && dbdtRetroativa->text() == QLatin1String("00/00/0000")) {
            MsgAviso(QStringLiteral("Data retroativa inválida!"), this);
            dbdtRetroativa->setFocus();
        }
    });
}

void TfrmFuncionarioSADESalarioCadDlgAux::DefineFuncionario(const QString& tipo, const QString& tipoSade)
{
    m_tipo = tipo;
    m_tipoSade = tipoSade;
}

void TfrmFuncionarioSADESalarioCadDlgAux::CopiaSalarios(vcl::RecordSet& salarios)
{
    m_linhas.clear();
    const int data = salarios.fieldIndex(QStringLiteral("DATA"));
    for (int i = 0; i < salarios.recordCount(); ++i) {
        if (salarios.valueAt(i, data).isNull())
            continue;
        QVariantMap l{{QStringLiteral("DATA"), salarios.valueAt(i, data)}};
        for (const char* c : CamposCopiados)
            l.insert(QLatin1String(c), salarios.valueAt(i, salarios.fieldIndex(QLatin1String(c))));
        for (const char* c : CamposCategoria)
            l.insert(QLatin1String(c), salarios.valueAt(i, salarios.fieldIndex(QLatin1String(c))));
        m_linhas.push_back(l);
    }
    std::sort(m_linhas.begin(), m_linhas.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(QStringLiteral("DATA")).toDate() < b.value(QStringLiteral("DATA")).toDate();
    });
}

void TfrmFuncionarioSADESalarioCadDlgAux::FormShow()
{
    for (TCodigoConsulta& c : m_codigos->itens())
        c.dataSet = linhas();
    if (estagiario() && editando()) {
        for (const char* c : CamposCategoria)
            linhas()->fieldByName(QLatin1String(c)).clear();
    }
    grpCategoria->setEnabled(!estagiario());
    mostraCodigos();
    const bool tabela = linhas()->fieldByName(QStringLiteral("ORIGEM_SALARIO")).asString().trimmed() == QLatin1String("2");
    dbedtValor->setEnabled(!tabela);
    dbedtPercentual->setEnabled(!tabela);
    dbdtData->setFocus();
}

void TfrmFuncionarioSADESalarioCadDlgAux::mostraCodigos()
{
    const std::pair<vcl::ComboEdit*, std::pair<const char*, const char*>> codigos[] = {
        {cbedtTipoSalario, {"COD_TIPO_SALARIO", "DESC_TIPO_SALARIO"}},
        {cbedtCargo, {"COD_CARGO", "DESC_CARGO"}},
        {cbedtSindicato, {"CODSIND", "DESCSIND"}},
        {cbedtMotivo, {"COD_MOTIVO_REAJUSTE", "DESC_MOTIVO_REAJUSTE"}},
        {cbedtCategoria, {"COD_CATEGSEFIP", "DESC_CATEGSEFIP"}}};
    for (const auto& [edit, campos] : codigos) {
        TCodigoConsulta* c = m_codigos->De(edit);
        edit->setFieldText(linhas()->fieldByName(QLatin1String(campos.first)).asString().trimmed());
        c->descricao->setText(linhas()->fieldByName(QLatin1String(campos.second)).asString().trimmed());
        c->descricao->setCursorPosition(0);
        if (c->pintaInativo)
            m_codigos->PintaInativo(*c);
    }
}

void TfrmFuncionarioSADESalarioCadDlgAux::aplicaOrigem()
{
    const bool tabela = dbrgOrigem->value() == QLatin1String("2");
    if (tabela && editando()) {
        linhas()->fieldByName(QStringLiteral("VALOR")).setValue(0);
        linhas()->fieldByName(QStringLiteral("PERCENTUAL")).setValue(0);
    }
    dbedtValor->setEnabled(!tabela);
    dbedtPercentual->setEnabled(!tabela);
}

void TfrmFuncionarioSADESalarioCadDlgAux::dbdtDataExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !novo() || !editando() || dbdtData->isEmptyDate() || !dbdtData->isValidDate())
        return;
    vcl::RecordSet& l = *linhas();
    if (m_linhas.isEmpty()) {
        l.fieldByName(QStringLiteral("ORIGEM_SALARIO")).setValue(QStringLiteral("1"));
        l.fieldByName(QStringLiteral("VALOR")).setValue(0);
        for (const char* c : CamposCopiados)
            l.fieldByName(QLatin1String(c)).clear();
        for (const char* c : CamposCategoria)
            l.fieldByName(QLatin1String(c)).clear();
    } else {
        const QDate data = dbdtData->date();
        for (const QVariantMap& anterior : m_linhas) {
            if (anterior.value(QStringLiteral("DATA")).toDate() > data)
                break;
            for (const char* c : CamposCopiados)
                l.fieldByName(QLatin1String(c)).setValue(anterior.value(QLatin1String(c)));
            if (grpCategoria->isEnabled())
                for (const char* c : CamposCategoria)
                    l.fieldByName(QLatin1String(c)).setValue(anterior.value(QLatin1String(c)));
        }
    }
    mostraCodigos();
    aplicaOrigem();
}

void TfrmFuncionarioSADESalarioCadDlgAux::codigoExit(vcl::ComboEdit* edit, QWidget* proximo) { m_codigos->Sai(edit, proximo); }

void TfrmFuncionarioSADESalarioCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    auto vazio = [](vcl::ComboEdit* e) { return TiraMask(e->text()).trimmed().isEmpty(); };
    if (dbdtData->isEmptyDate() || !dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data de referência."), -1, dbdtData);
    if (vazio(cbedtTipoSalario))
        SetaErroBotaoOk(erros, QStringLiteral("Tipo de salário."), -1, cbedtTipoSalario);
    if (vazio(cbedtCargo))
        SetaErroBotaoOk(erros, QStringLiteral("Código do cargo."), -1, cbedtCargo);
    if (vazio(cbedtMotivo))
        SetaErroBotaoOk(erros, QStringLiteral("Motivo de reajuste."), -1, cbedtMotivo);
    if (!estagiario() && vazio(cbedtCategoria))
        SetaErroBotaoOk(erros, QStringLiteral("Categoria S.E.F.I.P."), -1, cbedtCategoria);
    // A retroactive date that is no date would be stored empty.
    if (!dbdtRetroativa->isEmptyDate() && !dbdtRetroativa->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data retroativa."), -1, dbdtRetroativa);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    const QString antesAdmissao = QStringLiteral("A data de referência deve ser maior que data de admissão.");
    if (dbdtData->date() < DatAdmim) {
        MsgInformacao(antesAdmissao, this);
        dbdtData->setFocus();
        return;
    }
    if (!dbdtRetroativa->isEmptyDate() && dbdtRetroativa->date() < DatAdmim) {
        MsgInformacao(antesAdmissao, this);
        dbdtRetroativa->setFocus();
        return;
    }
    const QString repetida = MsgLinhaRepetida(QStringLiteral("FP_FUNCIONARIO_SADE_SALARIO"));
    if (novo()) {
        for (const QVariantMap& l : m_linhas)
            if (l.value(QStringLiteral("DATA")).toDate() == dbdtData->date()) {
                MsgAviso(repetida, this);
                dbdtData->setFocus();
                return;
            }
    }
    // An informed salary is an amount; a table's comes from the job title.
    const vcl::Field& valor = linhas()->fieldByName(QStringLiteral("VALOR"));
    if (dbrgOrigem->value() != QLatin1String("2") && (valor.isNull() || valor.asCurrency() <= vcl::Currency())) {
        MsgAviso(QStringLiteral("O valor do salário informado deve ser maior que zero."), this);
        dbedtValor->setFocus();
        return;
    }
    if (editando() && vazio(cbedtSindicato))
        linhas()->fieldByName(QStringLiteral("ID_SINDICATOFUNC")).clear();
    GravaLinha(repetida, dbdtData);
}
