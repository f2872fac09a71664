// The setup window's group of the operator's choices: monitor time stamps and
// filters, session logs, and the window and sound of a call. Each box is saved
// as it is ticked, so the monitor and the next session follow it without a
// restart.
#pragma once

#include <QGroupBox>

class QCheckBox;
class UserSettings;

class OperatorSettingsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit OperatorSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QCheckBox* chkMonitorTimeStamps;
    QCheckBox* chkHideSupervisory;
    QCheckBox* chkOnlyThisStation;
    QCheckBox* chkSessionLogs;
    QCheckBox* chkCallWindow;
    QCheckBox* chkCallSound;

  signals:
    // After a box is ticked or cleared, once the choices are saved.
    void Changed();

  private:
    void Save();

    UserSettings& m_settings;
};
