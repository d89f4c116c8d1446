#pragma once
// The window's one table of pages: their order (a page's index is its row),
// the navigation caption and picture, the page type and how it is made, and
// the hand-offs it receives. Navigation, start-up, the picture book,
// --screenshot and the tests all read it: a new page is its own files and
// one row here.
#include "shell/ui/artwork.h"
#include "widgets/page.h"

#include <QMetaObject>

#include <initializer_list>
#include <span>
#include <string_view>

namespace numpick {

struct PageRow {
    // The navigation button's caption; empty: the page has no button and
    // is shown by the program (the update offer).
    std::u16string_view caption;
    NavIcon icon;
    const QMetaObject* type;
    Page* (*make)(AppShell& shell);
    // Hand-offs delivered to this page, and whether it is shown first.
    std::initializer_list<HandOff> receives;
    bool showsOnHandOff = false;
};

std::span<const PageRow> pageTable();
// The rows with a navigation button come first, in button order.
int navigationCount();
// The row of a page type; -1 when the table has none.
int pageIndexOf(const QMetaObject& type);
template <class P> int pageIndex()
{
    return pageIndexOf(P::staticMetaObject);
}

} // namespace numpick
