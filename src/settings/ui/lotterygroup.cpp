#include "settings/ui/lotterygroup.h"

#include "history/refresh.h"
#include "lottery/lotteries.h"
#include "platform/appinfo.h"
#include "platform/settingkeys.h"
#include "widgets/appshell.h"
#include "widgets/controls.h"
#include "widgets/prompt.h"
#include "widgets/qtext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace numpick {

LotteryGroup::LotteryGroup(AppShell& shell, QWidget* parent)
    : QGroupBox(QStringLiteral("彩种（在“开奖记录”页切换）"), parent),
      shell_(shell)
{
    setObjectName(QStringLiteral("F分组框_彩种"));
    list_ = placed<QComboBox>(this, QStringLiteral("F下拉框_彩种"), {20, 30, 110, 28});
    name_ = placed<QLineEdit>(this, QStringLiteral("F编辑框_彩种名称"), {140, 30, 110, 28});
    name_->setPlaceholderText(QStringLiteral("新彩种的名称"));
    name_->setToolTip(QStringLiteral("1 至 16 个字，不含 < > : \" / \\ | ? * [ ]，各彩种不同名。"));
    add_ = placed<QPushButton>(this, QStringLiteral("添加"), QStringLiteral("F按钮_添加彩种"), {258, 29, 56, 30});
    rename_ = placed<QPushButton>(this, QStringLiteral("改名"), QStringLiteral("F按钮_彩种改名"), {318, 29, 56, 30});
    remove_ = placed<QPushButton>(this, QStringLiteral("删除"), QStringLiteral("F按钮_删除彩种"), {378, 29, 56, 30});
    placed<QLabel>(this, QStringLiteral("数据网站："), {}, {446, 30, 70, 28});
    site_ = placed<QLineEdit>(this, QStringLiteral("F编辑框_彩种网站"), {516, 30, 170, 28});
    placed<QLabel>(this, QStringLiteral("路径："), {}, {694, 30, 42, 28});
    path_ = placed<QLineEdit>(this, QStringLiteral("F编辑框_彩种路径"), {736, 30, 128, 28});
    path_->setPlaceholderText(QStringLiteral("/soft/…txt"));

    connect(list_, &QComboBox::currentIndexChanged, this, &LotteryGroup::showSource);
    connect(add_, &QPushButton::clicked, this, &LotteryGroup::add);
    connect(name_, &QLineEdit::returnPressed, this, &LotteryGroup::add);
    connect(rename_, &QPushButton::clicked, this, &LotteryGroup::rename);
    connect(remove_, &QPushButton::clicked, this, &LotteryGroup::remove);
    connect(site_, &QLineEdit::editingFinished, this, &LotteryGroup::writeSource);
    connect(path_, &QLineEdit::editingFinished, this, &LotteryGroup::writeSource);
    sync();
}

int LotteryGroup::chosen() const
{
    return list_->currentIndex();
}

void LotteryGroup::sync()
{
    const lottery::Lotteries& lotteries = shell_.lotteries();
    const QString kept = list_->currentText();
    {
        const QSignalBlocker block(list_);
        list_->clear();
        for (const std::u16string& name : lotteries.list().names)
            list_->addItem(qs(name));
        const int again = list_->findText(kept);
        list_->setCurrentIndex(again >= 0 ? again : int(lotteries.currentIndex()));
    }
    showSource();
}

void LotteryGroup::showSource()
{
    const int index = chosen();
    if (index < 0)
        return;
    lottery::Lotteries& lotteries = shell_.lotteries();
    const lottery::Lottery& lottery = lotteries.at(size_t(index));
    remove_->setEnabled(!lottery.first);
    const QSignalBlocker blockSite(site_);
    const QSignalBlocker blockPath(path_);
    site_->setEnabled(!lottery.first);
    path_->setEnabled(!lottery.first);
    if (lottery.first) {
        // The program directory's own lottery downloads from 数据网站.
        site_->setText(qs(shell_.settings().siteUrl));
        path_->setText(qs(history::kRefreshPath));
        site_->setToolTip(QStringLiteral("第一个彩种用上面的“数据网站”和服务器自己的路径。"));
        return;
    }
    const lottery::LotterySource source =
        lottery::readLotterySource(shell_.programDir().configFile(), false, lottery.name);
    site_->setText(qs(source.site));
    path_->setText(qs(source.path));
    site_->setToolTip(QStringLiteral("这个彩种的开奖记录所在的网站（http:// 或 https:// 开头），填好即保存。"));
}

void LotteryGroup::writeSource()
{
    const int index = chosen();
    if (index < 0)
        return;
    const lottery::Lottery& lottery = shell_.lotteries().at(size_t(index));
    if (lottery.first)
        return;
    const lottery::LotterySource source =
        lottery::readLotterySource(shell_.programDir().configFile(), false, lottery.name);
    const std::u16string site = u16(site_->text().trimmed());
    std::u16string path = u16(path_->text().trimmed());
    if (!path.empty() && path.front() != u'/')
        path.insert(path.begin(), u'/');
    if (site == source.site && path == source.path)
        return;
    auto written = shell_.writeSettings({writeLotteryText(setting<SettingId::LotterySite>, lottery.name, site),
                                         writeLotteryText(setting<SettingId::LotteryPath>, lottery.name, path)});
    emit message(written ? QStringLiteral("已保存彩种“%1”的数据网站和路径。").arg(qs(lottery.name))
                         : QStringLiteral("保存设置失败！@_@ ") + qs(written.error().message));
}

void LotteryGroup::add()
{
    const QString name = name_->text();
    auto planned = shell_.lotteries().planAdd(u16(name));
    if (!planned) {
        emit message(qs(planned.error().message));
        return;
    }
    auto made = shell_.changeLotteries(*planned);
    if (!made) {
        emit message(QStringLiteral("没有添加彩种：") + qs(made.error().message));
        return;
    }
    name_->clear();
    list_->setCurrentIndex(list_->findText(name));
    emit message(qs(*made));
}

void LotteryGroup::rename()
{
    const int index = chosen();
    if (index < 0)
        return;
    const QString name = name_->text();
    auto planned = shell_.lotteries().planRename(size_t(index), u16(name));
    if (!planned) {
        emit message(qs(planned.error().message));
        return;
    }
    auto made = shell_.changeLotteries(*planned);
    if (!made) {
        emit message(QStringLiteral("没有改名：") + qs(made.error().message));
        return;
    }
    name_->clear();
    list_->setCurrentIndex(index);
    emit message(qs(*made));
}

void LotteryGroup::remove()
{
    const int index = chosen();
    if (index < 0)
        return;
    auto planned = shell_.lotteries().planRemove(size_t(index));
    if (!planned) {
        emit message(qs(planned.error().message));
        return;
    }
    const QString question =
        QStringLiteral("是否删除彩种“%1”？\n它的开奖记录、投注、赔率和杀码记录不会删除，仍留在它的文件夹中。")
            .arg(list_->currentText());
    const auto answer = [&] {
        const ModalGuard modal(shell_);
        return askQuestion(this, qs(kWindowTitle), question, QMessageBox::Yes | QMessageBox::No);
    }();
    if (answer != QMessageBox::Yes)
        return;
    auto made = shell_.changeLotteries(*planned);
    emit message(made ? qs(*made) : QStringLiteral("没有删除：") + qs(made.error().message));
}

} // namespace numpick
