#include "personnel/UnitDocumentoFuncionario.h"

#include <QGridLayout>
#include <QHash>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <vector>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"
#include "helpers/UnitListaIds.h"
#include "report/Report.h"

TfrmDocumentoFuncionario::TfrmDocumentoFuncionario(const QString& titulo, const QString& modelo, Vias vias, QWidget* parent)
    : TfrmPadraoMultiselecaoFuncionariosMultiRel(parent)
{
    setWindowTitle(titulo);
    lblTituloRelatorio->setText(titulo);
    Modelos->DefinePadrao(titulo, QStringLiteral(":/reports/%1.json").arg(modelo));
    m_grade = new QGridLayout;
    // the inputs keep their own widths, at the left
    m_grade->setColumnStretch(9, 1);
    m_entradas = new TMontador(this, m_grade, nullptr);
    layoutCorpo()->addLayout(m_grade);
    if (vias != Vias::Nao) {
        edtQtdVias = Dica(EditVias(entradas().mascara("edtQtdVias", QString())), QStringLiteral("|Quantidade de vias a serem impressas"));
    }
    if (vias == Vias::Sim) {
        entradas().poe(QStringLiteral("Qtd. Vias"), edtQtdVias);
        entradas().quebra();
    }
}

TfrmDocumentoFuncionario::~TfrmDocumentoFuncionario() { delete m_entradas; }

TMontador& TfrmDocumentoFuncionario::entradas() { return *m_entradas; }

vcl::DateEdit* TfrmDocumentoFuncionario::CampoData(const char* nome, const QString& rotulo)
{
    auto* d = Largura(comNome(new vcl::DateEdit(this), nome), TMontador::LarguraData);
    entradas().poe(rotulo, d);
    return d;
}

QGroupBox* TfrmDocumentoFuncionario::Grupo(const QString& titulo)
{
    auto* g = new QGroupBox(titulo, this);
    entradas().quebra();
    entradas().poe(g, 10);
    entradas().quebra();
    return g;
}

vcl::DBMemo* TfrmDocumentoFuncionario::CampoMemo(const char* nome, const QString& grupo, int maximo, bool quebras)
{
    QGroupBox* g = Grupo(grupo);
    // the memo keeps its text in a record of its own, which also bounds its length
    auto* texto = new vcl::RecordSet(this);
    texto->addField(QString::fromLatin1(nome), vcl::FieldType::String, maximo);
    texto->createDataSet();
    texto->append();
    texto->post();
    auto* m = comNome(new vcl::DBMemo(g), nome);
    m->setDataSet(texto);
    m->setFieldName(QString::fromLatin1(nome));
    m->setTabChangesFocus(true);
    m->setSingleParagraph(!quebras);
    m->setFixedHeight(60);
    (new QVBoxLayout(g))->addWidget(m);
    return m;
}

void TfrmDocumentoFuncionario::ExigeData(TErrosBotaoOk& erros, vcl::DateEdit* data, const QString& mensagem)
{
    if (!ValidaData(data->editText()))
        SetaErroBotaoOk(erros, mensagem, -1, data);
}

QString TfrmDocumentoFuncionario::TextoData(const vcl::DateEdit* data)
{
    return data->isEmptyDate() ? QString() : data->editText();
}

void TfrmDocumentoFuncionario::FormShow()
{
    TfrmPadraoMultiselecaoFuncionariosMultiRel::FormShow();
    if (edtQtdVias)
        edtQtdVias->setFieldText(QStringLiteral("1"));
}

int TfrmDocumentoFuncionario::vias() const
{
    const QString t = edtQtdVias ? edtQtdVias->fieldText().trimmed() : QString();
    return t.isEmpty() ? 1 : qMax(1, t.toInt());
}

void TfrmDocumentoFuncionario::bbtnOkRelClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    Valida(erros);
    if (ExibeErrosBotaoOk(erros, nullptr, this) || !Confirma())
        return;
    const QString sql = SQLFiltro();
    if (sql.isEmpty()) {
        imprimeSelecao();
        return;
    }
    // the user's choice, put back however the walk or the print ends
    std::vector<QVariantList> escolhidos;
    for (int r = 0; r < SelectedClientDataSet.recordCount(); ++r) {
        QVariantList linha;
        for (int c = 0; c < SelectedClientDataSet.fieldCount(); ++c)
            linha << SelectedClientDataSet.valueAt(r, c);
        escolhidos.push_back(linha);
    }
    bool restaura = true;
    const auto volta = qScopeGuard([&] {
        if (restaura)
            restauraSelecao(escolhidos);
    });
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        vcl::Query consulta(tr, sql);
        for (int r = 0; r < SelectedClientDataSet.recordCount();) {
            SelectedClientDataSet.moveTo(r);
            if (Aplica(consulta))
                ++r;
            else
                SelectedClientDataSet.remove();
        }
    }
    if (MantemFiltrados()) {
        restaura = false;
        SelectedClientDataSet.mergeChangeLog();
        mostraSelecao();
    }
    OrdenaSelecao();
    imprimeSelecao();
}

