# AddressSanitizer + UndefinedBehaviorSanitizer for every target of the project,
# JUCE included, so that protocol and parser code can be exercised under them.
if(VANTOR_SANITIZERS)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
