#include "support/DirfExemplo.h"

#include <algorithm>

#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

namespace testsupport {

using namespace exemplo;

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

void documento(vcl::Database& db, qint64 pessoa, const QString& cpf, const char* nome)
{
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :D, NOME = :N"
                                  " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{"D", cpf.isEmpty() ? QVariant() : QVariant(cpf)}, {"N", s(nome)}, {"F", pessoa}});
}

// How a movement's line names its event: by the system event it is configured for, or by its id.
enum class EventoPor { Sistema, Id };

// A monthly movement paid on the date, with its lines (event, value).
void movimentoMensal(vcl::Database& db, qint64 pessoa, QDate pagamento,
                     std::initializer_list<std::pair<qint64, const char*>> linhas, EventoPor por = EventoPor::Sistema)
{
    vcl::Transaction tr(db);
    const qint64 id = vcl::generatorValue(tr, QStringLiteral("GEN_FP_MOVIMENTO_ID"));
    vcl::Query m(tr, QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO,"
                                    " DATA_REF, DATAPAGAMENTO, CALCULA_COMPLEMENTOS) VALUES (:ID, :F, 1090, '1', 'N', :R, :P, 'N')"));
    m.setParam(QStringLiteral("ID"), id);
    m.setParam(QStringLiteral("F"), pessoa);
    m.setParam(QStringLiteral("R"), QDate(pagamento.year(), pagamento.month(), 1));
    m.setParam(QStringLiteral("P"), pagamento);
    m.execute();
    for (const auto& [evento, valor] : linhas) {
        vcl::Query l(tr, por == EventoPor::Sistema
                             ? QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR)"
                                              " SELECT :M, IDEVENTO, :V FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = :S")
                             : QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR)"
                                              " VALUES (:M, :S, :V)"));
        l.setParam(QStringLiteral("M"), id);
        l.setParam(QStringLiteral("V"), QString::fromLatin1(valor));
        l.setParam(QStringLiteral("S"), evento);
        l.execute();
    }
    tr.commit();
}

}  // namespace

IdsDirf insereDirfExemplo(vcl::Database& db)
{
    IdsDirf ids;
    ids.movimento = insereMovimentoExemplo(db);
    const qint64 empresa = ids.movimento.empresa;
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E"),
               {{"E", empresa}});
    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, DDD, TELEFONE, RAMAL, FAX, E_MAIL)"
                     " VALUES (2, '0002', 'JOSÉ  CONTATO', '1', '12345678909', '11', '3214 5678', '12', '32145679',"
                     " 'jose@exemplo.com.br')"));
    executaSql(db, s("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES (3, '0003', 'MARIA DIRETORA',"
                     " '1', '77788899941')"));
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_CONTATO_DIRF = 2, ID_RESP_EMPRESAS = 3"
                                  " WHERE ID_EMPRESA = :E"),
               {{"E", empresa}});

    const auto& p = ids.movimento.pessoas;
    documento(db, p.at(Pessoa::Ana), CpfAna, "ANA  MARIA DE SÃO JOSÉ");
    documento(db, p.at(Pessoa::Bruno), QString(), "BRUNO COSTA");
    documento(db, p.at(Pessoa::Carla), CpfCarla, "CARLA DIAS");
    documento(db, p.at(Pessoa::Socio), CpfSocio, "DANIEL SÓCIO");
    documento(db, p.at(Pessoa::Autonomo), CpfAutonomo, "EDUARDO AUTÔNOMO");

    // the DIRF's taxable income: the salary, the partner's and the self-employed person's pay, the
    // 13th salary
    for (const auto& [sistema, dirf] : {std::pair{50, 4650}, {200, 4650}, {250, 4650}, {3350, 4700}})
        executaSql(db, QStringLiteral("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO)"
                                      " VALUES (:D, :E)"),
                   {{"D", dirf}, {"E", ids.movimento.eventos.at(sistema)}});
    executaSql(db, QStringLiteral("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) VALUES (440, '6000,00')"));

    NovoFuncionario estagiario;
    estagiario.idEmpresa = empresa;
    estagiario.codigo = QStringLiteral("00006");
    estagiario.tipoSade = QStringLiteral("4");
    estagiario.nomeRed = s("FÁBIO");
    estagiario.admissao = QDate(2010, 2, 1);
    ids.estagiario = insereFuncionario(db, estagiario);
    documento(db, ids.estagiario, CpfEstagiario, "FÁBIO ESTAGIÁRIO");
    movimentoMensal(db, ids.estagiario, QDate(2010, 3, 5), {{4750, "500.00"}});

    ids.filial = insereEmpresa(db, QStringLiteral("0002"), QStringLiteral("FILIAL EXEMPLO LTDA"));
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000276' WHERE ID = :E"),
               {{"E", ids.filial}});
    ids.gabriel = insereFuncionario(db, ids.filial, QStringLiteral("00001"), QStringLiteral("GABRIEL"));
    documento(db, ids.gabriel, CpfGabriel, "GABRIEL FILIAL");
    movimentoMensal(db, ids.gabriel, QDate(2010, 6, 5), {{50, "5000.00"}, {800, "505.64"}});

    ids.outraRaiz = insereEmpresa(db, QStringLiteral("0003"), QStringLiteral("OUTRA RAIZ LTDA"));
    executaSql(db, QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '98765432000198' WHERE ID = :E"),
               {{"E", ids.outraRaiz}});
    const qint64 outro = insereFuncionario(db, ids.outraRaiz, QStringLiteral("00001"), QStringLiteral("HELENA"));
    documento(db, outro, QStringLiteral("12345678909"), "HELENA OUTRA");
    movimentoMensal(db, outro, QDate(2010, 6, 5), {{50, "5000.00"}, {800, "505.64"}});
    return ids;
}

