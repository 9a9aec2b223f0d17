// The payroll-settings pages of the company edit form (Governo, Folha, Geral): their controls,
// the bank and branch pairs, the retired official codes and the rules that follow a choice.
#include "companies/UnitEmpresasCad.h"
#include "companies/UnitParBanco.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "lookups/UnitConsultas.h"

namespace {

template <class T>
T* comNome(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QLineEdit* descricao(QWidget* pai, const char* nome)
{
    auto* d = comNome(new QLineEdit(pai), nome);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

QLineEdit* oculto(QWidget* pai, const char* nome)
{
    auto* d = comNome(new QLineEdit(pai), nome);
    d->setVisible(false);
    return d;
}

vcl::ComboEdit* codigo(QWidget* pai, const char* nome, const char* mascara)
{
    auto* e = comNome(new vcl::ComboEdit(pai), nome);
    e->setEditMask(QString::fromLatin1(mascara));
    return e;
}

vcl::DBRadioGroup* radioGrupo(QWidget* pai, vcl::RecordSet* f, const char* nome, const char* campo,
                              const QString& titulo, const QStringList& itens, const QStringList& valores)
{
    auto* r = comNome(new vcl::DBRadioGroup(pai), nome);
    r->setTitle(titulo);
    r->setItems(itens);
    r->setValues(valores);
    r->setDataSet(f);
    r->setFieldName(QString::fromLatin1(campo));
    return r;
}

// A control with its label on the left, on row l of the page's grid.
void rotulado(QGridLayout* g, int l, const QString& rotulo, QWidget* w, int col, int span)
{
    g->addWidget(new QLabel(rotulo, g->parentWidget()), l, col);
    g->addWidget(w, l, col + 1, 1, span);
}

const QStringList& meses()
{
    static const QStringList m{
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
    return m;
}


}  // namespace

void TfrmEmpresasCad::montaGoverno(QWidget* pagina)
{
    vcl::RecordSet* f = m_folha;
    auto* g = new QGridLayout(pagina);
    auto check = [&](const char* nome, const char* campo, const QString& texto) {
        auto* c = comNome(new vcl::DBCheckBox(pagina), nome);
        c->setText(texto);
        c->setDataSet(f);
        c->setFieldName(QString::fromLatin1(campo));
        return c;
    };
    auto edit = [&](const char* nome, vcl::RecordSet* ds, const char* campo, int tamanho) {
        auto* e = comNome(new vcl::DBEdit(pagina), nome);
        e->setDataSet(ds);
        e->setFieldName(QString::fromLatin1(campo));
        e->setMaxLength(tamanho);
        e->setUpperCase(true);
        return e;
    };
    auto combo = [&](const char* nome, const char* campo, const QStringList& itens, const QStringList& valores) {
        auto* c = comNome(new vcl::DBComboBox(pagina), nome);
        c->setItems(itens);
        c->setValues(valores);
        c->setDataSet(f);
        c->setFieldName(QString::fromLatin1(campo));
        return c;
    };

    dbchkCagedEnce = check("dbchkCagedEnce", "CAGED_ENCE", QStringLiteral(" Encerramento atividades "));
    dbchkCagedAlter = check("dbchkCagedAlter", "CAGED_ALTER", QStringLiteral(" Alteração de endereço "));
    dbchkCagedPri = check("dbchkCagedPri", "CAGED_PRI", QStringLiteral(" Primeira declaração "));
    dbedtCagedEnder = edit("dbedtCagedEnder", f, "CAGED_ENDER", 40);
    dbedtCagedBairro = edit("dbedtCagedBairro", f, "CAGED_BAIRRO", 20);
    dbedtCagedCidade = edit("dbedtCagedCidade", f, "CAGED_CIDADE", 16);
    dbedtQtSocios = edit("dbedtQtSocios", f, "RAIS_QT_SOCIOS", 2);
    dbedtQtSocios->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), dbedtQtSocios));
    QStringList numerosMes;
    for (int m = 1; m <= 12; ++m)
        numerosMes << QString::number(m);
    dbcboMesDissidio = combo("dbcboMesDissidio", "RAIS_MES_DATABASE", meses(), numerosMes);
    dbcboCausaAlteracao = combo("dbcboCausaAlteracao", "RAIS_CAUSA_ALTERACAO",
                                {QStringLiteral("0 - NENHUMA"), QStringLiteral("1 - FUSÃO"),
                                 QStringLiteral("2 - INCORPORAÇÃO"), QStringLiteral("3 - CISÃO"),
                                 QStringLiteral("4 - ALTERAÇÃO C.E.I. -> C.N.P.J."),
                                 QStringLiteral("5 - ENCERRAMENTO ATIVIDADES"),
                                 QStringLiteral("6 - C.E.I. VINCULADO C.N.P.J.")},
                                {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    cbedtNatJur = codigo(pagina, "cbedtNatJur", "999\\-9;0;_");
    edtNatJurDesc = descricao(pagina, "edtNatJurDesc");
    dbcboFiliadaSindicato = combo("dbcboFiliadaSindicato", "EMPRESA_FILIADA_SINDICATO",
                                  {QStringLiteral("1 - SIM"), QStringLiteral("2 - NÃO")},
                                  {QStringLiteral("S"), QStringLiteral("N")});
    dbcboTpCentral = combo("dbcboTpCentral", "SEFIP_TP_CENTRAL",
                           {QStringLiteral("0 - NÃO CENTRALIZA"), QStringLiteral("1 - CENTRALIZADORA"),
                            QStringLiteral("2 - CENTRALIZADA")},
                           {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    cbedtCodRecFGTS = codigo(pagina, "cbedtCodRecFGTS", "999;0;_");
    edtCodRecFGTSDesc = descricao(pagina, "edtCodRecFGTSDesc");
    m_parSefip = criaPar(pagina, QStringLiteral("Sefip"), QStringLiteral("SEFIP_ID_AGENCIA"));
    cbedtBancoSefip = m_parSefip->banco;
    edtBancoSefipDesc = m_parSefip->bancoDesc;
    cbedtAgenciaSefip = m_parSefip->agencia;
    edtDVSefip = m_parSefip->digito;
    edtAgenciaSefipDesc = m_parSefip->agenciaDesc;
    dbedtSefipConta = edit("dbedtSefipConta", f, "SEFIP_CONTA", 9);
    dbedtDigitoConta = edit("dbedtDigitoConta", &tab, "DIGITO_CONTA", 2);

    int l = 0;
    g->addWidget(dbchkCagedEnce, l, 0, 1, 2);
    g->addWidget(dbchkCagedAlter, l, 2, 1, 2);
    g->addWidget(dbchkCagedPri, l, 4, 1, 2);
    ++l;
    auto linha = [&](const QString& rotulo, QWidget* w, int col, int span = 1) {
        rotulado(g, l, rotulo, w, col, span);
    };
    linha(QStringLiteral("Endereço"), dbedtCagedEnder, 0, 5); ++l;
    linha(QStringLiteral("Bairro"), dbedtCagedBairro, 0); linha(QStringLiteral("Cidade"), dbedtCagedCidade, 2); ++l;
    linha(QStringLiteral("Quant.Sócios"), dbedtQtSocios, 0); linha(QStringLiteral("Mês dissídio"), dbcboMesDissidio, 2);
    linha(QStringLiteral("Causa de alteração"), dbcboCausaAlteracao, 4); ++l;
    linha(QStringLiteral("Nat. Jurídica"), cbedtNatJur, 0); g->addWidget(edtNatJurDesc, l, 2, 1, 2);
    linha(QStringLiteral("Filiada a Sindicato"), dbcboFiliadaSindicato, 4); ++l;
    linha(QStringLiteral("Tipo de centralização"), dbcboTpCentral, 0);
    linha(QStringLiteral("Cód.recolhimento"), cbedtCodRecFGTS, 2); g->addWidget(edtCodRecFGTSDesc, l, 4, 1, 2); ++l;
    linha(QStringLiteral("Cód.banco"), cbedtBancoSefip, 0); g->addWidget(edtBancoSefipDesc, l, 2, 1, 4); ++l;
    linha(QStringLiteral("Cód.agência"), cbedtAgenciaSefip, 0); g->addWidget(edtDVSefip, l, 2);
    g->addWidget(edtAgenciaSefipDesc, l, 3, 1, 3); ++l;
    linha(QStringLiteral("Conta corrente"), dbedtSefipConta, 0); g->addWidget(dbedtDigitoConta, l, 2); ++l;
    g->setRowStretch(l, 1);

    m_parSefip->DefineSeguinte(dbedtSefipConta);
}

void TfrmEmpresasCad::montaFolha(QWidget* pagina)
{
    vcl::RecordSet* f = m_folha;
    auto* g = new QGridLayout(pagina);
    auto radio = [&](const char* nome, const char* campo, const QString& titulo, const QStringList& itens,
                     const QStringList& valores) { return radioGrupo(pagina, f, nome, campo, titulo, itens, valores); };
    dbrgSalMensal = radio("dbrgSalMensal", "SAL_MENSAL_TIPO", QStringLiteral("Ref.sal.mensalista"),
                          {QStringLiteral("DIAS"), QStringLiteral("HORAS")}, {QStringLiteral("D"), QStringLiteral("H")});
    dbrgTipoRegime = radio("dbrgTipoRegime", "TIPO_REGIME", QStringLiteral("Tipo regime"),
                           {QStringLiteral("1 - COMPETÊNCIA"), QStringLiteral("2 - CAIXA COM TRIB. VALE")},
                           {QStringLiteral("1"), QStringLiteral("2")});
    dbrgArredTipo = radio("dbrgArredTipo", "ARRED_TIPO", QStringLiteral("Tipo arredondamento"),
                          {QStringLiteral("0 - SEM ARREDONDAMENTO"), QStringLiteral("1 - CENTAVOS"),
                           QStringLiteral("2 - UNIDADE")},
                          {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    dbdtDataEncerramento = comNome(new vcl::DBDateEdit(pagina), "dbdtDataEncerramento");
    dbdtDataEncerramento->setDataSet(f);
    dbdtDataEncerramento->setFieldName(QStringLiteral("DATA_ENCERRAMENTO"));
    dbcboTipoEstab = comNome(new vcl::DBComboBox(pagina), "dbcboTipoEstab");
    dbcboTipoEstab->setItems({QStringLiteral("1 - ÚNICO"), QStringLiteral("2 - PRINCIPAL"), QStringLiteral("3 - FILIAL"),
                              QStringLiteral("4 - OUTROS")});
    dbcboTipoEstab->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    dbcboTipoEstab->setDataSet(f);
    dbcboTipoEstab->setFieldName(QStringLiteral("TIPO_ESTAB"));
    dbedtQuantEstab = comNome(new vcl::DBEdit(pagina), "dbedtQuantEstab");
    dbedtQuantEstab->setDataSet(f);
    dbedtQuantEstab->setFieldName(QStringLiteral("QUANT_ESTAB"));
    dbedtQuantEstab->setMaxLength(4);
    dbedtQuantEstab->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), dbedtQuantEstab));
    dbcboArredAdto = comNome(new vcl::DBComboBox(pagina), "dbcboArredAdto");
    dbcboArredAdto->setItems({QStringLiteral("0 - NÃO ARREDONDAR"), QStringLiteral("1 - ARREDONDAR VALOR EM CENTAVOS"),
                              QStringLiteral("2 - ARREDONDAR VALOR EM UNIDADE"),
                              QStringLiteral("3 - GERAR EVENTO ARRED. EM CENTAVOS"),
                              QStringLiteral("4 - GERAR EVENTO ARRED. EM UNIDADE")});
    dbcboArredAdto->setValues(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    dbcboArredAdto->setDataSet(f);
    dbcboArredAdto->setFieldName(QStringLiteral("ARRED_ADTO"));
    dbchkArredMensal = comNome(new vcl::DBCheckBox(pagina), "dbchkArredMensal");
    dbchkArredMensal->setText(QStringLiteral(" Arredondamento mensal "));
    dbchkArredMensal->setDataSet(f);
    dbchkArredMensal->setFieldName(QStringLiteral("ARRED_MENSAL"));
    dbchkArredMensal->setVisible(false);
    dbchkPisFolha = comNome(new vcl::DBCheckBox(pagina), "dbchkPisFolha");
    dbchkPisFolha->setText(QStringLiteral(" Recolhe PIS sobre Folha "));
    dbchkPisFolha->setDataSet(f);
    dbchkPisFolha->setFieldName(QStringLiteral("PIS_FOLHA"));
    m_parFgts = criaPar(pagina, QStringLiteral("FGTS"), QStringLiteral("ID_AGENCIA_FGTS"));
    cbedtBancoFGTS = m_parFgts->banco;
    edtBancoFGTSDesc = m_parFgts->bancoDesc;
    cbedtAgenciaFGTS = m_parFgts->agencia;
    edtDVFGTS = m_parFgts->digito;
    edtAgenciaFGTSDesc = m_parFgts->agenciaDesc;
    cbedtHorario = codigo(pagina, "cbedtHorario", "9999;0;_");
    edtHorarioDesc = descricao(pagina, "edtHorarioDesc");

    int l = 0;
    g->addWidget(dbrgSalMensal, l, 0, 1, 2);
    g->addWidget(dbrgTipoRegime, l, 2, 1, 2);
    g->addWidget(dbrgArredTipo, l, 4, 1, 2);
    ++l;
    auto linha = [&](const QString& rotulo, QWidget* w, int col, int span = 1) {
        rotulado(g, l, rotulo, w, col, span);
    };
    linha(QStringLiteral("Tipo arredondamento adiantamento"), dbcboArredAdto, 0, 3);
    linha(QStringLiteral("Data encerramento"), dbdtDataEncerramento, 4); ++l;
    linha(QStringLiteral("Tipo estabelecimento"), dbcboTipoEstab, 0); linha(QStringLiteral("Nº de estab."), dbedtQuantEstab, 2);
    g->addWidget(dbchkPisFolha, l, 4, 1, 2); ++l;
    linha(QStringLiteral("Cód.banco"), cbedtBancoFGTS, 0); g->addWidget(edtBancoFGTSDesc, l, 2, 1, 4); ++l;
    linha(QStringLiteral("Agência Conta vinculada"), cbedtAgenciaFGTS, 0); g->addWidget(edtDVFGTS, l, 2);
    g->addWidget(edtAgenciaFGTSDesc, l, 3, 1, 3); ++l;
    linha(QStringLiteral("Horário Trabalho"), cbedtHorario, 0); g->addWidget(edtHorarioDesc, l, 2, 1, 4); ++l;
    g->setRowStretch(l, 1);

    m_parFgts->DefineSeguinte(cbedtHorario);
}

void TfrmEmpresasCad::montaGeral(QWidget* pagina)
{
    vcl::RecordSet* f = m_folha;
    auto* g = new QGridLayout(pagina);
    dbcboLayout = comNome(new vcl::DBLookupComboBox(pagina), "dbcboLayout");
    dbcboLayout->setDataSet(f);
    dbcboLayout->setFieldName(QStringLiteral("ID_LAYOUTEC"));
    dbcboLayout->setListSource(&m_layouts, QStringLiteral("ID"), QStringLiteral("NOME"));
    auto radio = [&](const char* nome, const char* campo, const QString& titulo, const QStringList& itens,
                     const QStringList& valores) { return radioGrupo(pagina, f, nome, campo, titulo, itens, valores); };
    dbrgTipoConf = radio("dbrgTipoConf", "INT_TIPO_CONF", QStringLiteral("Tipo configuração"),
                         {QStringLiteral("Geral"), QStringLiteral("Específica")}, {QStringLiteral("G"), QStringLiteral("E")});
    dbrgTipoConta = radio("dbrgTipoConta", "INT_TIPO_CONTA", QStringLiteral("Tipo de conta"),
                          {QStringLiteral("Normal"), QStringLiteral("Reduzida")}, {QStringLiteral("N"), QStringLiteral("R")});
    dbrgTipoInt = radio("dbrgTipoInt", "INT_TIPO", QStringLiteral("Tipo de Integração"),
                        {QStringLiteral("Analítica"), QStringLiteral("Sintética")}, {QStringLiteral("A"), QStringLiteral("S")});
    dbchkPorCCusto = comNome(new vcl::DBCheckBox(pagina), "dbchkPorCCusto");
    dbchkPorCCusto->setText(QStringLiteral(" Integrar por Centro Custo "));
    dbchkPorCCusto->setDataSet(f);
    dbchkPorCCusto->setFieldName(QStringLiteral("INT_POR_CCUSTO"));
    dbedtCodEmpCtb = comNome(new vcl::DBEdit(pagina), "dbedtCodEmpCtb");
    dbedtCodEmpCtb->setDataSet(f);
    dbedtCodEmpCtb->setFieldName(QStringLiteral("INT_COD_EMP_CTB"));
    dbedtCodEmpCtb->setMaxLength(4);
    dbedtCodEmpCtb->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), dbedtCodEmpCtb));
    cbedtRespIntegracoes = codigo(pagina, "cbedtRespIntegracoes", "9999;0;_");
    edtRespIntegracoesDesc = descricao(pagina, "edtRespIntegracoesDesc");
    cbedtRespEmpresas = codigo(pagina, "cbedtRespEmpresas", "9999;0;_");
    edtRespEmpresasDesc = descricao(pagina, "edtRespEmpresasDesc");
    cbedtRespContatoDirf = codigo(pagina, "cbedtRespContatoDirf", "9999;0;_");
    edtRespContatoDirfDesc = descricao(pagina, "edtRespContatoDirfDesc");

    int l = 0;
    auto linha = [&](const QString& rotulo, QWidget* w, int col, int span = 1) {
        rotulado(g, l, rotulo, w, col, span);
    };
    linha(QStringLiteral("Lay-Out"), dbcboLayout, 0, 2); linha(QStringLiteral("Cód.Empresa"), dbedtCodEmpCtb, 3); ++l;
    g->addWidget(dbrgTipoConf, l, 0, 1, 2);
    g->addWidget(dbrgTipoConta, l, 2, 1, 2);
    g->addWidget(dbrgTipoInt, l, 4, 1, 2);
    ++l;
    g->addWidget(dbchkPorCCusto, l, 0, 1, 3); ++l;
    linha(QStringLiteral("Integrações"), cbedtRespIntegracoes, 0); g->addWidget(edtRespIntegracoesDesc, l, 2, 1, 4); ++l;
    linha(QStringLiteral("Empresa"), cbedtRespEmpresas, 0); g->addWidget(edtRespEmpresasDesc, l, 2, 1, 4); ++l;
    linha(QStringLiteral("Contato DIRF/RAIS"), cbedtRespContatoDirf, 0); g->addWidget(edtRespContatoDirfDesc, l, 2, 1, 4); ++l;
    g->setRowStretch(l, 1);
}

void TfrmEmpresasCad::montaFolhaRegras()
{
    // A new settings row: the yes/no choices start as no, everything else must be chosen.
    m_folha->onNewRecord = [](vcl::RecordSet& f) {
        for (const char* campo : {"CAGED_ENCE", "CAGED_ALTER", "CAGED_PRI", "ARRED_MENSAL", "INT_POR_CCUSTO", "PIS_FOLHA"})
            if (vcl::Field* c = f.findField(QString::fromLatin1(campo)))
                c->setValue(QStringLiteral("N"));
    };

    connect(dbcboTipoEstab, qOverload<int>(&QComboBox::activated), this, [this] { AjustaEstabelecimento(); });
    connect(dbrgTipoConf, &vcl::RadioGroup::itemClicked, this, [this] { AjustaTipoConfiguracao(); });
    connect(dbcboLayout, &vcl::LookupComboBox::onExit, this, [this](QWidget* p) { dbcboLayoutExit(p); });
    connect(dbedtSefipConta, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtSefipContaExit(p); });
    connect(dbedtCodEmpCtb, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodEmpCtbExit(p); });
}

