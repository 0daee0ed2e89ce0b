// SPDX-License-Identifier: MIT
#include "documents/ZipPackage.h"

#include <zip.h>

#include <cerrno>
#include <exception>
#include <memory>
#include <utility>

#include "documents/DocumentFormatError.h"

namespace {

// Limits against ZIP bombs, on the bytes actually read from the file and
// unpacked, never on the sizes the archive claims: a part unpacks to at most
// 1 GiB, and beyond 64 MiB to at most 200 times the bytes read while
// unpacking it. Ten megabytes of even very repetitive text make some 40 MiB
// of XML packed about 130 to 1.
constexpr zip_uint64_t kMaxPartSize = zip_uint64_t{1} << 30;
constexpr zip_uint64_t kRatioCheckFrom = zip_uint64_t{64} << 20;
constexpr zip_uint64_t kMaxRatio = 200;
// libzip reads the package through this source: from the file already
// opened, counting every byte read.
class PackageSource {
public:
    explicit PackageSource(RegularFile& file) : file_(file) { zip_error_init(&error_); }
    ~PackageSource() { zip_error_fini(&error_); }
    PackageSource(const PackageSource&) = delete;
    PackageSource& operator=(const PackageSource&) = delete;

    // libzip is a C library and knows only a function and a pointer; the pointer is the one given
    // to zip_source_function_create.
    static zip_int64_t Call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<PackageSource*>(self)->Handle(data, length, command);
    }

    // Throws what a read of the file threw inside libzip, if anything.
    void RethrowReadError() {
        // The exchange empties readError_, so one failed read is thrown once and does not surface
        // again in a later call.
        if (readError_) std::rethrow_exception(std::exchange(readError_, nullptr));
    }

private:
    zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
            case ZIP_SOURCE_OPEN:
                // Opening only rewinds. The file was opened by the caller and stays open, so
                // closing and freeing the source have nothing to release.
                offset_ = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_CLOSE:
            case ZIP_SOURCE_FREE:
                return 0;
            case ZIP_SOURCE_STAT:
                return Stat(static_cast<zip_stat_t*>(data));
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&error_, data, length);
            case ZIP_SOURCE_SEEK: {
                // Reads the seek request in `data`, relative to the start, the current offset or
                // the end, and gives a negative result with error_ set when the target lies
                // outside the file. offset_ then stays as it was.
                const zip_int64_t at =
                    zip_source_seek_compute_offset(offset_, file_.sizeHint(), data, length, &error_);
                if (at < 0) return -1;
                offset_ = static_cast<zip_uint64_t>(at);
                return 0;
            }
            case ZIP_SOURCE_TELL:
                return static_cast<zip_int64_t>(offset_);
            case ZIP_SOURCE_SUPPORTS:
                // Must agree with the cases handled here. Seek and tell are needed because a ZIP
                // archive is found from the directory at its end. The list is variadic and ends at
                // -1.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                                      ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
            default:
                zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }

    zip_int64_t Read(char* buffer, zip_uint64_t length) {
        try {
            // Reads at an explicit offset, so the position libzip sees is offset_ alone; it moves
            // only by the bytes really read.
            const std::size_t got = file_.ReadAt(offset_, buffer, static_cast<std::size_t>(length));
            offset_ += got;
            return static_cast<zip_int64_t>(got);
        } catch (...) {
            // Kept for after libzip returns: no exception passes its frames.
            if (!readError_) readError_ = std::current_exception();
            zip_error_set(&error_, ZIP_ER_READ, errno);
            return -1;
        }
    }

    zip_int64_t Stat(zip_stat_t* stat) const {
        zip_stat_init(stat);
        // libzip looks for the archive's directory from this size; `valid` tells it which fields
        // were filled in.
        stat->size = file_.sizeHint();
        stat->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }

    RegularFile& file_;
    zip_uint64_t offset_ = 0;
    zip_error_t error_;
    std::exception_ptr readError_;
};

struct ZipDiscard {
    // Frees the archive without writing anything back, which is all that a read-only package
    // needs.
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

// An open package and the file it is read from.
struct ZipPackage::State {
    explicit State(RegularFile& opened) : file(opened), source(opened) {}