void insereIsentosDirfExemplo(vcl::Database& db, const IdsDirf& ids)
{
    for (const char* codigo : {"7650", "7400", "1700"}) {
        executaSql(db, QStringLiteral("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO)"
                                      " VALUES (GEN_ID(GEN_FP_EVENTOS_ID, 1), :C, :C, '3', 'V')"),
                   {{"C", s(codigo)}});
        executaSql(db, QStringLiteral("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO)"
                                      " SELECT CAST(CODIGO AS INTEGER), ID FROM FP_EVENTOS WHERE CODIGO = :C"),
                   {{"C", s(codigo)}});
    }
    movimentoMensal(db, ids.movimento.pessoas.at(Pessoa::Ana), QDate(2010, 6, 30),
                    {{7650, "150.25"}, {7400, "80.00"}, {1700, "45.50"}});
}

RendimentosDirf insereRendimentosDirfExemplo(vcl::Database& db, const IdsDirf& ids)
{
    RendimentosDirf r;
    r.rendimento = insereEvento(db, QStringLiteral("0501"), s("RENDIMENTO DO INFORME"));
    r.previdencia = insereEvento(db, QStringLiteral("0502"), s("PREVIDÊNCIA PRIVADA"));
    r.fapi = insereEvento(db, QStringLiteral("0503"), s("FAPI"));
    r.outros = insereEvento(db, QStringLiteral("0504"), s("OUTROS ISENTOS"));
    r.complementar = insereEvento(db, QStringLiteral("0505"), s("INFORMAÇÃO COMPLEMENTAR"));
    r.layout = insereLayoutInforme(
        db, QStringLiteral("02"), s("INFORME DIRF"),
        {
            {"03", "RENDIMENTOS TRIBUTÁVEIS, DEDUÇÕES E IMPOSTO RETIDO NA FONTE", "01", "Total dos rendimentos",
             {r.rendimento}},
            {"03", "", "03", "Contribuição à previdência privada", {r.previdencia}},
            {"05", "RENDIMENTOS SUJEITOS À TRIBUTAÇÃO EXCLUSIVA", "03", "Contribuição ao FAPI", {r.fapi}},
            {"04", "RENDIMENTOS ISENTOS E NÃO TRIBUTÁVEIS", "07", "Outros", {r.outros}},
            {"06", "INFORMAÇÕES COMPLEMENTARES", "08", "Outras informações", {r.complementar}},
        });
    const auto& p = ids.movimento.pessoas;
    movimentoMensal(db, p.at(Pessoa::Ana), QDate(2010, 5, 5),
                    {{r.rendimento, "2000.00"}, {r.previdencia, "1000.00"}, {r.outros, "80.00"}, {r.complementar, "99.99"}},
                    EventoPor::Id);
    movimentoMensal(db, p.at(Pessoa::Ana), QDate(2010, 11, 5), {{r.rendimento, "1000.00"}, {r.fapi, "234.56"}}, EventoPor::Id);
    // paid in the next year: not the declaration's
    movimentoMensal(db, p.at(Pessoa::Ana), QDate(2011, 1, 5), {{r.rendimento, "777.77"}}, EventoPor::Id);
    movimentoMensal(db, p.at(Pessoa::Socio), QDate(2010, 5, 5), {{r.rendimento, "5000.00"}}, EventoPor::Id);
    movimentoMensal(db, ids.gabriel, QDate(2010, 7, 5), {{r.rendimento, "2000.00"}, {r.outros, "10.50"}}, EventoPor::Id);
    movimentoMensal(db, p.at(Pessoa::Carla), QDate(2010, 5, 5), {{r.rendimento, "900.00"}}, EventoPor::Id);
    movimentoMensal(db, p.at(Pessoa::Bruno), QDate(2010, 8, 5), {{r.rendimento, "750.00"}}, EventoPor::Id);
    return r;
}

