#pragma once
// The look of the read-only tables of the views: whole rows selected,
// nothing edited, no row header, rows 22 pixels high and the columns
// sharing the width.
#include <QString>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace numpick {

QTableView* readOnlyTable(QWidget* parent, const QString& name, QAbstractItemModel* model);

} // namespace numpick
