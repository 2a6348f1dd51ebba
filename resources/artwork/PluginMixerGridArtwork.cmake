list(APPEND VANTOR_ARTWORK "SidebarExpandButton.png" "GridDropMarker.png")
