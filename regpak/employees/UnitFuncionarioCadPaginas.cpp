// The header and the pages of the insured-person form: one line per control.
#include "employees/UnitFuncionarioCad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calculo/UnitDireitosDoTipo.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "companies/UnitParBanco.h"
#include "controls/LookupComboBox.h"
#include "employees/UnitGrupoFoto.h"
#include "forms/UnitMontador.h"

namespace {

const QStringList& simNao() {
    static const QStringList s{QStringLiteral("1 - SIM"), QStringLiteral("2 - NÃO")};
    return s;
}
const QStringList& valoresSimNao() {
    static const QStringList s{QStringLiteral("S"), QStringLiteral("N")};
    return s;
}

}  // namespace

void TfrmFuncionarioCad::montaCabecalho()
{
    auto* topo = new QHBoxLayout;
    TMontador t(pnlCampos, nullptr, &tab);
    QStringList legendas;
    for (const QString& tipo : TiposSADE())
        legendas << LegendaDoTipo(tipo);
    cbTipoSADE = t.combo("cbTipoSADE", "TIPO_SADE", legendas, TiposSADE());
    dbedtCodigo = LarguraMaxima(Dica(t.chave("dbedtCodigo", "CODIGO", QStringLiteral("99999;0;_")),
                                     QStringLiteral("Código|Informe o código do funcionário/SADE. F2 - Consulta.")),
                                90);
    edtNomeRed = comNome(new vcl::MaskEdit(pnlCampos), "edtNomeRed");
    edtNomeRed->setMaxLength(30);
    edtNomeRed->setMinimumWidth(240);
    // Five digits beside the lookup button, never scrolled out of sight.
    dbedtCodigo->setFixedWidth(dbedtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 48);
    edtNomeRed->setUpperCase(true);
    bbtnReaproveitar = comNome(new QPushButton(QStringLiteral("Reapro&veitar dados pessoais"), pnlCampos),
                               "bbtnReaproveitar");
    bbtnReaproveitar->setAutoDefault(false);
    // Out of the typing path: Tab from the short name goes on to the full name, and a space typed
    // there never presses it. Alt+V or the mouse reach it.
    bbtnReaproveitar->setFocusPolicy(Qt::ClickFocus);
    bbtnReaproveitar->setStatusTip(
        QStringLiteral("Reaproveitar Dados Pessoais|Reaproveitar dados pessoais do funcionário."));
    Variavel_lblTipo = comNome(new QLabel(QStringLiteral("F"), pnlCampos), "Variavel_lblTipo");
    Variavel_lblTipo->setVisible(false);
    topo->addWidget(new QLabel(QStringLiteral("Tipo Funcionário/SADE "), pnlCampos));
    topo->addWidget(cbTipoSADE);
    topo->addWidget(new QLabel(QStringLiteral("Código"), pnlCampos));
    topo->addWidget(dbedtCodigo);
    topo->addWidget(new QLabel(QStringLiteral("Nome Abreviado"), pnlCampos));
    topo->addWidget(edtNomeRed, 1);
    topo->addWidget(bbtnReaproveitar);
    topo->addWidget(Variavel_lblTipo);
    layoutCampos()->addLayout(topo);
}