void TfrmDocumentoFuncionario::restauraSelecao(const std::vector<QVariantList>& linhas)
{
    SelectedClientDataSet.emptyDataSet();
    SelectedClientDataSet.setIndexName(QStringLiteral("SelectedCDSIndexordem"));
    for (const QVariantList& l : linhas)
        SelectedClientDataSet.appendLoadedRow(l);
    SelectedClientDataSet.endLoad();
    mostraSelecao();
}

void TfrmDocumentoFuncionario::SemDados() { MsgInformacao(QStringLiteral("Não há dados compatíveis com a opção informada !"), this); }

QVariant TfrmDocumentoFuncionario::Atual(const char* campo) const
{
    return SelectedClientDataSet.fieldByName(QString::fromLatin1(campo)).value();
}

bool TfrmDocumentoFuncionario::TemPeriodoExperiencia(const vcl::Query& consulta, const char* coluna) const
{
    const QString dias = consulta.asString(QString::fromLatin1(coluna)).trimmed();
    return consulta.asInt64(QStringLiteral("ID_EMPRESA")) == Atual("ID_EMPRESA").toLongLong()
           && consulta.asInt64(QStringLiteral("ID")) == Atual("ID_FUNCIONARIO").toLongLong() && !dias.isEmpty()
           && dias != QLatin1String("0");
}

bool TfrmDocumentoFuncionario::TemDependente(vcl::Query& consulta, const QDate& data) const
{
    consulta.close();
    consulta.setParam(QStringLiteral("ID_FUNCIONARIO"), Atual("ID_FUNCIONARIO"));
    consulta.setParam(QStringLiteral("DATAREF"), data);
    consulta.open();
    return consulta.next() && !consulta.asString(QStringLiteral("NOME")).trimmed().isEmpty();
}

