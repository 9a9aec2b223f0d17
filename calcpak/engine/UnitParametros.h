#pragma once
// The system parameters as the calculation reads them.

#include "calculo/UnitNaoDefinido.h"

#include <QVariant>

#include <cstdint>

class TDataLink;

class TFolhaParametros {
public:
    explicit TFolhaParametros(TDataLink* DataLink);
    ~TFolhaParametros();

    // The parameter's value for the company in force at the date, else the general value, as
    // text; a null QVariant when neither exists.
    QVariant GetParametroValor(int Parametro, int64_t IDEmpresa, const TDateTime& Data);

    TDataLink* DataLink;
};