void TfrmFuncionarioCad::montaDadosPrincipais(QWidget* pagina)
{
    TMontador m(pagina, &tab);
    TMontador p(pagina, m.grade(), &tabPessoas);
    dbedtNome = p.edit("dbedtNome", "NOME", 70);
    dbdtAdmissao = m.data("dbdtAdmissao", "DATA_ADMISSAO");
    cbedtCentroCusto = m.codigo("cbedtCentroCusto", QStringLiteral("999\\.999\\.9999;0;_"), &edtCentroCustoDesc, "edtCentroCustoDesc");
    cbedtHorario = m.codigo("cbedtHorario", QStringLiteral("9999;0;_"), &edtHorarioDesc, "edtHorarioDesc");
    dbedtJornada = m.numero("dbedtJornada", "JORNADA_SEMANAL");
    dbedtSemanas = m.numero("dbedtSemanas", "QUANTIDADE_SEMANAS");
    dbedtValeTransporte = m.numero("dbedtValeTransporte", "VALE_TRANSPORTE");
    dbedtDependenteSF = m.digitos("dbedtDependenteSF", "DEPENDENTE_SF", 2);
    dbedtDependenteIR = m.digitos("dbedtDependenteIR", "DEPENDENTE_IR", 2);
    dbedtAdiantamento = m.numero("dbedtAdiantamento", "PER_ADIANTAMENTO");
    dbedtCartaoPonto = m.edit("dbedtCartaoPonto", "CARTAO_PONTO", 6);
    dbdtOpcaoFGTS = m.data("dbdtOpcaoFGTS", "DATA_OPC_FGTS");
    ParBanco = new TParBanco(pagina, QString(), this);
    cbedtBanco = ParBanco->banco;
    edtBancoDesc = ParBanco->bancoDesc;
    cbedtAgencia = ParBanco->agencia;
    edtDigitoAgencia = ParBanco->digito;
    edtDigitoAgencia->setMaximumWidth(40);
    edtAgenciaDesc = ParBanco->agenciaDesc;
    dbedtConta = m.edit("dbedtConta", "CONTA_PAGAMENTO", 16);
    dbedtDigitoConta = m.edit("dbedtDigitoConta", "DIGITO_CONTA", 2);
    dbcboTipoConta = m.combo("dbcboTipoConta", "TIPO_CONTA_PAGAMENTO",
                             {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")},
                             {QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S")});
    dbedtCodOper = m.digitos("dbedtCodOper", "COD_OPER", 3);
    // not every employee owes the union contribution: the month may stay unknown
    medtProxContrib = comNome(new vcl::MonthEdit(QDate(), pagina), "medtProxContrib");
    medtProxContrib->setEmptyAllowed(true);
    medtProxContrib->setFixedWidth(medtProxContrib->minimumWidth());
    dbedtPeriodicidade = m.digitos("dbedtPeriodicidade", "PERIODICIDADE", 3);
    cbedtSindicato = m.codigo("cbedtSindicato", QStringLiteral("999;0;_"), &edtSindicatoDesc, "edtSindicatoDesc");
    cbedtSindicato->setVisible(false);
    edtSindicatoDesc->setVisible(false);

    m.poe(QStringLiteral("Nome Completo"), dbedtNome, 5); m.quebra();
    m.poe(QStringLiteral("Admissão"), dbdtAdmissao); m.poe(QStringLiteral("Opção F.G.T.S."), dbdtOpcaoFGTS);
    m.poe(QStringLiteral("Cartão Ponto"), dbedtCartaoPonto); m.quebra();
    m.poeCodigo(QStringLiteral("Centro de Custo"), cbedtCentroCusto, edtCentroCustoDesc); m.quebra();
    m.poeCodigo(QStringLiteral("Horário"), cbedtHorario, edtHorarioDesc); m.quebra();
    m.poe(QStringLiteral("Jornada Semanal"), dbedtJornada); m.poe(QStringLiteral("Qtde. Semanas"), dbedtSemanas);
    m.poe(QStringLiteral("Vale Transporte %"), dbedtValeTransporte); m.quebra();
    m.poe(QStringLiteral("Dependentes S.F."), dbedtDependenteSF); m.poe(QStringLiteral("Dependentes I.R."), dbedtDependenteIR);
    m.poe(QStringLiteral("Adiantamento %"), dbedtAdiantamento); m.quebra();
    m.poeCodigo(QStringLiteral("Banco"), cbedtBanco, edtBancoDesc); m.quebra();
    m.poe(QStringLiteral("Agência"), cbedtAgencia); m.poe(QStringLiteral("Dígito"), edtDigitoAgencia);
    m.grade()->addWidget(edtAgenciaDesc, m.linha(), 4, 1, 2); m.quebra();
    m.poe(QStringLiteral("Conta"), dbedtConta); m.poe(QStringLiteral("Dígito Conta"), dbedtDigitoConta);
    m.poe(QStringLiteral("Tipo Conta"), dbcboTipoConta); m.quebra();
    m.poe(QStringLiteral("Cód. Operação"), dbedtCodOper); m.poe(QStringLiteral("Próx. Contrib. Sindical"), medtProxContrib);
    m.poe(QStringLiteral("Exame Periódico"), dbedtPeriodicidade); m.quebra();
    m.grade()->addWidget(new QLabel(QStringLiteral("Meses"), pagina), m.linha() - 1, 6);

    // The employees' panel and the panel of the other kinds share one place.
    pnlFuncionario = comNome(new QWidget(pagina), "pnlFuncionario");
    TMontador f(pnlFuncionario, &tab);
    dbedtDiasExp1 = f.digitos("dbedtDiasExp1", "DIAS_CONTR_EXP1", 2);
    dbedtDiasExp2 = f.digitos("dbedtDiasExp2", "DIAS_CONTR_EXP2", 2);
    dbedtLivroFolha = f.edit("dbedtLivroFolha", "LIVRO_FOLHA", 0, QStringLiteral("999\\/999;0;_"));
    dbedtNumFicha = f.digitos("dbedtNumFicha", "NUM_FICHA", 6);
    dbdtFimContrato = f.data("dbdtFimContrato", "DATA_FIM_CONTR");
    f.poe(QStringLiteral("Contrato Experiência (dias)"), dbedtDiasExp1); f.poe(QStringLiteral("Prorrogação"), dbedtDiasExp2);
    f.poe(QStringLiteral("Fim Contrato"), dbdtFimContrato); f.quebra();
    f.poe(QStringLiteral("Livro/Folha"), dbedtLivroFolha); f.poe(QStringLiteral("Ficha"), dbedtNumFicha);

    pnlSADE = comNome(new QWidget(pagina), "pnlSADE");
    TMontador s(pnlSADE, &tab);
    dbedtPercBase = s.numero("dbedtPercBase", "PERC_BASE");
    dbedtPercINSS = s.numero("dbedtPercINSS", "PERC_INSS", 3);
    dbedtFaixaGPS = s.digitos("dbedtFaixaGPS", "FAIXA_GRPS", 2);
    dbedtOutrasEntidades = s.numero("dbedtOutrasEntidades", "AUT_TERC", 3);
    dbcboGPSTrim = s.combo("dbcboGPSTrim", "TRIM_GRCI", simNao(), valoresSimNao());
    dbedtSalarioBase = s.numero("dbedtSalarioBase", "SAL_BASE");
    dbedtFaixaGPSIndiv = s.digitos("dbedtFaixaGPSIndiv", "FAIXA_GRCI", 2);
    dbedtIRRFAutonomo = s.numero("dbedtIRRFAutonomo", "P_IRRF_AUTONOMO", 3);
    dbcboDeduzirINSS = s.combo("dbcboDeduzirINSS", "ABAT_GRCI", simNao(), valoresSimNao());
    dbedtAliquota = s.numero("dbedtAliquota", "ALIQUOTA", 3);
    dbedtAliquota->setVisible(false);
    s.poe(QStringLiteral("Perc.Base"), dbedtPercBase); s.poe(QStringLiteral("Perc.INSS"), dbedtPercINSS);
    s.poe(QStringLiteral("Faixa GPS"), dbedtFaixaGPS); s.quebra();
    s.poe(QStringLiteral("Outras Entidades-Auton."), dbedtOutrasEntidades); s.poe(QStringLiteral("GPS Trim."), dbcboGPSTrim);
    s.poe(QStringLiteral("Salário Base"), dbedtSalarioBase); s.quebra();
    s.poe(QStringLiteral("Faixa GPS Indiv."), dbedtFaixaGPSIndiv); s.poe(QStringLiteral("IRRF Autônomos"), dbedtIRRFAutonomo);
    s.poe(QStringLiteral("Deduzir INSS"), dbcboDeduzirINSS);

    m.grade()->addWidget(pnlFuncionario, m.linha(), 0, 1, 7); m.quebra();
    m.grade()->addWidget(pnlSADE, m.linha(), 0, 1, 7);
    m.fim();
}

void TfrmFuncionarioCad::montaDadosPessoais(QWidget* pagina)
{
    TMontador p(pagina, &tabPessoas);
    dbcboLogradouro = p.lista("dbcboLogradouro", "ID_LOGRADOURO", &m_logradouros);
    dbedtEndereco = p.edit("dbedtEndereco", "ENDERECO", 40);
    dbedtBairro = p.edit("dbedtBairro", "BAIRRO", 20);
    cbedtCidade = p.codigo("cbedtCidade", QStringLiteral("99\\-99999;0;_"), &edtCidadeDesc, "edtCidadeDesc");
    dbedtCEP = p.edit("dbedtCEP", "CEP", 0, QStringLiteral("99999\\-999;0;_"));
    dbedtDDD = p.digitos("dbedtDDD", "DDD", 2);
    dbedtTelefone = p.telefone("dbedtTelefone", "TELEFONE");
    dbedtEmail = p.edit("dbedtEmail", "EMAIL", 80, {}, false);
    dbdtNascimento = p.data("dbdtNascimento", "DATA_NASCIMENTO");
    dbedtPai = p.edit("dbedtPai", "NOME_PAI", 32);
    dbedtMae = p.edit("dbedtMae", "NOME_MAE", 33);
    dbedtMaeCompleto = p.edit("dbedtMaeCompleto", "NOME_MAE_COMPLETO", 65);
    dbcboSexo = p.combo("dbcboSexo", "SEXO", {QStringLiteral("Masculino"), QStringLiteral("Feminino")},
                        {QStringLiteral("M"), QStringLiteral("F")});
    cbedtEstadoCivil = p.codigo("cbedtEstadoCivil", QStringLiteral("9;0;_"), &edtEstadoCivilDesc, "edtEstadoCivilDesc");
    cbedtNacionalidade = p.codigo("cbedtNacionalidade", QStringLiteral("99;0;_"), &edtNacionalidadeDesc, "edtNacionalidadeDesc");
    dbedtAnoChegada = p.digitos("dbedtAnoChegada", "ANO_CHEGADA_BRASIL", 4);
    cbedtGrauInstrucao = p.codigo("cbedtGrauInstrucao", QStringLiteral("99;0;_"), &edtGrauInstrucaoDesc, "edtGrauInstrucaoDesc");
    cbedtRacaCor = p.codigo("cbedtRacaCor", QStringLiteral("99;0;_"), &edtRacaCorDesc, "edtRacaCorDesc");
    cbedtNaturalidade = p.codigo("cbedtNaturalidade", QStringLiteral("99\\-99999;0;_"), &edtNaturalidadeDesc, "edtNaturalidadeDesc");
    dbedtConjuge = p.edit("dbedtConjuge", "CONJUGE", 30);
    dbchkAlvara = p.caixa("dbchkAlvara", "ALVARA", QStringLiteral("Alvará"));
    cbedtDeficiencia = p.codigo("cbedtDeficiencia", QStringLiteral("99;0;_"), &edtDeficienciaDesc, "edtDeficienciaDesc");

    p.poe(QStringLiteral("Tipo Logradouro"), dbcboLogradouro); p.poe(QStringLiteral("Endereço"), dbedtEndereco, 3); p.quebra();
    p.poe(QStringLiteral("Bairro"), dbedtBairro); p.poeCodigo(QStringLiteral("Cidade"), cbedtCidade, edtCidadeDesc, 2); p.quebra();
    p.poe(QStringLiteral("CEP"), dbedtCEP); p.poe(QStringLiteral("DDD"), dbedtDDD); p.poe(QStringLiteral("Telefone"), dbedtTelefone);
    p.quebra();
    p.poe(QStringLiteral("E-mail"), dbedtEmail, 5); p.quebra();
    p.poe(QStringLiteral("Nascimento"), dbdtNascimento); p.poe(QStringLiteral("Sexo"), dbcboSexo); p.poe({}, dbchkAlvara);
    p.quebra();
    p.poe(QStringLiteral("Pai"), dbedtPai, 5); p.quebra();
    p.poe(QStringLiteral("Mãe (abrev.)"), dbedtMae); p.poe(QStringLiteral("Mãe"), dbedtMaeCompleto, 3); p.quebra();
    p.poe(QStringLiteral("Cônjuge"), dbedtConjuge, 5); p.quebra();
    p.poeCodigo(QStringLiteral("Estado Civil"), cbedtEstadoCivil, edtEstadoCivilDesc); p.quebra();
    p.poeCodigo(QStringLiteral("Nacionalidade"), cbedtNacionalidade, edtNacionalidadeDesc); p.quebra();
    p.poe(QStringLiteral("Ano Chegada"), dbedtAnoChegada); p.quebra();
    p.poeCodigo(QStringLiteral("Grau Instrução"), cbedtGrauInstrucao, edtGrauInstrucaoDesc); p.quebra();
    p.poeCodigo(QStringLiteral("Raça/Cor"), cbedtRacaCor, edtRacaCorDesc); p.quebra();
    p.poeCodigo(QStringLiteral("Naturalidade"), cbedtNaturalidade, edtNaturalidadeDesc); p.quebra();
    p.poeCodigo(QStringLiteral("Deficiência"), cbedtDeficiencia, edtDeficienciaDesc);
    p.fim();
    grpFoto = new TGrupoFoto(&tabPessoas, pagina);
    grpFoto->abrePessoa = [this] {
        const QVariant id = tab.fieldByName(QStringLiteral("ID_PESSOAS")).value();
        id.isNull() ? NovaPessoa() : AbrePessoa(id.toLongLong());
    };
    p.grade()->addWidget(grpFoto, 8, 5, 7, 1, Qt::AlignTop);  // beside the code lookups
}

void TfrmFuncionarioCad::montaDocumentos(QWidget* pagina)
{
    TMontador p(pagina, &tabPessoas);
    const QStringList ufs;  // filled from GE_UF when the form is created
    dbedtReservista = p.edit("dbedtReservista", "RESERVISTA", 12);
    dbedtInscINSS = p.edit("dbedtInscINSS", "INSC_INSS", 11);
    dbedtRG = p.edit("dbedtRG", "RG", 16);
    dbcboUFRG = p.combo("dbcboUFRG", "UF_RG", ufs, ufs);
    dbdtEmissaoRG = p.data("dbdtEmissaoRG", "RG_DATA_EMISSAO");
    dbedtOrgaoRG = p.edit("dbedtOrgaoRG", "RG_LOCAL_EMISSAO", 20);
    dbedtCPF = p.edit("dbedtCPF", "DOCUMENTO", 0, QStringLiteral("999\\.999\\.999\\-99;0;_"));
    dbedtNumCarteira = p.digitos("dbedtNumCarteira", "NUMERO_CARTEIRA", 8);
    dbedtSerieCarteira = p.digitos("dbedtSerieCarteira", "SERIE_CARTEIRA", 5);
    dbcboUFCarteira = p.combo("dbcboUFCarteira", "UF_CARTEIRA", ufs, ufs);
    dbdtExpCarteira = p.data("dbdtExpCarteira", "CARTEIRA_DATA_EXPEDICAO");
    dbedtCNH = p.edit("dbedtCNH", "CARTEIRA_HABILITACAO", 12);
    dbdtEmissaoCNH = p.data("dbdtEmissaoCNH", "CNH_DATA_EMISSAO");
    dbdtValidadeCNH = p.data("dbdtValidadeCNH", "CNH_DATA_VALIDADE");
    dbedtTitulo = p.edit("dbedtTitulo", "TITULO_ELEITOR", 13);
    dbedtZona = p.edit("dbedtZona", "TITULO_ZONA", 3);
    dbedtSecao = p.edit("dbedtSecao", "TITULO_SECAO", 4);
    dbedtPIS = p.edit("dbedtPIS", "PIS", 0, QStringLiteral("999\\.99999\\.99\\-9;0;_"));
    dbdtCadastroPIS = p.data("dbdtCadastroPIS", "PIS_DATA_CADASTRO");
    dbedtConselhoNumero = p.edit("dbedtConselhoNumero", "REG_CONS_REG_NUMERO", 15);
    dbedtConselhoNome = p.edit("dbedtConselhoNome", "REG_CONS_REG_NOME", 30);
    dbedtConselhoSigla = p.edit("dbedtConselhoSigla", "REG_CONS_REG_SIGLA", 8);
    dbdtConselhoVenc = p.data("dbdtConselhoVenc", "REG_CONS_REG_DATA_VENC");
    dbcboEstrangeiro = p.combo("dbcboEstrangeiro", "ESTRANGEIRO", simNao(), valoresSimNao());
    dbdtChegadaBrasil = p.data("dbdtChegadaBrasil", "DATA_CHEGADA_BRASIL");
    dbcboCasadoBrasileiro = p.combo("dbcboCasadoBrasileiro", "CASADO_BRASILEIRO", simNao(), valoresSimNao());
    dbedtConjugeBrasileiro = p.edit("dbedtConjugeBrasileiro", "NOME_CONJUGE_BRASILEIRO", 50);
    dbcboNaturalizado = p.combo("dbcboNaturalizado", "NATURALIZADO", simNao(), valoresSimNao());
    dbcboFilhosBrasileiros = p.combo("dbcboFilhosBrasileiros", "FILHOS_BRASILEIROS", simNao(), valoresSimNao());
    dbedtQuantos = p.digitos("dbedtQuantos", "QUANTOS", 2);
    dbedtRNE = p.edit("dbedtRNE", "CART_MOD_19", 30);
    dbedtRGInternacional = p.edit("dbedtRGInternacional", "REGISTRO_GERAL_INTERNACIONAL", 30);

    p.poe(QStringLiteral("Reservista"), dbedtReservista); p.poe(QStringLiteral("Inscrição INSS"), dbedtInscINSS); p.quebra();
    p.poe(QStringLiteral("RG"), dbedtRG); p.poe(QStringLiteral("UF"), dbcboUFRG); p.poe(QStringLiteral("Data emissão RG"), dbdtEmissaoRG);
    p.quebra();
    p.poe(QStringLiteral("Órgão emissor"), dbedtOrgaoRG); p.poe(QStringLiteral("CPF"), dbedtCPF); p.quebra();
    p.poe(QStringLiteral("Carteira (CTPS)"), dbedtNumCarteira); p.poe(QStringLiteral("Série"), dbedtSerieCarteira);
    p.poe(QStringLiteral("UF"), dbcboUFCarteira); p.quebra();
    p.poe(QStringLiteral("Data exp."), dbdtExpCarteira); p.quebra();
    p.poe(QStringLiteral("CNH"), dbedtCNH); p.poe(QStringLiteral("Emissão"), dbdtEmissaoCNH);
    p.poe(QStringLiteral("Validade"), dbdtValidadeCNH); p.quebra();
    p.poe(QStringLiteral("Título eleitor"), dbedtTitulo); p.poe(QStringLiteral("Zona"), dbedtZona);
    p.poe(QStringLiteral("Seção"), dbedtSecao); p.quebra();
    p.poe(QStringLiteral("PIS"), dbedtPIS); p.poe(QStringLiteral("Data cadastro"), dbdtCadastroPIS); p.quebra();
    p.poe(QStringLiteral("Conselho - Número"), dbedtConselhoNumero); p.poe(QStringLiteral("Nome"), dbedtConselhoNome);
    p.quebra();
    p.poe(QStringLiteral("Sigla"), dbedtConselhoSigla); p.poe(QStringLiteral("Data vencimento"), dbdtConselhoVenc); p.quebra();
    p.poe(QStringLiteral("Estrangeiro"), dbcboEstrangeiro); p.poe(QStringLiteral("Data chegada"), dbdtChegadaBrasil); p.quebra();
    p.poe(QStringLiteral("Casado(a) c/ brasileiro(a)"), dbcboCasadoBrasileiro);
    p.poe(QStringLiteral("Cônjuge"), dbedtConjugeBrasileiro, 3); p.quebra();
    p.poe(QStringLiteral("Naturalizado"), dbcboNaturalizado); p.poe(QStringLiteral("Filhos brasileiros"), dbcboFilhosBrasileiros);
    p.poe(QStringLiteral("Quantos"), dbedtQuantos); p.quebra();
    p.poe(QStringLiteral("R.N.E."), dbedtRNE); p.poe(QStringLiteral("RG Internacional"), dbedtRGInternacional);
    p.fim();
}

void TfrmFuncionarioCad::montaIntegracoes(QWidget* pagina)
{
    TMontador m(pagina, &tab);
    dbdtRaisAdm = m.data("dbdtRaisAdm", "RAIS_DATA_ADM");
    cbedtRaisTipoAdm = m.codigo("cbedtRaisTipoAdm", QStringLiteral("9;0;_"), &edtRaisTipoAdmDesc, "edtRaisTipoAdmDesc");
    dbedtMatricula = m.edit("dbedtMatricula", "MATRICULA", 11);
    dbedtUnidade = m.edit("dbedtUnidade", "UNIDADE_TRABALHO", 15);
    cbedtCagedMov = m.codigo("cbedtCagedMov", QStringLiteral("99;0;_"), &edtCagedMovDesc, "edtCagedMovDesc");
    cbedtVinculo = m.codigo("cbedtVinculo", QStringLiteral("99;0;_"), &edtVinculoDesc, "edtVinculoDesc");
    dbcboFiliadaSindicato = m.combo("dbcboFiliadaSindicato", "FUNCIONARIO_FILIADA_SINDICATO", simNao(), valoresSimNao());

    m.poe(QStringLiteral("Data adm. RAIS"), dbdtRaisAdm); m.quebra();
    m.poeCodigo(QStringLiteral("Tipo Admissão RAIS"), cbedtRaisTipoAdm, edtRaisTipoAdmDesc); m.quebra();
    m.poe(QStringLiteral("Matrícula"), dbedtMatricula); m.poe(QStringLiteral("Unidade Trabalho"), dbedtUnidade); m.quebra();
    m.poeCodigo(QStringLiteral("Movimento CAGED"), cbedtCagedMov, edtCagedMovDesc); m.quebra();
    m.poeCodigo(QStringLiteral("Vínculo"), cbedtVinculo, edtVinculoDesc); m.quebra();
    m.poe(QStringLiteral("Filiado Sindicato"), dbcboFiliadaSindicato);
    m.fim();
}
