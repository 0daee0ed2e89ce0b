// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "documents/TextDecoding.h"
#include "documents/ZipPackage.h"

// The text of an EPUB book, not yet trimmed: the documents of its spine, in
// the spine's order, each read as an HTML page (see HtmlReader.h). The
// package document is the first that META-INF/container.xml names; its
// manifest gives each spine item's path, relative to the package document.
// Every entry is unpacked within the ZIP limits. Throws DocumentFormatError
// when the container, the package document or a spine document is missing
// or damaged.
std::string ReadEpubText(ZipPackage& package, const TextDecoding& decoding);
