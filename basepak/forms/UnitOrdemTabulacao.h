#pragma once
// Tab by columns (OrdenaTabulacaoPeloLayout, UnitFuncoesForm, walks the rows): each grid column of
// the page top to bottom, the columns left to right, a block spanning columns in its first; a
// panel where a column of like fields (dates) is filled before the fields beside them.

class QWidget;

void OrdenaTabulacaoPorColunas(QWidget* pagina);
