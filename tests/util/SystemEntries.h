#pragma once

#include "util/TempFolder.h"

#include <cstdint>
#include <string>

namespace tesmora::test {

/// Entries of the running system that are not plain readable files, for the
/// rows of the tests that must refuse them without blocking. Each one lasts
/// as long as the object. One source per platform makes them.
class SystemEntries {
public:
    /// Makes the entries that need a place in `folder`.
    explicit SystemEntries(const TempFolder& folder);
    SystemEntries(const SystemEntries&) = delete;
    SystemEntries& operator=(const SystemEntries&) = delete;
    ~SystemEntries();

    /// A pipe with nobody writing into it: an ordinary open would wait for a writer.
    const std::string& Pipe() const { return pipe_; }
    /// True when the file tests see Pipe() as an existing entry: a FIFO is one,
    /// while Windows keeps its pipes apart from the files.
    static bool PipeIsAnEntry();
    /// A device that gives bytes for ever, or nothing, when read.
    const std::string& Device() const { return device_; }
    /// A regular file whose reads fail.
    const std::string& ReadError() const { return readError_; }
    /// The reason the reader gives for ReadError(), such as "read error (input/output error)".
    const std::u16string& ReadErrorReason() const { return readErrorReason_; }

private:
    std::string pipe_;
    std::string device_;
    std::string readError_;
    std::u16string readErrorReason_;
    std::intptr_t pipeHandle_ = -1;
};

} // namespace tesmora::test
