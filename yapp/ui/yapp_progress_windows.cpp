// Loads a channel's progress window on demand; calls without a window do nothing.
#include "yapp/ui/yapp_progress_windows.h"

void YappProgressWindows::StartTransfer(int channel, const std::string& dir,
                                        const std::string& fileName, std::int32_t fileSize) {
    auto& window = m_windows[channel];
    if (!window && m_s) window = std::make_unique<frmYappProgress>(*m_s, channel);
    if (window) window->StartTransfer(dir, fileName, fileSize);
}

void YappProgressWindows::UpdateProgress(int channel, std::int32_t bytesDone, std::int32_t total) {
    if (auto& window = m_windows[channel]) window->UpdateProgress(bytesDone, total);
}

void YappProgressWindows::TransferComplete(int channel, const std::string& fileName) {
    if (auto& window = m_windows[channel]) window->TransferComplete(fileName);
}

void YappProgressWindows::StopTimer(int channel) {
    if (auto& window = m_windows[channel]) window->StopTimer();
}
