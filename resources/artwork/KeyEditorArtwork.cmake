list(APPEND VANTOR_ARTWORK "SettingsPopup.png")
