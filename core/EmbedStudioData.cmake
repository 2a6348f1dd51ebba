# Writes the studio data file into a C++ source as a byte array, so the program carries its
# default studio and needs no data file beside it at run time.
# Called with -DINPUT=<json file> -DOUTPUT=<cpp file>.
file(READ ${INPUT} content HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.\n"
"#include \"DefaultStudioData.h\"\n\n"
"namespace VantorOrvoCore\n{\n"
"namespace\n{\nconst unsigned char kData[] = {${bytes} 0x00};\n}\n\n"
"juce::String GetDefaultStudioData()\n{\n"
"    return juce::String::fromUTF8(reinterpret_cast<const char*>(kData), static_cast<int>(sizeof(kData) - 1));\n"
"}\n} // namespace VantorOrvoCore\n")
