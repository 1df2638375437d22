#pragma once
// Files kept in memory: for tests, and for a front end that keeps its files
// itself. Open files and replacements behave as they do on disk: a file
// replaced while open stays readable through the old handle, with the old
// content.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace rw {

class MemoryFiles : public Files {
  public:
    FileKind kind(const std::string& name) override;
    std::unique_ptr<RecordFile> open(const std::string& name) override;
    std::unique_ptr<RecordFile> openForReading(const std::string& name) override;
    void replace(const std::string& name, const std::vector<uint8_t>& content) override;
    std::string where(const std::string& name) const override { return name; }

    // What the store holds, for tests and for a front end that saves it.
    void put(const std::string& name, std::string_view bytes);
    // The content; empty when missing.
    std::string bytes(const std::string& name) const;
    std::vector<std::string> names() const;
    void remove(const std::string& name) { files_.erase(name); }

  private:
    using Content = std::shared_ptr<std::vector<uint8_t>>;
    std::map<std::string, Content> files_;
};

} // namespace rw
