// SPDX-License-Identifier: MIT
#include "word/WordDetection.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::pair<std::string_view, const char*> kProbes[] = {
    {"12.0\\Word\\InstallRoot", "2007"},
    {"11.0\\Word\\InstallRoot", "2003"},
    {"10.0\\Word\\InstallRoot", "XP"},
    {"9.0\\Word\\InstallRoot", "2000"},
};

}  // namespace

std::string DetectWordVersion(Registry& registry) {
    const std::unique_ptr<RegistryKey> office =
        registry.Open(RegistryRoot::LocalMachine, "Software\\Microsoft\\Office", RegistryAccess::Full);
    if (!office) return "";
    for (const auto& [path, label] : kProbes) {
        // Each probe is taken below the Office key, which stays open throughout.
        if (office->Open(path, RegistryAccess::Full)) return label;
    }
    return "199X";
}
