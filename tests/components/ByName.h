#pragma once

#include <gtest/gtest.h>

#include <string>

// Names the cases of a table by their name field.
struct ByName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& test) const
    {
        return test.param.name;
    }
};
