#pragma once
// A signal (a logout, a service stop, Ctrl+C) asks the whole program to end. Long work that keeps
// the event loop turning itself (an export filling its file, reporting its progress) would run the
// request to close from inside its own loop and then go on to its end: it stops instead at its
// next safe point, leaving what it was making unwritten, so the program is back in its event loop
// within the signal's bound.

// Called by the program's signal watcher, from its own thread, as soon as the signal comes.
void PedeFimDoPrograma();
// Whether the end was asked; any thread may ask.
bool FimDoProgramaPedido();

// Thrown at a safe point once the end was asked. Nothing is said about it: TrataExcecao drops it,
// as the program is ending; what the run was making is as it was before.
struct TFimDoProgramaPedido {};

// A safe point of a long run: throws TFimDoProgramaPedido once the end was asked.
void VerificaFimDoPrograma();
