#pragma once

#include "AIMSectionContext.h"
#include "HelpPopoverContent.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"
#include "TooltipManager.h"

#include <gtest/gtest.h>

/** A strip section in a root component that stands in for the window's root:
    its first layout inside the root makes its popovers. */
struct SectionFixture
{
    SectionFixture()
        : context(
              [this]
              {
                  auto page = TestPageContext::Make(comms);
                  page.popoverParent = &root;
                  return page;
              }())
    {
        root.setSize(1200, 900);
    }

    ~SectionFixture() { tooltips.DeleteAllPopovers(); }

    /** The texts of the help popover on the anchor: title, then the pages; empty when it has none. */
    juce::StringArray HelpOf(const juce::Component* anchor) const
    {
        for (auto* popover : tooltips.GetHelpPopovers())
            if (&popover->GetAnchor() == anchor)
                if (auto* content = dynamic_cast<Vantor::HelpPopoverContent*>(popover->GetContent()))
                {
                    juce::StringArray texts{content->GetTitle()};
                    for (int page = 0; page < content->GetPageCount(); ++page)
                        texts.add(content->GetPageText(page));
                    return texts;
                }
        return {};
    }

    int ValuePopoversOn(const juce::Component* anchor) const
    {
        int count = 0;
        for (auto* popover : tooltips.GetValuePopovers())
            count += &popover->GetAnchor() == anchor ? 1 : 0;
        return count;
    }

    RecordingCommsManager comms;
    juce::Component root;
    Vantor::TooltipManager tooltips;
    AIMSectionContext context;
};
