// The setup window's "Personal mailbox limits" group: how long a caller may
// idle, the largest message and what the folder holds at most. Each change is
// saved at once; the next caller, and the next message saved, go by it.
#pragma once

#include <QGroupBox>

class QSpinBox;
class UserSettings;

class MailboxLimitsBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit MailboxLimitsBox(UserSettings& settings, QWidget* parent = nullptr);

    QSpinBox* spnIdleMinutes;     // 0 shows "Never"
    QSpinBox* spnLargestMessage;  // KB
    QSpinBox* spnMostMessages;    // 0 shows "No limit"
    QSpinBox* spnLargestFolder;   // MB; 0 shows "No limit"

  private:
    void Save();

    UserSettings& m_settings;
};
