// The setup window's group for the converse pane: the encoding of a session's
// text. A change is saved at once; the next text sent or shown uses it.
#pragma once

#include <QGroupBox>

class QComboBox;
class UserSettings;

class ConverseSettingsBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit ConverseSettingsBox(UserSettings& settings, QWidget* parent = nullptr);

    QComboBox* cboEncoding;

  private:
    UserSettings& m_settings;
};