// ---------------------------------------------------------------------------------------------
// Bank and branch pairs

TParBanco* TfrmEmpresasCad::criaPar(QWidget* pagina, const QString& sufixo, const QString& campoAgencia)
{
    auto* p = new TParBanco(pagina, sufixo, this);
    p->dataSet = m_folha;
    p->campoAgencia = campoAgencia;
    p->preparaEdicao = [this] { AnexaFolha(); };
    p->cancela = bbtnCancela;
    p->transacao = &IBTransaction;
    return p;
}

// ---------------------------------------------------------------------------------------------
// Rules that follow a choice

void TfrmEmpresasCad::AjustaEstabelecimento()
{
    const vcl::Field* tipo = m_folha->findField(QStringLiteral("TIPO_ESTAB"));
    const bool unico = tipo && tipo->asString().trimmed() == QLatin1String("1");
    if (unico && folhaEditavel())
        if (vcl::Field* q = m_folha->findField(QStringLiteral("QUANT_ESTAB")); q && q->asInt() != 1)
            q->setValue(1);
    // A single establishment counts one: nothing to type.
    dbedtQuantEstab->setEnabled(!unico);
    dbedtQuantEstab->setFocusPolicy(unico ? Qt::NoFocus : Qt::StrongFocus);
}

void TfrmEmpresasCad::AjustaTipoConfiguracao()
{
    const vcl::Field* conf = m_folha->findField(QStringLiteral("INT_TIPO_CONF"));
    const bool geral = conf && conf->asString().trimmed() == QLatin1String("G");
    // The general configuration is one for every cost centre.
    if (geral && folhaEditavel())
        if (vcl::Field* cc = m_folha->findField(QStringLiteral("INT_POR_CCUSTO"));
            cc && cc->asString() != QLatin1String("N"))
            cc->setValue(QStringLiteral("N"));
    dbchkPorCCusto->setEnabled(!geral);
}

