#include "screens/UnitLancamentoCalculoPadrao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitRescisaoDoMes.h"
#include "forms/UnitCursorEspera.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "screens/UnitPadraoLancamentoLoteCon.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TfrmLancamentoCalculoPadrao::TfrmLancamentoCalculoPadrao(const TTipoLancamento& Tipo, QWidget* parent)
    : TfrmPadraoLancamento(parent), m_tipo(Tipo)
{
    setWindowTitle(s(m_tipo.Caption));
    lblTitulo->setText(s(m_tipo.Titulo));
}

TTipoPagamento TfrmLancamentoCalculoPadrao::TipoDoPagamento() const
{
    return cbComplemento->isChecked() ? m_tipo.TipoComplemento : m_tipo.Tipo;
}

QString TfrmLancamentoCalculoPadrao::CaptionSegundaPagina() const { return s(m_tipo.CaptionSegunda); }

QString TfrmLancamentoCalculoPadrao::CaptionPrimeiraPagina() const { return s(m_tipo.CaptionPrimeira); }

QString TfrmLancamentoCalculoPadrao::PrefixoTituloEntrada() const
{
    return s(cbComplemento->isChecked() ? m_tipo.EntradaComplemento : m_tipo.Entrada);
}

TfrmLancamentoCalculoPadrao::~TfrmLancamentoCalculoPadrao()
{
    LiberaPagamento();
    m_folha.reset();
}

void TfrmLancamentoCalculoPadrao::FormShow()
{
    TfrmPadraoLancamento::FormShow();
    if (m_tipo.FolhaAoMostrar)
        CriaFolha();
}

void TfrmLancamentoCalculoPadrao::CriaFolha()
{
    if (!m_folha)
        m_folha = std::make_unique<TFolha>(IBTransaction);
}

void TfrmLancamentoCalculoPadrao::LiberaPagamento()
{
    if (m_pagamento)
        m_pagamento->SetinterfaceCDS(nullptr);
    m_pagamento.reset();
}

QString TfrmLancamentoCalculoPadrao::MesReferencia() const
{
    return dteMesRef->date().toString(QStringLiteral("MM/yyyy"));
}

void TfrmLancamentoCalculoPadrao::BtnAvancarClick()
{
    AntesDeAvancar();
    if (!odTCBEmpresasFilas->temEscolha() || odTCBEmpresasFilas->filaEscolhida()) {
        MessageBox(s("Empresa não selecionada !"), QString(), TMsgIcone::Aviso, mbOK, mbOK, this);
        odTCBEmpresasFilas->setFocus();
        return;
    }
    if (dtePagamento->isEmptyDate()) {
        MessageBox(s("Data de referência inválida !"), QString(), TMsgIcone::Aviso, mbOK, mbOK, this);
        dtePagamento->setFocus();
        return;
    }
    IDEmpresa = odTCBEmpresasFilas->idEscolhido();
    DescricaoEmpresa = odTCBEmpresasFilas->currentText().trimmed();
    const TCursorEspera espera;
    try {
        TfrmPadraoLancamento::BtnAvancarClick();
        QApplication::processEvents();
        CriaFolha();
        if (!SegundaPaginaAtiva())
            return;
        // one payment at a time: the one of a former visit goes first
        LiberaPagamento();
        m_pagamento = std::make_unique<TPagamento>(
            m_folha.get(), TipoDoPagamento(), TDateTime(QDate(dteMesRef->date().year(), dteMesRef->date().month(), 1)),
            TDateTime(dtePagamento->date()), SequenciaDoPagamento(),
            CheckBoxIncluiSemLancamento->isChecked() ? tplTodos : tplLancados, IDEmpresa, MinDateTime, MinDateTime);
        m_pagamento->SetinterfaceCDS(&CDSFuncionarios);
        setWindowTitle(CaptionSegundaPagina() + s(" » ") + DescricaoEmpresa);
    } catch (...) {
        LiberaPagamento();
        TfrmPadraoLancamento::BtnVoltarClick();
        throw;
    }
}

