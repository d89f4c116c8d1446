/*
 * A plain widget that fills its own background and remembers one address.
 */
#include "shell/ui/webpanel.h"

namespace numpick {

WebPanel::WebPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void WebPanel::setAddress(const QUrl& url)
{
    address_ = url;
}

} // namespace numpick
