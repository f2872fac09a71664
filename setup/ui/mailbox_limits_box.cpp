// The "Personal mailbox limits" group box: four spin boxes with buddy labels, saved on change.
#include "setup/ui/mailbox_limits_box.h"

#include <QFormLayout>
#include <QSpinBox>

#include "setup/mailbox_limits.h"
#include "setup/ui/spin_box.h"

namespace {

constexpr const char* kIdleLabel = "End an idle caller after (minutes)";
constexpr const char* kLargestMessageLabel = "Largest message (KB)";
constexpr const char* kMostMessagesLabel = "Messages kept at most";
constexpr const char* kLargestFolderLabel = "Mailbox folder at most (MB)";

}  // namespace

MailboxLimitsBox::MailboxLimitsBox(UserSettings& settings, QWidget* parent)
    : QGroupBox("Personal mailbox limits", parent), m_settings(settings) {
    using namespace mailbox_limits;
    setObjectName("grpMailboxLimits");
    const MailboxLimits limits = ReadMailboxLimits(settings);
    spnIdleMinutes = NamedSpinBox("spnIdleMinutes", 0, kMaxIdleMinutes, limits.idleMinutes);
    spnIdleMinutes->setSpecialValueText("Never");
    spnLargestMessage = NamedSpinBox("spnLargestMessage", kMinLargestMessageKB,
                                     kMaxLargestMessageKB, limits.largestMessageKB);
    spnMostMessages = NamedSpinBox("spnMostMessages", 0, kMaxMostMessages, limits.mostMessages);
    spnMostMessages->setSpecialValueText("No limit");
    spnLargestFolder =
        NamedSpinBox("spnLargestFolder", 0, kMaxLargestFolderMB, limits.largestFolderMB);
    spnLargestFolder->setSpecialValueText("No limit");

    auto* form = new QFormLayout(this);
    const std::pair<const char*, QSpinBox*> rows[] = {
        {kIdleLabel, spnIdleMinutes},
        {kLargestMessageLabel, spnLargestMessage},
        {kMostMessagesLabel, spnMostMessages},
        {kLargestFolderLabel, spnLargestFolder},
    };
    for (const auto& [label, box] : rows) {
        box->setAccessibleName(label);
        form->addRow(label, box);
        connect(box, &QSpinBox::valueChanged, this, &MailboxLimitsBox::Save);
    }
}

void MailboxLimitsBox::Save() {
    SaveMailboxLimits(m_settings, {spnIdleMinutes->value(), spnLargestMessage->value(),
                                   spnMostMessages->value(), spnLargestFolder->value()});
}
