# File names of the images the generator draws. Each drawing family has a
# <Family>Artwork.cpp that registers its drawings and a <Family>Artwork.cmake
# beside it that appends the same file names to VANTOR_ARTWORK. The file name
# gives the resource symbol: "MenuToggle.png" becomes BinaryData::MenuToggle_png.
set(VANTOR_ARTWORK "")
file(GLOB vantor_artwork_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/?*Artwork.cmake)
foreach(list_file IN LISTS vantor_artwork_lists)
    include(${list_file})
endforeach()
