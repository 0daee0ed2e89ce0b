// SPDX-License-Identifier: MIT
#include <string>

#include "text/AsciiCase.h"
#include "word/Registry.h"

namespace {

// The one installed product's key, below the local-machine root.
constexpr std::string_view kInstallRoot = "Software\\Microsoft\\Office\\12.0\\Word\\InstallRoot";

// True when `path` is the install key or a key above it, compared as the
// registry compares keys: without regard to letter case.
bool IsKnownKey(std::string_view path) {
    if (path.size() > kInstallRoot.size() || !EqualsIgnoringAsciiCase(path, kInstallRoot.substr(0, path.size()))) return false;
    return path.size() == kInstallRoot.size() || kInstallRoot[path.size()] == '\\';
}

class PlatformKey final : public RegistryKey {
public:
    explicit PlatformKey(std::string path) : path_(std::move(path)) {}

    std::unique_ptr<RegistryKey> Open(std::string_view path, RegistryAccess) override {
        std::string full = path_ + "\\" + std::string(path);
        if (!IsKnownKey(full)) return nullptr;
        return std::make_unique<PlatformKey>(std::move(full));
    }

private:
    std::string path_;
};

class PlatformRegistry final : public Registry {
public:
    std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::string_view path, RegistryAccess) override {
        if (root != RegistryRoot::LocalMachine || path.empty() || !IsKnownKey(path)) return nullptr;
        return std::make_unique<PlatformKey>(std::string(path));
    }
};

}  // namespace

std::unique_ptr<Registry> MakePlatformRegistry() { return std::make_unique<PlatformRegistry>(); }
