// SPDX-License-Identifier: MIT
#include "MemoryRegistry.h"

namespace {

// Keeps registry keys as lower-cased full paths in sets, with one state shared by the registry and
// its open keys. Both kinds of Open end in OpenIn, which looks the path up, logs the request and
// returns a key or null. Only ASCII letters are lowered, whatever the locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return out;
}

}  // namespace

class MemoryRegistry::MemoryKey final : public RegistryKey {
public:
    MemoryKey(std::shared_ptr<State> state, RegistryRoot root, std::string path)
        : state_(std::move(state)), root_(root), path_(std::move(path)) {
        ++state_->openKeys;
    }
    ~MemoryKey() override { --state_->openKeys; }

    std::unique_ptr<RegistryKey> Open(std::string_view path, RegistryAccess access) override {
        return OpenIn(state_, root_, path_ + "\\" + std::string(path), access);
    }

private:
    // Shared ownership, so a key may outlive its registry and still lower the count.
    std::shared_ptr<State> state_;
    RegistryRoot root_;
    std::string path_;
};

void MemoryRegistry::AddKey(RegistryRoot root, std::string_view path, bool fullAccess) {
    const std::string lower = Lower(path);
    if (!fullAccess) state_->readOnly.insert({root, lower});
    // For a\b this adds a, then a\b: at the last part end is npos and substr takes the whole path.
    for (std::size_t end = lower.find('\\');; end = lower.find('\\', end + 1)) {
        state_->keys.insert({root, lower.substr(0, end)});
        if (end == std::string::npos) break;
    }
}

std::unique_ptr<RegistryKey> MemoryRegistry::Open(RegistryRoot root, std::string_view path,
                                                  RegistryAccess access) {
    return OpenIn(state_, root, std::string(path), access);
}

std::unique_ptr<RegistryKey> MemoryRegistry::OpenIn(const std::shared_ptr<State>& state,
                                                    RegistryRoot root, std::string path,
                                                    RegistryAccess access) {
    const Key key{root, Lower(path)};
    const bool opened = state->keys.count(key) &&
                        !(access == RegistryAccess::Full && state->readOnly.count(key));
    // Logged before a refusal returns, with the letter case as asked. The path is copied here
    // because it is moved from below.
    state->requests.push_back({root, path, access, opened});
    if (!opened) return nullptr;
    return std::make_unique<MemoryKey>(state, root, std::move(path));
}
