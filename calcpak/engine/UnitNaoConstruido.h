#pragma once
// The engine is built part by part. An operation whose rules are not built yet says so with a
// std::logic_error naming itself, never with a made-up value.

#include <QtGlobal>

[[noreturn]] void NaoConstruido(const char* Operacao);

#define FOLHA_NAO_CONSTRUIDO() NaoConstruido(Q_FUNC_INFO)

// An operation that the base class leaves to its kinds, reached on a kind that supplies none.
[[noreturn]] void OperacaoAbstrata(const char* Operacao);

#define FOLHA_ABSTRATA() OperacaoAbstrata(Q_FUNC_INFO)
