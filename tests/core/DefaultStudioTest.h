#pragma once

// A test over the stand-in core's default studio, loaded from its data as the core loads it.
#include "DefaultStudioData.h"
#include "StudioModel.h"

#include <gtest/gtest.h>

class DefaultStudioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto result = studio.LoadFromJson(VantorOrvoCore::GetDefaultStudioData(),
                                                VantorOrvoCore::ReadDefaultStudioFile);
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
    }

    /** The leaf's value; a missing leaf fails the test and reads as void. */
    juce::var Value(const juce::String& path) const
    {
        const auto* leaf = studio.FindLeaf(path);
        EXPECT_NE(leaf, nullptr) << path;
        return leaf != nullptr ? leaf->value : juce::var();
    }

    VantorOrvoCore::StudioModel studio;
};
