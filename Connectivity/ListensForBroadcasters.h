#pragma once

class TargetedPayload;

/** Told of every compatible core announcement, on the discovery thread. */
class ListensForBroadcasters
{
public:
    virtual ~ListensForBroadcasters() = default;

    /** `announcement` holds a `ZelPropertyConnectionAnnouncementData`; it is
        lent for the call. */
    virtual void OnNewBroadcaster(const TargetedPayload& announcement) = 0;
};
