#pragma once

/** The strip artwork pipeline: reads the plug-in mixer's artwork manifests,
    checks them, draws every picture they name into the PNG folder and writes
    the registration tables (StripImageTables.cpp).

    VantorArtwork --strips <png folder> <tables.cpp> <manifest>... */
int RunStripArtwork(int argc, char* argv[]);
