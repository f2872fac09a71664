// The "YAPP receive" group box: two spin boxes with buddy labels, saved on change.
#include "setup/ui/yapp_receive_box.h"

#include <QFormLayout>
#include <QSpinBox>

#include "setup/ui/spin_box.h"
#include "setup/yapp_receive_settings.h"

namespace {

QSpinBox* SizeBox(const char* name, int high, int value, const char* label) {
    QSpinBox* box = NamedSpinBox(name, 0, high, value);
    box->setAccessibleName(label);
    return box;
}

constexpr const char* kLargestFileLabel = "Largest file received (KB)";
constexpr const char* kFreeSpaceKeptLabel = "Free space kept (MB)";

}  // namespace

YappReceiveBox::YappReceiveBox(UserSettings& settings, QWidget* parent)
    : QGroupBox("YAPP receive", parent), m_settings(settings) {
    using namespace yapp_receive_limits;
    setObjectName("grpYappReceive");
    const YappReceiveLimits limits = ReadYappReceiveLimits(settings);
    spnLargestFile =
        SizeBox("spnLargestFile", kMaxLargestFileKB, limits.largestFileKB, kLargestFileLabel);
    spnLargestFile->setSpecialValueText("No limit");
    spnFreeSpaceKept = SizeBox("spnFreeSpaceKept", kMaxFreeSpaceKeptMB, limits.freeSpaceKeptMB,
                               kFreeSpaceKeptLabel);

    auto* form = new QFormLayout(this);
    form->addRow(kLargestFileLabel, spnLargestFile);
    form->addRow(kFreeSpaceKeptLabel, spnFreeSpaceKept);
    for (QSpinBox* box : {spnLargestFile, spnFreeSpaceKept})
        connect(box, &QSpinBox::valueChanged, this, &YappReceiveBox::Save);
}

void YappReceiveBox::Save() {
    SaveYappReceiveLimits(m_settings, {spnLargestFile->value(), spnFreeSpaceKept->value()});
}
