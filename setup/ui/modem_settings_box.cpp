// The controls are filled before their signals are connected, so opening the
// window writes nothing: a station that never touches them keeps no Modem keys.
#include "setup/ui/modem_settings_box.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include "platform/qt/text_codec.h"
#include "setup/modem_settings.h"

ModemSettingsBox::ModemSettingsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Sound Modem on the Network"), parent), m_settings(settings) {
    setObjectName("ModemSettingsBox");
    txtModemHost = new QLineEdit;
    txtModemHost->setObjectName("txtModemHost");
    spnModemPort = new QSpinBox;
    spnModemPort->setObjectName("spnModemPort");
    spnModemPort->setRange(1, 65535);
    chkModemReconnect = new QCheckBox(QStringLiteral("Reconnect when the modem connection drops"));
    chkModemReconnect->setObjectName("chkModemReconnect");
    auto* form = new QFormLayout(this);
    // The form's labels are the boxes' buddies, which a screen reader announces.
    form->addRow(QStringLiteral("Modem Host"), txtModemHost);
    form->addRow(QStringLiteral("Modem KISS Port"), spnModemPort);
    form->addRow(chkModemReconnect);

    const ModemSettings modem = ReadModemSettings(settings);
    txtModemHost->setText(FromCp1252(modem.host));
    spnModemPort->setValue(modem.port);
    chkModemReconnect->setChecked(modem.reconnect);
    connect(txtModemHost, &QLineEdit::textEdited, this, &ModemSettingsBox::Save);
    connect(spnModemPort, &QSpinBox::valueChanged, this, &ModemSettingsBox::Save);
    connect(chkModemReconnect, &QCheckBox::toggled, this, &ModemSettingsBox::Save);
}

void ModemSettingsBox::Save() {
    SaveModemSettings(m_settings, {.host = ToCp1252(txtModemHost->text().trimmed()),
                                   .port = static_cast<std::uint16_t>(spnModemPort->value()),
                                   .reconnect = chkModemReconnect->isChecked()});
}
