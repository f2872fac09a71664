// The heard list window: every station heard on the channel, the most recently
// heard at the top, with its frame count, the time it was last heard, its last
// destination and digipeater path. It follows the list as frames arrive, at
// most once a second; the arrow keys move through the rows. "Add to Address
// Book" offers the station of the current row to the address book, and "Ping"
// asks for a link check of it.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class HeardList;
class QPushButton;
class QTableWidget;
struct HeardStation;

class FrmHeardList : public QWidget {
    Q_OBJECT
  public:
    enum Column { Station, Frames, LastHeard, LastDestination, Path, ColumnCount };

    explicit FrmHeardList(HeardList& list, QWidget* parent = nullptr);
    ~FrmHeardList() override;

    QTableWidget* GrdHeard;
    QPushButton* CmdAddToAddressBook;

    void SetAddToAddressBook(std::function<void(const HeardStation&)> add) {
        m_add = std::move(add);
    }
    QPushButton* CmdPing;  // a link check of the station the operator stands on

  signals:
    void PingChosen(const QString& callsign);

  private:
    void CmdAddToAddressBook_Click();
    void ShowList();
    void ShowListSoon();

    HeardList& m_list;
    bool m_showDue = false;
    QElapsedTimer m_shownAt;  // the last draw
    std::function<void(const HeardStation&)> m_add;
};
