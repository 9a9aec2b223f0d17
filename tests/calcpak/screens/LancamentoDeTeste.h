#pragma once
// The launch wizard as the clerk meets it, on a monthly payment: a wizard of the base that builds
// its run and payment on "Avançar" and opens the event entry of an employee of the list, storing
// the launches and the movement on OK; and a company whose employee ANA earns 3000.00 a month,
// with the totals, the FGTS deposit, three cost centres and events of each kind configured.

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QToolButton>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include "../engine/FolhaDeTeste.h"
#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitFuncionario.h"
#include "lookups/UnitDlgConsulta.h"
#include "screens/UnitPadraoLancamento.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitLancamentoFeriasEventoCon.h"
#include "screens/UnitPadraoLancamentoEventoCon.h"
#include "support/CalculoTela.h"

namespace testelancamento {

inline QString u(const char* t) { return QString::fromUtf8(t); }

// The monthly wizard the tests drive.
class TfrmLancamentoDeTeste : public TfrmPadraoLancamento {
public:
    TfrmLancamentoDeTeste() { setObjectName(QStringLiteral("frmLancamentoDeTeste")); }
    ~TfrmLancamentoDeTeste() override
    {
        if (pagamento)
            pagamento->SetinterfaceCDS(nullptr);
        pagamento.reset();
        folha.reset();
    }

    void BtnAvancarClick() override
    {
        TfrmPadraoLancamento::BtnAvancarClick();
        if (!SegundaPaginaAtiva())
            return;
        if (!folha)
            folha = std::make_unique<TFolha>(IBTransaction);
        if (pagamento)
            pagamento->SetinterfaceCDS(nullptr);
        pagamento = std::make_unique<TPagamento>(folha.get(), cbComplemento->isChecked() ? tpComplementoMensal : tpMensal,
                                                 TDateTime(dteMesRef->date()), TDateTime(dtePagamento->date()), 1,
                                                 CheckBoxIncluiSemLancamento->isChecked() ? tplTodos : tplLancados,
                                                 IDEmpresa, MinDateTime, MinDateTime);
        pagamento->SetinterfaceCDS(&CDSFuncionarios);
    }
    void BtnVoltarClick() override
    {
        if (pagamento)
            pagamento->SetinterfaceCDS(nullptr);
        pagamento.reset();
        TfrmPadraoLancamento::BtnVoltarClick();
    }

    void LancarEventosFuncionario(bool Adicionado) override
    {
        ++aberturas;
        adicionados.push_back(Adicionado);
        if (falha)
            throw EFolhaError(u("Falha ao abrir o funcionário"));
        auto* entrada = new TfrmPadraoLancamentoEventoCon(this);
        entrada->MostraDataPagamento();
        entrada->OcultaCentroCusto = ocultaCentro;
        entrada->Critica = folha->Critica;
        TFuncionario* funcionario = pagamento->FindFuncionario(CDSFuncionarios.fieldByName(u("ID")).asInt64());
        entrada->Funcionario = funcionario;
        funcionario->GetCalculo()->CalculaComplementos = CheckBoxGerarComplementoRetroativo->isChecked();
        try {
            entrada->AssociaCalculo();
            entrada->lblTitulo->setText(u("Lançamento: Calculo Mensal - ") + dteMesRef->date().toString(u("MM/yyyy")));
            entrada->lblNome->setText(CDSFuncionarios.fieldByName(u("CODIGO")).asString() + u("-")
                                      + CDSFuncionarios.fieldByName(u("NOME")).asString());
            if (entrada->exec() == QDialog::Accepted) {
                entrada->DesassociaCalculo();
                TCalculo* calculo = funcionario->GetCalculo();
                calculo->EventosLancados->SaveEventosLancamentoToDB();
                calculo->SaveEventosMovimentoToDB(nullptr);
            } else {
                entrada->DesassociaCalculo();
                funcionario->CalculoFree();
                entrada->Funcionario = nullptr;
                if (Adicionado)
                    CDSFuncionarios.remove();
            }
        } catch (...) {
            folha->Critica->Limpa();
            if (entrada->Funcionario) {
                entrada->DesassociaCalculo();
                funcionario->CalculoFree();
            }
            delete entrada;
            throw;
        }
        folha->Critica->Limpa();
        if (entrada->Funcionario)
            funcionario->CalculoFree();
        delete entrada;
    }

