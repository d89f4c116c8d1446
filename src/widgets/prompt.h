#pragma once
// Question boxes go through here so tests can answer them.
#include <QMessageBox>

#include <functional>

namespace numpick {

using QuestionHook = std::function<QMessageBox::StandardButton(const QString& title, const QString& text,
                                                               QMessageBox::StandardButtons buttons)>;

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons);
void setQuestionHookForTesting(QuestionHook hook);

} // namespace numpick
