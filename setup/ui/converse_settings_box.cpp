// The controls are filled before their signals are connected, so opening the window
// writes nothing: a station that never touches it keeps no Converse keys.
#include "setup/ui/converse_settings_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include "setup/converse_settings.h"

ConverseSettingsBox::ConverseSettingsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Converse"), parent), m_settings(settings) {
    setObjectName("ConverseSettingsBox");
    cboEncoding = new QComboBox;
    cboEncoding->setObjectName("cboEncoding");
    cboEncoding->addItem(QStringLiteral("Windows-1252"), int(TextEncoding::Windows1252));
    cboEncoding->addItem(QStringLiteral("UTF-8"), int(TextEncoding::Utf8));
    spnChannels = new QSpinBox;
    spnChannels->setObjectName("spnChannels");
    spnChannels->setRange(1, kMaxConverseChannels);
    chkComposeBox = new QCheckBox(QStringLiteral("Show the Compose Box"));
    chkComposeBox->setObjectName("chkComposeBox");
    // Each form label is its control's buddy, which a screen reader announces.
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Session Text Encoding"), cboEncoding);
    form->addRow(QStringLiteral("Channels (Sessions at Once)"), spnChannels);
    form->addRow(chkComposeBox);

    const ConverseSettings stored = ReadConverseSettings(settings);
    cboEncoding->setCurrentIndex(cboEncoding->findData(int(stored.encoding)));
    spnChannels->setValue(stored.channels);
    chkComposeBox->setChecked(stored.composeBox);
    connect(cboEncoding, &QComboBox::currentIndexChanged, this, &ConverseSettingsBox::Save);
    connect(spnChannels, &QSpinBox::valueChanged, this, &ConverseSettingsBox::Save);
    connect(chkComposeBox, &QCheckBox::toggled, this, &ConverseSettingsBox::Save);
}

void ConverseSettingsBox::Save() {
    SaveConverseSettings(m_settings, {.encoding = TextEncoding(cboEncoding->currentData().toInt()),
                                      .channels = spnChannels->value(),
                                      .composeBox = chkComposeBox->isChecked()});
}
