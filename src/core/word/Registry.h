// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string_view>

// The roots that registry paths are taken below.
enum class RegistryRoot { LocalMachine, CurrentUser };

// How a key is opened: for reading only, or with full (read and write) access.
enum class RegistryAccess { Read, Full };

// An open registry key; destroying it closes it.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;

    // Opens `path` (backslash-separated, no leading backslash) below this key.
    // Never creates a key. Null when the key is missing or the access is refused.
    virtual std::unique_ptr<RegistryKey> Open(std::string_view path, RegistryAccess access) = 0;
};

// Access to a hierarchical key store; destroying it releases the access.
class Registry {
public:
    virtual ~Registry() = default;

    // Opens `path` below `root`. Never creates a key. Null when the key is
    // missing or the access is refused.
    virtual std::unique_ptr<RegistryKey> Open(RegistryRoot root, std::string_view path,
                                              RegistryAccess access) = 0;
};

// This platform's registry: it reports the built-in readability engine as an
// installed word processor, Software\Microsoft\Office\12.0\Word\InstallRoot
// below the local-machine root, and nothing else.
std::unique_ptr<Registry> MakePlatformRegistry();
