#include "calculo/UnitCritica.h"

namespace {

void acrescenta(vcl::RecordSet& rs, const QVariantList& valores)
{
    rs.append();
    for (int i = 0; i < valores.size(); ++i)
        rs.field(i).setValue(valores[i]);
    rs.post();
}

// What makes two entries of one employee the same: the message, whichever calculation (the text
// before the first carriage return) logged it.
QString semCalculo(const QString& Mensagem)
{
    const qsizetype quebra = Mensagem.indexOf(QLatin1Char('\r'));
    return quebra < 0 ? Mensagem : Mensagem.mid(quebra + 1);
}

}  // namespace

QString TCritica::EmUmaLinha(const QString& Mensagem)
{
    const qsizetype quebra = Mensagem.indexOf(QLatin1Char('\r'));
    QString linha = quebra < 0 ? Mensagem : Mensagem.left(quebra).trimmed() + QStringLiteral(": ") + Mensagem.mid(quebra + 1);
    linha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return linha.simplified();
}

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
        ocorrencias->addField(CampoLinha, vcl::FieldType::TextBlob);
    }
    for (vcl::RecordSet* rs : {&m_empresas, &m_funcionarios, &m_erros, &m_alertas})
        rs->createDataSet();
}

TCritica::~TCritica() = default;

void TCritica::Erro(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
                    int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject*)
{
    // an error read again (an event each total reads, say) is one error of the employee
    registra(m_erros, m_errosDitos, Mensagem, IDFuncionario, DescricaoFuncionario, IDEmpresa, DescricaoEmpresa);
}

void TCritica::Aviso(const QString& Mensagem, int64_t IDFuncionario, const QString& DescricaoFuncionario,
                     int64_t IDEmpresa, const QString& DescricaoEmpresa, TObject*)
{
    registra(m_alertas, m_alertasDitos, Mensagem, IDFuncionario, DescricaoFuncionario, IDEmpresa, DescricaoEmpresa);
}

void TCritica::registra(vcl::RecordSet& destino, QSet<std::pair<int64_t, QString>>& ditos, const QString& Mensagem,
                        int64_t IDFuncionario, const QString& DescricaoFuncionario, int64_t IDEmpresa,
                        const QString& DescricaoEmpresa)
{
    const std::pair<int64_t, QString> chave{IDFuncionario, semCalculo(Mensagem)};
    if (ditos.contains(chave))
        return;
    ditos.insert(chave);
    if (!m_idsEmpresas.contains(IDEmpresa)) {
        acrescenta(m_empresas, {qint64(IDEmpresa), DescricaoEmpresa});
        m_idsEmpresas.insert(IDEmpresa);
    }
    if (!m_idsFuncionarios.contains({IDFuncionario, IDEmpresa})) {
        acrescenta(m_funcionarios, {qint64(IDFuncionario), DescricaoFuncionario, qint64(IDEmpresa)});
        m_idsFuncionarios.insert({IDFuncionario, IDEmpresa});
    }
    acrescenta(destino, {qint64(IDFuncionario), Mensagem, EmUmaLinha(Mensagem)});
}

bool TCritica::RetiraAlertas(int64_t IDFuncionario)
{
    bool tinha = false;
    while (m_alertas.locate(QStringLiteral("IDFUNC"), qint64(IDFuncionario))) {
        m_alertas.remove();
        tinha = true;
    }
    m_alertasDitos.removeIf([IDFuncionario](const std::pair<int64_t, QString>& d) { return d.first == IDFuncionario; });
    return tinha;
}

void TCritica::Limpa()
{
    for (vcl::RecordSet* rs : {&m_empresas, &m_funcionarios, &m_erros, &m_alertas})
        rs->emptyDataSet();
    m_idsEmpresas.clear();
    m_idsFuncionarios.clear();
    m_errosDitos.clear();
    m_alertasDitos.clear();
}
