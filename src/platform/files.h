#pragma once
// The machine's file services: named files of fixed-length records in one
// store. The game's store is a folder on disk; tests use memory, and a front
// end may keep files wherever its host can. Every failure throws FatalError
// with a one-line message naming the file.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/run_end.h"

namespace rw {

// The steps of the file operations, in the order an operation takes them.
enum class FileStep {
    Open,     // open for reading and writing, creating the file when missing
    Read,     // bytes read
    Write,    // bytes written in place
    Truncate, // the file cut short or lengthened
    Create,   // the temporary file of a replacement
    Sync,     // the temporary file made durable
    Rename,   // the temporary file put in place of the old one
};

// What a name stands for in the store, so that a message can say why it cannot be used.
enum class FileKind { Missing, Regular, Folder, DanglingLink, Other };

// An open file of the store.
class RecordFile {
  public:
    virtual ~RecordFile() = default;
    // Bytes past the end of the file read as NUL.
    virtual std::vector<uint8_t> read(int64_t offset, int64_t count) const = 0;
    // The bytes reach the store before this returns. Writing past the end
    // lengthens the file; a gap reads as NUL.
    virtual void write(int64_t offset, const std::vector<uint8_t>& bytes) = 0;
    virtual int64_t length() const = 0;
    virtual void truncate(int64_t length) = 0;
};

class Files {
  public:
    // Asked before each step: 0 lets it go ahead, an errno value fails it as
    // though the system had refused it (ENOSPC, EIO, ...). Lets a test break
    // an operation at any chosen step.
    using StepHook = std::function<int(FileStep step, const std::string& name)>;

    Files() = default;
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    virtual ~Files() = default;

    // The store's lock for one read-modify-write of the file `name`, held
    // while this lives. Locks nest within a process; another process waits
    // briefly for the lock and then fails with a message.
    class Lock {
      public:
        Lock(Files& files, const std::string& name)
            : files_(files), key_(files.acquireLock(name)) {}
        ~Lock() { files_.releaseLock(key_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        Files& files_;
        std::string key_; // what the store locked, to release it
    };

    // A regular file of this name is stored.
    bool exists(const std::string& name) { return kind(name) == FileKind::Regular; }
    virtual FileKind kind(const std::string& name) = 0;
    // Opens for reading and writing, creating an empty file when missing.
    // The file stays open across a replacement of the same name and goes on
    // reading what it held, as an open file on disk does.
    virtual std::unique_ptr<RecordFile> open(const std::string& name) = 0;
    // Opens an existing file for reading only, so a read-only file can be read.
    virtual std::unique_ptr<RecordFile> openForReading(const std::string& name) = 0;
    // Replaces the whole content so that a reader never sees a torn file:
    // after a failure the file holds its old content, after success the new.
    virtual void replace(const std::string& name, const std::vector<uint8_t>& content) = 0;
    // The file as messages name it.
    virtual std::string where(const std::string& name) const = 0;

    // The whole content; empty when the file is missing.
    std::vector<uint8_t> readAll(const std::string& name);

    void setStepHook(StepHook hook) { hook_ = std::move(hook); }
    // What the hook says of a step: 0, or the errno it fails with.
    int fault(FileStep step, const std::string& name) const {
        return hook_ ? hook_(step, name) : 0;
    }

  protected:
    // Takes the lock for `name` (or deepens the one held) and returns what
    // releaseLock is given back.
    virtual std::string acquireLock(const std::string& /*name*/) { return {}; }
    virtual void releaseLock(const std::string& /*key*/) {}

  private:
    StepHook hook_;
};

// "cannot WHAT WHERE: REASON", the message of every file failure.
[[noreturn]] void failFileStep(const char* what, const std::string& where, int err);

// The files of one folder on disk.
class FolderFiles : public Files {
  public:
    // An empty folder is the current one.
    explicit FolderFiles(std::string folder = "");

    const std::string& folder() const { return folder_; }

    // How long a second writer waits for the lock before it gives up.
    static constexpr double kLockWait_s = 5;
    void setLockWait(double seconds) { lockWaitSeconds_ = seconds; }

    FileKind kind(const std::string& name) override;
    // Only regular files open; a link to a missing file is never followed to
    // create one. A file nobody may write opens for reading only.
    std::unique_ptr<RecordFile> open(const std::string& name) override;
    std::unique_ptr<RecordFile> openForReading(const std::string& name) override;
    // Under the lock: writes a temporary file of a name no other run uses
    // beside the file (beside the file a link points to: the link stays),
    // with the old file's permission bits, syncs it and renames it over the
    // old one. Temporary files a killed run left behind are removed first.
    void replace(const std::string& name, const std::vector<uint8_t>& content) override;
    // The name below the folder as it was given: "ROTAWORD.DAT" for the
    // current folder, "games/ROTAWORD.DAT" for "games".
    std::string where(const std::string& name) const override { return prefix_ + name; }

  protected:
    // flock on the folder that really holds the file, a link followed: the
    // folder outlives every replacement of its files, and two programs that
    // reach one file through different links lock the same folder.
    std::string acquireLock(const std::string& name) override;
    void releaseLock(const std::string& key) override;

  private:
    struct HeldLock {
        int fd = -1;
        int depth = 0;
    };
    std::unique_ptr<RecordFile> openChecked(const std::string& name, bool forWriting);
    std::string lockedFolder(const std::string& name) const;
    std::string folder_;
    std::string prefix_;
    double lockWaitSeconds_ = kLockWait_s;
    std::map<std::string, HeldLock> locks_; // by folder, real path
    unsigned replacements_ = 0;             // makes each temporary name of this run unique
};

} // namespace rw
