list(APPEND VANTOR_ARTWORK "VireoMeterFace.png" "CalibrationMarking.png" "CalibrationMinus.png" "CalibrationPlus.png")
