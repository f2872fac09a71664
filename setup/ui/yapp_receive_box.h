// The setup window's "YAPP receive" group: the largest file a caller may send
// and the free space a receive leaves on the disk. Each change is saved at
// once; the next file announced is measured against it.
#pragma once

#include <QGroupBox>

class QSpinBox;
class UserSettings;

class YappReceiveBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit YappReceiveBox(UserSettings& settings, QWidget* parent = nullptr);

    QSpinBox* spnLargestFile;    // KB; 0 shows "No limit"
    QSpinBox* spnFreeSpaceKept;  // MB

  private:
    void Save();

    UserSettings& m_settings;
};
