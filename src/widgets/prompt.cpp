#include "widgets/prompt.h"

namespace numpick {
namespace {
QuestionHook& hook()
{
    static QuestionHook h;
    return h;
}
} // namespace

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons)
{
    if (hook())
        return hook()(title, text, buttons);
    return QMessageBox::question(parent, title, text, buttons);
}

void setQuestionHookForTesting(QuestionHook h)
{
    hook() = std::move(h);
}

} // namespace numpick
