#pragma once

#include <QDate>
#include <QList>
#include <QMap>

#include "controls/ControlsFwd.h"
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;
class TGradeDetalhe;
class TfrmFuncionarioCad;

struct TPeriodoAquisitivo {
    qint64 id = 0;
    QDate inicio, fim;
};

// The period proposed after the last one (from the admission date when there is none): one year
// from the day after its end, less a day. One starting on 29 February ends on 28 February.
TPeriodoAquisitivo PropoePeriodoAquisitivo(const QDate& fimUltimo, const QDate& admissao);
// A typed start: 29 February becomes 28 February, and the end is one year later less a day.
TPeriodoAquisitivo PeriodoDoInicio(const QDate& inicio);
// Whether the days used by the lines (their days paid, and a third of what is left to take per line
// with cash bonus) reach the entitlement; an entitlement of none is never used up.
bool PeriodoLiquidado(double diasPagos, int linhasComAbono, int diasDireito, int diasAGozar);

// The vacation page's Add (novo) and Change of the insured-person form: proposes a new period's
// dates, shows the period dialog and, on Cancel, rolls the periods and their lines back to where
// they were when it opened.
void AbreFeriasFuncionario(TfrmFuncionarioCad& form, bool novo);

// " Férias -  Período Aquisitivo": one acquisition period of the insured person (dates, absences
// and whether they reduce the vacation) with its enjoyment lines, each kept through the enjoyment
// dialog. Periods do not repeat nor start or end inside another; a period whose entitlement is
// used up takes no more lines.
class TfrmFuncionarioSadeFeriasCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSadeFeriasCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtPeriodoIni;
    vcl::DBDateEdit* dbdtPeriodoFim;
    vcl::DateEdit* dtAdmissao;
    vcl::DBCurrencyEdit* dbedtFaltas;
    vcl::RadioGroup* rgDescontaFaltas;  // 0 Sim, 1 Não
    QLabel* lblDiasDireito;
    QLabel* lblDiasGozados;
    QLabel* lblDiasAGozar;
    TGradeDetalhe* grdGozo;

    // The enjoyment lines of the periods, and every period as it stood before the dialog opened
    // (periodos' nested lines in detail GOZO, read through a cursor of its own).
    void DefineGozos(vcl::RecordSet* gozos);
    void CopiaPeriodos(vcl::RecordSet& periodos);
    // The dates proposed for a new period: kept as they are when the start is left unchanged.
    void DefineProposta(const TPeriodoAquisitivo& proposta) { m_proposta = proposta; }
    void bbtnOkClick() override;
    void dbdtPeriodoIniExit(QWidget* proximo);

    int DiasDireito() const;
    int TotGozados() const;
    int DiasAGozar() const;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;

private:
    bool podeAdicionarGozo();
    void abreGozo(bool novo);
    bool confere(bool dentro, bool igual);
    void reconta(bool grava);
    void habilitaFaltas(bool livres);
    void gravaEscolha();
    void gravaPeriodo();
    QString descontaFaltas() const;

    vcl::RecordSet* m_gozos = nullptr;
    QList<TPeriodoAquisitivo> m_periodos;
    QMap<qint64, QList<TLinhaGozo>> m_gozosDosPeriodos;  // by ID_FERIAS, as they stood
    TPeriodoAquisitivo m_proposta;
    bool m_linhasAlteradas = false;
};
