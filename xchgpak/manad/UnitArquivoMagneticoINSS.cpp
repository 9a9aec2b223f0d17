#include "manad/UnitArquivoMagneticoINSS.h"

#include "base/UnitCadastroDoArquivo.h"

#include <QMetaType>
#include <QSettings>

#include <algorithm>
#include <map>
#include <vector>

#include "base/UnitArquivoExportacao.h"
#include "base/UnitConfiguracoesInstalacao.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "helpers/UnitFuncoes.h"
#include "sefip/UnitRegistrosSEFIP.h"

namespace {

// How a column is written besides its type: dates ddmmyyyy and amounts with a decimal comma always.
enum class TCampo {
    Texto,        // as the procedure gives it
    Aparado,      // without the blanks around it
    SemMascara,   // letters and digits only
    Competencia,  // a date as mmyyyy
};

// The registry numbers whose check digits the column's value must have; CnpjCei is a CNPJ when it
// has 14 digits and a CEI, unchecked, otherwise.
enum class TInscricao { Nenhuma, Cnpj, Cpf, Nit, CnpjCei };

struct TColuna {
    const char* nome;
    TCampo campo = TCampo::Texto;
    TInscricao inscricao = TInscricao::Nenhuma;
};

constexpr TCampo A = TCampo::Aparado;

const std::vector<TColuna> Colunas0000 = {{"REG"}, {"NOME"}, {"CNPJ", A, TInscricao::Cnpj}, {"CPF", A, TInscricao::Cpf},
                                          {"CEI"}, {"NIT", A, TInscricao::Nit},
                                          {"UF"},      {"IE"},       {"COD_MUN"},   {"IM", A},    {"SUFRAMA", A},
                                          {"IND_CENTR"}, {"DT_INI"}, {"DT_FIM"},    {"COD_VER"},  {"COD_FIN"}, {"IND_ED"}};
const std::vector<TColuna> Colunas0050 = {
    {"REG"},      {"NOME"},    {"CNPJ", TCampo::SemMascara, TInscricao::Cnpj}, {"CPF", TCampo::SemMascara, TInscricao::Cpf},
    {"CRC", A},   {"DT_INI"},
    {"DT_FIM"},   {"ENDERECO"}, {"NUM", A}, {"COMPL"}, {"BAIRRO"}, {"CEP"}, {"UF"}, {"CP", A}, {"CEP_CP", A},
    {"TELEFONE", A}, {"FAX", A}, {"E_MAIL"}};
const std::vector<TColuna> ColunasK050 = {
    {"REG"},  {"NUM_DOC", TCampo::Texto, TInscricao::CnpjCei}, {"DT_INC_ALT"}, {"COD_REG_TRAB"},
    {"CPF", TCampo::Texto, TInscricao::Cpf}, {"NIT", TCampo::Texto, TInscricao::Nit}, {"COD_CATEG", A},
    {"NOME"}, {"DT_NASC"}, {"DT_ADMISSAO"}, {"DT_DESLIGAMENTO"}, {"IND_VINC", A}, {"TIPO_ATO_NOM", A},
    {"NM_ATO_NOM", A}, {"DT_ATO_NOM", A}};
constexpr TColuna CnpjCei = {"CNPJ_CEI", TCampo::Texto, TInscricao::CnpjCei};
const std::vector<TColuna> ColunasK100 = {{"REG"},    {"DT_INC_ALT"}, {"COD_LTC"}, CnpjCei, {"DESC_LTC"},
                                          {"CNPJ_CEI_TOM", TCampo::Texto, TInscricao::CnpjCei}};
const std::vector<TColuna> ColunasK150 = {{"REG"}, CnpjCei, {"DT_INC_ALT"}, {"COD_RUBRICA"}, {"DESC_RUBRICA"}};
const std::vector<TColuna> ColunasK250 = {
    {"REG"},     CnpjCei,   {"IND_FL"}, {"COD_LTC", A}, {"COD_REG_TRAB"}, {"DT_COMP", TCampo::Competencia},
    {"DT_PGTO"}, {"COD_CBO"},    {"COD_OCORR", A}, {"DESC_CARGO"}, {"QTD_DEP_IR"}, {"QTD_DEP_SF"},
    {"VL_BASE_IRRF"}, {"VL_BASE_PS"}};
const std::vector<TColuna> ColunasK300 = {
    {"REG"},     CnpjCei, {"IND_FL"}, {"COD_LTC"}, {"COD_REG_TRAB"}, {"DT_COMP", TCampo::Competencia},
    {"COD_RUBR"}, {"VLR_RUBR"}, {"IND_RUBR"}, {"IND_BASE_IRRF", A}, {"IND_BASE_PS", A}};

QString campo(const QVariantMap& linha, const TColuna& c)
{
    const QVariant v = linha.value(QString::fromLatin1(c.nome));
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().toString(c.campo == TCampo::Competencia ? QStringLiteral("MMyyyy") : QStringLiteral("ddMMyyyy"));
    if (v.metaType() == QMetaType::fromType<vcl::Currency>())
        return v.value<vcl::Currency>().toBrazilian(2, false);
    const QString t = v.toString();
    // a CNPJ, CPF or NIT is written by its digits at its kind's width, whatever mask it was stored with
    const TDocumento tipo = c.inscricao == TInscricao::Cnpj  ? TDocumento::Cnpj
                            : c.inscricao == TInscricao::Cpf ? TDocumento::Cpf
                            : c.inscricao == TInscricao::Nit ? TDocumento::Pis
                                                             : TDocumento::Outro;
    if (tipo != TDocumento::Outro)
        if (const std::optional<QString> digitos = DigitosDocumento(tipo, t))
            return *digitos;
    // the establishment's CNPJ or CEI by its digits too: the kinds are told apart by their widths
    if (c.inscricao == TInscricao::CnpjCei && !t.trimmed().isEmpty())
        if (const std::optional<QString> digitos = DigitosDocumento(TDocumento::Cnpj, t)) {
            const auto algarismos = std::count_if(t.begin(), t.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
            return algarismos == LarguraDocumento(TDocumento::Cei) ? digitos->right(algarismos) : *digitos;
        }
    switch (c.campo) {
    case TCampo::Aparado:
        return t.trimmed();
    case TCampo::SemMascara:
        return TiraMask(t);
    default:
        return t;
    }
}

// What every line of a company's file is checked against: the period's last day, the persons
// registered with a disability, and the company as a refusal of its own inscription names it.
struct TConferencia {
    QDate fim;
    QSet<qint64> deficientes;
    QString empresa;
};

// Refuses a CNPJ, CPF or NIT whose check digits are wrong, naming the record, the column and the
// row (its NOME when it has one; the company for its own inscription, whatever line carries it):
// the validator refuses the whole file for it.
void confere(const QVariantMap& valores, const TColuna& c, const QString& valor, const TConferencia& conferencia)
{
    const QString digitos = TiraMask(valor);
    TDocumento tipo = TDocumento::Outro;
    switch (c.inscricao) {
    case TInscricao::Nenhuma:
        return;
    case TInscricao::Cnpj:
        tipo = TDocumento::Cnpj;
        break;
    case TInscricao::Cpf:
        tipo = TDocumento::Cpf;
        break;
    case TInscricao::Nit:
        tipo = TDocumento::Pis;
        break;
    case TInscricao::CnpjCei:
        tipo = digitos.size() == 14 ? TDocumento::Cnpj : digitos.size() == 12 ? TDocumento::Cei : TDocumento::Outro;
        break;
    }
    const QString registro = valores.value(QStringLiteral("REG")).toString().trimmed();
    // a worker is declared by his NIT: without one the validator cannot place him
    const bool exigido = registro == u"K050" && c.inscricao == TInscricao::Nit;
    if (DocumentoValido(tipo, digitos) && !(exigido && digitos.trimmed().isEmpty()))
        return;
    const QString nome = valores.value(QStringLiteral("NOME")).toString().trimmed();
    // a worker's registration code is his kind followed by his code ("F00004")
    const QString codigo = valores.value(QStringLiteral("COD_REG_TRAB")).toString().trimmed();
    const QString linha = c.inscricao == TInscricao::CnpjCei                ? conferencia.empresa
                          : registro == u"K050" && !codigo.isEmpty() ? NomeFuncionario(codigo.mid(1), nome)
                          : nome.isEmpty()                          ? registro
                                                                     : nome;
    TRegistro(QStringLiteral("Registro ") + registro, linha)
        .DocumentoExigido(c.nome, tipo, digitos, int(digitos.size()));
}

// Refuses an employee's contract the law forbids, as the other files do: an admission after the
// dismissal or after the file's period, no birth or a birth after the admission, an age below or
// above the law's (category 07 is the apprentice's).
void confereContrato(const QVariantMap& valores, const TConferencia& conferencia)
{
    const QString codigo = valores.value(QStringLiteral("COD_REG_TRAB")).toString().trimmed();
    if (valores.value(QStringLiteral("REG")).toString().trimmed() != u"K050" || !codigo.startsWith(u'F'))
        return;
    const auto data = [&](const char* coluna) { return valores.value(QString::fromLatin1(coluna)).toDate(); };
    const bool deficiente = conferencia.deficientes.contains(valores.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong());
    TRegistro(QStringLiteral("Registro K050"), NomeFuncionario(codigo.mid(1), valores.value(QStringLiteral("NOME")).toString()))
        .Contrato(data("DT_ADMISSAO"), data("DT_DESLIGAMENTO"))
        .AdmitidoAte(data("DT_ADMISSAO"), conferencia.fim,
                     QStringLiteral("competência %1 do arquivo").arg(conferencia.fim.toString(QStringLiteral("MM/yyyy"))))
        .Idade(data("DT_NASC"), data("DT_ADMISSAO"),
               CategoriaAprendiz(valores.value(QStringLiteral("COD_CATEG")).toString(), deficiente,
                                 DeclaradoAte(conferencia.fim, data("DT_DESLIGAMENTO"))));
}

// Refuses a negative amount, as every other file does: the validator takes none.
void confereValor(const QVariantMap& valores, const TColuna& c)
{
    const QVariant v = valores.value(QString::fromLatin1(c.nome));
    if (v.metaType() != QMetaType::fromType<vcl::Currency>() || v.value<vcl::Currency>() >= vcl::Currency())
        return;
    const QString registro = valores.value(QStringLiteral("REG")).toString().trimmed();
    const QString codigo = valores.value(QStringLiteral("COD_REG_TRAB")).toString().trimmed();
    const QString nome = valores.value(QStringLiteral("NOME")).toString().trimmed();
    // a worker's lines but K050 carry his code alone
    const QString linha = codigo.size() < 2 ? (nome.isEmpty() ? registro : nome)
                          : nome.isEmpty()   ? QStringLiteral("Funcionário ") + codigo.mid(1)
                                             : NomeFuncionario(codigo.mid(1), nome);
    TRegistro(QStringLiteral("Registro ") + registro, linha).Montante(c.nome, v.value<vcl::Currency>(), TArredondamento::Trunca);
}

QString linha(const QVariantMap& valores, const std::vector<TColuna>& colunas, const TConferencia& conferencia)
{
    confereContrato(valores, conferencia);
    QStringList campos;
    for (const TColuna& c : colunas) {
        confereValor(valores, c);
        campos << campo(valores, c);
        confere(valores, c, campos.last(), conferencia);
    }
    return LinhaDelimitada(campos);
}

QString data(const QDate& d) { return d.toString(QStringLiteral("ddMMyyyy")); }

// The rows of a record kind's procedure, in its order.
std::vector<QVariantMap> linhas(vcl::Transaction& tr, const char* registro, qint64 idEmpresa, const QDate& inicio,
                                const QDate& fim)
{
    vcl::Query q(tr, QStringLiteral("select * from MAGNETICO_INSS_%1(:ID_EMP, :DATA_INI, :DATA_FIM)")
                         .arg(QString::fromLatin1(registro)));
    q.setParam(QStringLiteral("ID_EMP"), idEmpresa);
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.open();
    std::vector<QVariantMap> r;
    while (q.next())
        r.push_back(LinhaAtual(q));
    return r;
}

bool temMovimento(vcl::Transaction& tr, qint64 idEmpresa, const QDate& inicio, const QDate& fim)
{
    vcl::Query q(tr, QStringLiteral("select first 1 fp_movimento.id from fp_movimento"
                                    " left join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                                    " where fp_movimento.data_ref between :DATA_INI and :DATA_FIM"
                                    " and fp_funcionario_sade.id_empresa = :ID_EMP"));
    q.setParam(QStringLiteral("ID_EMP"), idEmpresa);
    q.setParam(QStringLiteral("DATA_INI"), inicio);
    q.setParam(QStringLiteral("DATA_FIM"), fim);
    q.open();
    return q.next();
}

}  // namespace

QString ChaveNomeFornecedorMagneticoINSS() { return QStringLiteral("SEFIP/NomeFornecedor"); }
QString ChaveTelefoneFornecedorMagneticoINSS() { return QStringLiteral("SEFIP/TelefoneFornecedor"); }
QString ChaveEmailFornecedorMagneticoINSS() { return QStringLiteral("SEFIP/EmailFornecedor"); }

TFornecedorMagneticoINSS FornecedorMagneticoINSS()
{
    return {ValorDaInstalacao(ChaveNomeFornecedorMagneticoINSS()), CnpjFornecedorSEFIP(),
            ValorDaInstalacao(ChaveTelefoneFornecedorMagneticoINSS()), ValorDaInstalacao(ChaveEmailFornecedorMagneticoINSS())};
}

QDate UltimoDiaMes(const QDate& data) { return QDate(data.year(), data.month(), 1).addMonths(1).addDays(-1); }

std::optional<QStringList> MontaArquivoMagneticoINSS(vcl::Transaction& tr, qint64 idEmpresa, const QDate& inicio,
                                                     const QDate& fim, const TFornecedorMagneticoINSS& fornecedor,
                                                     const TProgressoMagneticoINSS& progresso)
{
    const std::vector<QVariantMap> empresa = linhas(tr, "0000", idEmpresa, inicio, fim);
    if (empresa.empty())
        return std::nullopt;
    ConfereCadastroArquivo(tr, {{idEmpresa}, inicio, fim, std::nullopt});

    TConferencia conferencia{fim, FuncionariosComDeficiencia(tr), {}};
    {
        vcl::Query q(tr, QStringLiteral("SELECT CODIGO, NOME FROM GE_EMPRESAS WHERE ID = :E"));
        q.setParam(QStringLiteral("E"), idEmpresa);
        q.open();
        if (q.next())
            conferencia.empresa = QStringLiteral("Empresa %1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    }
    QStringList arquivo;
    std::map<QString, int> contagem;
    auto poe = [&](const QString& registro, const QString& texto) {
        arquivo << texto;
        ++contagem[registro];
    };

    poe(QStringLiteral("0000"), linha(empresa.front(), Colunas0000, conferencia));
    poe(QStringLiteral("0001"), QStringLiteral("0001|0"));
    progresso.inicia(QStringLiteral("Verificando Regitro 0050"), 1);
    const std::vector<QVariantMap> contador = linhas(tr, "0050", idEmpresa, inicio, fim);
    if (!contador.empty())
        poe(QStringLiteral("0050"), linha(contador.front(), Colunas0050, conferencia));
    const QString cnpjFornecedor = TiraMask(fornecedor.cnpj);
    TRegistro(QStringLiteral("Registro 0100"), fornecedor.nome).Documento("CNPJ", TDocumento::Cnpj, cnpjFornecedor, int(cnpjFornecedor.size()));
    poe(QStringLiteral("0100"), LinhaDelimitada({QStringLiteral("0100"), fornecedor.nome, QStringLiteral("DIRETOR"), data(inicio),
                                                 data(fim), cnpjFornecedor, QString(), fornecedor.telefone,
                                                 fornecedor.telefone, fornecedor.email}));
    // the closing line counts the lines the block holds, the accountant's only when there is one
    poe(QStringLiteral("0990"), QStringLiteral("0990|%1").arg(arquivo.size() + 1));

    progresso.inicia(QStringLiteral("Verificando Regitro K001"), 1);
    poe(QStringLiteral("K001"), temMovimento(tr, idEmpresa, inicio, fim) ? QStringLiteral("K001|0") : QStringLiteral("K001|1"));
    int bloco = 0;
    const std::pair<const char*, const std::vector<TColuna>*> registrosK[] = {
        {"K050", &ColunasK050}, {"K100", &ColunasK100}, {"K150", &ColunasK150}, {"K250", &ColunasK250}, {"K300", &ColunasK300}};
    for (const auto& [registro, colunas] : registrosK) {
        const QString nome = QString::fromLatin1(registro);
        if (nome == u"K250")
            progresso.inicia(QStringLiteral("Preparando Regitro K250"), 0);
        const std::vector<QVariantMap> rows = linhas(tr, registro, idEmpresa, inicio, fim);
        progresso.inicia(QStringLiteral("Verificando Regitro ") + nome, int(rows.size()));
        contagem[nome] = 0;
        for (const QVariantMap& l : rows) {
            poe(nome, linha(l, *colunas, conferencia));
            progresso.avanca(QStringLiteral("Regitro ") + nome, contagem[nome]);
        }
        bloco += contagem[nome];
    }
    poe(QStringLiteral("K990"), QStringLiteral("K990|%1").arg(bloco + 2));

    poe(QStringLiteral("9001"), QStringLiteral("9001|0"));
    // the totals name only the kinds the file holds, then block 9's own three
    int totais = 0;
    for (const char* registro : {"0000", "0001", "0050", "0100", "0990", "K001", "K050", "K100", "K150", "K200", "K250",
                                 "K300", "K990", "9001"}) {
        const QString nome = QString::fromLatin1(registro);
        if (contagem[nome] == 0)
            continue;
        arquivo << QStringLiteral("9900|%1|%2").arg(nome).arg(contagem[nome]);
        ++totais;
    }
    totais += 3;
    arquivo << QStringLiteral("9900|9900|%1").arg(totais) << QStringLiteral("9900|9990|1") << QStringLiteral("9900|9999|1");
    // block 9: its opening, the totals, its closing and the file's
    arquivo << QStringLiteral("9990|%1").arg(totais + 3);
    arquivo << QStringLiteral("9999|%1").arg(arquivo.size() + 1);
    return arquivo;
}
