#pragma once
#include "widgets/page.h"

class QPlainTextEdit;

namespace numpick {

// 号码属性: the catalogue's reference text in one read-only box.
class ReferencePage : public Page {
    Q_OBJECT
public:
    explicit ReferencePage(AppShell& shell, QWidget* parent = nullptr);
    void catalogueChanged() override { refresh(); }
    // Rebuilds the text, e.g. after the catalogue year changed.
    void refresh();
    void activated() override;
    QPlainTextEdit* textBox() const { return text_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPlainTextEdit* text_;
    bool filled_ = false;
};

} // namespace numpick
