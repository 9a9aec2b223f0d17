#include "engine/UnitProcessoCalculo.h"

#include "db/FbPreparados.h"

#include "calculo/UnitCritica.h"
#include "calculo/UnitHoje.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitGravacaoEmLote.h"
#include "engine/UnitMedias.h"
#include "engine/UnitPagamentosFeitos.h"
#include "engine/UnitRescisaoDoMes.h"

#include <exception>

namespace {

// Employees whose stores one commit confirms: a commit writes each page its group touched once,
// the index pages of the movement's events among them, so a larger group shares them among more.
constexpr size_t EmpregadosPorGrupo = 200;

QString texto(const QVariantMap& Linha, const char* Coluna) { return Linha.value(QLatin1String(Coluna)).toString().trimmed(); }

// What an exception says, in the words the log keeps.
QString mensagem(const std::exception_ptr& Excecao)
{
    try {
        std::rethrow_exception(Excecao);
    } catch (const EFolhaException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

}  // namespace

TProcessoCalculo::TProcessoCalculo(TOpcoesProcessoCalculo Opcoes) : m_opcoes(std::move(Opcoes))
{
    m_situacao.Total = int(m_opcoes.Funcionarios.size());
}

TProcessoCalculo::~TProcessoCalculo() = default;

TCritica& TProcessoCalculo::Critica() const
{
    if (m_folha)
        return *m_folha->Critica;
    if (!m_criticaVazia)
        const_cast<TProcessoCalculo*>(this)->m_criticaVazia = std::make_unique<TCritica>();
    return *m_criticaVazia;
}

void TProcessoCalculo::Executa(const std::function<void(const TSituacaoProcessoCalculo&)>& Situacao,
                               const std::function<bool()>& ConexaoPerdida,
                               const std::function<void(const QString& detalhes)>& SemReconexao)
{
    m_semReconexao = SemReconexao;
    if (m_opcoes.Funcionarios.empty())
        return;
    m_db = std::make_unique<vcl::Database>();
    m_db->open(m_opcoes.Conexao);
    // each employee runs the same statements: prepared once for the run
    vcl::keepStatements(*m_db, true);
    m_transacao = std::make_unique<vcl::Transaction>(*m_db);
    m_folha = std::make_unique<TFolha>(*m_transacao);
    m_folha->CalculoEmLote = true;
    m_gravacao = std::make_unique<TGravacaoEmLote>(*m_db);
    m_folha->GravacaoEmLote = m_gravacao.get();
    // the 13th and its complement (the January revision) average as the screen says
    if (m_opcoes.TipoPagamento == tp13Salario || m_opcoes.TipoPagamento == tpComplemento13Salario) {
        m_folha->CalcularMedia = m_opcoes.CalcularMedia;
        // the run context's flag groups the averages into one event: itemised is its opposite
        m_folha->DiscriminarMedia = !m_opcoes.DiscriminarMedia;
    }
    // a payment that reads no employee in advance: each one is read when its row is reached
    m_pagamento = std::make_unique<TPagamento>(m_folha.get(), m_opcoes.TipoPagamento, TDateTime(m_opcoes.DataReferencia),
                                               TDateTime(m_opcoes.DataPagamento), m_opcoes.Sequencia, tplNenhum,
                                               NaoDefinido, MinDateTime, MinDateTime);

    TCritica& critica = *m_folha->Critica;
    size_t i = 0;
    for (;;) {
        if (i >= m_opcoes.Funcionarios.size() || m_parar.load()) {
            // the last group: a connection lost at its commit is met like any other
            try {
                if (ConfirmaGrupo() && Situacao)
                    Situacao(m_situacao);
            } catch (const vcl::ConnectionLostError&) {
                const std::optional<size_t> retoma = RetomaAposPerda(nullptr, i, ConexaoPerdida);
                if (Situacao)
                    Situacao(m_situacao);
                if (retoma && !m_parar.load()) {
                    i = *retoma;
                    continue;
                }
            }
            break;
        }
        const QVariantMap& linha = m_opcoes.Funcionarios[i];
        const int erros = critica.QuantidadeErros();
        const int alertas = critica.QuantidadeAlertas();
        TResultado resultado = TResultado::NaoCalculado;
        const int64_t id = linha.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
        bool perdida = false;
        try {
            resultado = ProcessaFuncionario(linha);
        } catch (...) {
            // the first failure of a dead attachment may come wrapped; every one after it says so
            perdida = m_db->isLost();
            if (!perdida)
                RegistraErro(linha, mensagem(std::current_exception()));
        }
        if (TFuncionario* f = m_pagamento->FindFuncionario(id))
            f->CalculoFree();
        if (perdida) {
            critica.RetiraAlertas(id);
            const std::optional<size_t> retoma = RetomaAposPerda(&linha, i, ConexaoPerdida);
            if (Situacao)
                Situacao(m_situacao);
            if (!retoma)
                break;
            i = *retoma;
            continue;
        }

        ++m_situacao.Processados;
        if (critica.QuantidadeErros() > erros)
            ++m_situacao.ComErros;
        else if (resultado == TResultado::Ignorado)
            ++m_situacao.Ignorados;
        else if (resultado == TResultado::Calculado) {
            ++m_situacao.Calculados;
            m_grupo.push_back(&linha);
        } else if (resultado == TResultado::GravadoAParte)
            ++m_situacao.Calculados;
        else
            ++m_situacao.ComErros;  // refused with alerts alone: not stored all the same
        if (critica.QuantidadeAlertas() > alertas)
            ++m_situacao.ComAlertas;
        ++i;
        if (m_grupo.size() >= EmpregadosPorGrupo) {
            try {
                ConfirmaGrupo();
            } catch (const vcl::ConnectionLostError&) {
                const std::optional<size_t> retoma = RetomaAposPerda(nullptr, i, ConexaoPerdida);
                if (!retoma) {
                    if (Situacao)
                        Situacao(m_situacao);
                    break;
                }
                i = *retoma;
            }
        }
        if (Situacao)
            Situacao(m_situacao);
    }
}

void TProcessoCalculo::RegistraErro(const QVariantMap& Linha, const QString& Mensagem)
{
    m_folha->Critica->Erro(QStringLiteral("Calculo: ") + Mensagem, Linha.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong(),
                           texto(Linha, "COD_FUNCIONARIO") + QStringLiteral(" - ") + texto(Linha, "NOME_FUNCIONARIO"),
                           Linha.value(QStringLiteral("ID_EMPRESA")).toLongLong(),
                           texto(Linha, "COD_EMPRESA") + QStringLiteral(" - ") + texto(Linha, "NOME_EMPRESA"));
}

bool TProcessoCalculo::ConfirmaGrupo()
{
    try {
        m_gravacao->Confirma();
        m_grupo.clear();
        return false;
    } catch (...) {
        if (m_db->isLost())
            throw vcl::ConnectionLostError(mensagem(std::current_exception()));  // the group stays for the run to decide
        std::vector<const QVariantMap*> grupo;
        grupo.swap(m_grupo);
        const QString erro = mensagem(std::current_exception());
        for (const QVariantMap* linha : grupo) {
            RegistraErro(*linha, erro);
            --m_situacao.Calculados;
            ++m_situacao.ComErros;
        }
        return !grupo.empty();
    }
}

std::optional<size_t> TProcessoCalculo::RetomaAposPerda(const QVariantMap* Atual, size_t Proximo,
                                                        const std::function<bool()>& Reconectar)
{
    TCritica& critica = *m_folha->Critica;
    bool reconectado = false;
    bool semReconexao = false;
    if (Reconectar && Reconectar()) {
        try {
            m_db->reconnect();
            // the stores of the group went with the old attachment, and so did its transaction
            m_gravacao = std::make_unique<TGravacaoEmLote>(*m_db);
            m_folha->GravacaoEmLote = m_gravacao.get();
            reconectado = true;
        } catch (const vcl::DatabaseError& e) {
            semReconexao = true;
            if (m_semReconexao)
                m_semReconexao(e.message());
        }
    }
    std::vector<const QVariantMap*> grupo;
    grupo.swap(m_grupo);
    if (reconectado) {
        // processed again from the first of them, as if never reached
        for (const QVariantMap* linha : grupo) {
            --m_situacao.Processados;
            --m_situacao.Calculados;
            if (critica.RetiraAlertas(linha->value(QStringLiteral("ID_FUNCIONARIO")).toLongLong()))
                --m_situacao.ComAlertas;
        }
        return grupo.empty() ? Proximo : size_t(grupo.front() - m_opcoes.Funcionarios.data());
    }
    const QString perdida = QStringLiteral("Conexão com o banco de dados perdida: o cálculo do funcionário não foi gravado.");
    for (const QVariantMap* linha : grupo) {
        RegistraErro(*linha, perdida);
        --m_situacao.Calculados;
        ++m_situacao.ComErros;
    }
    if (Atual) {
        RegistraErro(*Atual, perdida);
        ++m_situacao.Processados;
        ++m_situacao.ComErros;
    }
    if (semReconexao) {
        // the clerk asked to go on and could not: whoever the run did not reach is listed too
        const QString naoCalculado =
            QStringLiteral("Não calculado: não foi possível reconectar ao banco de dados.");
        for (size_t i = Atual ? Proximo + 1 : Proximo; i < m_opcoes.Funcionarios.size(); ++i) {
            RegistraErro(m_opcoes.Funcionarios[i], naoCalculado);
            ++m_situacao.Processados;
            ++m_situacao.ComErros;
        }
    }
    return std::nullopt;
}

TProcessoCalculo::TResultado TProcessoCalculo::ProcessaFuncionario(const QVariantMap& Linha)
{
    TFuncionario* funcionario = m_pagamento->GetFuncionario(Linha.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong(),
                                                            true, nullptr);
    TCalculo* calculo = funcionario->GetCalculo();
    if (!calculo)
        throw EFolhaException(QStringLiteral("Tipo de pagamento inválido."));
    if (!m_opcoes.Recalcular) {
        calculo->LoadEventosMovimentoFromDB(nullptr);
        if (calculo->Count() > 0) {
            m_folha->Critica->Aviso(QStringLiteral("Já existe calculo do funcionário e não foi substituido!"),
                                    funcionario->ID, funcionario->GetDescricao(), funcionario->Empresa->ID,
                                    funcionario->Empresa->GetDescricao());
            return TResultado::Ignorado;
        }
    }
    // a payment whose date passed is a payment made: calculated again it is refused by name and
    // stays as it was paid, with the papers that declared it
    if (m_opcoes.Recalcular)
        RecusaPagamentoFeito(*calculo);
    // a termination averages as its entry says, as the termination screen's own run does
    if (const TDigitacaoRescisao* entrada = funcionario->DigitacaoRescisao;
        entrada && (m_opcoes.TipoPagamento == tpRescisao || m_opcoes.TipoPagamento == tpComplementoRescisao)) {
        m_folha->CalcularMedia = entrada->CALCULAR_MEDIA == 2;      // "3 - COM MÉDIAS"
        m_folha->DiscriminarMedia = entrada->DISCRIMINAR_MEDIA == 2;  // "3 - DISCRIMINADAS EM UM EVENTO"
    }
    const bool ajustes = !m_opcoes.EventosAdicionar.empty() || !m_opcoes.EventosExcluir.empty();
    // the month a stored termination pays is the termination's: no monthly payroll beside it (the
    // batch launch asks below whether its lines go into the termination); a stored termination
    // dismissed the person, so only a dismissal in the month is looked up
    const TDateTime desligamento = funcionario->DATA_DESLIGAMENTO;
    const QDate mes = m_opcoes.DataReferencia;
    if (!ajustes && desligamento.isDateTime() && desligamento.date().year() == mes.year()
        && desligamento.date().month() == mes.month())
        if (const std::optional<TRescisaoDoMes> rescisao = RescisaoDoMes(*calculo)) {
            m_folha->Critica->Aviso(rescisao->Texto() + QStringLiteral(": o calculo mensal não foi feito."),
                                    funcionario->ID, funcionario->GetDescricao(), funcionario->Empresa->ID,
                                    funcionario->Empresa->GetDescricao());
            return TResultado::Ignorado;
        }
    // a termination calculated again takes in the lines launched in its month's payroll, as the
    // termination screen's: their launches and the month's movement go with its store
    calculo->EventosLancados->TomaLancamentoDoMes = m_opcoes.TipoPagamento == tpRescisao;
    calculo->EventosLancados->LoadEventosLancamentoFromDB();
    bool lancamentosAlterados = false;
    if (ajustes) {
        const TLinhasLancamento lido = calculo->EventosLancados->Linhas();
        lancamentosAlterados = Ajusta(*calculo, *funcionario);
        if (!lancamentosAlterados)
            return TResultado::Ignorado;
        // a month its termination pays: the lines go into the termination, on the clerk's word,
        // or nowhere; never a month stored beside it
        if (const std::optional<TRescisaoDoMes> rescisao = RescisaoDoMes(*calculo)) {
            if (!LancaNaRescisao
                || !LancaNaRescisao(rescisao->Texto() + QStringLiteral(": este calculo mensal não será gravado.\rDeseja "
                                                                       "lançar estes eventos na rescisão e calculá-la de novo?")))
                throw EFolhaException(rescisao->Texto() + QStringLiteral(": este calculo mensal não foi gravado. Lance "
                                                                         "estes eventos na rescisão e calcule-a de novo."));
            const bool substitui = m_opcoes.SubstituirEventos;
            LancaNaRescisaoDoMes(*calculo, lido, [substitui](const TConflitoLancamento&) { return substitui; });
            return TResultado::GravadoAParte;
        }
    }
    // a month's complement, or a payroll that pays a back-dated raise's differences, run here
    // complements, in the same store, the vacations whose days it names: the clerk's route to what
    // the raise owes a vacation (CLT arts. 129, 142), at the salary due since the raise
    auto* complemento = dynamic_cast<TCalculoComplemento*>(calculo);
    calculo->ComplementaFerias = true;
    std::vector<std::unique_ptr<TCalculoComplemento>> ferias;
    try {
        if (!calculo->Calcula())
            return TResultado::NaoCalculado;
        if (complemento && !calculo->TemErros())
            for (const TFeriaz* dias : complemento->FeriasNaoComplementadas())
                ferias.push_back(ComplementoDasFerias(*funcionario, *dias->Calculo, MinDateTime));
        if (!complemento && calculo->ListaMensalCalculos && !calculo->TemErros())
            for (const TCalculo* f : calculo->ListaMensalCalculos->FeriasDasDiferencas)
                ferias.push_back(ComplementoDasFerias(*funcionario, *f, calculo->DataReferencia));
    } catch (const ECalculo13SemDireito& e) {
        // nothing due by law (Lei 4.090/62 art. 1 par. 2) is no failure of the run
        return NadaDevido(*funcionario, e);
    } catch (const ECalculoAdiantamentoNoMesDaRescisao& e) {
        return NadaDevido(*funcionario, e);
    }
    // in the month's transaction: each store checks the version the person had before it
    for (const std::unique_ptr<TCalculoComplemento>& f : ferias)
        f->SaveEventosMovimentoToDB(nullptr);
    // the adjusted launch (or the one that took the month's in) goes with the movement: both or neither
    if (lancamentosAlterados || !calculo->EventosLancados->LancamentosDoMes.empty())
        calculo->SaveLancamentosEMovimentoToDB(nullptr);
    else
        calculo->SaveEventosMovimentoToDB(nullptr);
    return TResultado::Calculado;
}

std::unique_ptr<TCalculoComplemento> TProcessoCalculo::ComplementoDasFerias(TFuncionario& Funcionario,
                                                                           const TCalculo& Ferias,
                                                                           const TDateTime& SalarioDe)
{
    auto complemento = std::make_unique<TCalculoComplemento>(
        tpComplementoFerias, tpFerias, &Funcionario, Ferias.DataReferencia, Ferias.Sequencia,
        TDateTime(m_opcoes.DataPagamento), SalarioDe, nullptr, nullptr, nullptr, nullptr, false);
    RecusaPagamentoFeito(*complemento);
    if (!complemento->Calcula() || complemento->TemErros()) {
        const TPagamentoFeito feito{Ferias.ID, 0, true, Ferias.DataInicioReferencia, Ferias.DataFimReferencia,
                                    Ferias.DataPagamento, {}};
        throw EFolhaException(QStringLiteral("O complemento das férias de %1 não foi calculado: nada deste "
                                             "complemento foi gravado.")
                                  .arg(TextoDaFerias(feito)));
    }
    return complemento;
}

void TProcessoCalculo::RecusaPagamentoFeito(TCalculo& Calculo)
{
    TFuncionario* funcionario = Calculo.Funcionario;
    const QDate hoje = Hoje();
    for (const TPagoNoCalculo& p : funcionario->GetCalculoCache()->PagamentosFeitos().Mes(Calculo.DataReferencia).Pagamentos) {
        const TCalculo* gravado = p.Calculo;
        if (gravado->Tipo != Calculo.Tipo || gravado->Sequencia != Calculo.Sequencia
            || gravado->DataReferencia.date() != Calculo.DataReferencia.date() || !gravado->DataPagamento.isDateTime()
            || !(gravado->DataPagamento.date() < hoje))
            continue;
        throw EFolhaException(QStringLiteral("O cálculo %1 de %2 de %3 foi pago em %4 e não é calculado de novo: um "
                                             "pagamento feito fica como foi pago.")
                                  .arg(DescricaoPagamento(gravado->Tipo),
                                       gravado->DataReferencia.date().toString(QStringLiteral("MM/yyyy")),
                                       funcionario->NOME.trimmed(),
                                       gravado->DataPagamento.date().toString(QStringLiteral("dd/MM/yyyy"))));
    }
}

TProcessoCalculo::TResultado TProcessoCalculo::NadaDevido(TFuncionario& Funcionario, const EFolhaException& Motivo)
{
    m_folha->Critica->Aviso(QStringLiteral("Calculo: ") + Motivo.Message(), Funcionario.ID, Funcionario.GetDescricao(),
                            Funcionario.Empresa->ID, Funcionario.Empresa->GetDescricao());
    return TResultado::Ignorado;
}

bool TProcessoCalculo::Ajusta(TCalculo& Calculo, TFuncionario& Funcionario)
{
    TEventosLancadosFuncionario& lancados = *Calculo.EventosLancados;
    bool alterados = false;
    for (const TEventoLote& e : m_opcoes.EventosAdicionar) {
        TEvento* existente = lancados.FindEvento(e.IDEvento, e.IDCentroCusto);
        if (!existente) {
            lancados.AddEvento(e.IDEvento, e.IDCentroCusto, e.Referencia, e.Valor, NaoDefinidoCurrency, NaoDefinidoCurrency);
            alterados = true;
        } else if (m_opcoes.SubstituirEventos) {
            existente->SetValor(e.Valor);
            existente->SetReferencia(e.Referencia);
            alterados = true;
        } else {
            m_folha->Critica->Aviso(existente->codigo() + QStringLiteral("-") + existente->Descricao() +
                                        QStringLiteral(" já existe nos lançamentos do funcionário e não foi substituido!"),
                                    Funcionario.ID, Funcionario.GetDescricao(), Funcionario.Empresa->ID,
                                    Funcionario.Empresa->GetDescricao());
        }
    }
    for (int64_t idEvento : m_opcoes.EventosExcluir) {
        for (TEvento* e : lancados.FindEventos(idEvento)) {
            e->owner()->DeletaEvento(e);
            alterados = true;
        }
    }
    return alterados;
}
