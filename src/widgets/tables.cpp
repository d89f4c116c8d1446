/*
 * Gives a table view its read-only look and, where wanted, fixed column widths; showReadOnly comes
 * first, as it sets the model and makes all columns stretch.
 */
#include "widgets/tables.h"

#include <QHeaderView>
#include <QTableView>

namespace numpick {

void showReadOnly(QTableView* table, QAbstractItemModel* model)
{
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

// Needs the model's columns to be there. With widths {60, 80, 50} and `stretched` 1, columns 0 and
// 2 get 60 and 50 and the 80 is unused. Columns past the list keep their mode.
void setColumnWidths(QTableView* table, std::initializer_list<int> widths, int stretched)
{
    QHeaderView* header = table->horizontalHeader();
    int column = 0;
    for (int w : widths) {
        if (column == stretched) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, w);
        }
        ++column;
    }
}

} // namespace numpick
