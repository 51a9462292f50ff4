#pragma once
#include <string>

#include "app/platform.h"
#include "model/messages.h"

namespace gv {

// The editor's messages: boxes captioned with the program title. A fatal
// error also asks the main loop to end; the loop leaves at its next check,
// so the settings are still saved.
class EditorMessages : public Messages {
public:
    EditorMessages(Platform& platform, bool& quitRequested) : platform(platform), quit(quitRequested) {}
    void ShowMessage(std::string_view text) override { platform.ShowMessage(std::string(text), MessageIcon::None); }
    void FatalError(std::string_view text) override {
        platform.ShowMessage(std::string(text), MessageIcon::Error);
        quit = true;
    }

private:
    Platform& platform;
    bool& quit;
};

}  // namespace gv
