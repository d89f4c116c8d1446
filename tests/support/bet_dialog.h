#pragma once
// Answers the next 加入投注 dialog as it opens: the issue (a null string
// keeps the one offered) and the play, then 确定 with each stake in turn
// while the dialog stays open; 取消 if it is still open after the last.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace numpick::test {

struct BetDialogSeen {
    bool opened = false;
    QString issue; // offered
    QStringList plays; // offered
    QStringList messages; // after each 确定 that kept it open
};

inline std::shared_ptr<BetDialogSeen> answerBetDialog(const QString& issue, const QString& play,
                                                      const QStringList& stakes)
{
    auto seen = std::make_shared<BetDialogSeen>();
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != QLatin1String("BetDialog"))
            return;
        seen->opened = true;
        auto* issueBox = dialog->findChild<QLineEdit*>(QStringLiteral("BetIssue"));
        seen->issue = issueBox->text();
        if (!issue.isNull())
            issueBox->setText(issue);
        auto* plays = dialog->findChild<QComboBox*>(QStringLiteral("BetPlay"));
        for (int i = 0; i < plays->count(); ++i)
            seen->plays << plays->itemText(i);
        plays->setCurrentText(play);
        for (const QString& stake : stakes) {
            dialog->findChild<QLineEdit*>(QStringLiteral("BetStake"))->setText(stake);
            dialog->findChild<QPushButton*>(QStringLiteral("BetOk"))->click();
            if (!dialog->isVisible())
                return;
            seen->messages << dialog->findChild<QLabel*>(QStringLiteral("BetMessage"))->text();
        }
        dialog->reject();
    });
    return seen;
}

} // namespace numpick::test
