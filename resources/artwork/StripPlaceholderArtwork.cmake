list(APPEND VANTOR_ARTWORK "EmptyNameBar.png" "EmptyMetersMinimised.png" "EmptyMetersExpanded.png"
     "EmptyInputMinimised.png" "EmptyInputExpanded.png" "EmptyDynamicsMinimised.png" "EmptyDynamicsExpanded.png"
     "EmptyFiltersMinimised.png" "EmptyFiltersExpanded.png" "EmptyEqMinimised.png" "EmptyEqExpanded.png"
     "EmptySendsMinimised.png" "EmptySendsExpanded.png" "EmptyColourBar.png" "EmptyTrackMinimised.png"
     "EmptyTrackExpanded.png" "EmptyFadersMinimised.png" "EmptyFadersExpanded.png")
