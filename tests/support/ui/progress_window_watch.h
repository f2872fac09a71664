// The program's progress windows with a note of what each window showed when
// its transfer closed it: a finished transfer unloads its window right after
// "Transfer Complete!", before a test could look at it.
#pragma once

#include <string>
#include <vector>

#include "yapp/ui/yapp_progress_windows.h"

class ProgressWindowWatch final : public ProgressView {
  public:
    struct Shown {
        std::string direction, fileName, progress, status;
    };

    // The windows watched; set before the first transfer.
    void Watch(YappProgressWindows& windows) { m_windows = &windows; }
    // One entry for every window closed, oldest first.
    std::vector<Shown> closed;

    void StartTransfer(int channel, const std::string& dir, const std::string& fileName,
                       std::int32_t fileSize) override {
        m_windows->StartTransfer(channel, dir, fileName, fileSize);
    }
    void UpdateProgress(int channel, std::int32_t bytesDone, std::int32_t total) override {
        m_windows->UpdateProgress(channel, bytesDone, total);
    }
    void TransferComplete(int channel, const std::string& fileName) override {
        m_windows->TransferComplete(channel, fileName);
    }
    void Close(int channel) override;
    void StopTimer(int channel) override { m_windows->StopTimer(channel); }

  private:
    YappProgressWindows* m_windows = nullptr;
};
