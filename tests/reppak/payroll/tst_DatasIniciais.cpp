// Every report form of the package opened by its registered name: its reference month opens on the
// current month and no date box shows a date nobody typed (Qt's own 01/01/2000).
#include "support/FormTest.h"

#include <QDateEdit>

#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "registry/ClassRegistry.h"

using namespace testsupport;

namespace {

class DatasIniciais : public FormTest {};

TEST_F(DatasIniciais, everyReportOpensOnTheCurrentMonthAndNoDateOnTheYear2000)
{
    const QDate hoje = QDate::currentDate();
    int comMes = 0;
    for (const QString& nome : RegisteredClasses()) {
        if (PackageOfClass(nome) != QLatin1String("reppak"))
            continue;
        const QList<TEntradaClasse> entradas = EntriesOfClass(nome);
        const int tag = entradas.isEmpty() ? 0 : entradas.front().tag;
        QWidget* w = abre<QWidget>(nome, tag);
        ASSERT_NE(w, nullptr) << qPrintable(nome);
        if (auto* f = qobject_cast<TfrmPadraoSelecaoEmpFilaCCFunc*>(w)) {
            ++comMes;
            const QDate d = f->dtRef->date();
            EXPECT_EQ(d.year() * 100 + d.month(), hoje.year() * 100 + hoje.month()) << qPrintable(nome);
        }
        for (const QDateEdit* e : w->findChildren<QDateEdit*>())
            if (e->isVisibleTo(w)) {
                EXPECT_NE(e->date(), QDate(2000, 1, 1)) << qPrintable(nome) << " " << qPrintable(e->objectName());
            }
        w->close();
    }
    EXPECT_GE(comMes, 12);
}

}  // namespace
