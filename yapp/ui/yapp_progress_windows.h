// The progress windows as the YAPP logic's ProgressView, one per channel: the
// channel in hand's fresh frmYappProgress is loaded by the first StartTransfer
// after a Close.
#pragma once

#include <array>
#include <memory>

#include "platform/progress_view.h"
#include "station/channels.h"
#include "yapp/ui/frm_yapp_progress.h"

class YappProgressWindows final : public ProgressView {
  public:
    // The station the window's cancel acts on; set before the first transfer.
    void Attach(Station& s) { m_s = &s; }
    // The channel in hand's window.
    frmYappProgress* window() const { return Window().get(); }

    void StartTransfer(const std::string& dir, const std::string& fileName,
                       std::int32_t fileSize) override;
    void UpdateProgress(std::int32_t bytesDone, std::int32_t total) override;
    void TransferComplete(const std::string& fileName) override;
    void Close() override { Window().reset(); }
    void StopTimer() override;

  private:
    std::unique_ptr<frmYappProgress>& Window();
    const std::unique_ptr<frmYappProgress>& Window() const;

    Station* m_s = nullptr;
    std::array<std::unique_ptr<frmYappProgress>, kMaxChannels> m_windows;
};
