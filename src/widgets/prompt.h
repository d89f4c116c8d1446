#pragma once
// Question boxes go through here so tests can answer them.
#include <QMessageBox>

#include <functional>

namespace numpick {

using QuestionHook = std::function<QMessageBox::StandardButton(const QString& title, const QString& text,
                                                               QMessageBox::StandardButtons buttons)>;

QMessageBox::StandardButton askQuestion(QWidget* parent, const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons);
// A question about a list that may be long (the draws of a file): the list
// scrolls in a box of its own above the question, so the box fits a
// 1024 × 768 screen whatever the list's length. Without a list it is the
// plain question. The test hook sees the list and the question as one text.
QMessageBox::StandardButton askAboutList(QWidget* parent, const QString& title, const QString& list,
                                         const QString& question, QMessageBox::StandardButtons buttons);
void setQuestionHookForTesting(QuestionHook hook);

} // namespace numpick
