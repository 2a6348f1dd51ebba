# File names of the images the generator draws. The file name gives the
# resource symbol: "MenuToggle.png" becomes BinaryData::MenuToggle_png.
# Each name must have a drawing registered in one of the generator's sources.
set(VANTOR_ARTWORK
)
