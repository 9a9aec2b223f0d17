#pragma once
// What every read-only grid of the forms does: no editing, whole rows selected, and Tab and
// Shift+Tab leave it for the next control while the arrows move in it (a grid of many rows would
// otherwise keep Tab through every cell). DBGrid follows it; a plain table of a form calls it.

class QTableView;

namespace vcl {

void setReadOnlyGrid(QTableView* grid);

}  // namespace vcl
