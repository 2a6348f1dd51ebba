list(APPEND VANTOR_ARTWORK "BannerWarning.png")