void TfrmEmpresasCad::AjustaTiposConta(bool aoAbrir)
{
    const vcl::Field* layout = m_folha->findField(QStringLiteral("ID_LAYOUTEC"));
    if (!layout || layout->isNull())
        return;
    QString flag;
    const int colId = m_layouts.fieldIndex(QStringLiteral("ID"));
    const int colFlag = m_layouts.fieldIndex(QStringLiteral("CTB_TAVORIS"));
    if (colId < 0 || colFlag < 0)
        return;
    for (int i = 0; i < m_layouts.recordCount(); ++i)
        if (m_layouts.valueAt(i, colId).toLongLong() == layout->asInt64()) {
            flag = m_layouts.valueAt(i, colFlag).toString().trimmed();
            break;
        }
    if (flag == QLatin1String("S")) {
        dbrgTipoConta->setItems({QStringLiteral("Normal"), QStringLiteral("Reduzida")});
        dbrgTipoConta->setValues({QStringLiteral("N"), QStringLiteral("R")});
    } else if (flag == QLatin1String("N")) {
        dbrgTipoConta->setItems({QStringLiteral("Outras")});
        dbrgTipoConta->setValues({QStringLiteral("O")});
    } else {
        return;
    }
    if (aoAbrir) {
        const QString tipo = m_folha->fieldByName(QStringLiteral("INT_TIPO_CONTA")).asString().trimmed();
        if (tipo == QLatin1String("N") || tipo == QLatin1String("O"))
            dbrgTipoConta->setItemIndex(0);
        else if (tipo == QLatin1String("R") && dbrgTipoConta->items().size() > 1)
            dbrgTipoConta->setItemIndex(1);
    }
}

void TfrmEmpresasCad::dbcboLayoutExit(QWidget* proximo)
{
    if (proximo == bbtnCancela)
        return;
    AjustaTiposConta(false);
}

void TfrmEmpresasCad::dbedtSefipContaExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !folhaEditavel() || dbedtSefipConta->text().trimmed().isEmpty())
        return;
    m_folha->fieldByName(QStringLiteral("SEFIP_CONTA")).setValue(Str0Mask(dbedtSefipConta));
}

void TfrmEmpresasCad::dbedtCodEmpCtbExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !folhaEditavel() || dbedtCodEmpCtb->text().trimmed().isEmpty())
        return;
    m_folha->fieldByName(QStringLiteral("INT_COD_EMP_CTB")).setValue(Str0Mask(dbedtCodEmpCtb));
}
