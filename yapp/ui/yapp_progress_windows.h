// The progress windows as the YAPP logic's ProgressView, one per channel: a
// channel's fresh frmYappProgress is loaded by its first StartTransfer after a
// Close.
#pragma once

#include <array>
#include <memory>

#include "link/link_layer.h"
#include "platform/progress_view.h"
#include "yapp/ui/frm_yapp_progress.h"

class YappProgressWindows final : public ProgressView {
  public:
    // The station the window's cancel acts on; set before the first transfer.
    void Attach(Station& s) { m_s = &s; }
    frmYappProgress* window(int channel) const { return m_windows[channel].get(); }

    void StartTransfer(int channel, const std::string& dir, const std::string& fileName,
                       std::int32_t fileSize) override;
    void UpdateProgress(int channel, std::int32_t bytesDone, std::int32_t total) override;
    void TransferComplete(int channel, const std::string& fileName) override;
    void Close(int channel) override { m_windows[channel].reset(); }
    void StopTimer(int channel) override;

  private:
    Station* m_s = nullptr;
    std::array<std::unique_ptr<frmYappProgress>, kMaxChannels> m_windows;
};
