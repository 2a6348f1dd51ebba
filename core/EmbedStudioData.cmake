# Writes the studio data files (every .json below INPUT_DIR) into a C++ source as byte arrays,
# so the program carries its default studio and needs no data file beside it at run time.
# Called with -DINPUT_DIR=<folder> -DOUTPUT=<cpp file>.
file(GLOB_RECURSE files RELATIVE ${INPUT_DIR} ${INPUT_DIR}/*.json)
list(SORT files)

set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS files)
    file(READ ${INPUT_DIR}/${name} content HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${content}")
    string(APPEND arrays "const unsigned char kData${index}[] = {${bytes} 0x00};\n")
    string(APPEND entries "    {\"${name}\", kData${index}, sizeof(kData${index}) - 1},\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}
"// Generated from the files in ${INPUT_DIR}; do not edit.\n"
"#include \"DefaultStudioData.h\"\n\n"
"namespace VantorOrvoCore\n{\n"
"namespace\n{\n${arrays}\n"
"struct EmbeddedFile\n{\n    const char* name;\n    const unsigned char* data;\n    size_t size;\n};\n\n"
"const EmbeddedFile kFiles[] = {\n${entries}};\n} // namespace\n\n"
"juce::String GetDefaultStudioData()\n{\n"
"    return GetDefaultStudioFile(\"Studio.json\");\n"
"}\n\n"
"juce::String GetDefaultStudioFile(const juce::String& name)\n{\n"
"    for (const auto& file : kFiles)\n"
"        if (name == file.name)\n"
"            return juce::String::fromUTF8(reinterpret_cast<const char*>(file.data), static_cast<int>(file.size));\n"
"    return {};\n"
"}\n\n"
"juce::Result ReadDefaultStudioFile(const juce::String& name, juce::String& text)\n{\n"
"    text = GetDefaultStudioFile(name);\n"
"    return text.isNotEmpty() ? juce::Result::ok() : juce::Result::fail(\"no studio data file \" + name + \" to include\");\n"
"}\n} // namespace VantorOrvoCore\n")
