/*
 * Keeps each file as a vector shared between the store map and every handle opened on it, so
 * writes through one handle show in the others and in bytes. replace installs a fresh vector,
 * leaving open handles on the old content. Each step first asks the fault hook whether to fail,
 * passing the step and name, and reports a nonzero error through failFileStep.
 */
#include "platform/memory_files.h"

#include <algorithm>
#include <cerrno>

namespace rw {

namespace {

class MemoryFile : public RecordFile {
  public:
    MemoryFile(const Files& files, std::string name, std::shared_ptr<std::vector<uint8_t>> content)
        : files_(files), name_(std::move(name)), content_(std::move(content)) {}

    std::vector<uint8_t> read(int64_t offset, int64_t count) const override {
        // Zero-filled first: with 10 bytes stored, reading 4 at offset 8 copies 2 and leaves 2
        // zeros; an offset at or past the end gives all zeros.
        std::vector<uint8_t> out(static_cast<size_t>(count), 0);
        if (int err = files_.fault(FileStep::Read, name_)) failFileStep("read", name_, err);
        const auto size = static_cast<int64_t>(content_->size());
        if (offset < size) {
            const int64_t n = std::min(count, size - offset);
            std::copy_n(content_->begin() + offset, n, out.begin());
        }
        return out;
    }

    void write(int64_t offset, const std::vector<uint8_t>& bytes) override {
        if (int err = files_.fault(FileStep::Write, name_)) failFileStep("write", name_, err);
        const size_t end = static_cast<size_t>(offset) + bytes.size();
        // Writing 2 bytes at offset 8 into 5 bytes grows it to 10 with zeros at 5 to 7.
        if (content_->size() < end) content_->resize(end, 0);
        std::copy(bytes.begin(), bytes.end(), content_->begin() + offset);
    }

    int64_t length() const override { return static_cast<int64_t>(content_->size()); }

    void truncate(int64_t length) override {
        if (int err = files_.fault(FileStep::Truncate, name_)) failFileStep("shorten", name_, err);
        // A larger length extends the file with zeros.
        content_->resize(static_cast<size_t>(length), 0);
    }

  private:
    const Files& files_;
    std::string name_;
    std::shared_ptr<std::vector<uint8_t>> content_;
};

} // namespace

FileKind MemoryFiles::kind(const std::string& name) {
    return files_.count(name) != 0 ? FileKind::Regular : FileKind::Missing;
}

std::unique_ptr<RecordFile> MemoryFiles::openForReading(const std::string& name) {
    if (int err = fault(FileStep::Open, name)) failFileStep("open", name, err);
    auto it = files_.find(name);
    // Unlike open, a missing name is not created.
    if (it == files_.end()) failFileStep("open", name, ENOENT);
    return std::make_unique<MemoryFile>(*this, name, it->second);
}

std::unique_ptr<RecordFile> MemoryFiles::open(const std::string& name) {
    if (int err = fault(FileStep::Open, name)) failFileStep("open", name, err);
    // operator[] inserts an empty pointer for a new name, which the next line fills, so open
    // creates a missing file.
    Content& content = files_[name];
    if (!content) content = std::make_shared<std::vector<uint8_t>>();
    return std::make_unique<MemoryFile>(*this, name, content);
}

void MemoryFiles::replace(const std::string& name, const std::vector<uint8_t>& content) {
    // The same steps as on disk, so that a test can fail any of them; the
    // temporary file never shows in the store.
    const std::string tmp = name + ".tmp";
    if (int err = fault(FileStep::Create, tmp)) failFileStep("create", tmp, err);
    if (int err = fault(FileStep::Write, tmp)) failFileStep("write", tmp, err);
    if (int err = fault(FileStep::Sync, tmp)) failFileStep("sync", tmp, err);
    // The store is untouched until every fault check passes.
    if (int err = fault(FileStep::Rename, name)) failFileStep("replace", name, err);
    files_[name] = std::make_shared<std::vector<uint8_t>>(content);
}

void MemoryFiles::put(const std::string& name, std::string_view bytes) {
    // Bypasses the fault hook.
    files_[name] = std::make_shared<std::vector<uint8_t>>(bytes.begin(), bytes.end());
}

std::string MemoryFiles::bytes(const std::string& name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return {};
    return {it->second->begin(), it->second->end()};
}

std::vector<std::string> MemoryFiles::names() const {
    std::vector<std::string> out;
    // The map keeps names sorted.
    for (const auto& entry : files_) out.push_back(entry.first);
    return out;
}

} // namespace rw
