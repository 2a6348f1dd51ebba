list(APPEND VANTOR_ARTWORK
    "AIMLogoStacked.png" "AIMLogoLine.png" "AIMModelPlateMistral.png" "AIMUserBackground.png"
    "AIMControlBrisa.png" "AIMControlMistral.png" "AIMPanelMetersBackground.png" "AIMMonitoringBackground.png"
    "AIMHelpKey.png" "AIMSoloClearKey.png" "AIMCogKey.png" "AIMMeterInKey.png" "AIMMeterOutKey.png"
    "AIMUserKeyRed.png" "AIMUserKeyYellow.png" "AIMUserKeyGreen.png"
    "AIMDimKey.png" "AIMCutKey.png" "AIMMonoKey.png" "AIMPhaseKey.png" "AIMAltKey.png" "AIMAltSpkEnableKey.png"
    "AIMMonitorKnob.png"
    "AIMViewAnalogue.png" "AIMViewDigital.png" "AIMViewPlayback.png" "AIMViewAuxMasters.png"
    "AIMFrontPanelKey.png" "AIMRoutingBrisa.png" "AIMRoutingMistral48k.png" "AIMRoutingMistral96k.png"
    "AIMRoutingMistral192k.png" "AIMOptionSpdif.png" "AIMOptionHpA.png" "AIMOptionHpB.png")
