// The setup window's "Link" group: the AX.25 version, frames in flight, the longest information
// fields, T1, N2, T1's adaptation, the channel's bit rate, T3, the send queue's limit and the
// incoming channels one caller may hold. Each change is saved at once and
// reported, so the link takes the values when its next connection starts.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class UserSettings;

class LinkSettingsBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit LinkSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QComboBox* cmbVersion;  // in the order of Ax25Version
    QSpinBox* spnWindow;
    QSpinBox* spnTextField;
    QSpinBox* spnYappField;
    QDoubleSpinBox* spnT1;
    QSpinBox* spnN2;
    QSpinBox* spnChannelBitRate;  // 0 shows "Measure"
    QSpinBox* spnT3;              // 0 shows "Off"
    QSpinBox* spnSendQueue;  // KB
    QSpinBox* spnCallerChannels;
    QSpinBox* spnSilentModem;  // minutes; 0 shows "Off"
    QCheckBox* chkAdaptiveT1;

  signals:
    // After a value changes, once the parameters are saved.
    void Changed();

  private:
    // The window and fields reach 32 and 2048 only when 2.2 may be spoken.
    void LimitToVersion();
    void Save();

    UserSettings& m_settings;
};
