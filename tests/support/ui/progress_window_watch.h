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

    void StartTransfer(const std::string& dir, const std::string& fileName,
                       std::int32_t fileSize) override {
        m_windows->StartTransfer(dir, fileName, fileSize);
    }
    void UpdateProgress(std::int32_t bytesDone, std::int32_t total) override {
        m_windows->UpdateProgress(bytesDone, total);
    }
    void TransferComplete(const std::string& fileName) override {
        m_windows->TransferComplete(fileName);
    }
    void Close() override;
    void StopTimer() override { m_windows->StopTimer(); }

  private:
    YappProgressWindows* m_windows = nullptr;
};
