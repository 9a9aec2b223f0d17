#pragma once
// What the law gives each kind of person the payroll pays, in one table the engine, the files and
// the reports read: the 13th salary, the vacation or the intern's recess and its third, the notice, the FGTS
// and its fine, the INSS the person pays, the system events that withhold each tax in each kind of
// payment, and whether the kind has a termination. A payment the kind has no right to is refused
// with the kind's own words (Motivo...).
//
// The kinds are FP_FUNCIONARIO_SADE.TIPO_SADE: 0 employee (the apprentice is an employee whose
// SEFIP category 07 takes the FGTS rate of its parameter), 1 partner on pró-labore, 2 self-employed,
// 3 domestic worker, 4 intern. The rates themselves are the parameters' and the plan's events'.

#include "calculo/UnitNaoDefinido.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// How the kind's pay enters the FGTS.
enum class TFGTSDoTipo {
    Nenhum,    // no FGTS (the self-employed, the intern: Lei 8.036/90 art. 15 § 2, Lei 11.788/2008 art. 3)
    Empregado, // from the option date (the employee, the domestic worker: LC 150/2015 art. 21)
    Diretor,   // a partner only as a director the company chose to deposit for (SEFIP category 05)
};

// Whom the yearly RAIS declares (Decreto 76.900/75 art. 2, the RAIS's manual).
enum class TRaisDoTipo {
    Nenhuma,  // no bond of the RAIS: the self-employed, the intern (Lei 11.788/2008 art. 3), the domestic
              // worker, whose employer is a person and declares no RAIS
    Vinculo,  // an employment, by the bond the clerk types (the apprentice's 55)
    Diretor,  // the director without employment, only when the company deposits his FGTS: bond 80
};

struct TDireitosDoTipo {
    int Tipo = 0;
    const char* Nome = "";           // the kind as the clerk reads it: "sócio"
    const char* Legenda = "";        // the kind as the registry's lists and reports caption it: "Sócio"
    const char* Cadastro = "S";      // FP_FUNCIONARIO_SADE.TIPO: F the company's employee, S the others (S.A.D.E.)
    int64_t SistemaSalario = 50;     // the month's pay of the kind (50 salary, 200 pró-labore...)
    bool DecimoTerceiro = false;     // Lei 4.090/62; LC 150/2015 art. 19
    const char* SemDecimoTerceiro = "";  // why not, in the clerk's words
    int64_t SistemaFerias = NaoDefinido;  // 2500 vacation, 2501 the intern's recess; none: no right
    bool TercoDeFerias = false;      // CLT art. 129 with Constituição art. 7 XVII; the recess has none
    bool AvisoPrevio = false;        // CLT art. 487; LC 150/2015 art. 23
    bool Rescisao = false;           // a termination pays the leaving month; else the month's payroll does
    bool SalarioFamilia = false;
    bool IndenizacoesDaCLT = false;  // CLT arts. 479-480, Lei 7.238/84 art. 9
    TFGTSDoTipo FGTS = TFGTSDoTipo::Nenhum;
    bool MultaFGTS = false;          // the 40 % fine; the domestic worker's stands in the monthly 3,2 % (LC 150/2015 art. 22)
    bool ExigeINSS = false;          // the INSS table must be there before the kind's payment
    bool Segurado = false;           // an insured person of the general regime, declared in the SEFIP (Lei 8.212/91
                                     // art. 12); the intern is not (Lei 11.788/2008 art. 3 and art. 12 § 2)
    bool ContribuinteIndividual = false;  // INSS on the part of the pay the registry gives (Lei 8.212/91 art. 12 V)
    bool IRRFPorPercentual = false;  // the self-employed worker's tax on the registry's part of the pay
    bool VinculoDeEmprego = false;   // an employment contract: the work book's, the experience term (CLT art. 443; LC 150/2015 arts. 4-5)
    bool CartaoDePonto = false;      // keeps working hours to card (CLT art. 74; Lei 11.788/2008 art. 10)
    bool AposentadoriaEspecial = false;  // the special retirement's additional on its pay (Decreto 3.048/99 art. 64)
    bool PagoPorServico = false;     // paid by the service rendered, which the receipt (RPA) describes
    bool GuiaPropria = false;        // the employer collects the kind's INSS by a guide of its own, never the company's
                                     // GPS: the domestic employer's DAE from 10/2015, the GPS 1600 before (LC 150/2015 arts. 34-35)
    // The company's GPS carries the kind's INSS: an insured person without a guide of its own.
    bool NaGPSDaEmpresa() const { return Segurado && !GuiaPropria; }
    TRaisDoTipo Rais = TRaisDoTipo::Nenhuma;
    const char* ReceitaIRRF = "0561";  // the withheld tax's revenue code: 0561 wages, 0588 work without employment
    // The system events that withhold the kind's taxes (NaoDefinido: none).
    int64_t IRRF = NaoDefinido, INSS = NaoDefinido, IRRFParticipacao = NaoDefinido;
    int64_t IRRFAdiantamento = NaoDefinido;
    int64_t IRRF13 = NaoDefinido, INSS13 = NaoDefinido;
    int64_t IRRFFerias = NaoDefinido, INSSFerias = NaoDefinido, IRRFFeriasRescisao = NaoDefinido;
    // The deposit beside the FGTS's 8 %, on the pay and on the 13th: the domestic worker's 3,2 % that
    // stands for the fine (LC 150/2015 arts. 22, 34 V).
    int64_t FGTSCompensatorio = NaoDefinido, FGTSCompensatorio13 = NaoDefinido;

