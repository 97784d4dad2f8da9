#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tesmora::testing {

/// Prints a table row by its name in test output. Bring it into the rows'
/// own namespace with a using-declaration so that GoogleTest finds it.
template <typename Row>
requires requires(const Row& row) {
    row.name;
}
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

/// Names each parameterised case after its row.
struct RowName {
    template <typename Row> std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

} // namespace tesmora::testing