    RegularFile& file;
    PackageSource source;
    // Declared after `source` so that it is destroyed first: discarding the archive still calls
    // into PackageSource to close and free it.
    std::unique_ptr<zip_t, ZipDiscard> zip;
};

ZipPackage::ZipPackage(RegularFile& file) : state_(std::make_unique<State>(file)) {
    zip_error_t error;
    zip_error_init(&error);
    // The source keeps this pointer for the archive's whole life. State lives on the heap, so the
    // address holds.
    zip_source_t* source = zip_source_function_create(&PackageSource::Call, &state_->source, &error);
    zip_t* zip = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip == nullptr) {
        // zip_open_from_source takes the source over only when it succeeds; after a failure it
        // still has to be freed here.
        if (source != nullptr) zip_source_free(source);
        // The text is copied out before zip_error_fini releases what it may point into.
        std::string reason = "damaged ZIP package (" + std::string(zip_error_strerror(&error)) + ")";
        zip_error_fini(&error);
        // A failed read of the file also makes the open fail. Its own exception goes first, so
        // that an I/O error is not reported as a damaged archive.
        state_->source.RethrowReadError();
        throw DocumentFormatError(reason);
    }
    zip_error_fini(&error);
    state_->zip.reset(zip);
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::Has(const std::string& name) const {
    return zip_name_locate(state_->zip.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

bool ZipPackage::ReadEntry(const std::string& name, const EntryReader& reader) {
    State& package = *state_;
    zip_t* zip = package.zip.get();
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        package.source.RethrowReadError();
        throw DocumentFormatError("damaged ZIP package (" + std::string(zip_strerror(zip)) + ")");
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        throw DocumentFormatError("the document is encrypted (password-protected)");
    // The file's counter runs over its whole life, so the bytes read for this entry are the
    // difference from here on.
    const std::uint64_t readBefore = package.file.bytesRead();
    const auto checkSize = [&](zip_uint64_t size) {
        const std::uint64_t packed = package.file.bytesRead() - readBefore;
        // Dividing the size instead of multiplying the packed bytes avoids overflow. At 100 MiB
        // unpacked, 104857600 / 200 = 524288, so the entry is refused when fewer than 524288 bytes
        // were read for it.
        if (size > kMaxPartSize || (size > kRatioCheckFrom && size / kMaxRatio > packed))
            throw DocumentFormatError(name + " unpacks to more than a document can hold (a ZIP bomb?)",
                                      ErrorKind::Hostile);
    };

    // Closes the entry on every way out, also when the reader or the size check throws.
    const std::unique_ptr<zip_file_t, ZipFileClose> file(
        zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        package.source.RethrowReadError();
        throw DocumentFormatError("cannot unpack " + name + " (" + zip_strerror(zip) + ")");
    }
    zip_uint64_t total = 0;
    // The reader pulls the bytes through this function. What is thrown in it passes only through
    // the reader, since zip_fread has already returned.
    reader([&](char* buffer, std::size_t capacity) {
        const zip_int64_t got = zip_fread(file.get(), buffer, capacity);
        // libzip compares the checksum when it reaches the end of the entry, so this can fail
        // after all the bytes were handed out. A reader's result counts only once ReadEntry has
        // returned.
        if (got < 0) {
            package.source.RethrowReadError();
            throw DocumentFormatError("damaged ZIP entry " + name + " (" + zip_file_strerror(file.get()) + ")");
        }
        total += static_cast<zip_uint64_t>(got);
        // Checked before the reader learns of the bytes, so at most one chunk is unpacked beyond
        // the limit.
        checkSize(total);
        return static_cast<std::size_t>(got);
    });
    return true;
}

bool ZipPackage::ParseEntry(const std::string& name, XmlPartParser& part) {
    // The entry's name also serves Parse as the name in its messages.
    return ReadEntry(name, [&](const XmlPartParser::Read& read) { part.Parse(name, read); });
}

bool ZipPackage::ReadWhole(const std::string& name, std::string& bytes) {
    // Cleared first, so a missing entry leaves an empty string and not the caller's old bytes.
    // After an exception the string may hold part of the entry.
    bytes.clear();
    return ReadEntry(name, [&](const XmlPartParser::Read& read) {
        constexpr std::size_t kChunk = std::size_t{1} << 16;
        for (;;) {
            const std::size_t at = bytes.size();
            // Grows by a full chunk, then cuts back to what came. An entry of 70000 bytes may
            // arrive as 65536, 4464 and 0: the size goes to 65536, then to 131072 and back to
            // 70000, then to 135536 and back to 70000.
            bytes.resize(at + kChunk);
            const std::size_t got = read(bytes.data() + at, kChunk);
            bytes.resize(at + got);
            if (got == 0) return;
        }
    });
}
