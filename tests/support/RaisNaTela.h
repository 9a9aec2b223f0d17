#pragma once
// The RAIS as the clerk writes it through its form: company 0001, the file generated on 15/02/2011,
// a negative RAIS confirmed when asked.

#include "Mensagens.h"
#include "rais/UnitIntegracaoRAIS.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace testsupport {

template <class Base>
class RaisNaTela : public Base {
protected:
    // The records the form's OK wrote at caminho, none when it wrote nothing; the form closed after the run.
    QStringList gravaRais(const QString& caminho)
    {
        auto* f = this->template abre<TfrmIntegracaoRAIS>(QStringLiteral("TfrmIntegracaoRAIS"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        Base::digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        Base::tecla(f, Qt::Key_Tab);
        Base::digita(f->DateGeracaoArquivo, QStringLiteral("15022011"));
        Base::tecla(f, Qt::Key_Tab);
        Base::escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho);
        this->mensagens().responder(mbYes);
        Base::teclaOk(f);
        for (int i = 0; i < 6000 && f->EmExecucao(); ++i)
            QTest::qWait(10);
        EXPECT_FALSE(f->EmExecucao());
        f->close();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(arquivo.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

}  // namespace testsupport