void TfrmLancamentoCalculoPadrao::BtnVoltarClick()
{
    setWindowTitle(CaptionPrimeiraPagina());
    LiberaPagamento();
    TfrmPadraoLancamento::BtnVoltarClick();
}

void TfrmLancamentoCalculoPadrao::CheckBoxIncluiSemLancamentoClick()
{
    if (!m_pagamento)
        return;
    const TCursorEspera espera;
    DBGridFuncionarios->setUpdatesEnabled(false);
    try {
        if (CheckBoxIncluiSemLancamento->isChecked()) {
            m_pagamento->LeituraFuncionariosCalculados();
        } else {
            m_pagamento->Clear();
            m_pagamento->LeituraFuncionariosLancados();
        }
    } catch (...) {
        DBGridFuncionarios->setUpdatesEnabled(true);
        throw;
    }
    DBGridFuncionarios->setUpdatesEnabled(true);
    TfrmPadraoLancamento::CheckBoxIncluiSemLancamentoClick();
    AjustaColunas(20);
}

void TfrmLancamentoCalculoPadrao::PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo)
{
    Q_UNUSED(Entrada);
    if (m_tipo.UsaComplementoRetroativo) {
        Calculo.CalculaComplementos = CheckBoxGerarComplementoRetroativo->isChecked();
        CheckBoxGerarComplementoRetroativo->setVisible(true);
        CheckBoxGerarComplementoRetroativo->setEnabled(true);
    }
}

void TfrmLancamentoCalculoPadrao::EntradaCarregada(TCalculo& Calculo)
{
    // a stored movement may have chosen otherwise
    if (m_tipo.UsaComplementoRetroativo)
        CheckBoxGerarComplementoRetroativo->setChecked(Calculo.CalculaComplementos);
}

bool TfrmLancamentoCalculoPadrao::TentaNovamente(const QString& Mensagem)
{
    return MessageBox(Mensagem, s("Erro"), TMsgIcone::Erro, mbYes | mbNo, mbNo, this) == mbYes;
}

void TfrmLancamentoCalculoPadrao::LancarEventosFuncionario(bool Adicionado)
{
    // A store refused because another user stored this employee meanwhile opens the entry again
    // on what is stored now, with what the clerk typed back on top, when the clerk asks.
    std::optional<TLancamentoDigitado> digitado;
    while (AbreEntrada(Adicionado, digitado)) {
    }
}

