#include "screens/UnitCalculoProcesso.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "calculo/UnitCritica.h"
#include "core/GlobalDataModule.h"
#include "core/UnitReconexao.h"
#include "forms/UnitFuncoesForm.h"
#include "screens/UnitCalculoLogView.h"

#include <exception>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

QLabel* contador(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    return l;
}

}  // namespace

TfrmCalculoProcesso::TfrmCalculoProcesso(QWidget* Owner) : TFormPadrao(Owner)
{
    setObjectName(QStringLiteral("frmCalculoProcesso"));
    setWindowTitle(s("Calculando"));
    // no close box: the run ends by itself or by Parar
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* v = new QVBoxLayout(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setMinimumWidth(360);
    ProgressBar->setValue(0);
    v->addWidget(ProgressBar);
    auto* g = new QGridLayout;
    lblCalculados = contador(this, "lblCalculados");
    lblTotal = contador(this, "lblTotal");
    lblErrorCount = contador(this, "lblErrorCount");
    lblAlertCount = contador(this, "lblAlertCount");
    g->addWidget(new QLabel(s("Calculados:"), this), 0, 0);
    g->addWidget(lblCalculados, 0, 1);
    g->addWidget(new QLabel(s("Total:"), this), 0, 3);
    g->addWidget(lblTotal, 0, 4);
    g->addWidget(new QLabel(s("Erros:"), this), 1, 0);
    g->addWidget(lblErrorCount, 1, 1);
    g->addWidget(new QLabel(s("Alertas:"), this), 1, 3);
    g->addWidget(lblAlertCount, 1, 4);
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    BitBtnParar = new QPushButton(s("Parar"), this);
    BitBtnParar->setObjectName(QStringLiteral("BitBtnParar"));
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(BitBtnParar);
    h->addStretch();
    v->addLayout(h);
    ConectaBotao(BitBtnParar, [this] { BitBtnPararClick(); });
}

TfrmCalculoProcesso::~TfrmCalculoProcesso()
{
    if (m_thread) {
        if (m_processo)
            m_processo->Parar();
        m_thread->wait();
        delete m_thread;
    }
}

void TfrmCalculoProcesso::FormShow()
{
    if (Opcoes.Funcionarios.empty()) {
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (Opcoes.Conexao.database.isEmpty())
        Opcoes.Conexao = GlobalDataModule.IBGeral.params();
    const int total = int(Opcoes.Funcionarios.size());
    lblTotal->setText(QString::number(total));
    ProgressBar->setMaximum(total);
    m_processo = std::make_unique<TProcessoCalculo>(Opcoes);
    // the batch launch asks, person by person, whether a month a termination pays goes into it
    if (DoLancamentoLote)
        m_processo->LancaNaRescisao = [this](const QString& Pergunta) {
            bool sim = false;
            QMetaObject::invokeMethod(
                this,
                [this, &Pergunta, &sim] {
                    sim = MessageBox(Pergunta, s("Atenção"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this) == mbYes;
                },
                Qt::BlockingQueuedConnection);
            return sim;
        };
    m_thread = QThread::create([this] {
        try {
            // the dialog waits in its own loop; the worker waits for each refresh of the counters
            m_processo->Executa(
                [this](const TSituacaoProcessoCalculo& situacao) {
                    QMetaObject::invokeMethod(this, [this, situacao] { AtualizaStatus(situacao); },
                                              Qt::BlockingQueuedConnection);
                },
                // the forms' question, asked here once for the run: the clerk decides whether it goes on
                [this] {
                    bool reconectar = false;
                    QMetaObject::invokeMethod(this, [this, &reconectar] { reconectar = PerguntaReconexao(this); },
                                              Qt::BlockingQueuedConnection);
                    return reconectar;
                },
                [this](const QString& detalhes) {
                    QMetaObject::invokeMethod(this, [this, detalhes] { AvisaSemReconexao(detalhes, this); },
                                              Qt::BlockingQueuedConnection);
                });
        } catch (const std::exception& e) {
            m_falha = QString::fromUtf8(e.what());
        }
    });
    connect(m_thread, &QThread::finished, this, [this] { MyTerminate(); });
    m_thread->start();
}

void TfrmCalculoProcesso::AtualizaStatus(const TSituacaoProcessoCalculo& Situacao)
{
    m_situacao = Situacao;
    ProgressBar->setValue(Situacao.Processados);
    lblCalculados->setText(QString::number(Situacao.Calculados));
    lblErrorCount->setText(QString::number(Situacao.ComErros));
    lblAlertCount->setText(QString::number(Situacao.ComAlertas));
}

void TfrmCalculoProcesso::BitBtnPararClick()
{
    if (m_processo)
        m_processo->Parar();
}

void TfrmCalculoProcesso::reject()
{
    if (m_terminado || !m_thread)
        TFormPadrao::reject();
    else
        BitBtnPararClick();
}

QString TfrmCalculoProcesso::TituloCritica(TTipoPagamento Tipo, int Sequencia, const QDate& Referencia)
{
    const QString seq = s(" seq:") + QString::number(Sequencia);
    QString tipo;
    switch (Tipo) {
    case tpAdiantamento: tipo = s("Adiantamento"); break;
    case tpMensal: tipo = s("Mensal"); break;
    case tpSemanal: tipo = s("Semanal") + seq; break;
    case tpQuinzenal: tipo = s("Quinzenal") + seq; break;
    case tp13Salario: tipo = s("13°"); break;
    case tpFerias: tipo = s("Férias"); break;
    case tpRescisao: tipo = s("Rescisão"); break;
    case tpAvulso: tipo = s("Avulso"); break;
    case tpComplementoAdiantamento: tipo = s("Complemento de adiantamento"); break;
    case tpComplementoMensal: tipo = s("Complemento de mensal"); break;
    case tpComplementoSemanal: tipo = s("Complemento de semanal") + seq; break;
    case tpComplementoQuinzenal: tipo = s("Complemento de quinzenal") + seq; break;
    case tpComplemento13Salario: tipo = s("Complemento de 13°"); break;
    case tpComplementoFerias: tipo = s("Complemento de férias"); break;
    case tpComplementoRescisao: tipo = s("Complemento de rescisão"); break;
    case tpComplementoAvulso: tipo = s("Complemento de avulso"); break;
    default: break;
    }
    return s("Crítica do calculo: ") + tipo + s(" - Ref: ") +
           QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Referencia, QStringLiteral("MMMM/yyyy"));
}

QString TfrmCalculoProcesso::ResumoCalculados(const TSituacaoProcessoCalculo& Situacao)
{
    return s("Cálculo concluído: %1 de %2 %3.")
        .arg(Situacao.Calculados)
        .arg(Situacao.Total)
        .arg(Situacao.Total == 1 ? s("funcionário calculado") : s("funcionários calculados"));
}

void TfrmCalculoProcesso::MyTerminate()
{
    m_terminado = true;
    m_thread->wait();
    QApplication::restoreOverrideCursor();
    if (!m_falha.isEmpty()) {
        MessageBox(m_falha, s("Erro"), TMsgIcone::Erro, mbOK, mbOK, this);
        done(QDialog::Rejected);
        return;
    }
    TCritica& critica = m_processo->Critica();
    bool ver = false;
    if (critica.QuantidadeErros() > 0)
        ver = MessageBox(s("Ocorreram erros no calculo, deseja visualizar a crítica?"), s("Atenção"), TMsgIcone::Erro,
                         mbYes | mbNo, mbYes, this) == mbYes;
    else if (critica.QuantidadeAlertas() > 0)
        ver = MessageBox(s("Ocorreram alertas no calculo, deseja visualizar a crítica?"), s("Atenção"),
                         TMsgIcone::Aviso, mbYes | mbNo, mbYes, this) == mbYes;
    else
        // nothing to look at: the clerk is told who was calculated, as the counters say
        MsgInformacao(ResumoCalculados(m_processo->Situacao()), this);
    if (ver)
        new TfrmCalculoLogView(parentWidget(), DoLancamentoLote,
                               TituloCritica(Opcoes.TipoPagamento, Opcoes.Sequencia, Opcoes.DataReferencia),
                               CopiaCritica(critica));
    done(QDialog::Accepted);
}
