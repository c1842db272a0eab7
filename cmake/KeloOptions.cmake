# One place for the language level and the warnings of our own code.
add_library(kelo_options INTERFACE)
target_compile_features(kelo_options INTERFACE cxx_std_20)
target_compile_options(kelo_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough
    $<$<CONFIG:Debug>:-D_GLIBCXX_ASSERTIONS>)
