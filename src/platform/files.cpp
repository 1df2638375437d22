#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

std::vector<uint8_t> Files::readAll(const std::string& name) {
    if (!exists(name)) return {};
    std::unique_ptr<RecordFile> f = openForReading(name);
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

FileKind FolderFiles::kind(const std::string& name) {
    struct stat st {};
    const std::string path = where(name);
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) return FileKind::Regular;
        return S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
    }
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return FileKind::DanglingLink;
    return FileKind::Missing;
}

std::unique_ptr<RecordFile> FolderFiles::openChecked(const std::string& name, bool forWriting) {
    const std::string path = where(name);
    if (int err = fault(FileStep::Open, name)) failFileStep("open", path, err);
    switch (kind(name)) {
    case FileKind::Folder:
        throw FatalError(path + " is a folder, not a file");
    case FileKind::DanglingLink:
        throw FatalError(path + " is a link to a missing file");
    case FileKind::Other:
        throw FatalError(path + " is not a regular file");
    case FileKind::Missing:
        if (!forWriting) failFileStep("open", path, ENOENT);
        break;
    case FileKind::Regular:
        break;
    }
    // O_NONBLOCK: a pipe put in the file's place since the look above must not hang the open.
    int flags = (forWriting ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) failFileStep("open", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FatalError(path + " is not a regular file");
    }
    // As for a replacement: a file nobody may write is not opened to be
    // written, even by a user allowed to write anything.
    if (forWriting && (st.st_mode & 0222) == 0) {
        ::close(fd);
        failFileStep("open", path, EACCES);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<DiskFile>(*this, name, path, fd);
}

std::unique_ptr<RecordFile> FolderFiles::open(const std::string& name) {
    return openChecked(name, true);
}

std::unique_ptr<RecordFile> FolderFiles::openForReading(const std::string& name) {
    return openChecked(name, false);
}

namespace {

// The folder part of a path, with its slash ("" for none).
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The real path of `path`, every link followed; empty when it cannot be found.
std::string realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return {};
    std::string out = real;
    std::free(real);
    return out;
}

} // namespace

std::string FolderFiles::lockedFolder(const std::string& name) const {
    // The file's own folder once links are followed; for a missing file, or a
    // link to one, the folder where it would be made.
    std::string real = realPath(where(name));
    if (!real.empty()) {
        real = folderOf(real);
        if (real.size() > 1) real.pop_back(); // the slash, but for the root
        return real;
    }
    const std::string folder = folder_.empty() ? "." : folder_;
    real = realPath(folder);
    return real.empty() ? folder : real;
}

std::string FolderFiles::acquireLock(const std::string& name) {
    std::string folder = lockedFolder(name);
    HeldLock& held = locks_[folder];
    if (held.depth++ > 0) return folder;
    auto fail = [&](const std::string& message) {
        if (held.fd >= 0) ::close(held.fd);
        locks_.erase(folder);
        throw FatalError(message);
    };
    held.fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held.fd < 0) fail("cannot lock " + folder + ": " + std::strerror(errno));
    const int tries = static_cast<int>(lockWaitSeconds_ * 20);
    for (int i = 0;; ++i) {
        if (::flock(held.fd, LOCK_EX | LOCK_NB) == 0) return folder;
        if (errno != EWOULDBLOCK && errno != EINTR)
            fail("cannot lock " + folder + ": " + std::strerror(errno));
        if (i >= tries) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", lockWaitSeconds_);
            fail("another program is changing the files in " + folder + "; tried for " + seconds +
                 " seconds");
        }
        ::usleep(50000);
    }
}

void FolderFiles::releaseLock(const std::string& key) {
    auto it = locks_.find(key);
    if (it == locks_.end() || --it->second.depth > 0) return;
    ::close(it->second.fd); // closing the last descriptor drops the lock
    locks_.erase(it);
}

namespace {

// Removes the temporary files of `base` that a killed run left in `folder`.
void removeStaleTemporaries(const std::string& folder, const std::string& base) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    const std::string prefix = base + ".tmp";
    while (const dirent* e = ::readdir(dir)) {
        std::string entry = e->d_name;
        if (entry.compare(0, prefix.size(), prefix) == 0)
            ::unlink((folder + entry).c_str()); // a folder of that name stays, and is never read
    }
    ::closedir(dir);
}

} // namespace

void FolderFiles::replace(const std::string& name, const std::vector<uint8_t>& content) {
    Lock lock(*this, name);
    std::string path = where(name);
    // A link stays a link: the file it points to is the one replaced.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        path = realPath(path);
        if (path.empty()) throw FatalError(where(name) + " is a link to a missing file");
    }
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) throw FatalError(path + " is not a regular file");
    // A file nobody may write is kept as it is, even for a user allowed to write anything.
    if (existed && (st.st_mode & 0222) == 0) failFileStep("replace", path, EACCES);
    const std::string folder = folderOf(path);
    const std::string base = path.substr(folder.size());
    removeStaleTemporaries(folder, base);

    const std::string tmpName = name + ".tmp";
    const std::string tmp = folder + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(++replacements_);
    if (int err = fault(FileStep::Create, tmpName)) failFileStep("create", tmp, err);
    int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) failFileStep("create", tmp, errno);
    DiskFile f(*this, tmpName, tmp, fd);
    try {
        if (existed && ::fchmod(fd, st.st_mode & 07777) != 0) failFileStep("create", tmp, errno);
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
