list(APPEND VANTOR_ARTWORK
    "AIMKeyPhantom.png" "AIMKeyLine.png" "AIMKeyHighPass.png" "AIMKeyHeritage.png" "AIMKeyPolarity.png"
    "AIMKeyOff.png" "AIMKeyDirect.png" "AIMKeyCompressor.png" "AIMKeyInstrument.png"
    "AIMKeyPolarityLeft.png" "AIMKeyPolarityRight.png" "AIMMicGainKnob.png" "AIMInstrumentIndicator.png"
    "AIMCaptionMicComp.png" "AIMCaptionMixRoutes.png" "AIMGainReductionDots.png"
    "AIMSendBackground.png" "AIMSendBackgroundNoPan.png" "AIMSendBackgroundSplit.png"
    "AIMKeyYellow.png" "AIMKeyRed.png" "AIMKeyCyan.png" "AIMKeyGreen.png" "AIMKeyTalk.png"
    "AIMPanKnob.png" "AIMLevelKnob.png"
    "AIMFaderBackgroundTalkback.png" "AIMFaderBackgroundMistral.png" "AIMFaderBackgroundBrisa.png"
    "AIMBusBackgroundAux.png" "AIMBusBackgroundMaster.png" "AIMFaderCapRed.png" "AIMFaderCapGrey.png"
    "AIMPanBackdrop.png" "AIMPanBackdropArrows.png" "AIMLink.png"
    "AIMMirrorPre.png" "AIMMirrorPost.png" "AIMMirrorPreDisabled.png")
