#pragma once

/** Marks the component that hosts the popups of the page inside it (the
    shell's content zone): a page looks for the nearest such ancestor and places
    its popups there, so they cover the page and its options panel. */
class VantorPopupZone
{
public:
    virtual ~VantorPopupZone() = default;
};
