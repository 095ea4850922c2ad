# embed_files(OUTPUT NAME HEADER FILES...) writes OUTPUT, a C++ source that defines
# NAME, an array of EmbeddedFile (declared in HEADER), and NAMECount: each of
# FILES, given as "<name>=<path>", with its bytes. It runs as CMake configures the
# build, and again whenever one of the files changes.
function(embed_files output name header)
    set(arrays "")
    set(entries "")
    set(index 0)
    foreach(file IN LISTS ARGN)
        string(FIND "${file}" "=" equals)
        string(SUBSTRING "${file}" 0 ${equals} place)
        math(EXPR start "${equals} + 1")
        string(SUBSTRING "${file}" ${start} -1 path)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
        file(READ "${path}" hex HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
        string(APPEND arrays "const char File${index}[] = {${bytes}};\n")
        string(APPEND entries "    {\"${place}\", std::string_view(File${index}, sizeof File${index})},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    # Written only where it changed, so that nothing is compiled again for nothing.
    file(CONFIGURE OUTPUT "${output}" @ONLY CONTENT "// Made by cmake/EmbedFiles.cmake from the files it names; not edited by hand.
#include \"${header}\"

namespace {

${arrays}
} // namespace

const EmbeddedFile ${name}[] = {
${entries}};
const std::size_t ${name}Count = sizeof(${name}) / sizeof(${name}[0]);
")
endfunction()
