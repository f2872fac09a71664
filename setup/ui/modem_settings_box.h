// The setup window's group for the sound modem on the network: its host and
// KISS TCP port, and whether a dropped connection is tried again by itself.
// Every change is saved at once; the next connection attempt reads it.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class UserSettings;

class ModemSettingsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ModemSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QLineEdit* txtModemHost;
    QSpinBox* spnModemPort;
    QCheckBox* chkModemReconnect;

  private:
    void Save();

    UserSettings& m_settings;
};
