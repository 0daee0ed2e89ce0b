// SPDX-License-Identifier: MIT
#include "selection/PathList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

std::vector<std::string> SplitPathList(std::string_view content, bool nulSeparated) {
    const char separator = nulSeparated ? '\0' : '\n';
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find(separator, start);
        if (end == std::string_view::npos) end = content.size();
        if (end > start) paths.emplace_back(content.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

std::vector<std::string> ReadPathList(std::istream& in, bool nulSeparated) {
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return SplitPathList(content, nulSeparated);
}

std::vector<std::string> ReadPathListFile(const std::filesystem::path& path, bool nulSeparated) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string content;
    if (file) {
        char buffer[1 << 16];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    }
    const int error = errno;
    if (!file || std::ferror(file)) {
        if (file) std::fclose(file);
        throw std::runtime_error("Cannot read file \"" + path.string() + "\": " + std::strerror(error));
    }
    std::fclose(file);
    return SplitPathList(content, nulSeparated);
}
