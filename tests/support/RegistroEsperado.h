#pragma once
// A record of a statutory file as its layout table lists it: position (from 1), width and the
// text expected there. The comparison names the first field that differs, so a failing test reads
// like the line of the layout that is wrong.

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

struct CampoEsperado {
    int posicao;
    int largura;
    QString texto;
};

// Success when the record is those fields, one after the other, and nothing more. A table whose
// positions leave a gap or overlap, or whose text is not as wide as its field, fails as such.
testing::AssertionResult RegistroIgual(const QString& registro, const std::vector<CampoEsperado>& campos);

// The table with the fields that start at the positions of trocas replaced by them: a case that
// changes a few fields of a record states only those.
std::vector<CampoEsperado> com(std::vector<CampoEsperado> campos, const std::vector<CampoEsperado>& trocas);

}  // namespace testsupport