    bool ApagarEventosFuncionario() override
    {
        ++exclusoes;
        TFuncionario* funcionario = pagamento->FindFuncionario(CDSFuncionarios.fieldByName(u("ID")).asInt64());
        if (!funcionario)
            return false;
        funcionario->GetCalculo()->ApagaEventosOfDB();
        funcionario->CalculoFree();
        return true;
    }

    using TfrmPadraoLancamento::SegundaPaginaAtiva;

    std::unique_ptr<TFolha> folha;
    std::unique_ptr<TPagamento> pagamento;
    int aberturas = 0;
    int exclusoes = 0;
    std::vector<bool> adicionados;
    bool falha = false;  // opening an employee raises a payroll error
    bool ocultaCentro = false;  // the entry without cost centres, as the 13th salary's
};

// The launch lines of an entry's grid in order, "code ref/value" ("code@cost centre's last digit
// ref/value" with the cost centre); "-" where a field is empty.
inline QStringList linhasDoLancamento(TfrmPadraoLancamentoEventoCon* e, bool comCentro)
{
    QStringList l;
    vcl::RecordSet& r = e->cdsLancamentosEventos;
    const auto texto = [&](int i, const char* campo) {
        const QVariant v = r.valueAt(i, r.fieldIndex(u(campo)));
        return v.isNull() ? u("-") : v.value<vcl::Currency>().toBrazilian(2, false);
    };
    for (int i = 0; i < r.recordCount(); ++i) {
        QString linha = r.valueAt(i, r.fieldIndex(u("CODEvento"))).toString();
        if (comCentro)
            linha += u("@") + r.valueAt(i, r.fieldIndex(u("CODCentroCusto"))).toString().right(1);
        l << linha + u(" ") + texto(i, "Referencia") + u("/") + texto(i, "Valor");
    }
    return l;
}

// Another clerk's run on an attachment of their own: an employee's monthly calculation of June
// 2024, read as the entry reads it.
struct Clerk {
    explicit Clerk(vcl::Database& db, qint64 empresa, qint64 funcionario, TTipoPagamento tipo = tpMensal)
        : transacao(db), folha(transacao),
          pagamento(&folha, tipo, TDateTime(2024, 6, 1), TDateTime(2024, 6, 28), 1, tplNenhum, empresa, MinDateTime,
                    MinDateTime)
    {
        calculo = pagamento.GetFuncionario(funcionario, true, nullptr)->GetCalculo();
        calculo->EventosLancados->LoadEventosLancamentoFromDB();
    }
    // Launches the event (a value) and stores launch and movement, as the entry's OK does.
    void lancaEGrava(qint64 evento, const char* valor)
    {
        calculo->EventosLancados->AddEvento(evento, NaoDefinido, NaoDefinidoCurrency,
                                            *vcl::Currency::parse(QString::fromUtf8(valor)), NaoDefinidoCurrency,
                                            NaoDefinidoCurrency);
        ASSERT_TRUE(calculo->Calcula());
        calculo->SaveLancamentosEMovimentoToDB(nullptr);
    }
    // Launches the event (a value) and stores the launch alone: the month is not calculated.
    void lanca(qint64 evento, const char* valor)
    {
        calculo->EventosLancados->AddEvento(evento, NaoDefinido, NaoDefinidoCurrency,
                                            *vcl::Currency::parse(QString::fromUtf8(valor)), NaoDefinidoCurrency,
                                            NaoDefinidoCurrency);
        calculo->EventosLancados->SaveEventosLancamentoToDB();
    }
    // Launches the event by its reference (hours) and stores launch and movement.
    void lancaHorasEGrava(qint64 evento, const char* referencia)
    {
        calculo->EventosLancados->AddEvento(evento, NaoDefinido, *vcl::Currency::parse(QString::fromUtf8(referencia)),
                                            NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
        ASSERT_TRUE(calculo->Calcula());
        calculo->SaveLancamentosEMovimentoToDB(nullptr);
    }
    vcl::Transaction transacao;
    TFolha folha;
    TPagamento pagamento;
    TCalculo* calculo = nullptr;
};

class LancamentoDeTeste : public testsupport::CalculoTelaTest {
protected:
    static vcl::Currency c(const char* texto) { return *vcl::Currency::parse(QString::fromUtf8(texto)); }

