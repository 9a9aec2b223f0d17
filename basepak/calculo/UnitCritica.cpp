#include "calculo/UnitCritica.h"

namespace {

void acrescenta(vcl::RecordSet& rs, const QVariantList& valores)
{
    rs.append();
    for (int i = 0; i < valores.size(); ++i)
        rs.field(i).setValue(valores[i]);
    rs.post();
}

}  // namespace

TCritica::TCritica()
{
    m_empresas.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    m_empresas.addField(QStringLiteral("DESCRICAO"), vcl::FieldType::String, 100);
    m_funcionarios.addField(QStringLiteral("ID"), vcl::FieldType::BigInt);
    m_funcionarios.addField(QStringLiteral("DESCRICAO"), vcl::FieldType::String, 100);
    m_funcionarios.addField(QStringLiteral("IDEMP"), vcl::FieldType::BigInt);
    for (vcl::RecordSet* ocorrencias : {&m_erros, &m_alertas}) {
        ocorrencias->addField(QStringLiteral("IDFUNC"), vcl::FieldType::BigInt);
        ocorrencias->addField(QStringLiteral("OCORRENCIA"), vcl::FieldType::TextBlob);
    }
    for (vcl::RecordSet* rs : {&m_empresas, &m_funcionarios, &m_erros, &m_alertas})
        rs->createDataSet();
}

TCritica::~TCritica() = default;

void TCritica::Erro(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
                    int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject*)
{
    // an error read again (an event each total reads, say) is one error of the employee
    if (m_errosDitos.contains({IDFuncionario, Mensagem}))
        return;
    m_errosDitos.insert({IDFuncionario, Mensagem});
    registra(m_erros, Mensagem, IDFuncionario, DescricaoFuncionario, IDEmpresa, DescricaoEmpresa);
}

void TCritica::Aviso(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
                     int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject*)
{
    registra(m_alertas, Mensagem, IDFuncionario, DescricaoFuncionario, IDEmpresa, DescricaoEmpresa);
}

void TCritica::registra(vcl::RecordSet& destino, const QString& Mensagem, int64_t IDFuncionario,
                        const QString& DescricaoFuncionario, int64_t IDEmpresa, const QString& DescricaoEmpresa)
{
    if (!m_idsEmpresas.contains(IDEmpresa)) {
        acrescenta(m_empresas, {qint64(IDEmpresa), DescricaoEmpresa});
        m_idsEmpresas.insert(IDEmpresa);
    }
    if (!m_idsFuncionarios.contains({IDFuncionario, IDEmpresa})) {
        acrescenta(m_funcionarios, {qint64(IDFuncionario), DescricaoFuncionario, qint64(IDEmpresa)});
        m_idsFuncionarios.insert({IDFuncionario, IDEmpresa});
    }
    acrescenta(destino, {qint64(IDFuncionario), Mensagem});
}

bool TCritica::RetiraAlertas(int64_t IDFuncionario)
{
    bool tinha = false;
    while (m_alertas.locate(QStringLiteral("IDFUNC"), qint64(IDFuncionario))) {
        m_alertas.remove();
        tinha = true;
    }
    return tinha;
}

void TCritica::Limpa()
{
    for (vcl::RecordSet* rs : {&m_empresas, &m_funcionarios, &m_erros, &m_alertas})
        rs->emptyDataSet();
    m_idsEmpresas.clear();
    m_idsFuncionarios.clear();
    m_errosDitos.clear();
}
