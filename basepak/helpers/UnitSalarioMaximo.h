#pragma once

#include "core/Currency.h"

// The largest salary the system takes: the fourteen digits of a salary field, 999.999.999.999,99.
inline vcl::Currency SalarioMaximo() { return vcl::Currency::fromRaw(Q_INT64_C(9999999999999900)); }
