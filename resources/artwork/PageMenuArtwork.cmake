list(APPEND VANTOR_ARTWORK "MenuOptionsToggle.png")
