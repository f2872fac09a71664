// Loads the progress window on demand; calls without a window do nothing.
#include "yapp/ui/yapp_progress_windows.h"

#include "station/station.h"

std::unique_ptr<frmYappProgress>& YappProgressWindows::Window() {
    return m_windows[m_s ? m_s->channels.InHand : 0];
}

const std::unique_ptr<frmYappProgress>& YappProgressWindows::Window() const {
    return m_windows[m_s ? m_s->channels.InHand : 0];
}

void YappProgressWindows::StartTransfer(const std::string& dir, const std::string& fileName,
                                        std::int32_t fileSize) {
    auto& window = Window();
    if (!window && m_s) window = std::make_unique<frmYappProgress>(*m_s, m_s->channels.InHand);
    if (window) window->StartTransfer(dir, fileName, fileSize);
}

void YappProgressWindows::UpdateProgress(std::int32_t bytesDone, std::int32_t total) {
    if (Window()) Window()->UpdateProgress(bytesDone, total);
}

void YappProgressWindows::TransferComplete(const std::string& fileName) {
    if (Window()) Window()->TransferComplete(fileName);
}

void YappProgressWindows::StopTimer() {
    if (Window()) Window()->StopTimer();
}
