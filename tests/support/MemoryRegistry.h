// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "word/Registry.h"

// A registry held in memory: keys are paths compared without regard to
// letter case, as the Windows registry compares them. Keeps a log of every
// open and a count of the keys still open, so callers can be checked.
class MemoryRegistry final : public Registry {
public:
    struct OpenRequest {
        RegistryRoot root;
        std::string path;  // full path below the root, as asked
        RegistryAccess access;
        bool opened;
    };

    // Adds `path` and every key above it. With `fullAccess` false the key
    // itself refuses full access (opening it for reading still works).
    void AddKey(RegistryRoot root, std::string_view path, bool fullAccess = true);

    std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::string_view path,
                                      RegistryAccess access) override;

    // Every open asked for, in order.
    const std::vector<OpenRequest>& Requests() const { return state_->requests; }
    // Keys opened and not yet closed.
    int OpenKeys() const { return state_->openKeys; }
    // Number of keys held (the added ones and those above them).
    std::size_t KeyCount() const { return state_->keys.size(); }

private:
    using Key = std::pair<RegistryRoot, std::string>;  // path lower-cased
    struct State {
        std::set<Key> keys;
        std::set<Key> readOnly;
        std::vector<OpenRequest> requests;
        int openKeys = 0;
    };
    class MemoryKey;

    static std::unique_ptr<RegistryKey> OpenIn(const std::shared_ptr<State>& state, RegistryRoot root,
                                               std::string path, RegistryAccess access);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
