// The setup window's group for the converse pane: the encoding of a session's
// text, the number of channels (sessions at once) and the compose box. A change
// is saved at once; the next text sent or shown uses the encoding, and the
// terminal window takes the channel count and the compose box when it is
// loaded or returned to.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QSpinBox;
class UserSettings;

class ConverseSettingsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ConverseSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QComboBox* cboEncoding;
    QSpinBox* spnChannels;
    QCheckBox* chkComposeBox;

  private:
    void Save();

    UserSettings& m_settings;
};
