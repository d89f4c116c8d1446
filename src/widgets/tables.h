#pragma once
// The look of the read-only tables of the views: the model shown, whole
// rows selected, nothing edited, no row header, rows 22 pixels high and the
// columns sharing the width; and fixed column widths where they do not.
#include <initializer_list>

class QAbstractItemModel;
class QTableView;

namespace numpick {

void showReadOnly(QTableView* table, QAbstractItemModel* model);
// Each column fixed at its width in turn, but the stretched one, which
// takes what the others leave.
void setColumnWidths(QTableView* table, std::initializer_list<int> widths, int stretched);

} // namespace numpick
