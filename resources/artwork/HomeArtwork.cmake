list(APPEND VANTOR_ARTWORK
    "HomeBackground.png" "VantorWordmark.png" "OrvoLogo.png" "UpdatePanel.png"
    "DeviceCardBackground.png" "DragIndicator.png"
    "DeviceTalon.png" "DeviceVireo.png" "DeviceBrisa.png" "DeviceSpire.png" "DeviceMistral.png")
