#pragma once

#include "ChannelStripResources.h"

// The film strips of each strip section class, by plug-in kind, as the
// artwork manifests in resources/artwork/pluginmixer/ list them. The
// definitions are generated at build time (StripImageTables.cpp in the build
// folder) together with the pictures they register.

/** The pictures every strip part may use: the generic plug-in's knob faces. */
void RegisterChannelStripSectionImages(ChannelStripResources& resources);
/** The expanded fader section's pictures. */
void RegisterChannelFaderAssemblyImages(ChannelStripResources& resources);
/** The minimised output row's pictures. */
void RegisterChannelOutputMinimisedImages(ChannelStripResources& resources);
/** The input section's pictures, expanded and minimised. */
void RegisterChannelInputExpandedImages(ChannelStripResources& resources);
void RegisterChannelInputMinimisedImages(ChannelStripResources& resources);
/** The dynamics section's pictures, expanded and minimised. */
void RegisterChannelDynamicsExpandedImages(ChannelStripResources& resources);
void RegisterChannelDynamicsMinimisedImages(ChannelStripResources& resources);
/** The filters section's pictures, expanded and minimised. */
void RegisterChannelFiltersExpandedImages(ChannelStripResources& resources);
void RegisterChannelFiltersMinimisedImages(ChannelStripResources& resources);
/** The EQ section's pictures, expanded and minimised. */
void RegisterChannelEQExpandedImages(ChannelStripResources& resources);
void RegisterChannelEQMinimisedImages(ChannelStripResources& resources);
/** The sends section's pictures: one send, the expanded panel and the minimised row. */
void RegisterSendRotaryContainerImages(ChannelStripResources& resources);
void RegisterSendsExpandedImages(ChannelStripResources& resources);
void RegisterSendsMinimisedImages(ChannelStripResources& resources);
/** The track sections' pictures: the colour bar, the track bar and the expanded track panel. */
void RegisterTrackColourComponentImages(ChannelStripResources& resources);
void RegisterTrackLabelComponentImages(ChannelStripResources& resources);
void RegisterTrackLabelExpandedImages(ChannelStripResources& resources);
/** The top part's pictures: the nameplate and both meter section forms (with the
    routing views, the multi-purpose button and the plug-in list's dot). */
void RegisterNameplateSectionImages(ChannelStripResources& resources);
void RegisterChannelMeterMinimisedImages(ChannelStripResources& resources);
void RegisterChannelMeterExpandedImages(ChannelStripResources& resources);
