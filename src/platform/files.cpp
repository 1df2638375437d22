#include "platform/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

std::vector<uint8_t> Files::readAll(const std::string& name) {
    if (!exists(name)) return {};
    std::unique_ptr<RecordFile> f = open(name);
    return f->read(0, f->length());
}

void failFileStep(const char* what, const std::string& where, int err) {
    throw FatalError(std::string("cannot ") + what + " " + where + ": " + std::strerror(err));
}

namespace {

// One open file descriptor; every step asks the store's hook first.
class DiskFile : public RecordFile {
  public:
    DiskFile(const Files& files, std::string name, std::string where, int fd)
        : files_(files), name_(std::move(name)), where_(std::move(where)), fd_(fd) {}
    ~DiskFile() override { close(); }
    DiskFile(const DiskFile&) = delete;
    DiskFile& operator=(const DiskFile&) = delete;

    std::vector<uint8_t> read(int64_t offset, int64_t count) const override {
        std::vector<uint8_t> out(static_cast<size_t>(count), 0);
        if (int err = files_.fault(FileStep::Read, name_)) fail("read", err);
        int64_t done = 0;
        while (done < count) {
            ssize_t n =
                ::pread(fd_, out.data() + done, static_cast<size_t>(count - done), offset + done);
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("read", errno);
            }
            if (n == 0) break; // end of file: the rest stays NUL
            done += n;
        }
        return out;
    }

    void write(int64_t offset, const std::vector<uint8_t>& bytes) override {
        if (int err = files_.fault(FileStep::Write, name_)) fail("write", err);
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                 offset + static_cast<int64_t>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                fail("write", errno);
            }
            done += static_cast<size_t>(n);
        }
    }

    int64_t length() const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) fail("measure", errno);
        return st.st_size;
    }

    void truncate(int64_t length) override {
        if (int err = files_.fault(FileStep::Truncate, name_)) fail("shorten", err);
        if (::ftruncate(fd_, length) != 0) fail("shorten", errno);
    }

    void sync() {
        if (int err = files_.fault(FileStep::Sync, name_)) fail("sync", err);
        if (::fsync(fd_) != 0) fail("sync", errno);
    }

    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    [[noreturn]] void fail(const char* what, int err) const { failFileStep(what, where_, err); }

    const Files& files_;
    std::string name_;
    std::string where_;
    int fd_;
};

} // namespace

FolderFiles::FolderFiles(std::string folder) : folder_(std::move(folder)) {
    prefix_ = folder_.empty() || folder_.back() == '/' ? folder_ : folder_ + "/";
}

bool FolderFiles::exists(const std::string& name) {
    struct stat st {};
    return ::stat(where(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<RecordFile> FolderFiles::open(const std::string& name) {
    const std::string path = where(name);
    if (int err = fault(FileStep::Open, name)) failFileStep("open", path, err);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) failFileStep("open", path, errno);
    return std::make_unique<DiskFile>(*this, name, path, fd);
}

void FolderFiles::replace(const std::string& name, const std::vector<uint8_t>& content) {
    const std::string tmpName = name + ".tmp";
    const std::string tmp = where(tmpName);
    const std::string path = where(name);
    if (int err = fault(FileStep::Create, tmpName)) failFileStep("create", tmp, err);
    int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) failFileStep("create", tmp, errno);
    DiskFile f(*this, tmpName, tmp, fd);
    try {
        f.write(0, content);
        f.sync();
    } catch (const FatalError&) {
        f.close();
        ::unlink(tmp.c_str());
        throw;
    }
    f.close();
    int err = fault(FileStep::Rename, name);
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        failFileStep("replace", path, err);
    }
}

} // namespace rw
