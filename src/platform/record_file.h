#pragma once
// A file of fixed-length records in the current folder, opened for reading and
// writing. Every failure throws FatalError with a one-line message.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/run_end.h"

namespace rw {

class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    static bool exists(const std::string& path);
    // Opens for reading and writing, creating an empty file when missing.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Bytes past the end of the file read as NUL.
    std::vector<uint8_t> read(int64_t offset, int64_t count) const;
    // The bytes reach the operating system before this returns.
    void write(int64_t offset, const std::vector<uint8_t>& bytes);
    int64_t length() const;
    void truncate(int64_t length);

    // Replaces the whole content of `path` so that a reader never sees a torn
    // file: writes a temporary file in the same folder, syncs it and renames it.
    static void replaceAtomically(const std::string& path, const std::vector<uint8_t>& content);

  private:
    [[noreturn]] void fail(const char* what) const;
    int fd_ = -1;
    std::string path_;
};

} // namespace rw
