/*
 * Owns a POSIX file descriptor, move-only, with -1 meaning closed; reads and writes are positional
 * so they never depend on a shared file offset. Every failing system call ends in fail, which
 * reads errno, so nothing may run between the call and fail that could change errno.
 */
#include "platform/record_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

RecordFile::~RecordFile() {
    close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)) {
    // The source gives up the descriptor so its destructor closes nothing.
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        // The descriptor held before is closed, not leaked.
        close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void RecordFile::fail(const char* what) const {
    throw FatalError(std::string("cannot ") + what + " " + path_ + ": " + std::strerror(errno));
}

bool RecordFile::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RecordFile::open(const std::string& path) {
    close();
    path_ = path;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fail("open");
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::vector<uint8_t> RecordFile::read(int64_t offset, int64_t count) const {
    std::vector<uint8_t> out(static_cast<size_t>(count), 0);
    int64_t done = 0;
    while (done < count) {
        // Short reads and EINTR loop until count bytes or end of file.
        ssize_t n =
            ::pread(fd_, out.data() + done, static_cast<size_t>(count - done), offset + done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("read");
        }
        if (n == 0) break; // end of file: the rest stays NUL
        done += n;
    }
    return out;
}

void RecordFile::write(int64_t offset, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                             offset + static_cast<int64_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write");
        }
        // pwrite may write less than asked; the loop resumes after the bytes written.
        done += static_cast<size_t>(n);
    }
}

int64_t RecordFile::length() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail("measure");
    return st.st_size;
}

void RecordFile::truncate(int64_t length) {
    if (::ftruncate(fd_, length) != 0) fail("shorten");
}

void RecordFile::replaceAtomically(const std::string& path, const std::vector<uint8_t>& content) {
    std::string tmp = path + ".tmp";
    RecordFile f;
    f.path_ = tmp;
    // O_TRUNC discards any leftover temporary file.
    f.fd_ = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f.fd_ < 0) f.fail("create");
    try {
        f.write(0, content);
        if (::fsync(f.fd_) != 0) f.fail("sync");
    } catch (...) {
        // Any failure removes the temporary file before rethrowing, leaving path as it was.
        f.close();
        ::unlink(tmp.c_str());
        throw;
    }
    f.close();
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        // unlink may overwrite errno, so the rename error is saved and restored for fail.
        int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        // A closed object used only to carry path into the message.
        RecordFile g;
        g.path_ = path;
        g.fail("replace");
    }
}

} // namespace rw