    // The enjoyment's dates typed in the vacation screen, each left with Tab.
    void datas(TfrmLancamentoFeriasEventoCon* t, const QString& inicio, const QString& fim)
    {
        digita(t->dedtInicioGozo, inicio);
        tecla(t, Qt::Key_Tab);
        digita(t->dedtFimGozo, fim);
        tecla(t, Qt::Key_Tab);
    }

    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        testefolha::eventosDoMensal(db());
        ana = testsupport::insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2001-02-01', DATA_OPC_FGTS = '2001-02-01' "
                  "where ID = :ID"),
                {{"ID", ana}});
        testefolha::salarioDoFuncionario(db(), ana, "2001-02-01", "3000.00", "1");
        for (int i = 0; i < 3; ++i)
            centros[i] = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("000000000%1").arg(i + 1),
                                                        QStringLiteral("CC %1").arg(i + 1));
        fgts = testefolha::eventoDaClasse(db(), "0750", '3');
        testefolha::eventoDoSistema(db(), 750, fgts);
        executa(u("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) values "
                  "(:E, (select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 50), 1)"),
                {{"E", fgts}});
        executa(u("update FP_EVENTOS set INDICE = 0.08 where ID = :ID"), {{"ID", fgts}});
        premio = evento("0012", "PREMIO", '1', 'V');
        horas = evento("0020", "HORAS EXTRAS", '1', 'H');
        faltas = evento("0030", "FALTAS", '2', 'R');
    }
    void TearDown() override
    {
        // a wizard takes its own windows (a list's popup) with it
        std::vector<QPointer<QWidget>> assistentes;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPadraoLancamento*>(w))
                assistentes.emplace_back(w);
        for (const QPointer<QWidget>& w : assistentes)
            delete w.data();
        CalculoTelaTest::TearDown();
    }

    qint64 evento(const char* codigo, const char* descricao, char classe, char tipo)
    {
        const qint64 id = testsupport::insereEvento(db(), u(codigo), u(descricao));
        executa(u("update FP_EVENTOS set CLASSE = :C, TIPO = :T where ID = :ID"),
                {{"C", QString(QLatin1Char(classe))}, {"T", QString(QLatin1Char(tipo))}, {"ID", id}});
        return id;
    }
    // The termination's system events (the indemnified notice with its twelfth of vacation, 7500,
    // as the standard plan links them) and its configuration 001 (dismissal without just cause);
    // every employee's acquisition periods recorded up to 2024's, so that a termination asks
    // nothing of them.
    void rescisaoConfigurada()
    {
        for (int n : {3650, 3700, 3750, 4150, 4200, 6050, 2500, 2600, 3250, 3350, 3800, 3850, 3900, 3950, 4000, 4050,
                      4350, 4900, 3300, 4300, 7500}) {
            const char classe = n == 4350 ? '3' : (n == 3300 || n == 4300) ? '2' : '1';
            const QByteArray codigo = QByteArray::number(n).rightJustified(4, '0');
            testefolha::eventoDoSistema(db(), n, testefolha::eventoDaClasse(db(), codigo.constData(), classe));
        }
        executa(u("insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, "
                  "FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values (1, '001', 'SEM JUSTA "
                  "CAUSA', (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) from GE_HELP where CHAVE = "
                  "202), (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', 'S', '1')"));
        for (const QString& linha : testsupport::valoresSql(db(), "select ID || ' ' || DATA_ADMISSAO from FP_FUNCIONARIO_SADE "
                                                                  "where DATA_ADMISSAO is not null"))
            for (QDate inicio = QDate::fromString(linha.section(u' ', 1), Qt::ISODate); inicio.year() <= 2024;
                 inicio = inicio.addYears(1))
                executa(u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                          "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'N')"),
                        {{"F", linha.section(u' ', 0, 0).toLongLong()}, {"I", inicio}, {"T", inicio.addYears(1).addDays(-1)}});
    }
    // ANA's termination, dismissed on 20 June 2024 with the notice indemnified (configuration 001),
    // stored on the attachment given as the termination screen's OK stores it: the entry and the
    // dismissal, then the launch (with a bonus, when given) and movement the engine calculates,
    // named by the entry.
    void rescisaoDeAnaPor(vcl::Database& Db, const char* premioNaRescisao = nullptr)
    {
        {
            vcl::Transaction t(Db);
            for (const char* sql :
                 {"insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO, "
                  "DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA, REP_VAGA, INSSAVISOINDENIZADO, INSS13INDENIZADO, "
                  "IRSOBFERIAS, FALTA_FERIAS) values (:F, 1, 'N', '2024-06-20', '1', '2024-06-20', 'N', '2', 'N', "
                  "'N', 'N', 'N', 'N')",
                  "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2024-06-20' where ID = :F"}) {
                vcl::Query q(t, u(sql));
                q.setParam(u("F"), ana);
                q.execute();
            }
            t.commit();
        }
        vcl::Transaction leitura(Db);
        leitura.setReadOnly(true);
        TFolha folha(leitura);
        const TDateTime desligamento(2024, 6, 20);
        TPagamento pagamento(&folha, tpRescisao, desligamento, desligamento, 1, tplNenhum, empresa, MinDateTime,
                             MinDateTime);
        TFuncionario* funcionario = pagamento.GetFuncionario(ana, true, nullptr);
        TCalculo* calculo = funcionario->GetCalculo();
        calculo->DataReferencia = desligamento;
        calculo->EventosLancados->LoadEventosLancamentoFromDB();
        if (premioNaRescisao)
            calculo->EventosLancados->AddEvento(premio, NaoDefinido, NaoDefinidoCurrency, c(premioNaRescisao),
                                                NaoDefinidoCurrency, NaoDefinidoCurrency);
        ASSERT_TRUE(calculo->Calcula());
        calculo->SaveLancamentosEMovimentoToDB(nullptr);
        vcl::Transaction t(Db);
        vcl::Query q(t, u("update FP_LANCAMENTO_RESCISAO set ID_MOVIMENTO = :M where ID_FUNC_SADE = :F"));
        q.setParam(u("M"), qint64(calculo->ID));
        q.setParam(u("F"), ana);
        q.execute();
        t.commit();
        funcionario->CalculoFree();
    }

    // What ANA's stored termination pays of these events' codes, "code=value" in order of code.
    QString rescisaoDeAna(const QStringList& codigos)
    {
        QStringList l;
        for (const QString& linha : testsupport::valoresSql(
                 db(), "select e.CODIGO || '=' || cast(sum(me.VALOR) as varchar(20)) from FP_MOVIMENTO m join "
                       "FP_MOVIMENTO_EVENTOS me on me.ID_MOVIMENTO = m.ID join FP_EVENTOS e on e.ID = me.ID_EVENTO "
                       "where m.ID_TP_PAGAMENTO = 1095 and m.ID = (select ID_MOVIMENTO from FP_LANCAMENTO_RESCISAO) "
                       "group by e.CODIGO order by e.CODIGO"))
            if (codigos.contains(linha.section(u'=', 0, 0)))
                l << linha;
        return l.join(u(" "));
    }
    // ANA's monthly movements of June 2024.
    int mensaisDeJunho()
    {
        return conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = 1090 and "
                       "DATA_REF between '2024-06-01' and '2024-06-30'"),
                     {{"F", ana}});
    }
    // The stored launches of an employee, "payment kind:code ref/value" in order.
    QString lancamentosPorTipo(qint64 f)
    {
        return valor(u("select list(t, ' ') from (select la.TP_PAGAMENTO || ':' || e.CODIGO || ' ' || "
                       "coalesce(cast(le.REFERENCIA as varchar(20)), '-') || '/' || coalesce(cast(le.VALOR as "
                       "varchar(20)), '-') as t from FP_LANCAMENTO la join FP_LANCAMENTO_EVENTOS le on "
                       "le.ID_LANCAMENTO = la.ID join FP_EVENTOS e on e.ID = le.ID_EVENTO where la.ID_FUNC_SADE = :F "
                       "order by 1)"),
                     {{"F", f}})
            .toString();
    }
    // ANA's termination pays the bonus launched in June with her twenty days of salary (3000.00 x
    // 20 / 30) and holds it in its launch; no monthly payroll or launch of June is left beside it.
    void bonusNaRescisao(const char* bonus)
    {
        EXPECT_EQ(rescisaoDeAna({u("0012"), u("3650")}), u("0012=%1 3650=2000.00").arg(u(bonus)));
        EXPECT_EQ(mensaisDeJunho(), 0);
        EXPECT_EQ(lancamentosPorTipo(ana), u("1095:0012 -/%1").arg(u(bonus)));
    }
    // ANA's launches, payroll and termination undone, for the next case.
    void semRescisaoDeAna()
    {
        for (const char* t : {"delete from FP_LANCAMENTO", "delete from FP_MOVIMENTO", "delete from FP_LANCAMENTO_RESCISAO",
                              "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = null"})
            executa(u(t));
    }

    // The company's hour references: "1" hours and minutes, "2" fractions.
    void horasDaEmpresa(const char* opcao)
    {
        executa(u("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) values (30, :E, :V)"),
                {{"E", empresa}, {"V", u(opcao)}});
    }

    // An event typed into the entry's dialog, which the key (Insert or +) opens: code, reference,
    // value ("" leaves it), OK.
    void lanca(TfrmPadraoLancamentoEventoCon* e, const char* codigo, const char* referencia, const char* valor,
               Qt::Key tecla = Qt::Key_Insert)
    {
        e->GridLancamento->setFocus();
        comModal([&] { QTest::keyClick(e->GridLancamento, tecla); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     digitaEvento(d, codigo, "", referencia, valor);
                 });
    }

    // OK in entry e, whose store is refused: the question answered Yes (and the boxes that follow
    // it as the answers given), and the entry that opens again (once e's round is over) driven by
    // depois. Tells afterwards whether it opened.
    std::shared_ptr<bool> okRecusado(TfrmPadraoLancamentoEventoCon* e,
                                     std::function<void(TfrmPadraoLancamentoEventoCon*)> depois,
                                     const std::vector<int>& respostasSeguintes = {})
    {
        mensagens().responder(mbYes);
        for (int resposta : respostasSeguintes)
            mensagens().responder(resposta);
        auto visto = std::make_shared<bool>(false);
        QPointer<TfrmPadraoLancamentoEventoCon> primeira(e);
        auto tentativas = std::make_shared<int>(0);
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [visto, depois, primeira, tentativas, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            auto* outra = qobject_cast<TfrmPadraoLancamentoEventoCon*>(QApplication::activeModalWidget());
            if (outra && outra != primeira.data() && outra->isVisible()) {
                *visto = true;
                depois(outra);
                return;
            }
            if (++*tentativas < 1000)
                if (auto p = fraco.lock())
                    QTimer::singleShot(10, [p] { (*p)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        teclaOk(e);
        return visto;
    }

    // The wizard shown, on its first page.
    TfrmLancamentoDeTeste* abreAssistente()
    {
        auto* f = new TfrmLancamentoDeTeste;
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
    // The wizard on the month's employees (June 2024, paid on the 28th).
    TfrmLancamentoDeTeste* abreNaLista(const QDate& mes = QDate(2024, 6, 1), const QDate& pagamento = QDate(2024, 6, 28))
    {
        TfrmLancamentoDeTeste* f = abreAssistente();
        f->dteMesRef->setDate(mes);
        digita(f->dtePagamento, pagamento.toString(u("dd/MM/yyyy")));
        clica(f->BtnAvancar);
        EXPECT_TRUE(f->SegundaPaginaAtiva());
        return f;
    }
    // The class of the modal window a key on the focused control opens (empty when none opens
    // within two seconds); the window is closed again at once, whatever it is, so that no key
    // leaves the test waiting.
    static QString janelaDaTecla(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        struct Vigia {
            QString nome;
            bool ativo = true;
            int tentativas = 0;
        };
        auto vigia = std::make_shared<Vigia>();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [vigia, fraco = std::weak_ptr<std::function<void()>>(poll)] {
            if (!vigia->ativo)
                return;
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) {
                vigia->nome = QString::fromLatin1(d->metaObject()->className());
                vigia->ativo = false;
                d->reject();
                return;
            }
            if (++vigia->tentativas < 200)
                if (auto p = fraco.lock())
                    QTimer::singleShot(10, [p] { (*p)(); });
        };
        QTimer::singleShot(0, [poll] { (*poll)(); });
        tecla(form, key, modificadores);
        vigia->ativo = false;
        return vigia->nome;
    }
    static void clica(QAbstractButton* b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // Insert on the list, the code typed into the lookup and Enter; drive gets the entry of the
    // employee that opens then (none: nothing is expected to open).
    void adiciona(TfrmPadraoLancamento* f, const QString& codigo, const std::function<void(QWidget*)>& drive)
    {
        bool visto = false;
        if (drive)
            agendaModal<TfrmPadraoLancamentoEventoCon>(visto, [&](TfrmPadraoLancamentoEventoCon* e) { drive(e); });
        consulta([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Insert); }, codigo);
        if (drive) {
            EXPECT_TRUE(visto) << "the entry did not open";
        }
    }
    // The entry of ANA opened from the list; drive works in it.
    void entradaDeAna(TfrmPadraoLancamento* f, const std::function<void(TfrmPadraoLancamentoEventoCon*)>& drive)
    {
        adiciona(f, u("00001"), [&](QWidget* w) {
            auto* e = qobject_cast<TfrmPadraoLancamentoEventoCon*>(w);
            ASSERT_NE(e, nullptr);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            drive(e);
        });
    }

    // The stored movement lines of ANA for June 2024 (monthly), "code:cost centre=value" in order.
    std::string movimento()
    {
        QStringList l;
        vcl::Transaction tr(db());
        tr.setReadOnly(true);
        vcl::Query q(tr, u("select e.CODIGO, coalesce(c.C_CUSTO, '-') as CC, me.VALOR from FP_MOVIMENTO m "
                           "join FP_MOVIMENTO_EVENTOS me on me.ID_MOVIMENTO = m.ID join FP_EVENTOS e on e.ID = "
                           "me.ID_EVENTO left join FP_CENTRO_CUSTO c on c.ID = me.ID_CENTRO_CUSTO where "
                           "m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 and m.DATA_REF = '2024-06-01' "
                           "order by 2, 1"));
        q.setParam(u("F"), ana);
        q.open();
        while (q.next())
            l << q.asString(u("CODIGO")) + u(":") + q.asString(u("CC")).right(1) + u("=")
                     + (q.isNull(u("VALOR")) ? u("null") : q.asCurrency(u("VALOR")).toBrazilian(2, false));
        return l.join(u(" ")).toStdString();
    }
    // The stored launch lines of ANA for June 2024, "code:cost centre ref/value".
    std::string lancamento() { return lancamentoDe(ana); }
    // The stored launch lines of an employee for June 2024, "code:cost centre ref/value".
    std::string lancamentoDe(qint64 f)
    {
        QStringList l;
        vcl::Transaction tr(db());
        tr.setReadOnly(true);
        vcl::Query q(tr, u("select e.CODIGO, coalesce(c.C_CUSTO, '-') as CC, le.REFERENCIA, le.VALOR from "
                           "FP_LANCAMENTO la join FP_LANCAMENTO_EVENTOS le on le.ID_LANCAMENTO = la.ID join "
                           "FP_EVENTOS e on e.ID = le.ID_EVENTO left join FP_CENTRO_CUSTO c on c.ID = "
                           "le.ID_CENTRO_CUSTO where la.ID_FUNC_SADE = :F and la.DATA_REF = '2024-06-01' order by 2, 1"));
        q.setParam(u("F"), f);
        q.open();
        const auto texto = [&](const char* coluna) {
            return q.isNull(u(coluna)) ? u("-") : q.asCurrency(u(coluna)).toBrazilian(2, false);
        };
        while (q.next())
            l << q.asString(u("CODIGO")) + u(":") + q.asString(u("CC")).right(1) + u(" ") + texto("REFERENCIA") + u("/")
                     + texto("VALOR");
        return l.join(u(" ")).toStdString();
    }

    // Types an event into the entry's dialog: code, cost centre, reference and value as typed (""
    // leaves the edit empty), then OK by its mnemonic.
    static void digitaEvento(TfrmPadraoLancamentoEventoCad* d, const char* codigo, const char* centro,
                             const char* referencia, const char* valor)
    {
        digita(d->edtEvento, u(codigo));
        tecla(d, Qt::Key_Tab);
        if (*centro) {
            digita(d->EdtCentroCusto, u(centro));
            tecla(d, Qt::Key_Tab);
        }
        if (*referencia)
            digita(d->edtReferencia, u(referencia));
        if (*valor)
            digita(d->edtValor, u(valor));
        teclaOk(d);
    }

    qint64 empresa = 0, ana = 0, fgts = 0, premio = 0, horas = 0, faltas = 0;
    qint64 centros[3] = {};
};

}  // namespace testelancamento
