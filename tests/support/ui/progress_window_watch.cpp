#include "support/ui/progress_window_watch.h"

void ProgressWindowWatch::Close(int channel) {
    if (const frmYappProgress* w = m_windows->window(channel))
        closed.push_back(
            {w->lblDirection->text().toStdString(), w->lblFileName->text().toStdString(),
             w->lblProgress->text().toStdString(), w->lblStatus->text().toStdString()});
    m_windows->Close(channel);
}
