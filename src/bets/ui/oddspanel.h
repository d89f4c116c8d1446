#pragma once
// The odds group of the 我的投注 page: the bet store's odds in force with
// the exact chance and the expected return of every play, one row a family
// of odds (特码.生肖, 特码.两面 …) unfolding to its words, the 赔率 cells of
// both edited in place; the odds older files price the 两面 and 平特 words
// by (特码属性, 平特) and 49和局 above them, and the plain sentence that a
// play under 100% loses in the long run. Each edit goes to the store, which
// writes it at once; odds it could not write show in brown.
#include <QGroupBox>
#include <QString>

class QCheckBox;
class QLineEdit;
class QTreeView;

namespace numpick {
class AppShell;
}

namespace numpick::bets {

class OddsModel;

class OddsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit OddsPanel(AppShell& shell, QWidget* parent = nullptr);

    // The store's odds, and the chances of the catalogue year in force.
    void fill();
    // Odds of one key, an empty value clearing them; a value that is not
    // odds is refused and the box shows the odds that hold.
    void editOdds(const QString& key, const QString& value);

signals:
    void message(const QString& text, int milliseconds);

private:
    QLineEdit* defaultOddsBox(std::u16string_view key, const QString& name, int x, int labelWidth, int width,
                              const QString& tip);

    AppShell& shell_;
    OddsModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QLineEdit* wordOdds_ = nullptr;
    QLineEdit* anyOfSevenOdds_ = nullptr;
    QCheckBox* tieOn49_ = nullptr;
};

} // namespace numpick::bets
