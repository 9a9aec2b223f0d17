#pragma once
// The forms' question on a lost connection, for work on an attachment of its own (the batch
// calculation): "Conexão com o banco de dados perdida. Reconectar ?", true on Yes.

class QString;
class QWidget;

bool PerguntaReconexao(QWidget* parent = nullptr);
// "Não foi possível reconectar ao banco de dados...", the engine's text behind "Detalhes".
void AvisaSemReconexao(const QString& detalhes, QWidget* parent = nullptr);
