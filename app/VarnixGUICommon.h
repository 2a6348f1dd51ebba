#pragma once

/** Application-wide constants of the client. */
namespace VarnixGUICommon
{
    /** The bridge the client targets, recorded in the client capabilities. */
    inline constexpr const char* kTargetBridgeName = "VantorCore";
}
