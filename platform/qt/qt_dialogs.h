// Message boxes in their Qt form: modal, with the program's icon, title and text.
#pragma once

#include "platform/dialogs.h"

class QtDialogs final : public Dialogs {
  public:
    void ShowMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskYesNo(const std::string& text, MessageIcon icon, const std::string& title) override;
};
