#include "base/UnitArquivoExportacao.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <map>

#include "Frxodexporttxt.h"
#include "db/FbDatabase.h"
#include "core/UnitFimPedido.h"
#include "helpers/UnitConferenciaCadastro.h"
#include "helpers/UnitDigitoRepetido.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitGravacaoSegura.h"

TErroRegistro::TErroRegistro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

TErroGravacaoArquivo::TErroGravacaoArquivo(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

namespace {

// a / b for b > 0, truncated toward zero or rounded half away from zero
qint64 divide(__int128 a, __int128 b, TArredondamento modo)
{
    __int128 q = a / b;
    const __int128 r = a % b;
    if (modo == TArredondamento::Arredonda && 2 * (r < 0 ? -r : r) >= b)
        q += a < 0 ? -1 : 1;
    return qint64(q);
}

QString erroGravacao(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("Erro ao gravar o arquivo: %1\n%2").arg(caminho, motivo);
}

}  // namespace

qint64 Centavos(vcl::Currency valor, TArredondamento modo)
{
    return divide(valor.raw(), vcl::Currency::Scale / 100, modo);
}

qint64 CentavosPercentual(vcl::Currency valor, vcl::Currency percentual, TArredondamento modo)
{
    // raw units are 1/10000: cents = valor.raw/100 * percentual.raw/10000/100
    return divide(__int128(valor.raw()) * percentual.raw(), __int128(100) * 10000 * 100, modo);
}

QVariantMap LinhaAtual(const vcl::Query& q)
{
    QVariantMap linha;
    for (int i = 0; i < q.columnCount(); ++i)
        linha.insert(q.column(i).name, q.value(i));
    return linha;
}

std::vector<QVariantMap> LinhasLidas(vcl::Query& q)
{
    std::vector<QVariantMap> r;
    q.open();
    while (q.next())
        r.push_back(LinhaAtual(q));
    q.close();
    return r;
}

QHash<qint64, QString> CodigosFuncionarios(vcl::Transaction& tr, qint64 empresa)
{
    vcl::Query q(tr, QStringLiteral("SELECT ID, CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), empresa);
    QHash<qint64, QString> codigos;
    for (q.open(); q.next();)
        codigos.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    return codigos;
}

QString NomeFuncionario(const QString& codigo, const QString& nome)
{
    return QStringLiteral("Funcionário %1 - %2").arg(codigo, nome.trimmed());
}

namespace {

// An insured person as a pair of persons under one number names him.
struct Pessoa {
    TPessoaCadastro cadastro;
    QString nome, empresa, numero;  // numero: as this row stores it
};

// The pairs of persons of the companies that conta() takes, by id, admission and dismissal, with
// every other person of the database under the same number of the kind tipo (compared by its
// digits, however stored): "<kind> <number>: <one> e <other>", each described by texto(person,
// with company); the same person registered again (MesmaPessoa) is one.
QStringList compartilhados(vcl::Transaction& tr, const std::vector<qint64>& empresas, const TContaVinculo& conta, TDocumento tipo,
                           const std::function<QString(const Pessoa&, bool)>& texto)
{
    const QString numero = tipo == TDocumento::Pis ? QStringLiteral("P.PIS") : QStringLiteral("P.DOCUMENTO");
    const QString colunas = QStringLiteral("SELECT F.ID, F.CODIGO, P.NOME_RED, P.PIS, P.DOCUMENTO, F.DATA_ADMISSAO, F.DATA_DESLIGAMENTO,"
                                           " P.ID, E.CODIGO, P.NOME, P.DATA_NASCIMENTO FROM FP_FUNCIONARIO_SADE F"
                                           " JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS + 0 JOIN GE_EMPRESAS E ON E.ID = F.ID_EMPRESA");
    const auto pessoa = [tipo](const vcl::Query& q) {
        return Pessoa{{q.value(7).toLongLong(), q.value(9).toString(), q.value(10).toDate(), q.value(4).toString(), q.value(3).toString()},
                      NomeFuncionario(q.value(1).toString().trimmed(), q.value(2).toString()),
                      q.value(8).toString().trimmed(), q.value(tipo == TDocumento::Pis ? 3 : 4).toString().trimmed()};
    };
    // each bond's person by her own key ("+ 0"): a person as the outer row would search the
    // company's whole index of bonds for each one
    const auto chave = [tipo](const vcl::Query& q) { return ChaveDocumento(tipo, q.value(tipo == TDocumento::Pis ? 3 : 4).toString()); };
    // by number, each person once: first the file's in the order of their codes, then the others
    std::map<QString, std::vector<Pessoa>> porNumero;
    const auto poe = [&](std::vector<Pessoa>& pessoas, const Pessoa& p) {
        if (std::none_of(pessoas.begin(), pessoas.end(), [&](const Pessoa& o) { return MesmaPessoa(o.cadastro, p.cadastro); }))
            pessoas.push_back(p);
    };
    vcl::Query q(tr, colunas + QStringLiteral(" WHERE F.ID_EMPRESA = :E ORDER BY F.CODIGO"));
    for (const qint64 empresa : empresas) {
        q.setParam(QStringLiteral("E"), empresa);
        for (q.open(); q.next();) {
            const QString n = chave(q);
            // a number of zeros is nobody's: the files refuse it on its own
            if (!n.isEmpty() && DocumentoValido(tipo, n) && conta(q.value(0).toLongLong(), q.value(5).toDate(), q.value(6).toDate()))
                poe(porNumero[n], pessoa(q));
        }
        q.close();
    }
    if (porNumero.empty())
        return {};
    // a number is one person's wherever the office registered him: the other companies count too
    vcl::Query todas(tr, colunas + QStringLiteral(" WHERE %1 IS NOT NULL ORDER BY E.CODIGO, F.CODIGO").arg(numero));
    for (todas.open(); todas.next();)
        if (const auto it = porNumero.find(chave(todas)); it != porNumero.end())
            poe(it->second, pessoa(todas));
    QStringList pares;
    for (const auto& grupo : porNumero)
        for (size_t i = 1, n = grupo.second.size(); i < n; ++i) {
            const std::vector<Pessoa>& pessoas = grupo.second;
            const bool empresasDiferentes = pessoas[0].empresa != pessoas[i].empresa;
            pares << QStringLiteral("%1 %2: %3 e %4").arg(RotuloDocumento(tipo), pessoas[0].numero, texto(pessoas[0], empresasDiferentes),
                                                          texto(pessoas[i], empresasDiferentes));
        }
    return pares;
}

QString daEmpresa(const Pessoa& p, bool comEmpresa) { return comEmpresa ? QStringLiteral(" da empresa ") + p.empresa : QString(); }

QString nascimento(const Pessoa& p)
{
    return p.cadastro.nascimento.isValid() ? QStringLiteral("nascimento ") + p.cadastro.nascimento.toString(QStringLiteral("dd/MM/yyyy"))
                                           : QStringLiteral("sem data de nascimento");
}

bool noPeriodo(const QDate& admissao, const QDate& desligamento, const QDate& inicio, const QDate& fim)
{
    return admissao.isValid() && admissao <= fim && (!desligamento.isValid() || desligamento >= inicio);
}

}  // namespace

QStringList PisCompartilhados(vcl::Transaction& tr, const std::vector<qint64>& empresas, const TContaVinculo& conta)
{
    // what tells two persons of one PIS apart: a CPF, or the birth
    return compartilhados(tr, empresas, conta, TDocumento::Pis, [](const Pessoa& p, bool comEmpresa) {
        const QString cpf = p.cadastro.cpf.trimmed();
        return QStringLiteral("%1 (%2, %3)%4")
            .arg(p.nome, cpf.isEmpty() ? QStringLiteral("sem CPF") : QStringLiteral("CPF ") + cpf, nascimento(p), daEmpresa(p, comEmpresa));
    });
}

QStringList CpfCompartilhados(vcl::Transaction& tr, const std::vector<qint64>& empresas, const TContaVinculo& conta)
{
    return compartilhados(tr, empresas, conta, TDocumento::Cpf, [](const Pessoa& p, bool comEmpresa) {
        return QStringLiteral("%1 (%2)%3").arg(p.nome, nascimento(p), daEmpresa(p, comEmpresa));
    });
}

QStringList CpfCompartilhadosNoPeriodo(vcl::Transaction& tr, const std::vector<qint64>& empresas, const QDate& inicio,
                                      const QDate& fim)
{
    return CpfCompartilhados(tr, empresas, [&](qint64, const QDate& a, const QDate& d) { return noPeriodo(a, d, inicio, fim); });
}

QString EmailLimpo(const QString& texto)
{
    return Frxodexporttxt::Remove(texto).remove(u' ');
}

bool CompetenciaDoFgtsDigital(int ano, int mes)
{
    return ano > 2024 || (ano == 2024 && mes >= 3);
}

QString PerguntaConferenciaFgtsDigital(const QString& arquivo, const QString& competencia)
{
    return QStringLiteral("A competência %2 não é mais declarada pela %1: desde a competência 03/2024 o FGTS é"
                          " declarado pelo eSocial e recolhido pelo FGTS Digital; a %1 serve até a competência 02/2024.\n"
                          "Gravar o arquivo assim mesmo, só como conferência do mês?")
        .arg(arquivo, competencia);
}

QString ConferenciaFgtsDigitalGravada(const QString& arquivo, const QString& competencia)
{
    return QStringLiteral("Arquivo de conferência da %1 gravado. Ele não é declaração: a competência %2 se declara pelo"
                          " eSocial e se recolhe pelo FGTS Digital.")
        .arg(arquivo, competencia);
}

bool AnoSemDIRF(int anoCalendario) { return anoCalendario >= 2025; }

QString DirfEncerrada(int anoCalendario)
{
    return QStringLiteral("Não há DIRF do ano-calendário %1: os rendimentos pagos e o imposto retido a partir de"
                          " 01/01/2025 são declarados pela EFD-Reinf e pelo eSocial. A última DIRF é a do ano-calendário"
                          " 2024.")
        .arg(anoCalendario);
}

bool AnoForaDoLeiauteDIRF(int anoCalendario, int ultimoAno) { return anoCalendario > ultimoAno && !AnoSemDIRF(anoCalendario); }

QString LeiauteDIRFNaoGravado(const QString& leiaute, int anoCalendario, int ultimoAno)
{
    return QStringLiteral("Esta integração grava %1, que serve até o ano-calendário %2. O ano-calendário %3 se declara na"
                          " DIRF %4, cujo leiaute ela não grava.")
        .arg(leiaute)
        .arg(ultimoAno)
        .arg(anoCalendario)
        .arg(anoCalendario + 1);
}

bool CompetenciaSemCAGED(const QDate& competencia) { return competencia >= QDate(2020, 1, 1); }

QString CagedEncerrado(const QString& competencia)
{
    return QStringLiteral("Não há CAGED da competência %1: desde a competência 01/2020 as admissões e os desligamentos são"
                          " declarados pelo eSocial. O último CAGED é o da competência 12/2019.")
        .arg(competencia);
}

QString SemCaracteresDeControle(QString texto)
{
    for (QChar& c : texto)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return texto;
}

QString LinhaDelimitada(const QStringList& campos)
{
    QStringList limpos;
    limpos.reserve(campos.size());
    for (QString campo : campos)
        limpos << SemCaracteresDeControle(campo.remove(u'|'));
    return limpos.join(u'|');
}

TRegistro::TRegistro(QString nome, QString linha, int largura)
    : m_nome(std::move(nome)), m_linha(std::move(linha)), m_largura(largura)
{
}

void TRegistro::recusa(const char* campo, const QString& motivo) const
{
    throw TErroRegistro(QStringLiteral("Geração interrompida: %1, campo %2 (%3): %4")
                            .arg(m_nome, QString::fromUtf8(campo), m_linha, TextoVisivel(motivo)));
}

QString CodigoCaractere(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper(); }

bool CaractereInvisivel(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Format || k == QChar::Separator_Line || k == QChar::Separator_Paragraph
           || (k == QChar::Separator_Space && c != U' ');
}

QString TextoVisivel(const QString& texto)
{
    QString r;
    for (const char32_t c : texto.toUcs4())
        r += CaractereInvisivel(c) ? QStringLiteral("<%1>").arg(CodigoCaractere(c)) : QString::fromUcs4(&c, 1);
    return r;
}

TRegistro& TRegistro::PadR(const char*, const QString& texto, int largura, QChar preenche)
{
    m_texto += ::PadR(texto, largura, preenche);
    return *this;
}

TRegistro& TRegistro::PadL(const char* campo, const QString& texto, int largura, QChar preenche)
{
    if (texto.size() > largura)
        recusa(campo, QStringLiteral("\"%1\" não cabe em %2 posições.").arg(texto).arg(largura));
    m_texto += ::PadL(texto, largura, preenche);
    return *this;
}

TRegistro& TRegistro::Exato(const char* campo, const QString& texto, int largura)
{
    if (texto.size() != largura)
        recusa(campo, QStringLiteral("\"%1\" não tem %2 posições.").arg(texto).arg(largura));
    m_texto += texto;
    return *this;
}

TRegistro& TRegistro::Numero(const char* campo, const QString& texto, int largura, QChar preenche)
{
    if (!SoDigitos(texto))
        recusa(campo, QStringLiteral("\"%1\" não é um número: o campo só aceita dígitos.").arg(texto));
    return PadL(campo, texto, largura, preenche);
}

TRegistro& TRegistro::Telefone(const char* campo, const QString& digitos, int largura, QChar preenche)
{
    if (digitos.size() > largura)
        recusa(campo, QStringLiteral("o telefone \"%1\" tem %2 dígitos e o leiaute do arquivo só aceita %3; "
                                     "corrija-o no cadastro.")
                          .arg(digitos)
                          .arg(digitos.size())
                          .arg(largura));
    m_texto += preenche == u'0' ? ::PadL(digitos, largura, preenche) : ::PadR(digitos, largura, preenche);
    return *this;
}

TRegistro& TRegistro::Cep(const char* campo, const QString& cep)
{
    if (!CepValido(cep))
        recusa(campo, QStringLiteral("\"%1\" não é um CEP de 8 dígitos.").arg(cep.trimmed()));
    m_texto += cep.trimmed();
    return *this;
}

bool SoDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool CepValido(const QString& cep)
{
    const QString t = cep.trimmed();
    return t.size() == 8 && SoDigitos(t);
}

namespace {

// The rows of an official list shipped with the program, split at ";", its heading left out: the
// lists travel with the program, so an office's own rows of a register are never official.
std::vector<QList<QByteArray>> LinhasDaLista(const char* arquivo)
{
    std::vector<QList<QByteArray>> r;
    QFile f(QStringLiteral(":/official/") + QString::fromLatin1(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    for (qsizetype i = 1; i < linhas.size(); ++i)
        if (const QByteArray l = linhas[i].trimmed(); !l.isEmpty())
            r.push_back(l.split(';'));
    return r;
}

// The codes of a list's first column of the width given.
QSet<QString> CodigosDaLista(const char* arquivo, int largura)
{
    QSet<QString> r;
    for (const QList<QByteArray>& campos : LinhasDaLista(arquivo))
        if (const QByteArray c = campos.front().trimmed(); c.size() == largura)
            r.insert(QString::fromLatin1(c));
    return r;
}

}  // namespace

bool CboOficial(const QString& codigo)
{
    static const QSet<QString> lista = CodigosDaLista("cbo2002-ocupacoes.csv", 6);
    const QString c = codigo.trimmed();
    return c.size() == 6 && SoDigitos(c) && lista.contains(c);
}

bool CnaeOficial(const QString& codigo)
{
    static const QSet<QString> lista = CodigosDaLista("cnae23-subclasses.csv", 7);
    const QString c = codigo.trimmed();
    return c.size() == 7 && SoDigitos(c) && lista.contains(c);
}

bool CepDaUf(const QString& cep, const QString& uf)
{
    struct Faixa {
        QString uf;
        int inicio, fim;
    };
    static const std::vector<Faixa> faixas = [] {
        std::vector<Faixa> r;
        for (const QList<QByteArray>& c : LinhasDaLista("cep-faixas-uf.csv"))
            if (c.size() == 3)
                r.push_back({QString::fromLatin1(c[0].trimmed()), c[1].trimmed().toInt(), c[2].trimmed().toInt()});
        return r;
    }();
    const QString u = uf.trimmed().toUpper();
    const bool conhecida = std::any_of(faixas.begin(), faixas.end(), [&](const Faixa& f) { return f.uf == u; });
    if (!CepValido(cep) || !conhecida)
        return true;
    const int n = cep.trimmed().toInt();
    return std::any_of(faixas.begin(), faixas.end(), [&](const Faixa& f) { return f.uf == u && n >= f.inicio && n <= f.fim; });
}

QString CargoFuncionario(vcl::Transaction& tr, qint64 idFuncionario, const QDate& data)
{
    vcl::Query q(tr, QStringLiteral("SELECT COD_CARGO, NOME_CARGO FROM BUSCA_SALARIO(:DATA, :ID)"));
    q.setParam(QStringLiteral("DATA"), data);
    q.setParam(QStringLiteral("ID"), idFuncionario);
    q.open();
    if (!q.next() || q.value(0).isNull())
        return {};
    return QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
}

QString AdmissaoAposDesligamento(const QDate& admissao, const QDate& desligamento)
{
    if (!admissao.isValid() || !desligamento.isValid() || admissao <= desligamento)
        return {};
    const QString f = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("admissão em %1 depois do desligamento em %2").arg(admissao.toString(f), desligamento.toString(f));
}

QString AdmissaoAposDesligamentoFuncionario(const QString& codigo, const QString& nome, const QDate& admissao,
                                            const QDate& desligamento)
{
    QString motivo = AdmissaoAposDesligamento(admissao, desligamento);
    motivo[0] = motivo[0].toUpper();
    return QStringLiteral("%1 do funcionário %2 - %3.").arg(motivo, codigo.trimmed(), nome.trimmed());
}

QString MesPorExtenso(int mes)
{
    static const char* const nomes[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    if (mes == 13)
        return QStringLiteral("13º salário");
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString::number(mes);
}

TRegistro& TRegistro::Exigido(const char* campo, const QString& texto)
{
    if (texto.trimmed().isEmpty())
        recusa(campo, QStringLiteral("não informado no cadastro; o programa do governo o exige."));
    return *this;
}

TRegistro& TRegistro::EnderecoExigido(const char* campo, const QString& texto, const QString& onde)
{
    const QString lugar = onde.isEmpty() ? QStringLiteral("no cadastro") : onde;
    if (texto.trimmed().isEmpty())
        recusa(campo, QStringLiteral("não informado %1; o programa do governo o exige.").arg(lugar));
    if (!EnderecoInformado(texto))
        recusa(campo, QStringLiteral("\"%1\" %2 não é um endereço: o programa do governo o exige com letras ou números; "
                                     "corrija-o.")
                          .arg(texto.trimmed(), lugar));
    return *this;
}

TRegistro& TRegistro::Obrigatorio(const char* campo, const QString& texto, int largura, QChar preenche)
{
    return Exigido(campo, texto).PadL(campo, texto.trimmed(), largura, preenche);
}

TRegistro& TRegistro::CboInformado(const char* campo, const QString& codigo, const std::function<QString()>& cargo)
{
    if (codigo.trimmed().isEmpty()) {
        const QString nome = cargo();
        recusa(campo, QStringLiteral("não informado no cargo %1; o programa do governo o exige; informe o CBO do cargo.")
                          .arg(nome.isEmpty() ? QStringLiteral("do funcionário") : nome));
    }
    return *this;
}

bool TCargosSemCbo::Falta(const QString& codigo, const QString& pessoa, const std::function<QString()>& cargo)
{
    if (!codigo.trimmed().isEmpty())
        return false;
    const QString nome = cargo();
    auto it = std::find_if(m_cargos.begin(), m_cargos.end(), [&](const auto& c) { return c.first == nome; });
    if (it == m_cargos.end())
        it = m_cargos.insert(m_cargos.end(), {nome, {}});
    it->second << pessoa;
    return true;
}

void TCargosSemCbo::Recusa() const
{
    if (m_cargos.empty())
        return;
    QStringList linhas;
    for (const auto& [cargo, pessoas] : m_cargos)
        linhas << QStringLiteral("%1: %2.").arg(cargo.isEmpty() ? QStringLiteral("Sem cargo") : QStringLiteral("Cargo ") + cargo,
                                                pessoas.join(QStringLiteral(", ")));
    throw TErroRegistro(QStringLiteral("Geração interrompida: %1, campo CBO: não informado no cargo; o programa do governo o "
                                       "exige; informe o CBO de cada cargo abaixo.\n%2")
                            .arg(m_registro, linhas.join(u'\n')));
}

TRegistro& TRegistro::Cbo(const char* campo, const QString& codigo, const std::function<QString()>& cargo)
{
    CboInformado(campo, codigo, cargo);
    if (!CboOficial(codigo)) {
        const QString nome = cargo();
        recusa(campo, QStringLiteral("\"%1\"%2 não é um código de 6 dígitos da lista oficial da CBO; corrija o cargo.")
                          .arg(codigo.trimmed(), nome.isEmpty() ? QString() : QStringLiteral(" do cargo ") + nome));
    }
    m_texto += codigo.trimmed();
    return *this;
}

TRegistro& TRegistro::Salario(const char* campo, vcl::Currency valor)
{
    if (valor <= vcl::Currency())
        recusa(campo, QStringLiteral("salário contratual de %1; informe o salário no cadastro do funcionário.")
                          .arg(valor.toBrazilian()));
    return *this;
}

TRegistro& TRegistro::Contrato(const QDate& admissao, const QDate& desligamento)
{
    if (const QString motivo = AdmissaoAposDesligamento(admissao, desligamento); !motivo.isEmpty())
        recusa("Admissão", motivo + QStringLiteral("; corrija as datas no cadastro."));
    return *this;
}

TRegistro& TRegistro::Confere(const char* campo, bool certo, const QString& motivo)
{
    if (!certo)
        recusa(campo, motivo);
    return *this;
}

TRegistro& TRegistro::DataExigida(const char* campo, const QDate& data)
{
    if (!data.isValid())
        recusa(campo, QStringLiteral("não informada no cadastro; o programa do governo a exige."));
    return *this;
}

TContratoAprendiz CategoriaAprendiz(const QString& categoria, bool deficiente, const QDate& ate)
{
    return {QStringLiteral("Categoria"), categoria.trimmed(), QStringLiteral("07"), deficiente, ate};
}

QDate DeclaradoAte(const QDate& fim, const QDate& desligamento)
{
    return desligamento.isValid() && desligamento < fim ? desligamento : fim;
}

bool CodigoDeficiencia(const QString& codigo)
{
    const QString c = codigo.trimmed();
    return !c.isEmpty() && c.front() >= u'1' && c.front() <= u'6';
}

QSet<qint64> FuncionariosComDeficiencia(vcl::Transaction& tr)
{
    vcl::Query q(tr, QStringLiteral("SELECT F.ID, H.CODIGO FROM GE_PESSOAS P JOIN GE_HELP H ON H.ID = P.DEFICIENTE_FISICO"
                                    " JOIN FP_FUNCIONARIO_SADE F ON F.ID_PESSOAS = P.ID"));
    QSet<qint64> r;
    for (q.open(); q.next();)
        if (CodigoDeficiencia(q.value(1).toString()))
            r.insert(q.value(0).toLongLong());
    return r;
}

TRegistro& TRegistro::Idade(const QDate& nascimento, const QDate& admissao, const TContratoAprendiz& contrato)
{
    // without the birth the program refuses the record and no age could be checked
    DataExigida("Data de nascimento", nascimento);
    if (!admissao.isValid())
        return *this;
    const QString f = QStringLiteral("dd/MM/yyyy");
    if (nascimento > admissao)
        recusa("Data de nascimento", QStringLiteral("nascimento em %1 depois da admissão em %2; corrija as datas no cadastro.")
                                         .arg(nascimento.toString(f), admissao.toString(f)));
    int anos = admissao.year() - nascimento.year();
    if (admissao.month() < nascimento.month() || (admissao.month() == nascimento.month() && admissao.day() < nascimento.day()))
        --anos;
    // EC 20/1998 raised the ages from 14 and 12 (the apprentice's) to 16 and 14; Lei 11.180/2005
    // the apprentice's upper age from 18 to 24
    const bool emenda = admissao >= QDate(1998, 12, 16);
    const int minimo = emenda ? 16 : 14, minimoAprendiz = emenda ? 14 : 12;
    const int limiteAprendiz = admissao >= QDate(2005, 9, 26) ? 24 : 18;
    const bool aprendiz = contrato.Aprendiz();
    const QString idade = QStringLiteral("admissão em %1 aos %2 anos (nascimento em %3)")
                              .arg(admissao.toString(f))
                              .arg(anos)
                              .arg(nascimento.toString(f));
    const QString campo = QStringLiteral("o campo %1 (%2; o do aprendiz é %3)")
                              .arg(contrato.campo, contrato.valor.trimmed().isEmpty() ? QStringLiteral("vazio") : contrato.valor.trimmed(),
                                   contrato.aprendiz);
    if (aprendiz && anos < minimoAprendiz)
        recusa("Data de nascimento", QStringLiteral("%1: o aprendiz só pode ser admitido a partir dos %2 anos (CF art. 7º, "
                                                    "XXXIII); corrija as datas no cadastro.")
                                         .arg(idade)
                                         .arg(minimoAprendiz));
    if (aprendiz && anos >= limiteAprendiz && !contrato.deficiente)
        recusa("Data de nascimento", QStringLiteral("%1: o contrato de aprendizagem é do menor de %2 anos, salvo a pessoa com "
                                                    "deficiência (CLT art. 428); corrija as datas no cadastro, %3 se o contrato "
                                                    "não é de aprendizagem, ou a deficiência no cadastro da pessoa.")
                                         .arg(idade)
                                         .arg(limiteAprendiz)
                                         .arg(campo));
    // the apprenticeship ends when the apprentice turns 24 and lasts two years at most (Lei
    // 10.097/2000, from 20/12/2000), save for the disabled: a file declaring it beyond declares a
    // contract that is no longer one
    const QDate ate = contrato.ate;
    if (aprendiz && !contrato.deficiente && ate.isValid() && ate > admissao) {
        const int limiteFim = ate >= QDate(2005, 9, 26) ? 24 : 18;
        const QString declarado = QStringLiteral("contrato de aprendizagem de %1 declarado até %2").arg(admissao.toString(f), ate.toString(f));
        const QString corrija = QStringLiteral("registre o desligamento, %1 se o contrato não é mais de aprendizagem, ou a "
                                               "deficiência no cadastro da pessoa.")
                                    .arg(campo);
        if (ate > nascimento.addYears(limiteFim))
            recusa("Data de nascimento", QStringLiteral("%1, depois de o aprendiz completar %2 anos em %3 (nascimento em %4): o "
                                                        "contrato de aprendizagem se extingue nessa data, salvo a pessoa com "
                                                        "deficiência (CLT art. 433); %5")
                                             .arg(declarado)
                                             .arg(limiteFim)
                                             .arg(nascimento.addYears(limiteFim).toString(f), nascimento.toString(f), corrija));
        if (admissao >= QDate(2000, 12, 20) && ate > admissao.addYears(2))
            recusa("Data de admissão", QStringLiteral("%1, mais de dois anos: o contrato de aprendizagem não passa de dois anos, "
                                                      "salvo a pessoa com deficiência (CLT art. 428, § 3º); %2")
                                           .arg(declarado, corrija));
    }
    if (!aprendiz && anos < minimo)
        recusa("Data de nascimento", QStringLiteral("%1: o trabalho é proibido a menores de %2 anos, salvo na condição de "
                                                    "aprendiz, a partir dos %3 (CF art. 7º, XXXIII); corrija as datas no "
                                                    "cadastro, ou %4 se o contrato é de aprendizagem.")
                                         .arg(idade)
                                         .arg(minimo)
                                         .arg(minimoAprendiz)
                                         .arg(campo));
    return *this;
}

TRegistro& TRegistro::AdmitidoAte(const QDate& admissao, const QDate& fim, const QString& periodo)
{
    if (admissao.isValid() && fim.isValid() && admissao > fim)
        recusa("Data de admissão", QStringLiteral("admissão em %1, depois da %2, que termina em %3; corrija a data de "
                                                  "admissão no cadastro.")
                                       .arg(admissao.toString(QStringLiteral("dd/MM/yyyy")), periodo,
                                            fim.toString(QStringLiteral("dd/MM/yyyy"))));
    return *this;
}

TRegistro& TRegistro::Strzero(const char* campo, qint64 valor, int largura)
{
    if (valor < 0)
        recusa(campo, QStringLiteral("valor negativo (%1) em campo preenchido com zeros.").arg(valor));
    return PadL(campo, QString::number(valor), largura, u'0');
}

TRegistro& TRegistro::Valor(const char* campo, vcl::Currency valor, int largura, TArredondamento modo)
{
    if (valor < vcl::Currency())
        recusa(campo, QStringLiteral("valor negativo (%1) em campo preenchido com zeros.").arg(valor.toBrazilian()));
    return Strzero(campo, Centavos(valor, modo), largura);
}

TRegistro& TRegistro::Montante(const char* campo, vcl::Currency valor, TArredondamento modo)
{
    if (valor < vcl::Currency())
        recusa(campo, QStringLiteral("valor negativo (%1): a declaração só aceita valores positivos.").arg(valor.toBrazilian()));
    m_texto += QString::number(Centavos(valor, modo));
    return *this;
}

TRegistro& TRegistro::Inteiro(const char* campo, vcl::Currency valor, int fator, int largura)
{
    const qint64 vezes = valor.raw() * fator;
    if (vezes % vcl::Currency::Scale != 0)
        recusa(campo, QStringLiteral("%1 vezes %2 não é um número inteiro.").arg(valor.toBrazilian()).arg(fator));
    return Strzero(campo, vezes / vcl::Currency::Scale, largura);
}

TDocumento DocumentoCadastro(const QString& tipoDoc)
{
    const QString t = tipoDoc.trimmed();
    return t == u"3" ? TDocumento::Cnpj : t == u"2" ? TDocumento::Cei : t == u"1" ? TDocumento::Cpf : TDocumento::Outro;
}

QString RotuloDocumento(TDocumento tipo)
{
    switch (tipo) {
    case TDocumento::Pis: return QStringLiteral("PIS");
    case TDocumento::Cpf: return QStringLiteral("CPF");
    case TDocumento::Cnpj: return QStringLiteral("CNPJ");
    case TDocumento::Cei: return QStringLiteral("CEI");
    case TDocumento::Outro: break;
    }
    return QStringLiteral("documento");
}

QString DocumentoRecusado(TDocumento tipo, const QString& numero)
{
    if (DocumentoValido(tipo, numero))
        return {};
    if (!DigitosDocumento(tipo, numero))
        return QStringLiteral("\"%1\" não é um número de %2, que tem %3 dígitos; corrija o cadastro.")
            .arg(numero.trimmed(), RotuloDocumento(tipo))
            .arg(LarguraDocumento(tipo));
    if (DigitoRepetido(numero))
        return QStringLiteral("\"%1\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro.")
            .arg(numero.trimmed());
    if (tipo == TDocumento::Cnpj && CnpjSemOrdem(*DigitosDocumento(tipo, numero)))
        return QStringLiteral("\"%1\" é um CNPJ de ordem 0000, que não existe: os estabelecimentos são numerados a partir de "
                              "0001 (a matriz); corrija o cadastro.")
            .arg(numero.trimmed());
    return QStringLiteral("\"%1\" tem dígitos verificadores errados; corrija o cadastro.").arg(numero.trimmed());
}

TRegistro& TRegistro::Documento(const char* campo, TDocumento tipo, const QString& numero, int largura, QChar preenche)
{
    // stored with its mask or without its leading zeros, the number is written by its digits
    const std::optional<QString> digitos = DigitosDocumento(tipo, numero);
    // a number longer than its field is refused as such, not as a wrong digit
    if (!digitos && numero.trimmed().size() > largura)
        return PadL(campo, numero.trimmed(), largura, preenche);
    if (const QString motivo = DocumentoRecusado(tipo, numero); !motivo.isEmpty())
        recusa(campo, motivo);
    return PadL(campo, tipo == TDocumento::Outro ? numero : *digitos, largura, preenche);
}

TRegistro& TRegistro::DocumentoExigido(const char* campo, TDocumento tipo, const QString& numero, int largura, QChar preenche)
{
    if (numero.trimmed().isEmpty())
        recusa(campo, QStringLiteral("não informado no cadastro; o programa do governo o exige."));
    return Documento(campo, tipo, numero, largura, preenche);
}

TRegistro& TRegistro::Declarante(const char* campo, TDocumento tipo, const QString& numero, int largura)
{
    // the Receita knows a declarant by its CNPJ or its CPF alone
    if (tipo != TDocumento::Cnpj && tipo != TDocumento::Cpf)
        recusa(campo, QStringLiteral("a empresa está inscrita no cadastro por %1 \"%2\", e a DIRF só declara por CNPJ ou CPF; "
                                     "informe no cadastro da empresa o CNPJ ou o CPF do declarante.")
                          .arg(RotuloDocumento(tipo), numero.trimmed()));
    // the number itself first: a run of zeros is no branch's CNPJ
    DocumentoExigido(campo, tipo, numero, largura);
    // Lei 9.779/99, art. 15: the head office withholds and declares for all its establishments
    const QString cnpj = ChaveDocumento(tipo, numero);
    if (tipo == TDocumento::Cnpj && SoDigitos(cnpj) && cnpj.mid(8, 4) != u"0001")
        recusa(campo, QStringLiteral("\"%1\" é o CNPJ de uma filial (ordem %2): a DIRF é entregue pela matriz, que declara "
                                     "as filiais com ela (Lei 9.779/99, art. 15); gere o arquivo da matriz com as filiais.")
                          .arg(numero.trimmed(), cnpj.mid(8, 4)));
    return *this;
}

TRegistro& TRegistro::Limpo(const char* campo, const QString& texto, int largura)
{
    return PadR(campo, TextoLimpo(texto), largura);
}

TRegistro& TRegistro::Data(const char* campo, const QDate& data, const QString& formato, QChar vazio)
{
    if (!data.isValid())
        return Replicate(vazio, QDate(2000, 1, 1).toString(formato).size());
    return PadL(campo, data.toString(formato), data.toString(formato).size());
}

TRegistro& TRegistro::Space(int quantidade)
{
    m_texto += ::Space(quantidade);
    return *this;
}

TRegistro& TRegistro::Replicate(QChar caractere, int quantidade)
{
    m_texto += ::Replicate(QString(caractere), quantidade);
    return *this;
}

TRegistro& TRegistro::Fixo(const QString& texto)
{
    m_texto += texto;
    return *this;
}

QString TRegistro::texto() const
{
    if (m_largura > 0 && m_texto.size() != m_largura)
        throw TErroRegistro(QStringLiteral("Geração interrompida: %1 (%2) com %3 posições em vez de %4.")
                                .arg(m_nome, m_linha)
                                .arg(m_texto.size())
                                .arg(m_largura));
    return m_texto;
}

namespace {
// A character as a refusal shows it: itself and its code ("\"€\" (U+20AC)"), or its code alone
// when it prints as nothing (a zero-width space), so the clerk knows what to look for.
QString caractereMostrado(char32_t c)
{
    return CaractereInvisivel(c) || !QChar::isPrint(c) ? QStringLiteral("invisível ") + CodigoCaractere(c)
                                                        : QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), CodigoCaractere(c));
}
}  // namespace

QByteArray BytesArquivo(const QStringList& linhas, TFimLinha fim, const QString& caminho)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        for (const char32_t c : linhas[i].toUcs4())
            if (c > 0xFF)
                throw TErroGravacaoArquivo(erroGravacao(
                    caminho, QStringLiteral("A linha %1 tem o caractere %2, que o arquivo não comporta.").arg(i + 1).arg(caractereMostrado(c))));
        bytes += linhas[i].toLatin1();
        if (fim != TFimLinha::EntreLinhas || i + 1 < linhas.size())
            bytes += "\r\n";
    }
    if (fim == TFimLinha::LinhaVaziaNoFim)
        bytes += "\r\n";
    return bytes;
}

void GravaArquivo(const QString& caminho, const QStringList& linhas, TFimLinha fim)
{
    // once the program was asked to end the run stops before its file: the previous one stays
    VerificaFimDoPrograma();
    QString erro;
    if (!GravaArquivoSeguro(caminho, BytesArquivo(linhas, fim, caminho), &erro))
        throw TErroGravacaoArquivo(erro);
}

QString ChavePastaIntegracoes() { return QStringLiteral("Integracoes/Pasta"); }