    // Whether a payment deposits FGTS, by the option and the SEFIP category the registry gives.
    bool DepositaFGTS(bool Optante, const QString& CategoriaSEFIP) const;
    // The bond the RAIS declares the person with in a year: the one the clerk typed (Digitado) for an
    // employment, 80 for a director whose FGTS is deposited; none when the RAIS does not declare him.
    std::optional<QString> VinculoRais(const QString& Digitado, bool Optante, const QString& CategoriaSEFIP) const;
    // The refusals, each naming the kind: "Sócio sem direito a férias: ...".
    QString MotivoSemFerias() const;
    QString MotivoSemRescisao() const;
};

// The kind's rights; an unknown kind has none.
const TDireitosDoTipo& DireitosDoTipo(int TipoSADE);
// The same, by the kind as the registry stores it ("0" .. "4"); blank or another text has none.
const TDireitosDoTipo& DireitosDoTipo(const QString& TipoSADE);
// The kinds (FP_FUNCIONARIO_SADE.TIPO_SADE) that have a right, as the value a statement or a
// procedure binds and reads by POSITION (CondicaoTiposSADE): "|0|3|"; never spliced into SQL text.
QString TiposSADEQue(bool (*Tem)(const TDireitosDoTipo&));
// "The column's kind is one of those bound to :Parametro" (TiposSADEQue's value), for a statement.
QString CondicaoTiposSADE(const QString& Coluna, const QString& Parametro = QStringLiteral("TIPOS_SADE"));
// The system events that withhold the INSS (the month's and the vacation's, or the 13th's when
// Decimo) of the kinds that have a right, bound as "|900|3100|" and read by POSITION as the kinds are.
QString EventosINSSQue(bool (*Tem)(const TDireitosDoTipo&), bool Decimo);
// The kinds in the registry's order, for a list to choose one from.
QStringList TiposSADE();
// The kind's caption ("Funcionário"); blank for an unknown kind.
QString LegendaDoTipo(const QString& TipoSADE);
// The caption of the kind stored in an SQL column, as an SQL expression of the table's captions:
// "CASE F.TIPO_SADE WHEN '0' THEN 'Funcionário' ... ELSE '' END"; Maiusculas for a report's capitals.
QString LegendaDoTipoSQL(const QString& Coluna, bool Maiusculas = false);
