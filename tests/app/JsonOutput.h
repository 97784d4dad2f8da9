#pragma once

#include "util/ChildProcess.h"
#include "util/TextCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tesmora::test {

/// The document on standard output; fails the test when it is not valid JSON.
inline nlohmann::json ParseOutput(const ProcessResult& result) {
    EXPECT_TRUE(text::IsValidUtf8(result.out)) << result.out;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(result.out);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << error.what() << "\n" << result.out;
    }
    return document;
}

} // namespace tesmora::test
