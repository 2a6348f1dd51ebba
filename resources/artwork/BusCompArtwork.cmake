# The bus compressors of the plug-in mixer's centre column (BusCompArtwork.cpp):
# the full view, its thumbnails and minimised thumbnails in a native and a
# generic set, and the empty places and page arrows of both panels.
foreach(set IN ITEMS Native Generic)
    list(APPEND VANTOR_ARTWORK
        "BusComp${set}Background.png"
        "BusComp${set}Knob.png"
        "BusComp${set}InKey.png"
        "BusComp${set}VuLit.png"
        "BusComp${set}VuUnlit.png"
        "BusComp${set}BezelLit.png"
        "BusComp${set}GlassUnlit.png")
    foreach(size IN ITEMS Thumb Mini)
        list(APPEND VANTOR_ARTWORK
            "BusComp${size}${set}Background.png"
            "BusComp${size}${set}VuLit.png"
            "BusComp${size}${set}VuUnlit.png"
            "BusComp${size}${set}BezelLit.png"
            "BusComp${size}${set}GlassUnlit.png")
    endforeach()
endforeach()
list(APPEND VANTOR_ARTWORK
    "BusCompNativeKnobStepped.png"
    "BusCompGenericKnobScale.png"
    "BusCompEmpty.png"
    "BusCompEmptySlot.png"
    "BusCompEmptyMiniSlot.png"
    "BusCompPagePrevious.png"
    "BusCompPageNext.png")
