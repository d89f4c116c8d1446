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
    // A page without a button that is a view of another page's data: the
    // page whose button stays pressed while it is shown, and which brings
    // it back while it was the last shown there.
    const QMetaObject* under = nullptr;
};

std::span<const PageRow> pageTable();
// The rows with a navigation button come first, in button order.
int navigationCount();
// The navigation button pressed while the page of a row is shown: its own,
// the one of the page it is shown under, or -1.
int navigationButtonOf(int index);
// The row of a page type; -1 when the table has none.
int pageIndexOf(const QMetaObject& type);
template <class P> int pageIndex()
{
    return pageIndexOf(P::staticMetaObject);
}

} // namespace numpick
