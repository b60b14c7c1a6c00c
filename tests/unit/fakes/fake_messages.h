// Records every plugin message box instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "base/message_port.h"

namespace tw::fakes {

class FakeMessages : public MessagePort {
public:
    void ShowPluginMessage(const char* text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

} // namespace tw::fakes
