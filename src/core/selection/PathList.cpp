// SPDX-License-Identifier: MIT
#include "selection/PathList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "errors/BoundaryError.h"
#include "errors/NameForMessage.h"

// Splits a file list into paths at line feeds or NUL characters, and reads such a list from a
// stream or a file. Both readers take the whole content into memory and pass it to SplitNamedList,
// which calls SplitPathList and puts the list's name before the message of a refusal. The paths
// keep the order of the list, and a path listed twice is returned twice.
std::vector<std::string> SplitPathList(std::string_view content, bool nulSeparated) {
    const char separator = nulSeparated ? '\0' : '\n';
    // Read as lines, a NUL-separated list would give its first path only.
    if (!nulSeparated && content.find('\0') != std::string_view::npos) {
        throw BoundaryError(ErrorKind::Damaged,
                            "it holds NUL characters: a NUL-separated list (find -print0) needs --null");
    }
    std::vector<std::string> paths;
    std::size_t start = 0;
    // The last entry needs no separator: "a\nb" and "a\nb\n" both give a and b.
    while (start < content.size()) {
        std::size_t end = content.find(separator, start);
        if (end == std::string_view::npos) end = content.size();
        // `last` may move back over a CR, while `end` stays on the separator, from which the next
        // entry's start is reckoned.
        std::size_t last = end;
        // A list written with CR LF line ends.
        if (!nulSeparated && end < content.size() && last > start && content[last - 1] == '\r') --last;
        if (last > start) paths.emplace_back(content.substr(start, last - start));
        start = end + 1;
    }
    return paths;
}

namespace {

// The paths of a list's content, named `shown` in a message.
std::vector<std::string> SplitNamedList(std::string_view content, bool nulSeparated, const std::string& shown) {
    try {
        return SplitPathList(content, nulSeparated);
    } catch (const BoundaryError& error) {
        // The kind is kept, so callers can still tell a refused list by it.
        throw BoundaryError(error.kind(), "Cannot read the file list " + shown + ": " + error.what());
    }
}

}  // namespace

std::vector<std::string> ReadPathList(std::istream& in, bool nulSeparated) {
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return SplitNamedList(content, nulSeparated, "on standard input");
}

std::vector<std::string> ReadPathListFile(const std::filesystem::path& path, bool nulSeparated) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string content;
    if (file) {
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    }
    // Taken before fclose can change it; it serves a failed open and a failed read alike.
    const int error = errno;
    if (!file || std::ferror(file)) {
        if (file) std::fclose(file);
        throw BoundaryError(ErrorKindOfErrno(error),
                            "Cannot read file \"" + NameForMessage(path.string()) + "\": " + std::strerror(error));
    }
    std::fclose(file);
    return SplitNamedList(content, nulSeparated, "\"" + NameForMessage(path.string()) + "\"");
}
