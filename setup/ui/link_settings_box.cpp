// The "Link" group box: the version's combo box and spin boxes with buddy
// labels in a form, saved on change.
#include "setup/ui/link_settings_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>

#include "setup/link_settings.h"
#include "setup/ui/spin_box.h"

LinkSettingsBox::LinkSettingsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox("Link", parent), m_settings(settings) {
    using namespace link_limits;
    setObjectName("grpLink");
    const LinkParameters p = ReadLinkParameters(settings);
    cmbVersion = new QComboBox;
    cmbVersion->setObjectName("cmbVersion");
    cmbVersion->addItems({"2.0 only", "2.2 when called", "2.2 first"});
    cmbVersion->setCurrentIndex(static_cast<int>(p.version));
    const int minField = static_cast<int>(kMinField),
              maxField = static_cast<int>(kMaxExtendedField);
    spnWindow = NamedSpinBox("spnWindow", kMinWindow, kMaxExtendedWindow, p.window);
    spnTextField = NamedSpinBox("spnTextField", minField, maxField, static_cast<int>(p.textField));
    spnYappField = NamedSpinBox("spnYappField", minField, maxField, static_cast<int>(p.yappField));
    spnN2 = NamedSpinBox("spnN2", kMinN2, kMaxN2, p.n2);
    spnT1 = new QDoubleSpinBox;
    spnT1->setObjectName("spnT1");
    spnT1->setRange(kMinT1, kMaxT1);
    spnT1->setDecimals(1);
    spnT1->setValue(p.t1Seconds);
    spnT3 = NamedSpinBox("spnT3", static_cast<int>(kMinT3), static_cast<int>(kMaxT3),
                         static_cast<int>(p.t3Seconds));
    spnT3->setSpecialValueText("Off");
    spnSendQueue = NamedSpinBox("spnSendQueue", kMinSendQueueKB, kMaxSendQueueKB,
                                static_cast<int>(p.sendQueueBytes / 1024));
    spnCallerChannels =
        NamedSpinBox("spnCallerChannels", kMinCallerChannels, kMaxCallerChannels, p.callerChannels);
    spnChannelBitRate = NamedSpinBox("spnChannelBitRate", kMinChannelBitRate, kMaxChannelBitRate,
                                     p.channelBitRate);
    spnChannelBitRate->setSpecialValueText("Measure");
    spnSilentModem = NamedSpinBox("spnSilentModem", kMinSilentModemMinutes, kMaxSilentModemMinutes,
                                  p.silentModemMinutes);
    spnSilentModem->setSpecialValueText("Off");
    chkAdaptiveT1 = new QCheckBox("Adapt T1 to the measured round trip");
    chkAdaptiveT1->setObjectName("chkAdaptiveT1");
    chkAdaptiveT1->setChecked(p.adaptiveT1);

    // Each label is its box's buddy, which names the box for a screen reader.
    auto* form = new QFormLayout(this);
    form->addRow("AX.25 version", cmbVersion);
    form->addRow("Frames in flight (k)", spnWindow);
    form->addRow("Longest text field (bytes)", spnTextField);
    form->addRow("Longest YAPP field (bytes)", spnYappField);
    form->addRow("T1 (seconds)", spnT1);
    form->addRow("N2 (polls)", spnN2);
    form->addRow(chkAdaptiveT1);
    form->addRow("Channel bit rate", spnChannelBitRate);
    form->addRow("Poll an idle link after T3 (seconds)", spnT3);
    form->addRow("Send queue per channel (KB)", spnSendQueue);
    form->addRow("Channels one calling station may hold", spnCallerChannels);
    form->addRow("Say so when the modem is silent for (minutes)", spnSilentModem);
    cmbVersion->setAccessibleName("AX.25 version");
    spnWindow->setAccessibleName("Frames in flight (k)");
    spnTextField->setAccessibleName("Longest text field (bytes)");
    spnYappField->setAccessibleName("Longest YAPP field (bytes)");
    spnT1->setAccessibleName("T1 (seconds)");
    spnN2->setAccessibleName("N2 (polls)");
    spnChannelBitRate->setAccessibleName("Channel bit rate");
    spnT3->setAccessibleName("Poll an idle link after T3 (seconds)");
    spnSendQueue->setAccessibleName("Send queue per channel (KB)");
    spnCallerChannels->setAccessibleName("Channels one calling station may hold");
    spnSilentModem->setAccessibleName("Say so when the modem is silent for (minutes)");

    for (QSpinBox* box : {spnWindow, spnTextField, spnYappField, spnN2, spnChannelBitRate, spnT3,
                          spnSendQueue, spnCallerChannels, spnSilentModem})
        connect(box, &QSpinBox::valueChanged, this, &LinkSettingsBox::Save);
    connect(spnT1, &QDoubleSpinBox::valueChanged, this, &LinkSettingsBox::Save);
    connect(chkAdaptiveT1, &QCheckBox::toggled, this, &LinkSettingsBox::Save);
    LimitToVersion();
    connect(cmbVersion, &QComboBox::currentIndexChanged, this, [this] {
        LimitToVersion();
        Save();
    });
}

void LinkSettingsBox::LimitToVersion() {
    const auto version = static_cast<Ax25Version>(cmbVersion->currentIndex());
    const auto maxField = static_cast<int>(MaxField(version));
    // A value beyond the new limit comes down to it, and each box saves that.
    spnWindow->setMaximum(MaxWindow(version));
    spnTextField->setMaximum(maxField);
    spnYappField->setMaximum(maxField);
}

void LinkSettingsBox::Save() {
    LinkParameters p;
    p.version = static_cast<Ax25Version>(cmbVersion->currentIndex());
    p.window = spnWindow->value();
    p.textField = static_cast<std::size_t>(spnTextField->value());
    p.yappField = static_cast<std::size_t>(spnYappField->value());
    p.t1Seconds = static_cast<float>(spnT1->value());
    p.n2 = spnN2->value();
    p.adaptiveT1 = chkAdaptiveT1->isChecked();
    p.channelBitRate = spnChannelBitRate->value();
    p.t3Seconds = static_cast<float>(spnT3->value());
    p.sendQueueBytes = static_cast<std::size_t>(spnSendQueue->value()) * 1024;
    p.callerChannels = spnCallerChannels->value();
    p.silentModemMinutes = spnSilentModem->value();
    SaveLinkParameters(m_settings, p);
    emit Changed();
}
