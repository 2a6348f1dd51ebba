#pragma once

/** The strip artwork pipeline: reads the plug-in mixer's artwork manifests,
    checks them, draws every picture they name into the PNG folder and writes
    the registration tables (StripImageTables.cpp) and the list of the words
    baked into the pictures, with where their letters lie.

    VantorArtwork --strips <png folder> <tables.cpp> <legends.txt> <manifest>... */
int RunStripArtwork(int argc, char* argv[]);
