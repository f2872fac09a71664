// The address book window: the entries in a table, the chosen one's fields
// below it to change or to start a new entry from, and a call to the entry on
// the channel shown by Enter or a double click in the table, or a link check
// of its station. Every control carries a name a screen reader speaks.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class Station;

class FrmAddressBook : public QWidget {
    Q_OBJECT
  public:
    enum Column { Name, Callsign, Path, LastConnected, LastResult, Note, ColumnCount };
    using Action = std::function<void(const std::string& name)>;

    FrmAddressBook(Station& s, Action call, Action ping, QWidget* parent = nullptr);
    ~FrmAddressBook() override;

    // A new entry for a station heard, its path filled in, to be named and saved.
    void NewEntryFor(const std::string& callsign, const std::string& path);

    QTableWidget* GrdEntries;
    QLineEdit* TxtName;
    QLineEdit* TxtEntryCallsign;
    QLineEdit* TxtPath;
    QPlainTextEdit* TxtScript;
    QSpinBox* SpnWindow;
    QSpinBox* SpnField;
    QComboBox* CboVersion;
    QLineEdit* TxtNote;
    QPushButton* CmdNewEntry;
    QPushButton* CmdSaveEntry;
    QPushButton* CmdDeleteEntry;
    QPushButton* CmdCallEntry;
    QPushButton* CmdPingEntry;
    QLabel* lblProblem;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateControls();
    void LayOut();
    void ShowBook();
    void ShowEntry(int row);
    void CmdNewEntry_Click();
    void CmdSaveEntry_Click();
    void CmdDeleteEntry_Click();
    void CmdCallEntry_Click();
    void CmdPingEntry_Click();
    std::string CurrentName() const;

    Station& m_s;
    Action m_call;
    Action m_ping;
};
