// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The working of a result: the steps its calculation took, with the very numbers it read
// and computed, as a learner checks them by hand. A handler feeds it as it goes, so that
// the working can never disagree with what the field shows. Plain C++ with no Qt.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

class Working {
public:
    // The unit the result is shown in, written after its numbers; empty for none.
    explicit Working(std::string unit = {})
        : unit_(std::move(unit))
    {
    }

    // One step, in the order the calculation takes it.
    void step(std::string line) { lines_.push_back(std::move(line)); }
    const std::string& unit() const { return unit_; }
    // The steps, one a line.
    std::string text() const;

private:
    std::string unit_;
    std::vector<std::string> lines_;
};

// The pattern with each "{}" replaced by the next value, written as the program writes
// numbers: Filled("= {} × {}", {0.28, 2000}) is "= 0.28 × 2000".
std::string Filled(std::string_view pattern, std::initializer_list<double> values);

} // namespace tamrel