namespace {

// What the documents read of each person's registry beside the selection's columns: the CPF, the
// PIS, the identity card, the work card (CTPS), the experience periods, the job title and salary
// the person was admitted with (those in force today when none is dated by then), the birth date,
// the employer's city and the last day of the first experience period (the admission day is its
// first), where and when a contract or its extension is signed, and the employer's document, so
// that a document the worker signs names both parties.
const struct {
    const char* nome;
    vcl::FieldType tipo;
    int tamanho;
} ColunasCadastro[] = {
    {"CPF", vcl::FieldType::String, 14},           {"PIS", vcl::FieldType::String, 11},
    {"RG", vcl::FieldType::String, 16},            {"NUMERO_CARTEIRA", vcl::FieldType::String, 8},
    {"SERIE_CARTEIRA", vcl::FieldType::String, 5}, {"UF_CARTEIRA", vcl::FieldType::String, 2},
    {"DIAS_CONTR_EXP1", vcl::FieldType::String, 2}, {"DIAS_CONTR_EXP2", vcl::FieldType::String, 2},
    {"CARGO", vcl::FieldType::String, 20},         {"SALARIO", vcl::FieldType::Currency, 0},
    {"TP_SAL", vcl::FieldType::String, 15},        {"DATA_NASCIMENTO", vcl::FieldType::Date, 0},
    {"CIDADE_EMPRESA", vcl::FieldType::String, 50}, {"FIM_EXPERIENCIA", vcl::FieldType::Date, 0},
    {"DOC_EMPRESA", vcl::FieldType::String, 25},
};

// The employer's document as the documents print it: "CNPJ 12.345.678/0001-95", "CEI ..." or "CPF ...".
QString DocumentoEmpresa(const QString& tipo, const QString& numero)
{
    const QString d = numero.trimmed();
    if (tipo == QLatin1String("3") && d.size() == 14)
        return QStringLiteral("CNPJ %1.%2.%3/%4-%5").arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (tipo == QLatin1String("2") && d.size() >= 12)
        return QStringLiteral("CEI %1.%2.%3/%4").arg(d.left(2), d.mid(2, 3), d.mid(5, 5), d.mid(10));
    if (tipo == QLatin1String("1") && d.size() == 11)
        return QStringLiteral("CPF %1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}

}  // namespace

void TfrmDocumentoFuncionario::imprimeSelecao()
{
    if (SelectedClientDataSet.isEmpty()) {
        SemDados();
        return;
    }
    std::vector<qint64> pessoas;
    for (int r = 0; r < SelectedClientDataSet.recordCount(); ++r)
        pessoas.push_back(SelectedClientDataSet.valueAt(r, SelectedClientDataSet.fieldIndex(QStringLiteral("ID_FUNCIONARIO"))).toLongLong());
    QHash<qint64, QVariantList> cadastro;
    {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), pessoas);
        vcl::Query q(tr, QStringLiteral(
                             "select F.ID, P.DOCUMENTO, P.PIS, P.RG, P.NUMERO_CARTEIRA, P.SERIE_CARTEIRA, P.UF_CARTEIRA,"
                             " F.DIAS_CONTR_EXP1, F.DIAS_CONTR_EXP2, coalesce(A.NOME_CARGO, H.NOME_CARGO),"
                             " coalesce(A.SALARIO, H.SALARIO), coalesce(A.TP_SAL, H.TP_SAL), P.DATA_NASCIMENTO,"
                             " C.NOME, dateadd(-1 day to X.DATA_CONTRATO_VENCER), E.TIPO_DOC, E.NUM_DOC"
                             " from FP_FUNCIONARIO_SADE F join GE_PESSOAS P on P.ID = F.ID_PESSOAS"
                             " join GE_EMPRESAS E on E.ID = F.ID_EMPRESA"
                             " left join GE_CIDADES C on C.ID = E.ID_CIDADE"
                             " left join GET_CONTRATO_EXPERIENCIA_VENCER(F.ID) X on 1 = 1"
                             " left join BUSCA_SALARIO(F.DATA_ADMISSAO, F.ID) A on 1 = 1"
                             " left join BUSCA_SALARIO(current_date, F.ID) H on 1 = 1"
                             " where exists (select 1 from GE_LISTA_IDS L where L.LISTA = 'FUNCIONARIOS' and L.ID = F.ID)"));
        for (q.open(); q.next();) {
            QVariantList v;
            for (int c = 1; c < int(std::size(ColunasCadastro)); ++c)
                v << q.value(c);
            v << DocumentoEmpresa(q.value(int(std::size(ColunasCadastro))).toString().trimmed(),
                                  q.value(int(std::size(ColunasCadastro)) + 1).toString());
            cadastro.insert(q.value(0).toLongLong(), v);
        }
    }
    // each person's copies together, in the selection's order, with what the registry holds
    const int n = vias();
    vcl::RecordSet dados;
    for (int c = 0; c < SelectedClientDataSet.fieldCount(); ++c) {
        const vcl::Field& f = SelectedClientDataSet.field(c);
        dados.addField(f.name(), f.type(), f.size());
    }
    for (const auto& c : ColunasCadastro)
        dados.addField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    dados.createDataSet();
    const int id = SelectedClientDataSet.fieldIndex(QStringLiteral("ID_FUNCIONARIO"));
    for (int r = 0; r < SelectedClientDataSet.recordCount(); ++r) {
        QVariantList linha;
        for (int c = 0; c < SelectedClientDataSet.fieldCount(); ++c)
            linha << SelectedClientDataSet.valueAt(r, c);
        QVariantList registro = cadastro.value(SelectedClientDataSet.valueAt(r, id).toLongLong());
        registro.resize(qsizetype(std::size(ColunasCadastro)));
        linha << registro;
        for (int i = 0; i < n; ++i)
            dados.appendLoadedRow(linha);
    }
    dados.endLoad();
    frxDBDatasetSelected = &dados;
    TfrmPadraoMultiselecaoFuncionariosMultiRel::bbtnOkRelClick();
}

TfrmDocumentoData::TfrmDocumentoData(const QString& titulo, const QString& modelo, const Data& d, QWidget* parent)
    : TfrmDocumentoFuncionario(titulo, modelo, Vias::Sim, parent), m_mensagem(d.mensagem), m_variavel(d.variavel)
{
    data = CampoData(d.nome, d.rotulo);
}

void TfrmDocumentoData::Valida(TErrosBotaoOk& erros) { ExigeData(erros, data, m_mensagem); }

void TfrmDocumentoData::ReportParametersLoad(vcl::Report& report) { report.setVariable(m_variavel, data->editText()); }
