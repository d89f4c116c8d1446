/*
 * Asks the user a question and returns the button chosen, through QMessageBox or, when there is a
 * list to show, through a dialog built here. Both functions look at one shared hook first: while
 * it is set, no window opens and the hook's answer is returned. An empty list falls back to the
 * plain question.
 */
#include "widgets/prompt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace numpick {
namespace {
// The hook lives in a function-local static, built at the first call, so it exists whenever it is
// set or read.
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

QMessageBox::StandardButton askAboutList(QWidget* parent, const QString& title, const QString& list,
                                         const QString& question, QMessageBox::StandardButtons buttons)
{
    if (list.isEmpty())
        return askQuestion(parent, title, question, buttons);
    // The two strings are joined as they stand, so a line break between them has to be in the
    // strings themselves; the dialog below trims both.
    if (hook())
        return hook()(title, list + question, buttons);

    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("QuestionWithList"));
    dialog.setWindowTitle(title);
    auto* icon = new QLabel(&dialog);
    const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, &dialog).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    auto* box = new QPlainTextEdit(list.trimmed(), &dialog);
    box->setObjectName(QStringLiteral("QuestionList"));
    box->setReadOnly(true);
    // Wide enough for a draw's line in both versions, low enough that the
    // question and its buttons stay on a small screen.
    box->setFixedSize(640, 260);
    auto* text = new QLabel(question.trimmed(), &dialog);
    text->setObjectName(QStringLiteral("QuestionText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    // QMessageBox's buttons share QDialogButtonBox's values.
    auto* answers = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), &dialog);
    // The answer when the dialog is closed without a button, as with Escape: the mildest one
    // offered. Yes | No gives No, Yes | No | Cancel gives Cancel, and Yes alone gives NoButton.
    QMessageBox::StandardButton answer = buttons & QMessageBox::Cancel ? QMessageBox::Cancel
                                         : buttons & QMessageBox::No   ? QMessageBox::No
                                                                       : QMessageBox::NoButton;
    // Every button accepts the dialog, so the result of exec() says nothing; the answer is kept
    // here before the dialog closes. Capturing locals by reference works because exec() returns
    // before they go.
    QObject::connect(answers, &QDialogButtonBox::clicked, &dialog, [&](QAbstractButton* b) {
        answer = QMessageBox::StandardButton(int(answers->standardButton(b)));
        dialog.accept();
    });
    if (QPushButton* yes = answers->button(QDialogButtonBox::Yes))
        yes->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addWidget(text);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(answers);
    // The dialog keeps the size its contents ask for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
    return answer;
}

void setQuestionHookForTesting(QuestionHook h)
{
    // An empty function tests as false, so setting one brings the real boxes back.
    hook() = std::move(h);
}

} // namespace numpick
