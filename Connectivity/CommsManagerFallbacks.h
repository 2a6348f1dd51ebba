#pragma once

/** How many times, in this run, a widget built without a comms manager fell back to the
    process-wide one (VantorOrvoCommsManagerInstance::Resolve). Pages hand their own manager to
    everything they build; the tests check that this never moves while a page's own manager lives. */
namespace CommsManagerFallbacks
{
int Count() noexcept;
} // namespace CommsManagerFallbacks
