/*
 * Places the tabs left to right at x 38, 289, 540.
 */
#include "LayerConfigTabsContainer.h"

void LayerConfigTabsContainer::resized()
{
    int x = kGap;
    for (auto* tab : m_tabs)
    {
        tab->setBounds(x, 0, kTabWidth, getHeight());
        x += kTabWidth + kGap;
    }
}
