#include "setup/ui/operator_settings_box.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "setup/operator_settings.h"

namespace {
QCheckBox* CheckBox(const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromLatin1(text));
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(box->text());
    box->setChecked(checked);
    return box;
}
}  // namespace

OperatorSettingsBox::OperatorSettingsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Monitor, Logs and Calls"), parent), m_settings(settings) {
    setObjectName(QStringLiteral("grpOperator"));
    const OperatorSettings now = ReadOperatorSettings(settings);
    chkMonitorTimeStamps =
        CheckBox("chkMonitorTimeStamps", "Time stamps on monitor lines", now.monitorTimeStamps);
    chkHideSupervisory = CheckBox("chkHideSupervisory", "Hide supervisory frames (RR, RNR, REJ)",
                                  now.hideSupervisory);
    chkOnlyThisStation = CheckBox(
        "chkOnlyThisStation", "Monitor only frames to or from this station", now.onlyThisStation);
    chkSessionLogs = CheckBox("chkSessionLogs", "Keep session logs", now.sessionLogs);
    chkCallWindow =
        CheckBox("chkCallWindow", "Show the window when a station connects", now.callWindow);
    chkCallSound = CheckBox("chkCallSound", "Sound when a station connects", now.callSound);
    auto* column = new QVBoxLayout(this);
    for (QCheckBox* box : {chkMonitorTimeStamps, chkHideSupervisory, chkOnlyThisStation,
                           chkSessionLogs, chkCallWindow, chkCallSound}) {
        column->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &OperatorSettingsBox::Save);
    }
}

void OperatorSettingsBox::Save() {
    SaveOperatorSettings(m_settings, {.monitorTimeStamps = chkMonitorTimeStamps->isChecked(),
                                      .hideSupervisory = chkHideSupervisory->isChecked(),
                                      .onlyThisStation = chkOnlyThisStation->isChecked(),
                                      .sessionLogs = chkSessionLogs->isChecked(),
                                      .callWindow = chkCallWindow->isChecked(),
                                      .callSound = chkCallSound->isChecked()});
    emit Changed();
}
