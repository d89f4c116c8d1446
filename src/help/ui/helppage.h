#pragma once
#include "widgets/page.h"

class QPlainTextEdit;

namespace numpick {

struct SiteUrl;
class WebPanel;

// 帮助: the on-line help panel and, on top of it when there is no
// connection, the built-in help text.
class HelpPage : public Page {
    Q_OBJECT
public:
    explicit HelpPage(AppShell& shell, QWidget* parent = nullptr);
    void activated() override;
    // A new web site: a panel showing the on-line help follows it; without
    // a site the built-in text is in front.
    void settingChanged(SettingId id) override;
    QPlainTextEdit* helpText() const { return text_; }
    WebPanel* webPanel() const { return web_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fillText();
    SiteUrl helpUrl() const;

    WebPanel* web_;
    QPlainTextEdit* text_;
    // The panel is given the help once a run; later visits keep where the
    // user went.
    bool webPointed_ = false;
};

} // namespace numpick
