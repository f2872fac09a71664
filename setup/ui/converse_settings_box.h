// The setup window's group for the converse pane: the encoding of a session's
// text, and the number of channels (sessions at once). A change is saved at
// once; the next text sent or shown uses the encoding, and the terminal window
// takes the channel count when it is loaded or returned to.
#pragma once

#include <QGroupBox>

class QComboBox;
class QSpinBox;
class UserSettings;

class ConverseSettingsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ConverseSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QComboBox* cboEncoding;
    QSpinBox* spnChannels;

  private:
    void Save();

    UserSettings& m_settings;
};