void insereCpfCompartilhadoDirfExemplo(vcl::Database& db, const exemplo::IdsDirf& ids)
{
    executaSql(db, QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = :CPF WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                                  " WHERE ID = :C)"),
               {{QStringLiteral("CPF"), exemplo::CpfAna}, {QStringLiteral("C"), ids.movimento.pessoas.at(exemplo::Pessoa::Carla)}});
}

std::vector<CasoCadastro> CasosCadastroDirf(vcl::Database& db, const exemplo::IdsDirf& ids, bool comDeclarante)
{
    const qint64 ana = ids.movimento.pessoas.at(exemplo::Pessoa::Ana);
    std::vector<CasoCadastro> casos;
    for (CasoCadastro& c : CasosCadastroLicito(db, ana, QDate(2010, 1, 1)))
        casos.push_back(std::move(c));
    for (CasoCadastro& c : CasosCpfEmDuasLinhas(db, ana, QDate(2010, 1, 1), QDate(2010, 12, 31)))
        casos.push_back(std::move(c));
    if (!comDeclarante)
        return casos;
    // a declarant is known to the Receita by its CNPJ or CPF, whatever the CEI's digit
    for (CasoCadastro& c : CasosInscricaoCei(db, ana)) {
        c.falha = RecusaDeclaranteCei(c.falha.isEmpty() ? CeiCerto : CeiErrado);
        c.doCampo = true;
        casos.push_back(std::move(c));
    }
    return casos;
}

QString RecusaDeclaranteCei(const QString& cei)
{
    return QString::fromUtf8("a empresa está inscrita no cadastro por CEI \"%1\", e a DIRF só declara por CNPJ ou CPF; informe no "
                             "cadastro da empresa o CNPJ ou o CPF do declarante.")
        .arg(cei);
}

testing::AssertionResult RecusouCpfCompartilhadoDirf(const QStringList& textos)
{
    const QString recusa = QString::fromUtf8("Não foi possível integrar: pessoas diferentes com o mesmo CPF seriam declaradas como um "
                                             "só beneficiário, os rendimentos de uma como da outra. Corrija o cadastro; nenhum "
                                             "arquivo foi gravado.\n\nCPF ")
                           + exemplo::CpfAna + QStringLiteral(": ");
    if (textos.isEmpty() || !textos.last().startsWith(recusa) || !textos.last().contains(QStringLiteral("ANA"))
        || !textos.last().contains(QStringLiteral("CARLA")))
        return testing::AssertionFailure() << "no refusal naming Ana and Carla last: " << textos.join(u'|').toStdString();
    return testing::AssertionSuccess();
}

}  // namespace testsupport