bool TfrmLancamentoCalculoPadrao::AbreEntrada(bool Adicionado, std::optional<TLancamentoDigitado>& Digitado)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto* entrada = new TfrmPadraoLancamentoEventoCon(this);
    TFuncionario* funcionario = nullptr;
    // whatever the outcome: the log emptied, the calculation and the entry freed
    const auto finaliza = [&] {
        QApplication::restoreOverrideCursor();
        m_folha->Critica->Limpa();
        if (entrada->Funcionario) {
            entrada->DesassociaCalculo();
            funcionario->CalculoFree();
        }
        delete entrada;
    };
    bool recarrega = false;
    try {
        entrada->Critica = m_folha->Critica;
        entrada->Funcionario = nullptr;
        funcionario = m_pagamento->FindFuncionario(CDSFuncionarios.fieldByName(QStringLiteral("ID")).asInt64());
        if (!funcionario)
            throw EFolhaError(s("Funcionário não encontrado!"));
        entrada->Funcionario = funcionario;
        TCalculo* calculo = funcionario->GetCalculo();
        PreparaEntrada(*entrada, *calculo);
        entrada->AssociaCalculo(Digitado ? &*Digitado : nullptr);
        EntradaCarregada(*calculo);
        entrada->lblTitulo->setText(PrefixoTituloEntrada() + MesReferencia());
        entrada->lblNome->setText(CDSFuncionarios.fieldByName(QStringLiteral("CODIGO")).asString() + QStringLiteral("-")
                                  + CDSFuncionarios.fieldByName(QStringLiteral("NOME")).asString());
        // launch and movement in one transaction, stored by OK while the entry is open
        entrada->Grava = [calculo, entrada] {
            // the month of a dismissal is paid by its termination: never by both papers, never a
            // line beside it unseen (a termination stored meanwhile refuses this store by its
            // version, and the entry read again meets it here); the clerk's lines go into the
            // termination, or stay on the screen
            if (const std::optional<TRescisaoDoMes> rescisao = RescisaoDoMes(*calculo)) {
                if (MessageBox(rescisao->Texto() + s(": este calculo mensal não será gravado.\rDeseja lançar estes "
                                                     "eventos na rescisão e calculá-la de novo?"),
                               s("Atenção"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, entrada)
                    != mbYes)
                    return false;
                const TCursorEspera espera;
                LancaNaRescisaoDoMes(*calculo, entrada->LancamentoLido, [entrada](const TConflitoLancamento& c) {
                    return MessageBox(c.Descricao + s(": ") + c.Gravado + s(" gravado na rescisão; o seu: ") + c.Digitado
                                          + s(".\rDeseja substituir o valor gravado pelo seu?"),
                                      s("Atenção"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, entrada)
                           == mbYes;
                });
                return true;
            }
            const TCursorEspera espera;
            calculo->SaveLancamentosEMovimentoToDB(nullptr);
            return true;
        };
        const int resultado = entrada->Executa(Digitado);
        recarrega = resultado == TfrmPadraoLancamentoEventoCon::Recarregar;
        const bool ok = resultado == QDialog::Accepted || recarrega;
        if (!ok) {
            funcionario->CalculoFree();
            entrada->Funcionario = nullptr;
            if (Adicionado)
                CDSFuncionarios.remove();
        }
    } catch (...) {
        finaliza();
        throw;
    }
    finaliza();
    return recarrega;
}

bool TfrmLancamentoCalculoPadrao::ApagarEventosFuncionario()
{
    TFuncionario* funcionario = m_pagamento->FindFuncionario(CDSFuncionarios.fieldByName(QStringLiteral("ID")).asInt64());
    if (!funcionario)
        return false;
    struct Libera {
        TFuncionario* f;
        ~Libera() { f->CalculoFree(); }
    } libera{funcionario};
    for (;;) {
        try {
            funcionario->GetCalculo()->ApagaEventosOfDB();
            return true;
        } catch (const EGravacaoMovimentoLockError&) {
            if (!TentaNovamente(s("Outro usuário está modificando o calculo ou lançamento!\rDeseja tentar novamente?")))
                return false;
        }
    }
}

void TfrmLancamentoCalculoPadrao::AbreLote(TfrmPadraoLancamentoLoteCon& Tela)
{
    if (!m_pagamento)
        return;
    // the tree's text: code, " - ", name
    Tela.tabEmpresas.push_back({{QStringLiteral("ID_EMPRESA"), IDEmpresa},
                                {QStringLiteral("CODIGO_EMPRESA"), DescricaoEmpresa.left(4)},
                                {QStringLiteral("NOME_EMPRESA"), DescricaoEmpresa.mid(7)}});
    Tela.IDEmpresa = IDEmpresa;
    Tela.Folha = m_folha.get();
    Tela.Pagamento = m_pagamento.get();
    Tela.exec();
    RecarregaFuncionarios();
}

void TfrmLancamentoCalculoPadrao::RecarregaFuncionarios()
{
    const TCursorEspera espera;
    m_pagamento->Clear();
    m_pagamento->LeituraFuncionariosLancados();
    if (CheckBoxIncluiSemLancamento->isChecked())
        m_pagamento->LeituraFuncionariosCalculados();
    CDSFuncionarios.first();
    AjustaColunas();
}
