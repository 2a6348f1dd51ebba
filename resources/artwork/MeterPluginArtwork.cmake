list(APPEND VANTOR_ARTWORK "MeterBalanceLeft.png" "MeterBalanceRight.png" "MeterCorrelationLeft.png"
     "MeterCorrelationRight.png" "MeterPpmFace.png" "MeterPpmFaceBypassed.png" "MeterPpmFaceActive.png"
     "MeterVuFace.png" "MeterVuFaceBypassed.png" "MeterVuFaceActive.png" "MeterOverloadLamp.png"
     "MeterPluginPlaceholder.png" "LoudnessReset.png" "LoudnessPlay.png")
list(APPEND VANTOR_ARTWORK "MeterPluginPanelBackground.png")
